#!/usr/bin/env python3
"""Writes the creatures and everything around them: the goat and the eight dinosaurs (content/Animals,
content/Dinos), their animator controllers, the effects (content/Fx), the sniper's dart (content/Hunt),
the HUD's bed entry (content/Lab/UIBed) and the sprites they use. The catalogue (recipes, colours,
designer values) is tools/catalogue.py. Running it again writes byte-identical files:

    python3 tools/make_animals.py [--out CONTENT_DIR]
    python3 tools/make_animals.py --table     # prints the creatures table of docs/catalogue.md

Every creature is built from primitive shapes on one skeleton, so one controller (Controllers/Animal)
animates them all. Below the root (rigid body, box collider, Animal):

    Model            animator; rest height r (the body's half width) so that a roll of 90 degrees about
                     its origin lays the body on its side on the ground (Die)
      Rig            rest height belly - r: its origin is the belly; Model and Rig both going to 0 lays
                     the belly on the ground (Sleep)
        Body         Torso (breathes), Neck/Head/Skull (Head is the head bone), Tail/TailTip, WingL/WingR
        LegFL, LegFR, LegBL, LegBR      hips; the meshes hang down to the ground
    Stun, SleepFx    the two effects the Animal plays, above where the head lies in those poses

Parts a species has no use for (a biped's front legs are its arms; only the pteranodon has wings) are
empty objects, so every clip finds every part.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import catalogue  # noqa: E402
import generator_cli  # noqa: E402
from make_main_scene import comp, dump, obj, vec, write, SYRINGE_COLOURS  # noqa: E402
from pngwrite import in_polygon, write_png  # noqa: E402

CONTROLLER = "Controllers/Animal"
FX_CONTROLLER = "Controllers/AnimalFx"

# --- rotations (Euler degrees applied z, then x, then y, as the engine does) ---


def rot_x(a):
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    return ((1, 0, 0), (0, c, -s), (0, s, c))


def rot_y(a):
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    return ((c, 0, s), (0, 1, 0), (-s, 0, c))


def rot_z(a):
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    return ((c, -s, 0), (s, c, 0), (0, 0, 1))


def mat_mul(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def mat_vec(m, v):
    return tuple(sum(m[i][k] * v[k] for k in range(3)) for i in range(3))


def euler(e):
    return mat_mul(rot_y(e[1]), mat_mul(rot_x(e[0]), rot_z(e[2])))


def align_y(d):
    """Euler angles that turn a shape's +Y axis onto the direction d."""
    length = math.sqrt(sum(c * c for c in d))
    x, y, z = (c / length for c in d)
    return (math.degrees(math.acos(max(-1.0, min(1.0, y)))), math.degrees(math.atan2(x, z)), 0.0)


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


# --- a small scene tree that knows its geometry ---

# Half extents along Y of the unit primitives (Capsule and Cylinder are 2 tall).
HALF_Y = {"Sphere": 0.5, "Cube": 0.5, "Cone": 0.5, "Capsule": 1.0, "Cylinder": 1.0}


class Node:
    def __init__(self, name, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), shape=None, color=None,
                 children=(), oid=None, comps=(), material=None):
        self.name, self.pos, self.rot, self.scale = name, tuple(pos), tuple(rot), tuple(scale)
        self.shape, self.color, self.material = shape, color, material or {}
        self.children, self.oid, self.comps = list(children), oid, list(comps)

    def to_obj(self):
        comps = []
        if self.shape:
            material = dict({"color": self.color}, **self.material)
            comps.append(comp("MeshRenderer", shape=self.shape, materials=[material]))
        comps += self.comps

        def given(values):
            return values if any(abs(v) > 1e-9 for v in values) else None
        return obj(self.name, pos=given(self.pos), rot=given(self.rot),
                   scale=self.scale if self.scale != (1, 1, 1) else None, comps=comps,
                   children=[c.to_obj() for c in self.children], oid=self.oid)


def ell(name, pos, size, color, rot=(0, 0, 0), **material):
    """An ellipsoid of the given full sizes."""
    return Node(name, pos, rot, size, "Sphere", color, material=material)


def cube(name, pos, size, color, rot=(0, 0, 0), **material):
    return Node(name, pos, rot, size, "Cube", color, material=material)


def seg(name, a, b, d, color, shape="Capsule", **material):
    """A limb from a to b, d thick; a capsule's round ends sit on a and b."""
    length = math.dist(a, b)
    half = (length + d) / 2 if shape == "Capsule" else length / 2
    return Node(name, tuple((x + y) / 2 for x, y in zip(a, b)), align_y(sub(b, a)), (d, half, d), shape, color,
                material=material)


def cone(name, base, tip, d, color, flat=1.0, **material):
    """A cone standing on `base` (diameter d, `flat` times as deep along X) with its apex at `tip`."""
    mid = tuple((x + y) / 2 for x, y in zip(base, tip))
    return Node(name, mid, align_y(sub(tip, base)), (d * flat, math.dist(base, tip), d), "Cone", color,
                material=material)


def taper(name, length, d0, d1, color, count=4, tall=1.0, **material):
    """A tail segment along -Z from the joint: overlapping ellipsoids thinning from d0 to d1."""
    parts = []
    for k in range(count):
        t = (k + 0.5) / count
        d = d0 + (d1 - d0) * t
        parts.append(ell("%s%d" % (name, k), (0, 0, -length * t), (d, d * tall, length / count * 2.0 + d * 0.4), color,
                         **material))
    return parts


def darker(colour, factor=0.72):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % tuple(int(round(c * factor)) for c in (r, g, b))


def mirror(node, suffix_from="L", suffix_to="R"):
    """The same part on the other side: X flipped, and with it the turns about Y and Z."""
    name = node.name[:-1] + suffix_to if node.name.endswith(suffix_from) else node.name
    x, y, z = node.pos
    rx, ry, rz = node.rot
    return Node(name, (-x, y, z), (rx, -ry, -rz), node.scale, node.shape, node.color,
                [mirror(c, suffix_from, suffix_to) for c in node.children], None, node.comps, node.material)


def pair(node):
    """A left-side part and its mirror image."""
    return [node, mirror(node)]


def eyes(x, y, z, size, iris="#212121", white="#FFFFFF"):
    eye = ell("EyeL", (-x, y, z), (size, size, size), white, specular=0.6)
    eye.children.append(ell("Pupil", (-0.22, 0.05, 0.28), (0.55, 0.6, 0.55), iris, specular=0.8))
    return pair(eye)


# --- the species (metres at scale 1, facing +Z, the ground at y = 0) ---


class Species:
    """What differs between creatures: sizes, meshes and where the joints are. Body and hip positions are
    given from the ground; the meshes of each part in that part's own frame."""

    def __init__(self, name, half_width, belly, body, size=1.0):
        self.name, self.r, self.belly, self.body = name, half_width, belly, body
        self.size = size  # the whole creature is drawn this much bigger or smaller
        self.torso = []
        self.neck_pos, self.neck_pitch, self.neck_length, self.neck = (0, 0, 0), 0.0, 0.0, []
        self.head_pitch, self.skull = 0.0, []
        self.tail_pos, self.tail_pitch, self.tail = (0, 0, 0), 0.0, []
        self.tip_pos, self.tip_pitch, self.tip = (0, 0, 0), 0.0, []
        self.legs = {}  # "FL": (hip from the ground, meshes)
        self.wing_pos, self.wing_rot, self.wing = None, (0, 0, 0), []


def leg_down(length, d, color, foot_color, foot=(0.0, 0.0), knee=None, foot_size=None, shape="Capsule"):
    """A leg hanging from the hip (0, 0, 0) to the ground `length` below, with an optional knee
    offset (z) halfway and a foot."""
    bottom = (0, -length + d * 0.35, foot[1])
    if knee is None:
        parts = [seg("Leg", (0, 0, 0), bottom, d, color, shape)]
    else:
        mid = (0, -length * 0.5, knee)
        parts = [seg("Thigh", (0, 0, 0), mid, d * 1.25, color), seg("Shin", mid, bottom, d, color)]
    fw, fh, fl = foot_size or (d * 1.15, d * 0.5, d * 1.3)
    parts.append(ell("Foot", (0, -length + fh / 2, foot[0] + foot[1]), (fw, fh, fl), foot_color))
    return parts


def goat():
    red, cream, hoof, horn, white = "#C8513C", "#F4DCCD", "#3E2723", "#7A7A7A", "#FAFAFA"
    s = Species("Goat", 0.14, 0.36, (0, 0.52, 0))
    s.torso = [ell("Barrel", (0, 0, -0.02), (0.28, 0.32, 0.62), red),
               ell("Chest", (0, 0.02, 0.19), (0.27, 0.31, 0.3), red),
               ell("Belly", (0, -0.08, 0.0), (0.2, 0.16, 0.46), cream)]
    s.neck_pos, s.neck_pitch, s.neck_length = (0, 0.07, 0.24), -52, 0.2
    s.neck = [seg("NeckMesh", (0, 0, 0), (0, 0, 0.2), 0.12, red)]
    s.head_pitch = 8
    s.skull = ([ell("Cranium", (0, 0.02, 0.03), (0.15, 0.15, 0.19), red),
                ell("Muzzle", (0, -0.03, 0.13), (0.1, 0.1, 0.14), cream),
                ell("Nose", (0, -0.01, 0.2), (0.05, 0.03, 0.02), hoof),
                cone("Beard", (0, -0.07, 0.13), (0, -0.17, 0.11), 0.05, white)]
               + pair(cone("HornL", (-0.04, 0.08, 0.0), (-0.07, 0.2, -0.1), 0.045, horn))
               + pair(ell("EarL", (-0.1, 0.04, -0.01), (0.1, 0.035, 0.05), red, rot=(0, 20, -25)))
               + eyes(0.06, 0.04, 0.07, 0.04))
    s.tail_pos, s.tail_pitch = (0, 0.09, -0.3), 45
    s.tail = [ell("Tuft", (0, 0, -0.045), (0.06, 0.05, 0.11), red)]
    leg = leg_down(0.44, 0.06, red, hoof, foot_size=(0.07, 0.05, 0.08))
    s.legs = {"FL": ((-0.075, 0.44, 0.19), leg), "BL": ((-0.075, 0.44, -0.2), leg)}
    return s


