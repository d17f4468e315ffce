#!/usr/bin/env python3
"""Draws every picture of the zefr demo game into demo/pictures/ as RGBA PNG.

Standard library only (zlib + struct), so it runs anywhere Python 3 does. The output is
committed; the build never runs this script. Run it again after changing a drawing:
    python3 demo/tools/make_pictures.py
"""
import math
import os
import random
import struct
import zlib

W, H = 1280, 720
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pictures")


class Canvas:
    def __init__(self, w, h, rgba=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = bytearray(bytes(rgba) * (w * h))

    def put(self, x, y, rgba):
        """Blends one pixel over what is there (straight alpha)."""
        if not (0 <= x < self.w and 0 <= y < self.h):
            return
        i = (y * self.w + x) * 4
        r, g, b, a = rgba
        if a >= 255:
            self.px[i:i + 4] = bytes((r, g, b, 255))
            return
        if a <= 0:
            return
        da = self.px[i + 3]
        oa = a + da * (255 - a) // 255
        for k, c in enumerate((r, g, b)):
            d = self.px[i + k]
            self.px[i + k] = (c * a + d * da * (255 - a) // 255) // max(oa, 1)
        self.px[i + 3] = oa

    def rows(self, y0, y1, colour_of_row):
        """Fills whole rows at once: colour_of_row(y) gives an opaque colour."""
        for y in range(max(0, y0), min(self.h, y1)):
            self.px[y * self.w * 4:(y + 1) * self.w * 4] = bytes(colour_of_row(y)) * self.w

    def rect(self, x0, y0, x1, y1, rgba):
        for y in range(max(0, y0), min(self.h, y1)):
            if rgba[3] >= 255:
                a, b = max(0, x0), min(self.w, x1)
                if a < b:
                    self.px[(y * self.w + a) * 4:(y * self.w + b) * 4] = bytes(rgba) * (b - a)
            else:
                for x in range(max(0, x0), min(self.w, x1)):
                    self.put(x, y, rgba)

    def shape(self, x0, y0, x1, y1, coverage, rgba):
        """Fills where coverage(x, y) (0..1, sampled at the pixel centre) is positive."""
        for y in range(max(0, int(y0)), min(self.h, int(y1) + 1)):
            for x in range(max(0, int(x0)), min(self.w, int(x1) + 1)):
                c = coverage(x + 0.5, y + 0.5)
                if c > 0:
                    self.put(x, y, rgba[:3] + (int(rgba[3] * min(c, 1.0)),))

    def ellipse(self, cx, cy, rx, ry, rgba):
        def cov(x, y):
            d = math.hypot((x - cx) / rx, (y - cy) / ry)
            return (1.0 - d) * min(rx, ry) + 0.5
        self.shape(cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1, cov, rgba)

    def round_rect(self, x0, y0, x1, y1, radius, rgba):
        def cov(x, y):
            dx = max(x0 + radius - x, 0, x - (x1 - radius))
            dy = max(y0 + radius - y, 0, y - (y1 - radius))
            return radius - math.hypot(dx, dy) + 0.5
        self.shape(x0, y0, x1, y1, cov, rgba)

    def polygon(self, points, rgba):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]

        def inside(x, y):
            hit = False
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    hit = not hit
            return 1.0 if hit else 0.0
        self.shape(min(xs), min(ys), max(xs), max(ys), inside, rgba)

    def text(self, x, y, words, scale, rgba):
        """Draws capitals and digits from the small block font below."""
        for ch in words:
            glyph = FONT.get(ch)
            if glyph:
                for gy, line in enumerate(glyph):
                    for gx, bit in enumerate(line):
                        if bit == "#":
                            self.rect(x + gx * scale, y + gy * scale,
                                      x + (gx + 1) * scale, y + (gy + 1) * scale, rgba)
            x += 6 * scale

    def save(self, name):
        raw = b"".join(b"\0" + bytes(self.px[y * self.w * 4:(y + 1) * self.w * 4])
                       for y in range(self.h))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
        png = (b"\x89PNG\r\n\x1a\n" +
               chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)) +
               chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
        with open(os.path.join(OUT, name + ".png"), "wb") as f:
            f.write(png)


FONT = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "I": [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    " ": ["....."] * 7,
    "%": ["##..#", "##.#.", "...#.", "..#..", ".#...", ".#.##", "#..##"],
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": ["#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "6": ["..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."],
}


def mix(a, b, t):
    return tuple(int(a[k] + (b[k] - a[k]) * t) for k in range(len(a)))


def sky(c, top, bottom, horizon):
    c.rows(0, horizon, lambda y: mix(top, bottom, y / max(horizon - 1, 1)) + (255,))


def stars(c, count, horizon, seed):
    rnd = random.Random(seed)
    for _ in range(count):
        x, y = rnd.randrange(c.w), rnd.randrange(horizon)
        c.put(x, y, (255, 255, 230, rnd.randrange(120, 255)))


