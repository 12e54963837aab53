"""The DNA room's moving parts around the machine of tools/make_machine_panel.py: the strand's
controller (DNAController) with its effects, and the two egg incubators with their radiators; and the
templates they use (the confetti, the egg).

tools/make_main_scene.py places `dna_room_stations()` among the stations and calls `write_templates`.
The incubators stand idle in the game: nothing hands them an egg (DNAController.TPEgg is the only way
in), so their progress bars and radiator buttons stay hidden.

Plan (metres, world): the incubators stand along the DNA room's front wall (z 8), left and right of
the room's middle, facing into the room.
"""
import os

import catalogue
import make_machine_panel as machine
import make_main_scene as scene
from make_main_scene import C, comp, obj, solid, stretch, ui, vec

INCUBATORS = [(6.5, 9.4), (9.5, 9.4)]
UNITS = 100.0


def particles(**fields):
    return comp("ParticleSystem", **fields)


def vacuum():
    """The suction above the machine while the new dinosaur is taken to the zoo: a column of light
    rising from the cap (the cone emits along its +Z, turned up here)."""
    return obj("Vacuum", oid="dnaVacuum", pos=(0, 3.2, 0), rot=(-90, 0, 0), comps=[
        particles(playOnAwake=False, looping=True, duration=1.0, startLifetime=[0.5, 0.8], startSpeed=[8, 12],
                  startSize=[0.15, 0.35], randomColors=["#E0F7FA", "#80DEEA", "#FFFFFF"], rateOverTime=90,
                  shape="Cone", radius=0.5, angle=8, simulationSpace="World", sizeOverLifetime=[1.0, 0.6, 0.2],
                  colorOverLifetime=["#FFFFFFFF", "#FFFFFFB0", "#FFFFFF00"], texture="Fx/Textures/Spark"),
    ])


def strand_controller():
    """DNAController on its own object: the slots are the panel's spheres, the dinosaur appears on the
    machine's cap."""
    mx, my, mz = machine.MACHINE_POS
    return obj("DnaStrand", comps=[comp(
        "DNAController",
        _elements=[{"meshes": [{"ref": "dnaSlot%d" % i}]} for i in range(catalogue.SLOTS)],
        _defaultElementMat=machine.slot_material(machine.EMPTY_SLOT), _dnaTransform={"ref": "dnaStrand"},
        _dinoContainer={"ref": "dnaDinoSpot"}, _fxConfetti="Fx/Confetti", _fxPoof="Fx/Poof",
        _fxVacuum={"ref": "dnaVacuum"},
        _eggControllers=[{"ref": "incubator%d" % i} for i in range(len(INCUBATORS))],
        _bReward={"ref": "dnaReward"}, _iReward={"ref": "dnaRewardIcon"})],
        children=[dict(vacuum(), position=vec(mx, my + 3.2, mz))])


def billboard(name, size, children, oid=None):
    """A world-space canvas of `size` canvas units that keeps facing the camera (turned round inside its
    billboard so that it reads the right way), as the lab's room clocks do."""
    return obj(name, oid=oid, comps=[comp("LookAtCamera")], children=[
        obj("Face", rot=(0, 180, 0), scale=(1 / UNITS, 1 / UNITS, 1 / UNITS), comps=[
            comp("RectTransform", sizeDelta=vec(*size)),
            comp("Canvas", renderMode="WorldSpace", size=vec(*size)),
        ], children=children),
    ])


def progress_bar(oid):
    """The incubation's progress: a slider whose fill takes the gradient's colour."""
    return ui("Progress", stretch(), [scene.image("#263238E6", raycast=False),
                                      comp("Slider", fillRect={"ref": oid + "Fill"}, interactable=False)], [
        ui("Fill", stretch(6), [scene.image("#42A5F5", raycast=False)], oid=oid + "Fill"),
    ], oid=oid + "Slider")


