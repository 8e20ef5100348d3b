"""The places of the stockade, seen from close by, and the wide views behind the menus and endings.

The opening puts words over the top centre and the lowest third of the wall, gate and council scenes, so
those stay quiet: open sky above, mist and bare earth below.
"""

import numpy as np

from . import brush, people, terrain, works
from . import scroll as sc
from .brush import smoothstep, uniform
from .scroll import EARTH, INK, OCHRE, Scroll


def depth(s, horizon, peaks=(), light=(1450, 330), ink=1.0, sun=None):
    """Sky, three ranges each paler than the one before it, mist between them, and the nearer crags.

    `peaks` are the crags (x, top, half width, foot); keep them off the middle of the sky where words go.
    """
    gx, gy = light
    sc.sky(s, horizon, 0.22, glow=(gx, gy, 620, 190, 0.22))
    if sun:
        sc.sun(s, *sun)
    sc.far_range(s, [(120, horizon - 190, 210), (520, horizon - 150, 170), (1380, horizon - 200, 200),
                     (1820, horizon - 240, 170)], horizon - 20, 0.17 * ink, 80)
    s.mist(horizon - 10, 40, 0.6)
    sc.far_range(s, [(-40, horizon - 110, 190), (360, horizon - 80, 150), (1250, horizon - 100, 170),
                     (1640, horizon - 150, 160), (2000, horizon - 90, 130)], horizon + 60, 0.3 * ink, 110)
    s.mist(horizon + 60, 45, 0.7)
    for x, top, width, foot in peaks:
        sc.peak(s, x, top, width, foot, ink=0.82 * ink, fall=foot - top - 40, tint=0.14)
    if peaks:
        sc.grove(s, [(x + uniform(-0.5, 0.5) * w, top + (foot - top) * 0.45, 4, w * 0.4, 34) for x, top, w, foot in peaks], 0.7 * ink)
        s.mist(max(f for *_, f in peaks) - 40, 50, 0.75)


def quiet_foot(s, y, ink=0.45):
    """The lowest third, where the opening writes: trodden earth going pale into the valley mist, with no edge
    or dark thing for the words to fight."""
    terrain.valley_mist(s, y, 60, 0.8)
    ground = smoothstep(y - 40, y + 120, s.Y + s.fog * 30)
    s.add(ground * ink * (0.16 + 0.1 * s.blot + 0.06 * s.layers).clip(0), EARTH)
    touches = s.mask()
    for _ in range(70):
        px, py = uniform(-40, s.W + 40), y + brush.rng.exponential(90)
        L = uniform(20, 70)
        touches.stroke([(px, py), (px + L * 0.5, py + uniform(-2, 2)), (px + L, py + uniform(-4, 4))], uniform(1, 2.6),
                       uniform(0.2, 0.45), peak=0.25, jitter=0.5)
    s.add(touches.alpha * ink * 0.7 * smoothstep(-1.5, 0.6, s.dry))
    sc.grass(s, 0, 1920, y - 10, y + 80, 70, 0.35)
    terrain.valley_mist(s, y + 200, 120, 0.7)


def wall():
    """Building the wall: the finished run comes at us along the ridge; at its open end, up the slope, the
    pounders stand in the boards while carriers bring earth from the heap."""
    s = Scroll(SCALE)
    depth(s, 500, [(1280, 250, 150, 620), (1760, 200, 190, 640)], light=(1480, 320), sun=(1610, 170, 40))
    terrain.slope(s, [(-60, 700), (400, 640), (900, 580), (1200, 556), (1500, 566), (1750, 600), (1980, 640)], 1000, 1.2,
                  fall=360, green=0.15)
    works.wall_run(s, -60, 780, 380, 1000, 582, 140, pieces=10)
    works.ramming_boards(s, 1000, 582, 1330, 566, 64)
    for x, facing in ((1040, 1), (1120, -1), (1200, 1), (1280, -1)):
        people.figure(s, x, 520 - (x - 1000) * 0.05, 92, "ram", facing, cloth=0.45)
    ramp = s.mask().stroke([(1480, 700), (1410, 620), (1340, 524)], 20, tip=0.9).alpha
    s.hide(s.warp(ramp, 0.4))
    s.add(s.warp(ramp, 0.4) * 0.6, OCHRE)
    rungs = s.mask()
    for t in np.linspace(0.1, 0.9, 7):
        q = np.array([1480, 700]) + (np.array([1340, 524]) - [1480, 700]) * t
        rungs.stroke([q + [-11, 5], q + [11, -5]], 2.6)
    s.add(rungs.alpha * 1.3)
    works.earth_heap(s, 1700, 720, 260, 80)
    people.figure(s, 1430, 650, 96, "carry", -1, cloth=0.4)
    people.figure(s, 1580, 716, 108, "carry", -1, cloth=0.35)
    people.figure(s, 1720, 694, 110, "hoe", -1, cloth=0.4)
    people.figure(s, 1800, 720, 112, "hoe", 1, cloth=0.35)
    works.paling_stack(s, 1160, 700, 9, 130)
    quiet_foot(s, 800)
    return s.finish(vignette=0.24)