def sea(c, horizon, near, far, seed):
    c.rows(horizon, c.h, lambda y: mix(far, near, (y - horizon) / (c.h - horizon)) + (255,))
    rnd = random.Random(seed)
    for _ in range(260):
        y = rnd.randrange(horizon + 4, c.h)
        x = rnd.randrange(c.w)
        length = 10 + (y - horizon) // 6
        c.rect(x, y, x + length, y + 2, (255, 255, 255, 60))


def lighthouse(c, x, base, height, lit):
    top = base - height
    c.polygon([(x - 40, base), (x + 40, base), (x + 24, top), (x - 24, top)], (236, 232, 224, 255))
    for k in range(1, 4):
        y = top + height * k // 4
        c.rect(x - 40, y - 14, x + 40, y, (196, 64, 56, 255))
    c.rect(x - 30, top - 46, x + 30, top, (60, 60, 72, 255))
    c.rect(x - 22, top - 40, x + 22, top - 6, (255, 236, 150, 255) if lit else (120, 140, 160, 255))
    c.polygon([(x - 36, top - 46), (x + 36, top - 46), (x, top - 80)], (60, 60, 72, 255))
    if lit:
        c.polygon([(x + 20, top - 30), (c.w, top - 140), (c.w, top + 60)], (255, 240, 170, 70))


def title_picture():
    c = Canvas(W, H)
    sky(c, (10, 14, 44), (52, 40, 96), 470)
    stars(c, 400, 470, 1)
    sea(c, 470, (8, 20, 52), (20, 36, 84), 2)
    c.polygon([(820, 470), (1280, 470), (1280, 430), (1060, 400), (900, 440)], (20, 20, 30, 255))
    lighthouse(c, 1080, 410, 240, True)
    c.text(120, 140, "ZEFR DEMO", 14, (255, 244, 214, 255))
    c.text(126, 270, "THE LIGHTHOUSE LETTER", 5, (200, 210, 255, 255))
    c.save("BG_TITLE")
    return c


def shore_picture():
    c = Canvas(W, H)
    sky(c, (96, 164, 232), (200, 228, 250), 380)
    c.ellipse(220, 120, 56, 56, (255, 246, 200, 255))
    for cx, cy in ((520, 110), (900, 170), (1120, 90)):
        for dx, r in ((-50, 36), (0, 50), (50, 38)):
            c.ellipse(cx + dx, cy, r * 1.4, r * 0.7, (255, 255, 255, 220))
    sea(c, 380, (40, 120, 170), (60, 150, 200), 3)
    c.polygon([(0, 560), (1280, 500), (1280, 720), (0, 720)], (232, 210, 160, 255))
    lighthouse(c, 1040, 390, 220, False)
    c.save("BG_SHORE")
    return c


def room_picture():
    c = Canvas(W, H)
    c.rows(0, 520, lambda y: mix((226, 204, 170), (196, 170, 136), y / 520) + (255,))
    c.rows(520, H, lambda y: mix((124, 84, 56), (92, 60, 40), (y - 520) / 200) + (255,))
    for x in range(0, W, 120):
        c.rect(x, 520, x + 4, H, (80, 52, 34, 255))
    c.rect(460, 90, 820, 360, (110, 80, 60, 255))
    c.rect(476, 106, 804, 344, (150, 196, 236, 255))
    c.rect(636, 106, 644, 344, (110, 80, 60, 255))
    c.rect(476, 221, 804, 229, (110, 80, 60, 255))
    c.rect(120, 380, 420, 400, (140, 96, 64, 255))
    c.rect(140, 400, 156, 560, (120, 80, 52, 255))
    c.rect(384, 400, 400, 560, (120, 80, 52, 255))
    c.rect(200, 340, 300, 380, (250, 250, 240, 255))
    c.rect(206, 346, 294, 350, (150, 150, 170, 255))
    c.ellipse(960, 300, 70, 70, (240, 236, 220, 255))
    c.ellipse(960, 300, 62, 62, (250, 248, 240, 255))
    c.rect(958, 250, 962, 302, (40, 40, 40, 255))
    c.rect(958, 298, 1000, 302, (40, 40, 40, 255))
    c.save("BG_ROOM")
    return c


# The places of the keeper's room that its click map offers: the window, the desk, the clock.
ROOM_SPOTS = [(450, 80, 830, 370), (110, 330, 430, 500), (880, 220, 1040, 380)]


def room_spots_lit(room):
    """The keeper's room as its click map lights it: each spot glows warm inside a golden
    frame (the map's hover picture)."""
    c = Canvas(W, H)
    c.px[:] = room.px
    for x0, y0, x1, y1 in ROOM_SPOTS:
        c.rect(x0, y0, x1, y1, (255, 232, 160, 80))
        for a, b, d, e in ((x0, y0, x1, y0 + 4), (x0, y1 - 4, x1, y1),
                           (x0, y0, x0 + 4, y1), (x1 - 4, y0, x1, y1)):
            c.rect(a, b, d, e, (236, 180, 60, 255))
    c.save("MAP_ROOM_LIT")


