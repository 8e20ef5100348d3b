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


def ridge_foot(s, lip, drop=220, frame=None, ink=0.9):
    """The ground the place stands on seen from its edge: a rock face falling from `lip` into the valley mist.

    `lip` is the ridge's front edge from left to right. Under a short rim the face breaks into buttresses,
    deepest under the middle of the place and shorter towards its ends, each lost in the mist at its own depth,
    so the ridge reads as a spur standing out of the valley. The mist below keeps the lowest third pale and
    calm for words; far summits show through it, and `frame` (side, top, reach) stands a dark crag with a pine
    in that bottom corner.
    """
    lip = np.array(lip, float)
    x0, x1 = lip[0, 0], lip[-1, 0]
    middle = lip[:, 0].mean()
    level = np.median(lip[:, 1])
    bottom = level + drop
    sc.crag(s, sc.jagged(lip, 2, 12), level + 130, ink=ink, fall=120, dots=2.2, tint=0.16, texture=1.3)
    places = np.linspace(x0 + 80, x1 - 80, 9) + uniform(-70, 70, 9)
    for cx in sorted(places, key=lambda x: abs(x - middle), reverse=True):
        top = np.interp(cx, lip[:, 0], lip[:, 1]) + uniform(30, 90)
        reach = drop * (1.25 - 0.7 * abs(cx - middle) / (x1 - x0)) * uniform(0.75, 1.2)
        w = uniform(160, 320)
        shape = [(-1.3, 0.9), (-0.9, 0.42), (-0.55, 0.2), (-0.25, 0.02), (0.2, 0.0), (0.5, 0.16), (0.85, 0.4), (1.3, 0.85)]
        outline = [(cx + w * (a + uniform(-0.06, 0.06)), top + reach * b) for a, b in shape]
        sc.crag(s, sc.jagged(outline, 2, 12), top + reach, ink=ink * uniform(0.65, 0.85), fall=reach * 0.8, dots=1.6,
                tint=0.14, texture=1.2)
    terrain.valley_mist(s, bottom - 70, 90, 0.85)
    s.mist(bottom + 30, 70, 0.85)
    sc.far_range(s, [(380, bottom + 30, 130), (760, bottom + 70, 110), (1240, bottom + 50, 140), (1600, bottom + 80, 120)],
                 bottom + 150, 0.1, 80)
    s.mist(bottom + 150, 50, 0.7)
    if frame:
        framing_crag(s, *frame)


def framing_crag(s, side, top, reach=420):
    """A dark crag rising in one bottom corner, nearest of all, with an old pine leaning out over the view."""
    edge = s.W if side > 0 else 0
    points = [(edge - side * w, top + h) for w, h in
              ((-60, 30), (reach * 0.18, 0), (reach * 0.38, 40), (reach * 0.55, 150), (reach * 0.8, 330), (reach, 560))]
    if side > 0:
        points = points[::-1]
    sc.crag(s, sc.jagged(points, 2, 16), s.H + 60, ink=1.45, fall=90, dots=2.4, tint=0.12, texture=1.4)
    sc.pine(s, edge - side * reach * 0.2, top + 20, 560, lean=-side * 0.34, ink=1.0)


