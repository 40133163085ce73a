#!/usr/bin/env python3
"""Writes the battle's scenery templates under assets/templates/environments/.

Each environment is the ground with its lane markings, both base models and the scenery along
the lane's edges. The lane runs along x from the player's base (x = -26) to the enemy's (x = 26)
and is 14 wide in z; the battle scene holds the rules' objects (bases, spawn lines, navigation).
Run it after changing a scenery:
    python3 scripts/make_environments.py
"""

import os
import random

from template_json import compact_json, mesh

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "templates", "environments")

BLUE = [0.22, 0.55, 1.0, 1]
BLUE_DARK = [0.12, 0.28, 0.6, 1]
RED = [0.78, 0.16, 0.12, 1]
RED_DARK = [0.38, 0.08, 0.06, 1]
STONE = [0.72, 0.72, 0.74, 1]
STONE_DARK = [0.45, 0.46, 0.5, 1]
WHITE = [0.96, 0.96, 0.92, 1]


def group(name, children, position=(0, 0, 0), components=()):
    return {"name": name, "position": list(position), "components": list(components), "children": children}


def ground(theme):
    parts = [
        mesh("Field", "ground-quad", theme["field"], (0, -0.02, 0), (260, 1, 200), shadows=False),
        mesh("Lane", "ground-quad", theme["lane"], (0, 0, 0), (56, 1, 14), shadows=False),
        mesh("EdgeNorth", "ground-quad", WHITE, (0, 0.01, 7.1), (56, 1, 0.25), shadows=False),
        mesh("EdgeSouth", "ground-quad", WHITE, (0, 0.01, -7.1), (56, 1, 0.25), shadows=False),
    ]
    # Dashes down the middle and a band every eighth of the way: distance reads at a glance.
    for i, x in enumerate(range(-20, 21, 4)):
        parts.append(mesh("Dash%d" % i, "ground-quad", theme["marking"], (x, 0.01, 0), (1.8, 1, 0.22), shadows=False))
    for i, x in enumerate((-13, 0, 13)):
        parts.append(mesh("Band%d" % i, "ground-quad", theme["marking"], (x, 0.01, 0), (0.25, 1, 14), shadows=False))
    parts.append(mesh("SpawnPlayer", "ground-quad", BLUE, (-23, 0.012, 0), (0.35, 1, 9), shadows=False))
    parts.append(mesh("SpawnEnemy", "ground-quad", RED, (23, 0.012, 0), (0.35, 1, 9), shadows=False))
    return group("Ground", parts)


def player_base():
    # A squat blue bunker with two round towers and a flag: friendly and solid.
    parts = [
        mesh("Keep", "rounded-box", BLUE, (0, 1.5, 0), (4, 3, 9)),
        mesh("Roof", "rounded-box", BLUE_DARK, (0, 3.2, 0), (4.4, 0.5, 9.4)),
        mesh("Door", "rounded-box", BLUE_DARK, (2.02, 0.9, 0), (0.2, 1.8, 2.2)),
        mesh("TowerNorth", "cylinder", STONE, (0, 2, 5), (2.4, 2, 2.4)),
        mesh("TowerNorthTop", "cylinder", BLUE_DARK, (0, 4.2, 5), (2.7, 0.2, 2.7)),
        mesh("TowerSouth", "cylinder", STONE, (0, 2, -5), (2.4, 2, 2.4)),
        mesh("TowerSouthTop", "cylinder", BLUE_DARK, (0, 4.2, -5), (2.7, 0.2, 2.7)),
        mesh("FlagPole", "cylinder", WHITE, (0, 5, 0), (0.12, 1.8, 0.12)),
        mesh("Flag", "box", BLUE, (0, 6.2, 0.6), (0.08, 0.8, 1.2)),
    ]
    return group("PlayerBaseModel", parts, (-27.5, 0, 0))


def enemy_base():
    # A dark red fortress with spiked towers: clearly the other side's.
    keep = mesh("Keep", "box", RED, (0, 1.8, 0), (4.5, 3.6, 9))
    parts = [
        keep,
        mesh("Battlement", "box", RED_DARK, (0, 3.8, 0), (4.8, 0.4, 9.4)),
        mesh("Gate", "box", RED_DARK, (-2.27, 1.0, 0), (0.1, 2, 2.4)),
        mesh("SpireNorth", "cone", RED_DARK, (0, 5.0, 3.2), (1.6, 2.6, 1.6)),
        mesh("SpireSouth", "cone", RED_DARK, (0, 5.0, -3.2), (1.6, 2.6, 1.6)),
        mesh("TowerNorth", "box", STONE_DARK, (0, 2.4, 5.2), (2.4, 4.8, 2.4)),
        mesh("TowerNorthTip", "cone", RED, (0, 5.6, 5.2), (2.2, 1.6, 2.2)),
        mesh("TowerSouth", "box", STONE_DARK, (0, 2.4, -5.2), (2.4, 4.8, 2.4)),
        mesh("TowerSouthTip", "cone", RED, (0, 5.6, -5.2), (2.2, 1.6, 2.2)),
    ]
    return group("EnemyBaseModel", parts, (27.5, 0, 0))


