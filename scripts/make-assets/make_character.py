#!/usr/bin/env python3
"""Writes assets/merlin.acs: the assistant character "Merlin", a small wizard drawn in vector
shapes (format: docs/assistant-character.md). Run from anywhere; the output path is optional."""

import json
import math
import sys
from pathlib import Path

SKIN, SKIN_DARK = "#f2c9a0", "#e0ad84"
ROBE, ROBE_EDGE = "#3b4fa8", "#1f2a66"
HAT, HAT_EDGE = "#4a3a96", "#2a1f5c"
GOLD, GOLD_EDGE = "#ffd84a", "#b8901a"
BEARD, BEARD_EDGE = "#f6f6f6", "#b9b9b9"
INK = "#2b2b2b"


def poly(points, fill, stroke=None, width=1.5):
    shape = {"type": "polygon", "points": [round(v, 1) for p in points for v in p], "fill": fill}
    if stroke:
        shape.update(stroke=stroke, width=width)
    return shape


def ellipse(x, y, w, h, fill, stroke=None, width=1.0):
    shape = {"type": "ellipse", "rect": [x, y, w, h], "fill": fill}
    if stroke:
        shape.update(stroke=stroke, width=width)
    return shape


def line(points, stroke, width=1.5):
    return {"type": "polyline", "points": [v for p in points for v in p], "stroke": stroke,
            "width": width}


def star(cx, cy, r, fill=GOLD, stroke=GOLD_EDGE):
    pts = []
    for i in range(10):
        radius = r if i % 2 == 0 else r * 0.45
        angle = -math.pi / 2 + i * math.pi / 5
        pts.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return poly(pts, fill, stroke, 0.8)


LAYERS = {
    "robe": [
        poly([(48, 84), (80, 84), (102, 156), (26, 156)], ROBE, ROBE_EDGE, 2),
        star(50, 130, 5), star(76, 142, 4), star(66, 110, 3.5),
        poly([(48, 88), (34, 128), (45, 133), (56, 96)], ROBE, ROBE_EDGE, 1.5),
        ellipse(34, 126, 11, 11, SKIN, SKIN_DARK),
    ],
    "arm-down": [
        poly([(80, 88), (94, 128), (83, 133), (72, 96)], ROBE, ROBE_EDGE, 1.5),
        ellipse(83, 126, 11, 11, SKIN, SKIN_DARK),
    ],
    "arm-half": [
        poly([(78, 88), (110, 102), (106, 113), (74, 100)], ROBE, ROBE_EDGE, 1.5),
        ellipse(105, 99, 11, 11, SKIN, SKIN_DARK),
        line([(111, 102), (124, 88)], "#6b4423", 3),
    ],
    "arm-up": [
        poly([(78, 90), (104, 62), (113, 69), (82, 101)], ROBE, ROBE_EDGE, 1.5),
        ellipse(103, 56, 11, 11, SKIN, SKIN_DARK),
        line([(109, 60), (121, 30)], "#6b4423", 3),
        star(121, 28, 5),
    ],
    "sparkle-a": [star(110, 16, 6), star(126, 42, 4), star(96, 34, 3)],
    "sparkle-b": [star(124, 14, 4), star(104, 26, 5), star(118, 50, 3)],
    "head": [
        ellipse(44, 50, 40, 36, SKIN, SKIN_DARK),
        ellipse(60.5, 65, 7, 9, SKIN_DARK),
    ],
    "eyes-open": [
        ellipse(53, 60, 5, 5, INK), ellipse(70, 60, 5, 5, INK),
        line([(51, 57), (58, 56)], BEARD_EDGE, 2), line([(70, 56), (77, 57)], BEARD_EDGE, 2),
    ],
    "eyes-closed": [
        line([(52, 63), (58, 63)], INK, 1.5), line([(69, 63), (75, 63)], INK, 1.5),
        line([(51, 57), (58, 56)], BEARD_EDGE, 2), line([(70, 56), (77, 57)], BEARD_EDGE, 2),
    ],
    "beard": [
        poly([(45, 70), (58, 74), (64, 72), (70, 74), (83, 70), (80, 98), (64, 126), (48, 98)],
             BEARD, BEARD_EDGE, 1.2),
        line([(56, 84), (60, 104)], BEARD_EDGE, 0.8), line([(72, 84), (68, 104)], BEARD_EDGE, 0.8),
    ],
    "mouth-open": [ellipse(59.5, 77, 9, 6, "#7a3030")],
    "hat": [
        poly([(64, 2), (92, 50), (36, 50)], HAT, HAT_EDGE, 2),
        ellipse(28, 44, 72, 12, HAT, HAT_EDGE, 2),
        star(62, 26, 5), star(74, 40, 3.5), star(54, 42, 3),
    ],
}


def frame(arm, eyes="eyes-open", mouth=False, sparkle=None):
    layers = ["robe", arm, "head", eyes, "beard"]
    if mouth:
        layers.append("mouth-open")
    layers.append("hat")
    if sparkle:
        layers.append(sparkle)
    return [{"type": "use", "layer": name} for name in layers]


FRAMES = {
    "rest": frame("arm-down"),
    "blink": frame("arm-down", eyes="eyes-closed"),
    "talk": frame("arm-down", mouth=True),
    "raise-half": frame("arm-half"),
    "raise-up": frame("arm-up", mouth=True),
    "sparkle-a": frame("arm-up", mouth=True, sparkle="sparkle-a"),
    "sparkle-b": frame("arm-up", mouth=True, sparkle="sparkle-b"),
}

ANIMATIONS = {
    "rest": {"steps": [["rest", 200]]},
    "blink": {"steps": [["blink", 160], ["rest", 100]]},
    "announce": {"steps": [["raise-half", 120], ["raise-up", 160], ["sparkle-a", 160],
                           ["sparkle-b", 160], ["sparkle-a", 160], ["sparkle-b", 160],
                           ["raise-up", 140], ["raise-half", 120], ["rest", 100]]},
    "greet": {"steps": [["raise-half", 140], ["raise-up", 220], ["raise-half", 140],
                        ["raise-up", 220], ["rest", 100]]},
    "speak": {"loop": True, "steps": [["talk", 180], ["rest", 140], ["talk", 160], ["rest", 220],
                                      ["blink", 120], ["talk", 180], ["rest", 160]]},
}

CHARACTER = {
    "format": "orvanta-character",
    "version": 1,
    "name": "Merlin",
    "width": 128,
    "height": 160,
    "rest": "rest",
    "balloon": {"background": "#ffffe1", "border": "#404040", "text": "#000000",
                "milliseconds": 5000},
    "layers": LAYERS,
    "frames": FRAMES,
    "animations": ANIMATIONS,
}


def main():
    default = Path(__file__).resolve().parents[2] / "assets" / "merlin.acs"
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else default
    out.write_text(json.dumps(CHARACTER, indent=1) + "\n", encoding="utf-8")
    print(f"wrote {out} ({out.stat().st_size} bytes)")


if __name__ == "__main__":
    main()