def raptor():
    yellow, stripe, belly, claw = SYRINGE_COLOURS[1], "#F9A825", "#FFF59D", "#5D4037"
    s = Species("Raptor", 0.11, 0.33, (0, 0.44, 0.02))
    s.torso = [ell("Chest", (0, 0, 0), (0.22, 0.24, 0.42), yellow, rot=(-8, 0, 0)),
               ell("Belly", (0, -0.05, 0.03), (0.17, 0.15, 0.32), belly, rot=(-8, 0, 0))]
    s.torso += [ell("Stripe%d" % i, (0, 0.1, 0.12 - 0.1 * i), (0.12, 0.05, 0.05), stripe) for i in range(3)]
    s.neck_pos, s.neck_pitch, s.neck_length = (0, 0.06, 0.17), -58, 0.17
    s.neck = [seg("NeckMesh", (0, 0, 0), (0, 0, 0.17), 0.09, yellow)]
    s.head_pitch = 5
    s.skull = ([ell("Cranium", (0, 0.02, 0.04), (0.13, 0.12, 0.18), yellow),
                ell("Snout", (0, -0.01, 0.15), (0.09, 0.08, 0.17), yellow),
                ell("Jaw", (0, -0.045, 0.12), (0.08, 0.04, 0.15), belly),
                ell("Nostril", (0, 0.02, 0.23), (0.04, 0.02, 0.02), stripe)]
               + [cone("Crest%d" % i, (0, 0.06, 0.03 - 0.05 * i), (0, 0.13 - 0.015 * i, -0.03 - 0.06 * i), 0.035,
                       "#FB8C00") for i in range(3)]
               + [cone("Tooth%d" % i, (x, -0.035, 0.17 + 0.025 * (i // 2)), (x, -0.06, 0.17 + 0.025 * (i // 2)),
                       0.015, "#FFFFFF") for i, x in enumerate((-0.03, 0.03, -0.028, 0.028))]
               + eyes(0.05, 0.04, 0.06, 0.035, iris="#B71C1C"))
    s.tail_pos, s.tail_pitch = (0, 0.04, -0.19), 6
    s.tail = taper("TailBase", 0.2, 0.13, 0.08, yellow) + [
        ell("TailStripe", (0, 0.04, -0.11), (0.08, 0.04, 0.05), stripe)]
    s.tip_pos, s.tip_pitch = (0, 0, -0.2), 4
    s.tip = taper("TailEnd", 0.22, 0.08, 0.03, yellow)
    hind = leg_down(0.38, 0.06, yellow, claw, knee=0.07, foot=(0.02, -0.01), foot_size=(0.07, 0.035, 0.13))
    hind.append(cone("SickleClaw", (0, -0.34, 0.03), (0, -0.29, 0.1), 0.025, "#FFFFFF"))
    arm = [seg("Arm", (0, 0, 0), (0, -0.09, 0.07), 0.04, yellow),
           cone("Claw", (0, -0.09, 0.07), (0, -0.13, 0.1), 0.025, "#FFFFFF")]
    s.legs = {"BL": ((-0.09, 0.38, -0.05), hind), "FL": ((-0.08, 0.44, 0.17), arm)}
    return s


def stegosaurus():
    green, belly, plate, spike = SYRINGE_COLOURS[2], "#A5D6A7", "#F9A825", "#FFF8E1"
    s = Species("Stegosaurus", 0.18, 0.3, (0, 0.5, 0.0))
    s.torso = [ell("Barrel", (0, 0, 0), (0.36, 0.38, 0.72), green, rot=(8, 0, 0)),
               ell("Hump", (0, 0.08, -0.06), (0.3, 0.3, 0.5), green),
               ell("Belly", (0, -0.1, 0.02), (0.26, 0.16, 0.52), belly)]
    # Two staggered rows of diamond plates, biggest over the hips.
    for i, (z, h) in enumerate(((0.27, 0.09), (0.18, 0.13), (0.08, 0.17), (-0.03, 0.2), (-0.14, 0.19),
                                (-0.24, 0.15), (-0.32, 0.1))):
        side = -0.03 if i % 2 == 0 else 0.03
        y = 0.17 - 0.25 * z * z
        s.torso.append(cube("Plate%d" % i, (side, y + h * 0.45, z), (0.022, h, h), plate,
                            rot=(45, 0, 8 if side < 0 else -8)))
    s.neck_pos, s.neck_pitch, s.neck_length = (0, -0.02, 0.3), 18, 0.15
    s.neck = [seg("NeckMesh", (0, 0, 0), (0, 0, 0.15), 0.13, green)]
    s.head_pitch = -10
    s.skull = ([ell("Cranium", (0, 0.0, 0.05), (0.12, 0.1, 0.18), green),
                ell("Beak", (0, -0.02, 0.14), (0.08, 0.06, 0.08), belly)]
               + eyes(0.05, 0.025, 0.07, 0.03))
    s.tail_pos, s.tail_pitch = (0, 0.02, -0.32), 12
    s.tail = taper("TailBase", 0.22, 0.17, 0.11, green)
    s.tip_pos, s.tip_pitch = (0, 0, -0.22), 2
    s.tip = taper("TailEnd", 0.22, 0.11, 0.05, green)
    for i, z in enumerate((-0.1, -0.17)):
        s.tip += pair(cone("Spike%dL" % i, (-0.03, 0.02, z), (-0.14, 0.1, z - 0.05),
                           0.035, spike))
    front = leg_down(0.38, 0.09, green, darker(green), foot_size=(0.12, 0.05, 0.13))
    hind = leg_down(0.45, 0.11, green, darker(green), foot_size=(0.14, 0.05, 0.15))
    s.legs = {"FL": ((-0.12, 0.38, 0.22), front), "BL": ((-0.13, 0.45, -0.2), hind)}
    return s


def triceratops():
    blue, belly, frill, rim, horn, beak = SYRINGE_COLOURS[3], "#90CAF9", "#1565C0", "#BBDEFB", "#FFF8E1", "#37474F"
    s = Species("Triceratops", 0.2, 0.22, (0, 0.42, -0.04))
    s.torso = [ell("Barrel", (0, 0, 0), (0.4, 0.38, 0.72), blue),
               ell("Belly", (0, -0.1, 0.0), (0.3, 0.16, 0.54), belly)]
    s.neck_pos, s.neck_pitch, s.neck_length = (0, 0.04, 0.32), 5, 0.06
    s.neck = [seg("NeckMesh", (0, 0, 0), (0, 0, 0.06), 0.22, blue)]
    s.head_pitch = 0
    s.skull = ([ell("Cranium", (0, 0.0, 0.1), (0.24, 0.22, 0.28), blue),
                ell("Face", (0, -0.03, 0.21), (0.16, 0.15, 0.16), blue),
                cone("Beak", (0, -0.05, 0.26), (0, -0.09, 0.34), 0.09, beak),
                cone("NoseHorn", (0, 0.02, 0.25), (0, 0.1, 0.31), 0.045, horn),
                ell("Frill", (0, 0.14, 0.0), (0.46, 0.4, 0.05), frill, rot=(-35, 0, 0)),
                ell("FrillRim", (0, 0.14, -0.01), (0.5, 0.44, 0.035), rim, rot=(-35, 0, 0))]
               + pair(cone("BrowHornL", (-0.06, 0.09, 0.13), (-0.1, 0.2, 0.34), 0.05, horn))
               + eyes(0.09, 0.05, 0.17, 0.045))
    s.tail_pos, s.tail_pitch = (0, 0.0, -0.33), 10
    s.tail = taper("TailBase", 0.16, 0.18, 0.12, blue)
    s.tip_pos, s.tip_pitch = (0, 0, -0.15), 4
    s.tip = taper("TailEnd", 0.18, 0.12, 0.05, blue)
    leg = leg_down(0.32, 0.14, blue, darker(blue), foot_size=(0.17, 0.05, 0.17))
    s.legs = {"FL": ((-0.14, 0.32, 0.2), leg), "BL": ((-0.14, 0.32, -0.22), leg)}
    return s


def ankylosaurus():
    orange, armour, spike, belly, club = SYRINGE_COLOURS[4], "#E65100", "#FFE0B2", "#FFCC80", "#BF360C"
    s = Species("Ankylosaurus", 0.25, 0.18, (0, 0.32, 0.02))
    s.torso = [ell("Barrel", (0, 0, 0), (0.5, 0.26, 0.72), orange),
               ell("Shell", (0, 0.05, 0.0), (0.46, 0.22, 0.66), armour),
               ell("Belly", (0, -0.06, 0.0), (0.38, 0.14, 0.56), belly)]
    for i, z in enumerate((0.22, 0.08, -0.06, -0.2)):
        s.torso += pair(cone("Spike%dL" % i, (-0.22, 0.0, z), (-0.33, 0.02, z - 0.02),
                             0.07, spike))
        for j, x in enumerate((-0.1, 0.1)):
            s.torso.append(cone("Knob%d_%d" % (i, j), (x, 0.13, z), (x, 0.18, z), 0.05, spike))
    s.neck_pos, s.neck_pitch, s.neck_length = (0, 0.0, 0.33), 8, 0.06
    s.neck = [seg("NeckMesh", (0, 0, 0), (0, 0, 0.06), 0.16, orange)]
    s.head_pitch = -6
    s.skull = ([ell("Cranium", (0, 0.0, 0.08), (0.22, 0.14, 0.2), armour),
                ell("Snout", (0, -0.02, 0.16), (0.15, 0.1, 0.1), orange)]
               + pair(cone("HeadHornL", (-0.09, 0.03, 0.01), (-0.16, 0.02, -0.06), 0.05, spike))
               + eyes(0.08, 0.03, 0.12, 0.035))
    s.tail_pos, s.tail_pitch = (0, 0.0, -0.34), 4
    s.tail = taper("TailBase", 0.22, 0.13, 0.07, orange)
    s.tip_pos, s.tip_pitch = (0, 0, -0.22), 0
    s.tip = [seg("Handle", (0, 0, 0), (0, 0, -0.1), 0.06, orange),
             ell("Club", (0, 0, -0.15), (0.2, 0.1, 0.13), club),
             ell("ClubKnobL", (-0.07, 0, -0.15), (0.09, 0.08, 0.09), club),
             ell("ClubKnobR", (0.07, 0, -0.15), (0.09, 0.08, 0.09), club)]
    leg = leg_down(0.26, 0.12, orange, darker(orange), foot_size=(0.15, 0.05, 0.15))
    s.legs = {"FL": ((-0.17, 0.26, 0.2), leg), "BL": ((-0.17, 0.26, -0.2), leg)}
    return s


def pteranodon():
    purple, membrane, crest, beak, belly = SYRINGE_COLOURS[5], "#CE93D8", "#4A148C", "#F3E5F5", "#E1BEE7"
    s = Species("Pteranodon", 0.11, 0.3, (0, 0.44, 0.0))
    s.torso = [ell("Chest", (0, 0.02, 0.02), (0.22, 0.26, 0.34), purple, rot=(-25, 0, 0)),
               ell("Belly", (0, -0.04, 0.04), (0.16, 0.18, 0.24), belly, rot=(-25, 0, 0))]
    s.neck_pos, s.neck_pitch, s.neck_length = (0, 0.1, 0.12), -62, 0.2
    s.neck = [seg("NeckMesh", (0, 0, 0), (0, 0, 0.2), 0.07, purple)]
    s.head_pitch = 2
    s.skull = ([ell("Cranium", (0, 0.01, 0.02), (0.1, 0.1, 0.14), purple),
                cone("BeakTop", (0, 0.0, 0.06), (0, -0.01, 0.36), 0.075, beak, flat=0.8),
                cone("BeakLow", (0, -0.025, 0.06), (0, -0.035, 0.3), 0.055, beak, flat=0.8),
                cone("Crest", (0, 0.02, 0.0), (0, 0.1, -0.26), 0.1, crest, flat=0.25)]
               + eyes(0.045, 0.025, 0.04, 0.032))
    s.tail_pos, s.tail_pitch = (0, -0.06, -0.15), 30
    s.tail = [cone("TailStub", (0, 0, 0.0), (0, 0, -0.1), 0.05, purple)]
    s.tip_pos = (0, 0, -0.1)
    hind = leg_down(0.35, 0.045, purple, crest, knee=0.04, foot=(0.02, 0.0), foot_size=(0.06, 0.03, 0.09))
    s.legs = {"BL": ((-0.06, 0.35, -0.06), hind)}
    # The wing, spread: an arm bone along the leading edge and a triangular membrane behind it.
    s.wing_pos, s.wing_rot = (-0.07, 0.1, 0.07), (0, 8, -24)
    s.wing = [seg("Bone", (0, 0, 0), (-0.62, 0.0, -0.02), 0.04, purple),
              Node("Membrane", (-0.31, -0.005, -0.12), (90, -90, 0), (0.34, 0.62, 0.025), "Cone", membrane,
                   material={"specular": 0.05}),
              cone("Finger", (-0.62, 0, -0.02), (-0.66, -0.02, -0.1), 0.03, purple)]
    return s


def spinosaurus():
    cyan, sail, rib, belly = SYRINGE_COLOURS[6], "#006064", "#4DD0E1", "#B2EBF2"
    s = Species("Spinosaurus", 0.15, 0.42, (0, 0.58, 0.0), size=0.92)
    s.torso = [ell("Chest", (0, 0, 0), (0.3, 0.34, 0.64), cyan, rot=(-6, 0, 0)),
               ell("Belly", (0, -0.08, 0.04), (0.22, 0.2, 0.46), belly, rot=(-6, 0, 0)),
               ell("Sail", (0, 0.3, -0.04), (0.035, 0.44, 0.56), sail),
               ell("SailEdge", (0, 0.3, -0.04), (0.025, 0.48, 0.6), rib)]
    s.torso += [seg("Spine%d" % i, (0, 0.1, 0.18 - 0.09 * i), (0, 0.25 + 0.24 * math.sin(math.pi * (i + 0.5) / 5),
                                                              0.18 - 0.09 * i), 0.045, rib) for i in range(5)]
    s.neck_pos, s.neck_pitch, s.neck_length = (0, 0.08, 0.27), -32, 0.16
    s.neck = [seg("NeckMesh", (0, 0, 0), (0, 0, 0.16), 0.14, cyan)]
    s.head_pitch = 10
    s.skull = ([ell("Cranium", (0, 0.02, 0.04), (0.14, 0.13, 0.18), cyan),
                ell("Snout", (0, -0.01, 0.2), (0.09, 0.08, 0.34), cyan),
                ell("Jaw", (0, -0.04, 0.17), (0.08, 0.04, 0.3), belly),
                ell("Bump", (0, 0.06, 0.07), (0.05, 0.05, 0.1), sail)]
               + [cone("Tooth%d" % i, (x, -0.035, 0.2 + 0.04 * (i // 2)), (x, -0.065, 0.2 + 0.04 * (i // 2)), 0.015,
                       "#FFFFFF") for i, x in enumerate((-0.032, 0.032, -0.03, 0.03, -0.026, 0.026))]
               + eyes(0.055, 0.05, 0.06, 0.035, iris="#E65100"))
    s.tail_pos, s.tail_pitch = (0, 0.02, -0.3), 4
    s.tail = taper("TailBase", 0.28, 0.19, 0.12, cyan, tall=1.2) + [
        ell("Fin", (0, 0.08, -0.17), (0.02, 0.14, 0.32), sail)]
    s.tip_pos, s.tip_pitch = (0, 0, -0.28), 3
    s.tip = taper("TailEnd", 0.3, 0.12, 0.04, cyan, tall=1.3) + [
        ell("TipFin", (0, 0.05, -0.12), (0.018, 0.12, 0.24), sail)]
    hind = leg_down(0.46, 0.09, cyan, sail, knee=0.08, foot=(0.03, -0.01), foot_size=(0.09, 0.045, 0.16))
    arm = [seg("Arm", (0, 0, 0), (0, -0.14, 0.08), 0.06, cyan),
           cone("Claw", (0, -0.14, 0.08), (0, -0.19, 0.12), 0.035, "#FFFFFF")]
    s.legs = {"BL": ((-0.11, 0.46, -0.06), hind), "FL": ((-0.11, 0.52, 0.22), arm)}
    return s


def brachiosaurus():
    pink, belly, spot = SYRINGE_COLOURS[7], "#F8BBD0", "#AD1457"
    s = Species("Brachiosaurus", 0.18, 0.44, (0, 0.62, -0.06), size=0.9)
    s.torso = [ell("Barrel", (0, 0, 0), (0.36, 0.38, 0.64), pink, rot=(-10, 0, 0)),
               ell("Belly", (0, -0.1, 0.0), (0.28, 0.18, 0.48), belly, rot=(-10, 0, 0))]
    s.torso += [ell("Spot%d" % i, (x, 0.14, z), (0.08, 0.05, 0.1), spot)
                for i, (x, z) in enumerate(((-0.08, 0.1), (0.07, 0.0), (-0.05, -0.12), (0.09, 0.16)))]
    s.neck_pos, s.neck_pitch, s.neck_length = (0, 0.12, 0.25), -58, 0.62
    s.neck = [seg("NeckBase", (0, 0, 0), (0, 0, 0.3), 0.16, pink),
              seg("NeckTop", (0, 0, 0.3), (0, 0, 0.62), 0.11, pink)]
    s.head_pitch = 12
    s.skull = ([ell("Cranium", (0, 0.01, 0.04), (0.13, 0.11, 0.17), pink),
                ell("Muzzle", (0, -0.02, 0.12), (0.1, 0.07, 0.1), belly),
                ell("Crest", (0, 0.06, 0.04), (0.06, 0.06, 0.09), spot)]
               + eyes(0.05, 0.03, 0.06, 0.03))
    s.tail_pos, s.tail_pitch = (0, 0.02, -0.3), 14
    s.tail = taper("TailBase", 0.28, 0.17, 0.1, pink)
    s.tip_pos, s.tip_pitch = (0, 0, -0.28), -8
    s.tip = taper("TailEnd", 0.34, 0.1, 0.035, pink, count=4)
    front = leg_down(0.58, 0.11, pink, darker(pink), foot_size=(0.14, 0.05, 0.14))
    hind = leg_down(0.52, 0.12, pink, darker(pink), foot_size=(0.15, 0.05, 0.15))
    s.legs = {"FL": ((-0.12, 0.58, 0.17), front), "BL": ((-0.12, 0.52, -0.24), hind)}
    return s


def tyrannosaurus():
    black, stripe, belly, tooth, eye = "#3A3A3A", "#1C1C1C", "#7A7A7A", "#FFFFFF", "#FFC107"
    s = Species("Tyrannosaurus", 0.17, 0.44, (0, 0.64, 0.02), size=0.93)
    s.torso = [ell("Chest", (0, 0, 0), (0.34, 0.4, 0.62), black, rot=(-8, 0, 0)),
               ell("Belly", (0, -0.09, 0.05), (0.26, 0.24, 0.44), belly, rot=(-8, 0, 0))]
    s.torso += [ell("Stripe%d" % i, (0, 0.17, 0.14 - 0.12 * i), (0.2, 0.07, 0.06), stripe) for i in range(3)]
    s.neck_pos, s.neck_pitch, s.neck_length = (0, 0.1, 0.26), -28, 0.12
    s.neck = [seg("NeckMesh", (0, 0, 0), (0, 0, 0.12), 0.2, black)]
    s.head_pitch = 14
    s.skull = ([ell("Cranium", (0, 0.04, 0.1), (0.24, 0.22, 0.34), black),
                ell("Snout", (0, 0.01, 0.26), (0.18, 0.15, 0.22), black),
                ell("Jaw", (0, -0.08, 0.18), (0.19, 0.08, 0.34), belly),
                ell("BrowL", (-0.07, 0.12, 0.13), (0.06, 0.04, 0.1), stripe),
                ell("BrowR", (0.07, 0.12, 0.13), (0.06, 0.04, 0.1), stripe)]
               + [cone("Tooth%d" % i, (x, -0.05, 0.14 + 0.045 * (i // 2)), (x, -0.095, 0.14 + 0.045 * (i // 2)),
                       0.025, tooth) for i, x in enumerate((-0.07, 0.07, -0.068, 0.068, -0.062, 0.062, -0.052, 0.052))]
               + eyes(0.1, 0.09, 0.13, 0.05, iris="#B71C1C", white=eye))
    s.tail_pos, s.tail_pitch = (0, 0.04, -0.28), 4
    s.tail = taper("TailBase", 0.28, 0.24, 0.15, black) + [
        ell("TailStripe", (0, 0.085, -0.12), (0.15, 0.05, 0.06), stripe)]
    s.tip_pos, s.tip_pitch = (0, 0, -0.28), 4
    s.tip = taper("TailEnd", 0.32, 0.15, 0.05, black, count=4)
    hind = leg_down(0.5, 0.13, black, stripe, knee=0.1, foot=(0.04, -0.02), foot_size=(0.12, 0.06, 0.2))
    arm = [seg("Arm", (0, 0, 0), (0, -0.07, 0.06), 0.045, black),
           cone("Claw", (0, -0.07, 0.06), (0, -0.1, 0.09), 0.03, tooth)]
    s.legs = {"BL": ((-0.12, 0.5, -0.06), hind), "FL": ((-0.13, 0.58, 0.25), arm)}
    return s


SPECIES = {"Goat": goat, "Raptor": raptor, "Stegosaurus": stegosaurus, "Triceratops": triceratops,
           "Ankylosaurus": ankylosaurus, "Pteranodon": pteranodon, "Spinosaurus": spinosaurus,
           "Brachiosaurus": brachiosaurus, "Tyrannosaurus": tyrannosaurus}

LEG_NAMES = ("LegFL", "LegFR", "LegBL", "LegBR")

# The skull's parts under the head bone, which the zoo scales to 10, 2 and 1 at levels 1, 2 and 3 on
# (Animal.SetLevelScale). Its rest scale sets what those mean: the crown drawn 10, 2 and 1 times
# 1 / HEAD_BONE_REST as big as on the hunting ground, so 3.5x (a baby's big dome and eyes), 0.7x and
# 0.35x (an adult's head is mostly snout).
CROWN_PARTS = ("Cranium", "EyeL", "EyeR", "EarL", "EarR", "BrowL", "BrowR")
HEAD_BONE_REST = 1 / 0.35


# --- assembling a creature ---


def skeleton(s, shift):
    """Model > Rig > Body and legs, every part present; `shift` moves the creature along Z so that it is
    centred on its origin."""
    ground_to_rig = (0, -s.belly, shift)
    # The head bone carries the parts that make a face young (the dome of the skull, the eyes, the ears):
    # the zoo sizes it by level, from a big-eyed baby's dome down to an adult's, behind the snout, jaws
    # and horns that keep their size. At rest the bone's scale and its crown's cancel out.
    crown = [m for m in s.skull if m.name in CROWN_PARTS]
    face = [m for m in s.skull if m.name not in CROWN_PARTS]
    head_bone = Node("HeadBone", oid="headBone", children=[Node("Crown", children=crown)])
    head = Node("Head", (0, 0, s.neck_length), (-s.neck_pitch + s.head_pitch, 0, 0), oid="head",
                children=[Node("Skull", children=face + [head_bone])])
    tip = Node("TailTip", s.tip_pos, (s.tip_pitch, 0, 0), children=s.tip)
    wing_pos = s.wing_pos or (-s.r * 0.8, 0.05, 0.1)
    wing = Node("WingL", wing_pos, s.wing_rot, children=s.wing)
    body = Node("Body", add(s.body, ground_to_rig), children=[
        Node("Torso", children=s.torso),
        Node("Neck", s.neck_pos, (s.neck_pitch, 0, 0), children=s.neck + [head]),
        Node("Tail", s.tail_pos, (s.tail_pitch, 0, 0), children=s.tail + [tip]),
    ] + pair(wing))
    legs = []
    for side in ("F", "B"):
        if side + "L" in s.legs:
            hip, meshes = s.legs[side + "L"]
            left = Node("Leg%sL" % side, add(hip, ground_to_rig), children=meshes)
        else:
            # No such limb: an empty part at the body's flank.
            left = Node("Leg%sL" % side, add((-s.r * 0.6, s.belly, s.body[2] + (0.15 if side == "F" else -0.15)),
                                             ground_to_rig))
        legs += pair(left)
    rig = Node("Rig", (0, s.belly - s.r, 0), children=[body] + legs)
    # The parts only show: frames nobody draws need not pose them (a hunting ground may hold a crowd).
    animator = comp("Animator", controller=CONTROLLER, cullUpdateTransforms=True)
    model = resized(Node("Model", (0, s.r, 0), comps=[animator], children=[rig]), s.size)
    # Set after resizing, which takes a scaled node for a shape whose children it must not resize.
    head_bone.scale = (HEAD_BONE_REST,) * 3
    head_bone.children[0].scale = (1 / HEAD_BONE_REST,) * 3
    return model


def resized(node, factor, parent_scaled=False):
    """The same tree `factor` times as big: positions and shape sizes grow, except below a shape, whose own
    size already carries its children."""
    if factor != 1.0 and not parent_scaled:
        node.pos = tuple(c * factor for c in node.pos)
        if node.shape:
            node.scale = tuple(c * factor for c in node.scale)
    for child in node.children:
        resized(child, factor, parent_scaled or node.scale != (1, 1, 1))
    return node


def every_corner(model, pose=None):
    return [p for group in posed(model, pose or {})[1].values() for p in group]


def bounds(points):
    return [min(p[i] for p in points) for i in range(3)], [max(p[i] for p in points) for i in range(3)]


# The held poses of Die and Sleep, shared by the controller and by the placing of the effects.
DIE_ROLL = (0, 0, 90)
DIE_LEGS = {"LegFL": (-18, 0, 0), "LegFR": (-24, 0, 0), "LegBL": (18, 0, 0), "LegBR": (24, 0, 0)}
DIE_NECK = (12, 0, 0)
# Asleep on the belly, curled up to fit a bed: the legs tucked under the body (front ones back, hind ones
# forward), the head lowered and turned to rest beside the chest, the tail curled round.
SLEEP_LEGS = {"LegFL": (80, 0, 0), "LegFR": (80, 0, 0), "LegBL": (-80, 0, 0), "LegBR": (-80, 0, 0)}
SLEEP_NECK = (40, 50, 0)
SLEEP_HEAD = (-30, 15, 0)
SLEEP_TAIL = (-22, 45, 0)
SLEEP_TIP = (0, 40, 0)
WINGS_FOLDED = {"WingL": (0, -70, 0), "WingR": (0, 70, 0)}


def die_pose():
    pose = {"Model": {"rot": DIE_ROLL}, "Neck": {"turn": DIE_NECK}}
    pose.update({leg: {"rot": r} for leg, r in DIE_LEGS.items()})
    pose.update({wing: {"turn": r} for wing, r in WINGS_FOLDED.items()})
    return pose


def sleep_pose():
    pose = {"Model": {"pos": (0, 0, 0)}, "Rig": {"pos": (0, 0, 0)}, "Neck": {"turn": SLEEP_NECK},
            "Head": {"turn": SLEEP_HEAD}, "Tail": {"turn": SLEEP_TAIL}, "TailTip": {"turn": SLEEP_TIP}}
    pose.update({leg: {"rot": r} for leg, r in SLEEP_LEGS.items()})
    pose.update({wing: {"turn": r} for wing, r in WINGS_FOLDED.items()})
    return pose


def posed(model, pose):
    """With `pose` applied as the animator would (per part: "pos" and "rot" replace the rest values, "turn"
    turns from the rest rotation): the position of every part by name, and the corners of the shapes (their
    boxes), from the ground, grouped by the part they hang from: the head ("Skull"), the tail, the wings,
    and the rest ("Body")."""
    places, corners = {}, {}

    def walk(node, m, t, group):
        p = pose.get(node.name, {})
        turn = euler(p["rot"]) if "rot" in p else mat_mul(euler(node.rot), euler(p.get("turn", (0, 0, 0))))
        scale = ((node.scale[0], 0, 0), (0, node.scale[1], 0), (0, 0, node.scale[2]))
        here = add(mat_vec(m, p.get("pos", node.pos)), t)
        inner = mat_mul(m, mat_mul(turn, scale))
        places.setdefault(node.name, here)
        group = node.name if node.name in ("Skull", "Tail", "WingL", "WingR") else group
        if node.shape:
            hy = HALF_Y[node.shape]
            corners.setdefault(group, []).extend(
                add(mat_vec(inner, (sx, sy, sz)), here) for sx in (-0.5, 0.5) for sy in (-hy, hy) for sz in (-0.5, 0.5))
        for child in node.children:
            walk(child, inner, here, group)

    walk(model, ((1, 0, 0), (0, 1, 0), (0, 0, 1)), (0, 0, 0), "Body")
    return places, corners


def fx_stun():
    """Three little stars circling above the head: the object spins (its own animator), each star is an
    emitter on it whose particles move with it. A child of every creature (Animal._fxStun)."""
    stars = []
    for i in range(3):
        a = math.radians(120 * i)
        stars.append(obj("Star%d" % i, pos=(0.13 * math.cos(a), 0.02 * (i - 1), 0.13 * math.sin(a)), comps=[
            particles(playOnAwake=False, looping=True, duration=1.0, startLifetime=[0.3, 0.4], startSpeed=[0, 0],
                      startSize=[0.07, 0.09], startColor="#FFEB3B", rateOverTime=9, shape="Sphere", radius=0.005,
                      sizeOverLifetime=[0.7, 1.0, 0.7], colorOverLifetime=["#FFFFFFFF", "#FFFFFFFF", "#FFFFFF00"],
                      texture="Fx/Textures/Star"),
        ]))
    return obj("Stun", comps=[
        particles(playOnAwake=False, looping=True, duration=1.0, startLifetime=[0.5, 0.5], startSpeed=[0, 0],
                  startSize=[0.1, 0.1], startColor="#FFF59D60", rateOverTime=0),
        comp("Animator", controller=FX_CONTROLLER),
    ], children=stars)


def fx_sleep():
    """Soft "z"s drifting up slowly from above the sleeping head. A child of every creature
    (Animal._fxSleep); it rises along its +Z, so it is placed turned up."""
    return obj("Sleep", comps=[
        particles(playOnAwake=False, looping=True, duration=2.0, startLifetime=[2.2, 2.8], startSpeed=[0.1, 0.14],
                  startSize=[0.07, 0.1], startColor="#E3F2FD", rateOverTime=1.1, shape="Cone", radius=0.03, angle=14,
                  simulationSpace="World", sizeOverLifetime=[0.4, 1.0, 1.3],
                  colorOverLifetime=["#FFFFFF00", "#FFFFFFFF", "#FFFFFFD0", "#FFFFFF00"], texture="Fx/Textures/Zzz"),
    ])


def placed(template, oid, name, position, rotation):
    return {"template": template, "id": oid, "name": name, "position": vec(*position), "rotation": vec(*rotation)}


def creature(kind, record):
    # Centre the creature on its origin along Z (so it lies in the middle of a bed), from its meshes. Each
    # build starts from fresh parts, since building resizes them.
    lo, hi = bounds(every_corner(skeleton(SPECIES[kind](), 0.0)))
    s = SPECIES[kind]()
    model = skeleton(s, -(lo[2] + hi[2]) / 2 / s.size)
    # The collider takes the body, legs, neck and head; tails and wings may stick out of it.
    groups = posed(model, {})[1]
    lo, hi = bounds(groups["Body"] + groups["Skull"])
    # The effects float above the head as it lies in each pose.
    dead, dead_parts = posed(model, die_pose())
    asleep, asleep_parts = posed(model, sleep_pose())
    dead_head = max(p[1] for p in dead_parts["Skull"])
    asleep_head = max(p[1] for p in asleep_parts["Skull"])
    stun_at = (dead["Skull"][0], dead_head + 0.12, dead["Skull"][2])
    sleep_at = (asleep["Skull"][0], asleep_head + 0.06, asleep["Skull"][2])
    values = record["values"]
    fields = {
        "_walkSpeed": values["_walkSpeed"], "_runSpeed": values["_runSpeed"],
        "_fxDie": "Fx/Die", "_fxPoof": "Fx/Poof", "_fxHeart": "Fx/Heart", "_fxUpgrade": "Fx/Upgrade",
        "_fxStun": {"ref": "stun"}, "_fxSleep": {"ref": "sleep"}, "_fxScale": values["_fxScale"],
        "_headBone": {"ref": "headBone"}, "syringeType": record["colour"],
        "syringeCount": values["syringeCount"], "foodCount": values["foodCount"],
        "eggDuration": values["eggDuration"], "disappearDuration": values["disappearDuration"],
        "prickRatio": values["prickRatio"], "bestPrickRatio": values["bestPrickRatio"],
    }
    width, height, length = hi[0] - lo[0], hi[1], hi[2] - lo[2]
    root = obj(s.name, comps=[
        comp("Rigidbody", mass=1.0, freezeRotation=True),
        comp("BoxCollider", center=vec((lo[0] + hi[0]) / 2, height / 2, (lo[2] + hi[2]) / 2),
             size=vec(width, height, length)),
        comp("Animal", **fields),
    ], children=[
        model.to_obj(),
        placed("Fx/Stun", "stun", "Stun", stun_at, (0, 0, 0)),
        placed("Fx/Sleep", "sleep", "SleepFx", sleep_at, (-90, 0, 0)),
    ])
    # The layer goes right after the name, where the object format reads best.
    return dict([("name", root.pop("name")), ("layer", catalogue.ANIMAL_LAYER)] + list(root.items()))


def overall_size(kind):
    """Length, width and height of a creature standing, all parts included (for the docs and checks)."""
    lo, hi = bounds(every_corner(skeleton(SPECIES[kind](), 0.0)))
    return hi[2] - lo[2], hi[0] - lo[0], hi[1]


# --- the animator controllers ---

PARTS = {"model": "", "rig": "Rig", "body": "Rig/Body", "torso": "Rig/Body/Torso", "neck": "Rig/Body/Neck",
         "head": "Rig/Body/Neck/Head", "tail": "Rig/Body/Tail", "tip": "Rig/Body/Tail/TailTip",
         "wingL": "Rig/Body/WingL", "wingR": "Rig/Body/WingR", "legFL": "Rig/LegFL", "legFR": "Rig/LegFR",
         "legBL": "Rig/LegBL", "legBR": "Rig/LegBR"}


def keys(*pairs):
    return [[t, list(v)] for t, v in pairs]


def swing(amplitude, period, phase=0.0):
    """Pitch keys of a leg swinging forward and back."""
    a = amplitude if phase == 0.0 else -amplitude
    return keys((0, (a, 0, 0)), (period / 2, (-a, 0, 0)), (period, (a, 0, 0)))


def legs(amplitude, period):
    return {PARTS["legFL"]: {"rotation": swing(amplitude, period)},
            PARTS["legBR"]: {"rotation": swing(amplitude, period)},
            PARTS["legFR"]: {"rotation": swing(amplitude, period, 1)},
            PARTS["legBL"]: {"rotation": swing(amplitude, period, 1)}}


def rel(**curves):
    return dict({"relative": True}, **curves)


def sway(axis, amplitude, period, bias=(0, 0, 0), phase=0.0):
    """A relative turn swinging about one axis round `bias`."""
    def value(sign):
        v = list(bias)
        v[axis] += sign * amplitude
        return tuple(v)
    first = 1 if phase == 0.0 else -1
    return keys((0, value(-first)), (period / 2, value(first)), (period, value(-first)))


def hold(value, length):
    return keys((0, value), (length, value))


def flap(amplitude, period, left):
    sign = -1 if left else 1  # the left wing rises with a negative roll
    return keys((0, (0, 0, -sign * amplitude * 0.6)), (period / 2, (0, 0, sign * amplitude)),
                (period, (0, 0, -sign * amplitude * 0.6)))


def upright(length, legs_at_rest=False):
    """Standing states hold the model unrolled (and the legs straight): a display copy made from a fallen
    animal binds its fallen pose as its rest pose, and still stands up."""
    parts = {PARTS["model"]: {"rotation": hold((0, 0, 0), length)}}
    if legs_at_rest:
        parts.update({PARTS[leg]: {"rotation": hold((0, 0, 0), length)}
                      for leg in ("legFL", "legFR", "legBL", "legBR")})
    return parts


# The brain sets "Walk", "Eat" and "Idle" again on every 0.5 s tick in the zoo; a trigger restarts its
# state, so those loops last 0.5 s (or keep their motion small) and a restart lands on the same pose.
def animal_controller():
    idle_len, walk_len, run_len, eat_len, die_len, sleep_len = 2.0, 0.5, 0.36, 0.5, 0.9, 3.0
    clips = {
        "Idle": {"loop": True, "length": idle_len, "interpolation": "smooth", "parts": dict(upright(idle_len, True), **{
            PARTS["torso"]: rel(scale=keys((0, (1, 1, 1)), (1.0, (1.025, 1.035, 1.0)), (2.0, (1, 1, 1)))),
            PARTS["neck"]: rel(rotation=keys((0, (0, 0, 0)), (1.0, (-3, 0, 0)), (2.0, (0, 0, 0)))),
            PARTS["tail"]: rel(rotation=sway(1, 4, idle_len)),
        })},
        "Walk": {"loop": True, "length": walk_len, "interpolation": "smooth",
                 "parts": dict(upright(walk_len), **legs(22, walk_len), **{
            PARTS["body"]: rel(position=keys((0, (0, 0, 0)), (0.125, (0, 0.015, 0)), (0.25, (0, 0, 0)),
                                             (0.375, (0, 0.015, 0)), (0.5, (0, 0, 0)))),
            PARTS["neck"]: rel(rotation=keys((0, (0, 0, 0)), (0.125, (4, 0, 0)), (0.25, (0, 0, 0)),
                                             (0.375, (4, 0, 0)), (0.5, (0, 0, 0)))),
            PARTS["tail"]: rel(rotation=sway(1, 6, walk_len)),
            PARTS["tip"]: rel(rotation=sway(1, 8, walk_len, phase=1)),
            PARTS["wingL"]: rel(rotation=flap(8, walk_len, True)),
            PARTS["wingR"]: rel(rotation=flap(8, walk_len, False)),
        })},
        "Run": {"loop": True, "length": run_len, "interpolation": "smooth",
                "parts": dict(upright(run_len), **legs(38, run_len), **{
            PARTS["body"]: rel(position=keys((0, (0, 0, 0)), (0.09, (0, 0.04, 0)), (0.18, (0, 0, 0)),
                                             (0.27, (0, 0.04, 0)), (0.36, (0, 0, 0))),
                               rotation=sway(0, 3, run_len)),
            PARTS["neck"]: rel(rotation=sway(0, 3, run_len, bias=(-10, 0, 0))),
            PARTS["tail"]: rel(rotation=sway(1, 10, run_len, bias=(8, 0, 0))),
            PARTS["tip"]: rel(rotation=sway(1, 10, run_len, phase=1)),
            PARTS["wingL"]: rel(rotation=flap(35, run_len, True)),
            PARTS["wingR"]: rel(rotation=flap(35, run_len, False)),
        })},
        "Eat": {"loop": True, "length": eat_len, "interpolation": "smooth", "parts": dict(upright(eat_len, True), **{
            PARTS["body"]: rel(rotation=hold((6, 0, 0), eat_len)),
            PARTS["neck"]: rel(rotation=keys((0, (68, 0, 0)), (0.25, (80, 0, 0)), (0.5, (68, 0, 0)))),
            PARTS["head"]: rel(rotation=hold((15, 0, 0), eat_len)),
            PARTS["tail"]: rel(rotation=sway(1, 5, eat_len)),
        })},
        "Die": {"length": die_len, "interpolation": "smooth", "parts": {
            # Tips over past the side, bounces back and settles lying on it.
            PARTS["model"]: {"rotation": keys((0, (0, 0, 0)), (0.45, (0, 0, DIE_ROLL[2] + 6)),
                                              (0.6, (0, 0, DIE_ROLL[2] - 4)), (0.75, (0, 0, DIE_ROLL[2] + 1)),
                                              (0.9, DIE_ROLL))},
            PARTS["legFL"]: {"rotation": keys((0, (0, 0, 0)), (0.5, DIE_LEGS["LegFL"]))},
            PARTS["legFR"]: {"rotation": keys((0, (0, 0, 0)), (0.5, DIE_LEGS["LegFR"]))},
            PARTS["legBL"]: {"rotation": keys((0, (0, 0, 0)), (0.5, DIE_LEGS["LegBL"]))},
            PARTS["legBR"]: {"rotation": keys((0, (0, 0, 0)), (0.5, DIE_LEGS["LegBR"]))},
            PARTS["neck"]: rel(rotation=keys((0, (0, 0, 0)), (0.6, DIE_NECK))),
            PARTS["wingL"]: rel(rotation=keys((0, (0, 0, 0)), (0.4, WINGS_FOLDED["WingL"]))),
            PARTS["wingR"]: rel(rotation=keys((0, (0, 0, 0)), (0.4, WINGS_FOLDED["WingR"]))),
        }},
        "Sleep": {"loop": True, "length": sleep_len, "interpolation": "smooth", "parts": {
            PARTS["model"]: {"position": hold((0, 0, 0), sleep_len)},
            PARTS["rig"]: {"position": hold((0, 0, 0), sleep_len)},
            PARTS["legFL"]: {"rotation": hold(SLEEP_LEGS["LegFL"], sleep_len)},
            PARTS["legFR"]: {"rotation": hold(SLEEP_LEGS["LegFR"], sleep_len)},
            PARTS["legBL"]: {"rotation": hold(SLEEP_LEGS["LegBL"], sleep_len)},
            PARTS["legBR"]: {"rotation": hold(SLEEP_LEGS["LegBR"], sleep_len)},
            PARTS["torso"]: rel(scale=keys((0, (1, 1, 1)), (1.5, (1.04, 1.06, 1.0)), (3.0, (1, 1, 1)))),
            PARTS["neck"]: rel(rotation=keys((0, SLEEP_NECK), (1.5, add(SLEEP_NECK, (-3, 0, 0))), (3.0, SLEEP_NECK))),
            PARTS["head"]: rel(rotation=hold(SLEEP_HEAD, sleep_len)),
            PARTS["tail"]: rel(rotation=hold(SLEEP_TAIL, sleep_len)),
            PARTS["tip"]: rel(rotation=hold(SLEEP_TIP, sleep_len)),
            PARTS["wingL"]: rel(rotation=hold(WINGS_FOLDED["WingL"], sleep_len)),
            PARTS["wingR"]: rel(rotation=hold(WINGS_FOLDED["WingR"], sleep_len)),
        }},
    }
    states = ["Idle", "Walk", "Run", "Eat", "Die", "Sleep"]
    # Any State, one transition per trigger; dying and sleeping first, so that nothing pending beats them.
    # Die may not restart itself (it would stand up and fall again); the others restart on their trigger,
    # which consumes it. Die and Sleep have no way out but another trigger.
    fades = [("Die", 0.1, False), ("Sleep", 0.6, True), ("Run", 0.15, True), ("Walk", 0.2, True),
             ("Eat", 0.3, True), ("Idle", 0.25, True)]
    transitions = []
    for name, fade, self_restart in fades:
        t = {"from": "Any State", "to": name, "conditions": [name], "duration": fade}
        if not self_restart:
            t["canTransitionToSelf"] = False
        transitions.append(t)
    return {
        "parameters": {name: "trigger" for name in ("Walk", "Eat", "Idle", "Run", "Die", "Sleep")},
        "clips": clips,
        "layers": [{"name": "Base", "states": [{"name": n, "clip": n} for n in states], "defaultState": "Idle",
                    "transitions": transitions}],
    }


def fx_controller():
    return {
        "clips": {"Spin": {"loop": True, "length": 1.2, "interpolation": "linear",
                           "parts": {"": {"rotation": keys((0, (0, 0, 0)), (1.2, (0, 360, 0)))}}}},
        "states": [{"name": "Spin", "clip": "Spin"}],
        "defaultState": "Spin",
    }


def round_all(value):
    if isinstance(value, float):
        return round(value, 3) + 0.0
    if isinstance(value, list):
        return [round_all(v) for v in value]
    if isinstance(value, dict):
        return {k: round_all(v) for k, v in value.items()}
    return value


def dump_controller(controller):
    """One clip part, state or transition per line: readable, and stable to diff."""
    c = round_all(controller)
    lines = ["{"]
    blocks = []
    if "parameters" in c:
        blocks.append('  "parameters": %s' % json.dumps(c["parameters"]))
    clip_lines = []
    for name, clip in c["clips"].items():
        head = {k: v for k, v in clip.items() if k != "parts"}
        parts = ",\n".join('        %s: %s' % (json.dumps(p), json.dumps(curves))
                           for p, curves in clip["parts"].items())
        clip_lines.append('    %s: %s, "parts": {\n%s\n    }}' % (json.dumps(name), json.dumps(head)[:-1], parts))
    blocks.append('  "clips": {\n%s\n  }' % ",\n".join(clip_lines))

    def layer_block(layer, pad):
        out = []
        for key, value in layer.items():
            if key in ("states", "transitions"):
                inner = ",\n".join(pad + "  " + json.dumps(v) for v in value)
                out.append('%s"%s": [\n%s\n%s]' % (pad, key, inner, pad))
            else:
                out.append('%s"%s": %s' % (pad, key, json.dumps(value)))
        return ",\n".join(out)

    if "layers" in c:
        layers = ",\n".join("    {\n%s\n    }" % layer_block(layer, "      ") for layer in c["layers"])
        blocks.append('  "layers": [\n%s\n  ]' % layers)
    else:
        blocks.append(layer_block({k: v for k, v in c.items() if k in ("states", "defaultState", "transitions")}, "  "))
    lines.append(",\n".join(blocks))
    lines.append("}")
    return "\n".join(lines) + "\n"


# --- effects ---


def particles(**fields):
    return comp("ParticleSystem", **round_all(fields))


def effect(name, fields, children=(), rot=None):
    return obj(name, rot=rot, comps=[particles(**fields)], children=list(children))


def fx_die():
    # Where the hit animal vanishes (4 s after the dart): a cloud of grey-white puffs and a ring of dust.
    return effect("Die", dict(looping=False, duration=0.6, startLifetime=[0.7, 1.1], startSpeed=[0.6, 1.6],
                              startSize=[0.5, 0.9], randomColors=["#FFFFFF", "#CFD8DC", "#ECEFF1"],
                              gravityModifier=-0.04,
                              rateOverTime=0, bursts=[{"time": 0, "count": 22}], shape="Sphere", radius=0.5,
                              simulationSpace="World", sizeOverLifetime=[0.5, 1.2, 1.5],
                              colorOverLifetime=["#FFFFFFFF", "#FFFFFFC0", "#FFFFFF00"], stopAction="Destroy",
                              texture="Fx/Textures/Puff"), [
        effect("Dust", dict(looping=False, duration=0.5, startLifetime=[0.5, 0.8], startSpeed=[1.5, 2.5],
                            startSize=[0.18, 0.3], startColor="#B0A48C", rateOverTime=0,
                            bursts=[{"time": 0, "count": 16}], shape="Cone", radius=0.4, angle=85,
                            simulationSpace="World", gravityModifier=0.15, sizeOverLifetime=[1.0, 0.6],
                            colorOverLifetime=["#FFFFFFC0", "#FFFFFF00"], texture="Fx/Textures/Puff"), rot=(-90, 0, 0)),
    ])


def fx_poof():
    # The patient leaving its bed: a quick white puff.
    return effect("Poof", dict(looping=False, duration=0.4, startLifetime=[0.45, 0.7], startSpeed=[1.0, 2.4],
                               startSize=[0.3, 0.6], startColor="#FFFFFF", rateOverTime=0,
                               bursts=[{"time": 0, "count": 26}], shape="Sphere", radius=0.35, simulationSpace="World",
                               sizeOverLifetime=[0.6, 1.3, 0.3],
                               colorOverLifetime=["#FFFFFFFF", "#FFFFFFE0", "#FFFFFF00"],
                               stopAction="Destroy", texture="Fx/Textures/Puff"), [
        effect("Sparkles", dict(looping=False, duration=0.3, startLifetime=[0.4, 0.6], startSpeed=[1.5, 3.0],
                                startSize=[0.06, 0.1], startColor="#E1F5FE", rateOverTime=0,
                                bursts=[{"time": 0.05, "count": 12}], shape="Sphere", radius=0.2,
                                simulationSpace="World", colorOverLifetime=["#FFFFFFFF", "#FFFFFF00"],
                                texture="Fx/Textures/Spark")),
    ])


def fx_heart():
    # A zoo dinosaur near the player: hearts rising from its head. The Animal turns it to rise along the
    # animal's up direction, stops it and plays it while the player is near; it never ends by itself.
    # It hangs from the head bone, which the zoo scales from 10 (a baby) to 1 (an adult) on a body from
    # 0.5 to 3: Local scaling keeps the hearts one size on every dinosaur.
    return effect("Heart", dict(playOnAwake=True, looping=True, duration=1.0, startLifetime=[1.2, 1.6],
                                startSpeed=[0.3, 0.45], startSize=[0.14, 0.2],
                                randomColors=["#FF4081", "#F48FB1", "#EC407A"],
                                rateOverTime=2.5, shape="Cone", radius=0.1, angle=22, simulationSpace="World",
                                scalingMode="Local",
                                sizeOverLifetime=[0.3, 1.0, 1.0, 0.8],
                                colorOverLifetime=["#FFFFFF00", "#FFFFFFFF", "#FFFFFFFF", "#FFFFFF00"],
                                texture="Fx/Textures/Heart"))


def fx_upgrade():
    # A zoo dinosaur gaining a level (made at twice its scale): a golden burst and stars rising.
    return effect("Upgrade", dict(looping=False, duration=0.5, startLifetime=[0.5, 0.9], startSpeed=[0.8, 1.8],
                                  startSize=[0.08, 0.16], randomColors=["#FFD54F", "#FFC107", "#FFF8E1"],
                                  gravityModifier=0.1, rateOverTime=0, bursts=[{"time": 0, "count": 30}],
                                  shape="Sphere", radius=0.25, simulationSpace="World",
                                  colorOverLifetime=["#FFFFFFFF", "#FFFFFFFF", "#FFFFFF00"], stopAction="Destroy",
                                  texture="Fx/Textures/Spark"), [
        effect("Rise", dict(looping=False, duration=0.6, startLifetime=[0.8, 1.2], startSpeed=[0.6, 1.2],
                            startSize=[0.08, 0.14], startColor="#FFE082", rateOverTime=30, shape="Cone", radius=0.3,
                            angle=10, simulationSpace="World", sizeOverLifetime=[1.0, 0.8, 0.2],
                            colorOverLifetime=["#FFFFFFFF", "#FFFFFF00"], texture="Fx/Textures/Star"), rot=(-90, 0, 0)),
    ])


def fx_muzzle():
    # The rifle's flash, placed once in front of the camera and played on every shot: it must not end
    # itself (no stop action) and stays with the camera (local space).
    return effect("Muzzle", dict(playOnAwake=False, looping=False, duration=0.1, startLifetime=[0.05, 0.1],
                                 startSpeed=[1.0, 2.5], startSize=[0.03, 0.07],
                                 randomColors=["#FFF59D", "#FFB74D", "#FFFFFF"],
                                 rateOverTime=0, bursts=[{"time": 0, "count": 10}], shape="Cone", radius=0.01, angle=18,
                                 colorOverLifetime=["#FFFFFFFF", "#FFFFFF00"], texture="Fx/Textures/Spark"), [
        effect("Flash", dict(playOnAwake=False, looping=False, duration=0.06, startLifetime=[0.06, 0.06],
                             startSpeed=[0, 0], startSize=[0.14, 0.18], startColor="#FFF8E1", rateOverTime=0,
                             bursts=[{"time": 0, "count": 1}], shape="Sphere", radius=0.001,
                             sizeOverLifetime=[0.6, 1.0, 0.4], colorOverLifetime=["#FFFFFFFF", "#FFFFFF00"],
                             texture="Sprites/SoftDot")),
        effect("Smoke", dict(playOnAwake=False, looping=False, duration=0.1, startLifetime=[0.3, 0.5],
                             startSpeed=[0.2, 0.4], startSize=[0.04, 0.07], startColor="#ECEFF180", rateOverTime=0,
                             bursts=[{"time": 0.02, "count": 4}], shape="Cone", radius=0.01, angle=25,
                             sizeOverLifetime=[0.6, 1.6], colorOverLifetime=["#FFFFFFA0", "#FFFFFF00"],
                             texture="Fx/Textures/Puff")),
    ])


def fx_hit():
    # The dart's impact: a small white burst with a few sparks.
    return effect("Hit", dict(looping=False, duration=0.3, startLifetime=[0.25, 0.45], startSpeed=[0.8, 2.0],
                              startSize=[0.08, 0.16], startColor="#FFFFFF", rateOverTime=0,
                              bursts=[{"time": 0, "count": 12}], shape="Sphere", radius=0.05, simulationSpace="World",
                              sizeOverLifetime=[0.6, 1.2, 0.2], colorOverLifetime=["#FFFFFFFF", "#FFFFFF00"],
                              stopAction="Destroy", texture="Fx/Textures/Puff"), [
        effect("Sparks", dict(looping=False, duration=0.2, startLifetime=[0.2, 0.35], startSpeed=[2.0, 3.5],
                              startSize=[0.04, 0.07], randomColors=["#FFEB3B", "#81D4FA"], gravityModifier=0.3,
                              rateOverTime=0, bursts=[{"time": 0, "count": 10}], shape="Sphere", radius=0.02,
                              simulationSpace="World", colorOverLifetime=["#FFFFFFFF", "#FFFFFF00"],
                              texture="Fx/Textures/Spark")),
    ])


def dart():
    # Points along +Z, flies nose first; purely visual (no collider, no body).
    along_z = (90, 0, 0)

    def part(name, shape, z, d, length, color, **material):
        half = length / 2 if shape != "Cone" else length
        return Node(name, (0, 0, z), along_z, (d, half, d), shape, color, material=material)

    nodes = [part("Barrel", "Cylinder", 0.0, 0.032, 0.16, "#ECEFF1", specular=0.8),
             part("Dose", "Cylinder", 0.01, 0.034, 0.07, "#FF7043"),
             part("Collar", "Cylinder", 0.085, 0.022, 0.02, "#607D8B", specular=0.8),
             part("Needle", "Cylinder", 0.13, 0.006, 0.08, "#B0BEC5", specular=1.0),
             part("Tip", "Cone", 0.175, 0.006, 0.012, "#B0BEC5", specular=1.0),
             Node("Tuft", (0, 0, -0.12), (90, 0, 0), (0.08, 0.09, 0.08), "Cone", "#EC407A", material={"specular": 0}),
             Node("TuftCore", (0, 0, -0.1), (90, 0, 0), (0.04, 0.05, 0.04), "Cone", "#FFFFFF",
                  material={"specular": 0})]
    return obj("Dart", children=[n.to_obj() for n in nodes])


# --- the HUD's bed entry ---


def ui_rect(amin, amax, pivot, pos, size):
    return comp("RectTransform", anchorMin=vec(*amin), anchorMax=vec(*amax), pivot=vec(*pivot),
                anchoredPosition=vec(*pos), sizeDelta=vec(*size))


def ui_image(color, sprite, size, **fields):
    return comp("UiImage", color=color, raycastTarget=False, sprite=sprite, spriteSize=list(size), **fields)


def ui_bed():
    """260 x 150 canvas units in the HUD's bed column: a rounded panel, a bed, and the clock that the bed's
    countdown sweeps (UI_Bed hides it until a countdown runs)."""
    return obj("UIBed", comps=[
        ui_rect((0, 1), (0, 1), (0, 1), (0, 0), (260, 150)),
        ui_image("#0D47A1E0", "Sprites/Hud/BedPanel", (260, 150)),
        comp("Shadow", effectDistance=vec(0, -6), effectColor=[0, 0, 0, 0.45]),
        comp("UI_Bed", clock={"ref": "clock"}, iFill={"ref": "fill"}),
    ], children=[
        obj("Icon", comps=[ui_rect((0, 0.5), (0, 0.5), (0, 0.5), (14, 0), (140, 105)),
                           ui_image("#FFFFFF", "Sprites/Hud/Bed", (128, 96), preserveAspect=True)]),
        obj("Clock", oid="clock", comps=[ui_rect((1, 0.5), (1, 0.5), (1, 0.5), (-16, 0), (96, 96))], children=[
            obj("Face", comps=[ui_rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
                               ui_image("#00000070", "Sprites/Hud/BedDisc", (128, 128))]),
            obj("Fill", oid="fill", comps=[ui_rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-14, -14)),
                                           ui_image("#FFD54F", "Sprites/Hud/BedDisc", (128, 128), type="Filled",
                                                    fillMethod="Radial360", fillOrigin=2, fillAmount=1)]),
        ]),
    ])


# --- sprites ---


class Mask:
    """A coverage grid (supersampled) that shapes are painted into; u, v run -1..1 with v up."""

    def __init__(self, size, samples=2):
        self.n = size * samples
        self.size, self.samples = size, samples
        self.cells = bytearray(self.n * self.n)

    def paint(self, bbox, inside, value=1):
        (u0, v0), (u1, v1) = bbox
        n = self.n
        x0, x1 = max(0, int((u0 + 1) / 2 * n) - 1), min(n - 1, int((u1 + 1) / 2 * n) + 1)
        y0, y1 = max(0, int((1 - v1) / 2 * n) - 1), min(n - 1, int((1 - v0) / 2 * n) + 1)
        for y in range(y0, y1 + 1):
            v = 1 - (y + 0.5) / n * 2
            row = y * n
            for x in range(x0, x1 + 1):
                if inside((x + 0.5) / n * 2 - 1, v):
                    self.cells[row + x] = value

    def ellipse(self, cx, cy, rx, ry, angle=0.0, value=1):
        c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        reach = max(rx, ry)

        def inside(u, v):
            du, dv = u - cx, v - cy
            a, b = du * c + dv * s, -du * s + dv * c
            return (a / rx) ** 2 + (b / ry) ** 2 <= 1.0
        self.paint(((cx - reach, cy - reach), (cx + reach, cy + reach)), inside, value)

    def capsule(self, ax, ay, bx, by, width, width_b=None, value=1):
        """A stroke from a to b whose width may taper to width_b."""
        wb = width if width_b is None else width_b
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy or 1e-9

        def inside(u, v):
            t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / length2))
            w = width + (wb - width) * t
            return math.hypot(u - ax - t * dx, v - ay - t * dy) <= w / 2
        m = max(width, wb) / 2
        self.paint(((min(ax, bx) - m, min(ay, by) - m), (max(ax, bx) + m, max(ay, by) + m)), inside, value)

    def polygon(self, points, value=1):
        def inside(u, v):
            return in_polygon(u, v, points)
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.paint(((min(xs), min(ys)), (max(xs), max(ys))), inside, value)

    def depth(self):
        """Chamfer distance (in cells) from every covered cell to the nearest uncovered one."""
        n, big = self.n, 10 ** 6
        d = [0 if not c else big for c in self.cells]
        for y in range(n):
            for x in range(n):
                i = y * n + x
                if d[i]:
                    best = d[i]
                    if x > 0:
                        best = min(best, d[i - 1] + 3)
                    if y > 0:
                        best = min(best, d[i - n] + 3)
                        if x > 0:
                            best = min(best, d[i - n - 1] + 4)
                        if x < n - 1:
                            best = min(best, d[i - n + 1] + 4)
                    if x == 0 or y == 0 or x == n - 1:
                        best = min(best, 3)
                    d[i] = best
        for y in range(n - 1, -1, -1):
            for x in range(n - 1, -1, -1):
                i = y * n + x
                if d[i]:
                    best = d[i]
                    if x < n - 1:
                        best = min(best, d[i + 1] + 3)
                    if y < n - 1:
                        best = min(best, d[i + n] + 3)
                        if x < n - 1:
                            best = min(best, d[i + n + 1] + 4)
                        if x > 0:
                            best = min(best, d[i + n - 1] + 4)
                    if y == n - 1:
                        best = min(best, 3)
                    d[i] = best
        return [v / 3.0 for v in d]


def hex_rgb(colour):
    colour = colour.lstrip("#")
    return tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))


