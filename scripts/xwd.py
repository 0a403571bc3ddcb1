"""Reads a screenshot of an X screen as xwd writes one, with Python's own library only.

Shared by the Wayland test (tests/screenshot.py) and the screenshots kept in the repository
(resources/screenshots/crop.py).
"""
import hashlib
import struct
import sys


def read(data):
    """The screen as (width, height, bytes a line, byte order, bytes a pixel, pixel bytes)."""
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height, byte_order, bits, line = (fields[i] for i in (0, 4, 5, 7, 11, 12))
    # 32 bits a pixel on a bare X server; 24 once openbox has installed its colour map.
    if bits not in (24, 32):
        sys.exit("xwd.py: %d bits a pixel, not 24 or 32" % bits)
    start = header_size + 12 * fields[19]
    return width, height, line, byte_order, bits // 8, data[start:start + line * height]


def rows(pixels, line, byte_order, size, x, y, w, h):
    """Each row of a part of the screen as R, G, B bytes."""
    # Least significant byte first: B, G, R (and an unused byte); else the other way round.
    r_at, g_at, b_at = (2, 1, 0) if byte_order == 0 else (size - 3, size - 2, size - 1)
    for r in range(y, y + h):
        raw = pixels[r * line + size * x:r * line + size * (x + w)]
        out = bytearray(3 * w)
        out[0::3], out[1::3], out[2::3] = raw[r_at::size], raw[g_at::size], raw[b_at::size]
        yield bytes(out)


def digest(pixels, line, byte_order, size, x, y, w, h):
    """A digest of a part of the screen, to tell whether it changed."""
    sha = hashlib.sha1()
    for row in rows(pixels, line, byte_order, size, x, y, w, h):
        sha.update(row)
    return sha.hexdigest()
