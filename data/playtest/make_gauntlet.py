#!/usr/bin/env python3
"""Play-test chunks for trying the foes by the editor's play road.

Gauntlet: a ten-by-three-section chunk with one foe of each catalogue kind
but the giant rolly, on three floors the player crosses in turn: right along
the top, down a shaft at the right end, left along the middle, down a shaft
at the left end, and right along the bottom to the end area. The floors keep
the foes of one floor from waking while the player walks another.

Giant: a three-section chunk with the giant rolly alone (a level builds the
giant or the rail rider, never both). No standing jump clears the giant, so
a step three tiles high and three wide stands directly left of its mask: from
the step a player jumps onto the giant's top and walks off its right side.
Once awake the giant rolls right for good, so a wall like the step stands
between it and the end area: a running player
jumps it, the giant comes to rest against it, and the end stand stays free.

  make_gauntlet.py NAME lift [SOURCE.zrlv] > out.zrlv
    NAME: Gauntlet or Giant, the layout and the chunk's name.
    lift: 0 puts each foe's feet on the first tile row (what the editor's
    place rules take before it has drawn the floors' top faces); 32 puts them
    on the drawn top of the floor, two rows higher. With SOURCE (a copy the
    editor saved) the tiles are taken from it, faces included."""
import json, sys

T = 16
SEC_COLS, SEC_ROWS = 30, 24
FLOOR = 12                       # first solid row of each level's floor band
GIANT_COL = 32                   # its mask spans columns 29 to 34
LAYOUTS = {
    "Gauntlet": {
        "sections": (10, 3), "exit": (9, 2),
        "shafts": {0: range(288, 296), 1: range(4, 12)},   # holes down from level 0 and 1
        "steps": [],
        "foes": [  # (id, level, column, where)
            ("SNAKEFORCE", 0, 40, "floor"), ("BATFORCE", 0, 66, "air"), ("ROLLYFORCE", 0, 92, "floor"),
            ("TURRETFORCE", 0, 118, "floor"), ("BEEFORCE", 0, 144, "air"),
            ("UPGEYSERFORCE", 0, 170, "floor"), ("UPSOUNDGEYSERFORCE", 0, 222, "floor"),
            ("EARTHELEFORCE", 0, 248, "floor"), ("SHIELDFACEFORCE", 0, 270, "air"),
            # the middle level is walked from right to left
            ("TRAPMOLEFORCE", 1, 262, "floor"), ("LEFTGEARELEFORCE", 1, 236, "floor"),
            ("GEARTURRETFORCE", 1, 210, "floor"), ("HORPILLGEARFORCE", 1, 184, "pill"),
            ("VERPILLGEARFORCE", 1, 158, "wallpill"), ("LAKITUFORCE", 1, 132, "air"),
            ("BOLTTHROWERFORCE", 1, 106, "air"), ("TORNADOFORCE", 1, 80, "air"),
            ("LEFTTORNADOHFORCE", 1, 54, "air"), ("STINGERFORCE", 1, 32, "air"),
            ("VOIDORB", 2, 36, "air"), ("MEGAVOIDORB", 2, 60, "air"),
            # the floor spawner before the wall one, and the wall one facing left with its
            # pillar behind it: a player coming from the left meets both spawners' orbs in
            # the open, with no pillar between them and the player's shots
            ("VOIDORBSPAWNERF", 2, 84, "floor"), ("LEFTVOIDORBSPAWNERW", 2, 108, "rightwall"),
            ("SUNBURST", 2, 132, "air"), ("ACOLYTE", 2, 156, "floor"), ("UPWALLBEAMER", 2, 180, "floor"),
            ("BOUNCYFORCE", 2, 204, "air"), ("DVPATROLLERFORCE", 2, 228, "air"),
            ("UPPATROLTURRETFORCE", 2, 250, "floor"), ("LEFTLASERSNAKEFORCE", 2, 272, "air"),
        ],
    },
    "Giant": {
        "sections": (3, 1), "exit": (2, 0), "shafts": {},
        # (level, first column, width, height) of blocks on the floor: the step touching the
        # giant's mask on its left, and a wall well short of the end area that stops the giant
        # once it rolls, with clear floor on both sides
        "steps": [(0, GIANT_COL - 6, 3, 3), (0, 52, 3, 3)],
        "foes": [("ROLLYGIANT", 0, GIANT_COL, "floor")],
    },
}
name, lift = sys.argv[1], int(sys.argv[2])
source = sys.argv[3] if len(sys.argv) > 3 else None
layout = LAYOUTS[name]
width, height = layout["sections"]
cols = width * SEC_COLS
solid = set()
for lv in range(height):
    shaft = layout["shafts"].get(lv, ())
    for r in range(FLOOR, SEC_ROWS):
        for c in range(cols):
            if c not in shaft:
                solid.add((c, lv * SEC_ROWS + r))
for lv, first, w, h in layout["steps"]:
    for c in range(first, first + w):
        for r in range(FLOOR - h, FLOOR):
            solid.add((c, lv * SEC_ROWS + r))
saved = json.load(open(source))['Data'][1:] if source else []
saved_foes = {}
for e in saved:
    if e.get('cat') == 'e':
        saved_foes.setdefault(e['id'], []).append(e)
entries = []
for kid, lv, col, where in layout["foes"]:
    top = (lv * SEC_ROWS + FLOOR) * T          # the first tile row's top
    if where.startswith("wall") or where == "rightwall":
        # a pillar three tiles high just beside the foe's mask (which covers the foe's
        # column and the one left of it): left of it, or right of it for "rightwall"
        for c in (col + 1, col + 2) if where == "rightwall" else (col - 3, col - 2):
            for r in range(FLOOR - 3, FLOOR):
                solid.add((c, lv * SEC_ROWS + r))
    y = {"floor": top - lift, "air": top - 80, "pill": top - 16 - lift, "wall": top - lift,
         "rightwall": top - lift, "wallpill": top - 16 - lift}[where]
    entry = saved_foes[kid].pop(0) if saved_foes.get(kid) else {"cat": "e", "id": kid}
    entry.update({"x": float(col * T), "y": float(y)})
    entries.append(entry)
    print("%-22s level %d col %3d x %5d y %4d" % (kid, lv, col, col * T, y), file=sys.stderr)
if source:
    tiles = [e for e in saved if e.get('cat') != 'e']
else:
    tiles = [{"tc": 1.0, "cat": "t", "id": "PN_STONE", "coll": "s",
              "tXY": {"96,304": [[float(c * T), float(r * T)] for (c, r) in sorted(solid)]}}]
header = {"difficulty": 1.0, "yEnter": 0.0, "phase": "LEFTRIGHTFLAT", "author": "", "authorIcon": 0.0,
          "yExit": float(layout["exit"][1]), "chunk-width": float(width), "xEnter": 0.0,
          "xExit": float(layout["exit"][0]), "chunk-height": float(height), "theme": "REVURAZA",
          "name": name}
sys.stdout.write(json.dumps({"Data": [header] + tiles + entries}))
