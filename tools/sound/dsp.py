"""Noise, envelopes, filters and a room. A sound is an array of samples; times are seconds, pitches hertz."""

import numpy as np

RATE = 44100


def count(seconds):
    return round(seconds * RATE)


def times(seconds):
    return np.arange(count(seconds)) / RATE


def gain(decibels):
    return 10 ** (decibels / 20)


def chance(seed):
    """A random source whose stream is the same in every version of numpy."""
    return np.random.RandomState(seed)


def curve(seconds, values):
    """A line through evenly spaced values."""
    return np.interp(times(seconds), np.linspace(0, seconds, len(values)), values)


def strike(seconds, attack, decay):
    """An envelope that rises quickly, falls exponentially and ends at zero."""
    t = times(seconds)
    return (1 - np.exp(-t / attack)) * np.exp(-t / decay) * np.clip((1 - t / seconds) * 5, 0, 1)


def swell(seconds, peak):
    """A smooth envelope from zero to zero, highest at the fraction `peak` of its length."""
    return np.sin(np.interp(times(seconds) / seconds, [0, peak, 1], [0, np.pi / 2, np.pi])) ** 2


def phase(pitch):
    """The phase of an oscillator whose pitch is given for every sample."""
    return 2 * np.pi * np.cumsum(pitch) / RATE


def band(sound, low, high):
    """Keeps what lies between two pitches, falling 12 dB an octave outside them."""
    pitch = np.maximum(np.fft.rfftfreq(len(sound), 1 / RATE), 1e-3)
    response = ((1 + (low / pitch) ** 4) * (1 + (pitch / high) ** 4)) ** -0.5
    return np.fft.irfft(np.fft.rfft(sound) * response, len(sound))


def noise(seconds, low, high, seed):
    """Noise of unit power between two pitches."""
    sound = band(chance(seed).standard_normal(count(seconds)), low, high)
    return sound / sound.std()


def swept_noise(seconds, pitches, seed):
    """Noise whose centre glides through `pitches`: half-octave bands, each faded in as the centre passes it."""
    centre = curve(seconds, np.log2(pitches))
    octaves = np.arange(6, 14, 0.5)
    sound = sum(
        noise(seconds, 2 ** (octave - 0.25), 2 ** (octave + 0.25), [seed, index]) * np.exp(-((octave - centre) ** 2))
        for index, octave in enumerate(octaves)
    )
    return sound / sound.std()


def mix(*layers):
    """Adds up (start, level, sound) layers."""
    total = np.zeros(max(count(start) + len(sound) for start, _, sound in layers))
    for start, level, sound in layers:
        total[count(start) : count(start) + len(sound)] += level * sound
    return total


def room(seed, seconds=1.5):
    """The echo of a small furnished room, of unit energy: the treble dies first."""
    body = noise(seconds, 150, 1800, seed) * strike(seconds, 0.02, seconds / 6)
    air = noise(seconds, 1800, 6000, seed + 1) * strike(seconds, 0.01, seconds / 12)
    echo = body + 0.8 * air
    return echo / np.linalg.norm(echo)


def convolved(sound, echo, length):
    """A circular convolution: what rings past `length` samples comes round to the start."""
    return np.fft.irfft(np.fft.rfft(sound, length) * np.fft.rfft(echo, length), length)


def in_room(sound, wet, seconds=1.5):
    echo = room(1, seconds)
    length = len(sound) + len(echo)
    return mix((0, 1, sound), (0, wet, convolved(sound, echo, 1 << length.bit_length())[:length]))


def trimmed(sound):
    """Cuts off the inaudible tail and fades the end, so that the clip stops without a click."""
    audible = np.flatnonzero(np.abs(sound) > np.abs(sound).max() * gain(-54))
    sound = sound[: audible[-1] + 1]
    return sound * np.clip(np.arange(len(sound))[::-1] / (len(sound) / 10), 0, 1)


def as_heard(sound):
    """The sound weighted as the ear weights pitches at a moderate level (the A curve): a low hum counts for less than
    a hiss of the same power."""
    squared = np.fft.rfftfreq(len(sound), 1 / RATE) ** 2
    weight = 12194**2 * squared**2 / (
        (squared + 20.6**2) * np.sqrt((squared + 107.7**2) * (squared + 737.9**2)) * (squared + 12194**2)
    )
    # The curve passes 1 kHz 2 dB low; raised, a tone at 1 kHz keeps its level.
    weight *= gain(2)
    return np.fft.irfft(np.fft.rfft(sound, axis=0) * weight[:, None], len(sound), axis=0)


def at_loudness(sound, decibels):
    """Scales a sound so that its loudest tenth of a second, about what the ear averages over, is heard at that
    level."""
    window = count(0.1)
    heard = as_heard(sound.reshape(len(sound), -1))
    energy = np.cumsum(np.pad((heard**2).mean(axis=1), window))
    return sound * gain(decibels) / np.sqrt((energy[window:] - energy[:-window]).max() / window)
