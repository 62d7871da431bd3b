"""The players' medallions, one picture for each mood, and the wolf that takes a moon shooter's place.

A sitter is a file in assets/art/portraits/shared, drawn around the medallion's centre in these groups, back to front:
"backdrop" and "body", which the rim cuts off; then "head", one group named after each mood, and "front" (hair, hats,
spectacles), which tilt together and may overlap the rim.
"""

SITTERS = "darcy genevieve jasper elouise mordecai vladimir lihua gordon drucilla motley player".split()

# Mood: how the head is held, and the parts of medallion.svg that go behind and before the sitter.
MOODS = {
    "idle": ("rotate(0)", [], []),
    "blink": ("translate(0 3)", [], []),
    "queen": ("translate(0 7) rotate(-5 0 90)", ["gloom"], ["sweat"]),
    "jack": ("rotate(5 0 90)", ["sunburst"], ["sparkles"]),
}


def _parts(file, *names):
    return "".join(f'<use href="/portraits/shared/{file}.svg#{name}"/>' for name in names)


def _medallion(inside, outside=""):
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400" viewBox="0 0 400 400">
      <g transform="translate(200 200)" stroke-linecap="round" stroke-linejoin="round">
        {_parts("medallion", "shadow")}
        <g clip-path="url(/portraits/shared/medallion.svg#opening)">{inside}</g>
        {_parts("medallion", "rim")}{outside}
      </g>
    </svg>"""


def _portrait(sitter, mood):
    pose, behind, before = MOODS[mood]
    inside = _parts(sitter, "backdrop") + _parts("medallion", "wallpaper", *behind) + _parts(sitter, "body")
    head = f'<g transform="{pose}">{_parts(sitter, "head", mood, "front")}</g>'
    return _medallion(inside, head + _parts("medallion", *before))


def pictures():
    for sitter in SITTERS:
        for mood in MOODS:
            yield f"portraits/{sitter}/{mood}", _portrait(sitter, mood)
    for mood in ("idle", "howl"):
        yield f"portraits/wolf/{mood}", _medallion(_parts("wolf", "night", mood))
