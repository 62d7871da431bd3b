#!/usr/bin/python3
"""Synthesises every sound of the game into OUT_DIR/sounds: <name>.wav, and music.ogg, which the game decodes as it
plays rather than holding eight megabytes of samples. The same script gives the same bytes."""

import argparse
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

import numpy as np

sys.dont_write_bytecode = True

from sound import cards, cues, dsp, music

# Name: (recipe, loudness as heard, in dB below full scale). The more often a sound is heard, the quieter it is.
CLIPS = {
    "card-deal": (cards.deal, -39),  # Four start together, one for each seat, which adds 12 dB.
    "card-choose": (cards.choose, -30),
    "card-replace": (cards.replace, -30),
    "card-flip": (cards.flip, -29),
    "card-land": (cards.land, -27),
    "pass-select": (cards.pass_select, -27),
    "pass-release": (cards.pass_release, -29),
    "pass-done": (cards.pass_done, -26),
    "pass-show": (cues.pass_show, -25),
    "take-trick": (cards.take_trick, -27),
    "take-points": (cues.take_points, -24),
    "break-hearts": (cues.break_hearts, -22),
    "jack-queen": (cues.jack_queen, -21),
    "scorecard-show": (cues.scorecard_show, -25),
    "moon-wolf": (cues.moon_wolf, -19),
    "moon-glow": (cues.moon_glow, -24),
    "moon-shot": (cues.moon_shot, -31),  # Three start together.
    "you-win": (cues.you_win, -20),
    "button-click": (cues.button_click, -30),
    "slider-tick": (cues.slider_tick, -35),
    "menu-transition-1": (cues.menu_transition_up, -29),
    "menu-transition-2": (cues.menu_transition_down, -29),
}
MUSIC_LOUDNESS = -28
MUSIC_QUALITY = 4  # Vorbis' scale of 0 to 10; at this a quiet piano loop sounds as it does unencoded.
HIGHEST_PEAK = -3


def write(path, samples):
    """Writes mono (n) or stereo (n, 2) samples as 16-bit PCM."""
    if np.abs(samples).max() > dsp.gain(HIGHEST_PEAK):
        raise SystemExit(f"{path.name} peaks above {HIGHEST_PEAK} dB: lower its loudness")
    with wave.open(str(path), "wb") as file:
        file.setnchannels(samples.ndim)
        file.setsampwidth(2)
        file.setframerate(dsp.RATE)
        file.writeframes(np.round(samples * 32767).astype("<i2").tobytes())


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("out_dir", type=Path)
    folder = parser.parse_args().out_dir / "sounds"
    folder.mkdir(parents=True, exist_ok=True)
    for name, (recipe, loudness) in CLIPS.items():
        write(folder / f"{name}.wav", dsp.at_loudness(dsp.trimmed(recipe()), loudness))
    with tempfile.TemporaryDirectory() as scratch:
        samples = Path(scratch) / "music.wav"
        write(samples, dsp.at_loudness(music.loop(), MUSIC_LOUDNESS))
        # A fixed stream number keeps the file the same from one build to the next.
        subprocess.run(["oggenc", "--quiet", f"--quality={MUSIC_QUALITY}", "--serial=1",
                        f"--output={folder / 'music.ogg'}", str(samples)], check=True)
    (folder / "music.wav").unlink(missing_ok=True)


if __name__ == "__main__":
    main()
