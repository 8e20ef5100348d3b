"""The pieces the screens are built of: paper, bands, carved buttons, corners, frames and a few effects.

They are near white with grey ink, because the code tints each one: a button's colour is its base colour times
this picture. The nine-sliced ones keep every ornament inside their borders, so the middle can stretch; the
border widths go into `ui_slices.json` beside them, for the sprite loader.
"""

import json
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from . import brush
from .brush import Mask, smoothstep, uniform

# name: (width, height, slice border left, bottom, right, top) in texture pixels
SLICES = {
    "UI/ui_panel_band": (256, 96, 20, 20, 20, 20),
    "UI/ui_button_carved": (192, 64, 12, 12, 12, 12),
    "UI/ui_toast_scroll": (320, 72, 20, 12, 20, 12),
    "UI/ui_paper_panel": (384, 384, 40, 40, 40, 40),
    "UI/ui_paper_card": (192, 192, 18, 18, 18, 18),
    "UI/ui_header_band": (512, 64, 48, 10, 48, 10),
    "UI/ui_time_cell": (96, 96, 16, 16, 16, 16),
    "UI/ui_portrait_frame": (220, 260, 26, 26, 26, 26),
}


class Piece:
    """An RGBA picture drawn at twice its size: grey value and coverage, both from 0 to 1."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.w, self.h = 2 * width, 2 * height
        rows, cols = np.mgrid[: self.h, : self.w].astype(np.float32)
        self.Y, self.X = rows / 2, cols / 2
        self.value = np.ones((self.h, self.w), np.float32)
        self.alpha = np.zeros((self.h, self.w), np.float32)
        self.grain = brush.noise(self.w, self.h, 3, octaves=2)
        self.fibre = brush.noise(self.w, self.h, 4, 60, octaves=3)
        self.blot = brush.noise(self.w, self.h, 60, octaves=4)

    def mask(self):
        return Mask(self.w, self.h, (0.0, 0.0, 2.0))

    def lay(self, alpha, value):
        """Covers with paint of the given lightness."""
        alpha = np.clip(alpha, 0, 1)
        self.value = self.value * (1 - alpha) + value * alpha
        self.alpha = self.alpha * (1 - alpha) + alpha

    def darken(self, alpha, by):
        self.value *= 1 - np.clip(alpha, 0, 1) * by

    def paper(self, strength=1.0):
        """Paper grain and long fibres, faint so the tint stays even."""
        self.value *= 1 - strength * (0.025 * smoothstep(0, 2, self.fibre) + 0.015 * self.grain.clip(0) + 0.02 * self.blot.clip(0))

    def picture(self):
        value = np.clip(self.value, 0, 1) * 255
        rgba = np.dstack([value, value * 0.99, value * 0.97, np.clip(self.alpha, 0, 1) * 255]).astype(np.uint8)
        return Image.fromarray(rgba, "RGBA").resize((self.width, self.height), Image.LANCZOS)


def rounded_box(m, x0, y0, x1, y1, r, ragged=0.0):
    """A box with rounded corners; `ragged` roughens its edge like torn paper."""
    t = np.linspace(0, np.pi / 2, 12)
    corners = [(x1 - r, y0 + r, -np.pi / 2), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, np.pi / 2), (x0 + r, y0 + r, np.pi)]
    points = []
    for cx, cy, start in corners:
        points += list(np.c_[cx + r * np.cos(start + t), cy + r * np.sin(start + t)])
    points = np.array(points)
    if ragged:
        dense = brush.spline(np.r_[points, points[:1]], 1.0)
        centre = np.array([(x0 + x1) / 2, (y0 + y1) / 2])
        out = dense - centre
        out /= np.hypot(*out.T)[:, None] + 1e-6
        dense += out * (brush.wobble(len(dense), 6, 3) * ragged)[:, None]
        points = dense
    return m.polygon(points)


def brushed_edge(piece, inset, width, strength):
    """A dry-brush line run round inside the edge, broken where the brush ran out."""
    m = piece.mask()
    x0, y0, x1, y1 = inset, inset, piece.width - inset, piece.height - inset
    for a, b in (((x0, y0), (x1, y0)), ((x1, y0), (x1, y1)), ((x1, y1), (x0, y1)), ((x0, y1), (x0, y0))):
        a, b = np.array(a, float), np.array(b, float)
        pos = 0.0
        while pos < 1:
            run = uniform(0.25, 0.6)
            p, q = a + (b - a) * pos, a + (b - a) * min(1, pos + run)
            m.stroke([p, (p + q) / 2, q], width * uniform(0.7, 1.1), uniform(0.6, 1), peak=0.3, tip=0.35, jitter=0.3)
            pos += run * uniform(0.9, 1.0)
    piece.darken(m.alpha * smoothstep(-1.8, 0.3, piece.fibre), strength)


def panel_band():
    """A long band of paper with a brushed rim, for plaques and panels; sliced 20 all round."""
    p = Piece(256, 96)
    p.lay(rounded_box(p.mask(), 2, 2, 254, 94, 10, ragged=0.8).alpha, 0.97)
    p.paper()
    brushed_edge(p, 8, 3.2, 0.35)
    p.darken(np.clip(1 - smoothstep(0, 8, np.minimum.reduce([p.X, p.Y, 256 - p.X, 96 - p.Y])), 0, 1), 0.12)
    return p.picture()


def button_carved():
    """A carved wooden plaque, nearly square at the corners: light bevel above, shadow below; sliced 12."""
    p = Piece(192, 64)
    p.lay(rounded_box(p.mask(), 1, 1, 191, 63, 3).alpha, 0.93)
    edge = np.minimum.reduce([p.X, p.Y, 192 - p.X, 64 - p.Y])
    bevel = 1 - smoothstep(2, 9, edge)
    upper_left = (p.X + p.Y * 3) < (192 + 64 * 3) / 2
    p.value += bevel * np.where(upper_left, 0.07, -0.22)
    p.value *= 1 - 0.04 * smoothstep(0.3, 2.2, brush.noise(p.w, p.h, 2, 90, octaves=3))
    groove = p.mask()
    rounded_box(groove, 9, 9, 183, 55, 2)
    inner = groove.alpha
    p.darken(np.clip(inner - brush.blur(inner, 1.2), 0, 1) * 2, 0.25)
    return p.picture()


def toast_scroll():
    """A strip of paper between two rolled ends; sliced 20 at the ends and 12 above and below."""
    p = Piece(320, 72)
    p.lay(rounded_box(p.mask(), 8, 6, 312, 66, 3, ragged=0.5).alpha, 0.97)
    p.paper()
    for x in (10, 310):
        roll = p.mask().polygon([(x - 8, 2), (x + 8, 2), (x + 8, 70), (x - 8, 70)]).alpha
        shade = 0.93 - 0.25 * ((p.X - x) / 8) ** 2
        p.lay(roll, 1.0)
        p.value = np.where(roll > 0, p.value * (1 - roll) + roll * np.clip(shade, 0.6, 1), p.value)
        p.darken(np.clip(roll - brush.blur(roll, 1.2), 0, 1) * 2, 0.3)
    brushed_edge(p, 12, 1.6, 0.2)
    return p.picture()


def corner_flourish():
    """A cloud-scroll curl for the top-left corner of a popup; the other corners are its rotations."""
    p = Piece(128, 128)
    m = p.mask()
    m.stroke([(8, 120), (8, 40), (14, 18), (40, 8), (120, 8)], 7, peak=0.5, tip=0.2)
    m.stroke([(20, 100), (20, 44), (28, 28), (44, 20), (100, 20)], 2.5, 0.9, peak=0.5, tip=0.3)
    # A curl at the corner, wound inwards.
    t = np.linspace(0, 3.6 * np.pi, 160)
    r = 22 * (1 - t / (4.2 * np.pi))
    m.stroke(np.c_[40 + r * np.cos(t + np.pi), 40 + r * np.sin(t + np.pi)], 5, sampled=True, peak=0.2, tip=0.3)
    for x, y, a in ((72, 30, 0.0), (30, 72, np.pi / 2)):
        t = np.linspace(0, 2.6 * np.pi, 90)
        r = 9 * (1 - t / (3.2 * np.pi))
        m.stroke(np.c_[x + r * np.cos(t + a), y + r * np.sin(t + a)], 3, sampled=True, peak=0.3, tip=0.3)
    p.lay(m.alpha, 0.95)
    p.darken(m.alpha * smoothstep(-1.5, 1.0, p.fibre), 0.12)
    return p.picture()


def paper_panel(width=384, height=384, rim=40, ragged=1.6):
    """A sheet of paper with a deckled edge and a soft darkening towards it."""
    p = Piece(width, height)
    p.lay(rounded_box(p.mask(), 4, 4, width - 4, height - 4, 14, ragged=ragged).alpha, 0.98)
    p.paper(0.7)
    edge = np.minimum.reduce([p.X, p.Y, width - p.X, height - p.Y])
    p.darken(1 - smoothstep(3, rim * 0.8, edge), 0.16)
    brushed_edge(p, rim * 0.4, 2.0, 0.18)
    return p.picture()


def header_band():
    """A sweep of the brush, thick in the middle and frayed at both ends; sliced 48 at the ends."""
    p = Piece(512, 64)
    m = p.mask()
    for k in range(9):
        y = 14 + k * 4.5 + uniform(-1, 1)
        m.stroke([(4 + uniform(0, 14), y), (256, y + uniform(-1, 1)), (508 - uniform(0, 14), y + uniform(-1, 1))],
                 uniform(5, 8), uniform(0.7, 1), peak=0.15, tip=0.2, jitter=0.2)
    a = m.alpha * smoothstep(-3.0, -1.4, p.fibre)
    p.lay(a, 0.96)
    p.darken(a * (0.03 + 0.03 * smoothstep(0, 2, p.fibre)), 1.0)
    return p.picture()


def time_cell():
    """A small square cell with a carved double rim, for the hour of the day; sliced 16."""
    p = Piece(96, 96)
    p.lay(rounded_box(p.mask(), 2, 2, 94, 94, 6).alpha, 0.95)
    p.paper()
    edge = np.minimum.reduce([p.X, p.Y, 96 - p.X, 96 - p.Y])
    p.darken(1 - smoothstep(1, 6, edge), 0.2)
    for inset, width in ((8, 2.4), (12.5, 1.2)):
        line = p.mask()
        rounded_box(line, inset, inset, 96 - inset, 96 - inset, 3)
        ring = line.alpha
        p.darken(np.clip(ring - brush.blur(ring, width * 0.8), 0, 1) * 2, 0.3)
    return p.picture()


def portrait_frame():
    """A timber window frame round a portrait, its middle left open; sliced 26."""
    p = Piece(220, 260)
    outer = rounded_box(p.mask(), 2, 2, 218, 258, 5).alpha
    inner = rounded_box(p.mask(), 22, 22, 198, 238, 3).alpha
    frame = np.clip(outer - inner, 0, 1)
    p.lay(frame, 0.92)
    edge = np.minimum.reduce([p.X, p.Y, 220 - p.X, 260 - p.Y])
    p.value += frame * (0.06 * (1 - smoothstep(1, 6, edge)) - 0.2 * smoothstep(16, 22, edge))
    p.value *= 1 - frame * 0.05 * smoothstep(0.3, 2.2, brush.noise(p.w, p.h, 2, 50, octaves=3))
    for x, y in ((11, 11), (209, 11), (11, 249), (209, 249)):
        peg = p.mask().ellipse(x, y, 3.2, 3.2).alpha
        p.darken(peg, 0.35)
    return p.picture()


def particle():
    """A soft round mote, for embers, ash and dust."""
    p = Piece(64, 64)
    r = np.hypot(p.X - 32, p.Y - 32) / 30
    p.alpha = np.clip(np.exp(-(r ** 2) * 3.2) - np.exp(-3.2), 0, 1) / (1 - np.exp(-3.2))
    return p.picture()


def vignette():
    """Darkness gathering at the edges: white here, for the code to tint; clear in the middle."""
    p = Piece(512, 288)
    u = (p.X / 512 - 0.5) * 2
    v = (p.Y / 288 - 0.5) * 2
    d = np.sqrt(u ** 2 * 0.9 + v ** 2 * 1.1)
    p.alpha = smoothstep(0.55, 1.45, d + 0.03 * p.blot) * 0.9
    p.value[:] = 1.0
    return p.picture()


def window_icon():
    """The game's mark: a red seal with 棠 cut in it, as a painter stamps a scroll."""
    size = 256
    p = Piece(size, size)
    seal = rounded_box(p.mask(), 18, 18, 238, 238, 22, ragged=2.2).alpha
    font = ImageFont.truetype("/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Bold.ttf", 340)
    glyph = Image.new("L", (p.w, p.h))
    ImageDraw.Draw(glyph).text((p.w / 2, p.h / 2 + 6), "棠", 255, font=font, anchor="mm")
    cut = np.asarray(glyph, np.float32) / 255
    ink = seal * (1 - cut) * smoothstep(-3.2, -2.0, p.grain)
    rgb = np.zeros((p.h, p.w, 3), np.float32)
    rgb[:] = (236, 226, 204)
    red = np.array([176, 52, 40], np.float32) * (1 - 0.08 * p.blot.clip(-1, 1))[..., None]
    rgb = rgb * (1 - ink[..., None]) + red * ink[..., None]
    alpha = np.clip(seal, 0, 1)
    rgba = np.dstack([rgb, alpha * 255]).clip(0, 255).astype(np.uint8)
    return Image.fromarray(rgba, "RGBA").resize((size, size), Image.LANCZOS)


PIECES = {
    "UI/ui_panel_band": panel_band,
    "UI/ui_button_carved": button_carved,
    "UI/ui_toast_scroll": toast_scroll,
    "UI/ui_corner_flourish": corner_flourish,
    "UI/ui_paper_panel": paper_panel,
    "UI/ui_paper_card": lambda: paper_panel(192, 192, 18, 0.9),
    "UI/ui_header_band": header_band,
    "UI/ui_time_cell": time_cell,
    "UI/ui_portrait_frame": portrait_frame,
    "UI/ui_particle": particle,
    "UI/ui_vignette": vignette,
    "UI/icon_window": window_icon,
}


def write_slices(art_folder):
    """Writes the slice borders of every nine-sliced piece, by resource path, in texture pixels."""
    table = {
        "Tollvane/Art/" + name: {"left": l, "bottom": b, "right": r, "top": t}
        for name, (_, _, l, b, r, t) in SLICES.items()
    }
    path = os.path.join(art_folder, "UI", "ui_slices.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(table, out, ensure_ascii=False, indent=2)
        out.write("\n")
