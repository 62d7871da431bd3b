"""The 52 faces of the deck, composed from the suits and the drawings in assets/art/cards/shared.

A face is laid out with x = 0 on the card's axis and y = 0 at its top edge. Whatever shows twice is described once,
for the top half, and turned about the centre.
"""

from typing import NamedTuple

WIDTH, HEIGHT = 373, 526
MIDDLE = HEIGHT // 2
SHARED = "/cards/shared"


class Suit(NamedTuple):
    shape: str
    colour: str
    backdrop: str  # Behind its court figures.

    @property
    def name(self):
        return f"{self.shape}s"


RED, BLACK = "#c4142f", "var(--ink)"
SUITS = (
    Suit("club", BLACK, "#c4dcb4"),
    Suit("diamond", RED, "#f8dc9c"),
    Suit("spade", BLACK, "#bccfe8"),
    Suit("heart", RED, "#f6c6bc"),
)
VILLAIN, VILLAIN_BACKDROP = "queen-of-spades", "#4f2a7c"
COURTS = ("jack", "queen", "king")
RANKS = (*map(str, range(2, 11)), *COURTS, "ace")

INDEX_X = -137

# For each number, the pips of the top half that the bottom half repeats, then those that appear once.
COLUMN, TOP = 57, 86
CORNERS = ((-COLUMN, TOP), (COLUMN, TOP))
INNER_ROW = ((-COLUMN, 204), (COLUMN, 204))
MIDDLE_ROW = ((-COLUMN, MIDDLE), (COLUMN, MIDDLE))
CENTRE = (0, MIDDLE)
PIPS = {
    "2": ([(0, 112)], []),
    "3": ([(0, 112)], [CENTRE]),
    "4": (CORNERS, []),
    "5": (CORNERS, [CENTRE]),
    "6": (CORNERS, MIDDLE_ROW),
    "7": (CORNERS, [*MIDDLE_ROW, (0, 174)]),
    "8": ([*CORNERS, (0, 174)], MIDDLE_ROW),
    "9": ([*CORNERS, *INNER_ROW], [CENTRE]),
    "10": ([*CORNERS, *INNER_ROW, (0, 145)], []),
}
PIP_SIZE = 76
PIP_SIZES = {"2": 104, "3": 104, "9": 70, "10": 70}


def pictures():
    for suit in SUITS:
        for rank in RANKS:
            name = f"{rank}-of-{suit.name}"
            yield f"cards/{name}", _face(name, rank, suit)


def _face(name, rank, suit):
    if rank in COURTS:
        middle = _court(name, suit)
    elif rank == "ace":
        middle = _ace(suit)
    else:
        middle = _pips(rank, suit)
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">'
        f'<g transform="translate({WIDTH / 2})">{_part("blank")}{middle}{_both_ways("index", _index(rank, suit))}</g>'
        "</svg>"
    )


def _part(name, attributes=""):
    return f'<use href="{SHARED}/card.svg#{name}" {attributes}/>'


def _both_ways(name, top_half):
    return f'<g id="{name}">{top_half}</g><use href="#{name}" transform="rotate(180 0 {MIDDLE})"/>'


def _pip(suit, x, y, size):
    placement = f"translate({x} {y}) scale({size / 100})"
    return f'<use href="/shared/suits.svg#{suit.shape}" transform="{placement}" fill="{suit.colour}"/>'


def _index(rank, suit):
    label = rank if rank.isdigit() else rank[0].upper()
    # Two digits are narrowed to the width of one letter.
    narrowing, spacing = (0.76, -5) if rank == "10" else (0.94, 0)
    return (
        f'<text transform="translate({INDEX_X} 88) scale({narrowing} 1)" font-family="Roboto Slab" font-weight="bold" '
        f'font-size="94" letter-spacing="{spacing}" text-anchor="middle" fill="{suit.colour}">{label}</text>'
        + _pip(suit, INDEX_X, 131, 54)
    )


def _pips(rank, suit):
    size = PIP_SIZES.get(rank, PIP_SIZE)
    repeated, single = ("".join(_pip(suit, x, y, size) for x, y in places) for places in PIPS[rank])
    return _both_ways("pips", repeated) + single


def _ace(suit):
    if suit.shape == "spade":
        return f'<use href="{SHARED}/aces.svg#ace-of-spades"/>'
    return f'<use href="{SHARED}/aces.svg#wreath"/>' + _pip(suit, *CENTRE, 140)


def _court(name, suit):
    backdrop = VILLAIN_BACKDROP if name == VILLAIN else suit.backdrop
    # Isolated, the figure is clipped once instead of shape by shape, which saves a quarter of the drawing time.
    figure = f'<g style="isolation:isolate">{_part("halo")}<use href="{SHARED}/{name}.svg#half"/></g>'
    sash = "var(--crimson-dark)" if suit.colour == RED else "var(--night)"
    return (
        _part("panel", f'fill="{backdrop}"')
        + _both_ways("figure", f'<g clip-path="url({SHARED}/card.svg#above-sash)">{figure}</g>')
        + _part("sash", f'color="{sash}"')
        + _part("frame")
    )
