#!/usr/bin/env python3
"""Draws the bitmaps of the control panel and the button rows below the
canvas: page tabs, display modes, the Draw button, the three tools and the
slider arrows, each released ("...P") and pressed ("...N"), as opaque PNG
files in resources/bitmaps. Uses the raster core of make_art.py.

Faces follow the interface palette: released grey (192) with a raised bevel,
pressed yellow (255, 255, 0) with a sunken one, black frame; the pictogram
moves one pixel down and right when pressed.
Run: python3 resources/art/make_panel_art.py
"""
import math
import os

from make_art import Img, RES, arc, mix, rgb, write_png

BLACK = rgb('#000000')
FACE = rgb('#c0c0c0')
FACE_N = rgb('#ffff00')
HI = rgb('#efefef')
LO = rgb('#8f8f8f')
LO_N = rgb('#d7d7d7')
INK = rgb('#202020')
BARK = rgb('#6b4a2b')
BARK_D = rgb('#4a321c')
LEAF = rgb('#2f8a2f')
LEAF_L = rgb('#5cb85c')
LEAF_D = rgb('#1f5e22')
RED = rgb('#c62828')
BLUE = rgb('#1f5fbf')
STEEL = rgb('#9aa4ad')
STEEL_D = rgb('#56606a')


def face(w, h, pressed, bevel=2):
    img = Img(w, h, S=4, bg=FACE_N if pressed else FACE)
    img.rect(0, 0, w, 1, BLACK)
    img.rect(0, h - 1, w, h, BLACK)
    img.rect(0, 0, 1, h, BLACK)
    img.rect(w - 1, 0, w, h, BLACK)
    tl, br = (LO, LO_N) if pressed else (HI, LO)
    for i in range(1, bevel + 1):
        img.rect(i, i, w - 1 - i, i + 1, tl)          # top
        img.rect(i, i, i + 1, h - 1 - i, tl)          # left
        img.rect(i, h - 1 - i, w - i, h - i, br)      # bottom
        img.rect(w - 1 - i, i, w - i, h - i, br)      # right
    return img


# ---------------------------------------------------------------- pictograms
# Each draws into a 36 x 36 face around (18, 18), shifted by d.

def pic_bough(img, d):
    img.seg(17 + d, 31 + d, 18 + d, 6 + d, 4.0, BARK, 2.5)
    img.seg(18 + d, 17 + d, 30 + d, 9 + d, 2.6, BARK, 1.2)
    img.seg(17.5 + d, 23 + d, 7 + d, 15 + d, 2.4, BARK, 1.2)
    for x, y in ((30, 9), (7, 15), (18, 6)):
        img.circle(x + d, y + d, 3.0, LEAF)


def pic_branch(img, d):
    img.seg(6 + d, 30 + d, 20 + d, 16 + d, 3.2, BARK, 2.0)
    img.seg(20 + d, 16 + d, 30 + d, 6 + d, 2.0, BARK, 1.0)
    img.seg(20 + d, 16 + d, 30 + d, 20 + d, 1.8, BARK, 0.9)
    img.seg(13 + d, 23 + d, 12 + d, 9 + d, 1.8, BARK, 0.9)
    img.seg(12.5 + d, 15 + d, 6 + d, 10 + d, 1.2, BARK, 0.8)
    for x, y in ((30, 6), (30, 20), (12, 9), (6, 10)):
        img.circle(x + d, y + d, 2.2, LEAF_L)


def pic_paint(img, d):
    # three wood and foliage swatches under a brush
    for i, c in enumerate((BARK, LEAF, RED)):
        img.rect(6 + d, 7 + 7 * i + d, 16 + d, 12 + 7 * i + d, c)
        img.rect(6 + d, 7 + 7 * i + d, 16 + d, 8 + 7 * i + d, mix(c, HI, 0.4))
    img.seg(31 + d, 5 + d, 22 + d, 20 + d, 3.0, rgb('#b8863b'))
    img.seg(22 + d, 20 + d, 20 + d, 23 + d, 3.6, STEEL_D)
    img.poly([(18.5 + d, 22 + d), (22.5 + d, 24.5 + d), (18 + d, 31 + d), (16.5 + d, 29 + d)], RED)


def leaf_shape(img, cx, cy, length, width, ang, c, vein):
    ca, sa = math.cos(ang), math.sin(ang)
    pts = []
    for i in range(25):
        t = i / 24.0
        r = width * math.sin(math.pi * t) * (1.0 - 0.35 * t)
        pts.append((t * length, r))
    pts += [(x, -y) for x, y in reversed(pts)]
    img.poly([(cx + x * ca - y * sa, cy + x * sa + y * ca) for x, y in pts], c)
    img.seg(cx, cy, cx + length * 0.9 * ca, cy + length * 0.9 * sa, 0.9, vein)


