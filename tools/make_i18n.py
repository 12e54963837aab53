#!/usr/bin/env python3
"""Writes the language service's content from tools/i18n_texts.py: one text table per language
(content/I18n/<code>.json), its base table with the English text of every key the language lacks
(content/I18nBase/<code>.json), and a flag per language (content/Sprites/I18n/<code>.png). Running it
again writes byte-identical files:

    python3 tools/make_i18n.py [--out CONTENT_DIR]
"""
import json
import math
import os
import sys

import generator_cli
import i18n_texts
from pngwrite import in_polygon, write_png

WIDTH, HEIGHT = 96, 64


def hexcolour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4)) + (255,)


def stripes(colours, vertical=False, weights=None):
    weights = weights or [1] * len(colours)
    total = float(sum(weights))

    def pixel(x, y):
        t = (x / WIDTH) if vertical else (y / HEIGHT)
        edge = 0.0
        for colour, weight in zip(colours, weights):
            edge += weight / total
            if t < edge:
                return hexcolour(colour)
        return hexcolour(colours[-1])
    return pixel


def star_polygon(cx, cy, outer, inner, rotation=-90.0):
    points = []
    for i in range(10):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(rotation + i * 36)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def union_jack(x, y):
    u, v = x / WIDTH - 0.5, y / HEIGHT - 0.5
    # Distance to each diagonal, in flag units.
    d1 = abs(v * WIDTH - u * HEIGHT) / math.hypot(WIDTH, HEIGHT)
    d2 = abs(v * WIDTH + u * HEIGHT) / math.hypot(WIDTH, HEIGHT)
    if abs(u) < 0.06 or abs(v) < 0.09:
        return hexcolour("#C8102E")
    if abs(u) < 0.11 or abs(v) < 0.17:
        return hexcolour("#FFFFFF")
    if min(d1, d2) < 0.035:
        return hexcolour("#C8102E")
    if min(d1, d2) < 0.09:
        return hexcolour("#FFFFFF")
    return hexcolour("#012169")


def portugal(x, y):
    if math.hypot(x - 0.4 * WIDTH, y - 0.5 * HEIGHT) < 0.19 * HEIGHT:
        return hexcolour("#FFE500")
    return hexcolour("#006600") if x < 0.4 * WIDTH else hexcolour("#FF0000")


def turkey(x, y):
    outer = math.hypot(x - 0.36 * WIDTH, y - 0.5 * HEIGHT) < 0.25 * HEIGHT
    inner = math.hypot(x - 0.41 * WIDTH, y - 0.5 * HEIGHT) < 0.2 * HEIGHT
    star = in_polygon(x, y, star_polygon(0.6 * WIDTH, 0.5 * HEIGHT, 0.12 * HEIGHT, 0.05 * HEIGHT, 180))
    return hexcolour("#FFFFFF") if (outer and not inner) or star else hexcolour("#E30A17")


def japan(x, y):
    return hexcolour("#BC002D") if math.hypot(x - WIDTH / 2, y - HEIGHT / 2) < 0.3 * HEIGHT else hexcolour("#FFFFFF")


def china(x, y):
    stars = [star_polygon(0.17 * WIDTH, 0.27 * HEIGHT, 0.15 * HEIGHT, 0.06 * HEIGHT)]
    for cx, cy in ((0.33, 0.1), (0.4, 0.2), (0.4, 0.35), (0.33, 0.45)):
        stars.append(star_polygon(cx * WIDTH, cy * HEIGHT, 0.05 * HEIGHT, 0.02 * HEIGHT))
    if any(in_polygon(x, y, s) for s in stars):
        return hexcolour("#FFDE00")
    return hexcolour("#DE2910")


def korea(x, y):
    cx, cy, radius = WIDTH / 2, HEIGHT / 2, 0.25 * HEIGHT
    if math.hypot(x - cx, y - cy) < radius:
        return hexcolour("#CD2E3A") if y < cy else hexcolour("#0047A0")
    # Four groups of three black bars, each group square to the diagonal it sits on.
    for sx, sy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
        gx, gy = cx + sx * 0.3 * WIDTH, cy + sy * 0.32 * HEIGHT
        dx, dy = sx * WIDTH, sy * HEIGHT
        length = math.hypot(dx, dy)
        along = ((x - gx) * dx + (y - gy) * dy) / length
        across = (-(x - gx) * dy + (y - gy) * dx) / length
        if abs(across) < 7 and abs(along) < 5.5 and (along + 5.5) % 4 < 2.6:
            return hexcolour("#000000")
    return hexcolour("#FFFFFF")


FLAGS = {
    "EN": union_jack,
    "FR": stripes(["#0055A4", "#FFFFFF", "#EF4135"], vertical=True),
    "DE": stripes(["#000000", "#DD0000", "#FFCE00"]),
    "ES": stripes(["#AA151B", "#F1BF00", "#AA151B"], weights=[1, 2, 1]),
    "IT": stripes(["#009246", "#FFFFFF", "#CE2B37"], vertical=True),
    "PT": portugal,
    "NL": stripes(["#AE1C28", "#FFFFFF", "#21468B"]),
    "PL": stripes(["#FFFFFF", "#DC143C"]),
    "TR": turkey,
    "RU": stripes(["#FFFFFF", "#0039A6", "#D52B1E"]),
    "JA": japan,
    "ZH": china,
    "KO": korea,
}


def write_json(path, table):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(json.dumps(table, ensure_ascii=False, indent=2) + "\n")


def main():
    args, report = generator_cli.start(__doc__, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                             "content"))
    root = args.out
    english = i18n_texts.EN
    for code in i18n_texts.LANGUAGES:
        own = i18n_texts.TABLES[code]
        unknown = sorted(set(own) - set(english))
        if unknown:
            sys.exit("make_i18n: %s has keys English lacks: %s" % (code, ", ".join(unknown)))
        # The English order, so that the files read side by side.
        write_json(os.path.join(root, "I18n", code + ".json"), {k: own[k] for k in english if k in own})
        base = {k: v for k, v in english.items() if k not in own}
        base_path = os.path.join(root, "I18nBase", code + ".json")
        if base:
            write_json(base_path, base)
        elif os.path.exists(base_path):
            os.remove(base_path)
        flags = os.path.join(root, "Sprites", "I18n")
        os.makedirs(flags, exist_ok=True)
        write_png(os.path.join(flags, code + ".png"), WIDTH, HEIGHT, FLAGS[code])
    report()


if __name__ == "__main__":
    main()
