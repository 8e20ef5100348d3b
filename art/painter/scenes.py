"""The places of the stockade, seen from close by, and the wide views behind the menus and endings.

The opening puts words over the top centre and the lowest third of the wall, gate and council scenes, so
those stay quiet: open sky above, mist and bare earth below.
"""

import numpy as np

from . import brush
from . import scroll as sc
from .brush import smoothstep, uniform
from .scroll import BLUE, EARTH, INK, OCHRE, Scroll


def distant_hills(s, horizon=520, ink=1.0):
    """Two ranges far off and a nearer one, all fading into mist at their feet."""
    sc.far_range(s, [(160, horizon - 170, 190), (420, horizon - 210, 140), (760, horizon - 150, 170),
                     (1150, horizon - 230, 180), (1650, horizon - 260, 160)], horizon - 40, 0.2 * ink, 80)
    sc.far_range(s, [(-20, horizon - 120, 180), (600, horizon - 90, 150), (980, horizon - 170, 130),
                     (1450, horizon - 130, 150), (1900, horizon - 180, 120)], horizon + 40, 0.36 * ink, 110)


def wall():
    """The wall: a run of rammed earth under palings, and its unfinished end where the pounders work."""
    s = Scroll(SCALE)
    sc.sky(s, 460, 0.2, glow=(1500, 330, 520, 170, 0.22))
    sc.sun(s, 1580, 190, 48)
    distant_hills(s, 560)
    sc.peak(s, 1760, 300, 170, 700, ink=0.7, fall=240, tint=0.14)
    sc.peak(s, 1500, 380, 120, 700, ink=0.6, fall=200, tint=0.12)
    s.mist(640, 45, 0.7)
    sc.grove(s, [(1360, 660, 8, 70, 70), (1640, 665, 8, 70, 80)], 0.9)
    sc.ground(s, [(-50, 720), (500, 700), (1000, 690), (1500, 680), (1980, 690)], 0.8)
    # The finished wall, receding to the right, then the stretch still inside its boards.
    sc.earth_wall(s, -60, 940, 1180, 700, 300, 40)
    cracks = s.mask()
    for x in (160, 420, 700, 960):
        y = 940 - (x + 60) / 1240 * 240
        cracks.stroke([(x, y - 10), (x + uniform(-10, 10), y - 90), (x + uniform(-20, 20), y - 170)], 2.0, 0.8, jitter=0.6)
    for x in np.arange(40, 1160, 140):
        y = 940 - (x + 60) / 1240 * 240 - 150
        cracks.ellipse(x, y, 9, 7)
    s.add(cracks.alpha * 1.1)
    s.add(s.soften(s.mask().polygon([(-60, 930), (1180, 690), (1180, 745), (-60, 1000)]).alpha, 14) * 0.3 * (1 + 0.3 * s.blot))
    sc.palisade(s, -60, 642, 1180, 402, 150, spacing=30)
    sc.earth_wall(s, 1180, 700, 1560, 660, 170, 34, ink=0.9)
    boards = s.mask()
    for dy in (0, 40, 80, 120):
        boards.stroke([(1190, 530 + dy), (1550, 490 + dy)], 7, 0.9, tip=0.8)
    for x, y in ((1200, 700), (1370, 680), (1550, 660)):
        boards.stroke([(x, y + 6), (x, y - 230)], 6, 0.9, tip=0.9)
    s.add(boards.alpha * 1.4)
    for x, y, pose, facing in ((1250, 528, "ram", 1), (1360, 516, "ram", -1), (1470, 504, "ram", 1)):
        sc.figure(s, x, y, 118, pose, facing, cloth=0.4)
    sc.figure(s, 1640, 760, 140, "carry", -1, cloth=0.4)
    sc.figure(s, 1790, 790, 150, "carry", -1, cloth=0.3)
    sc.figure(s, 520, 520, 110, "spear", 1, cloth=0.3)
    ramp = s.mask().polygon([(1560, 660), (1700, 760), (1760, 780), (1580, 700)]).alpha
    s.add(ramp * 0.35, OCHRE)
    sc.bank(s, 930, 0.8, -0.04)
    sc.corner_rocks(s, 1, 760, 680)
    sc.pine(s, 1850, 880, 560, lean=-0.22)
    sc.grass(s, 0, 1920, 820, 1060, 200, 0.6)
    s.mist(990, 70, 0.6, to_x=1400)
    return s.finish()


