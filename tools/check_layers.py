#!/usr/bin/env python3
"""Fails if a layer includes a higher one, or if a header leaks a third-party library that its layer wraps."""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DECLARATIONS = re.findall(r"^quib_layer\((\w+)([^)]*)\)", (ROOT / "CMakeLists.txt").read_text(), re.MULTILINE)
LAYERS = [name for name, _ in DECLARATIONS]
USES = {name: (re.search(r"USES\s+([\w\s]+?)\s*(?:EXPOSES|WRAPS|$)", rest) or [None, ""])[1].split()
        for name, rest in DECLARATIONS}

# Store, expirable and promo items act on the player's economy, which is itself defined by configuration.
ALLOWED_UPWARD = {("config", "saving")}

WRAPPED = re.compile(r"SDL|librsvg|cairo|ft2build|freetype|hb\b|imgui|curl|zip\.h|zlib|openssl|unicode/|nlohmann")
INCLUDE = re.compile(r'^#include (["<])(.+)[">]', re.MULTILINE)


def includes(path):
    return INCLUDE.findall(path.read_text())


def layer_of(name):
    return name.split("/")[0]


def reachable(layer):
    """The layers that `layer` builds on through its USES, itself included. Two layers side by side, such as ads/ and
    tournament/, see nothing of each other, and nothing above tournament/ reaches it: the game has no tournaments."""
    seen, waiting = set(), [layer]
    while waiting:
        if (name := waiting.pop()) not in seen:
            seen.add(name)
            waiting.extend(USES.get(name, []))
    return seen


def problems():
    sources = {path.relative_to(ROOT / "src").as_posix(): includes(path)
               for pattern in ("*.h", "*.cpp") for path in (ROOT / "src").rglob(pattern)}

    def leaks(name, seen):
        """The wrapped library that including `name` would drag in, if any."""
        for bracket, included in sources.get(name, []):
            if bracket == "<" and WRAPPED.match(included):
                return included
            if bracket == '"' and included not in seen:
                seen.add(included)
                if leak := leaks(included, seen):
                    return leak
        return None

    for name, included_names in sorted(sources.items()):
        own = layer_of(name)
        for included in (included for bracket, included in included_names if bracket == '"'):
            other = layer_of(included)
            if other not in LAYERS:
                yield f'src/{name}: include "{included}" by its path from src/'
            elif LAYERS.index(other) > LAYERS.index(own) and (own, other) not in ALLOWED_UPWARD:
                yield f'src/{name}: "{included}" lies in a higher layer; declare a hook and connect it in app/'
            elif other not in reachable(own) and (own, other) not in ALLOWED_UPWARD:
                yield f'src/{name}: "{included}" lies in {other}/, which {own}/ does not use'
            elif other != own and (leak := leaks(included, set())):
                yield f'src/{name}: "{included}" brings in <{leak}>, which {other}/ should keep to itself'


if __name__ == "__main__":
    sys.exit("\n".join(problems()) or None)
