#!/usr/bin/env python3
"""Serves the built page on 127.0.0.1 until interrupted.

  serve.py SITE_DIR [--port P]

With --port P it serves on P (and fails when P is taken); otherwise on the
first free port from 8000 up. Once the page can be loaded it prints exactly
one line on standard output, http://127.0.0.1:PORT/, and nothing else there.

A file with a precompressed copy beside it (FILE.br, FILE.gz, written by
precompress.py) is sent as that copy, with its Content-Encoding, to a
browser that accepts the encoding; the copy is used only while it is not
older than the file.
"""
import argparse
import email.utils
import functools
import http.server
import os
import sys

HOST = '127.0.0.1'
FIRST_PORT = 8000
LAST_PORT = 65535


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream',
                      '.webmanifest': 'application/manifest+json'}

    def end_headers(self):
        # A rebuilt page is loaded as built, never from the browser's cache.
        self.send_header('Cache-Control', 'no-store')
        # Isolated from other origins: the page's clock then runs at full
        # resolution (frame costs are measured with it).
        self.send_header('Cross-Origin-Opener-Policy', 'same-origin')
        self.send_header('Cross-Origin-Embedder-Policy', 'require-corp')
        super().end_headers()

    def log_message(self, format, *args):
        pass

    def accepted_encodings(self):
        accepted = set()
        for part in self.headers.get('Accept-Encoding', '').split(','):
            fields = part.strip().split(';')
            name = fields[0].strip().lower()
            quality = [f.strip() for f in fields[1:] if f.strip().startswith('q=')]
            if name and not (quality and quality[0] in ('q=0', 'q=0.0', 'q=0.00', 'q=0.000')):
                accepted.add(name)
        return accepted

    def precompressed(self, path):
        """The (copy path, encoding) to send for the file at path, or None."""
        if not os.path.isfile(path):
            return None
        accepted = self.accepted_encodings()
        for suffix, encoding in (('.br', 'br'), ('.gz', 'gzip')):
            copy = path + suffix
            if encoding in accepted and os.path.isfile(copy) and \
                    os.path.getmtime(copy) >= os.path.getmtime(path):
                return copy, encoding
        return None

    def send_head(self):
        path = self.translate_path(self.path)
        chosen = self.precompressed(path)
        if chosen is None:
            return super().send_head()
        copy, encoding = chosen
        try:
            f = open(copy, 'rb')
        except OSError:
            return super().send_head()
        stat = os.fstat(f.fileno())
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', encoding)
        self.send_header('Content-Length', str(stat.st_size))
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Last-Modified', email.utils.formatdate(os.path.getmtime(path), usegmt=True))
        self.end_headers()
        return f


def bind(port, site):
    handler = functools.partial(Handler, directory=site)
    return http.server.ThreadingHTTPServer((HOST, port), handler)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('site')
    parser.add_argument('--port', type=int)
    args = parser.parse_args()
    if args.port is not None:
        if not 1 <= args.port <= LAST_PORT:
            print('serve: --port must be between 1 and %d' % LAST_PORT, file=sys.stderr)
            return 2
        try:
            server = bind(args.port, args.site)
        except OSError as e:
            print('serve: cannot listen on %s:%d: %s' % (HOST, args.port, e.strerror), file=sys.stderr)
            return 1
    else:
        server = None
        for port in range(FIRST_PORT, LAST_PORT + 1):
            try:
                server = bind(port, args.site)
                break
            except OSError:
                continue
        if server is None:
            print('serve: no free port from %d up' % FIRST_PORT, file=sys.stderr)
            return 1
    print('http://%s:%d/' % (HOST, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == '__main__':
    sys.exit(main())
