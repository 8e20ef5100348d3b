"""What people wear over the body's outline: collars of three cuts, patches, armour, fur, the cook's apron, capes.

Everything is placed in body units through the person's frame, so it follows their build and stance.
"""

import numpy as np

from .brush import smoothstep, spline, uniform
from .canvas import darker


def crossed_collar(canvas, f, robe):
    """The pale under-collar, then the outer collar crossing to the wearer's right, as the Han wear it."""
    p = f.p
    canvas.shape([f.body(-0.62, 2.1, -0.55, 2.9, 0.15, 3.9), f.body(0.15, 3.9, -0.15, 4.25),
                  f.body(-0.15, 4.25, -0.95, 3.2, -0.95, 2.3), f.body(-0.95, 2.3, -0.62, 2.1)], p.under, 2.2)
    inner = canvas.shape([f.body(-0.95, 2.25, -0.95, 3.05, -0.35, 4.05), f.body(-0.35, 4.05, -0.8, 4.6),
                          f.body(-0.8, 4.6, -1.4, 3.5, -1.4, 2.6), f.body(-1.4, 2.6, -0.95, 2.25)], p.collar, 3)
    canvas.shape([f.body(0.95, 1.95, 0.75, 2.8, 0.0, 3.75, -0.8, 4.7), f.body(-0.8, 4.7, -0.62, 4.95),
                  f.body(-0.62, 4.95, 0.45, 3.75, 1.12, 2.85, 1.2, 2.15), f.body(1.2, 2.15, 0.95, 1.95)], p.under, 2.2)
    outer = canvas.shape(
        [f.body(1.2, 2.1, 1.02, 2.9, 0.3, 3.9, -0.8, 5.0, -1.8, 6.4, -2.3, 8.5),
         f.body(-2.3, 8.5, -1.75, 8.5),
         f.body(-1.75, 8.5, -1.3, 6.9, -0.3, 5.6, 0.9, 4.4, 1.6, 3.3, 1.8, 2.6),
         f.body(1.8, 2.6, 1.2, 2.1)],
        p.collar, 3.2,
    )
    return np.maximum(inner, outer)


def round_collar(canvas, f, robe):
    """The riders' tunic from beyond the wall: a round neck bound with a band, closed at the shoulder."""
    p = f.p
    band = canvas.shape([f.body(-1.35, 2.0, -0.8, 2.75, 0.2, 2.95, 1.25, 2.6, 1.55, 1.95),
                         f.body(1.55, 1.95, 1.2, 1.9), f.body(1.2, 1.9, 0.9, 2.3, 0.2, 2.5, -0.75, 2.35, -1.0, 1.95),
                         f.body(-1.0, 1.95, -1.35, 2.0)], p.collar, 3.0)
    # The flap buttons down the near shoulder; a row of knots holds it.
    canvas.lines([f.body(1.0, 2.6, 1.45, 3.6, 1.7, 4.8, 1.8, 8.5)], 3.0)
    knots = canvas.mask()
    for y in (3.2, 3.9):
        q = f.body(1.42 + (y - 3.2) * 0.25, y)[0]
        knots.ellipse(q[0], q[1], 0.09 * f.u, 0.07 * f.u)
    canvas.put(knots.alpha, darker(p.collar, 0.6))
    canvas.lines([f.body(1.55, 3.6, 1.9, 4.6, 2.0, 5.6)], 1.4, darker(p.robe, 0.6), 0.6, robe)
    return band


def kasaya(canvas, f, robe):
    """The monk's patched robe drawn over the far shoulder and under the near arm, the under-robe showing on
    the near side and in a narrow crossed collar at the throat."""
    p = f.p
    canvas.shape([f.body(-0.5, 2.1, -0.1, 2.95, 0.5, 3.3), f.body(0.5, 3.3, 1.15, 2.7, 1.25, 2.05),
                  f.body(1.25, 2.05, 0.4, 2.35, -0.5, 2.1)], p.under, 2.2)
    drape = canvas.shape(
        [f.body(-0.75, 1.95, -1.9, 2.5, -3.0, 3.05, -3.55, 4.3, -3.8, 6.0, -3.9, 8.5), f.body(-3.9, 8.5, 3.0, 8.5),
         f.body(3.0, 8.5, 2.6, 6.4, 1.6, 4.9, 0.6, 3.6, -0.1, 2.7, -0.75, 1.95)],
        p.robe, 3.4, 0.09,
    )
    seams = [f.body(-2.4, 2.8, -2.2, 4.8, -2.3, 8.5), f.body(-0.8, 3.2, -0.9, 5.6, -0.7, 8.5),
             f.body(-3.6, 5.2, -1.2, 5.5, 1.4, 5.3), f.body(-3.8, 7.0, -0.9, 7.3, 2.4, 7.1)]
    canvas.lines(seams, 1.5, darker(p.robe, 0.65), 0.6, drape)
    canvas.wash([f.body(0.2, 3.2, 1.2, 4.6, 2.3, 6.4)], 18, drape, darker(p.robe, 0.8), 0.6, 6)
    return drape