def pic_leaf(img, d):
    img.seg(7 + d, 30 + d, 11 + d, 25 + d, 1.4, BARK)
    leaf_shape(img, 11 + d, 25 + d, 22, 7.5, -math.pi / 4, LEAF, LEAF_D)
    for t in (0.3, 0.5, 0.7):
        bx, by = 11 + d + 22 * t * 0.707, 25 + d - 22 * t * 0.707
        img.seg(bx, by, bx + 3.5, by + 1.0, 0.6, LEAF_D)
        img.seg(bx, by, bx - 1.0, by - 3.5, 0.6, LEAF_D)


def pic_needle(img, d):
    img.seg(6 + d, 28 + d, 30 + d, 10 + d, 2.2, BARK)
    for i in range(9):
        t = (i + 1) / 10.0
        x, y = 6 + 24 * t + d, 28 - 18 * t + d
        for s in (-1, 1):
            img.seg(x, y, x + 1.5 + 3 * s * 0.6, y - 6.5 * s, 0.9, LEAF_D if s > 0 else LEAF)


def pic_trunk_palm(img, d):
    img.poly([(14 + d, 32 + d), (21 + d, 32 + d), (20 + d, 8 + d), (16 + d, 8 + d)], BARK)
    for y in range(11, 32, 4):
        img.seg(15 + d + (32 - y) * 0.05, y + d, 21 + d - (32 - y) * 0.05, y + 1.2 + d, 0.9, BARK_D)
    img.rect(15.5 + d, 4 + d, 20.5 + d, 9 + d, rgb('#7fae5a'))


def pic_stem_palm(img, d):
    pts = arc(30 + d, 32 + d, 22, 24, 180, 100, 20)
    img.line(pts, 1.8, rgb('#6f8f3a'))
    img.seg(8 + d, 32 + d, 10 + d, 28 + d, 3.0, rgb('#8a6d3b'))


def pic_leaf_palm(img, d):
    pts = arc(32 + d, 34 + d, 24, 26, 175, 105, 12)
    img.line(pts, 1.3, rgb('#5d7f2e'))
    for i, (x, y) in enumerate(pts[1:-1]):
        for s in (-1, 1):
            img.seg(x, y, x + 7 * s * 0.8 + 2, y - 5 * s * 0.6 + 3, 1.4, LEAF if s > 0 else LEAF_L)


def tree_lines(img, d, c, w):
    img.line([(18 + d, 32 + d), (18 + d, 10 + d)], w, c)
    img.line([(18 + d, 24 + d), (9 + d, 14 + d)], w, c)
    img.line([(18 + d, 20 + d), (27 + d, 10 + d)], w, c)
    img.line([(12 + d, 17 + d), (12 + d, 8 + d)], w, c)
    img.line([(24 + d, 13 + d), (30 + d, 14 + d)], w, c)
    img.line([(18 + d, 15 + d), (14 + d, 6 + d)], w, c)


def pic_linear(img, d):
    tree_lines(img, d, INK, 1.0)


def pic_wframe(img, d):
    # a tapering tube as a mesh of rings and side lines
    for i in range(6):
        y = 30 - i * 4.5
        rx = 8 - i * 0.9
        pts = arc(18 + d, y + d, rx, 2.2, 0, 360, 24)
        img.line(pts, 0.8, INK)
    for k in range(-2, 3):
        img.seg(18 + k * 3.6 + d, 30 + d, 18 + k * 2.5 + d, 7.5 + d, 0.8, INK)


def pic_render(img, d):
    # a shaded tapering tube, lit from the left
    for x in range(10):
        t = x / 9.0
        c = mix(rgb('#c9a27a'), BARK_D, t)
        x0 = 10 + t * 15
        img.poly([(x0 + d, 31 + d), (x0 + 1.8 + d, 31 + d), (18 + (x0 + 1.8 - 18) * 0.55 + d, 7 + d),
                  (18 + (x0 - 18) * 0.55 + d, 7 + d)], c)
    img.ellipse(18 + d, 7 + d, 4.2, 1.4, rgb('#e0c9a8'))


def pic_envelope(img, d):
    img.seg(18 + d, 32 + d, 18 + d, 20 + d, 2.6, BARK)
    pts = arc(18 + d, 15 + d, 11, 11, 0, 360, 36)
    for a, b in zip(pts[::2], pts[1::2]):
        img.seg(a[0], a[1], b[0], b[1], 1.2, LEAF_D)
    img.ellipse(18 + d, 15 + d, 11, 3.0, rgb('#5cb85c', 0.35))
    img.line(arc(18 + d, 15 + d, 11, 3.0, 180, 360, 18), 0.8, LEAF_D)


