#!/usr/bin/env python3
"""Writes assets/templates/ui/settings_panel.json, the settings panel the gear buttons open.

    python3 scripts/make_settings_panel.py

Two volume rows share one layout, so the template is written from here rather than by hand.
"""
import os

from template_json import compact_json

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "templates", "ui", "settings_panel.json")
PANEL = "#14213AF2"
BAR = "#1E2A3A"
GREEN = "#47C26B"
BLUE = "#3D6FD9"


def rect(anchor, pos, size, pivot=None):
    r = {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos, "sizeDelta": size}
    if pivot:
        r["pivot"] = pivot
    return r


def text(value, size, color="#FFFFFF", align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "wrap": False,
            "raycastTarget": False, "color": color}


def fill():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def button(name, path, pos, size, label, color, label_size=64, sound="Generic_Button", anchor=(0.5, 1)):
    return {"name": name, "components": [
        rect(list(anchor), pos, size),
        {"type": "Image", "color": color, "cornerRadius": min(size) / 2 - 6},
        {"type": "Button", "targetGraphic": path},
        {"type": "ButtonSoundComponent", "audioKey": sound},
        {"type": "ButtonPunchScale", "punchScaleThis": path, "animationCurves": "animation_curves"}],
        "children": [{"name": "Label", "components": [fill(), text(label, label_size)]}]}


def volume_row(prefix, title, y):
    base = "Window/" + prefix
    return [
        {"name": prefix + "Label", "components": [rect([0.5, 1], [0, y], [700, 60], [0.5, 1]), text(title, 52, "#BFD3F2")]},
        {"name": prefix, "components": [rect([0.5, 1], [0, y - 130], [780, 110])], "children": [
            button("Down", base + "/Down", [-335, 0], [110, 110], "-", BLUE, 80, anchor=(0.5, 0.5)),
            {"name": "Bar", "components": [rect([0.5, 0.5], [-50, 0], [400, 56]),
                                            {"type": "Image", "color": BAR, "cornerRadius": 28, "raycastTarget": False}],
             "children": [{"name": "Fill", "components": [
                 {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-12, -12]},
                 {"type": "Image", "color": GREEN, "cornerRadius": 22, "fillMethod": "Horizontal", "fillAmount": 0.7,
                  "raycastTarget": False}]}]},
            button("Up", base + "/Up", [235, 0], [110, 110], "+", BLUE, 80, anchor=(0.5, 0.5)),
            {"name": "Value", "components": [rect([0.5, 0.5], [340, 0], [120, 80]), text("70%", 48, "#FFD54A")]},
        ]},
    ]


def main():
    window_children = [
        {"name": "Title", "components": [rect([0.5, 1], [0, -50], [700, 120], [0.5, 1]), text("Settings", 96, "#FFD54A")]},
        *volume_row("Music", "Music", -200),
        *volume_row("Effects", "Sound effects", -430),
        {"name": "VibrationLabel", "components": [rect([0.5, 1], [-150, -720], [380, 110]), text("Vibration", 52, "#BFD3F2")]},
        button("Vibration", "Window/Vibration", [190, -720], [240, 110], "On", BLUE, 56),
        button("Close", "Window/Close", [0, 60], [520, 130], "Close", GREEN, 56, sound="Close_Button", anchor=(0.5, 0)),
    ]
    window_children[-1]["components"][0]["pivot"] = [0.5, 0]
    doc = {
        "id": "settings_panel",
        "name": "SettingsPanel",
        "components": [
            {"type": "RectTransform"},
            {"type": "Canvas", "sortingOrder": 20},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
             "matchWidthOrHeight": 0.5},
            {"type": "SettingsPanel",
             "musicVolumeFill": "Window/Music/Bar/Fill", "musicVolumeText": "Window/Music/Value",
             "musicDownButton": "Window/Music/Down", "musicUpButton": "Window/Music/Up",
             "effectsVolumeFill": "Window/Effects/Bar/Fill", "effectsVolumeText": "Window/Effects/Value",
             "effectsDownButton": "Window/Effects/Down", "effectsUpButton": "Window/Effects/Up",
             "hapticsButton": "Window/Vibration", "hapticsText": "Window/Vibration/Label",
             "closeButton": "Window/Close"},
        ],
        "children": [
            # The dim takes every tap outside the window, so nothing behind the panel reacts.
            {"name": "Dim", "components": [fill(), {"type": "Image", "color": [0, 0, 0, 0.6]}]},
            {"name": "Window", "components": [rect([0.5, 0.5], [0, 0], [860, 1000]),
                                               {"type": "Image", "color": PANEL, "cornerRadius": 48}],
             "children": window_children},
        ],
    }
    header = ("// The settings panel: music and effects volume in tenths, vibration on or off, and Close.\n"
              "// Written by scripts/make_settings_panel.py: change the script and run it again.\n")
    with open(OUT, "w") as f:
        f.write(header + compact_json(doc) + "\n")


if __name__ == "__main__":
    main()
