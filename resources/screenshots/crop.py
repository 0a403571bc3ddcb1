#!/usr/bin/python3
"""Cuts a part out of a screenshot of an X screen, as xwd writes one, and saves it as a PNG.

Python's own library only: zlib for the compression, each row filtered as PNG allows, whichever
filter packs it smallest, so that the pictures kept in the repository stay small.
With "-" for OUT.png, prints a digest of that part instead, to tell whether it changed.
Usage: xwd -root -silent | crop.py X Y WIDTH HEIGHT OUT.png|-
"""
import hashlib
import struct
import sys
import zlib


def read(data):
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height, byte_order, bits, line = (fields[i] for i in (0, 4, 5, 7, 11, 12))
    # 32 bits a pixel on a bare X server; 24 once openbox has installed its colour map.
    if bits not in (24, 32):
        sys.exit("crop.py: %d bits a pixel, not 24 or 32" % bits)
    start = header_size + 12 * fields[19]
    return width, height, line, byte_order, bits // 8, data[start:start + line * height]


def rows(pixels, line, byte_order, size, x, y, w, h):
    """Each row as R, G, B bytes."""
    # Least significant byte first: B, G, R (and an unused byte); else the other way round.
    r_at, g_at, b_at = (2, 1, 0) if byte_order == 0 else (size - 3, size - 2, size - 1)
    for r in range(y, y + h):
        raw = pixels[r * line + size * x:r * line + size * (x + w)]
        out = bytearray(3 * w)
        out[0::3], out[1::3], out[2::3] = raw[r_at::size], raw[g_at::size], raw[b_at::size]
        yield bytes(out)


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


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    x, y, w, h = (int(v) for v in sys.argv[1:5])
    width, height, line, byte_order, size, pixels = read(sys.stdin.buffer.read())
    if x < 0 or y < 0 or w <= 0 or h <= 0 or x + w > width or y + h > height:
        sys.exit("crop.py: %d,%d %dx%d is not inside the %dx%d screen" % (x, y, w, h, width, height))
    if sys.argv[5] == "-":
        digest = hashlib.sha1()
        for row in rows(pixels, line, byte_order, size, x, y, w, h):
            digest.update(row)
        print(digest.hexdigest())
        return
    data = bytearray()
    prev = bytes(3 * w)
    for row in rows(pixels, line, byte_order, size, x, y, w, h):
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
