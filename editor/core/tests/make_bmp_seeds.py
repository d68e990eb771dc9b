#!/usr/bin/env python3
"""Writes the seed pictures of the BMP reader's fuzz target into bmp_corpus/.

Run it from anywhere; it rewrites the same files each time:
  python3 editor/core/tests/make_bmp_seeds.py
"""
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "bmp_corpus")


def bmp(width, height, depth, pixel, top_down=False, colour0=0x000000,
        header=40, gap=0, compression=0):
    """pixel(row, column), both from 1 at the top left: a bit, or 0xRRGGBB."""
    stride = (width * depth + 31) // 32 * 4
    palette = b""
    if depth == 1:
        palette = struct.pack("<II", colour0, ~colour0 & 0xFFFFFF)
    offset = 14 + header + len(palette) + gap
    rows = []
    for k in range(height):
        r = k + 1 if top_down else height - k
        row = bytearray(stride)
        for c in range(1, width + 1):
            v = pixel(r, c)
            if depth == 1:
                if v:
                    row[(c - 1) // 8] |= 0x80 >> ((c - 1) % 8)
            else:
                row[(c - 1) * 3:(c - 1) * 3 + 3] = struct.pack("<I", v)[:3]
        rows.append(bytes(row))
    data = b"".join(rows)
    info = struct.pack("<IiiHHII", header, width, -height if top_down else height,
                       1, depth, compression, len(data))
    info += bytes(header - len(info))
    head = b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset)
    return head + info + palette + bytes(gap) + data


def write(name, content):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(content)


def main():
    os.makedirs(HERE, exist_ok=True)
    glyph = lambda r, c: 1 if (r + c) % 3 == 0 or c == 1 else 0
    write("char8x16.bmp", bmp(8, 16, 1, glyph))
    write("topdown_white.bmp", bmp(10, 5, 1, lambda r, c: 1 - glyph(r, c),
                                   top_down=True, colour0=0xFFFFFF))
    write("v5_header_gap.bmp", bmp(33, 4, 1, glyph, header=124, gap=6))
    write("colour3x2.bmp", bmp(3, 2, 24, lambda r, c: (0xE30613, 0x00FF00, 0x0000FF)[c - 1] >> (r - 1)))
    write("colour_topdown5x3.bmp", bmp(5, 3, 24, lambda r, c: r * 0x101010 + c, top_down=True))
    write("rle8.bmp", bmp(4, 4, 8, lambda r, c: 0, compression=1))
    write("truncated.bmp", bmp(16, 8, 1, glyph)[:-5])


if __name__ == "__main__":
    main()