def shade(rgb, factor):
    return tuple(max(0, min(255, int(round(c * factor)))) for c in rgb)


def write_layers(path, size, samples, colour_of):
    """`colour_of(index)` gives the (r, g, b, a) of each supersampled cell; the pixel is their average,
    with colours weighted by coverage."""
    n = size * samples

    def pixel(x, y):
        r = g = b = a = 0
        for sy in range(samples):
            row = (y * samples + sy) * n + x * samples
            for sx in range(samples):
                cr, cg, cb, ca = colour_of(row + sx)
                r += cr * ca
                g += cg * ca
                b += cb * ca
                a += ca
        if a == 0:
            return (0, 0, 0, 0)
        return (int(round(r / a)), int(round(g / a)), int(round(b / a)), int(round(a / (samples * samples))))
    write_png(path, size, size, pixel)


def silhouette(kind, mask):
    """Each creature from the side, facing right, as simple shapes (u, v in -1..1)."""
    m = mask
    if kind == "Raptor":
        m.ellipse(0.0, 0.05, 0.34, 0.2, -10)
        m.capsule(-0.25, 0.05, -0.95, 0.18, 0.22, 0.04)
        m.capsule(0.25, 0.12, 0.42, 0.42, 0.14)
        m.ellipse(0.55, 0.47, 0.22, 0.1, -8)
        m.capsule(0.0, -0.05, 0.07, -0.35, 0.16, 0.09)
        m.capsule(0.07, -0.35, -0.03, -0.68, 0.08)
        m.capsule(-0.05, -0.68, 0.16, -0.7, 0.07)
        m.capsule(0.28, -0.02, 0.38, -0.18, 0.06)
        for i in range(3):
            m.polygon([(0.34 - 0.1 * i, 0.53), (0.26 - 0.1 * i, 0.53), (0.22 - 0.1 * i, 0.68 - 0.03 * i)])
    elif kind == "Stegosaurus":
        m.ellipse(-0.02, -0.02, 0.52, 0.3, 5)
        m.capsule(-0.45, 0.0, -0.95, 0.12, 0.22, 0.05)
        m.capsule(0.45, -0.1, 0.68, -0.24, 0.14)
        m.ellipse(0.75, -0.26, 0.14, 0.08, -15)
        for x, h in ((-0.45, 0.2), (-0.25, 0.34), (-0.02, 0.42), (0.22, 0.34), (0.4, 0.2)):
            m.polygon([(x - 0.13, 0.18), (x, 0.18 + h + 0.2), (x + 0.13, 0.18)])
        for x in (-0.78, -0.9):
            m.polygon([(x - 0.04, 0.1), (x - 0.12, 0.4), (x + 0.04, 0.12)])
        for x, w in ((0.3, 0.16), (-0.3, 0.19)):
            m.capsule(x, -0.1, x, -0.55, w)
    elif kind == "Triceratops":
        m.ellipse(-0.12, -0.02, 0.5, 0.3, 0)
        m.capsule(-0.55, 0.0, -0.92, -0.05, 0.2, 0.05)
        m.ellipse(0.5, 0.0, 0.3, 0.22, -10)
        m.ellipse(0.3, 0.2, 0.16, 0.36, -30)
        m.polygon([(0.74, -0.12), (0.95, -0.1), (0.75, 0.06)])
        m.polygon([(0.5, 0.12), (0.96, 0.38), (0.58, 0.2)])
        m.polygon([(0.72, 0.02), (0.84, 0.2), (0.8, 0.02)])
        for x in (0.22, -0.42):
            m.capsule(x, -0.1, x, -0.55, 0.2)
    elif kind == "Ankylosaurus":
        m.ellipse(-0.05, -0.08, 0.56, 0.26, 0)
        m.capsule(-0.55, -0.1, -0.82, -0.05, 0.14, 0.07)
        m.ellipse(-0.88, -0.04, 0.13, 0.1, 0)
        m.ellipse(0.58, -0.08, 0.17, 0.12, 0)
        for i in range(7):
            x = -0.48 + 0.16 * i
            top = 0.16 - 1.2 * (x * x) * 0.25
            m.polygon([(x - 0.06, top - 0.05), (x, top + 0.12), (x + 0.06, top - 0.05)])
        for x in (0.3, -0.35):
            m.capsule(x, -0.2, x, -0.48, 0.18)
    elif kind == "Pteranodon":
        m.ellipse(0.0, -0.05, 0.18, 0.26, 20)
        m.polygon([(-0.05, 0.05), (-0.95, 0.35), (-0.7, -0.05), (-0.1, -0.1)])
        m.polygon([(0.05, 0.08), (0.85, 0.45), (0.62, 0.0), (0.05, -0.12)])
        m.capsule(0.1, 0.15, 0.22, 0.5, 0.08)
        m.ellipse(0.26, 0.55, 0.08, 0.07)
        m.polygon([(0.3, 0.57), (0.75, 0.48), (0.3, 0.5)])
        m.polygon([(0.22, 0.58), (-0.12, 0.82), (0.2, 0.52)])
        m.capsule(-0.02, -0.25, 0.0, -0.62, 0.06)
        m.capsule(0.06, -0.25, 0.1, -0.62, 0.06)
    elif kind == "Spinosaurus":
        m.ellipse(0.0, -0.02, 0.4, 0.22, -8)
        m.capsule(-0.35, 0.0, -0.96, -0.02, 0.22, 0.05)
        m.ellipse(-0.05, 0.2, 0.34, 0.34, 0)
        m.capsule(0.33, 0.06, 0.5, 0.25, 0.15)
        m.ellipse(0.68, 0.26, 0.26, 0.07, -5)
        m.capsule(0.05, -0.1, 0.1, -0.4, 0.16, 0.1)
        m.capsule(0.1, -0.4, 0.02, -0.7, 0.08)
        m.capsule(0.0, -0.7, 0.2, -0.72, 0.07)
        m.capsule(0.3, -0.08, 0.42, -0.28, 0.07)
    elif kind == "Brachiosaurus":
        m.ellipse(-0.15, -0.12, 0.4, 0.24, 10)
        m.capsule(-0.5, -0.15, -0.95, -0.2, 0.18, 0.04)
        m.capsule(0.15, 0.0, 0.5, 0.75, 0.2, 0.11)
        m.ellipse(0.6, 0.8, 0.14, 0.08, -10)
        for x, w in ((0.12, 0.15), (-0.38, 0.16)):
            m.capsule(x, -0.15, x, -0.7, w)
    elif kind == "Tyrannosaurus":
        m.ellipse(-0.05, 0.05, 0.36, 0.24, -10)
        m.capsule(-0.35, 0.05, -0.96, 0.12, 0.26, 0.05)
        m.capsule(0.18, 0.08, 0.34, 0.28, 0.26)
        m.ellipse(0.5, 0.33, 0.3, 0.17, -5)
        m.polygon([(0.25, 0.22), (0.78, 0.16), (0.75, 0.1), (0.3, 0.12)])
        m.capsule(-0.02, -0.02, 0.08, -0.36, 0.22, 0.12)
        m.capsule(0.08, -0.36, -0.02, -0.68, 0.1)
        m.capsule(-0.05, -0.68, 0.2, -0.7, 0.09)
        m.capsule(0.3, 0.0, 0.38, -0.1, 0.05)
    elif kind == "Goat":
        m.ellipse(-0.05, 0.02, 0.42, 0.24, 0)
        m.capsule(0.3, 0.1, 0.45, 0.4, 0.18)
        m.ellipse(0.55, 0.42, 0.2, 0.12, -20)
        m.polygon([(0.45, 0.52), (0.3, 0.82), (0.5, 0.55)])
        for x in (0.25, 0.12, -0.2, -0.33):
            m.capsule(x, -0.1, x, -0.7, 0.08)