def gate():
    """The gate: a timber gate between two watch platforms, and people climbing the path towards it."""
    s = Scroll(SCALE)
    sc.sky(s, 470, 0.2, glow=(380, 330, 520, 160, 0.2))
    sc.sun(s, 560, 170, 44)
    distant_hills(s, 540)
    sc.peak(s, 140, 300, 170, 660, ink=0.75, fall=230, tint=0.14)
    sc.peak(s, 1780, 280, 160, 660, ink=0.7, fall=230, tint=0.14)
    s.mist(620, 45, 0.7)
    sc.ground(s, [(-50, 760), (500, 740), (1000, 745), (1500, 750), (1980, 740)], 0.8)
    sc.palisade(s, -40, 755, 700, 745, 300, spacing=30)
    sc.palisade(s, 1220, 745, 1960, 755, 300, spacing=30)
    for x in (700, 1220):
        tower(s, x, 760, 430, 130)
    leaves = s.mask()
    leaves.polygon([(735, 752), (735, 400), (930, 400), (930, 752)])
    leaves.polygon([(1040, 752), (1055, 400), (1185, 410), (1182, 752)])
    a = s.warp(leaves.alpha, 0.4)
    s.hide(a)
    s.add(a * (0.4 + 0.12 * s.streak), OCHRE)
    s.add(a * (0.3 + 0.2 * smoothstep(-0.5, 1.5, s.streak)))
    planks = s.mask()
    for x in np.arange(760, 930, 34):
        planks.stroke([(x, 750), (x + 1, 402)], 2.2, 0.8, tip=0.8)
    for x in np.arange(1080, 1185, 34):
        planks.stroke([(x, 750), (x + 1, 408)], 2.2, 0.8, tip=0.8)
    for y in (470, 660):
        planks.stroke([(735, y), (930, y)], 8, 0.9, tip=0.8)
        planks.stroke([(1050, y), (1184, y + 4)], 8, 0.9, tip=0.8)
    planks.stroke([(660, 392), (960, 384), (1260, 392)], 22, 1, tip=0.7)
    s.add(planks.alpha * 1.4)
    dark = s.mask().polygon([(930, 752), (930, 400), (1050, 400), (1040, 752)]).alpha
    s.add(dark * 1.2)
    sc.figure(s, 985, 760, 150, "stand", -1, cloth=0.3)
    sc.figure(s, 700, 320, 100, "spear", 1)
    sc.figure(s, 1220, 320, 100, "point", -1)
    path = s.mask().stroke([(990, 760), (940, 840), (1100, 930), (960, 1020), (860, 1120)], 200, peak=0.9, tip=0.5).alpha
    s.add(s.warp(path, 1.2) * 0.3 * (1 + 0.35 * s.dry).clip(0), OCHRE)
    for x, y, h, facing in ((1060, 850, 150, -1), (1130, 930, 170, -1), (1000, 1000, 190, 1)):
        sc.figure(s, x, y, h, "walk", facing, cloth=0.35)
    sc.bank(s, 960, 0.8, 0.0, 80)
    sc.corner_rocks(s, -1, 740, 640)
    sc.corner_rocks(s, 1, 800, 560)
    sc.pine(s, 160, 800, 560, lean=0.2)
    sc.grass(s, 0, 1920, 780, 1060, 220, 0.6)
    s.mist(1000, 60, 0.55, from_x=500, to_x=1500)
    return s.finish()


def tower(s, x, y, height=270, width=90):
    """A watch platform on four legs with a little thatch over it."""
    m = s.mask()
    for side in (-1, 1):
        m.stroke([(x + side * width * 0.5, y), (x + side * width * 0.38, y - height)], 7, tip=0.8)
    for k in range(3):
        y0 = y - height * k / 3
        y1 = y - height * (k + 1) / 3
        m.stroke([(x - width * 0.5 + 5 * k, y0), (x + width * 0.38, y1)], 3, tip=0.8)
        m.stroke([(x + width * 0.5 - 5 * k, y0), (x - width * 0.38, y1)], 3, tip=0.8)
    m.stroke([(x - width * 0.62, y - height), (x + width * 0.62, y - height)], 9, tip=0.8)
    a = s.warp(m.alpha, 0.4)
    s.hide(a)
    s.add(a * 1.5)
    sc.palisade(s, x - width * 0.6, y - height, x + width * 0.6, y - height, 40, spacing=11)
    sc.hut(s, x, y - height - 46, width * 1.1, 10, door=False)


