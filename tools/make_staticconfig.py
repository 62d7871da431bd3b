#!/usr/bin/python3
"""Writes OUT_DIR/staticconfig.plist, the unsigned binary property list that the economy reads its currencies and the
items of a new game from. Hearts sells nothing and grants nothing: both currencies start at 0 and a new game holds no
items, so the defaults serve for everything else. The same script gives the same bytes."""

import argparse
import plistlib
from pathlib import Path

STATIC_CONFIGURATION = {
    "Currency": {
        "Basic": {"InitialValue": 0},
        "Premium": {"InitialValue": 0},
    },
    "Inventory": {"DefaultItems": []},
}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("out_dir", type=Path)
    out_dir = parser.parse_args().out_dir
    out_dir.mkdir(parents=True, exist_ok=True)
    data = plistlib.dumps(STATIC_CONFIGURATION, fmt=plistlib.FMT_BINARY, sort_keys=False)
    target = out_dir / "staticconfig.plist"
    if not target.exists() or target.read_bytes() != data:
        temporary = target.with_suffix(".plist.tmp")
        temporary.write_bytes(data)
        temporary.replace(target)


if __name__ == "__main__":
    main()
