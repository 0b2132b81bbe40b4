#!/usr/bin/python3
"""Cuts the game's font down to the glyphs the game can draw.

Every character of every string literal in the game's sources (the UI text
table, the texts the code formats, toasts, money units), plus printable ASCII
and the digits, is kept; everything else is dropped. The browser build packs
the result in place of the full font.

  subset_font.py --font IN.ttf --out OUT.ttf --chars OUT.txt SOURCE_DIR...
"""
import argparse
import pathlib
import re
import sys

import logging

from fontTools import subset
from fontTools.ttLib import TTFont

# A C++ string or character literal, with its escapes (no raw strings in the game).
LITERAL = re.compile(r'(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"')
LINE_COMMENT = re.compile(r'//[^\n]*')
BLOCK_COMMENT = re.compile(r'/\*.*?\*/', re.S)


def literal_chars(text):
    """The characters of every string literal outside comments."""
    text = BLOCK_COMMENT.sub(' ', text)
    chars = set()
    for line in text.split('\n'):
        # A "//" inside a literal is not a comment: strip comments only after
        # the line's last literal.
        literals = list(LITERAL.finditer(line))
        tail_start = literals[-1].end() if literals else 0
        line = line[:tail_start] + LINE_COMMENT.sub('', line[tail_start:])
        for m in LITERAL.finditer(line):
            body = m.group(1)
            body = re.sub(r'\\(.)', lambda e: {'n': '\n', 't': '\t'}.get(e.group(1), e.group(1)), body)
            chars.update(c for c in body if c >= ' ')
    return chars


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--font', required=True)
    parser.add_argument('--out', required=True)
    parser.add_argument('--chars', required=True)
    parser.add_argument('sources', nargs='+')
    args = parser.parse_args()

    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder in args.sources:
        for path in sorted(pathlib.Path(folder).rglob('*')):
            if path.suffix in ('.cpp', '.h'):
                chars |= literal_chars(path.read_text(encoding='utf-8'))

    font = TTFont(args.font)
    cmap = font.getBestCmap()
    missing = sorted(c for c in chars if ord(c) not in cmap and c != ' ')
    if missing:
        print('subset_font: the font has no glyph for ' + ' '.join('U+%04X' % ord(c) for c in missing),
              file=sys.stderr)

    # Tables the subsetter drops (editor data of the font) are not news.
    logging.getLogger('fontTools.subset').setLevel(logging.ERROR)
    options = subset.Options()
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.notdef_outline = True
    options.hinting = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    pathlib.Path(args.out).parent.mkdir(parents=True, exist_ok=True)
    font.save(args.out)
    pathlib.Path(args.chars).write_text(''.join(sorted(chars)), encoding='utf-8')


if __name__ == '__main__':
    main()