def council():
    """The council ground: an open shed of thatch, people round the one pot, smoke going up."""
    s = Scroll(SCALE)
    sc.sky(s, 500, 0.18, glow=(960, 420, 700, 180, 0.16))
    distant_hills(s, 520, 0.9)
    s.mist(520, 40, 0.6)
    sc.peak(s, 420, 300, 190, 660, ink=0.75, fall=240, tint=0.14)
    sc.peak(s, 1500, 260, 220, 660, ink=0.8, fall=260, tint=0.14)
    s.mist(640, 40, 0.6)
    sc.ground(s, [(-50, 660), (700, 640), (1300, 645), (1980, 660)], 0.75)
    sc.palisade(s, -40, 662, 1960, 652, 170, ink=0.8, spacing=24)
    sc.hut(s, 150, 760, 360, 150)
    sc.hut(s, 1790, 760, 380, 160, smoke=True)
    shed(s, 960, 800, 1040, 300)
    sc.cooking_pot(s, 960, 820, 70)
    for x, y, facing in ((620, 830, 1), (740, 850, 1), (1180, 850, -1), (1300, 830, -1), (850, 860, 1)):
        sc.figure(s, x, y, 140, "sit", facing, cloth=0.35)
    sc.figure(s, 1080, 860, 170, "point", -1, cloth=0.35)
    sc.figure(s, 480, 860, 172, "stand", 1, cloth=0.3)
    sc.bank(s, 950, 0.8, 0.02)
    sc.corner_rocks(s, -1, 840, 520, 1.7)
    sc.corner_rocks(s, 1, 860, 540, 1.7)
    sc.pine(s, 1800, 900, 480, lean=-0.2)
    sc.grass(s, 0, 1920, 860, 1060, 200, 0.55)
    s.mist(1010, 60, 0.6, from_x=400, to_x=1500)
    return s.finish()


def shed(s, x, y, w, h):
    """An open-sided shed: four posts and a long thatched roof."""
    m = s.mask()
    for dx in (-0.46, -0.16, 0.16, 0.46):
        m.stroke([(x + dx * w, y + 10), (x + dx * w, y - h)], 8, tip=0.8)
    a = s.warp(m.alpha, 0.4)
    s.hide(a)
    s.add(a * 1.3)
    sc.hut(s, x, y - h + 40, w * 1.05, 50, door=False, roof=min(170, w * 0.2))


def hunting():
    """The hunting ground: a fir slope below the crags, a hunter drawing on a deer at the wood's edge."""
    s = Scroll(SCALE)
    sc.sky(s, 420, 0.22, glow=(1400, 260, 500, 150, 0.2))
    sc.far_range(s, [(200, 230, 200), (700, 180, 170), (1300, 140, 190), (1800, 220, 160)], 440, 0.3, 100)
    sc.peak(s, 1450, 110, 200, 580, ink=0.8, fall=260, tint=0.14)
    sc.peak(s, 1120, 230, 140, 600, ink=0.65, fall=200, tint=0.12)
    sc.peak(s, 360, 190, 170, 600, ink=0.7, fall=220, tint=0.12)
    s.mist(580, 50, 0.75)
    sc.grove(s, [(x, 640 + uniform(-10, 10), 6, 60, 80) for x in range(60, 1900, 120)], 1.0)
    s.mist(670, 30, 0.5)
    sc.ground(s, [(-50, 780), (500, 740), (1000, 730), (1500, 700), (1980, 690)], 0.8)
    sc.grove(s, [(1650, 740, 5, 60, 260), (1850, 760, 4, 40, 300)], 1.4)
    deer(s, 1320, 800, 130, -1)
    sc.figure(s, 700, 880, 170, "bow", 1, cloth=0.35)
    sc.figure(s, 540, 900, 160, "spear", 1, cloth=0.3)
    sc.bank(s, 960, 0.85, 0.05)
    sc.corner_rocks(s, -1, 760, 640)
    sc.pine(s, 150, 820, 640, lean=0.3)
    sc.grass(s, 0, 1920, 760, 1060, 320, 0.65)
    s.mist(1010, 60, 0.5, from_x=500)
    return s.finish()