EYES = {"Raptor": (0.6, 0.51, 0.035), "Stegosaurus": (0.78, -0.23, 0.03), "Triceratops": (0.6, 0.06, 0.045),
        "Ankylosaurus": (0.64, -0.04, 0.035), "Pteranodon": (0.27, 0.57, 0.03), "Spinosaurus": (0.58, 0.3, 0.035),
        "Brachiosaurus": (0.62, 0.83, 0.03), "Tyrannosaurus": (0.55, 0.41, 0.045), "Goat": (0.57, 0.46, 0.035)}


def icon(path, kind, colour, outline):
    mask = Mask(256)
    silhouette(kind, mask)
    depth = mask.depth()
    ex, ey, er = EYES[kind]
    eye = Mask(256)
    eye.ellipse(ex, ey, er * 1.6, er * 1.6)
    pupil = Mask(256)
    pupil.ellipse(ex + er * 0.3, ey, er * 0.8, er * 0.9)
    base = hex_rgb(colour)
    edge = shade(base, 0.55) if sum(base) > 120 else (110, 110, 110)
    light = shade(base, 1.0)
    # Stroke widths in cells of the 512 grid.
    band = 16 if outline else 7

    def colour_of(i):
        if not mask.cells[i]:
            return (0, 0, 0, 0)
        if pupil.cells[i]:
            return (20, 20, 20, 255)
        if eye.cells[i]:
            return (255, 255, 255, 255)
        if depth[i] <= 3:
            return edge + (255,)
        if outline:
            return (light + (255,)) if depth[i] <= band else (0, 0, 0, 0)
        return edge + (255,) if depth[i] <= band else light + (255,)
    write_layers(path, 256, 2, colour_of)