def pic_draw(img, d):
    # a pencil over a short stroke; the blink strip (6..12, 6..8) stays clear
    img.line([(8 + d, 29 + d), (14 + d, 27 + d), (20 + d, 29 + d)], 1.2, INK)
    ax, ay, bx, by = 30 + d, 9 + d, 20 + d, 26 + d
    img.seg(ax, ay, bx + 2.4, by - 4.1, 5.0, rgb('#f2b632'))
    img.seg(ax, ay, ax - 1.2, ay + 2.0, 5.0, rgb('#e57373'))
    img.poly([(bx + 4.2 - 2.1, by - 5.3 - 1.2), (bx + 4.2 + 2.1, by - 5.3 + 1.2), (bx, by)], rgb('#f1d7b0'))
    img.poly([(bx + 1.3 - 0.7, by - 2.2 - 0.4), (bx + 1.3 + 0.7, by - 2.2 + 0.4), (bx, by)], INK)


# 17 x 17 tools around (8.5, 8.5)
def pic_zoom(img, d):
    img.circle(7 + d, 7 + d, 4.6, INK)
    img.circle(7 + d, 7 + d, 3.3, rgb('#dbe9f7'))
    img.seg(10 + d, 10 + d, 13.5 + d, 13.5 + d, 2.4, INK)


def pic_translate(img, d):
    c = INK
    img.seg(8.5 + d, 3 + d, 8.5 + d, 14 + d, 1.2, c)
    img.seg(3 + d, 8.5 + d, 14 + d, 8.5 + d, 1.2, c)
    for (x, y, dx, dy) in ((8.5, 2.5, 0, 1), (8.5, 14.5, 0, -1), (2.5, 8.5, 1, 0), (14.5, 8.5, -1, 0)):
        px, py = -dy, dx
        img.poly([(x + d, y + d), (x + 3 * dx + 2.3 * px + d, y + 3 * dy + 2.3 * py + d),
                  (x + 3 * dx - 2.3 * px + d, y + 3 * dy - 2.3 * py + d)], c)


def pic_saw(img, d):
    blade = [(3 + d, 9 + d), (13 + d, 4 + d), (14 + d, 6.5 + d), (4.5 + d, 11.5 + d)]
    img.poly(blade, STEEL)
    for i in range(5):
        t = i / 5.0
        x, y = 4.5 + 9.5 * t + d, 11.5 - 5 * t + d
        img.poly([(x, y), (x + 1.9, y - 1.0), (x + 1.4, y + 1.0)], STEEL_D)
    img.seg(12.5 + d, 5 + d, 15 + d, 3.5 + d, 2.6, rgb('#8a5a2b'))


def arrow(w, h, up, pressed):
    img = face(w, h, pressed, bevel=1)
    d = 0.5 if pressed else 0.0
    cx = w / 2.0 + d
    if up:
        pts = [(cx - 4.5, 7.5 + d), (cx + 4.5, 7.5 + d), (cx, 3 + d)]
    else:
        pts = [(cx - 4.5, 3.5 + d), (cx + 4.5, 3.5 + d), (cx, 8 + d)]
    img.poly(pts, INK)
    return img


BUTTONS = [
    # name stem, size, pictogram
    ('Bough', 36, pic_bough), ('Branch', 36, pic_branch), ('Paint', 36, pic_paint),
    ('Leaf', 36, pic_leaf), ('Needle', 36, pic_needle),
    ('TrunkP', 36, pic_trunk_palm), ('StemP', 36, pic_stem_palm), ('LeafP', 36, pic_leaf_palm),
    ('Linear', 36, pic_linear), ('WFrame', 36, pic_wframe), ('Render', 36, pic_render),
    ('Envelope', 36, pic_envelope), ('Draw', 36, pic_draw),
    ('Zoom', 17, pic_zoom), ('Translat', 17, pic_translate), ('Saw', 17, pic_saw),
]


def opaque(img):
    px = img.pixels()
    for i in range(3, len(px), 4):
        px[i] = 255
    return px


def main():
    out = os.path.join(RES, 'bitmaps')
    for stem, size, pic in BUTTONS:
        for pressed, suffix in ((False, 'P'), (True, 'N')):
            img = face(size, size, pressed, bevel=2 if size > 20 else 1)
            pic(img, 1.0 if pressed else 0.0)
            write_png(os.path.join(out, stem + suffix + '.png'), size, size, opaque(img), alpha=False)
    for up, stem in ((True, 'SUp'), (False, 'SDw')):
        for pressed, suffix in ((False, 'P'), (True, 'N')):
            write_png(os.path.join(out, stem + suffix + '.png'), 21, 11, opaque(arrow(21, 11, up, pressed)),
                      alpha=False)


if __name__ == '__main__':
    main()
