#!/usr/bin/env python3
"""Draws the program's artwork: the 22 cursors, the application and document
icons and the splash picture, as PNG files beside this script's parent folder.

Standard library only. Shapes are filled with supersampling (each output pixel
averages S x S samples) in premultiplied RGBA, so edges come out smooth.
Run: python3 resources/art/make_art.py   (rewrites resources/cursors, icons, bitmaps)
"""
import math
import os
import struct
import zlib
from array import array

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.dirname(HERE)


# ---------------------------------------------------------------- raster core
class Img:
    """A w x h picture drawn at S samples per pixel side; coordinates are in
    output pixels (floats), y down."""

    def __init__(self, w, h, S=4, bg=(0, 0, 0, 0)):
        self.w, self.h, self.S = w, h, S
        self.W, self.H = w * S, h * S
        r, g, b, a = bg
        px = [r * a, g * a, b * a, a]
        self.buf = array('f', px * (self.W * self.H))

    def _blend(self, i, c, cov):
        r, g, b, a = c
        a *= cov
        if a <= 0:
            return
        buf = self.buf
        k = 1.0 - a
        buf[i] = r * a + buf[i] * k
        buf[i + 1] = g * a + buf[i + 1] * k
        buf[i + 2] = b * a + buf[i + 2] * k
        buf[i + 3] = a + buf[i + 3] * k

    def shade(self, x0, y0, x1, y1, fn):
        """Calls fn(x, y) -> colour or None for every sample in the box."""
        S = self.S
        sx0 = max(0, int(math.floor(x0 * S)))
        sy0 = max(0, int(math.floor(y0 * S)))
        sx1 = min(self.W, int(math.ceil(x1 * S)))
        sy1 = min(self.H, int(math.ceil(y1 * S)))
        inv = 1.0 / S
        for sy in range(sy0, sy1):
            y = (sy + 0.5) * inv
            base = sy * self.W
            for sx in range(sx0, sx1):
                c = fn((sx + 0.5) * inv, y)
                if c is not None:
                    self._blend((base + sx) * 4, c, 1.0)

    def poly(self, pts, c):
        """Even-odd fill of a closed polygon."""
        S = self.S
        ys = [p[1] for p in pts]
        xs = [p[0] for p in pts]
        sy0 = max(0, int(math.floor(min(ys) * S)))
        sy1 = min(self.H, int(math.ceil(max(ys) * S)))
        n = len(pts)
        inv = 1.0 / S
        for sy in range(sy0, sy1):
            y = (sy + 0.5) * inv
            cross = []
            for i in range(n):
                xa, ya = pts[i]
                xb, yb = pts[(i + 1) % n]
                if (ya <= y < yb) or (yb <= y < ya):
                    cross.append(xa + (y - ya) * (xb - xa) / (yb - ya))
            cross.sort()
            base = sy * self.W
            for j in range(0, len(cross) - 1, 2):
                sx0 = max(0, int(math.ceil(cross[j] * S - 0.5)))
                sx1 = min(self.W, int(math.ceil(cross[j + 1] * S - 0.5)))
                for sx in range(sx0, sx1):
                    self._blend((base + sx) * 4, c, 1.0)

    def ellipse(self, cx, cy, rx, ry, c, rot=0.0):
        cr, sr = math.cos(rot), math.sin(rot)
        R = max(rx, ry)

        def f(x, y):
            dx, dy = x - cx, y - cy
            u = (dx * cr + dy * sr) / rx
            v = (-dx * sr + dy * cr) / ry
            return c if u * u + v * v <= 1.0 else None
        self.shade(cx - R, cy - R, cx + R, cy + R, f)

    def circle(self, cx, cy, r, c):
        self.ellipse(cx, cy, r, r, c)

    def seg(self, x0, y0, x1, y1, w0, c, w1=None):
        """A capsule from (x0, y0) to (x1, y1), width w0 tapering to w1."""
        if w1 is None:
            w1 = w0
        r0, r1 = w0 / 2.0, w1 / 2.0
        R = max(r0, r1)
        dx, dy = x1 - x0, y1 - y0
        L2 = dx * dx + dy * dy or 1e-12

        def f(x, y):
            t = ((x - x0) * dx + (y - y0) * dy) / L2
            t = 0.0 if t < 0 else 1.0 if t > 1 else t
            px, py = x0 + t * dx - x, y0 + t * dy - y
            r = r0 + (r1 - r0) * t
            return c if px * px + py * py <= r * r else None
        self.shade(min(x0, x1) - R, min(y0, y1) - R, max(x0, x1) + R, max(y0, y1) + R, f)

    def line(self, pts, w, c, closed=False):
        if closed:
            pts = list(pts) + [pts[0]]
        for a, b in zip(pts, pts[1:]):
            self.seg(a[0], a[1], b[0], b[1], w, c)

    def rect(self, x0, y0, x1, y1, c):
        self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], c)

    def pixels(self):
        """Box-filtered output, straight (not premultiplied) RGBA bytes."""
        S, W = self.S, self.W
        out = bytearray(self.w * self.h * 4)
        n = float(S * S)
        buf = self.buf
        for y in range(self.h):
            for x in range(self.w):
                r = g = b = a = 0.0
                for sy in range(y * S, y * S + S):
                    i = (sy * W + x * S) * 4
                    for _ in range(S):
                        r += buf[i]
                        g += buf[i + 1]
                        b += buf[i + 2]
                        a += buf[i + 3]
                        i += 4
                a /= n
                o = (y * self.w + x) * 4
                if a > 0:
                    out[o] = min(255, int(round(r / n / a * 255)))
                    out[o + 1] = min(255, int(round(g / n / a * 255)))
                    out[o + 2] = min(255, int(round(b / n / a * 255)))
                out[o + 3] = min(255, int(round(a * 255)))
        return out