def incubator(index, x, z):
    oid = "incubator%d" % index
    gradient = {"keys": [{"time": 0.0, "color": "#42A5F5"}, {"time": 0.5, "color": "#FFCA28"},
                         {"time": 1.0, "color": "#EF5350"}]}
    return obj("Incubator%d" % index, oid=oid, pos=(x, 0, z), comps=[comp(
        "EggController", _slider={"ref": oid + "Slider"}, _iSlider={"ref": oid + "Fill"}, _gradient=gradient,
        _eggContainer={"ref": oid + "Egg"}, _fxConfetti="Fx/Confetti", _fxBurn={"ref": oid + "Burn"})],
        children=[
            solid("Base", "Cylinder", (0, 0.25, 0), (1.1, 0.25, 1.1), C["dark"], collider=True),
            solid("Heater", "Cylinder", (0, 0.52, 0), (0.9, 0.02, 0.9), "#FF7043", shading="Unlit"),
            solid("Dome", "Sphere", (0, 0.55, 0), (1.0, 1.1, 1.0), "#B3E5FC60", blend="Fade"),
            obj("EggSpot", oid=oid + "Egg", pos=(0, 0.54, 0)),
            obj("Burn", oid=oid + "Burn", pos=(0, 0.54, 0), rot=(-90, 0, 0), comps=[
                particles(playOnAwake=False, looping=True, duration=1.0, startLifetime=[0.6, 1.0],
                          startSpeed=[0.2, 0.5], startSize=[0.12, 0.22], randomColors=["#FFB74D", "#FF7043"],
                          rateOverTime=14, shape="Cone", radius=0.3, angle=10, simulationSpace="World",
                          colorOverLifetime=["#FFFFFF00", "#FFFFFFC0", "#FFFFFF00"], texture="Fx/Textures/Puff"),
            ]),
            dict(billboard("Clock", (120, 26), [progress_bar(oid)]), position=vec(0, 1.5, 0)),
            radiator(index),
        ])


def radiator(index):
    """Beside its incubator: the heater that hatches the egg at once for a rewarded ad."""
    oid = "radiator%d" % index
    fins = [solid("Fin%d" % i, "Cube", (-0.18 + 0.09 * i, 0.45, 0), (0.05, 0.7, 0.3), "#B0BEC5")
            for i in range(5)]
    button = scene.button(oid + "Button", "HatchButton", stretch(), "#FB8C00", [
        scene.label("HATCH NOW", 24, rect_comp=scene.rect((0, 0), (1, 1), size=(-8, -8))),
    ])
    return obj("Radiator", pos=(0.95, 0, 0), comps=[
        comp("Radiator", egg={"ref": "incubator%d" % index}, bRadiator={"ref": oid + "Button"},
             fx={"ref": oid + "Heat"}),
    ], children=fins + [
        obj("Heat", oid=oid + "Heat", pos=(0, 0.9, 0), rot=(-90, 0, 0), comps=[
            particles(playOnAwake=False, looping=True, duration=1.0, startLifetime=[0.5, 0.8],
                      startSpeed=[0.4, 0.8], startSize=[0.1, 0.2], startColor="#FFCC80", rateOverTime=20,
                      shape="Cone", radius=0.2, angle=15, simulationSpace="World",
                      colorOverLifetime=["#FFFFFFC0", "#FFFFFF00"], texture="Fx/Textures/Puff"),
        ]),
        dict(billboard("ButtonBoard", (140, 44), [button]), position=vec(0, 1.15, 0)),
    ])


def incubators():
    return obj("Incubators", children=[incubator(i, x, z) for i, (x, z) in enumerate(INCUBATORS)])


def dna_room_stations():
    return [strand_controller(), incubators()]


# --- templates ---

def confetti_template():
    """Where a dinosaur appears: a burst of coloured flakes that flutter down."""
    return obj("Confetti", comps=[particles(
        looping=False, duration=0.5, startLifetime=[1.4, 2.0], startSpeed=[1.5, 3.5], startSize=[0.1, 0.2],
        randomColors=[c + "FF" for c in scene.SYRINGE_COLOURS[:8]], gravityModifier=0.3, rateOverTime=0,
        bursts=[{"time": 0, "count": 120}], shape="Sphere", radius=0.4, simulationSpace="World",
        colorOverLifetime=["#FFFFFFFF", "#FFFFFFFF", "#FFFFFF00"], stopAction="Destroy")])


def egg_template():
    """A dinosaur egg, standing on its container's point."""
    spots = [solid("Spot%d" % i, "Sphere", pos, (0.12, 0.12, 0.05), "#8D6E63", specular=0)
             for i, pos in enumerate([(0.1, 0.45, -0.2), (-0.12, 0.3, -0.21), (0.05, 0.18, -0.22)])]
    return obj("Egg", children=[
        solid("Shell", "Sphere", (0, 0.33, 0), (0.46, 0.62, 0.46), "#FFF8E1", specular=0.4),
    ] + spots)


def write_templates(root):
    scene.write(os.path.join(root, "Fx", "Confetti.prefab"), confetti_template())
    scene.write(os.path.join(root, "Dna", "Egg.prefab"), egg_template())