def deer(s, x, y, h, facing=1):
    """A deer in a few strokes, head up, listening."""
    m = s.mask()
    body = np.array([x, y - h * 0.62])
    f = facing
    m.polygon(np.r_[brush.spline([body + [-f * h * 0.42, -h * 0.02], body + [-f * h * 0.2, -h * 0.16], body + [f * h * 0.15, -h * 0.14],
                                  body + [f * h * 0.36, -h * 0.12]], 2),
                    brush.spline([body + [f * h * 0.4, h * 0.02], body + [f * h * 0.2, h * 0.16], body + [-f * h * 0.2, h * 0.12],
                                  body + [-f * h * 0.44, h * 0.06]], 2)])
    m.stroke([body + [-f * h * 0.42, -h * 0.02], body + [-f * h * 0.5, -h * 0.08]], h * 0.05, tip=0.4)
    neck = body + [facing * h * 0.32, -h * 0.1]
    head = neck + [facing * h * 0.12, -h * 0.32]
    m.stroke([neck, head], h * 0.12, tip=0.5)
    m.ellipse(head[0] + facing * h * 0.05, head[1], h * 0.09, h * 0.055, 1, 0.3 * facing)
    for dx in (-0.3, -0.2, 0.22, 0.32):
        m.stroke([body + [dx * h, h * 0.05], (x + dx * h * 1.05, y - h * 0.2), (x + dx * h * 1.1, y)], h * 0.04, tip=0.5)
    for side in (-1, 1):
        beam = [head + [0, -h * 0.05], head + [side * h * 0.1, -h * 0.25], head + [side * h * 0.16, -h * 0.4]]
        m.stroke(beam, h * 0.03, tip=0.4)
        m.stroke([beam[1], beam[1] + [side * h * 0.12, -h * 0.08]], h * 0.022, tip=0.4)
    a = s.warp(m.alpha, 0.3)
    s.hide(a)
    s.add(a * 0.6, OCHRE)
    s.add(a * 0.55 + np.clip(a - s.soften(a, 1.5), 0, 1) * 1.4)


def field():
    """The fields: narrow terraces of millet stepped down a slope, people hoeing between the rows."""
    s = Scroll(SCALE)
    sc.sky(s, 430, 0.2, glow=(600, 300, 600, 170, 0.2))
    sc.sun(s, 520, 200, 46)
    distant_hills(s, 500)
    sc.peak(s, 1720, 200, 210, 600, ink=0.75, fall=230, tint=0.14)
    s.mist(560, 40, 0.7)
    for k, top in enumerate((600, 690, 800, 930)):
        terrace(s, top, 1.0, k)
    sc.hut(s, 1540, 640, 200, 80, smoke=True)
    for x, y, h, facing in ((520, 710, 100, 1), (760, 712, 104, 1), (1100, 830, 130, -1), (420, 960, 170, 1),
                            (900, 965, 176, -1)):
        sc.figure(s, x, y, h, "hoe", facing, cloth=0.35)
    sc.figure(s, 1350, 835, 130, "carry", -1, cloth=0.35)
    sc.bare_tree(s, 1760, 1040, 620, lean=-0.1, leaves=0.5)
    return s.finish()


def terrace(s, top, ink, index):
    """One terrace: a low earth bank, then rows of millet heads nodding."""
    sc.ground(s, [(-50, top + 30 * np.sin(index)), (600, top - 14), (1300, top + 12), (1980, top - 20)], 0.6 * ink,
              strokes=0.35)
    riser = s.mask().polygon([(-60, top - 6), (s.W + 60, top - 6), (s.W + 60, top + 16), (-60, top + 16)]).alpha
    s.add(s.warp(riser, 3) * (0.25 + 0.2 * s.dry).clip(0) * ink, EARTH * 0.7 + INK * 0.3)
    m = s.mask()
    for row in range(3):
        y = top + 30 + row * (18 + index * 8)
        for x in np.arange(-20, 1940, 17 + index * 4):
            h = uniform(14, 26) * (1 + index * 0.45)
            q = np.array([x + uniform(-4, 4), y + uniform(-3, 3)])
            m.stroke([q, q + [uniform(-2, 2), -h]], 1.3, 0.7)
            m.stroke([q + [0, -h], q + [5 + index, -h + 4 + index], q + [8 + index, -h + 10 + index * 2]], 3.2 + index,
                     0.8, peak=0.5)
    s.add(m.alpha * 0.9 * ink, sc.GREEN * 0.5 + OCHRE * 0.8)


