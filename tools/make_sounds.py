#!/usr/bin/env python3
"""Writes the game's generated sounds into content/Sounds/.

Every sound is synthesised from sines, noise and envelopes with a fixed random seed, so running the
script again writes byte-identical files. Only the standard library is used.

    python3 tools/make_sounds.py            # writes into content/Sounds/ next to this tools/ folder
    python3 tools/make_sounds.py --out DIR  # writes into DIR/Effects and DIR/Musics
"""

import argparse
import math
import os
import random
import struct
import wave

EFFECT_RATE = 44100
MUSIC_RATE = 22050
TAU = 2.0 * math.pi


# --- building blocks -------------------------------------------------------------------------------


def silence(seconds, rate=EFFECT_RATE):
    return [0.0] * int(round(seconds * rate))


def envelope(i, attack, rate):
    """Linear attack over `attack` seconds, then holds at 1. Avoids the click of a hard start."""
    attack_samples = max(1, int(attack * rate))
    return min(1.0, i / attack_samples)


def decay(t, time_constant):
    return math.exp(-t / time_constant)


def fade_out(samples, seconds, rate):
    """Ends every effect on an exact zero so nothing clicks when the sound stops."""
    count = min(len(samples), int(seconds * rate))
    for k in range(count):
        samples[len(samples) - 1 - k] *= k / count
    return samples


def one_pole_lowpass(samples, cutoff, rate):
    alpha = 1.0 - math.exp(-TAU * cutoff / rate)
    out, state = [], 0.0
    for s in samples:
        state += alpha * (s - state)
        out.append(state)
    return out