def cape(c, rock, lit):
    """The cape seen from the sea, with its lighthouse."""
    c.polygon([(600, 420), (1280, 420), (1280, 340), (900, 330), (700, 380)], rock)
    lighthouse(c, 980, 340, 250, lit)


def night_picture():
    c = Canvas(W, H)
    sky(c, (4, 6, 24), (24, 28, 70), 420)
    stars(c, 600, 420, 4)
    c.ellipse(300, 140, 44, 44, (250, 250, 236, 255))
    c.ellipse(318, 130, 40, 40, (10, 12, 34, 255))
    sea(c, 420, (4, 10, 30), (12, 22, 60), 5)
    cape(c, (12, 12, 20, 255), True)
    c.save("BG_NIGHT")
    return c


def dawn_picture():
    """The cape at dawn: a picture the story never shows, so the gallery keeps it locked."""
    c = Canvas(W, H)
    sky(c, (70, 90, 160), (250, 180, 140), 420)
    c.ellipse(260, 410, 60, 60, (255, 220, 160, 255))
    sea(c, 420, (60, 70, 120), (120, 110, 150), 6)
    cape(c, (40, 36, 50, 255), False)
    c.save("BG_DAWN")
    return c


# Where the mouth pictures lie on a character's body picture (a sprite-set face offset).
MOUTH_X, MOUTH_Y, MOUTH_W, MOUTH_H = 178, 244, 64, 40
# The face shown beside the message window is the head cut out of the body picture.
FACE_X, FACE_Y, FACE_W, FACE_H = 90, 56, 240, 240


def character(prefix, body, hair, eyes, long_hair):
    """A body picture without a mouth, the head alone for the face beside the window, the
    mouths that _sprset lays over both, and the two whole sprites A (plain) and B (smiling)."""
    cw, ch = 420, 640
    c = Canvas(cw, ch)
    cx = cw // 2
    if long_hair:
        c.round_rect(cx - 110, 110, cx + 110, 400, 60, hair + (255,))
    c.polygon([(cx - 150, ch), (cx + 150, ch), (cx + 110, 330), (cx - 110, 330)], body + (255,))
    c.round_rect(cx - 120, 320, cx + 120, 420, 50, body + (255,))
    c.rect(cx - 24, 270, cx + 24, 330, (250, 220, 196, 255))
    c.ellipse(cx, 200, 100, 112, (252, 228, 206, 255))
    c.ellipse(cx, 130, 112, 70, hair + (255,))
    c.polygon([(cx - 112, 130), (cx - 60, 170), (cx - 20, 130)], hair + (255,))
    c.polygon([(cx + 112, 130), (cx + 40, 176), (cx + 10, 130)], hair + (255,))
    for side in (-1, 1):
        c.ellipse(cx + side * 40, 210, 16, 22, eyes + (255,))
        c.ellipse(cx + side * 36, 202, 5, 6, (255, 255, 255, 255))
        c.ellipse(cx + side * 64, 246, 16, 8, (250, 160, 160, 110))
    c.save(prefix + "BODY")
    face = Canvas(FACE_W, FACE_H)
    for y in range(FACE_H):
        for x in range(FACE_W):
            i = ((FACE_Y + y) * cw + FACE_X + x) * 4
            face.put(x, y, tuple(c.px[i:i + 4]))
    face.save(prefix + "FACE")
    mx = cx - MOUTH_X
    plain = Canvas(MOUTH_W, MOUTH_H)
    plain.rect(mx - 16, 262 - MOUTH_Y, mx + 16, 266 - MOUTH_Y, (170, 90, 90, 255))
    plain.save(prefix + "PLAIN")
    smile = Canvas(MOUTH_W, MOUTH_H)
    smile.shape(0, 0, MOUTH_W, MOUTH_H,
                lambda x, y: 1.0 if 250 - MOUTH_Y < y and
                math.hypot((x - mx) / 30, (y - (252 - MOUTH_Y)) / 22) < 1 else 0.0,
                (190, 80, 90, 255))
    smile.save(prefix + "SMILE")
    # Whole sprites, body and mouth in one picture, for scripts that name a picture directly.
    for letter, mouth in (("A", plain), ("B", smile)):
        whole = Canvas(cw, ch)
        whole.px[:] = c.px
        for y in range(MOUTH_H):
            for x in range(MOUTH_W):
                i = (y * MOUTH_W + x) * 4
                whole.put(MOUTH_X + x, MOUTH_Y + y, tuple(mouth.px[i:i + 4]))
        whole.save(prefix + letter)