def missing_icon(path):
    mask = Mask(256)
    mask.ellipse(0, 0, 0.9, 0.9)
    hole = Mask(256)
    hole.ellipse(0, 0, 0.76, 0.76)
    glyph = Mask(256)
    # A question mark: an open hook, its stem and the dot.
    steps = 28
    for i in range(steps):
        a0, a1 = math.radians(160 - 250 * i / steps), math.radians(160 - 250 * (i + 1) / steps)
        glyph.capsule(0.24 * math.cos(a0), 0.26 + 0.22 * math.sin(a0), 0.24 * math.cos(a1), 0.26 + 0.22 * math.sin(a1),
                      0.15)
    end = math.radians(160 - 250)
    glyph.capsule(0.24 * math.cos(end), 0.26 + 0.22 * math.sin(end), 0.0, -0.12, 0.15)
    glyph.ellipse(0.0, -0.42, 0.1, 0.1)

    def colour_of(i):
        if glyph.cells[i]:
            return (255, 255, 255, 255)
        if mask.cells[i] and not hole.cells[i]:
            return (255, 255, 255, 255)
        if mask.cells[i]:
            return (38, 50, 56, 170)
        return (0, 0, 0, 0)
    write_layers(path, 256, 2, colour_of)


def white_shape(path, size, paint, samples=4):
    mask = Mask(size, samples)
    paint(mask)
    write_layers(path, size, samples, lambda i: (255, 255, 255, 255) if mask.cells[i] else (0, 0, 0, 0))


