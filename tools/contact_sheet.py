#!/usr/bin/python3
"""Lays pictures out on felt at the size a player sees them, to judge them side by side."""

import argparse
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True

from art.svg import PALETTE

LETTERING = ["-fill", PALETTE["ivory"], "-font", "Lato-Regular", "-pointsize", "11"]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("sheet", type=Path, help="the PNG file to write")
    parser.add_argument("prefixes", nargs="*", help='show only the names that start so, such as "icons/"')
    parser.add_argument("--zoom", default="0.36", help="screen pixels to an SVG pixel (default: %(default)s)")
    parser.add_argument("--columns", type=int, default=8)
    arguments = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        make_art = Path(__file__).with_name("make_art.py")
        subprocess.run([sys.executable, make_art, folder, *arguments.prefixes], check=True)
        pictures = sorted(Path(folder).rglob("*.svg"))
        if not pictures:
            sys.exit("no picture has such a name")
        tiles = []
        for picture in pictures:
            tile = picture.with_suffix(".png")
            subprocess.run(["rsvg-convert", "--zoom", arguments.zoom, "--output", tile, picture], check=True)
            # Each tile carries its own caption: montage puts captions of tiles of unequal sizes where the next row
            # covers them.
            name = picture.relative_to(folder, "art").with_suffix("").as_posix().split("/", 1)[-1]
            size = subprocess.run(["identify", "-format", "%w %h", tile], check=True, capture_output=True, text=True)
            width, height = map(int, size.stdout.split())
            room = f"{max(width, 7 * len(name))}x{height + 16}"
            caption = ["-background", "none", "-gravity", "north", "-extent", room, "-gravity", "south"]
            caption += ["-annotate", "+0+1", name]
            subprocess.run(["convert", tile, *LETTERING, *caption, tile], check=True)
            tiles.append(tile)
        layout = ["-tile", f"{min(arguments.columns, len(pictures))}x", "-geometry", "+8+8", "-depth", "8"]
        subprocess.run(["montage", "-background", PALETTE["felt"], *tiles, *layout, arguments.sheet], check=True)


if __name__ == "__main__":
    main()
