#!/usr/bin/env python3
"""Puts the page's keys, as keys.json lists them, into a built site.

Each key's button goes into index.html where its <!-- keys --> stands,
and its places in the keys' grid into style.css where /* keys */ stands,
so that the page shows every key, in its place, before its script runs.

    keys.py KEYS_JSON SITE
"""

import html
import json
import sys
from pathlib import Path

HTML_MARK = '<!-- keys -->'
CSS_MARK = '/* keys */'
# Under this width the keys take their narrow places.
NARROW = '(max-width: 17rem)'
# A screen with a mouse, where a key for touch alone has no use.
MOUSE = '(hover: hover) and (pointer: fine)'


def selector(key):
    if 'cell' in key:
        return f'#keys [data-cell="{key["cell"]}"]'
    return f'#keys [data-key="{key["key"]}"]'


def button(key):
    if 'cell' in key:
        return f'<button type="button" data-cell="{key["cell"]}" disabled>{key["cell"]}</button>'
    attributes = [f'data-key="{html.escape(key["key"])}"']
    if 'name' in key:
        attributes.append(f'aria-label="{html.escape(key["name"])}"')
    if key.get('at') == 'question':
        attributes.append('hidden')
    label = key['label']
    # A sign (Backspace's) is drawn by the style sheet, and named by name.
    if not any(c.isalnum() for c in label):
        attributes.append(f'data-sign="{html.escape(label)}"')
        label = ''
    return f'<button type="button" {" ".join(attributes)} disabled>{html.escape(label)}</button>'


def area(place):
    row, column, span = place
    return f'grid-area: {row} / {column} / span 1 / span {span};'


def places(keys, which):
    return [f'{selector(key)} {{ {area(key[which])} }}' for key in keys]


def replace_once(path, mark, text):
    page = path.read_text(encoding='utf-8')
    if page.count(mark) != 1:
        sys.exit(f'{path}: {mark} must stand once, not {page.count(mark)} times')
    path.write_text(page.replace(mark, text), encoding='utf-8')


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    keys = json.loads(Path(sys.argv[1]).read_text(encoding='utf-8'))['keys']
    site = Path(sys.argv[2])
    replace_once(site / 'index.html', HTML_MARK, '\n    '.join(button(key) for key in keys))
    narrow = '\n'.join(f'    {rule}' for rule in places(keys, 'narrow'))
    # Hidden, not taken out, so that nothing else moves.
    touch = '\n'.join(f'    {selector(key)} {{ visibility: hidden; }}' for key in keys if key.get('touch'))
    replace_once(site / 'style.css', CSS_MARK,
                 '\n'.join(places(keys, 'place')) + f'\n\n@media {NARROW} {{\n{narrow}\n}}'
                 + f'\n\n@media {MOUSE} {{\n{touch}\n}}')


if __name__ == '__main__':
    main()