def write_png(path, w, h, rgba, alpha=True):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        row = rgba[y * w * 4:(y + 1) * w * 4]
        if alpha:
            rows += row
        else:
            for x in range(w):
                rows += row[x * 4:x * 4 + 3]

    def chunk(tag, data):
        c = struct.pack('>I', len(data)) + tag + data
        return c + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)
    ihdr = struct.pack('>IIBBBBB', w, h, 8, 6 if alpha else 2, 0, 0, 0)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) + \
        chunk(b'IDAT', zlib.compress(bytes(rows), 9)) + chunk(b'IEND', b'')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def rgb(hexs, a=1.0):
    v = int(hexs.lstrip('#'), 16)
    return ((v >> 16) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, a)


def mix(c0, c1, t):
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(4))


def arc(cx, cy, rx, ry, a0, a1, n=24):
    """Points on an ellipse from angle a0 to a1 (degrees, y up as in maths)."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy - ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


class LCG:
    """A small fixed generator so the art is the same on every run."""

    def __init__(self, seed):
        self.s = seed

    def __call__(self):
        self.s = (self.s * 1103515245 + 12345) & 0x7fffffff
        return self.s / float(0x7fffffff)


# ---------------------------------------------------------------- stroke font
# Glyphs as polylines on a grid: baseline y = 0, cap height 10, x-height 7, y up.
def _glyphs():
    G = {}

    def arc(cx, cy, rx, ry, a0, a1, n=24):
        # glyph space has y up
        return [(x, 2 * cy - y) for x, y in globals()['arc'](cx, cy, rx, ry, a0, a1, n)]
    G['O'] = (8, [arc(4, 5, 4, 5, 0, 360, 40)])
    G['S'] = (7, [arc(3.5, 7.5, 3.3, 2.5, 25, 270, 20) + arc(3.5, 2.5, 3.5, 2.5, 90, -155, 20)[1:]])
    G['T'] = (7, [[(0, 10), (7, 10)], [(3.5, 10), (3.5, 0)]])
    G['R'] = (6.5, [[(0, 0), (0, 10), (3.5, 10)] + arc(3.5, 7.5, 2.6, 2.5, 90, -90, 12) + [(0, 5)],
                    [(3, 5), (6.2, 0)]])
    G['E'] = (6, [[(6, 10), (0, 10), (0, 0), (6, 0)], [(0, 5.2), (4.8, 5.2)]])
    G['M'] = (8.5, [[(0, 0), (0, 10), (4.25, 2.5), (8.5, 10), (8.5, 0)]])
    G['D'] = (7.5, [[(0, 0), (0, 10), (3, 10)] + arc(3, 5, 4.5, 5, 90, -90, 20) + [(0, 0)]])
    G['L'] = (5.5, [[(0, 10), (0, 0), (5.5, 0)]])
    G['B'] = (6.5, [[(0, 0), (0, 10), (3.3, 10)] + arc(3.3, 7.6, 2.5, 2.4, 90, -90, 12) + [(0, 5.2)],
                    [(3.6, 5.2)] + arc(3.6, 2.6, 2.9, 2.6, 90, -90, 12) + [(0, 0)]])
    G['A'] = (7.5, [[(0, 0), (3.75, 10), (7.5, 0)], [(1.3, 3.4), (6.2, 3.4)]])
    G['V'] = (7.5, [[(0, 10), (3.75, 0), (7.5, 10)]])
    G['C'] = (7.5, [arc(4.6, 5, 4.6, 5, 50, 310, 30)])
    G['N'] = (7, [[(0, 0), (0, 10), (7, 0), (7, 10)]])
    G['I'] = (0, [[(0, 0), (0, 10)]])
    G['F'] = (5.5, [[(5.5, 10), (0, 10), (0, 0)], [(0, 5.2), (4.5, 5.2)]])
    G['P'] = (6.5, [[(0, 0), (0, 10), (3.5, 10)] + arc(3.5, 7.3, 2.9, 2.7, 90, -90, 12) + [(0, 4.6)]])
    G['3'] = (6.5, [arc(3.2, 7.6, 3.0, 2.4, 150, -90, 14) + arc(3.2, 2.6, 3.3, 2.6, 90, -150, 16)[1:]])
    G['a'] = (5.5, [arc(2.75, 3.5, 2.75, 3.5, 0, 360, 32), [(5.5, 7), (5.5, 0)]])
    G['d'] = (5.5, [arc(2.75, 3.5, 2.75, 3.5, 0, 360, 32), [(5.5, 10.5), (5.5, 0)]])
    G['i'] = (0, [[(0, 0), (0, 7)], [(0, 9.6), (0, 9.61)]])
    G['o'] = (6.2, [arc(3.1, 3.5, 3.1, 3.5, 0, 360, 32)])
    G['r'] = (4, [[(0, 0), (0, 7)], arc(3.4, 3.6, 3.4, 3.4, 180, 90, 10) + [(4, 7)]])
    G['t'] = (4.5, [[(1.5, 9.5), (1.5, 1.6)] + arc(3.1, 1.6, 1.6, 1.6, 180, 270, 8) + [(4.2, 0)],
                    [(0, 7), (4.2, 7)]])
    G['u'] = (5.2, [[(0, 7), (0, 2.6)] + arc(2.6, 2.6, 2.6, 2.6, 180, 360, 16), [(5.2, 7), (5.2, 0)]])
    G['v'] = (6, [[(0, 7), (3, 0), (6, 7)]])
    G['.'] = (0, [[(0, 0), (0, 0.01)]])
    G['-'] = (4, [[(0, 4.5), (4, 4.5)]])
    G[' '] = (3.5, [])
    return G


GLYPHS = _glyphs()


def text_width(s, size, track=0.0):
    k = size / 10.0
    return sum((GLYPHS[ch][0] + 3.2 + track) * k for ch in s) - (3.2 + track) * k


def draw_text(img, s, x, y, size, weight, c, track=0.0):
    """Strokes s with its baseline at y; size is the cap height in pixels."""
    k = size / 10.0
    for ch in s:
        w, strokes = GLYPHS[ch]
        for st in strokes:
            pts = [(x + px * k, y - py * k) for px, py in st]
            if len(pts) == 1:
                pts = pts * 2
            img.line(pts, weight, c)
        x += (w + 3.2 + track) * k
    return x


# ---------------------------------------------------------------- trees
def broadleaf(img, x, y, h, rnd, bark, leaves):
    """A branching crown: wood as tapering capsules, foliage as many small
    leaves per twig tip, dark ones first so the crown reads lit from the top left."""
    tips = []

    def grow(x0, y0, ang, length, width, depth):
        x1 = x0 + math.cos(ang) * length
        y1 = y0 - math.sin(ang) * length
        img.seg(x0, y0, x1, y1, width, bark, width * 0.7)
        if depth <= 2:
            tips.append((x1, y1))
        if depth == 0:
            return
        n = 2 if rnd() < 0.6 else 3
        for i in range(n):
            a = ang + (i - (n - 1) / 2.0) * (0.55 + rnd() * 0.3) + (rnd() - 0.5) * 0.25
            a += (math.pi / 2 - a) * 0.28
            grow(x1, y1, a, length * (0.70 + rnd() * 0.12), width * 0.66, depth - 1)
    grow(x, y, math.pi / 2 + 0.03, h * 0.30, h * 0.07, 7)
    tips = tips[::2] if len(tips) > 400 else tips
    xs = [t[0] for t in tips]
    ys = [t[1] for t in tips]
    cx, cy = sum(xs) / len(xs), sum(ys) / len(ys)
    for layer, col in enumerate(leaves):
        for (tx, ty) in tips:
            for _ in range(3):
                ox, oy = (rnd() - 0.5) * 14, (rnd() - 0.5) * 12
                # lighter leaves sit towards the light (top left)
                ox -= (layer - 1.5) * 2.2
                oy -= (layer - 1.5) * 2.2
                r = 3.2 + rnd() * 2.2 - layer * 0.4
                img.ellipse(tx + ox, ty + oy, r, r * 0.62, col, rot=rnd() * 3.14)
    return cx, cy


def conifer(img, x, y, h, body, dark):
    w = h * 0.36
    img.seg(x, y, x, y - h * 0.15, h * 0.045, dark)
    tiers = 6
    for i in range(tiers):
        t = i / float(tiers)
        top = y - h * (0.12 + 0.88 * (t + 1.0 / tiers) * 0.98)
        base = y - h * (0.12 + 0.8 * t)
        half = w * (1.0 - t * 0.8)
        img.poly([(x, top), (x + half, base), (x + half * 0.35, base - h * 0.025),
                  (x - half * 0.35, base - h * 0.025), (x - half, base)], body)
        img.poly([(x, top), (x + half, base), (x + half * 0.35, base - h * 0.025), (x, base - h * 0.01)], dark)


def palm(img, x, y, h, trunk, frond, rnd):
    pts = []
    for i in range(21):
        t = i / 20.0
        pts.append((x + math.sin(t * 1.7) * h * 0.12, y - t * h))
    for (a, b), i in zip(zip(pts, pts[1:]), range(20)):
        img.seg(a[0], a[1], b[0], b[1], h * (0.055 - 0.02 * i / 20.0), trunk)
        if i % 2 == 0:
            img.seg(a[0] - h * 0.022, a[1], a[0] + h * 0.022, a[1] - 1, 1.0, mix(trunk, (0, 0, 0, 1), 0.35))
    tx, ty = pts[-1]
    for k in range(9):
        ang = math.radians(-10 + k * 25 + rnd() * 8)
        L = h * (0.42 + rnd() * 0.1)
        prev = (tx, ty)
        for s in range(1, 13):
            t = s / 12.0
            px = tx + math.cos(ang) * L * t
            py = ty - math.sin(ang) * L * t + (t * t) * L * 0.55
            img.seg(prev[0], prev[1], px, py, 1.6, frond)
            if s > 1:
                nx, ny = -(py - prev[1]), (px - prev[0])
                nl = math.hypot(nx, ny) or 1.0
                ll = h * 0.07 * math.sin(t * math.pi) + 1.5
                for sgn in (1, -1):
                    img.seg(px, py, px + sgn * nx / nl * ll + (px - prev[0]) * 0.8,
                            py + sgn * ny / nl * ll + (py - prev[1]) * 0.8 + ll * 0.4, 1.3, frond)
            prev = (px, py)


# ---------------------------------------------------------------- splash
def splash():
    W, H = 447, 314
    img = Img(W, H, S=3)
    top, mid, hor = rgb('#0e2a3a'), rgb('#2f6b73'), rgb('#e8c98a')
    img.shade(0, 0, W, H, lambda x, y: mix(top, mid, y / 170.0) if y < 170 else mix(mid, hor, min(1.0, (y - 170) / 70.0)))
    # low sun glow behind the main tree
    img.shade(180, 120, W, 280, lambda x, y: (1.0, 0.93, 0.72, max(0.0, 0.55 - math.hypot(x - 330, y - 222) / 140.0)))
    # distant ridge and far conifers in haze
    ridge = [(0, 228)] + [(x, 214 + 10 * math.sin(x / 37.0) + 6 * math.sin(x / 13.0 + 1)) for x in range(0, W + 8, 8)] + [(W, 240), (0, 240)]
    img.poly(ridge, rgb('#4c7c74'))
    rnd = LCG(7)
    for i in range(26):
        x = 8 + i * 17 + rnd() * 10
        conifer(img, x, 236 + rnd() * 4, 24 + rnd() * 20, rgb('#3c6a62'), rgb('#345e57'))
    # meadow
    img.shade(0, 232, W, H, lambda x, y: mix(rgb('#5d8a3c'), rgb('#2c4a22'), min(1.0, (y - 232) / 82.0)))
    img.poly([(0, 250)] + [(x, 246 + 7 * math.sin(x / 51.0)) for x in range(0, W + 8, 8)] + [(W, H), (0, H)], rgb('#3b5e2a'))
    # the three kinds: conifer, palm, broadleaf
    conifer(img, 58, 268, 118, rgb('#1f4d3a'), rgb('#173c2d'))
    palm(img, 140, 276, 120, rgb('#7a5a3a'), rgb('#2e6b34'), LCG(11))
    broadleaf(img, 335, 290, 150, LCG(3), rgb('#4a3323'),
              [rgb('#1d4420'), rgb('#2b632b'), rgb('#44823a'), rgb('#6ea84a'), rgb('#9bcc68')])
    # shadows on the grass
    img.ellipse(330, 292, 70, 7, (0, 0, 0, 0.28))
    img.ellipse(60, 270, 26, 4, (0, 0, 0, 0.25))
    img.ellipse(142, 278, 22, 4, (0, 0, 0, 0.25))
    # title block
    img.rect(0, 0, W, 74, (0.03, 0.09, 0.13, 0.35))
    draw_text(img, 'Orva Studio', 22, 46, 27, 3.4, (0, 0, 0, 0.35))
    draw_text(img, 'Orva Studio', 20, 44, 27, 3.4, rgb('#f4f1e6'))
    img.seg(21, 56, 21 + text_width('Orva Studio', 27), 56, 1.2, rgb('#e8c98a', 0.9))
    draw_text(img, '3D TREE MODELLER', 21, 68, 7.5, 1.2, rgb('#cfe3d8'), track=2.5)
    footer = 'BROADLEAVES - CONIFERS - PALMS'
    fw = text_width(footer, 6.5, track=2.0)
    img.rect(0, H - 18, W, H, (0, 0, 0, 0.35))
    draw_text(img, footer, (W - fw) / 2, H - 6, 6.5, 1.1, rgb('#e9efe4'), track=2.0)
    # a thin frame: the splash window has no border of its own
    img.rect(0, 0, W, 1, rgb('#0a1a22'))
    img.rect(0, H - 1, W, H, rgb('#0a1a22'))
    img.rect(0, 0, 1, H, rgb('#0a1a22'))
    img.rect(W - 1, 0, W, H, rgb('#0a1a22'))
    write_png(os.path.join(RES, 'bitmaps', 'SplashBM.png'), W, H, img.pixels(), alpha=False)


# ---------------------------------------------------------------- icons
def app_icon(size):
    img = Img(size, size, S=4)
    k = size / 32.0
    img.shade(1 * k, 1 * k, 31 * k, 31 * k,
              lambda x, y: mix(rgb('#3f8f5a'), rgb('#1b4a3a'), y / size)
              if _rounded(x, y, 1 * k, 1 * k, 31 * k, 31 * k, 6 * k) else None)
    img.shade(1 * k, 1 * k, 31 * k, 16 * k,
              lambda x, y: (1, 1, 1, 0.10) if _rounded(x, y, 1 * k, 1 * k, 31 * k, 31 * k, 6 * k) else None)
    # a stylised tree: trunk, two boughs, round crown of three lobes
    wood = rgb('#5a3b22')
    img.seg(16 * k, 27 * k, 16 * k, 15 * k, 3.2 * k, wood, 2.2 * k)
    img.seg(16 * k, 19 * k, 11 * k, 14 * k, 1.6 * k, wood)
    img.seg(16 * k, 17 * k, 21 * k, 12 * k, 1.6 * k, wood)
    for (cx, cy, r, c) in [(11, 12.5, 5.5, '#5fae45'), (21, 11.5, 6, '#5fae45'), (16, 8.5, 6.5, '#76c455'),
                           (12, 11, 3, '#8fd66a'), (17, 7, 3, '#a6e27e')]:
        img.circle(cx * k, cy * k, r * k, rgb(c))
    img.seg(7 * k, 27.5 * k, 25 * k, 27.5 * k, 1.2 * k, rgb('#e8c98a', 0.8))
    return img


def _rounded(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and x0 <= x <= x1 and y0 <= y <= y1


def doc_icon(size):
    img = Img(size, size, S=4)
    k = size / 32.0
    page = [(6 * k, 2 * k), (20 * k, 2 * k), (27 * k, 9 * k), (27 * k, 30 * k), (6 * k, 30 * k)]
    img.poly([(x + 0.8 * k, y + 0.8 * k) for x, y in page], (0, 0, 0, 0.25))
    img.poly(page, rgb('#fbfaf5'))
    img.line(page, 1.0 * k, rgb('#7d8a86'), closed=True)
    img.poly([(20 * k, 2 * k), (20 * k, 9 * k), (27 * k, 9 * k)], rgb('#d9dfd8'))
    img.line([(20 * k, 2 * k), (20 * k, 9 * k), (27 * k, 9 * k)], 1.0 * k, rgb('#7d8a86'))
    # parameter sliders on the page and a small tree
    for i, v in enumerate((0.7, 0.35, 0.55)):
        y = (13 + i * 3.2) * k
        img.seg(9 * k, y, 17 * k, y, 1.0 * k, rgb('#b9c4be'))
        img.circle((9 + 8 * v) * k, y, 1.3 * k, rgb('#2f7a4e'))
    wood = rgb('#5a3b22')
    img.seg(21 * k, 27 * k, 21 * k, 20 * k, 1.8 * k, wood, 1.2 * k)
    img.circle(21 * k, 18 * k, 4 * k, rgb('#4f9e3e'))
    img.circle(20 * k, 17 * k, 2 * k, rgb('#8fd66a'))
    img.seg(9 * k, 27 * k, 15 * k, 27 * k, 1.1 * k, rgb('#2f7a4e'))
    return img


# ---------------------------------------------------------------- cursors
# Each cursor is 32 x 32 with its hot spot; light cursors (white body, black
# outline) for the white canvas, and "N" variants with a light outline that
# stay visible on the black canvas.
INK, BODY = (0, 0, 0, 1), (1, 1, 1, 1)


def outlined(img, draw, ink=INK, body=BODY, w=1.0):
    draw(img, ink, w + 2.0)
    draw(img, body, w)


def arrow_pointer(img):
    pts = [(1, 1), (1, 22), (6, 17.5), (9.5, 25.5), (13, 24), (9.5, 16.2), (16, 16.2)]
    img.poly([(x - 0.9, y - 1.2) for x, y in pts], INK)
    big = [(x * 1.0, y * 1.0) for x, y in pts]
    img.line(big, 1.6, INK, closed=True)
    img.poly(big, BODY)
    img.line(big, 1.0, INK, closed=True)


def curved_arrow(img, cx, cy, r, a0, a1, ink, body):
    """A thick arc from a0 to a1 (degrees) with an arrow head at a1."""
    pts = arc(cx, cy, r, r, a0, a1, 18)
    ex, ey = pts[-1]
    px, py = pts[-2]
    dx, dy = ex - px, ey - py
    L = math.hypot(dx, dy) or 1.0
    dx, dy = dx / L, dy / L
    head = [(ex + dx * 5, ey + dy * 5), (ex - dy * 4.5, ey + dx * 4.5), (ex + dy * 4.5, ey - dx * 4.5)]
    img.line(pts, 5.0, ink)
    img.poly(head, ink)
    img.line(head, 2.0, ink, closed=True)
    img.line(pts[:-1], 2.6, body)
    img.poly([(x * 0.7 + ex * 0.3, y * 0.7 + ey * 0.3) for x, y in head], body)


def eye(img, cx, cy, ink, body):
    upper = arc(cx, cy + 3, 7, 6, 180, 0, 16)
    lower = arc(cx, cy - 3, 7, 6, 0, -180, 16)
    shape = upper + lower[1:]
    img.line(shape, 2.6, ink, closed=True)
    img.poly(shape, body)
    img.circle(cx, cy, 2.6, ink)
    img.circle(cx - 0.8, cy - 0.8, 0.8, body)


def cursor_view(kind):
    img = Img(32, 32)
    c = 15.5
    if kind == 'AE':
        # free movement: four short arrows around an eye
        for ang in (0, 90, 180, 270):
            a = math.radians(ang)
            ux, uy = math.cos(a), -math.sin(a)
            tip = (c + ux * 14, c + uy * 14)
            base = (c + ux * 9.5, c + uy * 9.5)
            head = [tip, (base[0] - uy * 3.5, base[1] + ux * 3.5), (base[0] + uy * 3.5, base[1] - ux * 3.5)]
            img.line(head, 2.0, INK, closed=True)
            img.poly(head, BODY)
        eye(img, c, c, INK, BODY)
    elif kind in ('AR', 'AL'):
        eye(img, c, c + 7, INK, BODY)
        if kind == 'AR':
            curved_arrow(img, c, c + 9, 11, 160, 25, INK, BODY)
        else:
            curved_arrow(img, c, c + 9, 11, 20, 155, INK, BODY)
    else:
        eye(img, c + 6, c, INK, BODY)
        if kind == 'EU':
            curved_arrow(img, c + 8, c, 12, 210, 115, INK, BODY)
        else:
            curved_arrow(img, c + 8, c, 12, 150, 245, INK, BODY)
    return img, (15, 15)


def cursor_zoom(sign, night):
    img = Img(32, 32)
    ink, body = (BODY, INK) if night else (INK, BODY)
    lens = (12, 12)
    img.seg(19, 19, 28.5, 28.5, 7.0, ink)
    img.seg(19.5, 19.5, 27.5, 27.5, 4.2, mix(rgb('#8a6a3a'), body, 0.0) if not night else rgb('#d8b27a'))
    img.circle(lens[0], lens[1], 10.2, ink)
    img.circle(lens[0], lens[1], 8.2, rgb('#dff1f4') if not night else rgb('#27434a'))
    img.ellipse(lens[0] - 3, lens[1] - 3.5, 3, 1.6, (1, 1, 1, 0.9 if not night else 0.35), rot=-0.7)
    mark = rgb('#000000') if not night else rgb('#ffffff')
    if sign in ('+', '-'):
        img.seg(lens[0] - 4.5, lens[1], lens[0] + 4.5, lens[1], 2.2, mark)
    if sign == '+':
        img.seg(lens[0], lens[1] - 4.5, lens[0], lens[1] + 4.5, 2.2, mark)
    return img, lens


def four_way(img, c, ink, body, filled):
    arm = [(0, -14), (5, -8.5), (2, -8.5), (2, -2), (8.5, -2), (8.5, -5), (14, 0), (8.5, 5), (8.5, 2),
           (2, 2), (2, 8.5), (5, 8.5), (0, 14), (-5, 8.5), (-2, 8.5), (-2, 2), (-8.5, 2), (-8.5, 5),
           (-14, 0), (-8.5, -5), (-8.5, -2), (-2, -2), (-2, -8.5), (-5, -8.5)]
    pts = [(c + x, c + y) for x, y in arm]
    img.line(pts, 2.4, ink, closed=True)
    img.poly(pts, ink if filled else body)
    if filled:
        img.line(pts, 1.0, body, closed=True)


def cursor_translate(kind):
    img = Img(32, 32)
    four_way(img, 15.5, INK, BODY, filled=(kind == 'drag'))
    if kind == 'na':
        img.circle(24, 24, 6.8, INK)
        img.circle(24, 24, 5.4, BODY)
        img.circle(24, 24, 3.6, rgb('#c0392b'))
        img.circle(24, 24, 2.2, BODY)
        img.seg(21.2, 26.8, 26.8, 21.2, 1.8, rgb('#c0392b'))
    return img, (15, 15)


def saw_blade(img):
    # a hand saw: blade with teeth along the lower edge, handle at the right;
    # the hot spot is the first tooth at the lower left.
    blade = [(2, 24), (3, 18.5), (22, 8), (24, 12)]
    teeth = []
    for i in range(9):
        t0 = i / 9.0
        t1 = (i + 0.5) / 9.0
        ax, ay = 2 + 22 * t0, 24 - 12 * t0
        bx, by = 2 + 22 * t1, 24 - 12 * t1
        teeth += [(ax, ay), (bx + 0.9, by + 1.8)]
    outline = [(3, 18.5), (22, 8), (24, 12)] + list(reversed(teeth))
    img.line(outline, 2.4, INK, closed=True)
    img.poly(outline, rgb('#dfe4e8'))
    img.seg(6, 19.5, 21, 11.3, 0.9, rgb('#9aa6ad'))
    handle = [(21, 6), (29, 2), (31, 9), (26, 14), (23, 12.5)]
    img.line(handle, 2.4, INK, closed=True)
    img.poly(handle, rgb('#b0763e'))
    img.ellipse(27, 7.5, 2.0, 1.3, INK, rot=-0.45)


def cursor_saw(kind):
    img = Img(32, 32)
    saw_blade(img)
    if kind == 'undo':
        curved_arrow(img, 24, 25, 5, 20, 250, INK, BODY)
    elif kind == 'full':
        img.circle(25, 25, 6.2, INK)
        img.circle(25, 25, 5.0, rgb('#c0392b'))
        img.seg(22.6, 22.6, 27.4, 27.4, 1.6, BODY)
        img.seg(27.4, 22.6, 22.6, 27.4, 1.6, BODY)
    return img, (2, 24)


def cursor_cross():
    img = Img(32, 32)
    for (x0, y0, x1, y1) in [(15.5, 1, 15.5, 12), (15.5, 19, 15.5, 30), (1, 15.5, 12, 15.5), (19, 15.5, 30, 15.5)]:
        img.seg(x0, y0, x1, y1, 3.2, INK)
        img.seg(x0, y0, x1, y1, 1.2, BODY)
    img.circle(15.5, 15.5, 1.6, INK)
    # a small dashed frame: this tool picks a rectangle
    for i in range(3):
        img.rect(20 + i * 3.5, 20, 22 + i * 3.5, 21, INK)
        img.rect(20, 20 + i * 3.5, 21, 22 + i * 3.5, INK)
    return img, (15, 15)


def cursor_clock(kind):
    img = Img(32, 32)
    c = (14, 14)
    img.circle(c[0], c[1], 12.5, INK)
    img.circle(c[0], c[1], 10.8, BODY)
    for h in range(12):
        a = math.radians(h * 30)
        r0 = 8.2 if h % 3 else 7.0
        img.seg(c[0] + math.sin(a) * r0, c[1] - math.cos(a) * r0,
                c[0] + math.sin(a) * 9.6, c[1] - math.cos(a) * 9.6, 1.0, INK)
    img.seg(c[0], c[1], c[0], c[1] - 7, 1.6, INK)
    img.seg(c[0], c[1], c[0] + 5, c[1] + 2, 1.6, INK)
    img.circle(c[0], c[1], 1.4, rgb('#c0392b'))
    if kind == 'count':
        # the tally of a counting pass
        img.rect(19, 20, 31, 31, INK)
        img.rect(20, 21, 30, 30, rgb('#fff7d6'))
        for i in range(4):
            img.seg(21.5 + i * 2, 22.5, 21.5 + i * 2, 28.5, 1.0, INK)
        img.seg(20.5, 27.5, 29.5, 23.5, 1.0, rgb('#c0392b'))
    elif kind == 'save':
        # a small disk: the file is being written
        img.rect(19, 19, 31, 31, INK)
        img.rect(20, 20, 30, 30, rgb('#3f6fb5'))
        img.rect(22, 20, 28, 24, BODY)
        img.rect(21.5, 26, 28.5, 30, rgb('#dfe7f3'))
    return img, (14, 14)


CURSORS = [
    ('ORVAcrs', lambda: _pointer()),
    ('cursAE', lambda: cursor_view('AE')),
    ('cursAR', lambda: cursor_view('AR')),
    ('cursAL', lambda: cursor_view('AL')),
    ('cursEU', lambda: cursor_view('EU')),
    ('cursED', lambda: cursor_view('ED')),
    ('CZoom', lambda: cursor_zoom('', False)),
    ('CZoomN', lambda: cursor_zoom('', True)),
    ('CZoomIn', lambda: cursor_zoom('+', False)),
    ('CZoomInN', lambda: cursor_zoom('+', True)),
    ('CZoomOut', lambda: cursor_zoom('-', False)),
    ('CZoomOutN', lambda: cursor_zoom('-', True)),
    ('CTranslate', lambda: cursor_translate('drag')),
    ('CTranslateA', lambda: cursor_translate('ready')),
    ('CTranslateNA', lambda: cursor_translate('na')),
    ('CSaw', lambda: cursor_saw('')),
    ('CSawU', lambda: cursor_saw('undo')),
    ('CSawD', lambda: cursor_saw('full')),
    ('CCross', lambda: cursor_cross()),
    ('CClock', lambda: cursor_clock('')),
    ('CClockC', lambda: cursor_clock('count')),
    ('CClockS', lambda: cursor_clock('save')),
]


def _pointer():
    img = Img(32, 32)
    arrow_pointer(img)
    return img, (1, 1)


def keyed(rgba):
    """RGB pixels with pure magenta where the shape covers less than half of
    a pixel: the cursor format has no alpha, magenta is its transparent key."""
    out = bytearray(rgba)
    for i in range(0, len(out), 4):
        if out[i + 3] < 128:
            out[i:i + 4] = b'\xff\x00\xff\xff'
        else:
            out[i + 3] = 255
    return out


def opaque_icon(size):
    """The application icon on a full square: window icons carry no alpha."""
    img = app_icon(size)
    px = img.pixels()
    out = bytearray(px)
    bg = (0x1b, 0x4a, 0x3a)
    for i in range(0, len(out), 4):
        a = px[i + 3] / 255.0
        for k in range(3):
            out[i + k] = int(round(px[i + k] * a + bg[k] * (1 - a)))
        out[i + 3] = 255
    return out


def main():
    hot = []
    for name, make in CURSORS:
        img, (hx, hy) = make()
        write_png(os.path.join(RES, 'cursors', name + '.png'), 32, 32, keyed(img.pixels()), alpha=False)
        hot.append('%s %d %d' % (name, hx, hy))
    with open(os.path.join(RES, 'cursors', 'hotspots.txt'), 'w') as f:
        f.write('# cursor name, hot spot x, hot spot y (pixels from the top left)\n')
        f.write('\n'.join(hot) + '\n')
    for size in (16, 32, 48, 256):
        write_png(os.path.join(RES, 'icons', 'Orva-%d.png' % size), size, size, app_icon(size).pixels())
        write_png(os.path.join(RES, 'icons', 'OrvaDoc-%d.png' % size), size, size, doc_icon(size).pixels())
    # the window class icons by resource name: "Orva" and the small "SMALL"
    write_png(os.path.join(RES, 'icons', 'Orva.png'), 32, 32, opaque_icon(32), alpha=False)
    write_png(os.path.join(RES, 'icons', 'SMALL.png'), 16, 16, opaque_icon(16), alpha=False)
    splash()


if __name__ == '__main__':
    main()
