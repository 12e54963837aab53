"""The creature catalogue as data: the hunting ground's goat and the eight dinosaurs.

tools/make_main_scene.py writes DINOS into the scene's DinoManager; tools/make_animals.py builds every
creature's template from the same records and takes their designer values from here. docs/catalogue.md
explains the choices. Importing this module checks that the catalogue can be played through (see
check_playable): a recipe may only ask for colours the game can hand out before that dinosaur is made.
"""

# The creatures' own layer: the sniper's shot ray masks it in, station volumes sit elsewhere.
ANIMAL_LAYER = 8
SLOTS = 4  # DNA slots of the machine, and recipe elements of the pad
ICON_SIZE = [256, 256]


def _sprite(path):
    return {"path": path, "size": list(ICON_SIZE)}


def _values(walk, run, syringes, food, egg, disappear, prick, best, fx_scale):
    return {"_walkSpeed": walk, "_runSpeed": run, "syringeCount": syringes, "foodCount": food, "eggDuration": egg,
            "disappearDuration": disappear, "prickRatio": prick, "bestPrickRatio": best, "_fxScale": fx_scale}


# The first game's bed animal. Its prick is the only DNA source until the first dinosaur opens the sniper
# post: in levels 1 and 2 a prick gives 3 x syringeCount (green) or 6 x syringeCount (yellow) syringes,
# so syringeCount 2 guarantees the 4 Red of the first recipe.
GOAT = {
    "name": "Goat", "template": "Animals/Goat", "colour": "Red",
    "values": _values(1.6, 5.5, 2, 2, 20.0, 30.0, 0.5, 0.12, 1.0),
}

# Catalogue order = unlock order: the pad pages through the locked dinosaurs in this order, and later
# entries win when several recipes match (with every recipe SLOTS long and distinct, none ever collide).
# Bigger and rarer dinosaurs give fewer syringes, hatch slower and have narrower prick zones.
_DINOS = [
    # id, name, colour, recipe, walk, run, syringes, food, egg s, disappear s, prick, best, fx scale
    (0, "Raptor", "Yellow", ["Yellow", "Red", "Yellow", "Red"], 2.2, 7.0, 2, 1, 30.0, 30.0, 0.46, 0.11, 1.0),
    (1, "Stegosaurus", "Green", ["Red", "Red", "Red", "Red"], 1.4, 4.5, 2, 2, 45.0, 30.0, 0.42, 0.1, 1.3),
    (2, "Triceratops", "Blue", ["Green", "Yellow", "Green", "Red"], 1.5, 5.0, 2, 2, 60.0, 32.0, 0.4, 0.09, 1.3),
    (3, "Ankylosaurus", "Orange", ["Blue", "Green", "Yellow", "Blue"], 1.2, 4.0, 1, 2, 75.0, 34.0, 0.36, 0.08, 1.3),
    (4, "Pteranodon", "Purple", ["Orange", "Blue", "Orange", "Red"], 2.4, 7.5, 1, 1, 90.0, 36.0, 0.34, 0.08, 1.2),
    (5, "Spinosaurus", "Cyan", ["Purple", "Orange", "Green", "Purple"], 1.8, 6.0, 1, 2, 110.0, 38.0, 0.3, 0.07,
     1.5),
    (6, "Brachiosaurus", "Pink", ["Cyan", "Purple", "Yellow", "Cyan"], 1.3, 4.0, 1, 3, 130.0, 40.0, 0.28, 0.06,
     1.6),
    (7, "Tyrannosaurus", "Black", ["Pink", "Cyan", "Pink", "Blue"], 1.8, 6.5, 1, 3, 150.0, 45.0, 0.24, 0.05, 1.6),
]

# Reward dinosaurs: the pad hides their recipe and offers them for a rewarded ad at the machine. The
# Tyrannosaurus, the last and rarest, can be had early that way; its recipe still works at the machine.
REWARD_IDS = {7}

DINOS = [{
    "id": i, "name": name, "template": "Dinos/Dino%d" % i, "colour": colour, "recipe": recipe,
    "icon": _sprite("Sprites/Dinos/Dino%d" % i), "iconOutline": _sprite("Sprites/Dinos/Dino%dOutline" % i),
    "isReward": i in REWARD_IDS, "values": _values(*values),
} for i, name, colour, recipe, *values in _DINOS]

CREATURES = [GOAT] + DINOS
MISSING_ICON = _sprite("Sprites/Dinos/Missing")

# Dinosaur 0 is unlocked from the first launch; the others in this order.
STARTER_ID = 0
UNLOCK_ORDER = [1, 2, 3, 4, 5, 6, 7]

COLOURS = ["Red", "Yellow", "Green", "Blue", "Orange", "Purple", "Cyan", "Pink", "Black"]


def check_playable():
    """The order must be playable: the first recipe from the bed goat's Red alone (the sniper post stays shut
    until a dinosaur is made), every later one from the colours on offer by then: Red, the starter's colour
    (it roams the hunting ground once the post opens) and the colours of the dinosaurs made so far."""
    ids = [d["id"] for d in DINOS]
    assert len(set(ids)) == len(ids) and STARTER_ID in ids, "ids unique, starter present"
    colours = [c["colour"] for c in CREATURES]
    assert len(set(colours)) == len(colours) and all(c in COLOURS for c in colours), "one colour per creature"
    recipes = [tuple(d["recipe"]) for d in DINOS]
    assert all(len(r) == SLOTS for r in recipes) and len(set(recipes)) == len(recipes), "distinct full recipes"
    assert sorted(UNLOCK_ORDER + [STARTER_ID]) == sorted(ids), "every dinosaur unlocked once"
    assert REWARD_IDS <= set(ids) and STARTER_ID not in REWARD_IDS, "reward dinosaurs are in the catalogue"
    assert UNLOCK_ORDER[0] not in REWARD_IDS, "the first game's dinosaur is made from syringes"
    assert [i for i in ids if i != STARTER_ID] == UNLOCK_ORDER, "the catalogue lists the dinosaurs in unlock order"
    by_id = {d["id"]: d for d in DINOS}
    first = by_id[UNLOCK_ORDER[0]]["recipe"]
    assert set(first) == {GOAT["colour"]}, "the first recipe needs only the bed goat's colour"
    assert 3 * GOAT["values"]["syringeCount"] >= first.count(GOAT["colour"]), "one green prick makes the first"
    offered = {GOAT["colour"], by_id[STARTER_ID]["colour"]}
    assert set(by_id[STARTER_ID]["recipe"]) <= offered, "the starter can be made again once the post is open"
    for i in UNLOCK_ORDER:
        assert set(by_id[i]["recipe"]) <= offered, "dinosaur %d asks for a colour not yet on offer" % i
        offered.add(by_id[i]["colour"])
    return True


check_playable()
