#!/usr/bin/env python3
"""Fails when a file includes a header of a layer above its own.

From the bottom: engine/ -> toolkit/ -> the game folders in this order:
    the shared types and the cloning service (core/SharedTypes.h, core/GameInstantiator.*)
    audio/ -> persistence/ -> catalog/ -> battle/, roguelike/, meta/ (one layer: they call each other)
    -> tutorials/
    -> the composition root: the rest of core/ (the persistent root, start-up, core/GameKinds.cpp)
       and app/, which may include anything.
A file may include its own layer and those below. The engine's and the toolkit's tests keep their
layer; the game's tests drive the whole game through its fixture (tests/core/GameTestFixture.h),
so they sit with the root; bench/ and fuzz/ sit on top. Run from anywhere: python3 scripts/check_layers.py
"""

import os
import re
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

ENGINE, TOOLKIT, SHARED, AUDIO, PERSISTENCE, CATALOG, GAMEPLAY, TUTORIALS, ROOT_LAYER, TOP = range(10)
NAMES = {
    ENGINE: "engine",
    TOOLKIT: "toolkit",
    SHARED: "the shared types (core/SharedTypes.h, core/GameInstantiator)",
    AUDIO: "audio",
    PERSISTENCE: "persistence",
    CATALOG: "catalog",
    GAMEPLAY: "battle/roguelike/meta",
    TUTORIALS: "tutorials",
    ROOT_LAYER: "the composition root (core, app)",
    TOP: "tests, benchmarks and tools",
}
FOLDERS = {
    "engine": ENGINE,
    "toolkit": TOOLKIT,
    "audio": AUDIO,
    "persistence": PERSISTENCE,
    "catalog": CATALOG,
    "battle": GAMEPLAY,
    "roguelike": GAMEPLAY,
    "meta": GAMEPLAY,
    "tutorials": TUTORIALS,
    "core": ROOT_LAYER,
    "app": ROOT_LAYER,
    "bench": TOP,
    "fuzz": TOP,
}
SHARED_FILES = ("core/SharedTypes.", "core/GameInstantiator.")

# The battle and the menus reach the persistent root and the scene changer by the names the game's
# design gives them (GameManager::Instance(), GameSceneManager): an edge the design wants, listed
# here so that it stays the only one.
ALLOWED_UP = {
    (GAMEPLAY, "core/GameManager.h"),
    (GAMEPLAY, "core/GameSceneManager.h"),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    """The layer of a path relative to the root, or None for files outside the layered tree."""
    if path.startswith(SHARED_FILES):
        return SHARED
    parts = path.split("/")
    if parts[0] == "tests":
        if len(parts) < 3:
            return TOP
        if parts[1] in ("engine", "toolkit"):
            return FOLDERS[parts[1]]
        return TOP
    return FOLDERS.get(parts[0])


def included_layer(target):
    # A test helper is of the layer of the tests it serves.
    return layer_of(target)


def sources():
    out = subprocess.run(
        ["git", "ls-files", "--cached", "--others", "--exclude-standard", "--", "*.h", "*.cpp"],
        cwd=ROOT, check=True, capture_output=True, text=True).stdout
    return [p for p in out.splitlines() if os.path.isfile(os.path.join(ROOT, p))]


def main():
    problems = []
    files = sources()
    for path in files:
        own = layer_of(path)
        if own is None:
            continue
        with open(os.path.join(ROOT, path), encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(1)
                theirs = included_layer(target)
                if theirs is None or theirs <= own or (own, target) in ALLOWED_UP:
                    continue
                problems.append("%s:%d: %s includes %s, a header of %s" %
                                (path, number, NAMES[own], target, NAMES[theirs]))
    if problems:
        sys.stderr.write("check_layers: %d include(s) of a higher layer:\n" % len(problems))
        for p in problems:
            sys.stderr.write("  " + p + "\n")
        sys.stderr.write("a layer includes only its own and the ones below it (scripts/check_layers.py says "
                         "the order); move the shared part down or pass what is needed in\n")
        return 1
    print("check_layers: %d files follow the layer order" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