def bed_icon(mask):
    # A bed from the side: head board, mattress with a pillow and a blanket, two legs.
    mask.capsule(-0.85, -0.55, -0.85, 0.45, 0.14)
    mask.capsule(0.85, -0.55, 0.85, 0.05, 0.14)
    mask.polygon([(-0.85, -0.3), (0.85, -0.3), (0.85, -0.05), (-0.85, -0.05)])
    mask.ellipse(-0.5, 0.08, 0.24, 0.12)
    mask.polygon([(-0.2, -0.02), (0.8, -0.02), (0.8, 0.16), (-0.1, 0.2)])


def rounded_panel(path, width, height, radius):
    samples = 2

    def pixel(x, y):
        hits = 0
        for sy in range(samples):
            for sx in range(samples):
                px, py = x + (sx + 0.5) / samples, y + (sy + 0.5) / samples
                cx = min(max(px, radius), width - radius)
                cy = min(max(py, radius), height - radius)
                hits += 1 if math.hypot(px - cx, py - cy) <= radius else 0
        return (255, 255, 255, int(round(255 * hits / samples ** 2)))
    write_png(path, width, height, pixel)


def soft(path, size, alpha):
    """A white sprite whose alpha is alpha(u, v) in 0..1."""
    def pixel(x, y):
        u, v = (x + 0.5) / size * 2 - 1, 1 - (y + 0.5) / size * 2
        return (255, 255, 255, int(round(255 * max(0.0, min(1.0, alpha(u, v))))))
    write_png(path, size, size, pixel)


