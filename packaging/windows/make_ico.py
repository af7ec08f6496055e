#!/usr/bin/env python3
"""Packs PNG pictures into one Windows icon file (.ico), each stored as the
PNG it is (an ICO entry may hold a PNG since Windows Vista).

    make_ico.py OUT.ico IN.png...
"""
import struct
import sys


def png_size(data: bytes):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise SystemExit("not a PNG file")
    return struct.unpack(">II", data[16:24])


def main(argv):
    if len(argv) < 3:
        raise SystemExit(__doc__)
    images = [open(path, "rb").read() for path in argv[2:]]
    header = struct.pack("<HHH", 0, 1, len(images))  # reserved, type 1 = icon, count
    offset = len(header) + 16 * len(images)
    directory = b""
    for data in images:
        width, height = png_size(data)
        if width > 256 or height > 256:
            raise SystemExit("an icon is at most 256 x 256 pixels")
        # 256 is written as 0; no palette; one plane; 32 bits per pixel.
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32,
                                 len(data), offset)
        offset += len(data)
    with open(argv[1], "wb") as out:
        out.write(header + directory + b"".join(images))


if __name__ == "__main__":
    main(sys.argv)
