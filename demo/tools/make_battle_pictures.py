#!/usr/bin/env python3
"""Draws the pictures of the demo's battle at the cape into demo/pictures/ as RGBA PNG: the
night field, the frame with its bars and gauge, the shade, the bullets, the buttons in their
four states, the blocker's lantern light, the effects, and the banners of the start, the win
and the loss.

Standard library only; it borrows the drawing of make_pictures.py. The output is committed.
    python3 demo/tools/make_battle_pictures.py
"""
import math
import os

import make_pictures
from make_pictures import H, OUT, W, mix, sea, sky, stars

GOLD = (250, 214, 110, 255)


class Canvas(make_pictures.Canvas):
    """Glows laid over glows: the blend kept within a byte where rounding would pass it."""

    def put(self, x, y, rgba):
        if not (0 <= x < self.w and 0 <= y < self.h) or rgba[3] <= 0:
            return
        i = (y * self.w + x) * 4
        r, g, b, a = rgba
        da = self.px[i + 3]
        oa = a + da * (255 - a) // 255
        for k, c in enumerate((r, g, b)):
            d = self.px[i + k]
            self.px[i + k] = min(255, (c * a + d * da * (255 - a) // 255) // max(oa, 1))
        self.px[i + 3] = oa


def field():
    c = Canvas(W, H)
    sky(c, (6, 8, 30), (40, 30, 80), 430)
    stars(c, 300, 430, 11)
    sea(c, 430, (6, 16, 44), (18, 30, 70), 12)
    # The lanes the shade's lights travel along.
    for k in range(7):
        y = 130 + 70 * k + 32
        c.rect(200, y - 1, 924, y + 1, (120, 140, 220, 70))
    c.rect(196, 120, 200, 620, (250, 214, 110, 160))  # the line the lights must not pass
    c.save("BG_CAPE")


def frame():
    c = Canvas(W, H)
    for k in range(6):
        a = 200 - 30 * k
        c.rect(k, k, W - k, k + 1, (110, 120, 170, a))
        c.rect(k, H - k - 1, W - k, H - k, (110, 120, 170, a))
        c.rect(k, k, k + 1, H - k, (110, 120, 170, a))
        c.rect(W - k - 1, k, W - k, H - k, (110, 120, 170, a))
    for x in (38, 629):
        c.round_rect(x - 4, 20, x + 361, 54, 6, (20, 20, 40, 220))
    for x in (72, 700):
        c.round_rect(x, 61, x + 234, 121, 10, (30, 34, 70, 210))
        c.round_rect(x + 3, 64, x + 231, 68, 2, (255, 255, 255, 60))
    c.round_rect(15, 211, 55, 630, 6, (20, 20, 40, 220))
    c.save("btl_frame")


def bars_and_gauge():
    for name, (top, bottom) in (("bt_hp_l", ((120, 240, 140), (40, 160, 80))),
                                ("bt_hp_r", ((250, 120, 110), (170, 40, 50)))):
        c = Canvas(357, 26)
        c.rows(0, 26, lambda y: mix(top, bottom, y / 25) + (255,))
        c.save(name)
    g = Canvas(32, 411)
    g.rows(0, 411, lambda y: mix((255, 240, 170), (230, 150, 40), y / 410) + (255,))
    g.save("bt_chargegauge")


def masks():
    """The shade's side shows right of x 520, the player's left of x 500, with a soft edge."""
    for name, inside in (("bt_mask_l", lambda x: x < 500), ("bt_mask_r", lambda x: x >= 520)):
        c = Canvas(1024, 768, (0, 0, 0, 255))
        for y in range(768):
            row = bytearray()
            for x in range(1024):
                m = 255 if inside(x) else 0
                row += bytes((0, 0, m, 255))  # the blue byte is the weight
            c.px[y * 1024 * 4:(y + 1) * 1024 * 4] = row
        c.save(name)


def shade():
    c = Canvas(300, 420)
    c.ellipse(150, 150, 110, 130, (40, 20, 70, 235))
    c.polygon([(40, 160), (260, 160), (290, 420), (230, 380), (190, 420), (150, 380),
               (110, 420), (70, 380), (10, 420)], (40, 20, 70, 235))
    for ex in (105, 195):
        c.ellipse(ex, 140, 18, 12, (255, 120, 220, 255))
        c.ellipse(ex, 140, 7, 7, (255, 255, 255, 255))
    c.save("BT_SHADE")


def orb(size, core, glow, name):
    c = Canvas(size, size)
    r = size // 2
    for k in range(6, 0, -1):
        c.ellipse(r, r, r * k / 6, r * k / 6, glow[:3] + (40 + 30 * (6 - k),))
    c.ellipse(r, r, r * 0.35, r * 0.35, core)
    c.save(name)


def bullets():
    orb(64, (255, 250, 220, 255), (250, 160, 60, 255), "BULLET1")
    orb(64, (255, 230, 230, 255), (230, 50, 60, 255), "BULLET2")
    orb(64, (240, 220, 255, 255), (150, 70, 230, 255), "BULLET3")
    for n in range(1, 7):  # appearing: a light that grows
        for name, glow in (("ef_250_%02d", (250, 160, 60)), ("ef_251_%02d", (230, 50, 60))):
            c = Canvas(64, 64)
            c.ellipse(32, 32, 5 * n, 5 * n, glow + (60 + 30 * n,))
            c.save(name % n)
    for n in range(1, 9):  # destroyed: a ring that widens and fades
        c = Canvas(64, 64)
        a = 255 - 28 * n
        c.ellipse(32, 32, 4 + 3.5 * n, 4 + 3.5 * n, (255, 240, 200, a))
        c.ellipse(32, 32, 1 + 3.5 * n, 1 + 3.5 * n, (0, 0, 0, 0))
        c.save("ef_260_%02d" % n)
    for n in range(1, 9):  # a light that reaches the player: a red burst
        c = Canvas(256, 256)
        c.ellipse(128, 128, 20 + 12 * n, 20 + 12 * n, (255, 60, 60, 230 - 25 * n))
        c.save("ef_211_%02d" % n)


def lantern():
    """The blocker: a lantern's light ring dropped into a lane, brightest as it lands."""
    for n in range(1, 16):
        c = Canvas(96, 96)
        a = 250 - 12 * n
        c.ellipse(48, 48, 44, 44, (250, 214, 110, a // 3))
        c.ellipse(48, 48, 30, 30, (255, 240, 170, a))
        c.ellipse(48, 48, 22, 22, (0, 0, 0, 0))
        c.rect(44, 6, 52, 90, (255, 250, 220, a))
        c.save("ef_201_%02d" % n)


def guard():
    for n in range(1, 5):
        c = Canvas(160, 440)
        for k in range(3):
            x = 40 + 30 * k
            c.shape(x - 8, 0, x + 8, 440,
                    lambda px, py, x=x: 1.0 - abs(px - x - 20 * math.sin((py + 40 * n) / 60)) / 6,
                    (140, 220, 255, 150 - 30 * k))
        c.save("defence%d" % n)


def sweep():
    """The sweep of special 2: a beam along the lane, fading over its 15 pictures."""
    for n in range(1, 16):
        c = Canvas(840, 300)
        a = 240 - 14 * n
        c.round_rect(0, 120, 840, 180, 30, (255, 240, 170, max(a, 10)))
        c.round_rect(0, 140, 840, 160, 10, (255, 255, 255, max(a, 10)))
        c.save("ef_206_%02d" % n)


def buttons():
    looks = {"A": ((40, 50, 100), (200, 210, 255)), "B": ((40, 40, 50), (110, 110, 130)),
             "C": ((70, 100, 190), (255, 255, 255)), "D": ((200, 150, 50), (255, 240, 170))}
    for name, word in (("BTN_GD", "GUARD"), ("BTN1", "BLAST"), ("BTN2", "SWEEP"),
                       ("BTN3", "CLEAR"), ("BTN_SP", "FINISH")):
        for letter, (fill, edge) in looks.items():
            c = Canvas(100, 70)
            c.round_rect(0, 0, 100, 70, 10, edge + (255,))
            c.round_rect(3, 3, 97, 67, 8, fill + (255,))
            c.text(50 - len(word) * 6 + 1, 28, word, 2, edge + (255,))
            c.save(name + letter)


def frames_around():
    chg = Canvas(W, H)
    dmg_l, dmg_r = Canvas(640, H), Canvas(640, H)
    for k in range(24):
        a = 150 - 6 * k
        chg.rect(k, k, W - k, k + 1, GOLD[:3] + (a,))
        chg.rect(k, H - k - 1, W - k, H - k, GOLD[:3] + (a,))
        chg.rect(k, k, k + 1, H - k, GOLD[:3] + (a,))
        chg.rect(W - k - 1, k, W - k, H - k, GOLD[:3] + (a,))
        dmg_l.rect(k, 0, k + 1, H, (255, 40, 40, a))
        dmg_r.rect(639 - k, 0, 640 - k, H, (255, 60, 200, a))
    chg.save("btl_frame_chg")
    dmg_l.save("btl_frame_dmg_l")
    dmg_r.save("btl_frame_dmg_r")


def banners():
    for name, word, colour in (("BT_START", "THE SHADE RISES", (140, 120, 255)),
                               ("BT_WIN", "THE SHADE FADES", GOLD[:3]),
                               ("BT_LOSE", "DRIVEN BACK", (220, 80, 80))):
        c = Canvas(640, 140)
        c.round_rect(0, 0, 640, 140, 20, (10, 10, 30, 210))
        c.round_rect(6, 6, 634, 134, 16, colour + (255,))
        c.round_rect(12, 12, 628, 128, 12, (10, 10, 30, 230))
        c.text(320 - len(word) * 15 + 3, 52, word, 5, colour + (255,))
        c.save(name)


def main():
    os.makedirs(OUT, exist_ok=True)
    field()
    frame()
    bars_and_gauge()
    masks()
    shade()
    bullets()
    lantern()
    guard()
    sweep()
    buttons()
    frames_around()
    banners()


if __name__ == "__main__":
    main()
