#!/usr/bin/env python3
"""Regenerates app/assets/portiva.qrc from the files under app/assets."""
import os
root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app", "assets")
files = []
for d in ("fonts", "icons", "logo"):
    for f in sorted(os.listdir(os.path.join(root, d))):
        if f.endswith((".ttf", ".svg", ".png")):
            files.append(f"{d}/{f}")
with open(os.path.join(root, "portiva.qrc"), "w") as out:
    out.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n<qresource prefix="/">\n')
    for f in files:
        out.write(f"  <file>{f}</file>\n")
    out.write("</qresource>\n</RCC>\n")
