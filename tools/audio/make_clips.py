#!/usr/bin/env python3
"""Synthesises the game's sound clips into assets/Resources/Audio/.

Every clip is 16-bit mono PCM at 44.1 kHz, made from sines, filtered noise and envelopes.
Each clip has its own fixed random seed, so the output is the same on every run.
Loops (the fever track and the turntable spin) are rendered on a circular buffer: a note
that rings past the end continues at the start, so the loop point has no seam.

Usage: tools/audio/make_clips.py [--out DIR]   (DIR defaults to assets/Resources/Audio)
"""

import argparse
import math
import os
import random
import struct
import wave

RATE = 44100
PEAK = 0.79  # normalised peak, about -2 dBFS
TAU = 2.0 * math.pi


def note(name):
    """Frequency of a note such as "C5" or "F#4" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semitone += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semitone -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semitone + 12 * (octave - 4)) / 12.0)


class Track:
    """A mono float buffer; `add` mixes a generated sound in at a time offset."""

    def __init__(self, seconds, loop=False):
        self.n = int(round(seconds * RATE))
        self.buf = [0.0] * self.n
        self.loop = loop

    def add(self, start, samples, gain=1.0):
        first = int(round(start * RATE))
        for i, s in enumerate(samples):
            j = first + i
            if self.loop:
                j %= self.n
            elif j >= self.n:
                break
            self.buf[j] += s * gain


def decay(t, tau):
    return math.exp(-t / tau)


def attack(t, seconds):
    return min(1.0, t / seconds) if seconds > 0 else 1.0


RELEASE = 0.003  # every sound ends on a 3 ms ramp, so a cut never clicks


def release(i, n):
    left = (n - 1 - i) / RATE
    return min(1.0, left / RELEASE)


def tone(freq, seconds, tau, harmonics=((1, 1.0),), attack_s=0.002, glide_to=None, vibrato=0.0):
    """A decaying tone made of harmonics (multiple, level); optional exponential glide."""
    out = []
    phase = 0.0
    n = int(seconds * RATE)
    for i in range(n):
        t = i / RATE
        f = freq
        if glide_to is not None:
            f = freq * (glide_to / freq) ** (t / seconds)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TAU * 6.0 * t)
        phase += TAU * f / RATE
        s = sum(level * math.sin(k * phase) for k, level in harmonics)
        out.append(s * decay(t, tau) * attack(t, attack_s) * release(i, n))
    return out


def noise(rng, seconds, tau, cutoff, attack_s=0.001, highpass=0.0):
    """Decaying white noise through a one-pole low-pass (and optional high-pass)."""
    out = []
    lp = 0.0
    hp_prev_in = 0.0
    hp = 0.0
    a = 1.0 - math.exp(-TAU * cutoff / RATE)
    b = math.exp(-TAU * highpass / RATE) if highpass > 0 else 0.0
    n = int(seconds * RATE)
    for i in range(n):
        t = i / RATE
        lp += a * (rng.uniform(-1.0, 1.0) - lp)
        s = lp
        if highpass > 0:
            hp = b * (hp + s - hp_prev_in)
            hp_prev_in = s
            s = hp
        out.append(s * decay(t, tau) * attack(t, attack_s) * release(i, n))
    return out


def bell(freq, seconds, tau):
    return tone(freq, seconds, tau, harmonics=((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.06)))


def softsquare(freq, seconds, tau):
    return tone(freq, seconds, tau, harmonics=((1, 1.0), (3, 0.25), (5, 0.08)))


def brass(freq, seconds, tau, attack_s=0.015):
    return tone(freq, seconds, tau, attack_s=attack_s,
                harmonics=((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15), (5, 0.07)))


# --- the clips -----------------------------------------------------------------------------

def ui_button(rng):
    tr = Track(0.09)
    tr.add(0.0, tone(1400, 0.08, 0.014, glide_to=700, harmonics=((1, 1.0), (2, 0.2))))
    tr.add(0.0, noise(rng, 0.01, 0.002, 6000), 0.25)
    return tr


def ui_turntable_start(rng):
    # One second of ratchet ticks over a soft whirr; loops while the wheel spins.
    tr = Track(1.0, loop=True)
    ticks = 10
    for k in range(ticks):
        t0 = k / ticks
        tr.add(t0, tone(2600 if k % 2 == 0 else 2300, 0.04, 0.006), 0.5)
        tr.add(t0, noise(rng, 0.02, 0.003, 5000, highpass=800), 0.35)
    # whole cycles per second, so the whirr meets itself at the loop point
    whirr = [0.06 * math.sin(TAU * 110 * i / RATE) * (0.8 + 0.2 * math.sin(TAU * 4 * i / RATE))
             for i in range(tr.n)]
    tr.add(0.0, whirr)
    return tr


def ui_turntable_end(rng):
    tr = Track(1.1)
    tr.add(0.0, bell(note("E6"), 0.5, 0.12), 0.7)
    tr.add(0.14, bell(note("B6"), 0.95, 0.25), 0.8)
    tr.add(0.0, noise(rng, 0.01, 0.002, 8000), 0.1)
    return tr


def ob_hit(rng):
    tr = Track(0.16)
    tr.add(0.0, tone(460, 0.15, 0.03, glide_to=170, harmonics=((1, 1.0), (2, 0.15))))
    tr.add(0.0, noise(rng, 0.015, 0.003, 4000), 0.3)
    return tr


def ob_splintering(rng):
    # Many short grains of bright noise, thinning out: a crunch.
    tr = Track(0.48)
    tr.add(0.0, tone(140, 0.2, 0.05, glide_to=70), 0.6)
    for _ in range(60):
        t0 = rng.random() ** 2 * 0.34
        level = 0.9 * (1.0 - t0 / 0.4)
        tr.add(t0, noise(rng, 0.03, 0.006, rng.uniform(2500, 7000), highpass=600), level)
    return tr


def ob_splintering_other(rng):
    # A hollow wooden knock.
    tr = Track(0.28)
    tr.add(0.0, tone(240, 0.26, 0.06, harmonics=((1, 1.0), (2.6, 0.4))))
    tr.add(0.0, tone(610, 0.12, 0.025), 0.5)
    tr.add(0.0, noise(rng, 0.02, 0.004, 3000), 0.4)
    return tr


def open_fire(rng):
    tr = Track(0.36)
    tr.add(0.0, tone(160, 0.34, 0.08, glide_to=45), 0.9)
    tr.add(0.0, noise(rng, 0.3, 0.05, 1200), 0.8)
    tr.add(0.0, noise(rng, 0.02, 0.004, 7000), 0.3)
    return tr


def ob_explosion(rng):
    tr = Track(1.05)
    tr.add(0.0, noise(rng, 1.0, 0.22, 600), 1.0)
    tr.add(0.0, noise(rng, 0.25, 0.05, 3000), 0.35)
    tr.add(0.0, tone(70, 0.9, 0.25, glide_to=28), 0.9)
    return tr


def ob_reward(rng):
    tr = Track(0.5)
    for k, n in enumerate(("C6", "E6", "G6")):
        tr.add(0.06 * k, bell(note(n), 0.5 - 0.06 * k, 0.1), 0.6)
    tr.add(0.0, noise(rng, 0.02, 0.004, 9000, highpass=3000), 0.15)
    return tr


def fever(rng):
    # Two seconds at 120 beats a minute: sixteen bright arpeggio notes over two chords, a bass
    # on every beat and soft hats on the off-beats.
    tr = Track(2.0, loop=True)
    step = 0.125
    arp = ("C6", "E6", "G6", "C7", "G6", "E6", "G6", "E6",
           "A5", "C6", "E6", "A6", "E6", "C6", "F6", "G6")
    for k, n in enumerate(arp):
        tr.add(k * step, softsquare(note(n), 0.4, 0.09), 0.42 if k % 4 == 0 else 0.32)
    for beat, n in enumerate(("C3", "C3", "A2", "G2")):
        tr.add(beat * 0.5, tone(note(n), 0.48, 0.2, harmonics=((1, 1.0), (2, 0.3))), 0.55)
    for beat in range(4):
        tr.add(beat * 0.5 + 0.25, noise(rng, 0.06, 0.012, 9000, highpass=4000), 0.2)
    return tr


def get_coin(rng):
    tr = Track(0.46)
    tr.add(0.0, softsquare(note("B5"), 0.07, 1.0), 0.5)
    tr.add(0.07, softsquare(note("E6"), 0.38, 0.1), 0.6)
    return tr


def open_box(rng):
    tr = Track(0.7)
    tr.add(0.0, tone(200, 0.2, 0.04, harmonics=((1, 1.0), (2.4, 0.3))), 0.7)
    tr.add(0.0, noise(rng, 0.03, 0.006, 2500), 0.3)
    tr.add(0.08, tone(600, 0.55, 0.2, glide_to=1800, vibrato=0.01,
                      harmonics=((1, 1.0), (2, 0.3)), attack_s=0.05), 0.45)
    for k in range(6):
        tr.add(0.2 + 0.06 * k, bell(2000 + 350 * k, 0.3, 0.05), 0.2)
    return tr


def reward(rng):
    tr = Track(1.1)
    for k, n in enumerate(("C5", "E5", "G5")):
        tr.add(0.1 * k, brass(note(n), 0.12, 0.5), 0.45)
    tr.add(0.3, brass(note("C6"), 0.8, 0.3), 0.55)
    tr.add(0.3, brass(note("G5"), 0.8, 0.3), 0.3)
    tr.add(0.3, noise(rng, 0.5, 0.12, 10000, highpass=5000), 0.08)
    return tr


def skill(rng):
    tr = Track(0.62)
    tr.add(0.0, tone(300, 0.6, 0.5, glide_to=1200, attack_s=0.08,
                     harmonics=((1, 1.0), (1.5, 0.3), (2, 0.2))), 0.5)
    sweep = noise(rng, 0.6, 0.5, 4000, attack_s=0.15, highpass=1000)
    tr.add(0.0, sweep, 0.4)
    return tr


CLIPS = {
    "UIMusic/UIButton": ui_button,
    "UIMusic/UITurnTableStart": ui_turntable_start,
    "UIMusic/UITurnTableEnd": ui_turntable_end,
    "SceneMusic/ObHit": ob_hit,
    "SceneMusic/ObSplintering": ob_splintering,
    "SceneMusic/ObSplinteringOther": ob_splintering_other,
    "SceneMusic/OpenFire": open_fire,
    "SceneMusic/ObExplosion": ob_explosion,
    "SceneMusic/ObReward": ob_reward,
    "SceneMusic/Fever": fever,
    "SceneMusic/GetCoin": get_coin,
    "SceneMusic/OpenBox": open_box,
    "SceneMusic/Reward": reward,
    "SceneMusic/Skill": skill,
}


def finish(tr):
    """Normalises to PEAK; one-shots get a short fade-in and fade-out so they never click."""
    peak = max(abs(s) for s in tr.buf) or 1.0
    out = [s * PEAK / peak for s in tr.buf]
    if not tr.loop:
        fade_in = int(0.001 * RATE)
        fade_out = min(int(0.02 * RATE), tr.n // 4)
        for i in range(fade_in):
            out[i] *= i / fade_in
        for i in range(fade_out):
            out[tr.n - 1 - i] *= i / fade_out
    return out


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767)))))
                      for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.join(here, "..", "..", "assets", "Resources", "Audio")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=default_out)
    args = parser.parse_args()
    for index, (name, make) in enumerate(CLIPS.items()):
        rng = random.Random(7919 + index)
        samples = finish(make(rng))
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, samples)
        print(f"{os.path.relpath(path)}: {len(samples) / RATE:.2f} s, {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
