"""Earth as the work scenes need it: soft slopes, stepped terraces, worn paths and the mist that lies in hollows.

Rock is `scroll.crag`; these are the gentler forms that people have walked and dug, washed in warm earth and
dragged over with a dry brush along the lie of the land, so that a level reads as level and a slope as a slope.
"""

import numpy as np

from . import brush
from .brush import smoothstep, spline, uniform
from . import scroll as sc
from .scroll import EARTH, GREEN, INK, OCHRE


def _edge_height(s, edge):
    """The outline's height under every pixel's column."""
    columns = np.clip(s.X, -200, s.W + 200)
    order = np.argsort(edge[:, 0])
    return np.interp(columns, edge[order, 0], edge[order, 1])


def slope(s, outline, base, ink=0.8, colour=EARTH, fall=220.0, strokes=1.0, moss=1.0, green=0.0):
    """A mound of earth and rock from its top edge down to `base`, where it fades into mist.

    It is brushed as rock is, with a dry brush dragged down from the edge and moss dots along it, but softer
    and under a warm wash of earth, with grass greening its hollows.
    """
    edge = sc.crag(s, outline, base, ink=ink * 0.7, fall=fall, dots=moss * 1.2, tint=0.1, texture=strokes * 0.45)
    body = s.mask().polygon(np.r_[edge, [[edge[-1, 0] + 8, base + 110], [edge[0, 0] - 8, base + 110]]]).alpha
    fade = smoothstep(base, base - fall, s.Y + s.fog * 20)
    depth = np.clip(s.Y - _edge_height(s, edge), 0, None)
    s.add(body * fade * ink * (0.16 + 0.18 * np.exp(-depth / 60)) * (1 + 0.35 * s.blot).clip(0), colour)
    if green:
        s.add(body * fade * ink * green * smoothstep(-0.4, 1.4, s.blot), GREEN * 0.6)
    # Dry, nearly level touches in little clusters, longer towards the viewer: the lie of trodden ground.
    touches = s.mask()
    n = len(edge)
    for _ in range(int(n * 0.08 * strokes)):
        p = edge[brush.rng.integers(n)] + [uniform(-40, 40), brush.rng.exponential(fall * 0.35) + 8]
        near = 1 + (p[1] - edge[:, 1].min()) / 400
        for _ in range(int(brush.rng.integers(2, 6))):
            L = uniform(10, 36) * near
            tilt = uniform(-0.12, 0.12) * L
            touches.stroke([p, p + [L * 0.5, tilt * 0.5], p + [L, tilt]], uniform(1, 3) * near, uniform(0.25, 0.6), peak=0.25,
                           jitter=0.5)
            p = p + [uniform(-24, 24), uniform(3, 10) * near]
    s.add(body * fade * touches.alpha * ink * 0.9 * smoothstep(-1.5, 0.6, s.dry))
    # A second, darker wash where the first pooled, then dark accents: moss in clumps and short flicks of a
    # worn brush, thicker towards the viewer. The far ground keeps them faint, in the haze.
    near = smoothstep(edge[:, 1].min(), base, s.Y)
    s.add(body * fade * ink * 0.16 * smoothstep(0.3, 1.8, s.blot + 0.4 * s.streak) * (0.5 + 0.5 * near), colour * 0.5 + INK * 0.5)
    accents = s.mask()
    for _ in range(int(n * 0.03 * strokes)):
        p = edge[brush.rng.integers(n)] + [uniform(-60, 60), brush.rng.exponential(fall * 0.4) + 20]
        size = 1 + (p[1] - edge[:, 1].min()) / 300
        for _ in range(int(brush.rng.integers(3, 9))):
            q = p + [uniform(-14, 14) * size, uniform(-4, 6) * size]
            if uniform() < 0.6:
                accents.ellipse(q[0], q[1], uniform(1.2, 3.2) * size, uniform(0.9, 2) * size, uniform(0.5, 1), uniform(-0.4, 0.4))
            else:
                L = uniform(6, 16) * size
                accents.stroke([q, q + [L * 0.6, uniform(-2, 2)], q + [L, uniform(-3, 1)]], uniform(1, 2.2) * size, uniform(0.5, 0.9),
                               peak=0.2, jitter=0.5)
    s.add(body * fade * accents.alpha * ink * (0.45 + 0.75 * near) * smoothstep(-2, 0, s.grain))
    return edge


