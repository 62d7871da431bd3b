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
            # The folder that every name of a sheet shares would only repeat itself.
            name = picture.relative_to(Path(folder, "art")).with_suffix("").as_posix().split("/", 1)[-1]
            _caption(tile, name)
            tiles.append(tile)
        layout = ["-tile", f"{min(arguments.columns, len(pictures))}x", "-geometry", "+8+8", "-depth", "8"]
        subprocess.run(["montage", "-background", PALETTE["felt"], *tiles, *layout, arguments.sheet], check=True)


def _caption(tile, name):
    """Writes the name under the picture, in the tile itself: montage puts the captions of tiles of unequal sizes where
    the next row covers them."""
    size = subprocess.run(["identify", "-format", "%w %h", tile], check=True, capture_output=True, text=True)
    width, height = map(int, size.stdout.split())
    room = ["-background", "none", "-gravity", "north", "-extent", f"{max(width, 7 * len(name))}x{height + 16}"]
    caption = [*LETTERING, "-gravity", "south", "-annotate", "+0+1", name]
    subprocess.run(["convert", tile, *room, *caption, tile], check=True)


if __name__ == "__main__":
    main()
