#!/usr/bin/python3
"""Prints, as JSON, the accessibility tree that Firefox gives AT-SPI for
the document whose title starts with TITLE: each node's role, name,
description, states, the attributes that say what it is, its text where
it has no children, and its children. Exits 1 with a message when no
such document is found (yet)."""

import json
import sys
import warnings

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi  # noqa: E402

# PyGObject calls the text interface's getter deprecated, with no other.
warnings.filterwarnings('ignore', category=DeprecationWarning)

STATES = ('enabled', 'sensitive', 'focusable', 'focused', 'pressed', 'checked', 'editable')
ATTRIBUTES = ('id', 'tag', 'xml-roles', 'live', 'container-live')


def node(acc):
    states = acc.get_state_set()
    attributes = acc.get_attributes() or {}
    children = [acc.get_child_at_index(i) for i in range(acc.get_child_count())]
    out = {
        'role': acc.get_role_name(),
        'name': acc.get_name() or '',
        'description': acc.get_description() or '',
        'states': [name for name in STATES if states.contains(getattr(Atspi.StateType, name.upper()))],
        'attributes': {key: value for key, value in attributes.items() if key in ATTRIBUTES},
        'children': [node(child) for child in children if child is not None],
    }
    text = acc.get_text_iface()
    if text is not None and not out['children']:
        out['text'] = Atspi.Text.get_text(text, 0, Atspi.Text.get_character_count(text))
    return out


def documents(acc, depth=0):
    if acc.get_role_name() == 'document web':
        yield acc
        return
    if depth < 30:
        for i in range(acc.get_child_count()):
            child = acc.get_child_at_index(i)
            if child is not None:
                yield from documents(child, depth + 1)


def main():
    title = sys.argv[1]
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or 'firefox' not in (app.get_name() or '').lower():
            continue
        for document in documents(app):
            if (document.get_name() or '').startswith(title):
                json.dump(node(document), sys.stdout)
                return 0
    print(f'no document "{title}" in the accessibility tree', file=sys.stderr)
    return 1


if __name__ == '__main__':
    sys.exit(main())
