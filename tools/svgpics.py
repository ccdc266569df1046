#!/usr/bin/env python3
"""Expands pictures of the game from their SVG templates and renders them to PNG.

Usage: svgpics.py SOURCE_DIR GROUP_FILE IMAGES_DIR SVG_DIR DEPFILE

GROUP_FILE holds lines of SOURCE_DIR/pictures.txt, each
    <path below IMAGES_DIR> <width>x<height> <template> [key=value ...]

The template is an SVG file in SOURCE_DIR with ${name} placeholders:
  - every colour of palette.txt, plus <name>_hi (lighter) and <name>_lo (darker);
  - W and H, the output size in pixels;
  - every key=value of the line (a value that names a palette colour, such as
    hue=red or hue=#ff0000, becomes that colour, and also gives hue_hi and
    hue_lo; "~" in a value is a space);
  - ${defs}: the shared <defs> of shared_defs.svg (filters, gradients, shapes);
  - `<!--#include file.svg-->` pastes another file of SOURCE_DIR (expanded the
    same way), so that pictures can share parts.
The key `sat` (0..1) turns every colour of the picture towards grey: 0 is grey,
1 leaves the colours unchanged.

Each expanded SVG is written below SVG_DIR (kept for inspection), then rendered
with rsvg-convert at exactly width x height. DEPFILE lists the files used.
"""

import os
import re
import string
import subprocess
import sys

INCLUDE = re.compile(r"<!--#include\s+([\w./-]+)\s*-->")
HEX = re.compile(r"#([0-9a-fA-F]{6})\b")


def read_palette(path):
    """Lines "name #rrggbb"; a line starting with # is a comment."""
    colours = {}
    with open(path, encoding="utf-8") as f:
        for raw in f:
            parts = raw.split()
            if len(parts) >= 2 and not parts[0].startswith("#"):
                colours[parts[0]] = parts[1].lower()
    return colours


def mix(hex_colour, other, amount):
    a = [int(hex_colour[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(other[i:i + 2], 16) for i in (1, 3, 5)]
    c = [round(x + (y - x) * amount) for x, y in zip(a, b)]
    return "#%02x%02x%02x" % tuple(c)


def with_shades(palette):
    full = dict(palette)
    for name, colour in palette.items():
        full[name + "_hi"] = mix(colour, "#ffffff", 0.45)
        full[name + "_lo"] = mix(colour, "#000000", 0.35)
    return full


def desaturate(svg, sat):
    def grey(match):
        r, g, b = (int(match.group(1)[i:i + 2], 16) for i in (0, 2, 4))
        y = 0.3 * r + 0.59 * g + 0.11 * b
        # Grey pictures are slightly cool and a little darker than the colour ones.
        grey_rgb = (y * 0.96, y * 0.98, y * 1.04)
        out = [min(255, max(0, round(g0 + (c - g0) * sat))) for c, g0 in zip((r, g, b), grey_rgb)]
        return "#%02x%02x%02x" % tuple(out)

    return HEX.sub(grey, svg)


def expand(src_dir, name, values, used, depth=0):
    if depth > 8:
        raise SystemExit("svgpics: includes nested too deeply at " + name)
    path = os.path.join(src_dir, name)
    used.append(path)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    text = INCLUDE.sub(lambda m: expand(src_dir, m.group(1), values, used, depth + 1), text)
    try:
        return string.Template(text).substitute(values)
    except KeyError as e:
        raise SystemExit("svgpics: %s uses unknown name %s" % (name, e))
    except ValueError as e:
        raise SystemExit("svgpics: %s: %s" % (name, e))


def render_line(src_dir, line, images_dir, svg_dir, colours, used):
    """Expands one picture line; returns (svg path, png path, width, height)."""
    fields = line.split()
    rel, size, template = fields[0], fields[1], fields[2]
    width, height = (int(v) for v in size.split("x"))
    values = dict(colours)
    values.update(W=str(width), H=str(height))
    for item in fields[3:]:
        key, _, value = item.partition("=")
        values[key] = colours.get(value, value.replace("~", " "))
        if re.fullmatch(r"#[0-9a-fA-F]{6}", values[key]):
            values[key + "_hi"] = mix(values[key], "#ffffff", 0.45)
            values[key + "_lo"] = mix(values[key], "#000000", 0.35)
    values["defs"] = ""
    values["defs"] = expand(src_dir, "shared_defs.svg", values, used)
    svg = expand(src_dir, template, values, used)
    if "sat" in values:
        svg = desaturate(svg, float(values["sat"]))
    out_png = os.path.join(images_dir, rel)
    out_svg = os.path.join(svg_dir, rel[:-4] + ".svg")
    for path in (out_png, out_svg):
        os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(out_svg, "w", encoding="utf-8") as f:
        f.write(svg)
    return out_svg, out_png, width, height


def main(argv):
    if len(argv) != 6:
        raise SystemExit(__doc__)
    src_dir, group_file, images_dir, svg_dir, depfile = argv[1:6]
    used = [os.path.join(src_dir, "palette.txt")]
    colours = with_shades(read_palette(used[0]))
    with open(group_file, encoding="utf-8") as f:
        lines = [l for l in f if l.strip() and not l.lstrip().startswith("#")]
    jobs = [render_line(src_dir, line, images_dir, svg_dir, colours, used) for line in lines]
    # rsvg-convert runs for all pictures of the group at once.
    running = [(subprocess.Popen(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", png, svg]), png)
               for svg, png, w, h in jobs]
    failed = [png for proc, png in running if proc.wait() != 0]
    if failed:
        for png in failed:
            if os.path.exists(png):
                os.remove(png)
        raise SystemExit("svgpics: rsvg-convert failed for " + ", ".join(failed))
    os.makedirs(os.path.dirname(depfile), exist_ok=True)
    with open(depfile, "w", encoding="utf-8") as f:
        targets = " ".join(png.replace(" ", "\\ ") for _, png, _, _ in jobs)
        deps = " ".join(p.replace(" ", "\\ ") for p in dict.fromkeys(used))
        f.write("%s: %s\n" % (targets, deps))


if __name__ == "__main__":
    main(sys.argv)
