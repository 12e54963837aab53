#!/usr/bin/env python3
"""Writes the HUD's icons (white on transparent PNG, standard library only) into content/Sprites/Hud/.

The icons are white so that each UI image tints them with its own colour. Every shape is a signed
distance function sampled 4 times per pixel, so edges come out smooth. Running the script again writes
byte-identical files:

    python3 tools/make_hud_sprites.py [--out OUT_DIR]
"""
import math
import os
import sys

import generator_cli
from pngwrite import in_polygon, write_png


def render(path, size, inside):
    """`inside(u, v)` answers for a point in -1..1 (v up) whether it is covered."""
    offsets = (0.25, 0.75)

    def alpha_at(x, y):
        hits = 0
        for oy in offsets:
            for ox in offsets:
                u = (x + ox) / size * 2.0 - 1.0
                v = 1.0 - (y + oy) / size * 2.0
                hits += 1 if inside(u, v) else 0
        return int(round(255 * hits / 4))

    write_png(path, size, size, lambda x, y: (255, 255, 255, alpha_at(x, y)))


# --- shape helpers (u, v in -1..1) ---

def ring(u, v, radius, width):
    return abs(math.hypot(u, v) - radius) <= width / 2


def disc(u, v, radius, cx=0.0, cy=0.0):
    return math.hypot(u - cx, v - cy) <= radius


def box(u, v, cx, cy, hw, hh):
    return abs(u - cx) <= hw and abs(v - cy) <= hh


def rotated(u, v, degrees):
    a = math.radians(degrees)
    return u * math.cos(a) + v * math.sin(a), -u * math.sin(a) + v * math.cos(a)


def segment(u, v, ax, ay, bx, by, width):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(u - ax - t * dx, v - ay - t * dy) <= width / 2


def star_points(outer, inner):
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.radians(90 + 36 * i)
        points.append((r * math.cos(a), r * math.sin(a)))
    return points


def near_polygon(u, v, points, width):
    return any(segment(u, v, *points[i], *points[(i + 1) % len(points)], width) for i in range(len(points)))


# --- icons ---

def gun(u, v):
    # A crosshair: the sniper post.
    if ring(u, v, 0.62, 0.14):
        return True
    for a, b in ((0.3, 0.95), (-0.95, -0.3)):
        if box(u, v, 0, (a + b) / 2, 0.06, (b - a) / 2) or box(u, v, (a + b) / 2, 0, (b - a) / 2, 0.06):
            return True
    return disc(u, v, 0.1)


def dna(u, v):
    # A double helix: the DNA machine.
    if abs(v) > 0.9:
        return False
    phase = v * math.pi * 1.25
    a, b = 0.5 * math.sin(phase), -0.5 * math.sin(phase)
    if abs(u - a) <= 0.1 or abs(u - b) <= 0.1:
        return True
    rung = (v + 0.9) % 0.3
    return 0.1 < rung < 0.17 and min(a, b) <= u <= max(a, b)


def syringe(u, v):
    # A syringe lying diagonally: the lab bed.
    x, y = rotated(u, v, 45)
    return (box(x, y, 0.05, 0, 0.42, 0.17) or box(x, y, -0.52, 0, 0.06, 0.28) or box(x, y, -0.66, 0, 0.1, 0.05)
            or box(x, y, -0.8, 0, 0.03, 0.2) or box(x, y, 0.52, 0, 0.06, 0.06) or box(x, y, 0.77, 0, 0.2, 0.018))


def pad(u, v, lit):
    # A tablet: the recipe pad, with its screen lit or dark.
    frame = box(u, v, 0, 0, 0.62, 0.85) and not box(u, v, 0, 0.05, 0.5, 0.66)
    button = disc(u, v, 0.06, 0, -0.74)
    if frame and not button:
        return True
    if lit and box(u, v, 0, 0.05, 0.5, 0.66):
        return not any(box(u, v, 0, y, 0.42, 0.03) for y in (0.45, 0.15, -0.15, -0.45))
    return False