def window_skin():
    c = Canvas(1200, 200)
    c.round_rect(0, 0, 1200, 200, 24, (230, 236, 255, 230))
    c.round_rect(4, 4, 1196, 196, 20, (16, 24, 56, 210))
    c.rect(32, 10, 1168, 12, (150, 170, 230, 160))
    c.save("sys_tw")
    n = Canvas(240, 44)
    n.round_rect(0, 0, 240, 44, 12, (240, 200, 120, 255))
    n.round_rect(3, 3, 237, 41, 10, (60, 40, 90, 240))
    n.save("sys_np")
    frames = 8
    m = Canvas(24 * frames, 24)
    for k in range(frames):
        lift = int(4 * math.sin(k * 2 * math.pi / frames))
        cx, cy = 24 * k + 12, 12 - lift
        m.polygon([(cx, cy - 8), (cx + 7, cy), (cx, cy + 8), (cx - 7, cy)], (255, 236, 160, 255))
    m.save("sys_clickw")
    parts = Canvas(48, 48)
    parts.round_rect(0, 0, 48, 48, 12, (230, 236, 255, 230))
    parts.round_rect(3, 3, 45, 45, 10, (16, 24, 56, 220))
    parts.save("win_parts")
    for name, fill in (("sys_sel", (30, 40, 90, 220)), ("sys_sel2", (200, 120, 60, 240))):
        s = Canvas(500, 40)
        s.round_rect(0, 0, 500, 40, 18, (240, 240, 255, 230))
        s.round_rect(3, 3, 497, 37, 15, fill)
        s.save(name)


def backlog_pictures():
    """The backlog screen: a dark backdrop, a scroll bar with its knob and arrow buttons, a
    replay mark for voices, the BACK button and the line above a speaker."""
    base = Canvas(1280, 720)
    base.rect(0, 0, 1280, 720, (8, 12, 32, 225))
    base.round_rect(56, 40, 1136, 700, 16, (150, 170, 230, 120))
    base.round_rect(59, 43, 1133, 697, 13, (12, 18, 44, 235))
    base.save("sys_bl_base")
    bar = Canvas(32, 520)
    bar.round_rect(8, 0, 24, 520, 8, (60, 70, 120, 255))
    bar.save("sys_bl_bar")
    knob = Canvas(32, 40)
    knob.round_rect(2, 0, 30, 40, 8, (230, 236, 255, 255))
    knob.round_rect(5, 3, 27, 37, 6, (150, 170, 230, 255))
    knob.save("sys_bl_cur")
    for name, points, fill in (("up", ((16, 8), (26, 24), (6, 24)), None),
                               ("down", ((16, 24), (26, 8), (6, 8)), None)):
        for state, colour in (("1", (150, 170, 230, 255)), ("2", (255, 230, 160, 255))):
            b = Canvas(32, 32)
            b.round_rect(0, 0, 32, 32, 8, (24, 34, 80, 255))
            b.polygon(points, colour)
            b.save("sys_bl_%s%s" % (name, state))
    for state, colour in (("1", (150, 170, 230, 255)), ("2", (255, 230, 160, 255))):
        v = Canvas(32, 32)
        v.round_rect(0, 0, 32, 32, 8, (24, 34, 80, 255))
        v.polygon(((10, 7), (26, 16), (10, 25)), colour)
        v.save("sys_bl_vr%s" % state)
        e = Canvas(100, 32)
        e.round_rect(0, 0, 100, 32, 8, colour)
        e.round_rect(2, 2, 98, 30, 6, (24, 34, 80, 255))
        e.text(50 - 4 * 6 + 1, 9, "BACK", 2, colour)
        e.save("sys_bl_end%s" % state)
    line = Canvas(1040, 2)
    line.rect(0, 0, 1040, 2, (150, 170, 230, 160))
    line.save("sys_bl_line")


# Quick buttons on the window: number, label. Their positions are in config.txt.
QUICK_BUTTONS = ((1, "SKIP"), (3, "LOG"), (4, "AUTO"), (5, "QSAVE"), (6, "QLOAD"), (7, "SAVE"),
                 (8, "LOAD"), (9, "CFG"))


def quick_buttons():
    for number, label in QUICK_BUTTONS:
        for state, (edge, fill, ink) in zip("ABC", (((150, 170, 230), (24, 34, 80), (220, 228, 255)),
                                                    ((255, 230, 160), (60, 60, 130), (255, 244, 200)),
                                                    ((255, 200, 120), (200, 120, 60), (255, 255, 255)))):
            b = Canvas(80, 28)
            b.round_rect(0, 0, 80, 28, 8, edge + (255,))
            b.round_rect(2, 2, 78, 26, 6, fill + (255,))
            b.text(40 - len(label) * 6 + 1, 7, label, 2, ink + (255,))
            b.save("SYS_QB%02d%s" % (number, state))


def confirmation_panel():
    p = Canvas(560, 220)
    p.round_rect(0, 0, 560, 220, 24, (230, 236, 255, 235))
    p.round_rect(4, 4, 556, 216, 20, (16, 24, 56, 235))
    p.save("sys_panel")
    for name, label in (("y", "YES"), ("n", "NO"), ("o", "OK")):
        for state, (edge, fill, ink) in zip("12", (((150, 170, 230), (24, 34, 80), (220, 228, 255)),
                                                   ((255, 230, 160), (200, 120, 60), (255, 255, 255)))):
            b = Canvas(140, 44)
            b.round_rect(0, 0, 140, 44, 12, edge + (255,))
            b.round_rect(3, 3, 137, 41, 10, fill + (255,))
            b.text(70 - len(label) * 9 + 2, 12, label, 3, ink + (255,))
            b.save("sys_panel_%s%s" % (name, state))


