#!/usr/bin/python3
"""Builds the game's pictures as self-contained SVG files under OUT_DIR/art.

A picture is either a file in assets/art, outside the folders named "shared", or comes from a generator: a module in
tools/art whose `pictures()` yields (name, SVG text) pairs, such as ("cards/back", "<svg ...>"). Both kinds may use the
palette, shared shapes and lettering described in assets/README.md.
"""

import argparse
import importlib
import pkgutil
import sys
from pathlib import Path

sys.dont_write_bytecode = True

import art
from art import svg


def drawn_pictures():
    for path in sorted(svg.SOURCES.rglob("*.svg")):
        name = path.relative_to(svg.SOURCES).with_suffix("")
        if "shared" not in name.parts:
            yield name.as_posix(), path.read_text(encoding="utf-8")


def generated_pictures():
    for found in pkgutil.iter_modules(art.__path__):
        module = importlib.import_module(f"art.{found.name}")
        if hasattr(module, "pictures"):
            yield from module.pictures()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("out_dir", type=Path)
    parser.add_argument("prefixes", nargs="*", help='build only the names that start so, such as "icons/"')
    arguments = parser.parse_args()
    prefixes = tuple(prefix.removeprefix("art/") for prefix in arguments.prefixes) or ("",)
    out_dir = arguments.out_dir / "art"

    written = set()
    for name, source in (*drawn_pictures(), *generated_pictures()):
        if not name.startswith(prefixes):
            continue
        target = out_dir / f"{name}.svg"
        try:
            if target in written:
                raise svg.ArtError("two pictures have this name")
            picture = svg.build(source)
        except svg.ArtError as error:
            sys.exit(f"art/{name}: {error}")
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(picture, encoding="utf-8")
        written.add(target)

    if not arguments.prefixes:
        for stale in set(out_dir.rglob("*.svg")) - written:
            stale.unlink()


if __name__ == "__main__":
    main()
