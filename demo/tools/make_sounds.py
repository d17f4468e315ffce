#!/usr/bin/env python3
"""Synthesises the demo game's music (demo/sounds/music/), sound effects and interface
sounds (demo/sounds/effects/) as WAV files, and encodes each to Ogg Vorbis when `oggenc`
(vorbis-tools) is installed.

Standard library only (`wave`, `math`, `random`); the output is committed, so the build
never runs this script. The voice line is made separately, see demo/README.md.
    python3 demo/tools/make_sounds.py
"""
import math
import os
import random
import shutil
import struct
import subprocess
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sounds")


def note(n):
    """Frequency of a note counted in semitones from A4."""
    return 440.0 * 2 ** (n / 12)


def tone(freq, seconds, volume=0.3, decay=3.0, harmonics=(1.0, 0.3, 0.1)):
    """A plucked tone: a few harmonics under an exponential decay."""
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        env = math.exp(-decay * t) * min(1.0, t * 200)
        out.append(volume * env * sum(a * math.sin(2 * math.pi * freq * (k + 1) * t)
                                      for k, a in enumerate(harmonics)))
    return out


def mix_into(track, sound, at):
    start = int(at * RATE)
    for i, s in enumerate(sound):
        if start + i < len(track):
            track[start + i] += s


def melody(chords, beat, bass_volume, seconds):
    """Arpeggiates each chord over four beats with a bass note under it."""
    track = [0.0] * int(seconds * RATE)
    t = 0.0
    while t < seconds:
        for chord in chords:
            mix_into(track, tone(note(chord[0] - 24), beat * 4, bass_volume, 1.0), t)
            for k in range(4):
                mix_into(track, tone(note(chord[k % len(chord)]), beat * 1.5, 0.18, 2.5), t + k * beat)
            t += beat * 4
    return track


def noise_swell(seconds, seed):
    rnd = random.Random(seed)
    out, low = [], 0.0
    for i in range(int(seconds * RATE)):
        t = i / seconds / RATE
        low += 0.08 * (rnd.uniform(-1, 1) - low)  # a soft low-pass keeps it sea-like
        out.append(low * 1.6 * math.sin(math.pi * t))
    return out


def knocks(count, gap):
    track = [0.0] * int((count * gap + 0.3) * RATE)
    for k in range(count):
        mix_into(track, tone(110, 0.25, 0.7, 25, (1.0, 0.5, 0.25, 0.1)), k * gap)
    return track


def write(folder, name, samples):
    os.makedirs(os.path.join(OUT, folder), exist_ok=True)
    path = os.path.join(OUT, folder, name + ".wav")
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.9 / peak if peak > 0.9 else 1.0
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s * scale * 32767)) for s in samples))
    if shutil.which("oggenc"):
        subprocess.run(["oggenc", "-Q", "-q", "3", "-o", os.path.join(OUT, folder, name + ".ogg"), path],
                       check=True)


def main():
    os.makedirs(OUT, exist_ok=True)
    # Music: BGM01 the title theme, BGM02 the story theme (loops after its first two seconds).
    write("music", "BGM01", melody([(3, 7, 10, 15), (0, 3, 7, 12), (-4, 0, 3, 8), (-2, 2, 5, 10)],
                          0.5, 0.2, 16.0))
    write("music", "BGM02", melody([(0, 4, 7, 12), (-3, 0, 4, 9), (-7, -3, 0, 5), (-5, -1, 2, 7)],
                          0.4, 0.15, 14.8))
    # Effects used by the story.
    write("effects", "SE_WAVE", noise_swell(2.5, 7))
    write("effects", "SE_KNOCK", knocks(3, 0.28))
    write("effects", "SE_CHIME", [a + b for a, b in zip(tone(note(15), 2.0, 0.3, 1.5),
                                             tone(note(22), 2.0, 0.2, 1.8))])
    # Interface sounds: 1 confirm, 2 back, 3 apply, 4 pointer onto an item, 5 a screen
    # opens, 6 a screen closes, 9 a quick action.
    blips = {1: (12, 19), 2: (7, 0), 3: (12, 16), 4: (24,), 5: (7, 12, 19), 6: (19, 12, 7), 9: (17,)}
    for number, notes in blips.items():
        track = [0.0] * int((0.06 * len(notes) + 0.15) * RATE)
        for k, n in enumerate(notes):
            mix_into(track, tone(note(n), 0.15, 0.25, 20), k * 0.06)
        write("effects", "SSE%02d" % number, track)


if __name__ == "__main__":
    main()
