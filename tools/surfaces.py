"""Surface patterns for the lab's materials: tiles on the floors, panels on the walls, grass on the
ground, planks on decks, fences and trunks, speckle on gravel, stone and leaves.

The patterns are drawn by the renderer's shader from the world position (see SurfacePattern in
platform/render/Material.h), so the content only names one per material. They follow the palette the
scene is built from, one area colour to one pattern, so that every floor, wall or fence the scene adds
in an area colour is dressed without touching its builder:

    scene = surfaces.dress(scene(), palette)
"""

# Palette key -> (pattern, metres per tile / board row / panel).
PATTERNS = {
    "corridorFloor": ("Tiles", 1.0), "labFloor": ("Tiles", 0.8), "dnaFloor": ("Tiles", 1.2),
    "corridorWall": ("Panels", 1.5), "labWall": ("Panels", 1.2), "dnaWall": ("Panels", 1.5),
    "grass": ("Grass", 1.0), "huntGrass": ("Grass", 1.0),
    "platform": ("Planks", 1.0), "fence": ("Planks", 0.5), "penFence": ("Planks", 0.5), "trunk": ("Planks", 0.3),
    "avenue": ("Speckle", 0.5), "pen": ("Speckle", 0.6), "rock": ("Speckle", 0.4), "leaves": ("Speckle", 0.5),
}


def dress(value, palette):
    """Adds a pattern to every mesh material of `value` (a scene or object tree) whose colour is one of
    the patterned area colours of `palette`, and returns `value`. Materials that already name a pattern
    keep it."""
    by_colour = {palette[key].upper(): pattern for key, pattern in PATTERNS.items() if key in palette}

    def visit(node):
        if isinstance(node, dict):
            if node.get("type") == "MeshRenderer":
                for material in node.get("fields", {}).get("materials", []):
                    colour = str(material.get("color", "")).upper()
                    if colour in by_colour and "pattern" not in material:
                        material["pattern"], material["patternScale"] = by_colour[colour]
            for item in node.values():
                visit(item)
        elif isinstance(node, list):
            for item in node:
                visit(item)

    visit(value)
    return value


def mark_static(scene, root, keep_moving=()):
    """Marks every mesh renderer under the scene's top-level object `root` static (the render system
    merges static renderers into a few meshes), except under objects named in `keep_moving`: machines
    that turn, blink or rise. Templates placed in the tree keep their own renderers as they are."""
    def visit(node):
        if node.get("name") in keep_moving:
            return
        for component in node.get("components", []) or []:
            if component.get("type") == "MeshRenderer":
                component.setdefault("fields", {})["isStatic"] = True
        for child in node.get("children", []) or []:
            visit(child)

    for top in scene["objects"]:
        if top.get("name") == root:
            visit(top)
    return scene
