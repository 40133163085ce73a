#!/usr/bin/env python3
"""Rewrites the enemy waves of every campaign level (assets/data/campaign/*.json) from one curve,
so that the campaign's difficulty rises evenly with the level's place in it. Everything else in
the files (bases, rewards, states) is left as written. Run it again after changing the curve.

Campaign level n (0 for the first level of the first state) gets:
- its enemies at unit level 1 + n * ENEMY_LEVEL_STEPS // LEVELS (1 to 4 over the campaign): the
  player, who levels units with copies bought in the shop, stays ahead of them by upgrading;
- WAVES_FIRST waves, one more every WAVE_EVERY levels, 12 s apart, the timetable restarting 20 s
  after the last one;
- waves of 2 and 3 units in turn (3 and 3 from level LATE), drawn round-robin from the kinds the
  enemy fields by then: the Rifleman, the Shield from the third level, and every other kind
  JOIN_AFTER levels after the one that gives it to the player, who has it by then.
"""
import json
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FILES = ["1_nevada.json", "2_utah.json", "3_colorado.json", "4_texas.json", "5_florida.json"]
ENEMY_LEVEL_STEPS = 4  # enemy unit levels 1..4
WAVES_FIRST = 3
WAVE_EVERY = 8
LATE = 99
START_KINDS = ["rifleman"]
JOIN_AFTER = 2  # levels between the player getting a kind and the enemy fielding it


def main():
    docs = []
    for name in FILES:
        with open(os.path.join(ROOT, "assets/data/campaign", name)) as f:
            docs.append((name, f.read()))
    # The campaign order of levels, and the kinds each level rewards.
    order = []
    for name, text in docs:
        for m in re.finditer(r'\{"id": "([a-z]+_\d+)", "type": "LevelData".*?"rewards": \[([^\]]*)\]', text):
            order.append((m.group(1), re.findall(r'"([a-z_0-9]+)"', m.group(2))))
    unlocks = {}
    for _, text in docs:
        for m in re.finditer(r'\{"id": "([a-z_0-9]+)", "type": "UnitRewardData", "unitToUnlock": "([A-Za-z]+)"\}', text):
            unlocks[m.group(1)] = m.group(2).lower()
    total = len(order)
    kinds = list(START_KINDS)
    waves_of = {}
    joining = {}  # level number: kinds that join the enemy there
    for n, (level, rewards) in enumerate(order):
        kinds += [kind for kind in joining.get(n, []) if kind not in kinds]
        joining.setdefault(n + JOIN_AFTER, []).extend(unlocks[r] for r in rewards if r in unlocks)
        if n == 2 and "shield" not in kinds:
            kinds.append("shield")
        enemy_level = 1 + n * ENEMY_LEVEL_STEPS // (total + 1)
        count = WAVES_FIRST + n // WAVE_EVERY
        sizes = [3 if (n >= LATE or i % 2 == 1) else 2 for i in range(count)]
        waves, k = [], n
        for i, size in enumerate(sizes):
            units = []
            for _ in range(size):
                units.append("%s_%d" % (kinds[k % len(kinds)], enemy_level))
                k += 1
            waves.append({"waveSpawnTime": 12.0 * i, "units": units})
        waves_of[level + "_enemies"] = waves
    for name, text in docs:
        def replace(m):
            doc = {"id": m.group(1), "type": "EnemyLevelData", "timeToRestartWaves": 20.0,
                   "waveDataList": waves_of[m.group(1)]}
            return json.dumps(doc) + m.group(2)
        text = re.sub(r'\{"id": "([a-z_0-9]+_enemies)", "type": "EnemyLevelData".*?\]\}\]\}(,?)', replace, text)
        text = re.sub(r'^// Enemy bases grow.*$', "// Enemy bases grow by 150 health per campaign level; the waves come from "
                      "scripts/make_campaign_waves.py.", text, flags=re.M)
        with open(os.path.join(ROOT, "assets/data/campaign", name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