def gate():
    """The gate in the saddle between two crags: its towers manned, a file of newcomers climbing to it."""
    s = Scroll(SCALE)
    depth(s, 500, [(260, 200, 210, 600), (1660, 180, 220, 600)], light=(420, 330), sun=(520, 190, 40))
    terrain.slope(s, [(-60, 400), (200, 420), (600, 520), (960, 566), (1320, 520), (1720, 420), (1980, 400)], 960, 1.2,
                  fall=360, green=0.12)
    works.wall_run(s, 130, 424, 70, 880, 566, 150, pieces=8)
    works.wall_run(s, 1040, 566, 150, 1790, 424, 70, pieces=8)
    for x in (866, 1054):
        works.tower(s, x, 570, 200, 78)
    works.gate_leaves(s, 960, 568, 150, 150)
    people.figure(s, 930, 574, 80, "spear", 1, cloth=0.3)
    people.figure(s, 866, 356, 54, "point", -1, cloth=0.3)
    people.figure(s, 1054, 356, 54, "spear", 1, cloth=0.3)
    flag = s.mask().stroke([(1054, 300), (1032, 296), (1012, 304), (990, 298)], 14, peak=0.02).alpha
    s.add(s.mask().stroke([(1054, 350), (1054, 292)], 2.4, tip=0.8).alpha * 1.6)
    s.hide(flag)
    s.add(flag * 1.2, sc.RED)
    terrain.path(s, [(960, 572), (1010, 620), (930, 670), (1040, 720), (960, 800), (820, 900), (700, 1090)], 150, 0.6,
                 fade_below=800)
    for x, y, h, pose, facing in ((1004, 630, 74, "walk", -1), (950, 672, 84, "walk", -1), (985, 700, 58, "walk", -1),
                                  (1050, 730, 96, "carry", -1), (1130, 716, 92, "stand", -1)):
        people.figure(s, x, y, h, pose, facing, cloth=0.35)
    quiet_foot(s, 790)
    sc.corner_rocks(s, 1, 860, 360, 1.0)
    return s.finish(vignette=0.24)


def council():
    """The council: everyone sits on the ground before the hall's open front, round the one pot, and one
    stands to speak."""
    s = Scroll(SCALE)
    depth(s, 460, [(200, 200, 200, 540), (1740, 190, 200, 540)], light=(960, 340), ink=0.9)
    terrain.slope(s, [(-60, 560), (400, 526), (960, 516), (1500, 530), (1980, 570)], 1000, 1.0, fall=400, strokes=1.1)
    works.wall_run(s, -60, 620, 200, 560, 540, 110, pieces=5)
    works.wall_run(s, 1360, 540, 110, 1980, 630, 210, pieces=5)
    sc.palisade(s, 560, 520, 1360, 520, 60, ink=0.7, spacing=11)
    sc.hut(s, 240, 700, 300, 120, ink=0.95)
    sc.hut(s, 1720, 700, 280, 110, ink=0.95, smoke=True)
    sc.bare_tree(s, 1400, 690, 460, lean=-0.08, ink=1.3, leaves=0.6)
    works.hall(s, 880, 640, 640, 170)
    ground = s.mask().ellipse(960, 718, 460, 50).alpha
    s.add(s.warp(ground, 3) * 0.28 * (1 + 0.4 * s.dry).clip(0), OCHRE)
    sc.cooking_pot(s, 960, 716, 32)
    seats = [(660, 712, 1), (740, 694, 1), (840, 686, 1), (1080, 686, -1), (1180, 694, -1), (1260, 712, -1),
             (790, 736, 1), (1130, 736, -1)]
    for x, y, facing in seats:
        people.figure(s, x, y, 78, "sit", facing, cloth=0.45)
    people.figure(s, 1010, 750, 104, "point", -1, cloth=0.45)
    people.figure(s, 560, 722, 100, "stand", 1, cloth=0.4)
    quiet_foot(s, 810)
    return s.finish(vignette=0.24)