def puff(u, v):
    lobes = [(0.0, 0.1, 0.55), (-0.35, -0.15, 0.45), (0.35, -0.12, 0.45), (0.05, -0.3, 0.4)]
    best = 0.0
    for cx, cy, r in lobes:
        d = math.hypot(u - cx, v - cy) / r
        best = max(best, (1 - d) if d < 1 else 0.0)
    return min(1.0, best * 2.2) ** 1.2


def spark(u, v):
    d = math.hypot(u, v)
    glow = max(0.0, 1 - d) ** 3
    ray = max(0.0, 1 - abs(u) * 9 - abs(v) * 1.05) + max(0.0, 1 - abs(v) * 9 - abs(u) * 1.05)
    return glow * 0.9 + ray


def star_shape(mask):
    points = []
    for i in range(10):
        r = 0.95 if i % 2 == 0 else 0.42
        a = math.radians(90 + 36 * i)
        points.append((r * math.cos(a), r * math.sin(a) - 0.05))
    mask.polygon(points)


def heart_shape(mask):
    mask.ellipse(-0.4, 0.3, 0.48, 0.48)
    mask.ellipse(0.4, 0.3, 0.48, 0.48)
    mask.polygon([(-0.86, 0.2), (0.86, 0.2), (0.0, -0.85)])