def terraces(s, cx, crown, bottom, rows, reach=1000.0, ink=0.8, crop=1.0, bare=(), kinds=None, bow=0.2):
    """Fields stepped round a hill whose crown stands at `crown`: each level follows the hill's contour.

    Seen from a little above, a contour is the near half of a ring round the hill: an arc bowing towards the
    viewer (by `bow` of its half width), its ends turning back into the hill's flanks. The rings widen down the
    hill to `reach` either side at the lowest, `bottom`, and each sags and swells where the ground did, so no
    two are alike. Rows listed in `bare` are freshly hoed. Every level is split by low earth bunds into plots
    that each family works its own way, drawn from `kinds` (by default mostly millet): millet, thin millet,
    fresh furrows, wet dark soil, pale stubble or green shoots. The banks under the levels stand higher in one
    place than the next, as they were heaped by hand. Returns the edges, nearest last, so that figures can be
    stood on them.
    """
    kinds = kinds or ["crop", "crop", "crop", "crop", "crop", "thin", "fallow", "furrows"]
    edges = []
    # Spurs and gullies run down the hill's face, so every level bends forward and back at the same places.
    lobes, phase = uniform(2.0, 3.0), uniform(0, 2 * np.pi)
    for k in range(rows + 1):
        g = (k + 0.6) / (rows + 0.6)
        half = reach * (0.28 + 0.72 * g ** 0.85) * uniform(0.95, 1.05)
        level = crown + (bottom - crown) * g ** 1.25 - half * bow
        u = np.linspace(-1, 1, 60)
        # The ring's near half: its ends lie back on the flanks, its middle bows out towards us.
        y = level + half * bow * np.sqrt(1 - u ** 2) + brush.wobble(60, uniform(5, 12), 3) * uniform(4, 9) * np.sqrt(1 - u ** 2)
        y += half * 0.05 * np.sin(np.pi * lobes * u + phase) * np.sqrt(1 - u ** 2)
        edges.append(np.c_[cx + half * u + uniform(-0.04, 0.04) * half * (1 - u ** 2), y])
    foot, edges = edges[-1], edges[:-1]
    top = edges[0]
    half = (top[-1, 0] - top[0, 0]) / 2
    u = np.linspace(-1, 1, 40)
    cap = np.c_[cx + half * u, top[0, 1] - (top[0, 1] - crown) * np.sqrt(1 - u ** 2) + brush.wobble(40, 8, 2) * 5]
    slope(s, np.r_[cap[:1] + [0, 30], cap, cap[-1:] + [0, 30]], top[:, 1].max() + 40, ink * 0.8, fall=80, strokes=0.5, green=0.3)
    lowers = edges[1:] + [foot]
    for k, (edge, lower) in enumerate(zip(edges, lowers)):
        near = k / max(1, rows - 1)
        outline = np.r_[flank(lower[0], edge[0], -1), edge, flank(edge[-1], lower[-1], 1), lower[::-1]]
        field = s.warp(s.mask().polygon(outline).alpha, 1.2)
        s.hide(field * 0.92)
        line = spline(edge, 4)
        depth = np.clip(s.Y - _edge_height(s, line), 0, None)
        s.add(field * ink * (0.12 + 0.1 * near) * (1 + 0.3 * s.blot), EARTH)
        # The hill turns away from us at its flanks, the far one out of the light: shade them.
        sideways = np.abs(s.X - cx) / ((lower[-1, 0] - lower[0, 0]) / 2)
        s.add(field * ink * 0.6 * smoothstep(0.35, 1.0, sideways) * (0.5 + 0.7 * (s.X > cx)), EARTH * 0.5 + INK * 0.5)
        # The gullies between the spurs lie in shade.
        across = np.clip((s.X - cx) / ((lower[-1, 0] - lower[0, 0]) / 2), -1, 1)
        s.add(field * ink * 0.3 * smoothstep(0.1, 0.9, -np.sin(np.pi * lobes * across + phase)), EARTH * 0.5 + INK * 0.5)
        cuts = [0, *sorted(brush.rng.choice(np.arange(8, 52), int(brush.rng.integers(1, 4)), replace=False)), 59]
        for a, b in zip(cuts[:-1], cuts[1:]):
            kind = "furrows" if k in bare else brush.pick(kinds)
            plot(s, kind, edge[a: b + 1], lower[a: b + 1], near, ink, crop)
        # The bank below the edge: a darker riser, heaped by hand, so it stands tall in one stretch and low in the
        # next; then the field's own level lying flat.
        tall = np.interp(s.X, line[:, 0], 1 + 0.6 * brush.wobble(len(line), uniform(60, 140), 2).clip(-1.2, 1.5))
        riser = np.exp(-depth / ((5 + 9 * near) * tall)) * field
        s.add(riser * ink * 1.1 * (1 + 0.4 * s.dry).clip(0), EARTH * 0.6 + INK * 0.35)
        rim = s.mask().stroke(line, 2 + 2 * near, 0.9, jitter=0.6, sampled=True).alpha
        s.add(rim * ink * smoothstep(-2, 0.2, s.grain))
        bunds = s.mask()
        for c in cuts[1:-1]:
            bunds.stroke([edge[c] + [0, 2], (edge[c] + lower[c]) / 2 + [uniform(-6, 6) + (edge[c, 0] - cx) * 0.04, 0],
                          lower[c] + [(edge[c, 0] - cx) * 0.08, -2]], 2 + 3 * near, 0.8, jitter=0.5, tip=0.4)
        s.add(s.warp(bunds.alpha, 0.6) * ink * 0.9, EARTH * 0.6 + INK * 0.4)
    return edges


