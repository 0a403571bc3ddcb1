#!/usr/bin/python3
"""Reads a program's accessible tree as a screen reader does, through AT-SPI.

Waits up to SECONDS for the application NAME on the accessibility bus, then prints its tree, one
line a node, indented two spaces a level: the role, then the name in quotes. Exits with status 1
when no such application comes.
Usage: screenreader.py NAME SECONDS
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def application(name):
    desktop = Atspi.get_desktop(0)
    # The desktop's children are kept from the last look; a program that came since is not.
    desktop.clear_cache()
    for i in range(desktop.get_child_count()):
        try:
            child = desktop.get_child_at_index(i)
            if child is not None and child.get_name() == name:
                return child
        except GLib.Error:
            pass  # a program that went while it was looked at
    return None


def tree(node, depth, lines):
    lines.append('%s%s "%s"' % ("  " * depth, node.get_role_name(), node.get_name()))
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            tree(child, depth + 1, lines)


def main():
    name, seconds = sys.argv[1], float(sys.argv[2])
    deadline = time.monotonic() + seconds
    found = application(name)
    while found is None and time.monotonic() < deadline:
        time.sleep(0.1)
        found = application(name)
    if found is None:
        print("no application named %s on the accessibility bus within %g s" % (name, seconds))
        return 1
    lines = []
    tree(found, 0, lines)
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