def hunting():
    """The hunting ground: a fir slope under the crags, two hunters bringing home a deer slung on a pole,
    a third drawing on another at the edge of the wood."""
    s = Scroll(SCALE)
    sc.sky(s, 420, 0.24, glow=(1400, 260, 500, 150, 0.2))
    sc.far_range(s, [(200, 230, 200), (700, 180, 170), (1300, 140, 190), (1800, 220, 160)], 440, 0.26, 100)
    s.mist(440, 40, 0.6)
    sc.peak(s, 1450, 90, 220, 620, ink=0.85, fall=300, tint=0.14)
    sc.peak(s, 1080, 210, 150, 620, ink=0.7, fall=240, tint=0.12)
    sc.peak(s, 330, 170, 190, 600, ink=0.75, fall=260, tint=0.12)
    s.mist(600, 50, 0.75)
    sc.grove(s, [(x, 560 + uniform(-30, 30), 7, 70, 70) for x in range(40, 1900, 110)], 1.0)
    terrain.valley_mist(s, 640, 40, 0.7)
    terrain.slope(s, [(-60, 700), (400, 672), (800, 690), (1200, 656), (1600, 640), (1980, 610)], 1100, 0.85, fall=420,
                  green=0.25)
    sc.grove(s, [(1500, 650, 6, 100, 150), (1760, 640, 6, 90, 190)], 1.3)
    terrain.slope(s, [(820, 760), (1000, 720), (1160, 712), (1300, 736)], 900, 0.9, fall=150, strokes=1.3)
    deer(s, 1080, 722, 96, -1)
    people.figure(s, 640, 780, 110, "bow", 1, cloth=0.35)
    terrain.slope(s, [(-60, 860), (240, 820), (520, 808), (760, 830), (1100, 880), (1980, 900)], 1200, 1.1, fall=300,
                  green=0.2, strokes=1.4)
    carry_game(s, 1320, 920, 140)
    sc.corner_rocks(s, -1, 880, 460, 1.6)
    sc.grove(s, [(300, 700, 5, 120, 90), (1350, 680, 4, 80, 100), (260, 840, 3, 60, 120)], 1.2)
    sc.pine(s, 1820, 1070, 620, lean=-0.32)
    sc.grass(s, 0, 1920, 860, 1070, 260, 0.65)
    return s.finish(vignette=0.3)