def workshop():
    """The workyard: a lean-to of thatch, logs on trestles, sawing and splitting, a frame going up."""
    s = Scroll(SCALE)
    sc.sky(s, 460, 0.2, glow=(1500, 320, 500, 150, 0.18))
    distant_hills(s, 520, 0.9)
    s.mist(540, 40, 0.7)
    sc.peak(s, 760, 330, 150, 680, ink=0.7, fall=240, tint=0.14, texture=1.6)
    sc.peak(s, 1000, 250, 170, 680, ink=0.8, fall=260, tint=0.14, texture=1.6)
    sc.peak(s, 1750, 330, 160, 680, ink=0.7, fall=240, tint=0.14)
    s.mist(660, 40, 0.6)
    sc.ground(s, [(-50, 680), (800, 660), (1400, 670), (1980, 660)], 0.8)
    sc.palisade(s, -40, 682, 1960, 672, 170, ink=0.8, spacing=24)
    shed(s, 380, 820, 720, 300)
    frame(s, 1420, 820, 480, 320)
    log_pile(s, 60, 1010, 640)
    trestle(s, 900, 930, 340)
    sc.figure(s, 790, 940, 160, "saw", 1, cloth=0.35)
    sc.figure(s, 1020, 940, 156, "saw", -1, cloth=0.35)
    sc.figure(s, 1200, 960, 166, "chop", 1, cloth=0.35)
    sc.figure(s, 1640, 860, 140, "carry", -1, cloth=0.35)
    sc.figure(s, 1420, 480, 110, "ram", 1, cloth=0.3)
    sc.bank(s, 1040, 0.8, -0.02, 80)
    sc.corner_rocks(s, 1, 820, 520, 1.7)
    sc.grass(s, 0, 1920, 860, 1060, 160, 0.55)
    return s.finish()


def log_pile(s, x, y, length):
    """Felled trunks stacked three, two, one, their cut ends towards us."""
    for row, count in enumerate((3, 2, 1)):
        for k in range(count):
            r = 22
            ex = x + length + (k + row * 0.5) * r * 2.1
            ey = y - row * r * 1.8 - k * 6
            m = s.mask()
            m.polygon([(x + row * 30, ey - r), (ex, ey - r), (ex, ey + r), (x + row * 30, ey + r)])
            a = s.warp(m.alpha, 0.4)
            s.hide(a)
            s.add(a * (0.4 + 0.3 * smoothstep(ey - r, ey + r, s.Y)), OCHRE)
            s.add(a * (0.2 + 0.25 * smoothstep(-0.5, 1.5, s.noise(120, 3, octaves=2))) + np.clip(a - s.soften(a, 1.5), 0, 1) * 1.5)
            end = s.mask().ellipse(ex, ey, r * 0.55, r).alpha
            rings = s.mask()
            for rr in (0.3, 0.6, 0.9):
                t = np.linspace(0, 2 * np.pi, 40)
                rings.stroke(np.c_[ex + rr * r * 0.55 * np.cos(t), ey + rr * r * np.sin(t)], 1.2, 0.7, sampled=True, tip=1)
            s.hide(end)
            s.add(end * 0.3, OCHRE)
            s.add(rings.alpha * 0.9 + np.clip(end - s.soften(end, 1.2), 0, 1) * 1.5)


def trestle(s, x, y, w):
    m = s.mask()
    for side in (-1, 1):
        cx = x + side * w * 0.4
        m.stroke([(cx - 22, y), (cx + 14, y - 70)], 5, tip=0.8)
        m.stroke([(cx + 22, y), (cx - 14, y - 70)], 5, tip=0.8)
    m.stroke([(x - w * 0.55, y - 76), (x + w * 0.55, y - 80)], 26, tip=0.95, jitter=0.1)
    a = s.warp(m.alpha, 0.3)
    s.hide(a)
    s.add(a * 0.4, OCHRE)
    s.add(a * 0.9)