def normalise(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def write_wav(path, samples, rate):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(frames)


# --- effects ---------------------------------------------------------------------------------------


def footstep(rng):
    """A soft thump: a low sine that falls in pitch, under a short burst of muffled noise."""
    rate, length = EFFECT_RATE, 0.12
    count = int(length * rate)
    noise = one_pole_lowpass([rng.uniform(-1.0, 1.0) for _ in range(count)], 900.0, rate)
    out, phase = [], 0.0
    for i in range(count):
        t = i / rate
        phase += TAU * (95.0 - 40.0 * t / length) / rate
        body = math.sin(phase) * decay(t, 0.035)
        scuff = noise[i] * decay(t, 0.018) * 2.5
        out.append((body + scuff) * envelope(i, 0.002, rate))
    return fade_out(normalise(out, 0.55), 0.02, rate)


def shoot(rng):
    """A dart gun: a bright crack of noise over a quick downward sweep."""
    rate, length = EFFECT_RATE, 0.28
    count = int(length * rate)
    noise = [rng.uniform(-1.0, 1.0) for _ in range(count)]
    crack = one_pole_lowpass(noise, 4000.0, rate)
    out, phase = [], 0.0
    for i in range(count):
        t = i / rate
        phase += TAU * (900.0 * decay(t, 0.05) + 120.0) / rate
        tone = math.sin(phase) * decay(t, 0.06)
        out.append((crack[i] * decay(t, 0.03) * 1.6 + tone * 0.7) * envelope(i, 0.001, rate))
    return fade_out(normalise(out, 0.8), 0.05, rate)


def pop(_rng):
    """A bubble pop: a sine that sweeps upwards very fast and dies away."""
    rate, length = EFFECT_RATE, 0.09
    count = int(length * rate)
    out, phase = [], 0.0
    for i in range(count):
        t = i / rate
        phase += TAU * (300.0 + 2200.0 * t / length) / rate
        out.append(math.sin(phase) * decay(t, 0.025) * envelope(i, 0.001, rate))
    return fade_out(normalise(out, 0.7), 0.015, rate)


def click(rng):
    """A UI tick: a few milliseconds of high tone and noise."""
    rate, length = EFFECT_RATE, 0.03
    count = int(length * rate)
    out = []
    for i in range(count):
        t = i / rate
        tone = math.sin(TAU * 2400.0 * t) + 0.4 * rng.uniform(-1.0, 1.0)
        out.append(tone * decay(t, 0.005) * envelope(i, 0.0005, rate))
    return fade_out(normalise(out, 0.6), 0.005, rate)


def bell(frequency, t):
    """A soft bell-like note: fundamental plus quieter, faster-dying overtones."""
    return (math.sin(TAU * frequency * t) * decay(t, 0.35)
            + 0.35 * math.sin(TAU * 2.0 * frequency * t) * decay(t, 0.15)
            + 0.12 * math.sin(TAU * 3.0 * frequency * t) * decay(t, 0.08))


def success(_rng):
    """A rising major arpeggio, C5 E5 G5 C6, the last note held."""
    rate, step, length = EFFECT_RATE, 0.11, 0.9
    notes = [523.25, 659.25, 783.99, 1046.5]
    out = silence(length, rate)
    for n, frequency in enumerate(notes):
        start = int(n * step * rate)
        for i in range(start, len(out)):
            t = (i - start) / rate
            out[i] += bell(frequency, t) * envelope(i - start, 0.004, rate)
    return fade_out(normalise(out, 0.7), 0.1, rate)


def syringe(rng):
    """An injection: a squeezed hiss whose pitch rises, with a soft plunger tone under it."""
    rate, length = EFFECT_RATE, 0.45
    count = int(length * rate)
    noise = [rng.uniform(-1.0, 1.0) for _ in range(count)]
    out, phase, low, band = [], 0.0, 0.0, 0.0
    for i in range(count):
        t = i / rate
        # A moving band-pass (difference of two low-passes) makes the hiss sweep upwards.
        cutoff = 600.0 + 3000.0 * t / length
        a_high = 1.0 - math.exp(-TAU * cutoff * 1.6 / rate)
        a_low = 1.0 - math.exp(-TAU * cutoff / rate)
        band += a_high * (noise[i] - band)
        low += a_low * (noise[i] - low)
        phase += TAU * (220.0 + 180.0 * t / length) / rate
        swell = math.sin(math.pi * t / length)
        out.append(((band - low) * 3.0 + 0.3 * math.sin(phase)) * swell)
    return fade_out(normalise(out, 0.6), 0.03, rate)


# --- music -----------------------------------------------------------------------------------------

# 147 beats per minute makes one beat exactly 9000 samples at 22050 Hz, so the loop closes on a sample.
BEAT_SAMPLES = 9000
BARS = 8
BEATS_PER_BAR = 4

# One chord per bar: C, Am, F, G, C, Am, Dm, G; these are their bass roots in Hz.
BASS = [130.81, 110.00, 87.31, 98.00, 130.81, 110.00, 73.42, 98.00]
# Melody in eighth notes (two per beat); None is a rest. Mostly the C major pentatonic notes, which keep
# it gentle, with the chord tones F and B where Dm and G need them.
MELODY = [
    "E5", "G5", "A5", "G5", "E5", None, "D5", "C5",
    "C5", "E5", "A4", "C5", "E5", None, "D5", None,
    "A4", "C5", "D5", "C5", "A4", None, "G4", None,
    "D5", "E5", "G5", "E5", "D5", None, "B4", "D5",
    "E5", "G5", "A5", "C6", "A5", "G5", "E5", None,
    "C5", "E5", "D5", "C5", "A4", None, "C5", None,
    "D5", "F5", "A5", "F5", "D5", None, "C5", "D5",
    "B4", "D5", "G5", "D5", "B4", None, "G4", None,
]
NOTE_INDEX = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note_frequency(name):
    octave = int(name[-1])
    semitones = NOTE_INDEX[name[0]] + 12 * (octave - 4)
    return 440.0 * 2.0 ** (semitones / 12.0)


def add_note(out, start, frequency, seconds, gain, voice):
    """Mixes one note into `out`, wrapping its tail round to the start so the loop is seamless."""
    rate = MUSIC_RATE
    count = int(seconds * rate)
    for k in range(count):
        t = k / rate
        # Short ramps at both ends: a note cut off mid-wave would click.
        ramp = min(1.0, k / 60.0, (count - k) / 400.0)
        out[(start + k) % len(out)] += gain * voice(frequency, t) * ramp


def marimba(frequency, t):
    return (math.sin(TAU * frequency * t) + 0.25 * math.sin(TAU * 4.0 * frequency * t) * decay(t, 0.05)) * decay(t, 0.25)


def soft_bass(frequency, t):
    return (math.sin(TAU * frequency * t) + 0.2 * math.sin(TAU * 2.0 * frequency * t)) * decay(t, 0.6)


def pad(frequency, t):
    return math.sin(TAU * frequency * t) * min(1.0, t / 0.3) * decay(t, 1.5)


def lab_music(_rng):
    """A light, bouncy loop for the lab: marimba melody, soft bass on every beat, a quiet chord pad."""
    total = BEAT_SAMPLES * BEATS_PER_BAR * BARS
    out = [0.0] * total
    eighth = BEAT_SAMPLES // 2
    for n, name in enumerate(MELODY):
        if name is not None:
            add_note(out, n * eighth, note_frequency(name), 0.9, 0.45, marimba)
    bar_samples = BEAT_SAMPLES * BEATS_PER_BAR
    for bar, root in enumerate(BASS):
        for beat in range(BEATS_PER_BAR):
            gain = 0.5 if beat % 2 == 0 else 0.3
            add_note(out, bar * bar_samples + beat * BEAT_SAMPLES, root, 0.45, gain, soft_bass)
        # The pad doubles the root and its fifth two octaves up, quietly, for warmth.
        add_note(out, bar * bar_samples, root * 2.0, 1.6, 0.08, pad)
        add_note(out, bar * bar_samples, root * 3.0, 1.6, 0.06, pad)
    return normalise(out, 0.6)


EFFECTS = {
    "Footstep": footstep,
    "Shoot": shoot,
    "Pop": pop,
    "Click": click,
    "Success": success,
    "Syringe": syringe,
}
MUSICS = {"Lab": lab_music}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=os.path.join(here, "..", "content", "Sounds"))
    args = parser.parse_args()
    for seed, (name, make) in enumerate(sorted(EFFECTS.items())):
        path = os.path.join(args.out, "Effects", name + ".wav")
        write_wav(path, make(random.Random(1000 + seed)), EFFECT_RATE)
        print("wrote", os.path.normpath(path))
    for seed, (name, make) in enumerate(sorted(MUSICS.items())):
        path = os.path.join(args.out, "Musics", name + ".wav")
        write_wav(path, make(random.Random(2000 + seed)), MUSIC_RATE)
        print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    main()
