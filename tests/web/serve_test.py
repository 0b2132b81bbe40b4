#!/usr/bin/env python3
"""The page server sends a file's precompressed copy to a browser that takes
its encoding, the file itself otherwise, and never a stale copy."""
import gzip
import http.client
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVE = os.path.join(ROOT, 'web', 'serve.py')
PRECOMPRESS = os.path.join(ROOT, 'web', 'precompress.py')


def decoded(body, encoding):
    if encoding == 'gzip':
        return gzip.decompress(body)
    if encoding == 'br':
        return subprocess.run(['brotli', '--decompress', '--stdout'], input=body, check=True,
                              capture_output=True).stdout
    return body


class PageServer(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = tempfile.TemporaryDirectory()
        cls.wasm = bytes(range(256)) * 400 + b'\0' * 50000
        with open(os.path.join(cls.site.name, 'ambrell.wasm'), 'wb') as f:
            f.write(cls.wasm)
        with open(os.path.join(cls.site.name, 'page.js'), 'w') as f:
            f.write('console.log("page");\n' * 200)
        subprocess.run([sys.executable, PRECOMPRESS, cls.site.name], check=True, capture_output=True)
        cls.server = subprocess.Popen([sys.executable, SERVE, cls.site.name], stdout=subprocess.PIPE, text=True)
        address = cls.server.stdout.readline().strip()
        cls.port = int(address.rsplit(':', 1)[1].rstrip('/'))

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait()
        cls.server.stdout.close()
        cls.site.cleanup()

    def get(self, path, accept=None):
        connection = http.client.HTTPConnection('127.0.0.1', self.port, timeout=10)
        connection.request('GET', path, headers={'Accept-Encoding': accept} if accept is not None else {})
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_encodings(self):
        cases = [  # Accept-Encoding, the encoding expected (None: the file as it is)
            ('gzip, deflate', 'gzip'),
            (None, None),
            ('identity', None),
            ('gzip;q=0', None),
            ('br, gzip', 'br' if shutil.which('brotli') else 'gzip'),
        ]
        for accept, expected in cases:
            with self.subTest(accept=accept):
                response, body = self.get('/ambrell.wasm', accept)
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader('Content-Type'), 'application/wasm')
                self.assertEqual(response.getheader('Content-Encoding'), expected)
                self.assertEqual(int(response.getheader('Content-Length')), len(body))
                self.assertEqual(decoded(body, expected), self.wasm)
                if expected:
                    self.assertLess(len(body), len(self.wasm))

    def test_stale_copy_is_not_sent(self):
        path = os.path.join(self.site.name, 'page.js')
        with open(path, 'w') as f:
            f.write('console.log("rebuilt");\n')
        later = time.time() + 5
        os.utime(path, (later, later))
        response, body = self.get('/page.js', 'gzip')
        self.assertIsNone(response.getheader('Content-Encoding'))
        self.assertEqual(body, b'console.log("rebuilt");\n')

    def test_outside_the_site_is_refused(self):
        response, _ = self.get('/../serve_test.py', 'gzip')
        self.assertEqual(response.status, 404)


if __name__ == '__main__':
    unittest.main()
