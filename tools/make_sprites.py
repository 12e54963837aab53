#!/usr/bin/env python3
"""Writes the game's generated sprites (PNG, standard library only) into content/Sprites/."""
import math
import os
import struct
import sys
import zlib


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
                  + chunk(b"IEND", b""))


def soft_dot(x, y, size=64):
    # White with alpha falling off smoothly from the centre: a round, soft particle.
    centre = (size - 1) / 2.0
    distance = math.hypot(x - centre, y - centre) / centre
    alpha = max(0.0, 1.0 - distance) ** 1.6
    return (255, 255, 255, int(round(alpha * 255)))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content", "Sprites")
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "SoftDot.png"), 64, 64, soft_dot)


if __name__ == "__main__":
    main()