COLLARS = {"crossed": crossed_collar, "round": round_collar, "kasaya": kasaya}


def paint_apron(canvas, f, robe):
    """A cook's apron tied over the robe, its strings hanging at the side."""
    p = f.p
    apron = canvas.mask().outline([f.body(-2.0, 5.5, 0.2, 5.38, 2.3, 5.5), f.body(2.3, 5.5, 2.7, 8.5),
                                   f.body(2.7, 8.5, -2.4, 8.5), f.body(-2.4, 8.5, -2.0, 5.5)]).alpha * robe
    # The band wraps the waist, so it bows down towards its ends as the body turns away.
    top, bottom = f.body(-3.8, 5.78, 0.2, 5.12, 3.95, 5.72), f.body(3.95, 6.08, 0.2, 5.47, -3.8, 6.14)
    band = canvas.mask().outline([top, np.r_[top[-1:], bottom[:1]], bottom, np.r_[bottom[-1:], top[:1]]]).alpha * robe
    canvas.put(apron, p.apron)
    canvas.put(band, darker(p.apron, 0.8))
    canvas.tint(apron * smoothstep(0.3, 1.8, canvas.dry) * 0.25, darker(p.apron, 0.85))
    canvas.wash([f.body(-1.2, 5.4, -1.3, 6.5, -1.5, 8.4), f.body(1.0, 5.4, 1.2, 6.6, 1.3, 8.4)], 20, apron,
                darker(p.apron, 0.85), 0.5, 7)
    canvas.lines([f.body(-2.0, 5.55, -2.4, 8.5), f.body(2.3, 5.55, 2.7, 8.5), f.body(-1.2, 5.7, -1.3, 6.5),
                  f.body(1.0, 5.7, 1.2, 6.6), top, bottom], 2.2)
    # The knot, and its two ends hanging over the apron.
    canvas.shape([f.body(0.45, 5.3, 0.65, 5.15, 0.9, 5.3), f.body(0.9, 5.3, 0.92, 5.62, 0.65, 5.72, 0.42, 5.6),
                  f.body(0.42, 5.6, 0.45, 5.3)], darker(p.apron, 0.75), 2.0, 0.05, 0.3)
    canvas.lines([f.body(0.6, 5.65, 0.9, 6.3, 1.0, 7.0), f.body(0.72, 5.65, 0.45, 6.2, 0.35, 6.8)], 3.4, darker(p.apron, 0.7))


def paint_patches(canvas, f, robe):
    """Patched hemp: squares of another cloth, stitched on with running stitches."""
    p = f.p
    spots = [(-2.6, 5.2), (2.7, 4.6), (-1.6, 7.2), (2.9, 7.0), (-3.0, 3.8), (1.6, 6.0)]
    for k in range(p.patches):
        x, y = spots[(k * 5 + int(p.age)) % len(spots)]
        w, h = uniform(0.55, 0.9), uniform(0.5, 0.85)
        a = uniform(-0.25, 0.25)
        corners = np.array([[-w, -h], [w, -h * 0.9], [w * 0.95, h], [-w * 1.05, h * 0.95]])
        rot = np.array([[np.cos(a), -np.sin(a)], [np.sin(a), np.cos(a)]])
        pts = f.body(*((corners @ rot.T) + [x, y]).ravel())
        shade = uniform(0.78, 1.18)
        hue = tuple(min(255, c * shade * s) for c, s in zip(p.robe, (1.0, 0.97, 0.9)))
        patch = canvas.mask().polygon(pts).alpha * robe
        canvas.put(patch, hue)
        canvas.tint(patch * smoothstep(0.5, 1.8, canvas.dry) * 0.3, darker(hue, 0.85))
        ring = np.r_[pts, pts[:1]]
        stitches = canvas.mask()
        for a0, a1 in zip(ring[:-1], ring[1:]):
            for t in np.arange(0.05, 0.95, 0.12):
                q0 = a0 + (a1 - a0) * t
                q1 = a0 + (a1 - a0) * (t + 0.06)
                stitches.stroke([q0, (q0 + q1) / 2, q1], 1.4, 0.9, tip=0.5)
        canvas.put(stitches.alpha * robe, darker(hue, 0.55))


