"""Turns a source picture into one that needs no palette, no other file and no font."""

import copy
import functools
import json
import re
import xml.etree.ElementTree as ET
from pathlib import Path

from . import lettering

SOURCES = Path(__file__).resolve().parents[2] / "assets" / "art"
PALETTE = json.loads((SOURCES / "palette.json").read_text(encoding="utf-8"))
NAMESPACE = "http://www.w3.org/2000/svg"

# The value of an href, or the inside of a url(): an optional file, then an id.
REFERENCE = re.compile(r"(?P<file>/[\w./-]+\.svg)?#(?P<id>[\w.-]+)")
URL = re.compile(rf"(?<=url\(){REFERENCE.pattern}(?=\))")


class ArtError(Exception):
    """A mistake in a source picture."""


def build(source):
    """The self-contained form of the SVG text `source`."""
    root = _parse(source)
    borrowed = _Borrower()
    borrowed.resolve(root, home=None)
    if len(borrowed.definitions):
        root.insert(0, borrowed.definitions)
    root.set("xmlns", NAMESPACE)
    return ET.tostring(root, encoding="unicode") + "\n"


def _colour(match):
    if match[1] not in PALETTE:
        raise ArtError(f"the palette has no colour '{match[1]}'")
    return PALETTE[match[1]]


def _parse(source):
    try:
        root = ET.fromstring(re.sub(r"var\(--([\w-]+)\)", _colour, source))
        for element in root.iter():
            element.tag = element.tag.removeprefix(f"{{{NAMESPACE}}}")
        lettering.outline_all(root)
    except (ET.ParseError, ValueError) as error:
        raise ArtError(error) from error
    return root


@functools.cache
def _elements_by_id(file):
    try:
        root = _parse((SOURCES / file.lstrip("/")).read_text(encoding="utf-8"))
    except (OSError, ArtError) as error:
        raise ArtError(f"{file}: {error}") from error
    return {element.get("id"): element for element in root.iter() if "id" in element.attrib}


def _borrowed_id(file, name):
    return f"{file[1:].removesuffix('.svg').replace('/', '.')}.{name}"


class _Borrower:
    """Collects copies of the elements that a picture takes from other files, renamed so that no ids clash."""

    def __init__(self):
        self.definitions = ET.Element("defs")
        self._ids = set()

    def resolve(self, tree, home):
        """Points every reference in `tree`, which came from the file `home`, at an element of this picture."""

        def local(match):
            file = match["file"] or home
            return f"#{self._borrow(file, match['id'])}" if file else match[0]

        for element in tree.iter():
            for key, value in element.items():
                element.set(key, (REFERENCE if key == "href" else URL).sub(local, value))

    def _borrow(self, file, name):
        new_id = _borrowed_id(file, name)
        if new_id not in self._ids:
            self._ids.add(new_id)
            if name not in _elements_by_id(file):
                raise ArtError(f"{file} has no element '{name}'")
            element = copy.deepcopy(_elements_by_id(file)[name])
            # An inner element that is referred to gets a copy of its own.
            for inner in element.iter():
                inner.attrib.pop("id", None)
            element.set("id", new_id)
            self.resolve(element, home=file)
            self.definitions.append(element)
        return new_id
