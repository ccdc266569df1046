#!/usr/bin/env python3
"""Composes every built picture into one PNG for review.

Usage: contact_sheet.py IMAGES_DIR OUT_PNG

Each picture is shown on a checkered background (so that transparent parts
show as such), shrunk to fit a 220 x 220 cell if it is larger, with its path
below IMAGES_DIR under it. Uses ImageMagick's montage (Debian: imagemagick).
"""

import os
import subprocess
import sys


def main(argv):
    if len(argv) != 3:
        raise SystemExit(__doc__)
    images_dir, out_png = argv[1], argv[2]
    pictures = []
    for root, _, files in os.walk(images_dir):
        for name in files:
            if name.lower().endswith(".png"):
                pictures.append(os.path.relpath(os.path.join(root, name), images_dir))
    if not pictures:
        raise SystemExit("contact_sheet: no pictures below " + images_dir)
    # Large pictures first by folder, then by name with numbers in order.
    pictures.sort(key=lambda p: (os.path.dirname(p).lower(), p.lower()))

    command = ["montage", "-texture", "pattern:checkerboard", "-fill", "black",
               "-font", "DejaVu-Sans", "-pointsize", "13"]
    for rel in pictures:
        command += ["-label", rel.replace(os.sep, "/"), os.path.join(images_dir, rel)]
    command += ["-tile", "10x", "-geometry", "220x220>+6+6", out_png]
    subprocess.run(command, check=True)
    print("contact_sheet: %d pictures -> %s" % (len(pictures), out_png))


if __name__ == "__main__":
    main(sys.argv)