def paint_armour(canvas, f, robe):
    """Lamellae laced in rows over the chest and shoulders: old, dull iron and leather."""
    area = canvas.mask().outline(
        [f.body(-3.5, 3.6, -1.2, 2.55, 1.6, 2.4, 3.6, 3.5), f.body(3.6, 3.5, 3.8, 6.6), f.body(3.8, 6.6, 0, 6.8, -3.7, 6.6),
         f.body(-3.7, 6.6, -3.5, 3.6)]
    ).alpha * robe
    canvas.put(area * 0.9, (86, 82, 78))
    plates = canvas.mask()
    for row, y in enumerate(np.arange(2.7, 6.7, 0.42)):
        for x in np.arange(-3.8 + (row % 2) * 0.2, 3.9, 0.4):
            q = f.body(x, y)[0]
            plates.polygon([q + [-0.16 * f.u, 0], q + [0.16 * f.u, 0], q + [0.15 * f.u, 0.36 * f.u], q + [-0.15 * f.u, 0.36 * f.u]])
    canvas.put(area * plates.alpha * 0.55, (118, 112, 104))
    laces = canvas.mask()
    for y in np.arange(2.7, 6.7, 0.42):
        laces.stroke(f.body(-3.9, y + 0.2, 0, y + 0.3, 4.0, y + 0.2), 1.6, 0.8, tip=0.6)
    canvas.put(area * laces.alpha, (70, 40, 32))


def paint_fur(canvas, f):
    """A sheepskin collar, its edge all tufts."""
    mask = canvas.mask()
    for t in np.linspace(0, 1, 260):
        x = -2.9 + 6.3 * t
        y = 2.55 + 0.55 * np.abs(x / 3.2) ** 1.5 - 0.25
        q = f.body(x + uniform(-0.1, 0.1), y + uniform(-0.15, 0.15))[0]
        r = f.u * uniform(0.18, 0.32)
        ang = uniform(0, 2 * np.pi)
        mask.stroke([q, q + r * np.array([np.cos(ang), np.sin(ang)])], uniform(3, 6), uniform(0.5, 1), peak=0.2)
    canvas.put(mask.alpha, (188, 170, 140))
    canvas.tint(canvas.soften(mask.alpha, 3) * 0.25 * (canvas.Y > f.body(0, 2.6)[0, 1]), (150, 130, 110))


STRAW = (168, 148, 102)


def paint_cape(canvas, f):
    """Over the shoulders, open at the front on the robe and collar: a straw rain cape of hundreds of stalks
    hanging ragged, or a plain cloth shawl with its folds."""
    p = f.p
    for side, inner, outer in ((-1, -0.75, -3.95), (1, 1.05, 4.25)):
        top = f.body(inner, 2.05, (inner + outer) / 2, 2.35 + 0.2 * side, outer * 0.93, 3.2, outer, 4.4)
        hem = f.body(inner + side * 0.1, 5.4, (inner + outer) / 2, 5.9, outer * 1.02, 5.6)
        half = canvas.shape([top, np.r_[top[-1:], hem[::-1]], np.r_[hem[:1], top[:1]]],
                            darker(p.cape_colour, 0.62 if p.cape == "straw" else 1.0), 2.6, 0.08)
        if p.cape == "straw":
            paint_straw(canvas, top, hem, half, p.cape_colour)
        else:
            folds = [f.body(inner + side * 0.4 * k, 2.5 + 0.2 * k, inner + side * (0.5 + 0.5 * k), 4.2, inner + side * (0.6 + 0.6 * k), 5.6)
                     for k in range(1, 4)]
            canvas.wash(folds, 18, half, darker(p.cape_colour, 0.85), 0.6, 6)
            canvas.lines(folds, 2.0, peak=0.2)


def paint_straw(canvas, top, hem, area, colour):
    """Stalks from the cape's top edge to its ragged hem, light and dark, and hanging loose below it."""
    light, dark = canvas.mask(), canvas.mask()
    top_path, hem_path = spline(top, 3), spline(hem, 3)
    for _ in range(760):
        t = uniform()
        a = top_path[int(t * (len(top_path) - 1))]
        b = hem_path[int(np.clip(t + uniform(-0.04, 0.04), 0, 1) * (len(hem_path) - 1))]
        b = b + [uniform(-6, 6), uniform(-4, 18)]
        start = a + (b - a) * uniform(0, 0.5)
        path = [start, (start + b) / 2 + [uniform(-3, 3), 0], b]
        (light if uniform() < 0.55 else dark).stroke(path, uniform(1.8, 3.4), uniform(0.6, 1.0), peak=0.3, tip=0.2)
    canvas.put(light.alpha * np.maximum(area, smoothstep(0, 1, light.alpha)), colour)
    canvas.put(dark.alpha * np.maximum(area, smoothstep(0, 1, dark.alpha)) * 0.85, darker(colour, 0.55))


