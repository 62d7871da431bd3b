"""Cards on felt, built from three noises: a face sliding, an edge snapping and a card patting the table."""

import numpy as np

from .dsp import chance, count, in_room, mix, noise, strike, swell, swept_noise


def slide(seconds, pitches, seed, peak=0.5):
    """Friction is uneven: the hiss flutters with the grain of the paper, and single fibres crackle."""
    grain = np.exp(0.35 * noise(seconds, 40, 400, seed))
    fibres = chance(seed).random_sample(count(seconds)) < 0.004
    crackle = np.convolve(fibres, noise(0.002, 2500, 9000, seed) * strike(0.002, 0.0001, 0.0005), "same")
    return (swept_noise(seconds, pitches, seed) * grain + 1.5 * crackle) * swell(seconds, peak)


def snap(seed):
    """A bent corner let go: a bright tick, then the card's brief papery ring."""
    tick = noise(0.03, 2200, 8000, seed) * strike(0.03, 0.0003, 0.0035)
    body = noise(0.06, 700, 2200, seed + 1) * strike(0.06, 0.0006, 0.009)
    return mix((0, 1.8, tick), (0.001, 1.3, body))


def pat(seed):
    """The air pressed out from under a falling card, and the table's dull answer."""
    slap = noise(0.08, 500, 3200, seed) * strike(0.08, 0.0008, 0.011)
    table = noise(0.14, 110, 320, seed + 1) * strike(0.14, 0.002, 0.024)
    return mix((0, 1.6, slap), (0, 1.2, table))


def on_table(*layers):
    return in_room(mix(*layers), 0.1, 0.35)


def deal():
    return on_table((0, 0.5, slide(0.08, [2200, 4600], 10, 0.7)), (0.055, 1, snap(11)), (0.11, 0.3, pat(13)))


def choose():
    return on_table((0, 0.6, slide(0.14, [1700, 4400], 20, 0.6)), (0.11, 0.55, snap(21)))


def replace():
    return on_table((0, 0.6, slide(0.13, [3800, 1500], 30, 0.4)), (0.095, 0.7, pat(31)))


def flip():
    return on_table((0, 0.5, snap(40)), (0.01, 0.35, slide(0.1, [900, 2600], 42)), (0.07, 1, snap(43)))


def land():
    return on_table((0, 1, pat(50)), (0.004, 0.35, snap(52)), (0.012, 0.16, slide(0.11, [2600, 1400], 54, 0.15)))


def pass_select():
    return on_table((0, 0.35, slide(0.09, [1800, 3200], 60)), (0.06, 1, pat(61)), (0.075, 0.7, snap(63)))


def pass_release():
    return on_table((0, 0.9, snap(70)), (0.015, 0.45, slide(0.15, [3400, 1700], 72, 0.25)))


def pass_done():
    """Three cards pushed across the table."""
    return on_table(*((0.07 * card, 1, slide(0.36, [1300, 3000 + 400 * card, 1500], 80 + card)) for card in range(3)))


def take_trick():
    """Four cards swept together, then drawn off to the winner."""
    gather = [(0.07 + 0.028 * card, 0.55 + 0.1 * card, snap(90 + 2 * card)) for card in range(4)]
    sweep = slide(0.17, [1500, 3200], 98)
    away = slide(0.38, [2600, 2000, 900], 99, 0.35)
    return on_table((0, 0.4, sweep), *gather, (0.16, 0.6, pat(100)), (0.2, 0.36, away))
