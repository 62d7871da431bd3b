"""The sounds of controls and of the game's turning points. The tuned ones are in the music's key, F major."""

import numpy as np

from . import cards
from .dsp import curve, in_room, mix, noise, phase, strike, swell, swept_noise, times
from .instruments import bass, celesta, harp, marimba, piano, ring, run, vibraphone


def knock(pitch, seconds):
    """A small piece of hard wood."""
    wood = ring(pitch, seconds, 0.0003, [(1, 1, seconds / 7), (2.3, 0.5, seconds / 11), (4.1, 0.25, seconds / 18)])
    return mix((0, 1, wood), (0, 0.3, noise(0.01, 1500, 6000, 110) * strike(0.01, 0.0002, 0.0015)))


def button_click():
    return in_room(mix((0, 1, knock(560, 0.08)), (0.035, 0.35, knock(840, 0.05))), 0.08, 0.3)


def slider_tick():
    return knock(1400, 0.035)


def whoosh(seconds, pitches, seed):
    return swept_noise(seconds, pitches, seed) * swell(seconds, 0.45)


def menu_transition_up():
    return in_room(whoosh(0.5, [320, 900, 1700], 120), 0.15, 0.6)


def menu_transition_down():
    return in_room(whoosh(0.5, [1500, 850, 300], 121), 0.15, 0.6)


def pass_show():
    return in_room(mix((0, 0.3, cards.slide(0.25, [1600, 4000], 130)), (0.08, 1, run(harp, "F4 A4 C5", 0.1, 0.9))), 0.3)


def scorecard_show():
    paper = cards.slide(0.42, [700, 2400, 1300], 140)
    chord = run(vibraphone, "A4 C5 G5", 0.04, 1.0)
    return in_room(mix((0, 0.7, paper), (0.36, 1, cards.pat(141)), (0.36, 0.4, chord)), 0.2)


def take_points():
    """Two falling notes: a small "oh dear"."""
    return in_room(mix((0, 0.8, marimba("F4", 0.4)), (0.13, 1, marimba("D4", 0.6))), 0.2, 0.8)


def break_hearts():
    """A heartbeat, and thin glass giving way on its second beat."""
    beat = np.sin(phase(curve(0.2, [150, 80, 62, 55]))) * strike(0.2, 0.004, 0.05)
    crack = noise(0.12, 2500, 9000, 150) * strike(0.12, 0.0003, 0.018)
    glass = [(1, 1, 0.11), (1.58, 0.6, 0.07), (2.32, 0.45, 0.05), (3.1, 0.25, 0.03)]
    shards = [(0, 2349), (0.035, 3520), (0.09, 2794), (0.13, 4186), (0.21, 3136), (0.3, 3729), (0.42, 2637)]
    falling = [(0.17 + delay, 0.36 - 0.65 * delay, ring(pitch, 0.5, 0.0003, glass)) for delay, pitch in shards]
    return in_room(mix((0, 0.9, beat), (0.16, 1, beat), (0.165, 0.45, crack), *falling), 0.25)


def jack_queen():
    """A raised eyebrow more than a lament, since it greets the lucky jack as well as the queen."""
    pickup = run(piano, "A2 A3 E4", 0.004, 0.2)
    chord = run(piano, "D2 D3 A3 F4 B4 E5", 0.008, 1.4)
    return in_room(mix((0, 1, pickup), (0.16, 0.9, chord), (0.2, 0.3, run(celesta, "A5 E6", 0.07, 1))), 0.3)


def howl(seconds, pitches, seed):
    """A voice that slides through `pitches`, wavering more as the breath runs out, from "ah" closing to "oo"."""
    glide = np.convolve(np.pad(curve(seconds, pitches), 2000, "edge"), np.hanning(4001) / 2000, "valid")
    waver = curve(seconds, [0, 0.002, 0.008, 0.016]) * np.sin(2 * np.pi * 5.3 * times(seconds))
    pitch = glide * (1 + waver + 0.003 * noise(seconds, 3, 25, seed))
    mouth = curve(seconds, [800, 1150, 950, 800, 650, 500])
    angle = phase(pitch)
    voice = sum(np.sin(n * angle) * (n**-2.4 + 0.45 * np.exp(-(((n * pitch - mouth) / 260) ** 2))) for n in range(1, 8))
    breath = 0.035 * noise(seconds, 600, 2200, seed + 1)
    return (voice + breath) * swell(seconds, 0.3) ** 0.6


def moon_wolf():
    wolf = howl(1.9, [270, 400, 560, 590, 595, 585, 570, 545, 500, 420, 340], 160)
    return in_room(mix((0, 1, wolf), (0.28, 0.16, wolf)), 0.45, 2.0)


def moon_glow():
    chimes = run(celesta, "F5 A5 C6 E6 G6 A6 C7 E7", 0.075, 1.0)
    shimmer = whoosh(1.2, [2500, 6000, 8000], 170)
    return in_room(mix((0, 1, chimes), (0, 0.14, shimmer)), 0.6, 1.8)


def moon_shot():
    """A shooting star that bursts as it arrives, half a second on."""
    whistle = np.sin(phase(curve(0.5, [2400, 1500, 1000, 700]))) * swell(0.5, 0.2)
    burst = noise(0.4, 90, 700, 180) * strike(0.4, 0.003, 0.06)
    sparks = run(celesta, "D7 A6 F6 D6", 0.045, 0.5)
    flight = whoosh(0.52, [5000, 2200, 800], 181)
    return in_room(mix((0, 0.5, flight), (0, 0.3, whistle), (0.46, 1, burst), (0.47, 0.3, sparks)), 0.3)


def you_win():
    """A harp flourish into three rising chords."""
    return in_room(
        mix(
            (0, 0.55, run(harp, "F3 A3 C4 F4 A4 C5 F5 A5", 0.045, 0.8)),
            (0.42, 0.7, run(piano, "Bb2 F4 Bb4 D5", 0.006, 0.34)),
            (0.68, 0.8, run(piano, "C3 G4 C5 E5", 0.006, 0.34)),
            (0.96, 1, run(piano, "F3 C4 A4 C5 F5", 0.008, 2.2)),
            (0.96, 0.6, bass("F2", 1.8)),
            (0.96, 0.5, vibraphone("A5", 2.2)),
            (1.12, 0.3, run(celesta, "C6 F6 A6 C7 F7", 0.09, 1.2)),
        ),
        0.35,
    )
