"""The parlour's instruments. Each takes a note's name, such as "Bb3", and how long it may ring."""

from functools import cache

import numpy as np

from .dsp import RATE, mix, noise, strike, times

SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(note):
    semitone = SEMITONES[note[0]] + note.count("#") - note.count("b") + 12 * int(note[-1])
    return 440 * 2 ** ((semitone - 57) / 12)


def ring(fundamental, seconds, attack, modes):
    """A struck body: a sum of decaying (ratio to the fundamental, level, decay) modes, damped at the end."""
    t = times(seconds).astype(np.float32)
    sound = sum(
        level * np.exp(-t / decay) * np.sin(2 * np.pi * fundamental * ratio * t)
        for ratio, level, decay in modes
        if fundamental * ratio < 0.4 * RATE
    )
    damper = np.clip((seconds - t) / min(0.25, seconds / 2), 0, 1) ** 2
    return sound * (1 - np.exp(-t / attack)) * damper


@cache
def piano(note, seconds):
    """A felt-damped upright: stiff strings stretch the overtones, and two strings a hair apart beat slowly."""
    fundamental = pitch(note)
    sustain = 2.2 * (220 / fundamental) ** 0.5
    modes = []
    for n in range(1, 10):
        ratio = n * (1 + 0.0003 * n * n) ** 0.5
        level = np.exp(-n * fundamental / 1700) / n**0.9
        modes += [(ratio, 0.6 * level, 0.3 * sustain / n**0.6), (ratio * 1.0011, 0.4 * level, sustain / n**0.6)]
    hammer = noise(0.06, 120, 900, 2) * strike(0.06, 0.002, 0.012)
    return mix((0, 1, ring(fundamental, seconds, 0.003, modes)), (0, 0.05, hammer))


@cache
def bass(note, seconds):
    """A plucked double bass, with enough overtones to carry on small speakers."""
    levels = [1, 0.8, 0.42, 0.24, 0.12, 0.06, 0.03]
    return ring(pitch(note), seconds, 0.007, [(n, level, 0.95 / n**0.8) for n, level in enumerate(levels, 1)])


@cache
def vibraphone(note, seconds):
    bar = ring(pitch(note), seconds, 0.002, [(1, 1, 1.4), (2, 0.04, 0.6), (4, 0.2, 0.25), (10, 0.025, 0.05)])
    return bar * (1 - 0.16 * (1 - np.cos(2 * np.pi * 4.2 * times(seconds))))


@cache
def celesta(note, seconds):
    return ring(pitch(note), seconds, 0.001, [(1, 1, 0.45), (2, 0.14, 0.25), (2.76, 0.1, 0.09), (5.4, 0.05, 0.03)])


@cache
def harp(note, seconds):
    return ring(pitch(note), seconds, 0.002, [(n, n**-1.7, 0.55 / n**0.8) for n in range(1, 9)])


@cache
def marimba(note, seconds):
    return ring(pitch(note), seconds, 0.001, [(1, 1, 0.14), (3.93, 0.3, 0.035), (9.2, 0.08, 0.012)])


def run(instrument, notes, gap, seconds):
    """Plays the space-separated notes `gap` apart; a small gap rolls a chord."""
    return mix(*((index * gap, 1, instrument(note, seconds)) for index, note in enumerate(notes.split())))
