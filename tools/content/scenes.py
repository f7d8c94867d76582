#!/usr/bin/env python3
"""Draws the sample catalog's scene pictures (content/drawings/scene_*.svg).

Each scene is put together from a few hand-tuned parts (houses, trees, fish, stalls...), every part a
closed outline filled white, so what is drawn later hides what lies behind it and every area stays
closed. Run it again after changing a part; the output is the same for the same code:

    python3 tools/content/scenes.py content/drawings
"""
import math
import os
import random
import sys

SIZE = 1024
STROKE = 5
INSET = 12  # the frame; lines that run to the edge end on it


class Svg:
    def __init__(self):
        self.items = []

    def add(self, element):
        self.items.append(element)

    def path(self, d, fill="#fff"):
        self.add(f'<path d="{d}" fill="{fill}"/>')

    def line(self, d):
        self.add(f'<path d="{d}" fill="none"/>')

    def circle(self, x, y, r, fill="#fff"):
        self.add(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="{fill}"/>')

    def ellipse(self, x, y, rx, ry, fill="#fff"):
        self.add(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{fill}"/>')

    def rect(self, x, y, w, h, r=0, fill="#fff"):
        self.add(f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{r:.1f}" fill="{fill}"/>')

    def poly(self, pts, fill="#fff"):
        self.path("M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z", fill)

    def text(self):
        body = "\n".join(self.items)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">'
                f'<g stroke="#000" stroke-width="{STROKE}" stroke-linejoin="round" stroke-linecap="round">\n'
                f'<rect x="0" y="0" width="{SIZE}" height="{SIZE}" fill="#fff" stroke="none"/>\n'
                f'{body}\n'
                f'<rect x="{INSET}" y="{INSET}" width="{SIZE - 2 * INSET}" height="{SIZE - 2 * INSET}" rx="20" fill="none"/>'
                f'</g></svg>\n')


L, R = INSET, SIZE - INSET  # left and right ends of lines across the picture


def wavy(y, amp, waves, phase=0.0, x0=L, x1=R, steps=48):
    pts = []
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        pts.append((x, y + amp * math.sin(phase + waves * 2 * math.pi * i / steps)))
    return pts


def band(svg, top_pts, bottom_y=R):
    """A closed area from a line across the picture down to the frame's bottom."""
    d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in top_pts)
    d += f" L{R} {bottom_y} L{L} {bottom_y} Z"
    svg.path(d)


def hill(svg, cx, base, w, h):
    svg.path(f"M{cx - w / 2:.1f} {base:.1f} Q{cx:.1f} {base - 2 * h:.1f} {cx + w / 2:.1f} {base:.1f} Z")


def sun(svg, x, y, r, rays=10):
    for k in range(rays):
        a = 2 * math.pi * k / rays
        a0, a1 = a - math.pi / rays * 0.45, a + math.pi / rays * 0.45
        svg.poly([(x + (r + 6) * math.cos(a0), y + (r + 6) * math.sin(a0)),
                  (x + (r * 1.7) * math.cos(a), y + (r * 1.7) * math.sin(a)),
                  (x + (r + 6) * math.cos(a1), y + (r + 6) * math.sin(a1))])
    svg.circle(x, y, r)


def cloud(svg, x, y, s):
    d = (f"M{x - 60 * s:.1f} {y + 20 * s:.1f} C{x - 95 * s:.1f} {y + 20 * s:.1f} {x - 90 * s:.1f} {y - 30 * s:.1f} "
         f"{x - 50 * s:.1f} {y - 22 * s:.1f} C{x - 45 * s:.1f} {y - 60 * s:.1f} {x + 15 * s:.1f} {y - 65 * s:.1f} "
         f"{x + 25 * s:.1f} {y - 30 * s:.1f} C{x + 55 * s:.1f} {y - 50 * s:.1f} {x + 95 * s:.1f} {y - 20 * s:.1f} "
         f"{x + 70 * s:.1f} {y + 20 * s:.1f} Z")
    svg.path(d)


def bird(svg, x, y, s):
    svg.line(f"M{x - 18 * s:.1f} {y:.1f} Q{x - 8 * s:.1f} {y - 12 * s:.1f} {x:.1f} {y:.1f} "
             f"Q{x + 8 * s:.1f} {y - 12 * s:.1f} {x + 18 * s:.1f} {y:.1f}")


def window(svg, x, y, w, h, panes=True, arch=False):
    if arch:
        svg.path(f"M{x:.1f} {y + h:.1f} V{y + w / 2:.1f} A{w / 2:.1f} {w / 2:.1f} 0 0 1 {x + w:.1f} {y + w / 2:.1f} "
                 f"V{y + h:.1f} Z")
    else:
        svg.rect(x, y, w, h, 3)
    if panes:
        svg.line(f"M{x + w / 2:.1f} {y + (w / 2 if arch else 0):.1f} V{y + h:.1f} M{x:.1f} {y + h / 2 + (w / 4 if arch else 0):.1f} H{x + w:.1f}")


def house(svg, x, base, w, h, rng, roof="gable"):
    rh = w * rng.uniform(0.4, 0.6)
    if rng.random() < 0.5:
        cx = x + w * rng.uniform(0.6, 0.75)
        svg.rect(cx, base - h - rh * 0.9, w * 0.12, rh * 0.6)
    if roof == "gable":
        svg.poly([(x - 12, base - h), (x + w / 2, base - h - rh), (x + w + 12, base - h)])
    else:
        svg.poly([(x - 10, base - h), (x + 12, base - h - rh * 0.7), (x + w - 12, base - h - rh * 0.7), (x + w + 10, base - h)])
    svg.rect(x, base - h, w, h)
    dw = w * 0.22
    dx = x + w * rng.uniform(0.15, 0.85 - 0.22)
    svg.path(f"M{dx:.1f} {base:.1f} V{base - h * 0.45 + dw / 2:.1f} A{dw / 2:.1f} {dw / 2:.1f} 0 0 1 {dx + dw:.1f} "
             f"{base - h * 0.45 + dw / 2:.1f} V{base:.1f} Z")
    svg.circle(dx + dw * 0.78, base - h * 0.2, 4, "#000")
    ww = w * 0.2
    for wx in (x + w * 0.1, x + w * 0.7):
        if abs(wx + ww / 2 - (dx + dw / 2)) > (ww + dw) / 2 + 6:
            window(svg, wx, base - h * 0.75, ww, ww)
    if rng.random() < 0.6:
        window(svg, x + w / 2 - ww * 0.4, base - h - rh * 0.55, ww * 0.8, ww * 0.8 * 0.9, arch=True)


def tower_block(svg, x, base, w, h, rng):
    svg.rect(x, base - h, w, h)
    svg.rect(x - 6, base - h - 14, w + 12, 14)
    cols = max(2, int(w // 46))
    rows = max(2, int((h - 60) // 70))
    cw = w / cols
    for r in range(rows):
        for c in range(cols):
            window(svg, x + c * cw + cw * 0.22, base - h + 26 + r * 70, cw * 0.56, 40, panes=rng.random() < 0.5)


def tree(svg, x, base, s, rng, kind="round"):
    svg.path(f"M{x - 14 * s:.1f} {base:.1f} L{x - 9 * s:.1f} {base - 110 * s:.1f} L{x + 9 * s:.1f} {base - 110 * s:.1f} "
             f"L{x + 14 * s:.1f} {base:.1f} Z")
    if kind == "pine":
        for k in range(3):
            w, top = (90 - 20 * k) * s, base - (70 + 55 * k) * s
            svg.poly([(x - w, top), (x, top - 110 * s), (x + w, top)])
        return
    cy = base - 170 * s
    blobs = [(0, -40), (-55, 0), (55, 0), (-30, 40), (30, 40), (0, 5)]
    for bx, by in blobs:
        svg.circle(x + bx * s, cy + by * s, rng.uniform(45, 55) * s)
    if kind == "fruit":
        for _ in range(5):
            svg.circle(x + rng.uniform(-60, 60) * s, cy + rng.uniform(-40, 50) * s, 11 * s)


def bush(svg, x, base, s):
    for bx, r in ((-40, 34), (40, 34), (0, 44)):
        svg.path(f"M{x + (bx - r) * s:.1f} {base:.1f} A{r * s:.1f} {r * s:.1f} 0 0 1 {x + (bx + r) * s:.1f} {base:.1f} Z")


def flower(svg, x, base, h, r, rng, petals=None):
    petals = petals or rng.choice([5, 6, 8])
    svg.line(f"M{x:.1f} {base:.1f} Q{x + rng.uniform(-15, 15):.1f} {base - h / 2:.1f} {x:.1f} {base - h:.1f}")
    lx, ly = x, base - h * 0.4
    side = rng.choice([-1, 1])
    svg.path(f"M{lx:.1f} {ly:.1f} Q{lx + side * 40:.1f} {ly - 30:.1f} {lx + side * 55:.1f} {ly - 10:.1f} "
             f"Q{lx + side * 30:.1f} {ly + 10:.1f} {lx:.1f} {ly:.1f} Z")
    cy = base - h
    for k in range(petals):
        a = 2 * math.pi * k / petals
        svg.ellipse(x + r * 0.9 * math.cos(a), cy + r * 0.9 * math.sin(a), r * 0.62, r * 0.62)
    svg.circle(x, cy, r * 0.55)


def tulip(svg, x, base, h, s):
    svg.line(f"M{x:.1f} {base:.1f} V{base - h:.1f}")
    svg.path(f"M{x:.1f} {base - h * 0.3:.1f} Q{x - 40 * s:.1f} {base - h * 0.5:.1f} {x - 30 * s:.1f} {base - h * 0.75:.1f} "
             f"Q{x - 10 * s:.1f} {base - h * 0.5:.1f} {x:.1f} {base - h * 0.3:.1f} Z")
    t = base - h
    svg.path(f"M{x - 28 * s:.1f} {t - 40 * s:.1f} L{x - 14 * s:.1f} {t - 22 * s:.1f} L{x:.1f} {t - 44 * s:.1f} "
             f"L{x + 14 * s:.1f} {t - 22 * s:.1f} L{x + 28 * s:.1f} {t - 40 * s:.1f} Q{x + 30 * s:.1f} {t + 8 * s:.1f} "
             f"{x:.1f} {t + 8 * s:.1f} Q{x - 30 * s:.1f} {t + 8 * s:.1f} {x - 28 * s:.1f} {t - 40 * s:.1f} Z")


def butterfly(svg, x, y, s):
    for side in (-1, 1):
        svg.path(f"M{x:.1f} {y:.1f} C{x + side * 30 * s:.1f} {y - 50 * s:.1f} {x + side * 70 * s:.1f} {y - 40 * s:.1f} "
                 f"{x + side * 60 * s:.1f} {y - 5 * s:.1f} Z")
        svg.path(f"M{x:.1f} {y:.1f} C{x + side * 50 * s:.1f} {y + 5 * s:.1f} {x + side * 50 * s:.1f} {y + 40 * s:.1f} "
                 f"{x + side * 20 * s:.1f} {y + 35 * s:.1f} Z")
    svg.ellipse(x, y, 6 * s, 24 * s)
    svg.line(f"M{x:.1f} {y - 22 * s:.1f} Q{x - 6 * s:.1f} {y - 40 * s:.1f} {x - 16 * s:.1f} {y - 44 * s:.1f} "
             f"M{x:.1f} {y - 22 * s:.1f} Q{x + 6 * s:.1f} {y - 40 * s:.1f} {x + 16 * s:.1f} {y - 44 * s:.1f}")


def fence(svg, x0, x1, base, h, n):
    step = (x1 - x0) / n
    svg.rect(x0 - 10, base - h * 0.75, x1 - x0 + 20, h * 0.14)
    svg.rect(x0 - 10, base - h * 0.35, x1 - x0 + 20, h * 0.14)
    for k in range(n + 1):
        px = x0 + k * step - step * 0.3
        svg.poly([(px, base), (px, base - h), (px + step * 0.3, base - h - step * 0.3), (px + step * 0.6, base - h),
                  (px + step * 0.6, base)])


def fish(svg, x, y, s, rng, facing=1):
    rx, ry = 70 * s, 40 * s
    tx = x - facing * rx * 0.9
    svg.poly([(tx, y), (tx - facing * 45 * s, y - 35 * s), (tx - facing * 35 * s, y), (tx - facing * 45 * s, y + 35 * s)])
    svg.path(f"M{x - facing * 10 * s:.1f} {y - ry * 0.9:.1f} Q{x:.1f} {y - ry * 1.7:.1f} {x + facing * 30 * s:.1f} {y - ry * 0.95:.1f} Z")
    svg.ellipse(x, y, rx, ry)
    for k in (-0.35, 0.05):
        sx = x + facing * rx * k
        dy = ry * math.sqrt(max(0.0, 1 - k * k))
        svg.line(f"M{sx:.1f} {y - dy:.1f} Q{sx + facing * 14 * s:.1f} {y:.1f} {sx:.1f} {y + dy:.1f}")
    ex = x + facing * rx * 0.55
    svg.circle(ex, y - ry * 0.25, 9 * s)
    svg.circle(ex, y - ry * 0.25, 3.5 * s, "#000")


def seaweed(svg, x, base, h, rng):
    w = rng.uniform(16, 26)
    pts_l, pts_r = [], []
    for i in range(9):
        t = i / 8
        off = 22 * math.sin(t * 3 * math.pi + x)
        pts_l.append((x + off - w * (1 - t), base - h * t))
        pts_r.append((x + off + w * (1 - t), base - h * t))
    d = "M" + " L".join(f"{px:.1f} {py:.1f}" for px, py in pts_l) + " L" + " L".join(
        f"{px:.1f} {py:.1f}" for px, py in reversed(pts_r)) + " Z"
    svg.path(d)


def star(svg, x, y, r, points=5, inner=0.45, turn=-math.pi / 2):
    pts = []
    for k in range(points * 2):
        rr = r if k % 2 == 0 else r * inner
        a = turn + math.pi * k / points
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    svg.poly(pts)


def shell(svg, x, base, s):
    svg.path(f"M{x - 40 * s:.1f} {base:.1f} Q{x - 45 * s:.1f} {base - 55 * s:.1f} {x:.1f} {base - 60 * s:.1f} "
             f"Q{x + 45 * s:.1f} {base - 55 * s:.1f} {x + 40 * s:.1f} {base:.1f} Z")
    svg.line(f"M{x:.1f} {base:.1f} V{base - 60 * s:.1f} M{x - 20 * s:.1f} {base:.1f} Q{x - 22 * s:.1f} {base - 35 * s:.1f} "
             f"{x - 8 * s:.1f} {base - 59 * s:.1f} M{x + 20 * s:.1f} {base:.1f} Q{x + 22 * s:.1f} {base - 35 * s:.1f} "
             f"{x + 8 * s:.1f} {base - 59 * s:.1f}")


def rock(svg, x, base, w, h):
    svg.path(f"M{x - w / 2:.1f} {base:.1f} Q{x - w / 2:.1f} {base - h:.1f} {x - w / 8:.1f} {base - h:.1f} "
             f"Q{x + w / 2:.1f} {base - h * 1.1:.1f} {x + w / 2:.1f} {base:.1f} Z")


def car(svg, x, base, s, rng):
    svg.path(f"M{x:.1f} {base - 30 * s:.1f} V{base - 70 * s:.1f} Q{x:.1f} {base - 80 * s:.1f} {x + 20 * s:.1f} {base - 82 * s:.1f} "
             f"L{x + 55 * s:.1f} {base - 85 * s:.1f} L{x + 85 * s:.1f} {base - 130 * s:.1f} H{x + 185 * s:.1f} "
             f"L{x + 225 * s:.1f} {base - 85 * s:.1f} L{x + 255 * s:.1f} {base - 80 * s:.1f} Q{x + 270 * s:.1f} "
             f"{base - 75 * s:.1f} {x + 270 * s:.1f} {base - 55 * s:.1f} V{base - 30 * s:.1f} Z")
    svg.poly([(x + 70 * s, base - 88 * s), (x + 92 * s, base - 120 * s), (x + 132 * s, base - 120 * s), (x + 132 * s, base - 88 * s)])
    svg.poly([(x + 142 * s, base - 88 * s), (x + 142 * s, base - 120 * s), (x + 180 * s, base - 120 * s), (x + 205 * s, base - 88 * s)])
    svg.rect(x + 245 * s, base - 70 * s, 18 * s, 12 * s, 3)
    for wx in (x + 60 * s, x + 210 * s):
        svg.circle(wx, base - 28 * s, 28 * s)
        svg.circle(wx, base - 28 * s, 11 * s)


def lamp(svg, x, base, h):
    svg.rect(x - 5, base - h, 10, h)
    svg.poly([(x - 22, base - h), (x - 14, base - h - 34), (x + 14, base - h - 34), (x + 22, base - h)])
    svg.poly([(x - 18, base - h - 34), (x, base - h - 48), (x + 18, base - h - 34)])


def stall(svg, x, base, w, rng):
    h = 260
    svg.rect(x + 8, base - h, 14, h)
    svg.rect(x + w - 22, base - h, 14, h)
    svg.rect(x, base - 110, w, 110)
    for k in range(1, 4):
        svg.line(f"M{x:.1f} {base - 110 + k * 27.5:.1f} H{x + w:.1f}")
    # crates of fruit on the counter
    cw = w / 3
    for c in range(3):
        cx = x + c * cw + 8
        r = rng.choice([14, 16, 18])
        n = int((cw - 16) // (2 * r))
        for k in range(n):
            svg.circle(cx + r + k * 2 * r + 2, base - 110 - r * 0.8, r)
        svg.rect(cx, base - 132, cw - 16, 30, 4)
    # awning: stripes with a scalloped hem
    top, hem = base - h - 50, base - h + 30
    n = 6
    sw = (w + 40) / n
    ax = x - 20
    for k in range(n):
        x0 = ax + k * sw
        svg.path(f"M{x0 + sw * 0.2:.1f} {top:.1f} H{x0 + sw * 0.8:.1f} L{x0 + sw:.1f} {hem:.1f} "
                 f"A{sw / 2:.1f} {sw / 3:.1f} 0 0 1 {x0:.1f} {hem:.1f} Z")


def boat(svg, x, base, s):
    svg.path(f"M{x - 110 * s:.1f} {base - 40 * s:.1f} H{x + 110 * s:.1f} L{x + 75 * s:.1f} {base:.1f} H{x - 75 * s:.1f} Z")
    svg.rect(x - 4 * s, base - 220 * s, 8 * s, 180 * s)
    svg.poly([(x - 10 * s, base - 210 * s), (x - 10 * s, base - 55 * s), (x - 95 * s, base - 55 * s)])
    svg.poly([(x + 10 * s, base - 190 * s), (x + 10 * s, base - 55 * s), (x + 80 * s, base - 55 * s)])
    for k in range(3):
        svg.circle(x - 50 * s + k * 50 * s, base - 21 * s, 7 * s)


def balloon(svg, x, y, s, stripes):
    r = 90 * s
    svg.line(f"M{x - 40 * s:.1f} {y + r * 1.05:.1f} L{x - 25 * s:.1f} {y + r * 1.55:.1f} M{x + 40 * s:.1f} {y + r * 1.05:.1f} "
             f"L{x + 25 * s:.1f} {y + r * 1.55:.1f}")
    svg.rect(x - 28 * s, y + r * 1.55, 56 * s, 40 * s, 6)
    d = (f"M{x:.1f} {y - r:.1f} C{x + r * 1.35:.1f} {y - r:.1f} {x + r * 1.1:.1f} {y + r * 0.6:.1f} {x + 40 * s:.1f} {y + r * 1.05:.1f} "
         f"H{x - 40 * s:.1f} C{x - r * 1.1:.1f} {y + r * 0.6:.1f} {x - r * 1.35:.1f} {y - r:.1f} {x:.1f} {y - r:.1f} Z")
    svg.path(d)
    for k in range(1, stripes):
        t = k / stripes
        ox = (t - 0.5) * 2
        svg.line(f"M{x:.1f} {y - r:.1f} Q{x + ox * r * 1.2:.1f} {y:.1f} {x + ox * 40 * s:.1f} {y + r * 1.05:.1f}")


def mushroom(svg, x, base, s):
    svg.path(f"M{x - 14 * s:.1f} {base:.1f} L{x - 10 * s:.1f} {base - 40 * s:.1f} H{x + 10 * s:.1f} L{x + 14 * s:.1f} {base:.1f} Z")
    svg.path(f"M{x - 45 * s:.1f} {base - 38 * s:.1f} Q{x:.1f} {base - 110 * s:.1f} {x + 45 * s:.1f} {base - 38 * s:.1f} Z")
    svg.circle(x - 15 * s, base - 60 * s, 7 * s)
    svg.circle(x + 14 * s, base - 55 * s, 6 * s)


def snowman(svg, x, base, s):
    svg.circle(x, base - 60 * s, 60 * s)
    svg.circle(x, base - 150 * s, 42 * s)
    svg.circle(x, base - 215 * s, 30 * s)
    svg.rect(x - 26 * s, base - 262 * s, 52 * s, 30 * s, 3)
    svg.rect(x - 38 * s, base - 238 * s, 76 * s, 10 * s, 3)
    svg.poly([(x, base - 212 * s), (x + 30 * s, base - 205 * s), (x, base - 200 * s)])
    for k in range(3):
        svg.circle(x, base - 175 * s + k * 25 * s, 6 * s, "#000")
    svg.path(f"M{x - 40 * s:.1f} {base - 178 * s:.1f} H{x + 40 * s:.1f} V{base - 160 * s:.1f} H{x - 40 * s:.1f} Z")


def snowflake(svg, x, y, r):
    d = ""
    for k in range(6):
        a = math.pi * k / 3
        d += f"M{x:.1f} {y:.1f} L{x + r * math.cos(a):.1f} {y + r * math.sin(a):.1f} "
    svg.line(d)


def planet(svg, x, y, r, ring):
    if ring:
        svg.ellipse(x, y, r * 1.8, r * 0.45)
    svg.circle(x, y, r)
    if ring:
        svg.path(f"M{x - r * 1.8:.1f} {y:.1f} A{r * 1.8:.1f} {r * 0.45:.1f} 0 0 0 {x + r * 1.8:.1f} {y:.1f} "
                 f"L{x + r * 1.72:.1f} {y + 3:.1f} A{r * 1.72:.1f} {r * 0.38:.1f} 0 0 1 {x - r * 1.72:.1f} {y + 3:.1f} Z")
    svg.line(f"M{x - r * 0.8:.1f} {y - r * 0.3:.1f} Q{x:.1f} {y - r * 0.15:.1f} {x + r * 0.8:.1f} {y - r * 0.35:.1f}")


def rocket(svg, x, y, s):
    svg.poly([(x - 30 * s, y + 60 * s), (x - 65 * s, y + 110 * s), (x - 30 * s, y + 100 * s)])
    svg.poly([(x + 30 * s, y + 60 * s), (x + 65 * s, y + 110 * s), (x + 30 * s, y + 100 * s)])
    svg.path(f"M{x - 30 * s:.1f} {y + 100 * s:.1f} V{y - 40 * s:.1f} Q{x - 30 * s:.1f} {y - 100 * s:.1f} {x:.1f} {y - 130 * s:.1f} "
             f"Q{x + 30 * s:.1f} {y - 100 * s:.1f} {x + 30 * s:.1f} {y - 40 * s:.1f} V{y + 100 * s:.1f} Z")
    svg.circle(x, y - 30 * s, 16 * s)
    svg.line(f"M{x - 30 * s:.1f} {y + 40 * s:.1f} H{x + 30 * s:.1f}")
    svg.path(f"M{x - 20 * s:.1f} {y + 100 * s:.1f} Q{x:.1f} {y + 170 * s:.1f} {x + 20 * s:.1f} {y + 100 * s:.1f} Z")


def duck(svg, x, y, s, facing=1):
    svg.path(f"M{x - facing * 50 * s:.1f} {y:.1f} Q{x - facing * 60 * s:.1f} {y - 40 * s:.1f} {x - facing * 35 * s:.1f} {y - 30 * s:.1f} "
             f"Q{x:.1f} {y - 35 * s:.1f} {x + facing * 30 * s:.1f} {y - 25 * s:.1f} Q{x + facing * 50 * s:.1f} {y:.1f} "
             f"{x + facing * 25 * s:.1f} {y + 10 * s:.1f} H{x - facing * 30 * s:.1f} Z")
    svg.circle(x + facing * 30 * s, y - 45 * s, 18 * s)
    svg.poly([(x + facing * 45 * s, y - 50 * s), (x + facing * 65 * s, y - 44 * s), (x + facing * 45 * s, y - 38 * s)])
    svg.circle(x + facing * 35 * s, y - 50 * s, 3 * s, "#000")


def lily(svg, x, y, r):
    svg.path(f"M{x:.1f} {y:.1f} L{x + r:.1f} {y - r * 0.12:.1f} A{r:.1f} {r * 0.45:.1f} 0 1 1 {x + r:.1f} {y + r * 0.12:.1f} Z")


def mountain(svg, x, base, w, h, snow=True):
    svg.poly([(x - w / 2, base), (x, base - h), (x + w / 2, base)])
    if snow:
        t = 0.3
        svg.poly([(x - w / 2 * t, base - h * (1 - t)), (x, base - h), (x + w / 2 * t, base - h * (1 - t)),
                  (x + w * 0.06, base - h * (1 - t) + 18), (x - w * 0.02, base - h * (1 - t) - 6),
                  (x - w * 0.08, base - h * (1 - t) + 16)])


def umbrella(svg, x, base, s):
    svg.rect(x - 4, base - 220 * s, 8, 220 * s)
    n = 6
    w = 240 * s
    top = base - 260 * s
    for k in range(n):
        x0 = x - w / 2 + k * w / n
        svg.path(f"M{x:.1f} {top:.1f} L{x0:.1f} {base - 190 * s:.1f} Q{x0 + w / n / 2:.1f} {base - 175 * s:.1f} {x0 + w / n:.1f} {base - 190 * s:.1f} Z")


def sandcastle(svg, x, base, s):
    svg.rect(x - 90 * s, base - 80 * s, 180 * s, 80 * s)
    for tx in (-90, 40):
        svg.rect(x + tx * s, base - 150 * s, 50 * s, 150 * s)
        for k in range(3):
            svg.rect(x + tx * s + k * 18 * s, base - 165 * s, 14 * s, 16 * s)
    svg.path(f"M{x - 22 * s:.1f} {base:.1f} V{base - 40 * s:.1f} A{22 * s:.1f} {22 * s:.1f} 0 0 1 {x + 22 * s:.1f} {base - 40 * s:.1f} V{base:.1f} Z")


def train(svg, x, base, s, cars):
    # engine
    svg.rect(x, base - 150 * s, 90 * s, 110 * s)
    svg.rect(x - 10 * s, base - 165 * s, 110 * s, 18 * s)
    svg.rect(x + 90 * s, base - 100 * s, 130 * s, 60 * s)
    svg.rect(x + 160 * s, base - 150 * s, 26 * s, 50 * s)
    svg.path(f"M{x + 150 * s:.1f} {base - 150 * s:.1f} H{x + 196 * s:.1f} L{x + 186 * s:.1f} {base - 170 * s:.1f} H{x + 160 * s:.1f} Z")
    window(svg, x + 20 * s, base - 135 * s, 50 * s, 45 * s)
    for wx in (x + 40 * s, x + 120 * s, x + 190 * s):
        svg.circle(wx, base - 28 * s, 26 * s)
        svg.circle(wx, base - 28 * s, 9 * s)
    cx = x - 30 * s
    for c in range(cars):
        cx -= 200 * s
        svg.rect(cx, base - 120 * s, 190 * s, 80 * s, 6)
        for k in range(3):
            window(svg, cx + 18 * s + k * 58 * s, base - 106 * s, 40 * s, 36 * s, panes=False)
        for wx in (cx + 40 * s, cx + 150 * s):
            svg.circle(wx, base - 28 * s, 24 * s)
        svg.rect(cx + 190 * s, base - 60 * s, 30 * s, 10 * s)


def church(svg, x, base, w, h):
    svg.rect(x, base - h, w, h)
    svg.poly([(x - 10, base - h), (x + w / 2, base - h - w * 0.9), (x + w + 10, base - h)])
    window(svg, x + w * 0.3, base - h * 0.8, w * 0.4, h * 0.3, arch=True)
    svg.path(f"M{x + w * 0.3:.1f} {base:.1f} V{base - h * 0.3:.1f} A{w * 0.2:.1f} {w * 0.2:.1f} 0 0 1 {x + w * 0.7:.1f} {base - h * 0.3:.1f} V{base:.1f} Z")
    svg.circle(x + w / 2, base - h - w * 0.35, w * 0.14)


def coral(svg, x, base, s, rng):
    def branch(px, py, a, length, depth):
        ex, ey = px + length * math.cos(a), py + length * math.sin(a)
        w = 16 * s * (depth + 1) / 3
        nx, ny = -math.sin(a) * w, math.cos(a) * w
        svg.poly([(px + nx, py + ny), (ex + nx * 0.7, ey + ny * 0.7), (ex - nx * 0.7, ey - ny * 0.7), (px - nx, py - ny)])
        if depth > 0:
            for da in (-0.5, 0.45):
                branch(ex, ey, a + da, length * 0.72, depth - 1)
        else:
            svg.circle(ex, ey, w * 1.3)
    branch(x, base, -math.pi / 2, 90 * s, 2)


def satellite(svg, x, y, s):
    for side in (-1, 1):
        px = x + side * 95 * s - 55 * s
        svg.rect(px, y - 30 * s, 110 * s, 60 * s)
        svg.line(f"M{px + 36.7 * s:.1f} {y - 30 * s:.1f} V{y + 30 * s:.1f} M{px + 73.3 * s:.1f} {y - 30 * s:.1f} "
                 f"V{y + 30 * s:.1f} M{px:.1f} {y:.1f} H{px + 110 * s:.1f}")
    svg.rect(x - 40 * s, y - 8 * s, 80 * s, 16 * s)
    svg.rect(x - 30 * s, y - 45 * s, 60 * s, 90 * s, 8)
    svg.circle(x, y - 15 * s, 12 * s)
    svg.line(f"M{x:.1f} {y - 45 * s:.1f} V{y - 75 * s:.1f}")
    svg.circle(x, y - 82 * s, 8 * s)


def kite(svg, x, y, s):
    svg.poly([(x, y - 70 * s), (x + 50 * s, y), (x, y + 90 * s), (x - 50 * s, y)])
    svg.line(f"M{x:.1f} {y - 70 * s:.1f} V{y + 90 * s:.1f} M{x - 50 * s:.1f} {y:.1f} H{x + 50 * s:.1f}")
    svg.line(f"M{x:.1f} {y + 90 * s:.1f} Q{x + 30 * s:.1f} {y + 150 * s:.1f} {x - 10 * s:.1f} {y + 210 * s:.1f}")
    for k in range(3):
        ty = y + 120 * s + k * 32 * s
        svg.poly([(x + 4 * s, ty), (x + 22 * s, ty - 10 * s), (x + 22 * s, ty + 10 * s)])


def bench(svg, x, base, s):
    svg.rect(x, base - 60 * s, 12 * s, 60 * s)
    svg.rect(x + 150 * s, base - 60 * s, 12 * s, 60 * s)
    svg.rect(x - 10 * s, base - 72 * s, 182 * s, 16 * s, 3)
    svg.rect(x - 4 * s, base - 130 * s, 170 * s, 16 * s, 3)
    svg.rect(x - 4 * s, base - 106 * s, 170 * s, 16 * s, 3)


def stars_field(svg, rng, n, top, bottom, avoid=()):
    placed = []
    for _ in range(n * 10):
        if len(placed) >= n:
            break
        x, y = rng.uniform(60, 964), rng.uniform(top, bottom)
        if any(math.hypot(x - px, y - py) < 70 for px, py in placed):
            continue
        if any(math.hypot(x - ax, y - ay) < ar for ax, ay, ar in avoid):
            continue
        placed.append((x, y))
        star(svg, x, y, rng.uniform(14, 24))


# --- the scenes --------------------------------------------------------------------------------------

def street(rng):
    svg = Svg()
    sun(svg, 850, 130, 50)
    cloud(svg, 230, 140, 1.0)
    cloud(svg, 560, 100, 0.7)
    x = 30
    while x < 900:
        w = rng.uniform(150, 200)
        house(svg, x, 700, w, rng.uniform(180, 260), rng, rng.choice(["gable", "flat"]))
        x += w + rng.uniform(35, 60)
    svg.rect(L, 700, R - L, 40)
    band(svg, [(L, 830), (R, 830)])
    for k in range(7):
        svg.rect(40 + k * 140, 770, 80, 16, 4)
    for lx in (160, 520, 880):
        lamp(svg, lx, 735, 190)
    car(svg, 330, 930, 1.0, rng)
    return svg


def garden(rng):
    svg = Svg()
    sun(svg, 140, 140, 55, 12)
    cloud(svg, 640, 150, 0.9)
    tree(svg, 820, 620, 1.4, rng, "fruit")
    fence(svg, 40, 990, 640, 150, 12)
    band(svg, wavy(640, 6, 2))
    for k in range(7):
        x = 90 + k * 135 + rng.uniform(-20, 20)
        if k % 2:
            tulip(svg, x, 960, rng.uniform(170, 240), 1.1)
        else:
            flower(svg, x, 960, rng.uniform(180, 260), rng.uniform(26, 34), rng)
    butterfly(svg, 420, 300, 1.1)
    butterfly(svg, 600, 420, 0.8)
    return svg


def aquarium(rng):
    svg = Svg()
    band(svg, wavy(860, 14, 3))
    rock(svg, 180, 900, 220, 120)
    rock(svg, 820, 900, 180, 90)
    for x in (90, 300, 520, 700, 940):
        seaweed(svg, x, 930, rng.uniform(280, 420), rng)
    shell(svg, 420, 940, 1.0)
    star(svg, 640, 930, 40)
    fish(svg, 300, 300, 1.3, rng, 1)
    fish(svg, 700, 220, 1.0, rng, -1)
    fish(svg, 640, 560, 1.2, rng, -1)
    fish(svg, 260, 600, 0.8, rng, 1)
    for k in range(9):
        svg.circle(480 + rng.uniform(-30, 30), 120 + k * 55, rng.uniform(10, 20))
    return svg


def market(rng):
    svg = Svg()
    cloud(svg, 200, 110, 0.8)
    cloud(svg, 780, 90, 0.7)
    sun(svg, 510, 110, 45)
    band(svg, [(L, 860), (R, 860)])
    for k, x in enumerate((40, 360, 680)):
        stall(svg, x, 860, 300, rng)
    for k in range(4):
        svg.rect(80 + k * 240, 900, 150, 60, 8)
        for j in range(4):
            svg.circle(110 + k * 240 + j * 30, 892, 14)
    return svg


def farm(rng):
    svg = Svg()
    sun(svg, 880, 130, 50)
    cloud(svg, 300, 120, 0.9)
    hill(svg, 250, 600, 700, 120)
    hill(svg, 800, 600, 600, 90)
    band(svg, wavy(600, 8, 1.5))
    # barn
    bx, bw, bh = 380, 300, 220
    svg.poly([(bx - 20, 600 - bh), (bx + 40, 600 - bh - 90), (bx + bw - 40, 600 - bh - 90), (bx + bw + 20, 600 - bh)])
    svg.rect(bx, 600 - bh, bw, bh)
    svg.rect(bx + 100, 600 - 140, 100, 140)
    svg.line(f"M{bx + 100} {600 - 140} L{bx + 200} 600 M{bx + 200} {600 - 140} L{bx + 100} 600")
    window(svg, bx + 125, 600 - bh - 70, 50, 45)
    tree(svg, 150, 620, 1.1, rng)
    tree(svg, 880, 640, 0.9, rng, "pine")
    fence(svg, 40, 990, 760, 110, 12)
    for k in range(5):
        flower(svg, 100 + k * 200, 970, 120, 22, rng)
    return svg


def beach(rng):
    svg = Svg()
    sun(svg, 820, 150, 60, 12)
    cloud(svg, 250, 130, 0.9)
    bird(svg, 480, 180, 1.4)
    bird(svg, 560, 220, 1.0)
    band(svg, wavy(520, 10, 4))
    boat(svg, 300, 560, 0.8)
    band(svg, wavy(600, 12, 5, 1.0))
    band(svg, wavy(700, 14, 3, 0.5))
    umbrella(svg, 720, 900, 1.2)
    sandcastle(svg, 300, 930, 1.0)
    shell(svg, 560, 960, 0.8)
    star(svg, 900, 950, 35)
    return svg


def harbor(rng):
    svg = Svg()
    cloud(svg, 500, 120, 1.0)
    sun(svg, 150, 150, 50)
    # lighthouse
    x, base = 820, 640
    svg.path(f"M{x - 60} {base} L{x - 40} {base - 360} H{x + 40} L{x + 60} {base} Z")
    for k in range(1, 4):
        y = base - k * 90
        w = 60 - 20 * (k * 90) / 360
        svg.line(f"M{x - w:.1f} {y} H{x + w:.1f}")
    svg.rect(x - 50, base - 390, 100, 30)
    svg.rect(x - 35, base - 460, 70, 70)
    svg.line(f"M{x} {base - 460} V{base - 390}")
    svg.poly([(x - 45, base - 460), (x, base - 500), (x + 45, base - 460)])
    rock(svg, x, 680, 260, 70)
    band(svg, wavy(650, 10, 4))
    boat(svg, 250, 720, 0.9)
    boat(svg, 560, 760, 0.6)
    band(svg, wavy(800, 12, 5, 1.2))
    band(svg, wavy(900, 12, 4, 0.3))
    for k in range(3):
        bird(svg, 380 + k * 90, 260 + 30 * (k % 2), 1.2)
    return svg


def night(rng):
    svg = Svg()
    svg.circle(820, 170, 80)
    svg.circle(860, 140, 70)
    stars_field(svg, rng, 16, 60, 420, [(820, 170, 160)])
    hill(svg, 300, 720, 900, 140)
    hill(svg, 850, 720, 700, 100)
    x = 60
    while x < 900:
        w = rng.uniform(120, 160)
        house(svg, x, 780, w, rng.uniform(130, 170), rng)
        x += w + 60
    band(svg, [(L, 780), (R, 780)])
    for k in range(6):
        svg.rect(60 + k * 160, 860, 100, 20, 6)
    return svg


def space(rng):
    svg = Svg()
    planet(svg, 270, 300, 110, True)
    planet(svg, 780, 720, 150, False)
    svg.circle(740, 680, 30)
    svg.circle(830, 780, 22)
    svg.circle(720, 800, 16)
    planet(svg, 820, 230, 50, False)
    rocket(svg, 420, 650, 1.5)
    satellite(svg, 640, 420, 1.0)
    stars_field(svg, rng, 14, 60, 960, [(270, 300, 230), (780, 720, 190), (420, 650, 230), (820, 230, 90),
                                        (640, 420, 170)])
    return svg


def forest(rng):
    svg = Svg()
    sun(svg, 500, 130, 50)
    hill(svg, 200, 560, 700, 110)
    hill(svg, 800, 560, 700, 130)
    band(svg, wavy(560, 6, 2))
    for k in range(5):
        tree(svg, 100 + k * 205, 640, 0.9, rng, "pine" if k % 2 else "round")
    for k in range(4):
        tree(svg, 200 + k * 210, 840, 1.15, rng, "round" if k % 2 else "pine")
    for k in range(5):
        mushroom(svg, 90 + k * 210, 960, 1.1)
    return svg


def village(rng):
    svg = Svg()
    cloud(svg, 250, 120, 0.8)
    cloud(svg, 800, 160, 0.9)
    hill(svg, 520, 520, 1300, 140)
    church(svg, 450, 520, 120, 200)
    house(svg, 200, 540, 140, 130, rng)
    house(svg, 660, 540, 150, 120, rng)
    band(svg, wavy(560, 10, 1.2))
    for x in (100, 360, 620, 880):
        tree(svg, x, 780, 0.8, rng)
    house(svg, 180, 930, 200, 160, rng)
    house(svg, 600, 930, 220, 170, rng, "flat")
    band(svg, [(L, 940), (R, 940)])
    return svg


def park(rng):
    svg = Svg()
    sun(svg, 160, 140, 50)
    kite(svg, 700, 200, 1.2)
    cloud(svg, 420, 130, 0.8)
    band(svg, wavy(560, 6, 1.5))
    tree(svg, 150, 640, 1.2, rng)
    tree(svg, 880, 620, 1.0, rng)
    svg.ellipse(560, 780, 300, 110)
    duck(svg, 480, 770, 1.0)
    duck(svg, 640, 800, 0.8, -1)
    lily(svg, 700, 730, 40)
    bench(svg, 330, 600, 1.0)
    for k in range(4):
        flower(svg, 90 + k * 270, 970, 90, 20, rng)
    return svg


def reef(rng):
    svg = Svg()
    band(svg, wavy(880, 12, 2))
    for x in (140, 380, 640, 880):
        coral(svg, x, 900, rng.uniform(1.0, 1.3), rng)
    star(svg, 260, 950, 38)
    shell(svg, 520, 960, 0.9)
    fish(svg, 250, 260, 1.0, rng, 1)
    fish(svg, 720, 330, 1.2, rng, -1)
    fish(svg, 480, 480, 0.8, rng, 1)
    svg.ellipse(800, 130, 80, 45)
    for k in range(6):
        svg.circle(100 + k * 25, 500 - k * 60, 10 + k * 2)
    return svg


def meadow(rng):
    svg = Svg()
    sun(svg, 512, 150, 60, 14)
    band(svg, wavy(420, 20, 1.2))
    for row, (base, n, s) in enumerate(((640, 6, 0.7), (820, 5, 0.9), (990, 4, 1.1))):
        for k in range(n):
            x = 80 + k * (880 / (n - 1)) + rng.uniform(-25, 25)
            if (k + row) % 2:
                tulip(svg, x, base, 150 * s, s)
            else:
                flower(svg, x, base, 150 * s, 26 * s, rng)
    butterfly(svg, 300, 330, 0.9)
    return svg


def city(rng):
    svg = Svg()
    sun(svg, 880, 120, 45)
    cloud(svg, 300, 100, 0.8)
    x = 30
    while x < 960:
        w = rng.uniform(120, 170)
        w = min(w, 994 - x)
        if w < 80:
            break
        tower_block(svg, x, 860, w, rng.uniform(380, 640), rng)
        x += w + rng.uniform(10, 30)
    band(svg, [(L, 860), (R, 860)])
    for k in range(6):
        svg.rect(60 + k * 160, 920, 100, 18, 6)
    return svg


def balloons(rng):
    svg = Svg()
    cloud(svg, 160, 160, 0.9)
    cloud(svg, 860, 420, 0.8)
    balloon(svg, 330, 320, 1.3, 5)
    balloon(svg, 720, 220, 1.0, 4)
    balloon(svg, 600, 560, 0.8, 6)
    hill(svg, 250, 980, 800, 120)
    hill(svg, 800, 990, 700, 160)
    tree(svg, 130, 960, 0.6, rng)
    tree(svg, 890, 960, 0.6, rng, "pine")
    return svg


def railway(rng):
    svg = Svg()
    sun(svg, 150, 130, 50)
    cloud(svg, 600, 120, 1.0)
    mountain(svg, 350, 560, 600, 300)
    mountain(svg, 760, 560, 520, 240)
    band(svg, wavy(560, 8, 1.5))
    train(svg, 700, 800, 1.0, 3)
    svg.rect(L, 800, R - L, 18)
    for k in range(12):
        svg.rect(30 + k * 82, 820, 50, 22, 3)
    for k in range(4):
        flower(svg, 120 + k * 260, 980, 90, 20, rng)
    return svg


def winter(rng):
    svg = Svg()
    for k in range(12):
        snowflake(svg, rng.uniform(60, 960), rng.uniform(60, 420), rng.uniform(14, 24))
    hill(svg, 300, 620, 900, 120)
    hill(svg, 820, 620, 700, 90)
    band(svg, wavy(620, 10, 1.4))
    house(svg, 560, 600, 220, 160, rng)
    for x in (100, 280, 900):
        tree(svg, x, 660, 0.9, rng, "pine")
    snowman(svg, 330, 950, 1.3)
    snowman(svg, 760, 950, 1.0)
    return svg


def pond(rng):
    svg = Svg()
    sun(svg, 840, 130, 45)
    band(svg, wavy(380, 6, 1.5))
    svg.ellipse(512, 690, 440, 240)
    for x, y, r in ((320, 620, 60), (520, 780, 70), (700, 600, 55), (420, 840, 45)):
        lily(svg, x, y, r)
    flower(svg, 330, 610, 10, 24, rng, 8)
    flower(svg, 700, 590, 10, 22, rng, 6)
    duck(svg, 600, 680, 1.1, -1)
    for x in (60, 120, 900, 960):
        svg.line(f"M{x} {R} V{560 + (x % 7) * 10}")
        svg.rect(x - 8, 500 + (x % 7) * 10, 16, 60, 8)
    butterfly(svg, 200, 300, 0.9)
    return svg


def mountains(rng):
    svg = Svg()
    sun(svg, 160, 140, 50)
    cloud(svg, 760, 110, 0.8)
    mountain(svg, 300, 560, 620, 380)
    mountain(svg, 720, 560, 640, 320)
    band(svg, wavy(560, 5, 1))
    svg.ellipse(512, 700, 380, 90)
    boat(svg, 500, 720, 0.55)
    for x in (80, 190, 850, 950):
        tree(svg, x, 720, 0.7, rng, "pine")
    for k in range(4):
        tree(svg, 140 + k * 250, 960, 0.9, rng, "pine" if k % 2 else "round")
    return svg


def orchard(rng):
    svg = Svg()
    sun(svg, 512, 120, 50)
    band(svg, wavy(520, 8, 1.5))
    for k in range(3):
        tree(svg, 180 + k * 330, 620, 1.0, rng, "fruit")
    for k in range(3):
        tree(svg, 340 + k * 330 - 160, 900, 1.1, rng, "fruit")
    for x in (330, 700):
        svg.path(f"M{x - 60} 900 L{x - 45} 980 H{x + 45} L{x + 60} 900 Z")
        svg.line(f"M{x - 52} 940 H{x + 52}")
        for j in range(3):
            svg.circle(x - 30 + j * 30, 888, 16)
    return svg


def cafe(rng):
    svg = Svg()
    # a shop front: awning, big windows, a door, tables outside
    svg.rect(L, 100, R - L, 600)
    svg.rect(L, 100, R - L, 80)
    n = 9
    sw = (R - L) / n
    for k in range(n):
        x0 = L + k * sw
        svg.path(f"M{x0:.1f} 180 H{x0 + sw:.1f} V250 A{sw / 2:.1f} {sw / 3:.1f} 0 0 1 {x0:.1f} 250 Z")
    for wx in (60, 600):
        svg.rect(wx, 320, 360, 280, 6)
        svg.line(f"M{wx + 120} 320 V600 M{wx + 240} 320 V600 M{wx} 460 H{wx + 360}")
    svg.rect(450, 320, 120, 380)
    svg.circle(545, 520, 7, "#000")
    band(svg, [(L, 700), (R, 700)])
    for tx in (200, 800):
        svg.rect(tx - 6, 820, 12, 130)
        svg.ellipse(tx, 820, 110, 22)
        svg.rect(tx - 50, 950, 100, 14, 4)
        for side in (-1, 1):
            cx = tx + side * 160
            svg.rect(cx - 35, 860, 70, 14, 4)
            svg.rect(cx - 35, 874, 8, 90)
            svg.rect(cx + 27, 874, 8, 90)
            svg.rect(cx + (27 if side > 0 else -35), 760, 8, 100)
        svg.circle(tx, 790, 18)
    svg.rect(490, 760, 40, 60, 8)
    flower(svg, 510, 760, 60, 18, rng)
    return svg


def castle_hill(rng):
    svg = Svg()
    cloud(svg, 180, 130, 0.9)
    sun(svg, 860, 130, 45)
    hill(svg, 512, 720, 1200, 180)
    x0, base = 300, 560
    svg.rect(x0, base - 200, 420, 200)
    for k in range(7):
        svg.rect(x0 + k * 62, base - 225, 40, 25)
    for tx in (x0 - 40, x0 + 360):
        svg.rect(tx, base - 320, 100, 320)
        svg.poly([(tx - 15, base - 320), (tx + 50, base - 430), (tx + 115, base - 320)])
        window(svg, tx + 30, base - 260, 40, 70, arch=True)
        svg.poly([(tx + 50, base - 430), (tx + 50, base - 480), (tx + 90, base - 465)])
    svg.path(f"M{x0 + 160} {base} V{base - 90} A50 50 0 0 1 {x0 + 260} {base - 90} V{base} Z")
    svg.line(f"M{x0 + 210} {base - 140} V{base}")
    for wx in (x0 + 90, x0 + 300):
        window(svg, wx, base - 170, 40, 60, arch=True)
    band(svg, wavy(760, 10, 2))
    svg.path(f"M{x0 + 140} {R} Q{x0 + 200} 700 {x0 + 170} {base} H{x0 + 250} Q{x0 + 300} 700 {x0 + 300} {R} Z")
    for x in (80, 940):
        tree(svg, x, 900, 0.9, rng)
    return svg


SCENES = [
    ("scene_street", street), ("scene_garden", garden), ("scene_aquarium", aquarium), ("scene_market", market),
    ("scene_farm", farm), ("scene_beach", beach), ("scene_harbor", harbor), ("scene_night", night),
    ("scene_space", space), ("scene_forest", forest), ("scene_village", village), ("scene_park", park),
    ("scene_reef", reef), ("scene_meadow", meadow), ("scene_city", city), ("scene_balloons", balloons),
    ("scene_railway", railway), ("scene_winter", winter), ("scene_pond", pond), ("scene_mountains", mountains),
    ("scene_orchard", orchard), ("scene_cafe", cafe), ("scene_castle", castle_hill),
]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "content/drawings"
    only = set(sys.argv[2:])
    for seed, (name, draw) in enumerate(SCENES):
        if only and name not in only:
            continue
        rng = random.Random(1000 + seed)
        with open(os.path.join(out, name + ".svg"), "w") as f:
            f.write(draw(rng).text())


if __name__ == "__main__":
    main()