def frame(s, x, y, w, h):
    """The bare timbers of a storehouse going up."""
    m = s.mask()
    for dx in (-0.5, -0.17, 0.17, 0.5):
        m.stroke([(x + dx * w, y), (x + dx * w, y - h)], 9, tip=0.85)
    m.stroke([(x - w * 0.58, y - h), (x + w * 0.58, y - h)], 10, tip=0.85)
    for side in (-1, 1):
        m.stroke([(x + side * w * 0.6, y - h + 6), (x, y - h - 110)], 8, tip=0.85)
    m.stroke([(x, y - h), (x, y - h - 110)], 6, tip=0.85)
    m.stroke([(x - w * 0.5, y - h * 0.5), (x + w * 0.5, y - h * 0.5)], 6, tip=0.85)
    a = s.warp(m.alpha, 0.4)
    s.hide(a)
    s.add(a * 0.45, OCHRE)
    s.add(a * 1.2)


def stockade_on_ridge(s, x, y, scale=1.0, ink=1.0, burning=False):
    """The whole stockade seen from afar: palings round a knot of thatched roofs, high on a fractured crag."""
    w = 420 * scale
    outline = sc.jagged([(x - w * 1.4, y + 420 * scale), (x - w * 1.05, y + 180 * scale), (x - w * 0.8, y + 40 * scale),
                         (x - w * 0.6, y + 6 * scale), (x + w * 0.6, y + 6 * scale), (x + w * 0.85, y + 60 * scale),
                         (x + w * 1.1, y + 210 * scale), (x + w * 1.5, y + 440 * scale)], 3, 16 * scale)
    outline[4:-4, 1] = np.where(np.abs(outline[4:-4, 0] - x) < w * 0.6, y + 6 * scale, outline[4:-4, 1])
    sc.crag(s, outline, y + 520 * scale, ink=1.0 * ink, fall=420 * scale, dots=1.6, texture=1.5)
    sc.grove(s, [(x - w * 0.85, y + 70 * scale, 3, 20 * scale, 60 * scale), (x + w * 0.95, y + 110 * scale, 3, 20 * scale,
                                                                           64 * scale)], 1.1 * ink)
    sc.earth_wall(s, x - w * 0.62, y + 14 * scale, x + w * 0.62, y + 14 * scale, 22 * scale, 8 * scale, ink)
    for k, (dx, dy, ww) in enumerate(((-0.4, -30, 120), (-0.02, -46, 150), (0.36, -28, 120), (-0.2, -14, 100),
                                      (0.18, -12, 96))):
        sc.hut(s, x + dx * w, y + dy * scale, ww * scale, 44 * scale, ink=ink, smoke=(k == 1 and not burning))
    flag_x = x + w * 0.5
    pole = s.mask().stroke([(flag_x, y), (flag_x, y - 150 * scale)], 3 * scale, tip=0.7).alpha
    s.add(pole * 1.6 * ink)
    cloth = s.mask().stroke([(flag_x, y - 140 * scale), (flag_x - 20 * scale, y - 144 * scale), (flag_x - 44 * scale, y - 134 * scale),
                             (flag_x - 70 * scale, y - 140 * scale)], 18 * scale, peak=0.02).alpha
    s.hide(cloth)
    s.add(cloth * (0.5 if burning else 1.2), sc.RED)
    broken = ((0.35, 0.55),) if burning else ()
    sc.palisade(s, x - w * 0.62, y - 6 * scale, x + w * 0.62, y - 6 * scale, 34 * scale, ink=ink, spacing=10 * scale,
                broken=broken)


def backdrop():
    """Behind the main page: mostly paper, the ranges faint, the stockade small on its crag at the left."""
    s = Scroll(SCALE)
    sc.sky(s, 480, 0.16)
    sc.far_range(s, [(200, 380, 200), (700, 340, 200), (1250, 300, 220), (1800, 360, 200)], 520, 0.15, 90)
    sc.far_range(s, [(0, 470, 220), (500, 430, 180), (1100, 460, 200), (1700, 420, 200)], 600, 0.2, 110)
    s.mist(600, 60, 0.7)
    sc.peak(s, 90, 560, 130, 900, ink=0.6, fall=260, tint=0.1)
    sc.peak(s, 640, 640, 110, 920, ink=0.55, fall=240, tint=0.1)
    stockade_on_ridge(s, 330, 640, 0.7, 0.85)
    s.mist(880, 90, 0.75)
    sc.pine(s, 1840, 1060, 420, lean=-0.3, ink=0.7)
    sc.flock(s, [(1400, 240, 9), (1440, 220, 8), (1470, 250, 7), (1505, 215, 6)])
    return s.finish(vignette=0.2)


