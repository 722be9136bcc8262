#!/usr/bin/env python3
"""Draws the pictures of the editors' picture choices and two-picture
toggles as opaque 24-bit PNG files in resources/bitmaps, each the size of
the rectangle its editor places it in: phyllotaxy (34 x 34), trunk mold
profiles and leaf types (50 x 50), palm trunk textures (52 x 52), palm leaf
kinds (77 x 77), leaflet outlines (42 x 83), and the needle-area and
triangulation toggles (17 x 17). Uses the raster core of make_art.py.
Run: python3 resources/art/make_editor_art.py
"""
import math
import os

from make_art import Img, RES, mix, rgb, write_png

PAPER = rgb('#ffffff')
INK = rgb('#202020')
BARK = rgb('#6b4a2b')
BARK_D = rgb('#4a321c')
BARK_L = rgb('#9a7450')
LEAF = rgb('#2f8a2f')
LEAF_L = rgb('#5cb85c')
LEAF_D = rgb('#1f5e22')
GREY = rgb('#9aa4ad')


def opaque(img):
    px = img.pixels()
    for i in range(3, len(px), 4):
        px[i] = 255
    return px


def leaf(img, cx, cy, length, width, ang, c=LEAF, vein=LEAF_D, tip=0.35):
    ca, sa = math.cos(ang), math.sin(ang)
    pts = []
    for i in range(25):
        t = i / 24.0
        pts.append((t * length, width * math.sin(math.pi * t) * (1.0 - tip * t)))
    pts += [(x, -y) for x, y in reversed(pts)]
    img.poly([(cx + x * ca - y * sa, cy + x * sa + y * ca) for x, y in pts], c)
    img.seg(cx, cy, cx + length * 0.9 * ca, cy + length * 0.9 * sa, 0.7, vein)


# ---------------------------------------------------------------- phyllotaxy
# A vertical parent with its children at three places; a child toward the
# viewer is a dot, one to a side a short twig (or a leaf for the "L" forms).

def phyllotaxy(places, leaves):
    img = Img(34, 34, S=4, bg=PAPER)
    img.seg(17, 33, 17, 2, 2.6, BARK, 1.6)
    for y, sides in places:
        for s in sides:
            if s == 0:
                img.circle(17, y, 2.4, LEAF_D if leaves else BARK_D)
            elif leaves:
                leaf(img, 17, y, 12, 3.6, math.radians(-90 + 62 * s), LEAF)
            else:
                img.seg(17, y, 17 + 12 * s, y - 7, 1.6, BARK, 0.8)
    return img


PHYLLOTAXY = {
    'Ph120': ([(27, (1,)), (19, (0,)), (11, (-1,))], False),
    'Ph180': ([(27, (-1, 1)), (17, (-1, 1)), (7, (-1, 1))], False),
    'Ph180alt': ([(27, (1,)), (19, (-1,)), (11, (1,))], False),
    'Ph90alt': ([(27, (-1, 1)), (18, (0,)), (9, (-1, 1))], False),
    'Ph120L': ([(28, (1,)), (20, (0,)), (12, (-1,))], True),
    'Ph180L': ([(27, (-1, 1)), (14, (-1, 1))], True),
}

# ---------------------------------------------------------------- mold profiles


def mold(sharp):
    img = Img(50, 50, S=4, bg=PAPER)
    pts = []
    n = 10
    for i in range(240):
        a = 2 * math.pi * i / 240
        w = (a * n / (2 * math.pi)) % 1.0
        ridge = (1 - abs(2 * w - 1)) if sharp else 0.5 + 0.5 * math.cos(2 * math.pi * w)
        r = 17 + 4 * ridge
        pts.append((25 + r * math.cos(a), 25 + r * math.sin(a)))
    img.poly(pts, BARK)
    img.circle(25, 25, 13, BARK_L)
    img.circle(25, 25, 2, BARK_D)
    return img


# ---------------------------------------------------------------- leaf types


def leaf_birch(img):
    leaf(img, 12, 40, 34, 11, math.radians(-50), tip=0.5)


def leaf_horse(img):
    for k in range(7):
        a = math.radians(-90 + (k - 3) * 30)
        leaf(img, 25, 36, 14 + 6 * (1 - abs(k - 3) / 3), 4, a)
    img.seg(25, 36, 25, 48, 1.4, BARK)


def lobed(img, cx, cy, lobes, r_out, r_in, spread, c=LEAF, start=-90):
    pts = []
    for i in range(lobes * 2 + 1):
        a = math.radians(start - spread / 2 + spread * i / (lobes * 2))
        r = r_out if i % 2 == 1 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    pts.append((cx, cy + 3))
    img.poly(pts, c)


def leaf_maple(img):
    lobed(img, 25, 32, 5, 22, 9, 250)
    img.seg(25, 32, 25, 48, 1.4, BARK)


def leaf_oak(img):
    pts = []
    for i in range(31):
        t = i / 30.0
        w = 9 * math.sin(math.pi * t) + 3.5 * math.sin(7 * math.pi * t) ** 2
        pts.append((25 + w, 44 - 38 * t))
    pts += [(50 - x, y) for x, y in reversed(pts)]
    img.poly(pts, LEAF)
    img.seg(25, 48, 25, 8, 0.8, LEAF_D)


def leaf_willow(img):
    leaf(img, 8, 44, 42, 5, math.radians(-55), tip=0.2)


def leaf_jmaple(img):
    lobed(img, 25, 30, 7, 21, 5, 290, c=rgb('#b33a2a'))
    img.seg(25, 30, 25, 48, 1.2, BARK)


