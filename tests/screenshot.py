#!/usr/bin/python3
"""Finds where colours are in a screenshot of an X screen, as xwd writes one.

For each colour given as R,G,B, prints the bounding box of its pixels as "X Y WIDTH HEIGHT" on a
line of its own, or "none"; for "sum", a digest of the pixels, to tell whether they changed. With
--in X,Y,W,H only that part of the screen is looked at.
Usage: xwd -root -silent | screenshot.py [--in X,Y,W,H] R,G,B|sum...
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
import xwd  # noqa: E402


def pixel(rgb, byte_order):
    """The pixel's colour bytes and where they start in its four; the fourth byte is unused."""
    r, g, b = rgb
    return (bytes((b, g, r)), 0) if byte_order == 0 else (bytes((r, g, b)), 1)


def box(pixels, line, colour, area):
    pattern, offset = colour
    x0, y0, w, h = area
    left, right, top, bottom = None, None, None, None
    for y in range(y0, y0 + h):
        row = pixels[y * line + 4 * x0:y * line + 4 * (x0 + w)]
        # A match must start on a pixel; bytes of two pixels may look like one.
        i = row.find(pattern)
        while i >= 0 and i % 4 != offset:
            i = row.find(pattern, i + 1)
        if i < 0:
            continue
        j = row.rfind(pattern)
        while j % 4 != offset:
            j = row.rfind(pattern, 0, j + 2)
        left = i // 4 if left is None else min(left, i // 4)
        right = j // 4 if right is None else max(right, j // 4)
        top = y if top is None else top
        bottom = y
    if left is None:
        return "none"
    return "%d %d %d %d" % (x0 + left, top, right - left + 1, bottom - top + 1)


def main():
    args = sys.argv[1:]
    width, height, line, byte_order, size, pixels = xwd.read(sys.stdin.buffer.read())
    if size != 4:
        sys.exit("screenshot.py: %d bytes a pixel, not 4" % size)
    area = (0, 0, width, height)
    if args[:1] == ["--in"]:
        x, y, w, h = (int(v) for v in args[1].split(","))
        # Clipped to the screen.
        x1, y1 = max(x, 0), max(y, 0)
        area = (x1, y1, max(0, min(x + w, width) - x1), max(0, min(y + h, height) - y1))
        args = args[2:]
    for colour in args:
        if colour == "sum":
            print(xwd.digest(pixels, line, byte_order, size, *area))
            continue
        rgb = tuple(int(v) for v in colour.split(","))
        print(box(pixels, line, pixel(rgb, byte_order), area))


if __name__ == "__main__":
    main()
