#!/usr/bin/env python3
"""Synthesises the sound effects of the demo's battle at the cape into demo/sounds/effects/
(WAV, and Ogg Vorbis when `oggenc` is installed), by the battle's effect names: bSE0008 a
lantern broken, bSE0009 a light reaching the player, bSE0020 a lantern dropped, bSE0021 the
shade struck, bSE0022 a light put out, bSE0023 a light launched.

Standard library only; it borrows the synthesis of make_sounds.py. The output is committed.
    python3 demo/tools/make_battle_sounds.py
"""
import math

from make_sounds import mix_into, noise_swell, note, tone, write, RATE


def chirp(start, end, seconds, volume):
    """A tone gliding from one note to another."""

    out, phase = [], 0.0
    for i in range(int(seconds * RATE)):
        t = i / seconds / RATE
        phase += 2 * math.pi * note(start + (end - start) * t) / RATE
        out.append(volume * math.sin(phase) * (1 - t) * min(1.0, i / 100))
    return out


def main():
    write("effects", "bSE0008", [a + b for a, b in zip(tone(note(-5), 0.4, 0.3, 8),
                                               noise_swell(0.4, 21))])
    write("effects", "bSE0009", chirp(0, -14, 0.35, 0.4))
    write("effects", "bSE0020", [a + b for a, b in zip(tone(note(19), 0.5, 0.25, 6),
                                               tone(note(26), 0.5, 0.15, 7))])
    struck = [0.0] * int(0.4 * RATE)
    mix_into(struck, tone(note(-12), 0.4, 0.4, 10), 0)
    mix_into(struck, chirp(12, 0, 0.2, 0.2), 0.02)
    write("effects", "bSE0021", struck)
    write("effects", "bSE0022", chirp(24, 31, 0.18, 0.25))
    write("effects", "bSE0023", chirp(-2, 5, 0.25, 0.15))


if __name__ == "__main__":
    main()