def carry_game(s, x, y, h):
    """Two hunters walking home, a deer hung by its feet from the pole on their shoulders."""
    front, back = np.array([x + h * 0.55, y]), np.array([x - h * 0.55, y + h * 0.04])
    people.figure(s, back[0], back[1], h, "shoulder", 1, cloth=0.4)
    people.figure(s, front[0], front[1], h * 0.98, "shoulder", 1, cloth=0.35)
    a, b = back + [h * 0.06, -h * 0.78], front + [-h * 0.06, -h * 0.77]
    pole = s.mask().stroke([a - [h * 0.1, 0], b + [h * 0.12, 0]], h * 0.03, tip=0.9).alpha
    s.add(pole * 1.5)
    mid = (a + b) / 2
    m = s.mask()
    m.ellipse(mid[0], mid[1] + h * 0.27, h * 0.3, h * 0.13, 1, 0.05)
    for dx in (-0.12, -0.04, 0.05, 0.13):
        m.stroke([mid + [dx * h, h * 0.2], mid + [dx * h * 0.5, h * 0.05], mid + [dx * h * 0.3, 0]], h * 0.025, tip=0.6)
    m.stroke([mid + [h * 0.26, h * 0.28], mid + [h * 0.36, h * 0.44], mid + [h * 0.33, h * 0.56]], h * 0.06, tip=0.5)
    deer_ = s.warp(m.alpha, 0.3)
    s.hide(deer_)
    s.add(deer_ * 0.6, OCHRE)
    s.add(deer_ * 0.5 + np.clip(deer_ - s.soften(deer_, 1.5), 0, 1) * 1.4)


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
    """The fields: terraces stepped round the hill below the stockade, millet in rows along them, people
    hoeing and a woman bringing water."""
    s = Scroll(SCALE)
    depth(s, 460, [(1700, 170, 200, 540)], light=(560, 300), sun=(480, 190, 42))
    stockade_on_ridge(s, 360, 430, 0.36, 0.75)
    s.mist(560, 40, 0.7)
    edges = terrain.terraces(s, 960, 640, 900, 6, reach=1050, bare=(1, 4))
    sc.hut(s, 1560, 640, 150, 58, ink=0.85)
    places = [(1, 0.36, 72, "hoe", 1), (1, 0.6, 70, "hoe", -1), (2, 0.27, 86, "hoe", 1), (3, 0.56, 108, "hoe", -1),
              (3, 0.68, 106, "carry", -1), (4, 0.36, 128, "hoe", 1), (2, 0.74, 88, "stand", -1)]
    for row, t, h, pose, facing in places:
        edge = edges[row]
        x = edge[0, 0] + (edge[-1, 0] - edge[0, 0]) * t
        y = np.interp(x, edge[:, 0], edge[:, 1]) + h * 0.9
        people.figure(s, x, y, h, pose, facing, cloth=0.4)
    sc.bare_tree(s, 1850, 1080, 620, lean=-0.1, ink=1.4, leaves=0.8)
    sc.bank(s, 1030, 1.1, -0.03, 160)
    sc.corner_rocks(s, -1, 960, 340, 1.8)
    return s.finish(vignette=0.26)


def workshop():
    """The workyard under the crag: the hearth under its lean-to, two men sawing, one splitting, one weaving
    baskets, and the frame of a storehouse going up."""
    s = Scroll(SCALE)
    depth(s, 450, [(700, 190, 170, 580), (1150, 140, 200, 580), (1760, 240, 160, 580)], light=(1500, 320))
    terrain.slope(s, [(-60, 600), (500, 566), (1000, 560), (1500, 548), (1980, 560)], 1100, 1.05, fall=520, strokes=1.6)
    works.wall_run(s, 900, 560, 110, 1980, 600, 190, pieces=6)
    works.timber_frame(s, 1560, 760, 320, 210)
    people.figure(s, 1560, 548, 70, "ram", 1, cloth=0.3)
    works.shed(s, 300, 800, 560, 260)
    works.forge(s, 210, 790, 64)
    people.figure(s, 320, 806, 124, "stand", -1, cloth=0.4)
    works.paling_stack(s, 500, 806, 10, 170)
    works.log_pile(s, -40, 1060, 260, 30)
    works.log_pile(s, 1330, 900, 320, 26)
    works.trestle(s, 930, 880, 380, 30)
    people.figure(s, 790, 900, 150, "saw", 1, cloth=0.4)
    people.figure(s, 1070, 900, 146, "saw", -1, cloth=0.35)
    saw = s.mask().stroke([(840, 786), (1030, 786)], 4, tip=1).alpha
    s.add(saw * 1.4)
    block = s.mask().ellipse(1600, 980, 44, 16).alpha
    s.add(block * 0.9, OCHRE)
    works.timber(s, 1570, 958, 1610, 958, 26)
    people.figure(s, 1700, 1000, 160, "chop", -1, cloth=0.4)
    people.figure(s, 560, 1000, 120, "sit", 1, cloth=0.45)
    basket(s, 650, 1004, 38)
    basket(s, 480, 1010, 30)
    chips = s.mask()
    for _ in range(50):
        chips.ellipse(uniform(1500, 1760), uniform(980, 1040), uniform(2, 6), uniform(1, 2.5), 0.8, uniform(-1, 1))
    s.add(chips.alpha * 0.7, OCHRE)
    sc.grass(s, 0, 1920, 1020, 1078, 160, 0.7)
    sc.corner_rocks(s, 1, 930, 300, 1.9)
    return s.finish(vignette=0.28)