def gear(u, v):
    r = math.hypot(u, v)
    if r < 0.3:
        return False
    teeth = math.cos(8 * math.atan2(v, u)) > 0.1
    return r <= (0.9 if teeth else 0.68)


def chicken(u, v):
    # A drumstick.
    x, y = rotated(u, v, -40)
    return (disc(x, y, 0.5, 0, 0.22) or box(x, y, 0, -0.45, 0.12, 0.3) or disc(x, y, 0.13, -0.12, -0.8)
            or disc(x, y, 0.13, 0.12, -0.8))


def star(u, v):
    return in_polygon(u, v + 0.06, star_points(0.95, 0.4))


def star_empty(u, v):
    return near_polygon(u, v + 0.06, star_points(0.88, 0.37), 0.12)


def close(u, v):
    return segment(u, v, -0.6, -0.6, 0.6, 0.6, 0.22) or segment(u, v, -0.6, 0.6, 0.6, -0.6, 0.22)


def arrow_right(u, v):
    return segment(u, v, -0.3, 0.65, 0.35, 0, 0.24) or segment(u, v, -0.3, -0.65, 0.35, 0, 0.24)


def arrow_left(u, v):
    return arrow_right(-u, v)


def eraser(u, v):
    # A backspace key: removes the last syringe.
    outline = [(-0.9, 0), (-0.45, 0.55), (0.85, 0.55), (0.85, -0.55), (-0.45, -0.55)]
    if near_polygon(u, v, outline, 0.12):
        return True
    return segment(u, v, -0.05, -0.25, 0.45, 0.25, 0.13) or segment(u, v, -0.05, 0.25, 0.45, -0.25, 0.13)


def scope(u, v):
    # The sniper scope: opaque outside the lens, fine cross lines inside it.
    r = math.hypot(u, v)
    if r >= 0.94:
        return True
    if ring(u, v, 0.94, 0.04):
        return True
    if abs(u) <= 0.006 or abs(v) <= 0.006:
        return True
    return any(abs(v) <= 0.03 and abs(abs(u) - t) <= 0.005 for t in (0.15, 0.3, 0.45))


def edge_arrow(u, v):
    # The off-screen indicator's badge: a disc for the station's icon with a pointer on top, turned
    # towards the station; an inner rim keeps its edge crisp over any background.
    if math.hypot(u, v) <= 0.6 and not ring(u, v, 0.52, 0.03):
        return True
    return in_polygon(u, v, [(-0.36, 0.46), (0.36, 0.46), (0.0, 0.97)])


def hit_marker(u, v):
    # Four ticks round the centre on the diagonals, leaving the cross-hairs free.
    return any(segment(u, v, sx * 0.32, sy * 0.32, sx * 0.78, sy * 0.78, 0.13) for sx in (-1, 1) for sy in (-1, 1))


ICONS = {
    "Gun": (128, gun),
    "Dna": (128, dna),
    "Syringe": (128, syringe),
    "PadOn": (128, lambda u, v: pad(u, v, True)),
    "PadOff": (128, lambda u, v: pad(u, v, False)),
    "Gear": (128, gear),
    "Chicken": (128, chicken),
    "Star": (128, star),
    "StarEmpty": (128, star_empty),
    "Close": (128, close),
    "ArrowLeft": (128, arrow_left),
    "ArrowRight": (128, arrow_right),
    "Eraser": (128, eraser),
    "Scope": (512, scope),
    "EdgeArrow": (128, edge_arrow),
    "HitMarker": (128, hit_marker),
}


def main():
    args, report = generator_cli.start(__doc__, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Sprites", "Hud"))
    out = args.out
    os.makedirs(out, exist_ok=True)
    for name, (size, shape) in ICONS.items():
        render(os.path.join(out, name + ".png"), size, shape)
    report()


if __name__ == "__main__":
    main()
