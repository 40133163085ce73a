"""Pieces shared by the scripts that generate authored templates: a mesh part and the JSON
layout the checked-in templates use."""

import json
import re


def mesh(name, mesh_name, color, position=(0, 0, 0), scale=(1, 1, 1), rotation=None, shadows=True):
    obj = {"name": name, "position": list(position), "scale": list(scale),
           "components": [{"type": "MeshRenderer", "mesh": mesh_name, "material": {"color": color},
                           "castShadows": shadows}]}
    if rotation:
        obj["rotation"] = list(rotation)
    return obj


def compact_json(doc, one_line_keys=("type",)):
    """Indented JSON with every vector, and every record that starts with one of the keys, on one
    line, which keeps a tree of parts readable."""
    text = json.dumps(doc, indent=2)
    text = re.sub(r"\[\s+([^\[\]{}]*?)\s+\]", lambda m: "[" + re.sub(r"\s+", " ", m.group(1)) + "]", text)
    for key in one_line_keys:
        text = re.sub(r'\{\s+("%s": [^{}]*?)\s+\}' % key, lambda m: "{" + re.sub(r"\s+", " ", m.group(1)) + "}", text)
    return text