def edge_scenery(theme, seed):
    rng = random.Random(seed)
    parts = []
    n = 0
    for side in (-1, 1):
        x = -34.0
        while x < 34:
            z = side * rng.uniform(8.6, 13.5)
            parts.append(theme["prop"](n, (round(x, 2), 0, round(z, 2)), rng))
            n += 1
            x += rng.uniform(2.2, 4.0)
    return group("EdgeScenery", parts)


def cactus(n, pos, rng):
    h = rng.uniform(2.0, 3.4)
    green = [0.3, 0.6, 0.3, 1]
    kind = rng.random()
    if kind < 0.55:
        parts = [mesh("Trunk", "capsule", green, (0, h / 2, 0), (0.7, h / 2, 0.7)),
                 mesh("ArmL", "capsule", green, (0.5, h * 0.55, 0), (0.4, 0.5, 0.4), (0, 0, -35)),
                 mesh("ArmR", "capsule", green, (-0.45, h * 0.4, 0), (0.35, 0.4, 0.35), (0, 0, 30))]
    elif kind < 0.85:
        s = rng.uniform(0.8, 1.6)
        parts = [mesh("Rock", "sphere", [0.78, 0.55, 0.38, 1], (0, s * 0.3, 0), (s * 1.4, s * 0.8, s))]
    else:
        s = rng.uniform(1.6, 2.4)
        parts = [mesh("Mesa", "cylinder", [0.8, 0.48, 0.32, 1], (0, s * 0.5, 0), (s * 1.6, s * 0.5, s * 1.3)),
                 mesh("MesaTop", "cylinder", [0.88, 0.6, 0.4, 1], (0, s + 0.05, 0), (s * 1.55, 0.06, s * 1.25))]
    return group("Prop%d" % n, parts, pos)


def tree(n, pos, rng):
    h = rng.uniform(1.6, 2.8)
    kind = rng.random()
    if kind < 0.7:
        parts = [mesh("Trunk", "cylinder", [0.45, 0.3, 0.18, 1], (0, 0.35, 0), (0.3, 0.35, 0.3)),
                 mesh("Crown", "cone", [0.18, 0.5, 0.24, 1], (0, 0.7 + h / 2, 0), (1.4, h, 1.4)),
                 mesh("Top", "cone", [0.24, 0.6, 0.28, 1], (0, 0.9 + h, 0), (0.9, h * 0.6, 0.9))]
    else:
        s = rng.uniform(0.6, 1.3)
        parts = [mesh("Bush", "sphere", [0.3, 0.62, 0.3, 1], (0, s * 0.4, 0), (s * 1.5, s, s * 1.4)),
                 mesh("Stone", "sphere", STONE, (s * 0.8, 0.2, 0.3), (0.6, 0.4, 0.5))]
    return group("Prop%d" % n, parts, pos)


THEMES = {
    # The first states are desert states; the desert is the last entry, which every battle uses
    # until the environment counter grows.
    "grassland": {"field": [0.42, 0.7, 0.36, 1], "lane": [0.62, 0.56, 0.42, 1], "marking": [0.9, 0.86, 0.7, 1],
                  "prop": tree, "seed": 11, "text": [1, 1, 1, 1]},
    "desert": {"field": [0.93, 0.78, 0.52, 1], "lane": [0.82, 0.66, 0.45, 1], "marking": [0.98, 0.93, 0.8, 1],
               "prop": cactus, "seed": 7, "text": [0.35, 0.2, 0.1, 1]},
}


def dump(doc, header):
    return header + compact_json(doc, ("type", "color")) + "\n"


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, theme in THEMES.items():
        doc = {"id": "environment_" + name, "name": "Environment_" + name,
               "components": [{"type": "EnvironmentView", "enemyBaseRenderer": "EnemyBaseModel/Keep"}],
               "children": [ground(theme), player_base(), enemy_base(), edge_scenery(theme, theme["seed"])]}
        header = ("// The %s scenery of the battle, generated by scripts/make_environments.py (edit the\n"
                  "// script, not this file): ground and lane markings, both bases' models, props at the edges.\n") % name
        with open(os.path.join(OUT, "environment_%s.json" % name), "w") as f:
            f.write(dump(doc, header))


if __name__ == "__main__":
    main()
