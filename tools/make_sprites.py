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


def banner_filler(x, y, width=256, height=40):
    # What the banner area shows until (or unless) an ad fills it: the lab's deep blue, lighter towards
    # the top, with faint diagonal stripes, so the strip never reads as a blank gap.
    shade = 0.75 + 0.25 * (1.0 - y / (height - 1))
    stripe = 1.08 if (x + y) % 24 < 12 else 1.0
    r, g, b = 14, 42, 71
    return (min(255, int(r * shade * stripe)), min(255, int(g * shade * stripe)), min(255, int(b * shade * stripe)), 255)


def main():
    args, report = generator_cli.start(__doc__, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Sprites"))
    out = args.out
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "SoftDot.png"), 64, 64, soft_dot)
    write_png(os.path.join(out, "BannerFiller.png"), 256, 40, banner_filler)
    report()


if __name__ == "__main__":
    main()