def plot(s, kind, edge, lower, near, ink, crop=1.0):
    """One family's plot between a level's edge and the next one down, worked as `kind` says."""
    area = s.mask().polygon(np.r_[edge, lower[::-1]]).alpha
    if kind == "furrows":
        s.add(area * ink * 0.1 * (1 + 0.4 * s.blot), EARTH)
        furrows(s, edge, lower, near, ink)
    elif kind == "wet":
        # Soil turned and rained on: dark, pooled, with a glint of standing water here and there.
        s.add(area * ink * (0.55 + 0.35 * smoothstep(-0.6, 1.2, s.blot)) * (0.8 + 0.3 * near), EARTH * 0.35 + INK * 0.65)
        furrows(s, edge, lower, near, ink * 0.8)
        s.hide(area * smoothstep(1.3, 1.9, s.blot + 0.3 * s.streak) * 0.25)
    elif kind == "stubble":
        # Reaped and dry, it lies paler than the plots round it.
        s.hide(area * 0.45)
        s.add(area * ink * 0.08 * smoothstep(-1, 1, s.dry), OCHRE)
        stubble(s, edge, lower, near, ink)
    elif kind == "shoots":
        s.add(area * ink * 0.08 * (1 + 0.3 * s.blot), EARTH)
        s.add(area * ink * (0.12 + 0.12 * smoothstep(-0.8, 1.0, s.blot)), GREEN * 0.8 + OCHRE * 0.1)
        shoots(s, edge, lower, near, ink)
    elif kind == "fallow":
        s.add(area * ink * 0.08 * smoothstep(-1, 1, s.dry), EARTH)
    else:
        s.add(area * ink * crop * (0.1 + 0.16 * smoothstep(-0.8, 1.0, s.blot)), GREEN * 0.5 + OCHRE * 0.4)
        crop_rows(s, edge, lower, near, ink * crop * (uniform(0.8, 1.2) if kind == "crop" else uniform(0.4, 0.6)), thin=kind == "thin")


