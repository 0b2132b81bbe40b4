#!/usr/bin/env python3
"""Writes the precompressed copies of the page's files that the server sends.

  precompress.py SITE_DIR

Next to each file a browser loads (the wasm, the scripts, the packed assets,
the markup) it writes FILE.gz (gzip, best compression, no name or time in
the header, so a rebuild writes the same bytes) and, where Debian's brotli
command is installed, FILE.br. A copy that would not be smaller is not
written; copies whose file is gone, or that are older than their file, are
removed or rewritten. Prints one line: the bytes before and after.
"""
import gzip
import os
import shutil
import subprocess
import sys

COMPRESSIBLE = ('.wasm', '.js', '.data', '.html', '.css', '.json', '.svg', '.txt')
ENCODED = ('.gz', '.br')


def up_to_date(copy, source):
    return os.path.exists(copy) and os.path.getmtime(copy) >= os.path.getmtime(source)


def write_if_smaller(copy, data, size):
    if len(data) >= size:
        if os.path.exists(copy):
            os.remove(copy)
        return
    tmp = copy + '.tmp'
    with open(tmp, 'wb') as out:
        out.write(data)
    os.replace(tmp, copy)


def gzip_copy(path, size):
    with open(path, 'rb') as f:
        data = gzip.compress(f.read(), compresslevel=9, mtime=0)
    write_if_smaller(path + '.gz', data, size)


def brotli_copy(path, size, brotli):
    data = subprocess.run([brotli, '--best', '--stdout', path], check=True, capture_output=True).stdout
    write_if_smaller(path + '.br', data, size)


def main():
    if len(sys.argv) != 2:
        print('usage: precompress.py SITE_DIR', file=sys.stderr)
        return 2
    site = sys.argv[1]
    brotli = shutil.which('brotli')
    plain = gz = br = 0
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        if name.endswith(ENCODED):
            source = path[:-3]
            if not os.path.isfile(source):
                os.remove(path)
            continue
        if not os.path.isfile(path) or not name.endswith(COMPRESSIBLE):
            continue
        size = os.path.getsize(path)
        plain += size
        if not up_to_date(path + '.gz', path):
            gzip_copy(path, size)
        if brotli and not up_to_date(path + '.br', path):
            brotli_copy(path, size, brotli)
        gz += os.path.getsize(path + '.gz') if os.path.exists(path + '.gz') else size
        br += os.path.getsize(path + '.br') if os.path.exists(path + '.br') else size
    line = 'precompress: %d bytes, %d gzipped' % (plain, gz)
    if brotli:
        line += ', %d brotli' % br
    print(line)
    return 0


if __name__ == '__main__':
    sys.exit(main())