def leaf_ginkgo(img):
    pts = [(25, 38)]
    for i in range(21):
        a = math.radians(-160 + 140 * i / 20)
        r = 22 if i != 10 else 17
        pts.append((25 + r * math.cos(a), 38 + r * math.sin(a)))
    img.poly(pts, rgb('#8fae2f'))
    img.seg(25, 38, 25, 49, 1.2, BARK)


def leaf_bamboo(img):
    img.seg(6, 46, 44, 8, 1.6, rgb('#9b8f3a'))
    for t, s in ((0.3, 1), (0.55, -1), (0.8, 1)):
        x, y = 6 + 38 * t, 46 - 38 * t
        leaf(img, x, y, 22, 3.2, math.radians(-45 + 55 * s), tip=0.1)


def leaf_hawthorn(img):
    lobed(img, 25, 34, 3, 20, 10, 160)
    lobed(img, 25, 34, 2, 13, 7, 300, c=LEAF_L)
    img.seg(25, 34, 25, 48, 1.2, BARK)


LEAF_TYPES = {
    'BirchBM': leaf_birch, 'HorseBM': leaf_horse, 'MapleBM': leaf_maple, 'OakBM': leaf_oak,
    'WillowBM': leaf_willow, 'JMapleBM': leaf_jmaple, 'GinkgoBM': leaf_ginkgo, 'BambooBM': leaf_bamboo,
    'HawthornBM': leaf_hawthorn,
}

# ---------------------------------------------------------------- palm trunk textures


def palm_trunk(kind):
    img = Img(52, 52, S=4, bg=PAPER)
    img.poly([(17, 51), (35, 51), (32, 0), (20, 0)], BARK_L)
    if kind == 1:
        for y in range(4, 52, 6):
            img.seg(19 - y * 0.05, y, 33 + y * 0.05, y + 1.5, 1.2, BARK_D)
    elif kind == 2:
        for i, y in enumerate(range(6, 50, 9)):
            s = 1 if i % 2 else -1
            img.poly([(26, y), (26 + 14 * s, y - 6), (26 + 15 * s, y - 2), (26, y + 4)], BARK)
    return img


# ---------------------------------------------------------------- palm leaf kinds and leaflets


def palmate():
    img = Img(77, 77, S=4, bg=PAPER)
    img.seg(38, 76, 38, 44, 2.2, rgb('#6f8f3a'))
    for k in range(11):
        a = math.radians(-170 + 160 * k / 10)
        leaf(img, 38, 44, 32, 3.4, a, c=LEAF if k % 2 else LEAF_L, tip=0.1)
    return img


def pinnate():
    img = Img(77, 77, S=4, bg=PAPER)
    img.seg(10, 72, 68, 6, 1.8, rgb('#6f8f3a'))
    for i in range(1, 12):
        t = i / 12.0
        x, y = 10 + 58 * t, 72 - 66 * t
        for s in (-1, 1):
            leaf(img, x, y, 16 * (1 - 0.5 * t) + 4, 2.4, math.radians(-45 + 70 * s), tip=0.1)
    return img


def leaflet(long, fan):
    img = Img(42, 83, S=4, bg=PAPER)
    top, bottom = (3, 80) if long else (14, 70)
    if fan:
        pts = [(21, bottom), (5, top + 14), (12, top + 4), (21, top), (30, top + 4), (37, top + 14)]
    else:
        mid = top + (bottom - top) * 0.45
        pts = [(21, bottom), (7, mid), (21, top), (35, mid)]
    img.poly(pts, LEAF)
    img.seg(21, bottom, 21, top + 3, 0.8, LEAF_D)
    return img


# ---------------------------------------------------------------- toggles


def needle_area(all_round):
    img = Img(17, 17, S=4, bg=PAPER)
    img.seg(2, 14, 15, 3, 1.4, BARK)
    for i in range(5):
        x, y = 3 + 2.6 * i, 13 - 2.2 * i
        img.seg(x, y, x + 1.5, y - 4.5, 0.7, LEAF_D)
        if all_round:
            img.seg(x, y, x + 4.5, y + 1.5, 0.7, LEAF)
    return img


def triangulation(triangles):
    img = Img(17, 17, S=4, bg=PAPER)
    img.poly([(3, 14), (14, 14), (12, 3), (5, 3)], GREY)
    img.line([(3, 14), (14, 14), (12, 3), (5, 3)], 0.9, INK, closed=True)
    if triangles:
        img.seg(3, 14, 12, 3, 0.9, INK)
    return img


def main():
    out = os.path.join(RES, 'bitmaps')

    def save(name, img, w, h):
        write_png(os.path.join(out, name + '.png'), w, h, opaque(img), alpha=False)

    for name, (places, leaves) in PHYLLOTAXY.items():
        save(name, phyllotaxy(places, leaves), 34, 34)
    save('MSmoothBM', mold(False), 50, 50)
    save('MSharpBM', mold(True), 50, 50)
    for name, draw in LEAF_TYPES.items():
        img = Img(50, 50, S=4, bg=PAPER)
        draw(img)
        save(name, img, 50, 50)
    for kind, name in enumerate(('TSimpleBM', 'TRingedBM', 'TDryPetioleBM')):
        save(name, palm_trunk(kind), 52, 52)
    save('PalmateBM', palmate(), 77, 77)
    save('PinnateBM', pinnate(), 77, 77)
    for name, long, fan in (('LDiamondBM', True, False), ('ADiamondBM', False, False),
                            ('LFanBM', True, True), ('AFanBM', False, True)):
        save(name, leaflet(long, fan), 42, 83)
    save('NDanP', needle_area(False), 17, 17)
    save('NDanN', needle_area(True), 17, 17)
    save('TRtrngP', triangulation(False), 17, 17)
    save('TRtrngN', triangulation(True), 17, 17)


if __name__ == '__main__':
    main()
