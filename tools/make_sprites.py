#!/usr/bin/env python3
"""Writes the game's generated sprites (PNG, standard library only) into content/Sprites/."""
import math
import os
import sys

import generator_cli
from pngwrite import write_png


def soft_dot(x, y, size=64):
    # White with alpha falling off smoothly from the centre: a round, soft particle.
    centre = (size - 1) / 2.0
    distance = math.hypot(x - centre, y - centre) / centre
    alpha = max(0.0, 1.0 - distance) ** 1.6
    return (255, 255, 255, int(round(alpha * 255)))


def main():
    args, report = generator_cli.start(__doc__, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Sprites"))
    out = args.out
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "SoftDot.png"), 64, 64, soft_dot)
    report()


if __name__ == "__main__":
    main()