def wall():
    """Building the wall: the finished run comes at us along the ridge; at its open end the pounders stand on
    the earth in the boards, a ladder leans up to them, and carriers bring earth from the heap; below the
    ridge's edge the rock falls away into the valley mist."""
    s = Scroll(SCALE)
    depth(s, 470, [(1500, 240, 160, 600), (1820, 190, 190, 620)], light=(1480, 320), sun=(1620, 150, 40))
    terrain.slope(s, [(-60, 660), (400, 620), (860, 600), (1250, 592), (1600, 604), (1980, 640)], 840, 1.2,
                  fall=240, green=0.15)
    works.wall_run(s, -60, 750, 470, 820, 612, 230, pieces=7)
    works.ramming_boards(s, 830, 614, 1440, 602, 128)
    for x, facing in ((890, 1), (1010, -1), (1130, 1), (1250, -1), (1370, 1)):
        people.figure(s, x, 490 - (x - 830) * 0.02, 150, "ram", facing, cloth=0.45)
    works.ladder(s, (1560, 724), (1452, 468), 46)
    works.earth_heap(s, 1720, 742, 260, 90)
    people.figure(s, 1600, 726, 164, "carry", -1, cloth=0.4)
    people.figure(s, 1680, 744, 170, "carry", -1, cloth=0.35)
    people.figure(s, 1770, 730, 166, "hoe", -1, cloth=0.4)
    works.paling_stack(s, 560, 724, 9, 170)
    ridge_foot(s, [(-60, 800), (300, 776), (700, 764), (1100, 770), (1500, 760), (1760, 770), (1900, 840), (1990, 930)],
               frame=(-1, 800, 380))
    return s.finish(vignette=0.24)


def gate():
    """The gate in the saddle between two crags: its two towers fill the middle, manned, and a file of
    newcomers climbs the path to the guard at the open leaf."""
    s = Scroll(SCALE)
    depth(s, 480, [(200, 200, 200, 600), (1720, 180, 210, 600)], light=(420, 330), sun=(500, 170, 40))
    terrain.slope(s, [(-60, 420), (300, 460), (650, 560), (960, 640), (1270, 560), (1620, 460), (1980, 420)], 840, 1.2,
                  fall=360, green=0.12)
    works.wall_run(s, 40, 448, 110, 836, 650, 280, pieces=8)
    works.wall_run(s, 1084, 650, 280, 1880, 448, 110, pieces=8)
    works.gate_leaves(s, 960, 652, 270, 236)
    for x in (770, 1150):
        works.tower(s, x, 660, 330, 124)
    people.figure(s, 856, 664, 156, "spear", 1, cloth=0.3)
    people.figure(s, 770, 332, 84, "point", -1, cloth=0.3)
    people.figure(s, 1150, 332, 84, "spear", 1, cloth=0.3)
    flag = s.mask().stroke([(1150, 250), (1118, 244), (1090, 254), (1058, 246)], 20, peak=0.02).alpha
    s.add(s.mask().stroke([(1150, 330), (1150, 240)], 3, tip=0.8).alpha * 1.6)
    s.hide(flag)
    s.add(flag * 1.2, sc.RED)
    ridge_foot(s, [(-60, 660), (300, 700), (650, 764), (960, 792), (1270, 764), (1620, 700), (1990, 660)],
               frame=(1, 740, 400))
    terrain.path(s, [(960, 660), (1010, 700), (940, 740), (990, 790)], 150, 0.6)
    # Steps cut up the face climb out of the mist and over the lip to the open leaf.
    stair(s, [(990, 790), (1040, 830), (960, 880), (900, 930), (980, 990), (1030, 1060)], 54, 0.6)
    for x, y, h, pose, facing in ((1012, 698, 124, "walk", -1), (950, 720, 134, "walk", -1), (996, 736, 92, "walk", -1),
                                  (1070, 750, 146, "carry", -1), (1160, 738, 140, "stand", -1), (1010, 838, 112, "walk", -1),
                                  (930, 916, 100, "carry", 1)):
        people.figure(s, x, y, h, pose, facing, cloth=0.35)
    return s.finish(vignette=0.24)