def manpu_pictures():
    """The sweat drop the keeper's room shows beside a face: a drop, then the drop running."""
    for number, (w, h) in ((1, (28, 40)), (2, (24, 48))):
        c = Canvas(w, h)
        cx, r = w // 2, w // 2 - 2
        c.ellipse(cx, h - r - 2, r, r, (150, 210, 255, 235))
        c.polygon([(cx - r + 1, h - r - 4), (cx + r - 1, h - r - 4), (cx, 1)], (150, 210, 255, 235))
        c.rect(cx - r // 2, h - r - 6, cx - r // 2 + 3, h - r + 2, (255, 255, 255, 255))
        c.save("MP_SWEAT%d" % number)


# The save/load screen (positions as in config.txt): ten page tabs, the buttons along the
# bottom and the slots' frames; the backdrop shows them dim, the sheets lit.
SAVE_TABS = [(60 + 56 * j, 60, 108 + 56 * j, 92) for j in range(10)]
SAVE_BUTTONS = (("DELETE", (60, 650, 200, 690)), ("COPY", (220, 650, 340, 690)),
                ("MOVE", (360, 650, 480, 690)), ("PREV", (500, 650, 600, 690)),
                ("NEXT", (620, 650, 720, 690)), ("SAVE", (780, 650, 900, 690)),
                ("LOAD", (920, 650, 1040, 690)), ("CLOSE", (1080, 650, 1220, 690)))


def save_screen_sheet(heading, tint, lit):
    """The whole screen's tabs and buttons, dim on the backdrop or lit on a sheet."""
    c = Canvas(W, H)
    if not lit:
        c.rows(0, H, lambda y: mix((10, 14, 36), tint, y / H) + (255,))
        c.round_rect(40, 40, 1240, 706, 18, (150, 170, 230, 90))
        c.round_rect(43, 43, 1237, 703, 15, (8, 12, 32, 200))
        c.text(1240 - 40 - len(heading) * 24, 60, heading, 4, (220, 228, 255, 255))
    edge, fill, ink = (((255, 230, 160), (200, 120, 60), (255, 255, 255)) if lit else
                       ((110, 125, 180), (24, 34, 80), (170, 180, 220)))
    boxes = [(str(j + 1), box) for j, box in enumerate(SAVE_TABS)] + list(SAVE_BUTTONS)
    for label, (x0, y0, x1, y1) in boxes:
        c.round_rect(x0, y0, x1, y1, 8, edge + (255,))
        c.round_rect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, 6, fill + (255,))
        c.text((x0 + x1) // 2 - len(label) * 6 + 1, (y0 + y1) // 2 - 7, label, 2, ink + (255,))
    return c


def save_screen_pictures():
    for prefix, heading, tint in (("sys_sv", "SAVE", (30, 40, 90)), ("sys_ld", "LOAD", (80, 30, 50))):
        save_screen_sheet(heading, tint, False).save(prefix + "1")
        save_screen_sheet(heading, tint, True).save(prefix + "2")
    for name, edge, fill in (("sys_sv3", (110, 125, 180, 255), (16, 22, 52, 230)),
                             ("sys_sv4", (255, 230, 160, 255), (40, 52, 110, 235))):
        f = Canvas(560, 96)
        f.round_rect(0, 0, 560, 96, 10, edge)
        f.round_rect(2, 2, 558, 94, 8, fill)
        f.save(name)
    mark = Canvas(52, 24)
    mark.round_rect(0, 0, 52, 24, 8, (255, 200, 120, 255))
    mark.round_rect(2, 2, 50, 22, 6, (200, 80, 60, 255))
    mark.text(26 - 3 * 6 + 1, 5, "NEW", 2, (255, 255, 255, 255))
    mark.save("sys_sv_latest")


# The configuration screen (positions as in config.txt): a page over the upper part of the
# screen, so the message window shows below it while its colour changes. Sliders are grooves
# with a knob; the lit page shows every control lit.
CONFIG_SLIDERS = (("TEXT SPEED", (330, 66, 610, 90)), ("AUTO SPEED", (330, 106, 610, 130)),
                  ("MASTER", (330, 146, 610, 170)), ("MUSIC", (330, 186, 610, 210)),
                  ("VOICE", (330, 226, 610, 250)), ("EFFECTS", (330, 266, 610, 290)),
                  ("WINDOW", (330, 306, 610, 330)), ("RED", (900, 106, 1180, 130)),
                  ("GREEN", (900, 146, 1180, 170)), ("BLUE", (900, 186, 1180, 210)))
# Each slider's minus and plus buttons: squares this big at these offsets from its left.
CONFIG_STEP_MINUS, CONFIG_STEP_PLUS, CONFIG_STEP_SIZE = -36, 288, 24
CONFIG_BUTTONS = (("ON", (1000, 62, 1100, 94)), ("WINDOW", (900, 262, 1000, 294)),
                  ("FULL", (1010, 262, 1090, 294)), ("MAX", (1100, 262, 1180, 294)),
                  ("DEFAULT", (80, 410, 240, 450)), ("VOICES", (260, 410, 420, 450)),
                  ("OK", (900, 410, 1040, 450)), ("CANCEL", (1060, 410, 1200, 450)))
# The voice page (positions as in scenario/_system.S): each speaking character's PLAY and MUTE
# buttons and volume slider, and BACK to the main page where the main page has VOICES.
VOICE_ROWS = (("MINA", 80), ("TOBI", 140))
VOICE_PLAY, VOICE_MUTE, VOICE_BUTTON = (160, 0), (240, 0), (70, 32)
VOICE_SLIDER, VOICE_SLIDER_SIZE = (340, 4), (280, 24)
VOICE_BACK = (260, 410, 420, 450)


def config_page(lit):
    c = Canvas(W, H)
    edge, fill, ink = (((255, 230, 160), (200, 120, 60), (255, 255, 255)) if lit else
                       ((110, 125, 180), (24, 34, 80), (170, 180, 220)))
    if not lit:
        config_frame(c, "CONFIG", ink)
        c.text(800, 70, "COLOUR", 2, ink + (255,))
        c.text(800, 240, "SCREEN", 2, ink + (255,))
    for label, (x0, y0, x1, y1) in CONFIG_SLIDERS:
        if not lit:
            lx = 80 if x0 < 800 else 800
            c.text(lx, y0 + 5, label, 2, ink + (255,))
        c.round_rect(x0, y0 + 8, x1, y1 - 8, 4, edge + (255,))
        for plus, dx in ((False, CONFIG_STEP_MINUS), (True, CONFIG_STEP_PLUS)):
            bx, s = x0 + dx, CONFIG_STEP_SIZE
            c.round_rect(bx, y0, bx + s, y0 + s, 5, edge + (255,))
            c.round_rect(bx + 2, y0 + 2, bx + s - 2, y0 + s - 2, 4, fill + (255,))
            c.rect(bx + 6, y0 + s // 2 - 1, bx + s - 6, y0 + s // 2 + 1, ink + (255,))
            if plus:
                c.rect(bx + s // 2 - 1, y0 + 6, bx + s // 2 + 1, y0 + s - 6, ink + (255,))
    for label, (x0, y0, x1, y1) in CONFIG_BUTTONS:
        c.round_rect(x0, y0, x1, y1, 8, edge + (255,))
        c.round_rect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, 6, fill + (255,))
        c.text((x0 + x1) // 2 - len(label) * 6 + 1, (y0 + y1) // 2 - 7, label, 2, ink + (255,))
    return c


def config_frame(c, heading, ink):
    """The page's panel over the upper part of the screen, with its heading."""
    c.round_rect(40, 20, 1240, 480, 18, (150, 170, 230, 200))
    c.round_rect(43, 23, 1237, 477, 15, (10, 14, 40, 235))
    c.text(1240 - 40 - len(heading) * 24, 336, heading, 4, (220, 228, 255, 255))


def voice_page(lit):
    c = Canvas(W, H)
    edge, fill, ink = (((255, 230, 160), (200, 120, 60), (255, 255, 255)) if lit else
                       ((110, 125, 180), (24, 34, 80), (170, 180, 220)))
    if not lit:
        config_frame(c, "VOICES", ink)
    buttons = [("BACK", VOICE_BACK)]
    for name, y in VOICE_ROWS:
        if not lit:
            c.text(80, y + 9, name, 2, ink + (255,))
        for label, (dx, dy) in (("PLAY", VOICE_PLAY), ("MUTE", VOICE_MUTE)):
            buttons.append((label, (80 + dx, y + dy, 80 + dx + VOICE_BUTTON[0],
                                    y + dy + VOICE_BUTTON[1])))
        x0, y0 = 80 + VOICE_SLIDER[0], y + VOICE_SLIDER[1]
        c.round_rect(x0, y0 + 8, x0 + VOICE_SLIDER_SIZE[0], y0 + VOICE_SLIDER_SIZE[1] - 8, 4,
                     edge + (255,))
    for label, (x0, y0, x1, y1) in buttons:
        c.round_rect(x0, y0, x1, y1, 8, edge + (255,))
        c.round_rect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, 6, fill + (255,))
        c.text((x0 + x1) // 2 - len(label) * 6 + 1, (y0 + y1) // 2 - 7, label, 2, ink + (255,))
    return c


def config_pictures():
    config_page(False).save("sys_cfg1")
    config_page(True).save("sys_cfg2")
    voice_page(False).save("sys_pv1")
    voice_page(True).save("sys_pv2")
    knob = Canvas(16, 24)
    knob.round_rect(0, 0, 16, 24, 5, (255, 244, 200, 255))
    knob.round_rect(3, 3, 13, 21, 3, (200, 120, 60, 255))
    knob.save("sys_cfg3")


# The extras (positions as in scenario/_view.S): the pictures page shows the backgrounds as
# thumbnails in a grid of three by two, the music room two tracks and its buttons; both have
# the page tabs and the exit button along the bottom. Backdrops show them dim, sheets lit.
GALLERY_THUMBS = [(120 + 360 * (i % 3), 140 + 230 * (i // 3)) for i in range(6)]
GALLERY_TABS = (("PICTURES", (60, 650, 280, 690)), ("MUSIC", (300, 650, 520, 690)),
                ("EXIT", (1080, 650, 1220, 690)))
MUSIC_TRACKS = (("1  THE LIGHTHOUSE", (200, 150, 1080, 220)), ("2  THE SHORE", (200, 250, 1080, 320)))
MUSIC_BUTTONS = (("PLAY", (200, 500, 340, 540)), ("PAUSE", (360, 500, 500, 540)),
                 ("STOP", (520, 500, 660, 540)), ("PREV", (760, 500, 900, 540)),
                 ("NEXT", (920, 500, 1060, 540)))


def thumbnail(picture, w, h):
    """The picture shrunk by taking every n-th pixel, opaque."""
    c = Canvas(w, h)
    for y in range(h):
        sy = y * picture.h // h
        for x in range(w):
            i = (sy * picture.w + x * picture.w // w) * 4
            c.px[(y * w + x) * 4:(y * w + x) * 4 + 4] = picture.px[i:i + 3] + b"\xff"
    return c


def extras_sheet(heading, boxes, lit):
    c = Canvas(W, H)
    if not lit:
        c.rows(0, H, lambda y: mix((12, 16, 40), (40, 30, 70), y / H) + (255,))
        c.text(60, 50, heading, 5, (255, 244, 214, 255))
    edge, fill, ink = (((255, 230, 160), (200, 120, 60), (255, 255, 255)) if lit else
                       ((110, 125, 180), (24, 34, 80), (170, 180, 220)))
    for label, (x0, y0, x1, y1) in boxes:
        c.round_rect(x0, y0, x1, y1, 8, edge + (255,))
        c.round_rect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, 6, fill + (255,))
        if label:
            c.text(x0 + 16, (y0 + y1) // 2 - 7, label, 2, ink + (255,))
    return c


def gallery_pictures(backgrounds):
    frames = [("", (x - 6, y - 6, x + 326, y + 186)) for x, y in GALLERY_THUMBS[:len(backgrounds)]]
    for lit in (False, True):
        c = extras_sheet("GALLERY", frames + list(GALLERY_TABS), lit)
        if not lit:
            c.text(1136, 56, "%", 4, (255, 244, 214, 255))
        c.save("GAL_LIT" if lit else "GAL_BASE")
    for name, picture in backgrounds:
        thumbnail(picture, 320, 180).save("THM_" + name)
    plate = Canvas(320, 180, (16, 20, 44, 255))
    plate.text(160 - 6 * 3 * 3 + 2, 80, "LOCKED", 3, (110, 125, 180, 255))
    plate.save("GAL_PLATE")
    part = Canvas(320, 180)
    part.polygon([(240, 0), (320, 0), (320, 80)], (200, 120, 60, 255))
    part.save("GAL_PLATE2")
    digits = Canvas(24, 40 * 10)
    for d in range(10):
        digits.text(2, 40 * d + 6, str(d), 4, (255, 244, 214, 255))
    digits.save("GAL_DIGITS")
    for lit in (False, True):
        boxes = list(MUSIC_TRACKS) + list(MUSIC_BUTTONS) + list(GALLERY_TABS)
        extras_sheet("MUSIC ROOM", boxes, lit).save("MUS_LIT" if lit else "MUS_BASE")
    for n, title in ((1, "NOW PLAYING  THE LIGHTHOUSE"), (2, "NOW PLAYING  THE SHORE")):
        label = Canvas(880, 40)
        label.text(0, 6, title, 4, (255, 232, 160, 255))
        label.save("TRK_%d" % n)


# The character viewer (positions as in scenario/_view.S, page 3): the panel with the four
# rows (character, body, face, background) on the right, the axis buttons under it, the text
# window toggle and HIDE below, and the message window's frame for the player's text.
VIEWER_PANEL = (880, 40, 1260, 400)
VIEWER_ITEM = (230, 50)


def viewer_button(w, h, label, lit):
    c = Canvas(w, h)
    edge, fill, ink = (((255, 230, 160), (200, 120, 60), (255, 255, 255)) if lit else
                       ((110, 125, 180), (24, 34, 80), (170, 180, 220)))
    c.round_rect(0, 0, w, h, 8, edge + (255,))
    c.round_rect(2, 2, w - 2, h - 2, 6, fill + (255,))
    c.text((w - len(label) * 12) // 2 + 1, h // 2 - 7, label, 2, ink + (255,))
    return c


def viewer_arrow(direction, lit):
    c = Canvas(50, 50)
    fill = (255, 200, 90, 255) if lit else (150, 165, 220, 255)
    tip, back = (12, 38) if direction < 0 else (38, 12)
    c.polygon([(tip, 25), (back, 10), (back, 40)], fill)
    return c


def viewer_pictures():
    x0, y0, x1, y1 = VIEWER_PANEL
    panel = Canvas(x1 - x0, y1 - y0)
    panel.round_rect(0, 0, x1 - x0, y1 - y0, 14, (110, 125, 180, 255))
    panel.round_rect(3, 3, x1 - x0 - 3, y1 - y0 - 3, 12, (16, 22, 56, 230))
    panel.save("charview_panel")
    w, h = VIEWER_ITEM
    item = Canvas(w, h)
    item.round_rect(0, 0, w, h, 8, (70, 84, 140, 255))
    item.round_rect(2, 2, w - 2, h - 2, 6, (30, 40, 90, 255))
    item.save("charview_item")
    for lit, suffix in ((False, ""), (True, "_on")):
        viewer_arrow(-1, lit).save("charview_left" + suffix)
        viewer_arrow(1, lit).save("charview_right" + suffix)
        viewer_button(140, 44, "HIDE", lit).save("charview_hide" + suffix)
        viewer_button(140, 40, "BACK", lit).save("charview_back" + suffix)
        for axis, label in (("l", "LEFT"), ("c", "CENTRE"), ("r", "RIGHT")):
            viewer_button(100, 44, label, lit).save("charview_ax_" + axis + suffix)
    viewer_button(140, 44, "TEXT", False).save("charview_text")
    viewer_button(140, 44, "TEXT ON", True).save("charview_text_on")
    viewer_button(140, 44, "TEXT", True).save("charview_text_onm")
    frame = Canvas(1200, 200)
    frame.round_rect(0, 0, 1200, 200, 24, (200, 210, 240, 255))
    frame.round_rect(4, 4, 1196, 196, 20, (14, 20, 50, 255))
    frame.save("charview_TW")


# The chapter chart (positions as in scenario/seltree.S): one page per level, the nodes as
# boxes in a column on the left, scene pictures on the right; the mask covers what the story
# has not reached yet, the highlight lies over the hovered node.
TREE_BOX = (480, 80)
TREE_NODES = [(120, 140 + 110 * i) for i in range(4)]
TREE_PAGES = (("CP01", "CHAPTER CHART"), ("TREE_CH1", "CHAPTER 1"), ("TREE_CH2", "CHAPTER 2"),
              ("TREE_CH3", "CHAPTER 3"), ("TREE_RT1", "THE LETTER"),
              ("TREE_RT2", "THE KEEPER"), ("TREE_RT3", "THE SHADE"))
TREE_NODE_COUNTS = {"CP01": 3, "TREE_CH1": 1, "TREE_CH2": 1, "TREE_CH3": 1, "TREE_RT1": 3,
                    "TREE_RT2": 2, "TREE_RT3": 1}


def tree_pictures():
    w, h = TREE_BOX
    mask = Canvas(w, h, (10, 12, 30, 235))
    mask.text(w // 2 - 36, h // 2 - 10, "LOCKED", 2, (110, 125, 180, 255))
    highlight = Canvas(w, h)
    highlight.round_rect(0, 0, w, h, 10, (255, 220, 140, 90))
    for name, heading in TREE_PAGES:
        boxes = [("", (x, y, x + w, y + h)) for x, y in TREE_NODES[:TREE_NODE_COUNTS[name]]]
        extras_sheet(heading, boxes + [("BACK", (1080, 650, 1220, 690))], False).save(name)
        mask.save(name + "_MASK")
        highlight.save(name + "_ONM")
    viewer_button(140, 40, "BACK", False).save("ST_EXIT")
    viewer_button(140, 40, "BACK", True).save("ST_EXIT_ONM")


def main():
    os.makedirs(OUT, exist_ok=True)
    title = title_picture()
    shore = shore_picture()
    room = room_picture()
    room_spots_lit(room)
    night = night_picture()
    dawn = dawn_picture()
    character("CH_MINA_", (70, 110, 190), (60, 40, 30), (50, 90, 150), True)
    character("CH_TOBI_", (210, 120, 50), (30, 30, 40), (60, 50, 40), False)
    window_skin()
    quick_buttons()
    backlog_pictures()
    confirmation_panel()
    manpu_pictures()
    save_screen_pictures()
    config_pictures()
    gallery_pictures([("TITLE", title), ("SHORE", shore), ("ROOM", room), ("NIGHT", night),
                      ("DAWN", dawn)])
    viewer_pictures()
    tree_pictures()


if __name__ == "__main__":
    main()
