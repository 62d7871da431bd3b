"""Replaces <text> by outlines, so that showing a picture needs no fonts.

A <text> holds one line and no child elements. It has x and y, and has or inherits the attributes of DEFAULT_STYLE.
"""

import functools
import logging
from pathlib import Path

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

FONT_FOLDER = Path("/usr/share/fonts")
FONT_FILES = {
    ("Lato", "normal", "normal"): "Lato-Regular",
    ("Lato", "bold", "normal"): "Lato-Bold",
    ("Lato", "900", "normal"): "Lato-Black",
    ("Linux Libertine", "normal", "normal"): "LinLibertine_R",
    ("Linux Libertine", "normal", "italic"): "LinLibertine_RI",
    ("Linux Libertine", "bold", "normal"): "LinLibertine_RB",
    ("Linux Libertine", "bold", "italic"): "LinLibertine_RBI",
    ("Roboto Slab", "normal", "normal"): "RobotoSlab-Regular",
    ("Roboto Slab", "bold", "normal"): "RobotoSlab-Bold",
}
DEFAULT_STYLE = {
    "font-family": "Lato",
    "font-weight": "normal",
    "font-style": "normal",
    "font-size": "16",
    "letter-spacing": "0",
    "text-anchor": "start",
}
ANCHORS = {"start": 0, "middle": 0.5, "end": 1}
PAIR_ADJUSTMENT = 2

# One of the fonts has an odd creation date, which fontTools would report on every build.
logging.getLogger("fontTools").setLevel(logging.ERROR)


def outline_all(element, inherited=DEFAULT_STYLE):
    """Turns every <text> at or under `element` into one <path> with the same paint."""
    style = {key: element.attrib.pop(key, value) for key, value in inherited.items()}
    if element.tag == "text":
        if len(element):
            raise ValueError("a <text> cannot hold other elements")
        x, y = (float(element.attrib.pop(axis, 0)) for axis in "xy")
        element.set("d", _outline((element.text or "").strip(), x, y, style))
        element.tag, element.text = "path", None
    for child in element:
        outline_all(child, style)


def _outline(text, x, y, style):
    font = _font(style["font-family"], style["font-weight"], style["font-style"])
    scale = float(style["font-size"]) / font["head"].unitsPerEm
    glyphs, names = font.getGlyphSet(), font.getBestCmap()
    if missing := [letter for letter in text if ord(letter) not in names]:
        raise ValueError(f"{style['font-family']} has no '{missing[0]}'")
    line = [names[ord(letter)] for letter in text]

    advances = [glyphs[name].width * scale for name in line]
    for index, pair in enumerate(zip(line, line[1:])):
        advances[index] += _kerning(font, *pair) * scale + float(style["letter-spacing"])

    x -= sum(advances) * ANCHORS[style["text-anchor"]]
    pen = SVGPathPen(glyphs, ntos=lambda number: f"{round(number, 2):g}")
    for name, advance in zip(line, advances):
        glyphs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, x, y)))
        x += advance
    return pen.getCommands()


@functools.cache
def _font(*face):
    if face not in FONT_FILES:
        raise ValueError(f"no font {face}; choose from {list(FONT_FILES)}")
    for path in FONT_FOLDER.rglob(f"{FONT_FILES[face]}.[ot]tf"):
        return TTFont(path, lazy=True)
    raise ValueError(f"the font {FONT_FILES[face]} is missing; install the packages of packages.txt")


def _pair_tables(font):
    if "GPOS" not in font:
        return
    for lookup in font["GPOS"].table.LookupList.Lookup:
        for table in lookup.SubTable:
            table = getattr(table, "ExtSubTable", table)
            if table.LookupType == PAIR_ADJUSTMENT:
                yield table


def _kerning(font, left, right):
    for table in _pair_tables(font):
        if left not in table.Coverage.glyphs:
            continue
        if table.Format == 1:
            pairs = table.PairSet[table.Coverage.glyphs.index(left)].PairValueRecord
            record = next((pair for pair in pairs if pair.SecondGlyph == right), None)
        else:
            row = table.Class1Record[table.ClassDef1.classDefs.get(left, 0)]
            record = row.Class2Record[table.ClassDef2.classDefs.get(right, 0)]
        if record is not None:
            return getattr(record.Value1, "XAdvance", 0)
    return 0