def victory():
    """After the last raid: a clear dawn, the sun up, the stockade's smoke rising straight."""
    s = Scroll(SCALE)
    sc.sky(s, 520, 0.1, glow=(1250, 420, 800, 260, 0.28))
    sc.sun(s, 1250, 320, 70, 0.55)
    sc.far_range(s, [(200, 400, 200), (700, 360, 200), (1250, 380, 220), (1800, 340, 200)], 540, 0.12, 90)
    sc.far_range(s, [(0, 480, 220), (600, 450, 180), (1100, 480, 200), (1700, 440, 200)], 620, 0.17, 110)
    s.mist(620, 60, 0.75)
    sc.peak(s, 1650, 560, 150, 920, ink=0.5, fall=260, tint=0.12)
    stockade_on_ridge(s, 560, 660, 0.9, 0.8)
    sc.pine(s, 120, 1080, 460, lean=0.25, ink=0.75)
    sc.flock(s, [(1380, 250, 10), (1420, 230, 9), (1460, 262, 8), (1500, 222, 7), (1530, 245, 6)])
    s.mist(930, 100, 0.75)
    return s.finish(warmth=1.0, vignette=0.14)


def fall():
    """The fall: the stockade burning on its crag at night, palings down, smoke rolling into a dark sky."""
    s = Scroll(SCALE)
    sc.sky(s, 800, 0.9)
    sc.far_range(s, [(200, 430, 200), (800, 380, 200), (1400, 420, 220)], 600, 0.4, 90)
    s.mist(620, 50, 0.45)
    glow = np.exp(-(((s.X - 760) / 620) ** 2) - ((s.Y - 600) / 260) ** 2)
    s.add(glow * 0.5 * (1 + 0.2 * s.fog), sc.FIRE)
    stockade_on_ridge(s, 760, 620, 1.2, 1.0, burning=True)
    for x, y, size in ((470, 598, 70), (620, 560, 96), (780, 570, 80), (930, 590, 70), (1050, 600, 56), (700, 600, 50)):
        sc.fire(s, x, y, size)
    m = s.mask()
    for k in range(8):
        x0 = 480 + k * 80
        m.stroke([(x0, 560), (x0 + 160, 400), (x0 + 420, 260), (x0 + 800, 140), (x0 + 1250, 20)], uniform(60, 130), 0.6,
                 peak=0.8)
    smoke = s.soften(s.warp(m.alpha, 6), 14)
    s.hide(smoke * 0.3)
    s.add(smoke * 1.0 * (1 + 0.3 * s.fog), INK)
    embers = s.mask()
    for _ in range(70):
        ex, ey = uniform(450, 1300), uniform(150, 560)
        embers.ellipse(ex, ey, uniform(1.5, 3.5), uniform(1.5, 3.5))
    s.add(embers.alpha * 1.2, sc.FIRE)
    sc.corner_rocks(s, -1, 800, 700, 2.2)
    fallen(s)
    return s.finish(dark_corner=(1700, 120, 700, 1.6), vignette=0.55)


def fallen(s):
    """A broken paling and a dropped banner on the near rocks."""
    m = s.mask()
    m.stroke([(120, 900), (470, 850)], 18, tip=0.8)
    m.stroke([(300, 930), (380, 780)], 14, tip=0.8)
    a = s.warp(m.alpha, 0.5)
    s.hide(a)
    s.add(a * 1.4)
    flag = s.mask().stroke([(380, 780), (430, 800), (480, 790), (520, 820)], 26, peak=0.05).alpha
    s.hide(flag)
    s.add(flag * 1.1, sc.RED)


SCALE = 1.0

SCENES = {
    "Scenes/workscene_wall": wall,
    "Scenes/workscene_gate": gate,
    "Scenes/workscene_council": council,
    "Scenes/workscene_hunting": hunting,
    "Scenes/workscene_field": field,
    "Scenes/workscene_workshop": workshop,
    "Backdrops/backdrop_main": backdrop,
    "Backdrops/backdrop_victory": victory,
    "Endings/ending_forbidden_first_press": fall,
}
