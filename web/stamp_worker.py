#!/usr/bin/env python3
"""Writes the page's service worker with this build's name and files.

  stamp_worker.py TEMPLATE SITE_DIR

The name is the first 16 hex digits of a SHA-256 over every file the page
loads (names and bytes, in name order), so any change to the build names a
new worker. The list is those files. The worker is rewritten only when its
text changes.
"""
import hashlib
import json
import os
import sys

SKIPPED = ('sw.js',)
ENCODED = ('.gz', '.br', '.tmp')


def page_files(site):
    return sorted(n for n in os.listdir(site)
                  if os.path.isfile(os.path.join(site, n)) and n not in SKIPPED and not n.endswith(ENCODED))


def build_name(site, files):
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b'\0')
        with open(os.path.join(site, name), 'rb') as f:
            digest.update(hashlib.sha256(f.read()).digest())
    return digest.hexdigest()[:16]


def main():
    if len(sys.argv) != 3:
        print('usage: stamp_worker.py TEMPLATE SITE_DIR', file=sys.stderr)
        return 2
    template, site = sys.argv[1], sys.argv[2]
    files = page_files(site)
    with open(template) as f:
        text = f.read()
    listed = ', '.join(json.dumps(n) for n in files)
    text = text.replace("'@BUILD@'", json.dumps(build_name(site, files))).replace("['@FILES@']", '[' + listed + ']')
    out = os.path.join(site, 'sw.js')
    if os.path.exists(out):
        with open(out) as f:
            if f.read() == text:
                return 0
    with open(out + '.tmp', 'w') as f:
        f.write(text)
    os.replace(out + '.tmp', out)
    return 0


if __name__ == '__main__':
    sys.exit(main())
