#!/usr/bin/python3
"""Cuts a part out of a screenshot of an X screen, as xwd writes one, and saves it as a PNG.

Python's own library only: zlib for the compression, each row filtered as PNG allows, whichever
filter packs it smallest, so that the pictures kept in the repository stay small.
With "-" for OUT.png, prints a digest of that part instead, to tell whether it changed.
A window's own picture (xwd -id) may be laid over the screen's at the window's place: a virtual
X server's screen shows a box over another window as black, though the box is drawn.
Usage: xwd -root -silent | crop.py X Y WIDTH HEIGHT OUT.png|- [WINDOW.xwd LEFT TOP]...
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import xwd  # noqa: E402


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def filtered(row, prev):
    n = len(row)
    left = bytes(3) + row[:-3]
    upleft = bytes(3) + prev[:-3]
    candidates = [
        b"\0" + row,
        b"\1" + bytes((row[i] - left[i]) & 255 for i in range(n)),
        b"\2" + bytes((row[i] - prev[i]) & 255 for i in range(n)),
        b"\4" + bytes((row[i] - paeth(left[i], prev[i], upleft[i])) & 255 for i in range(n)),
    ]
    return min(candidates, key=lambda c: len(zlib.compress(c, 9)))


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def laid_over(rows, x, y, w, windows):
    """The part's rows with each window's picture in its place."""
    for r, row in enumerate(rows):
        row = bytearray(row)
        for left, top, picture in windows:
            if top <= y + r < top + len(picture):
                source = picture[y + r - top]
                start, end = max(x, left), min(x + w, left + len(source) // 3)
                if start < end:
                    row[3 * (start - x):3 * (end - x)] = source[3 * (start - left):3 * (end - left)]
        yield bytes(row)


def main():
    if len(sys.argv) < 6 or (len(sys.argv) - 6) % 3:
        sys.exit(__doc__)
    x, y, w, h = (int(v) for v in sys.argv[1:5])
    width, height, line, byte_order, size, pixels = xwd.read(sys.stdin.buffer.read())
    if x < 0 or y < 0 or w <= 0 or h <= 0 or x + w > width or y + h > height:
        sys.exit("crop.py: %d,%d %dx%d is not inside the %dx%d screen" % (x, y, w, h, width, height))
    if sys.argv[5] == "-":
        print(xwd.digest(pixels, line, byte_order, size, x, y, w, h))
        return
    windows = []
    for i in range(6, len(sys.argv), 3):
        with open(sys.argv[i], "rb") as f:
            ww, wh, wline, wbo, wsize, wpixels = xwd.read(f.read())
        windows.append((int(sys.argv[i + 1]), int(sys.argv[i + 2]),
                        list(xwd.rows(wpixels, wline, wbo, wsize, 0, 0, ww, wh))))
    data = bytearray()
    prev = bytes(3 * w)
    for row in laid_over(xwd.rows(pixels, line, byte_order, size, x, y, w, h), x, y, w, windows):
        data += filtered(row, prev)
        prev = row
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(data), 9))
    png += chunk(b"IEND", b"")
    with open(sys.argv[5], "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main()