def _sown(edge, lower, near, spacing, gaps):
    """Where something stands along a plot's rows, which run from just under its edge to just above the next level
    down: (how far down the plot, the point), skipping about `gaps` of the places."""
    count = int(3 + 3 * near)
    for r in range(count):
        t = (r + 0.6) / (count + 0.4)
        for q in spline(edge * (1 - t) + lower * t, spacing * uniform(0.8, 1.25)):
            if uniform() >= gaps:
                yield t, q


def stubble(s, edge, lower, near, ink):
    """A reaped plot: pale ground and the cut stalks standing short and stiff in rows."""
    m = s.mask()
    for t, q in _sown(edge, lower, near, 5 + 7 * near, 0.3):
        h = (3 + 7 * near) * uniform(0.6, 1.3) * (0.7 + 0.5 * t)
        m.stroke([q, q + [uniform(-0.3, 0.3) * h, -h]], (0.7 + 0.6 * near) * uniform(0.7, 1.2), uniform(0.3, 0.7), tip=0.5)
    s.add(m.alpha * ink * 0.8, OCHRE * 0.8 + INK * 0.2)


def shoots(s, edge, lower, near, ink):
    """New millet just up: short green tufts in tidy rows, the soil showing between."""
    m = s.mask()
    for t, q in _sown(edge, lower, near, 8 + 10 * near, 0.2):
        h = (4 + 9 * near) * uniform(0.7, 1.3) * (0.7 + 0.5 * t)
        for side in (-1, 0, 1):
            m.stroke([q, q + [side * h * 0.25, -h * 0.6], q + [side * h * 0.5 + uniform(-1, 1), -h]], 0.8 + 0.7 * near,
                     uniform(0.4, 0.8), peak=0.1, tip=0.3)
    s.add(m.alpha * ink * 0.9, GREEN * 0.7 + OCHRE * 0.25)
    s.add(m.alpha * ink * 0.15)


def flank(a, b, outward):
    """The hill's side from one level's end to the next, swelling outwards (-1 left, 1 right) as a rounded hill's
    does rather than running straight as a cone's."""
    mid = (a + b) / 2 + [outward * abs(b[0] - a[0]) * 0.35, 0]
    return spline([a, mid, b], 3)


def crop_rows(s, edge, lower, near, ink, thin=False):
    """Millet in rows that follow the terrace's curve, the heads nodding; bigger and sparser close by."""
    m = s.mask()
    rows = int(3 + 3 * near) - (1 if thin else 0)
    spacing = 9 + 14 * near
    for r in range(rows):
        t = (r + 0.6) / (rows + 0.4)
        line = edge * (1 - t) + lower * t
        line = spline(line, spacing * uniform(0.8, 1.25))
        height = (10 + 26 * near) * (0.7 + 0.5 * t)
        # Along a row the crop comes up thick and tall in one stretch and thin in the next, and the wind
        # bends the heads now one way, now the other: no two rows alike.
        vigour = brush.wobble(len(line), uniform(6, 14), 2)
        wind = brush.wobble(len(line), uniform(10, 24), 2)
        for q, v, w in zip(line, vigour, wind):
            if uniform() < 0.12 + 0.25 * smoothstep(0.2, 1.4, -v) + (0.35 if thin else 0):
                continue
            q = q + [uniform(-0.3, 0.3) * spacing, uniform(-2, 2)]
            h = height * uniform(0.7, 1.2) * (1 + 0.22 * np.clip(v, -1.5, 1.5))
            bend = (0.6 * w + uniform(-0.4, 0.4)) * (3 + 3 * near)
            m.stroke([q, q + [bend * 0.3, -h * 0.5], q + [bend * 0.6, -h]], (0.9 + 0.9 * near) * uniform(0.7, 1.3), uniform(0.45, 0.8),
                     peak=0.05)
            head = q + [bend * 0.6, -h]
            droop = np.sign(w + uniform(-0.5, 0.5)) or 1
            m.stroke([head, head + [droop * (3 + 3 * near), 3 + 2 * near], head + [droop * (5 + 5 * near), 8 + 6 * near]],
                     (2.2 + 2.4 * near) * uniform(0.7, 1.25), uniform(0.5, 0.9), peak=0.5)
    s.add(m.alpha * ink * 0.9, GREEN * 0.45 + OCHRE * 0.7)
    s.add(m.alpha * ink * 0.35)


