#!/usr/bin/python3
"""Writes the backend client's default configuration into OUT_DIR/backend/DefaultConfig.bytes: one byte that the
client skips, the length of the configuration as four big-endian bytes, then the configuration, a binary property
list. The game ships with no backend passphrase, so the list is stored as it is; a build with a passphrase would
encipher it here. The same script gives the same bytes."""

import argparse
import plistlib
import struct
from pathlib import Path

# The configuration in force until the backend sends one. Its "app" section is what the features read; empty, each
# of them takes its default.
CONFIGURATION = {"app": {}}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("out_dir", type=Path)
    out = parser.parse_args().out_dir / "backend"
    out.mkdir(parents=True, exist_ok=True)
    payload = plistlib.dumps(CONFIGURATION, fmt=plistlib.FMT_BINARY, sort_keys=True)
    (out / "DefaultConfig.bytes").write_bytes(b"\0" + struct.pack(">i", len(payload)) + payload)


if __name__ == "__main__":
    main()
