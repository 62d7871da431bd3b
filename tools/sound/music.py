"""The parlour's tune: sixteen slow, swung bars for vibraphone, piano, bass and brushes, made to loop."""

import numpy as np

from .dsp import chance, convolved, count, noise, room, strike, swell
from .instruments import bass, piano, run, vibraphone

BEAT = 0.75
SWING = 0.64  # How far into a beat its second quaver falls.

# A bar: the piano's one or two chords, the bass line and the melody. A note lasts a beat unless it says
# otherwise after a colon; "-" is a rest. The last bar leads back into the first.
BARS = [
    (["A3 C4 E4 G4"], "F2:2 C2:1.5 E2:.5", "-:.5 A4:.5 C5:.5 E5:1.5 D5:.5 C5:.5"),
    (["F3 A3 C4 E4"], "D2:2 A2:2", "A4:3 -"),
    (["F3 A3 Bb3 D4"], "G2:2 D2:1.5 Db2:.5", "-:.5 Bb4:.5 D5:.5 F5:1.5 E5:.5 D5:.5"),
    (["E3 A3 Bb3 D4"], "C2:2 G2 Bb2", "G4:2 -:.5 A4:.5 Bb4"),
    (["G3 A3 C4 E4"], "A2:2 E2:2", "C5:1.5 E5:.5 G5:1.5 E5:.5"),
    (["F#3 A3 C4 Eb4"], "D2:2 F#2:2", "F#5 Eb5:.5 D5:.5 C5 A4"),
    (["F3 A3 Bb3 D4"], "G2:2 D2:2", "Bb4:.5 D5:2.5 -"),
    (["G3 Bb3 D4 Eb4", "A3 D4 Eb4 G4"], "C2:2 F2 A2", "-:.5 G4:.5 Bb4:.5 D5:.5 C5 F5"),
    (["A3 C4 D4 F4"], "Bb2:2 F2:2", "A5:1.5 F5:.5 D5:2"),
    (["G3 Bb3 Db4 F4"], "Eb2:2 Bb2:2", "-:.5 Db5:.5 F5:.5 G5:1.5 F5"),
    (["G3 A3 C4 E4"], "A2:2 E2:1.5 A2:.5", "E5:1.5 C5:.5 A4:2"),
    (["F3 Ab3 B3 D4"], "Ab2:2 D2:2", "-:.5 B4:.5 D5:.5 F5:1.5 D5"),
    (["F3 A3 Bb3 D4"], "G2:2 D2:2", "D5:1.5 Bb4:.5 A4 G4"),
    (["F3 G3 Bb3 D4", "E3 G3 Bb3 Db4"], "C2:2 G2 E2", "Bb4:.5 D5:1.5 A4 G4"),
    (["F3 A3 C4 D4", "F3 A3 C4 E4"], "F2:2 D2:2", "F4:3 -"),
    (["F3 A3 Bb3 D4", "E3 A3 Bb3 D4"], "G2:2 C2 E2", "-:4"),
]
LENGTH = count(len(BARS) * 4 * BEAT)


class Tape:
    """A stereo ring of samples: a note that rings past the end goes on at the start, so there is no seam."""

    def __init__(self):
        self.channels = np.zeros((2, LENGTH))
        self.hand = chance(200)

    def play(self, beat, sound, level, pan):
        """Adds a sound as a person would play it: swung, and never quite on time or equally loud."""
        swung = beat // 1 + np.interp(beat % 1, [0, 0.5, 1], [0, SWING, 1])
        start = count(swung * BEAT + self.hand.uniform(0.01, 0.028))
        sound = sound * level * self.hand.uniform(0.82, 1)
        fitting = min(len(sound), LENGTH - start)
        for channel, share in zip(self.channels, np.sqrt([1 - pan, 1 + pan])):
            channel[start : start + fitting] += share * sound[:fitting]
            channel[: len(sound) - fitting] += share * sound[fitting:]

    def play_line(self, beat, line, instrument, overhang, level, pan):
        for word in line.split():
            note, _, length = word.partition(":")
            beats = float(length or 1)
            if note != "-":
                self.play(beat, instrument(note, beats * BEAT + overhang), level, pan)
            beat += beats


def play_piano(tape, bar, chords):
    if len(chords) == 2:
        strokes = [(0, 2, 1, chords[0]), (2, 2, 0.85, chords[1])]
    elif bar % 2 == 0:
        strokes = [(0, 4, 1, chords[0])]
    else:
        strokes = [(0, 2.5, 0.9, chords[0]), (2.5, 1.25, 0.6, chords[0])]
    for beat, beats, weight, chord in strokes:
        tape.play(4 * bar + beat, run(piano, chord, 0.018, beats * BEAT + 0.15), 0.28 * weight, -0.35)


def play_brushes(tape, bar):
    for beat in range(4 * bar, 4 * bar + 4):
        tape.play(beat, noise(BEAT, 1800, 5000, beat) * swell(BEAT, 0.5), 0.007, 0.2)
        if beat % 2 == 1:
            tap = noise(0.25, 2000, 7000, beat) * strike(0.25, 0.003, 0.045)
            tape.play(beat, tap, 0.055, 0.3)
            tape.play(beat + 0.5, tap, 0.022, 0.3)


def loop():
    tape = Tape()
    for bar, (chords, bass_line, melody) in enumerate(BARS):
        play_piano(tape, bar, chords)
        play_brushes(tape, bar)
        tape.play_line(4 * bar, bass_line, bass, 0.08, 0.42, 0)
        tape.play_line(4 * bar, melody, vibraphone, 0.3, 0.42, 0.3)
    sides = [dry + 0.3 * convolved(dry, room(seed), LENGTH) for seed, dry in zip((210, 220), tape.channels)]
    return np.stack(sides, axis=1)