def furrows(s, edge, lower, near, ink):
    """Turned earth: dark broken furrows along the terrace, clods between them."""
    m = s.mask()
    rows = int(4 + 4 * near)
    for r in range(rows):
        t = (r + 0.5) / rows
        line = spline(edge * (1 - t) + lower * t, 3)
        i = 0
        while i < len(line) - 8:
            step = int(brush.rng.integers(20, 80))
            m.stroke(line[i: i + step] + [0, uniform(-2, 2)], (1.4 + 2.2 * near) * uniform(0.7, 1.3), uniform(0.4, 0.85),
                     sampled=True, jitter=0.6)
            i += step + int(brush.rng.integers(2, 14))
    s.add(m.alpha * ink * 0.9, EARTH * 0.5 + INK * 0.5)


def path(s, points, width, ink=0.5, fade_below=None):
    """A trodden path: pale where feet wore it, dark at its edges, a few stones."""
    line = spline(points, 2)
    widths = np.linspace(width * 0.35, width, len(line))
    half = widths / 2
    heading = np.gradient(line, axis=0)
    heading /= np.hypot(*heading.T)[:, None] + 1e-9
    side = heading[:, ::-1] * [1, -1] * half[:, None]
    band = s.warp(s.mask().polygon(np.r_[line + side, (line - side)[::-1]]).alpha, 1.5)
    keep = 1.0 if fade_below is None else smoothstep(fade_below + 120, fade_below, s.Y + s.fog * 30)
    band *= keep
    s.hide(band * 0.85)
    s.add(band * ink * (0.16 + 0.16 * s.dry).clip(0), OCHRE)
    edges = s.mask()
    for sign in (1, -1):
        rim = line + sign * side
        i = 0
        while i < len(rim) - 6:
            step = int(brush.rng.integers(12, 40))
            edges.stroke(rim[i: i + step], uniform(1.2, 2.6), uniform(0.4, 0.8), sampled=True, jitter=0.5)
            i += step + int(brush.rng.integers(0, 12))
    for _ in range(len(line) // 14):
        q = line[brush.rng.integers(len(line))]
        r = uniform(2, 5) * (0.5 + q[1] / s.H)
        edges.ellipse(q[0] + uniform(-0.6, 0.6) * width, q[1] + uniform(-6, 6), r, r * 0.6, 0.6)
    s.add(edges.alpha * ink * 1.3 * keep)
    return line


def valley_mist(s, y, thickness, strength=0.85):
    """Mist lying in the valley: a soft band with a ragged top and a few long drifts across it."""
    s.mist(y, thickness, strength)
    drift = s.mask()
    for _ in range(5):
        x0 = uniform(-200, s.W)
        yy = y - thickness * uniform(0.3, 0.9)
        drift.stroke([(x0, yy), (x0 + 300, yy - uniform(-8, 8)), (x0 + uniform(500, 900), yy + uniform(-10, 10))],
                     uniform(14, 30), 0.8, peak=0.5)
    s.hide(s.soften(s.warp(drift.alpha, 4), 6) * strength * 0.8)
