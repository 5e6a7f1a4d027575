#!/usr/bin/env python3
"""Writes names/character_classes_table.inc: every code point's class as the
names reader needs it, from the Unicode character database of Python's own
unicodedata module (Debian's python3), as runs of equal class.

    python3 tools/make-character-classes.py > names/character_classes_table.inc
"""
import sys
import unicodedata

# The classes of names/character_classes.h, by general category.
CLASSES = {
    'Cc': 'Invisible', 'Cf': 'Invisible',
    'Cs': 'Unprintable', 'Co': 'Unprintable', 'Cn': 'Unprintable',
    'Zs': 'Space', 'Zl': 'Space', 'Zp': 'Space',
    'Nd': 'Digit',
}


def class_of(code):
    return CLASSES.get(unicodedata.category(chr(code)), 'Graphic')


def main():
    runs = []
    for code in range(0x110000):
        kind = class_of(code)
        if not runs or runs[-1][1] != kind:
            runs.append((code, kind))
    out = sys.stdout
    out.write('// Made by tools/make-character-classes.py from Unicode %s: run it again\n'
              '// rather than edit this. Each run holds the code points from its first up\n'
              '// to the next run\'s first.\n' % unicodedata.unidata_version)
    out.write('inline constexpr std::string_view kUnicodeVersion = "%s";\n' % unicodedata.unidata_version)
    out.write('inline constexpr std::array<ClassRun, %d> kClassRuns{{\n' % len(runs))
    for code, kind in runs:
        out.write('    {0x%05X, CharacterClass::%s},\n' % (code, kind))
    out.write('}};\n')


if __name__ == '__main__':
    main()