def stair(s, points, width, ink=0.8):
    """Steps cut up a rock face: a worn pale band, a tread across it every few paces, its sides broken."""
    line = brush.spline(points, 2)
    heading = np.gradient(line, axis=0)
    heading /= np.hypot(*heading.T)[:, None] + 1e-9
    side = heading[:, ::-1] * [1, -1] * width / 2
    band = s.warp(s.mask().polygon(np.r_[line + side, (line - side)[::-1]]).alpha, 1.0)
    s.hide(band * 0.75)
    s.add(band * ink * (0.1 + 0.08 * s.dry).clip(0), OCHRE)
    marks = s.mask()
    for i in range(0, len(line), 7):  # treads lie level, whichever way the flight turns
        half = np.hypot(*side[i]) * 0.85
        marks.stroke([line[i] - [half, 0], line[i] + [half, uniform(-1, 1)]], uniform(1.2, 2.2), uniform(0.5, 0.9), jitter=0.4)
    for sign in (1, -1):
        rim = line + sign * side
        for i in range(0, len(rim) - 8, 16):
            marks.stroke(rim[i: i + int(brush.rng.integers(8, 15))], uniform(1.5, 3), uniform(0.5, 0.9), sampled=True, jitter=0.5)
    s.add(marks.alpha * ink * 1.2 * smoothstep(-2, 0, s.grain) * smoothstep(line[-1, 1], line[0, 1], s.Y + s.fog * 30))


def council():
    """The council: everyone sits on the ground before the hall's open front, round the one pot, and one
    stands to speak."""
    s = Scroll(SCALE)
    depth(s, 440, [(200, 190, 200, 520), (1740, 180, 200, 520)], light=(960, 340), ink=0.9)
    terrain.slope(s, [(-60, 540), (400, 506), (960, 496), (1500, 510), (1980, 550)], 840, 1.0, fall=300, strokes=1.1)
    works.wall_run(s, -60, 600, 200, 470, 520, 110, pieces=5)
    works.wall_run(s, 1450, 520, 110, 1980, 610, 210, pieces=5)
    sc.palisade(s, 470, 500, 1450, 500, 60, ink=0.7, spacing=11)
    sc.hut(s, 170, 690, 300, 130, ink=0.95)
    sc.hut(s, 1590, 690, 230, 110, ink=0.95, smoke=True)
    works.hall(s, 960, 604, 860, 206)
    ground = s.mask().ellipse(960, 690, 540, 62).alpha
    s.add(s.warp(ground, 3) * 0.28 * (1 + 0.4 * s.dry).clip(0), OCHRE)
    sc.cooking_pot(s, 960, 690, 46)
    seats = [(600, 704, 1), (700, 672, 1), (820, 656, 1), (1100, 656, -1), (1220, 672, -1), (1320, 704, -1),
             (760, 718, 1), (1170, 718, -1)]
    for x, y, facing in seats:
        people.figure(s, x, y, 168, "sit", facing, cloth=0.45)
    people.figure(s, 905, 700, 146, "stand", 1, cloth=0.35)
    people.figure(s, 1040, 722, 164, "point", -1, cloth=0.45)
    people.figure(s, 490, 712, 154, "stand", 1, cloth=0.4)
    ridge_foot(s, [(-60, 800), (400, 772), (960, 782), (1500, 770), (1990, 810)], frame=(1, 760, 340))
    return s.finish(vignette=0.24)


def hunting():
    """The hunting ground: a fir slope under the crags, two hunters bringing home a deer slung on a pole along
    the ridge's edge, a third drawing on another at the edge of the wood."""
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
    sc.grove(s, [(300, 700, 5, 120, 90), (1350, 680, 4, 80, 100)], 1.2)
    carry_game(s, 1240, 850, 124)
    ridge_foot(s, [(-60, 880), (400, 852), (800, 864), (1300, 872), (1700, 850), (1990, 870)], drop=180,
               frame=(-1, 820, 380))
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
    """The fields: terraces stepped round a hill below the stockade, millet in rows along them, people hoeing
    and a woman bringing water; the hill's foot falls away into the valley mist."""
    s = Scroll(SCALE)
    depth(s, 460, [(1700, 170, 200, 540)], light=(560, 300), sun=(480, 190, 42))
    stockade_on_ridge(s, 360, 430, 0.36, 0.75)
    s.mist(560, 40, 0.7)
    edges = terrain.terraces(s, 900, 570, 720, 5, reach=980, bare=(1, 3))
    sc.hut(s, 1500, 640, 140, 54, ink=0.85)
    places = [(0, 0.36, 62, "hoe", 1), (0, 0.62, 60, "hoe", -1), (1, 0.3, 74, "hoe", 1), (2, 0.56, 88, "hoe", -1),
              (2, 0.7, 86, "carry", -1), (3, 0.38, 100, "hoe", 1), (1, 0.76, 74, "stand", -1)]
    for row, t, h, pose, facing in places:
        edge = edges[row]
        x = edge[0, 0] + (edge[-1, 0] - edge[0, 0]) * t
        y = np.interp(x, edge[:, 0], edge[:, 1]) + h * 1.05
        people.figure(s, x, y, h * 1.25, pose, facing, cloth=0.4)
    # The hill's front: below the lowest terrace's outer bank the rock falls away into the mist.
    low = edges[-1][::6] + [0, 60]
    lip = np.r_[[[low[0, 0] - 120, low[0, 1] + 160]], low, [[low[-1, 0] + 120, low[-1, 1] + 160]]]
    ridge_foot(s, lip, drop=160, frame=(1, 760, 400))
    return s.finish(vignette=0.26)