def basket(s, x, y, r, ink=1.0):
    """A round basket of split bamboo, its weave crossing."""
    a = s.warp(s.mask().ellipse(x, y - r * 0.6, r, r * 0.7).alpha, 0.3)
    s.hide(a)
    s.add(a * 0.5 * ink, OCHRE)
    weave = s.mask()
    for k in np.linspace(-0.8, 0.8, 7):
        weave.stroke([(x + k * r, y - r * 1.2), (x + k * r * 0.8, y)], 1.2, 0.8)
    for k in np.linspace(0.2, 1.1, 4):
        weave.stroke([(x - r, y - r * k), (x + r, y - r * k)], 1.2, 0.7)
    s.add(a * weave.alpha * 0.9 * ink + np.clip(a - s.soften(a, 1.2), 0, 1) * 1.3 * ink)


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
    """Behind the main page: the middle left as mist and paper for the panels, the stockade on its crag at the
    left, far ranges stepping back behind it, a crag and a pine closing the right."""
    s = Scroll(SCALE)
    sc.sky(s, 480, 0.16, glow=(1300, 360, 700, 200, 0.14))
    sc.far_range(s, [(200, 380, 200), (700, 340, 200), (1250, 300, 220), (1800, 360, 200)], 520, 0.14, 90)
    s.mist(520, 40, 0.6)
    sc.far_range(s, [(0, 470, 220), (500, 430, 180), (1100, 460, 200), (1700, 420, 200)], 600, 0.2, 110)
    s.mist(600, 60, 0.75)
    sc.peak(s, 110, 420, 150, 900, ink=0.65, fall=300, tint=0.12)
    sc.peak(s, 640, 600, 120, 920, ink=0.55, fall=260, tint=0.1)
    stockade_on_ridge(s, 340, 600, 0.7, 0.9)
    sc.peak(s, 1800, 380, 170, 940, ink=0.7, fall=320, tint=0.12)
    s.mist(860, 90, 0.8)
    sc.corner_rocks(s, -1, 900, 520, 1.3)
    sc.pine(s, 1820, 1060, 460, lean=-0.3, ink=0.8)
    sc.flock(s, [(1400, 240, 9), (1440, 220, 8), (1470, 250, 7), (1505, 215, 6)])
    return s.finish(vignette=0.2)


def victory():
    """After the last raid: a clear dawn, the sun up, the stockade's smoke rising straight; pale all over."""
    s = Scroll(SCALE)
    sc.sky(s, 520, 0.08, glow=(1250, 420, 800, 260, 0.26))
    sc.sun(s, 1250, 320, 70, 0.55)
    sc.far_range(s, [(200, 400, 200), (700, 360, 200), (1250, 380, 220), (1800, 340, 200)], 540, 0.1, 90)
    s.mist(540, 40, 0.6)
    sc.far_range(s, [(0, 480, 220), (600, 450, 180), (1100, 480, 200), (1700, 440, 200)], 620, 0.15, 110)
    s.mist(620, 60, 0.75)
    sc.peak(s, 1650, 540, 150, 920, ink=0.45, fall=280, tint=0.12)
    sc.peak(s, 150, 560, 130, 920, ink=0.4, fall=260, tint=0.1)
    stockade_on_ridge(s, 560, 660, 0.9, 0.75)
    s.mist(930, 100, 0.8)
    sc.pine(s, 120, 1080, 460, lean=0.25, ink=0.6)
    sc.flock(s, [(1380, 250, 10), (1420, 230, 9), (1460, 262, 8), (1500, 222, 7), (1530, 245, 6)])
    return s.finish(warmth=1.0, vignette=0.1)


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