def zzz_shape(mask):
    mask.capsule(-0.6, 0.6, 0.6, 0.6, 0.26)
    mask.capsule(0.6, 0.6, -0.6, -0.6, 0.26)
    mask.capsule(-0.6, -0.6, 0.6, -0.6, 0.26)


def sprites(root):
    dinos = os.path.join(root, "Sprites", "Dinos")
    os.makedirs(dinos, exist_ok=True)
    for d in catalogue.DINOS:
        colour = SYRINGE_COLOURS[catalogue.COLOURS.index(d["colour"])]
        if d["colour"] == "Black":
            colour = "#3A3A3A"
        icon(os.path.join(dinos, "Dino%d.png" % d["id"]), d["name"], colour, outline=False)
        icon(os.path.join(dinos, "Dino%dOutline.png" % d["id"]), d["name"], colour, outline=True)
    missing_icon(os.path.join(dinos, "Missing.png"))
    hud = os.path.join(root, "Sprites", "Hud")
    os.makedirs(hud, exist_ok=True)
    white_shape(os.path.join(hud, "Bed.png"), 128, bed_icon)
    white_shape(os.path.join(hud, "BedDisc.png"), 128, lambda m: m.ellipse(0, 0, 0.97, 0.97))
    rounded_panel(os.path.join(hud, "BedPanel.png"), 260, 150, 36)
    textures = os.path.join(root, "Fx", "Textures")
    os.makedirs(textures, exist_ok=True)
    white_shape(os.path.join(textures, "Star.png"), 64, star_shape)
    white_shape(os.path.join(textures, "Heart.png"), 64, heart_shape)
    white_shape(os.path.join(textures, "Zzz.png"), 64, zzz_shape)
    soft(os.path.join(textures, "Puff.png"), 64, puff)
    soft(os.path.join(textures, "Spark.png"), 64, spark)


# --- output ---


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(text)


def table():
    """The creatures table of docs/catalogue.md."""
    rows = ["| id | creature | template | colour | recipe | walk | run | syringes | chickens | egg s | "
            "disappear s | prick | best | fx scale | size L x W x H |",
            "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for c in catalogue.CREATURES:
        v = c["values"]
        size = overall_size(c["name"])
        rows.append("| %s | %s | %s | %s | %s | %g | %g | %d | %d | %g | %g | %g | %g | %g | %.2f x %.2f x %.2f |" % (
            c.get("id", "-"), c["name"], c["template"], c["colour"], ", ".join(c.get("recipe", [])) or "-",
            v["_walkSpeed"], v["_runSpeed"], v["syringeCount"], v["foodCount"], v["eggDuration"],
            v["disappearDuration"], v["prickRatio"], v["bestPrickRatio"], v["_fxScale"], *size))
    return "\n".join(rows)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args, report = generator_cli.start(__doc__, os.path.join(here, "..", "content"), lambda parser: parser.add_argument(
        "--table", action="store_true", help="print the creatures table of docs/catalogue.md and write nothing"))
    if args.table:
        print(table())
        return
    root = args.out
    write(os.path.join(root, "Animals", "Goat.prefab"), creature("Goat", catalogue.GOAT))
    for d in catalogue.DINOS:
        write(os.path.join(root, "Dinos", "Dino%d.prefab" % d["id"]), creature(d["name"], d))
    write_text(os.path.join(root, "Controllers", "Animal.controller"), dump_controller(animal_controller()))
    write_text(os.path.join(root, "Controllers", "AnimalFx.controller"), dump_controller(fx_controller()))
    for name, make in (("Die", fx_die), ("Poof", fx_poof), ("Heart", fx_heart), ("Upgrade", fx_upgrade),
                       ("Stun", fx_stun), ("Sleep", fx_sleep), ("Muzzle", fx_muzzle), ("Hit", fx_hit)):
        write(os.path.join(root, "Fx", name + ".prefab"), make())
    write(os.path.join(root, "Hunt", "Dart.prefab"), dart())
    write(os.path.join(root, "Lab", "UIBed.prefab"), ui_bed())
    sprites(root)
    report()


if __name__ == "__main__":
    main()