def workshop():
    """The workyard on a ledge under the crag: the hearth under its lean-to, two men sawing, one splitting,
    one weaving baskets, and the frame of a storehouse going up; past the ledge's edge, the valley mist."""
    s = Scroll(SCALE)
    depth(s, 450, [(700, 190, 170, 580), (1150, 140, 200, 580), (1760, 240, 160, 580)], light=(1500, 320))
    terrain.slope(s, [(-60, 600), (500, 566), (1000, 560), (1500, 548), (1980, 560)], 760, 1.05, fall=200, strokes=1.6)
    works.wall_run(s, 900, 560, 110, 1980, 600, 190, pieces=6)
    # The yard itself: earth trodden hard, darkening towards the ledge's edge, heaped here and there with what was dug.
    sc.ground(s, [(-60, 626), (500, 616), (1000, 630), (1500, 622), (1980, 640)], ink=0.55, strokes=2.4)
    for x, y, w, h in ((1180, 690, 150, 36), (700, 684, 110, 28)):
        works.earth_heap(s, x, y, w, h, ink=0.7)
    works.timber_frame(s, 1500, 730, 300, 196)
    people.figure(s, 1560, 548, 70, "ram", 1, cloth=0.3)
    works.shed(s, 300, 770, 520, 236)
    works.forge(s, 214, 760, 60)
    people.figure(s, 320, 774, 116, "stand", -1, cloth=0.4)
    works.paling_stack(s, 500, 774, 10, 156)
    works.log_pile(s, 20, 860, 200, 22)
    works.log_pile(s, 1230, 830, 260, 22)
    works.trestle(s, 930, 814, 330, 26)
    people.figure(s, 800, 834, 132, "saw", 1, cloth=0.4)
    people.figure(s, 1060, 834, 128, "saw", -1, cloth=0.35)
    saw = s.mask().stroke([(845, 734), (1015, 734)], 3.5, tip=1).alpha
    s.add(saw * 1.4)
    block = s.mask().ellipse(1530, 858, 40, 14).alpha
    s.add(block * 0.9, OCHRE)
    works.timber(s, 1502, 838, 1558, 838, 22)
    people.figure(s, 1620, 872, 140, "chop", -1, cloth=0.4)
    people.figure(s, 580, 872, 108, "sit", 1, cloth=0.45)
    basket(s, 660, 876, 32)
    basket(s, 500, 880, 26)
    chips = s.mask()
    for _ in range(50):
        chips.ellipse(uniform(1450, 1680), uniform(855, 895), uniform(2, 5), uniform(1, 2.2), 0.8, uniform(-1, 1))
    s.add(chips.alpha * 0.7, OCHRE)
    ridge_foot(s, [(-60, 880), (400, 896), (900, 912), (1300, 902), (1700, 920), (1990, 960)], drop=170,
               frame=(1, 880, 300))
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
    sc.corner_rocks(s, 1, 960, 360, 0.7)
    sc.pine(s, 1800, 1000, 460, lean=-0.28, ink=0.6)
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
