"""One person, half-length, in three-quarter view turned to the viewer's left, or swung round towards us.

Every landmark is placed by hand in face units (half the width of the face at the eyes, the eye line at
y = 0, the chin near y = 1.8), and a person's proportions bend those units: a wide jaw, a long chin, full
cheeks. So one set of landmarks gives every face of the cast, and the numbers of a `Person` tell them apart.
"""

from dataclasses import dataclass, field

import numpy as np

from . import brush
from .brush import smoothstep, uniform
from . import dress
from .canvas import INK, darker

SKIN = (224, 197, 162)
SHADE = (190, 154, 134)


@dataclass
class Person:
    sex: str = "man"  # "man" or "woman"
    age: int = 30  # lines, grey hair and sagging follow it
    skin: tuple = SKIN
    head: float = 1.0  # size of the head against the body: a child's is big, a giant's small
    size: float = 1.0  # the whole person in the frame: a big man fills it, a child stands small in it
    lift: float = 0.0  # head raised (negative) or sunk (positive), in face units: how tall they stand in the frame
    turn: float = 0.0  # nought for the three-quarter view; towards one the face swings round to look at us
    face_length: float = 1.0  # a long face or a round one
    face_width: float = 1.0
    jaw: float = 1.0  # width of the lower face
    chin: float = 1.0  # length of the lower face
    cheeks: float = 0.0  # full above zero, hollow below
    eye_size: float = 1.0
    eye_slant: float = 0.0  # outer corners raised
    gaze: float = 0.0  # iris towards the nose (negative) or away (positive)
    brow: float = 0.0  # inner ends raised (worry) or pressed down (anger)
    brow_weight: float = 1.0
    brow_arch: float = 0.0  # outer ends swept up (sword brows) or drooping
    quirk: float = 0.0  # the near brow cocked above the far one: a knowing look
    lids: float = 0.0  # upper lids let down over the iris: sleepy, or weighing you up
    crease: bool = True  # a fold in the upper lid
    eyes: str = "almond"  # almond, round, narrow, phoenix (outer corners swept up), hooded (a heavy upper lid)
    brows: str = "feathered"  # feathered, straight, knit (drawn together), thin, bushy
    nose_style: str = "straight"  # straight, hooked, button, broad
    mouth_style: str = "plain"  # plain, thin, full, smirk (one corner up), pursed
    mouth: float = 1.0  # width of the mouth
    nose: float = 1.0
    nose_width: float = 1.0
    smile: float = 0.0
    lips: tuple = (176, 108, 90)
    hair: tuple = (32, 29, 29)
    headwear: str = "cloth"  # cloth, topknot, crown, tall_cap, bun, twin_buns, bald, fur_hat, hood, band
    headwear_colour: tuple = (70, 66, 62)
    beard: str = "none"  # none, stubble, moustache, goatee, full, long
    whisker_flick: float = 0.0  # the moustache's tips turned up, as a sly man trains them
    build: float = 1.0  # width of the shoulders
    hunch: float = 0.0  # shoulders drawn up round the ears
    neck: float = 1.0  # thickness of the neck
    neck_length: float = 1.0  # a child's short neck, a scholar's long one
    slope: float = 0.0  # shoulders falling away steeply (above zero) or held square (below)
    stout: float = 0.0  # a barrel of a body, wider below the chest than across the shoulders
    stoop: float = 0.0  # head carried forward and down between the shoulders, as the old and the timid do
    tilt: float = 0.0  # the head leant over, in radians: towards the near shoulder above zero
    lean: float = 0.0  # the body set off to one side under the head, in body units
    shrug: float = 0.0  # the near shoulder raised above the far one
    hold: tuple = (0.0, 0.0)  # where the hand that holds the prop is moved from its usual place, in face units
    prop_angle: float = 0.0  # the prop and forearm leant outwards (above zero) or in across the body, in radians
    robe: tuple = (120, 112, 96)
    collar: tuple = (92, 80, 66)
    under: tuple = (226, 216, 194)
    collar_style: str = "crossed"  # crossed over to the right, round as the riders wear it, or a monk's drape
    patches: int = 0
    soot: bool = False  # a smudge of the cooking fire on the cheek
    apron: tuple = None
    loose_strands: int = 0  # hairs come loose over the brow in the day's work
    sweat: bool = False
    armour: bool = False
    fur: bool = False
    sash: tuple = None
    cape: str = ""  # "straw" against the rain, or a cloth "shawl", over the shoulders
    cape_colour: tuple = (168, 148, 102)
    prop: str = ""
    prop_colour: tuple = None
    mirror: bool = False
    extras: list = field(default_factory=list)


class Frame:
    """Turns face units into design units, bent by the person's proportions."""

    def __init__(self, person, hand_y=5.2, centre_x=256.0, eye_y=290.0, unit=72.0):
        self.p = person
        self.hand_y = hand_y  # face units below the eyes where a held thing's hand is
        unit *= person.size
        self.cx, self.cy, self.u = centre_x, eye_y + person.lift * unit, unit * person.head
        self.u0 = unit
        self.bu = unit * 0.86  # the body is drawn a little smaller than the head, as in a bust
        self.swing_about = None  # (x, y, angle) while a held thing is painted

    def face(self, *points):
        pts = np.array(points, float).reshape(-1, 2)
        x, y = swing(pts[:, 0], self.p.turn), pts[:, 1].copy()
        lower = smoothstep(0.4, 1.5, y)
        x *= self.p.face_width * (1 + (self.p.jaw - 1) * lower)
        x *= 1 + self.p.cheeks * 0.09 * np.exp(-(((y - 0.85) / 0.5) ** 2))
        y = np.where(y > 0.9, 0.9 + (y - 0.9) * self.p.chin, y) * self.p.face_length
        return self.tilted(x, y)

    def tilted(self, x, y):
        """The head leant about the root of the neck, so that the neck's foot stays on the shoulders."""
        pivot_y = 2.6 * self.p.face_length
        c, s = np.cos(self.p.tilt), np.sin(self.p.tilt)
        dx, dy = x - MIDLINE, y - pivot_y
        x, y = MIDLINE + dx * c - dy * s, pivot_y + dx * s + dy * c
        return np.c_[self.cx + x * self.u, self.cy + y * self.u]

    def body(self, *points):
        p = self.p
        pts = np.array(points, float).reshape(-1, 2)
        x, y = pts[:, 0].copy(), pts[:, 1].copy()
        # Below the chest a stout body swells out past its shoulders.
        x *= p.build * (1 + p.stout * 0.2 * smoothstep(2.8, 6.5, y))
        reach = smoothstep(1.2, 3.6, np.abs(x))
        upper = smoothstep(6.5, 3.5, y)
        # Shoulders drawn up in fright or cold rise most beside the neck, the arms hanging from them.
        y -= p.hunch * 0.5 * smoothstep(0.7, 1.9, np.abs(x)) * smoothstep(5.5, 3.0, y)
        y += (p.slope * 0.55 - p.stout * 0.15) * reach * upper
        y -= p.shrug * 0.45 * reach * upper * (x > 0)
        # A stooped body rounds its back up behind the neck: the shoulders rise and the collar sinks.
        y -= p.stoop * 0.5 * smoothstep(0.8, 2.8, np.abs(x)) * upper
        x += p.lean
        return np.c_[self.cx + x * self.bu, self.cy + 0.1 * self.u0 + y * self.bu + self.chin_drop()]

    def chin_drop(self):
        """How far below a plain face's chin this one ends, so that the neck meets it; a stoop sinks the
        shoulders' line up towards the chin."""
        plain = (0.9 + 0.9 * self.p.chin) * self.p.face_length * self.u - 1.8 * self.u0
        return plain - self.p.stoop * 0.45 * self.u0 + (self.p.neck_length - 1) * 0.8 * self.u0

    def at(self, *points):
        """Plain face units, unbent: for props and things held, swung about the hand while one is held."""
        pts = np.array(points, float).reshape(-1, 2)
        if self.swing_about:
            x, y, angle = self.swing_about
            c, s = np.cos(angle), np.sin(angle)
            dx, dy = pts[:, 0] - x, pts[:, 1] - y
            pts = np.c_[x + dx * c - dy * s, y + dx * s + dy * c]
        return np.c_[self.cx + pts[:, 0] * self.u0, self.cy + pts[:, 1] * self.u0]


MIDLINE = -0.28  # where the nose, mouth and chin lie in the three-quarter landmarks


def swing(x, turn):
    """Turns the landmarks towards the viewer: the midline moves to the centre, the far side widens and the
    near side narrows, while the face's outline stays where it is."""
    if not turn:
        return x
    full = np.where(x >= MIDLINE, (x - MIDLINE) / (1 - MIDLINE), (x - MIDLINE) / (1 + MIDLINE))
    return x + turn * (full - x)


def grey_with_age(hair, age):
    """Hair greys from about forty and is white by seventy-five."""
    g = smoothstep(40, 75, age)
    return tuple(h * (1 - g) + w * g for h, w in zip(hair, (196, 192, 184)))


def paint_person(canvas, person, hand_y=5.2):
    frame = Frame(person, hand_y)
    hair = grey_with_age(person.hair, person.age)
    paint_hair_behind(canvas, frame, hair)
    paint_body(canvas, frame)
    paint_face(canvas, frame)
    paint_features(canvas, frame)
    paint_beard(canvas, frame, hair)
    paint_headwear(canvas, frame, hair)
    if person.sweat:
        paint_sweat(canvas, frame)
    from .props import paint_prop

    if person.prop:
        paint_prop(canvas, frame, person.prop)


# --- body ---------------------------------------------------------------------------------------


def paint_body(canvas, f):
    p = f.p
    robe_outline = [
        f.body(-0.7, 2.0, -1.9, 2.5, -3.0, 3.05, -3.55, 4.3, -3.8, 6.0, -3.9, 8.5),
        f.body(-3.9, 8.5, 4.2, 8.5),
        f.body(4.2, 8.5, 4.0, 6.0, 3.75, 4.3, 3.2, 3.0, 2.1, 2.35, 0.95, 1.85),
    ]
    # Under a monk's drape the robe that shows is his under-robe.
    robe = canvas.shape(robe_outline, p.collar if p.collar_style == "kasaya" else p.robe, 5.0, 0.09)
    folds = [
        f.body(-2.35, 3.2, -2.1, 4.6, -2.3, 6.2, -2.6, 8.4),
        f.body(2.55, 3.3, 2.2, 4.8, 2.2, 6.3, 2.15, 8.4),
        f.body(-3.1, 4.3, -2.95, 5.2, -2.6, 5.8),
        f.body(-3.3, 5.4, -3.1, 6.3, -2.8, 6.8),
        f.body(3.3, 4.4, 3.0, 5.2, 2.6, 5.8),
        f.body(3.55, 5.5, 3.2, 6.3, 2.7, 6.9),
        f.body(-1.7, 2.7, -1.5, 3.6, -1.2, 4.2),
        f.body(1.95, 2.6, 1.5, 3.9, 0.7, 5.0),
        f.body(2.0, 4.6, 1.3, 5.8, 0.1, 6.6),
        f.body(1.9, 6.4, 1.3, 7.2, 0.5, 7.8),
    ]
    canvas.wash([q + [7, 0] for q in folds], 30, robe, darker(p.robe, 0.92), 0.55, 9)
    canvas.tint(robe * smoothstep(250, 520, canvas.X) * 0.5, darker(p.robe, 1.08))
    canvas.tint(robe * smoothstep(0.4, 1.6, canvas.dry) * 0.2, darker(p.robe, 1.0))
    weave = smoothstep(0.8, 2.0, canvas.noise(0.9, 7, octaves=1)) + smoothstep(0.8, 2.0, canvas.noise(7, 0.9, octaves=1))
    canvas.tint(robe * weave * 0.12, darker(p.robe, 0.8))  # the coarse weave of hemp
    if p.patches:
        dress.paint_patches(canvas, f, robe)
    if p.armour:
        dress.paint_armour(canvas, f, robe)
    canvas.lines(folds, 3.6, peak=0.12, jitter=0.3)
    if p.sash:
        band = canvas.mask().outline(
            [f.body(-3.9, 6.3, 0, 6.55, 4.2, 6.25), f.body(4.2, 6.25, 4.2, 6.85), f.body(4.2, 6.85, 0, 7.1, -3.9, 6.85),
             f.body(-3.9, 6.85, -3.9, 6.3)]
        ).alpha * robe
        canvas.put(band, p.sash)
        canvas.tint(band * smoothstep(f.body(0, 6.6)[0, 1], f.body(0, 7.1)[0, 1], canvas.Y) * 0.5, (120, 110, 100))
    paint_neck(canvas, f, 2.6 if p.collar_style == "round" else 3.6)
    collar = dress.COLLARS[p.collar_style](canvas, f, robe)
    if p.fur:
        dress.paint_fur(canvas, f)
    if p.apron:
        dress.paint_apron(canvas, f, robe)
    if p.cape:
        dress.paint_cape(canvas, f)
    return robe, collar


def paint_neck(canvas, f, depth):
    """The neck leaves the head, which may lean or sink, and its foot stands down in the collar."""
    p = f.p
    k = 1 / p.build
    foot = [f.body(-0.72 * p.neck * k, min(2.9, depth)), f.body(0.2 * k, depth), f.body(1.0 * p.neck * k, min(2.5, depth))]
    neck = canvas.shape(
        [np.r_[f.face(-0.55, 1.35, -0.62 * p.neck, 2.0), foot[0]],
         np.r_[foot[0], foot[1], foot[2]],
         np.r_[foot[2], f.face(0.85 * p.neck, 1.6, 0.8, 0.9)]],
        p.skin, 2,
    )
    chin_y = f.face(-0.28, 1.8)[0, 1]
    canvas.tint(neck * smoothstep(chin_y + 0.8 * f.u, chin_y - 0.3 * f.u, canvas.Y) * 0.75, (190, 150, 125))


# --- face ---------------------------------------------------------------------------------------

BALD_CROWN = np.array([[-0.86, -1.55], [-0.55, -1.9], [0.25, -2.0], [0.98, -1.72], [1.17, -1.05], [1.05, 0.3]])
FAR_CONTOUR = [-0.86, -1.55, -0.98, -1.0, -1.02, -0.45, -1.0, -0.22, -0.97, 0.02, -0.99, 0.32, -0.93, 0.82, -0.76, 1.28,
               -0.47, 1.62, -0.2, 1.78]
NEAR_CONTOUR = [-0.2, 1.78, 0.3, 1.68, 0.72, 1.38, 0.98, 0.92, 1.05, 0.3]


def paint_face(canvas, f):
    p = f.p
    old = smoothstep(45, 80, p.age)
    far = f.face(*FAR_CONTOUR)
    near = f.face(*NEAR_CONTOUR)
    top = f.face(1.05, 0.3, 1.08, -0.5, 0.95, -1.3, 0.5, -1.7, -0.2, -1.78, -0.86, -1.55)
    if p.headwear == "bald":
        top = f.face(*BALD_CROWN[::-1].ravel())
    if p.turn > 0.4:
        # Turned towards us, the far ear shows behind the cheek.
        ear = canvas.shape([f.face(-0.99, -0.05, -1.08, -0.24, -1.2, -0.2, -1.24, 0.14, -1.14, 0.52, -1.02, 0.7)], p.skin, 2, 0.02, 0.2)
        canvas.wash([f.face(-1.1, -0.1, -1.12, 0.2, -1.05, 0.5)], 9, ear, SHADE, 0.9, 3)
    face = canvas.shape([far, near, top], p.skin, 0, 0.018, 0.35)
    s = SHADE
    canvas.wash([f.face(0.95, -0.8, 1.0, 0.2, 0.85, 1.05, 0.3, 1.7)], 34, face, s, 0.62, 14)
    if p.headwear != "bald":
        # The shadow that hair or a cap throws on the brow.
        canvas.wash([f.face(-0.95, -1.0, -0.4, -1.2, 0.3, -1.22, 1.0, -0.9)], 26, face, s, 0.55, 10)
    canvas.wash([f.face(0.55, 0.7, 0.25, 1.0, 0.1, 1.35), f.face(-0.9, 0.75, -0.78, 1.05, -0.72, 1.4)], 17, face, s,
                0.5 + 0.3 * old, 9)
    canvas.wash([f.face(0.05, -0.22, 0.4, -0.25, 0.72, -0.12), f.face(-0.88, -0.18, -0.62, -0.22, -0.4, -0.15)], 17, face,
                s, 0.8, 6)
    canvas.wash([f.face(-0.05, -0.22, -0.05, 0.25, 0.05, 0.62), f.face(-0.6, 0.85, -0.38, 0.9, -0.1, 0.82)], 10, face, s,
                0.65, 5)
    canvas.wash([f.face(0.08, 0.14, 0.35, 0.19, 0.62, 0.12), f.face(-0.85, 0.14, -0.65, 0.18, -0.52, 0.14)], 5, face, s,
                0.3 + 0.5 * old, 3)
    blush = 0.35 if p.sex == "woman" else 0.22
    canvas.wash([f.face(0.15, 0.45, 0.45, 0.45, 0.75, 0.35)], 30, face, (238, 170, 150), blush, 18)
    if p.soot:
        canvas.wash([f.face(0.32, 0.64, 0.44, 0.62, 0.56, 0.67)], 4, face, (140, 128, 120), 0.35, 2.5)
    if p.cheeks < -0.3:
        canvas.wash([f.face(0.6, 0.5, 0.5, 0.9, 0.35, 1.2)], 14, face, s, 0.5, 8)
    soft = 0.78 if p.sex == "woman" or p.age < 16 else 1.0
    canvas.lines([far], 2.6 * soft, tip=0.4)
    canvas.lines([near], 2.0 * soft, tip=0.3)
    ear = canvas.shape([f.face(1.0, 0.0, 1.12, -0.26, 1.32, -0.22, 1.36, 0.16, 1.22, 0.58, 1.08, 0.8, 0.97, 0.68)],
                       p.skin, 2, 0.02, 0.2)
    canvas.wash([f.face(1.18, -0.1, 1.2, 0.2, 1.1, 0.5)], 11, ear, s, 0.9, 3)
    canvas.lines([f.face(1.08, -0.02, 1.2, -0.15, 1.27, -0.02, 1.22, 0.32), f.face(1.04, 0.15, 1.13, 0.26, 1.08, 0.48)],
                 1.4, (80, 50, 40))
    return face


# Where the coward's sweat stands out: across the brow and one drop run down the near cheek; (x, y, size).
SWEAT_BEADS = ((-0.62, -0.92, 1.0), (0.5, -0.98, 1.2), (0.12, -1.02, 0.7), (0.8, 0.25, 0.9))


def paint_sweat(canvas, f):
    for x, y, k in SWEAT_BEADS:
        drop = np.array([0, -0.09, 0.04, 0.03, 0.0, 0.08, -0.04, 0.03, 0, -0.09]) * k * 0.85
        outline = f.face(*(drop.reshape(-1, 2) + [x, y]).ravel())
        bead = canvas.mask().outline([outline]).alpha
        canvas.tint(canvas.drop(canvas.soften(bead, 1.5), 2) * 0.4, (170, 140, 120))
        canvas.put(bead * 0.6, (226, 232, 232))
        canvas.lines([outline[1:4]], 1.1, (110, 110, 120), 0.75)
    canvas.lines([f.face(0.8, -0.15, 0.82, 0.0, 0.8, 0.15)], 1.2, (214, 218, 216), 0.5)


def paint_features(canvas, f):
    p = f.p
    big = p.eye_size * (1.12 if p.sex == "woman" else 1.0) * (1.08 if p.age < 16 else 1.0)
    open_ = 0.135 * big * (0.85 if p.age > 60 else 1.0)
    # Turned to us, the two eyes come to the same width once the landmarks have swung.
    turn = p.turn
    for centre, width, near in ((0.33 - 0.03 * turn, 0.46 + 0.08 * turn, True), (-0.58 - 0.02 * turn, 0.34 - 0.04 * turn, False)):
        paint_eye(canvas, f, centre, width * big, open_, near)
    paint_brows(canvas, f)
    lw = p.nose_width
    nose_tip = 0.6 * p.nose * (0.93 if p.sex == "woman" else 1.0)
    # A woman's and a child's nose is drawn with a lighter hand, or the face turns hard.
    fine = 0.72 if p.sex == "woman" or p.age < 16 else 1.0
    paint_nose(canvas, f, nose_tip, lw, fine)
    paint_mouth(canvas, f, nose_tip)
    paint_age_lines(canvas, f, nose_tip)


EYE_OPENING = {"almond": 1.0, "round": 1.22, "narrow": 0.7, "phoenix": 0.88, "hooded": 0.8}


def paint_nose(canvas, f, nose_tip, lw, fine):
    """The bridge down the far side and the wing round the nostril, in the person's own kind of nose."""
    style = f.p.nose_style
    if style == "hooked":  # a bump high on the bridge and the tip hanging over the nostril
        bridge = f.face(-0.14, 0.02, -0.27, 0.2, -0.34, 0.36, -0.46 * lw, nose_tip + 0.06, -0.4 * lw, nose_tip + 0.17,
                        -0.28 * lw, nose_tip + 0.16)
    elif style == "button":  # no long bridge: a short round tip
        bridge = f.face(-0.26, nose_tip - 0.2, -0.38 * lw, nose_tip - 0.02, -0.36 * lw, nose_tip + 0.12, -0.24 * lw,
                        nose_tip + 0.15)
        tip = f.face(-0.24 * lw, nose_tip + 0.04)[0]
        canvas.tint(canvas.soften(canvas.mask().ellipse(tip[0], tip[1], 0.16 * f.u, 0.12 * f.u).alpha, 3) * 0.35, SHADE)
    else:
        bridge = f.face(-0.14, 0.02, -0.2, 0.3, -0.36 * lw, nose_tip, -0.43 * lw, nose_tip + 0.08, -0.38 * lw,
                        nose_tip + 0.15, -0.28 * lw, nose_tip + 0.16)
    canvas.lines([bridge], 2.1 * fine, peak=0.7)
    wing = 1.35 if style == "broad" else 1.0
    canvas.lines([f.face(-0.1 * lw * wing, nose_tip + 0.02, 0.0 + 0.06 * (wing - 1), nose_tip + 0.1, -0.06 * lw * wing, nose_tip + 0.18),
                  f.face(-0.3 * lw, nose_tip + 0.18, -0.2 * lw, nose_tip + 0.14, -0.1 * lw, nose_tip + 0.18)], 2.0 * fine, peak=0.5)
    if style == "broad":
        canvas.lines([f.face(0.02, nose_tip - 0.04, 0.1, nose_tip + 0.08, 0.04, nose_tip + 0.17)], 1.3 * fine, SHADE, 0.9)


def paint_eye(canvas, f, centre, width, opening, near):
    p = f.p
    t = np.linspace(0, 1, 7)
    opening *= EYE_OPENING[p.eyes]
    x = centre + (t - 0.5) * width
    outer = t if near else 1 - t
    slant = (p.eye_slant * 0.05 + (0.05 if p.eyes == "phoenix" else 0)) * outer
    arch = 0.6 if p.eyes == "round" else 0.8
    upper = np.c_[x, -opening * np.sin(np.pi * t) ** arch * (1.05 if near else 0.9) * (1 - 0.5 * p.lids) - slant]
    # A phoenix eye's lower lid runs nearly straight and meets the upper one high at the outer corner.
    # A smile pushes the lower lids up from beneath.
    pushed = 1 - 0.4 * max(p.smile, 0)
    lower = np.c_[x, opening * (0.62 if p.eyes == "round" else 0.5) * pushed
                  * np.sin(np.pi * t) ** (1.6 if p.eyes == "phoenix" else 1) - slant * (0.9 if p.eyes == "phoenix" else 0.5)]
    up, lo = f.face(*upper.ravel()), f.face(*lower.ravel())
    white = canvas.mask().polygon(np.r_[brush.spline(up), brush.spline(lo)[::-1]]).alpha
    canvas.put(white, (228, 216, 196))
    iris_x = centre + p.gaze * width * 0.26 - (0.04 if near else 0.03)
    ix, iy = f.face(iris_x, -opening * (0.02 if p.eyes == "hooded" else 0.18))[0]
    radius = opening * f.u * 0.88
    canvas.put(canvas.mask().ellipse(ix, iy, radius * (1 if near else 0.85), radius).alpha * white, (58, 38, 28))
    canvas.put(canvas.mask().ellipse(ix, iy, radius * 0.52, radius * 0.55).alpha * white, INK)
    canvas.tint(white * smoothstep(iy + radius * 0.1, iy - radius * 0.9, canvas.Y) * 0.6, (120, 100, 90))
    canvas.put(canvas.mask().ellipse(ix - radius * 0.3, iy - radius * 0.3, radius * 0.18, radius * 0.18).alpha,
               (240, 232, 215))
    canvas.lines([up], 4.6 if p.eyes in ("narrow", "hooded") else 3.8, peak=0.6 if near else 0.4)
    corner = up[-1] if near else up[0]
    flick = (0.12, -0.06) if p.eyes == "phoenix" else (0.07, -0.02)
    canvas.lines([np.array([corner, corner + [(1 if near else -1) * flick[0] * f.u, flick[1] * f.u]])], 2.4, peak=0.2)
    canvas.lines([lo], 1.1, (84, 54, 42))
    if p.smile > 0.3:
        cheek = np.c_[x, lower[:, 1] + opening * 0.45]
        canvas.lines([f.face(*cheek[2:-2].ravel())], 1.0, (120, 84, 66), 0.3 * p.smile, peak=0.5)
    if p.eyes == "hooded":
        # The lid's fold hangs low over the lash line and hides the top of the iris.
        lid = np.c_[x, upper[:, 1] * 0.7 - opening * 0.22]
        canvas.lines([f.face(*lid.ravel())], 1.8, (96, 62, 48), 0.85, peak=0.6)
    elif p.crease:
        crease = np.c_[x, upper[:, 1] - opening * 0.45]
        canvas.lines([f.face(*crease.ravel())], 1.0, (100, 66, 50), peak=0.5)


def paint_brows(canvas, f):
    p = f.p
    lift = p.brow * 0.15
    weight = p.brow_weight * (0.8 if p.sex == "woman" else 1.0)
    hair = darker(grey_with_age(p.hair, p.age), 1 - 0.35 * smoothstep(40, 75, p.age))
    style = p.brows
    weight = min(1.7, weight * {"thin": 0.6, "bushy": 1.2}.get(style, 1.0))
    for inner, outer, count in (((0.08, -0.36), (0.72, -0.4), 44), ((-0.4, -0.34), (-0.9, -0.33), 32)):
        ix, iy = inner
        ox, oy = outer
        if style == "knit":  # drawn together over the nose, the inner ends low and heavy
            ix += -0.06 if ix > 0 else 0.06
            iy += 0.05
        oy -= p.brow_arch * 0.12
        rise = 0.0 if style == "straight" else 0.06
        mid = ((ix + ox) / 2, (iy + oy) / 2 - rise - 0.02 * p.brow - 0.03 * p.brow_arch)
        cocked = p.quirk * (0.1 if ix > 0 else -0.03)
        iy, oy, mid = iy - cocked * 0.6, oy - cocked, (mid[0], mid[1] - cocked)
        a = f.face(ix, iy - lift, mid[0], mid[1], ox, oy + lift * 0.3)
        thick = 0.085 * weight
        inner_thick = thick * (1.5 if style == "knit" else 1.0)
        b = f.face(ix, iy - lift + inner_thick, mid[0], mid[1] + thick * 1.1, ox, oy + lift * 0.3 + thick * 0.4)
        canvas.hair(a.ravel(), b.ravel(), int(count * 1.4 * weight), 1.0 * weight, hair,
                    jitter=1.8 if style == "bushy" else 1.1)


def paint_mouth(canvas, f, nose_tip):
    p = f.p
    y = nose_tip + 0.45
    curve = p.smile * 0.07
    style = p.mouth_style
    full = (1.25 if p.sex == "woman" else 1.0) * {"thin": 0.55, "full": 1.4, "pursed": 1.15, "smirk": 0.8}.get(style, 1.0)
    width = p.mouth * (0.78 if style == "pursed" else 1.0)
    far, near = -0.28 - 0.36 * width, -0.28 + 0.42 * width
    # A smirk lifts the near corner alone, the further the more it is pleased with itself.
    lift = 0.05 + 0.12 * max(p.smile, 0) if style == "smirk" else 0.0
    line = f.face(far, y - curve * (0.4 if style == "smirk" else 1), -0.42, y, -0.28, y + 0.02, -0.12, y - lift * 0.3,
                  near, y - curve * 1.2 - lift)
    upper = f.face(far + 0.04, y - curve, -0.42, y - 0.07 * full, -0.32, y - 0.05, -0.22, y - 0.07 * full, near - 0.02,
                   y - curve * 1.2 - lift * 0.8)
    lower = f.face(near - 0.02, y - curve * 1.2 - lift * 0.8, -0.15, y + 0.13 * full, -0.35, y + 0.14 * full, far + 0.04,
                   y - curve)
    lips = canvas.mask().polygon(np.r_[brush.spline(upper), brush.spline(lower)]).alpha
    canvas.put(lips * (0.8 if p.sex == "woman" else 0.55) * (0.5 if style in ("thin", "smirk") else 1.0), p.lips)
    canvas.lines([line], 2.2, peak=0.5)
    canvas.lines([f.face(-0.5, y + 0.22, -0.3, y + 0.25, -0.12, y + 0.21)], 1.0, SHADE, 0.7, peak=0.5)
    # The groove above the lip; on a smooth face it must not read as a moustache.
    groove = 0.5 if p.sex == "man" and p.age >= 16 else 0.18
    canvas.lines([f.face(-0.32, nose_tip + 0.2, -0.3, y - 0.07), f.face(-0.18, nose_tip + 0.2, -0.2, y - 0.08)], 0.9,
                 (150, 110, 90), groove)
    if p.smile > 0.3 or style == "smirk":
        canvas.lines([f.face(near + 0.03, y - curve * 1.4 - lift * 1.3, near + 0.08, y - curve * 1.0 - lift * 0.6)],
                     1.2 + 6 * lift, (120, 80, 60), 0.8)


def paint_age_lines(canvas, f, nose_tip):
    p = f.p
    lines = []
    if p.age >= (45 if p.sex == "woman" else 30):
        lines += [f.face(-0.05, nose_tip + 0.1, 0.1, nose_tip + 0.35, 0.15, nose_tip + 0.62)]
    if p.age >= 38:
        lines += [f.face(-0.7, -0.78, -0.2, -0.84, 0.5, -0.78), f.face(-0.55, -0.66, -0.1, -0.7, 0.4, -0.66)]
    if p.age >= 36:
        lines += [f.face(0.12, 0.17, 0.33, 0.21, 0.55, 0.15), f.face(-0.75, 0.15, -0.6, 0.18, -0.45, 0.14)]
    if p.age >= 50:
        lines += [f.face(0.62, 0.06, 0.72, 0.1, 0.8, 0.2), f.face(0.62, -0.03, 0.74, -0.02, 0.82, 0.04),
                  f.face(0.1, 0.22, 0.35, 0.27, 0.58, 0.2), f.face(-0.78, 0.2, -0.62, 0.25, -0.48, 0.2),
                  f.face(-0.6, nose_tip + 0.2, -0.72, nose_tip + 0.5, -0.66, nose_tip + 0.8)]
    if p.age >= 62:
        lines += [f.face(-0.62, -0.92, -0.1, -0.98, 0.55, -0.92), f.face(0.25, nose_tip + 0.7, 0.2, nose_tip + 0.95),
                  f.face(-0.2, -0.5, -0.16, -0.3)]
    if p.brow < -0.3:
        lines += [f.face(-0.2, -0.55, -0.18, -0.32), f.face(-0.1, -0.52, -0.09, -0.34)]
    if lines:
        canvas.lines(lines, 1.1, (120, 80, 60), 0.55 + 0.25 * smoothstep(40, 75, p.age), peak=0.5)


def paint_beard(canvas, f, hair):
    p = f.p
    kind = p.beard
    if kind == "none" or p.sex == "woman":
        return
    y = 0.6 * p.nose + 0.45
    if kind == "stubble":
        dots = canvas.mask()
        for _ in range(900):
            x_, y_ = uniform(-0.8, 0.75), uniform(y - 0.15, 1.72)
            if (x_ + 0.25) ** 2 / 0.7 + (y_ - 1.3) ** 2 / 0.4 < 1 and not (-0.65 < x_ < 0.15 and y - 0.1 < y_ < y + 0.15):
                q = f.face(x_, y_)[0]
                dots.ellipse(q[0], q[1], 0.7, 0.7)
        canvas.put(dots.alpha * 0.35, hair)
        return
    # Moustache, both wings from the philtrum out and down.
    long = kind in ("full", "long")
    droop = 0.12 + 0.2 * long - 0.32 * p.whisker_flick
    canvas.hair(f.face(-0.27, y - 0.13, -0.45, y - 0.1, -0.6, y - 0.02, -0.68, y + droop).ravel(),
                f.face(-0.27, y - 0.07, -0.43, y - 0.04, -0.56, y + 0.03, -0.63, y + droop + 0.04).ravel(), 55, 0.9, hair,
                jitter=0.7)
    canvas.hair(f.face(-0.2, y - 0.13, -0.02, y - 0.1, 0.13, y - 0.03, 0.22, y + droop).ravel(),
                f.face(-0.2, y - 0.07, -0.03, y - 0.04, 0.1, y + 0.02, 0.17, y + droop + 0.04).ravel(), 65, 0.9, hair,
                jitter=0.7)
    if kind == "moustache":
        return
    if kind == "goatee":
        canvas.hair(f.face(-0.45, y + 0.28, -0.35, y + 0.6, -0.32, 2.2).ravel(),
                    f.face(-0.12, y + 0.28, -0.18, y + 0.6, -0.25, 2.25).ravel(), 110, 1.0, hair, jitter=2)
        return
    length = 2.7 if kind == "full" else 3.6
    canvas.hair(f.face(-0.85, 0.9, -0.8, 1.4, -0.55, 2.0, -0.4, length).ravel(),
                f.face(-0.2, y + 0.3, -0.25, 1.5, -0.2, 2.1, -0.15, length + 0.1).ravel(), 170, 1.0, hair, jitter=3,
                shortest=0.5)
    canvas.hair(f.face(-0.2, y + 0.3, -0.1, 1.5, 0.1, 2.1, 0.1, length - 0.2).ravel(),
                f.face(0.55, 1.2, 0.7, 1.6, 0.55, 2.1, 0.3, length - 0.4).ravel(), 150, 1.0, hair, jitter=3,
                shortest=0.5)
    canvas.hair(f.face(0.95, 0.5, 0.95, 0.9, 0.85, 1.3, 0.7, 1.7).ravel(),
                f.face(1.05, 0.3, 1.05, 0.8, 0.95, 1.2, 0.85, 1.6).ravel(), 50, 0.9, hair, jitter=2)


# --- hair and headwear --------------------------------------------------------------------------


def paint_hair_behind(canvas, f, hair):
    p = f.p
    if p.sex == "woman" and p.headwear in ("bun", "band"):
        # The hair drawn back behind the ear to the nape.
        canvas.shape([f.face(0.95, -1.3, 1.4, -1.0, 1.45, -0.3, 1.28, 0.2), f.face(1.28, 0.2, 1.05, 0.1, 1.0, -0.5)],
                     hair, 2, 0.05, 0.2)
    if p.headwear == "fur_hat":
        for x0 in (1.05, -0.95):
            canvas.hair(f.face(x0, 0.2, x0 + 0.05, 1.2, x0 + 0.1, 2.4).ravel(),
                        f.face(x0 + 0.18, 0.2, x0 + 0.2, 1.2, x0 + 0.25, 2.4).ravel(), 80, 1.3, hair, jitter=1.5)
    if p.headwear in ("cloth", "band") and p.sex == "man":
        tail = canvas.shape([f.face(1.0, -1.4, 1.45, -0.8, 1.7, 0.6, 1.85, 2.0), f.face(1.85, 2.0, 1.55, 1.9),
                             f.face(1.55, 1.9, 1.35, 0.5, 1.1, -0.7)], darker(p.headwear_colour, 0.9), 2, 0.08)
        canvas.wash([f.face(1.35, -0.6, 1.55, 0.5, 1.7, 1.8)], 8, tail, (110, 100, 100), 0.6, 3)


def paint_hairline(canvas, f, hair):
    """Temples and sideburns, which every head but a shaven one shows in front of the ear."""
    canvas.hair(f.face(0.7, -0.9, 0.8, -0.4, 0.95, 0.1, 0.97, 0.55).ravel(),
                f.face(1.05, -1.0, 1.15, -0.4, 1.08, 0.1, 1.02, 0.5).ravel(), 150, 1.1, hair)
    canvas.hair(f.face(-0.85, -1.3, -0.95, -0.9, -0.98, -0.55).ravel(),
                f.face(-0.7, -1.35, -0.82, -0.95, -0.9, -0.6).ravel(), 50, 1.0, hair)


def hair_cap(canvas, f, hair, line=3.0):
    """The hair mass over the crown, gathered up and back; an old man's hairline has gone back from his brow."""
    back = 0.38 * smoothstep(48, 72, f.p.age) * (f.p.sex == "man")
    cap = canvas.shape([f.face(-0.95, -0.8 - back * 0.5, -1.05, -1.5, -0.6, -2.0, 0.2, -2.15, 0.95, -1.85, 1.22, -1.1, 1.12, -0.35),
                        f.face(1.12, -0.35, 0.9, -0.95 - back * 0.6, 0.3, -1.12 - back, -0.3, -1.14 - back,
                               -0.95, -0.8 - back * 0.5)], hair, line, 0.06)
    canvas.hair(f.face(-0.8, -1.0, -0.5, -1.6, 0.1, -2.0, 0.5, -2.2).ravel(),
                f.face(1.05, -0.5, 1.0, -1.2, 0.8, -1.8, 0.55, -2.2).ravel(), 200, 1.0, (72, 67, 66), 0.5, jitter=2.5,
                clip=cap)
    # A dull sheen across the crown, where the light falls on combed-back hair.
    sheen = canvas.mask().stroke(f.face(-0.7, -1.45, -0.1, -1.85, 0.5, -1.95), 18).alpha
    canvas.put(canvas.soften(sheen, 8) * cap * 0.22, (128, 124, 128))
    return cap


def paint_headwear(canvas, f, hair):
    paint_headgear(canvas, f, hair)
    if f.p.loose_strands:
        canvas.hair(f.face(-0.2, -1.15, -0.35, -0.8, -0.5, -0.45).ravel(), f.face(0.1, -1.15, 0.0, -0.8, -0.15, -0.5).ravel(),
                    f.p.loose_strands, 0.8, hair, 0.8, jitter=1.5, shortest=0.5)


def paint_headgear(canvas, f, hair):
    p = f.p
    kind = p.headwear
    colour = p.headwear_colour
    if kind == "bald":
        crown = f.face(-0.95, -1.0, *BALD_CROWN.ravel())
        head = canvas.mask().outline([crown, f.face(1.05, 0.3, 0.0, -0.9, -0.95, -1.0)]).alpha
        canvas.lines([crown[:-1]], 2.6, tip=0.4)
        canvas.wash([f.face(0.75, -1.8, 1.0, -1.1, 1.0, -0.5)], 30, head, SHADE, 0.5, 14)
        canvas.tint(head * smoothstep(f.cy - 1.1 * f.u, f.cy - 1.8 * f.u, canvas.Y) * 0.15 * smoothstep(-1, 1.5, canvas.grain),
                    (150, 140, 130))
        return
    if kind in ("cloth", "topknot", "crown", "band"):
        paint_hairline(canvas, f, hair)
    if kind == "cloth":
        wrap = canvas.shape([f.face(-1.02, -0.72, -1.1, -1.5, -0.6, -2.1, 0.25, -2.25, 1.0, -1.95, 1.28, -1.1, 1.18, -0.3),
                             f.face(1.18, -0.3, 0.85, -0.85, 0.25, -1.05, -0.4, -1.0, -1.02, -0.72)], colour, 3.0, 0.09)
        knot = canvas.shape([f.face(-0.25, -2.05, -0.3, -2.65, 0.3, -2.95, 0.85, -2.6, 0.8, -1.95),
                             f.face(0.8, -1.95, 0.25, -1.85, -0.25, -2.05)], colour, 3.0, 0.09)
        creases = [f.face(-0.7, -0.95, -0.5, -1.5, -0.1, -1.95), f.face(0.0, -1.1, 0.2, -1.6, 0.45, -2.05),
                   f.face(0.75, -0.95, 0.95, -1.5, 0.9, -1.95), f.face(0.05, -2.3, 0.3, -2.6, 0.55, -2.4)]
        canvas.wash(creases, 14, np.maximum(wrap, knot), darker(colour, 1.15), 0.7, 4)
        canvas.lines(creases, 2.0)
        canvas.lines([f.face(-1.0, -0.8, -0.4, -1.05, 0.3, -1.08, 0.85, -0.88, 1.18, -0.35)], 3.0, darker(colour, 0.7))
        return
    if kind in ("topknot", "crown"):
        hair_cap(canvas, f, hair)
        bun = canvas.shape([f.face(0.05, -2.05, 0.0, -2.6, 0.45, -2.85, 0.85, -2.55, 0.8, -1.95),
                            f.face(0.8, -1.95, 0.4, -1.95, 0.05, -2.05)], hair, 2.5, 0.05)
        canvas.hair(f.face(0.05, -2.1, 0.2, -2.6, 0.5, -2.8).ravel(), f.face(0.75, -2.0, 0.8, -2.45, 0.6, -2.8).ravel(), 60,
                    1.0, (90, 84, 80), 0.5)
        if kind == "crown":
            canvas.shape([f.face(-0.1, -2.2, -0.05, -2.95, 0.45, -3.05, 0.95, -2.9, 0.95, -2.1),
                          f.face(0.95, -2.1, 0.4, -2.0, -0.1, -2.2)], colour, 2.6, 0.08)
        if f.p.age >= 16:  # a child's knot is tied, not pinned
            canvas.lines([f.face(-0.55, -2.5, 0.4, -2.45, 1.45, -2.35)], 3.2, (150, 110, 70), tip=0.6)
        return
    if kind == "tall_cap":
        # An official's gauze cap: a band round the head and a slanted board rising behind.
        paint_hairline(canvas, f, hair)
        hair_cap(canvas, f, hair)
        board = canvas.shape([f.face(-0.55, -1.2, -0.3, -2.2, 0.75, -2.85, 1.12, -2.6, 1.12, -0.9),
                              f.face(1.12, -0.9, 0.3, -1.2, -0.55, -1.2)], colour, 2.8, 0.08)
        canvas.lines([f.face(-0.25, -1.4, -0.05, -2.15, 0.8, -2.65), f.face(0.2, -1.35, 0.45, -2.1, 0.95, -2.45)], 1.6,
                     darker(colour, 1.6), 0.6, board)
        canvas.shape([f.face(-1.02, -0.8, -0.3, -1.2, 0.5, -1.22, 1.18, -0.7), f.face(1.18, -0.7, 1.2, -0.35),
                      f.face(1.2, -0.35, 0.5, -0.9, -0.3, -0.88, -1.0, -0.5), f.face(-1.0, -0.5, -1.02, -0.8)],
                     colour, 2.4, 0.08)
        return
    if kind == "band":
        hair_cap(canvas, f, hair)
        canvas.shape([f.face(0.1, -2.0, 0.05, -2.5, 0.45, -2.75, 0.85, -2.5, 0.8, -1.95),
                      f.face(0.8, -1.95, 0.4, -1.95, 0.1, -2.0)], hair, 2.5, 0.05)
        canvas.shape([f.face(-1.02, -0.85, -0.3, -1.25, 0.5, -1.28, 1.18, -0.7), f.face(1.18, -0.7, 1.2, -0.4),
                      f.face(1.2, -0.4, 0.5, -0.95, -0.3, -0.95, -1.0, -0.55), f.face(-1.0, -0.55, -1.02, -0.85)],
                     colour, 2.4, 0.08)
        return
    if kind == "bun":
        paint_woman_hair(canvas, f, hair)
        return
    if kind == "twin_buns":
        paint_woman_hair(canvas, f, hair, twin=True)
        return
    if kind == "fur_hat":
        paint_hairline(canvas, f, hair)
        crown = canvas.shape([f.face(-0.9, -1.0, -0.95, -1.8, -0.3, -2.45, 0.5, -2.5, 1.1, -2.0, 1.25, -1.0),
                              f.face(1.25, -1.0, 0.2, -1.3, -0.9, -1.0)], colour, 2.4, 0.08)
        canvas.wash([f.face(0.8, -2.1, 1.1, -1.4)], 20, crown, (110, 100, 100), 0.6, 6)
        brim = canvas.mask()
        for t in np.linspace(0, 1, 320):
            x = -1.12 + 2.5 * t
            y = -0.95 - 0.32 * np.sin(np.pi * t) + uniform(-0.12, 0.12)
            q = f.face(x, y)[0]
            ang = uniform(0, 2 * np.pi)
            r = f.u * uniform(0.12, 0.25)
            brim.stroke([q, q + r * np.array([np.cos(ang), np.sin(ang)])], uniform(3, 6), peak=0.2)
        canvas.put(brim.alpha, (160, 128, 92))
        canvas.tint(canvas.soften(brim.alpha, 2) * 0.3, (120, 95, 70))
        return
    if kind == "hood":
        hood = canvas.shape([f.face(-1.05, 0.6, -1.25, -1.2, -0.6, -2.25, 0.4, -2.35, 1.4, -1.7, 1.7, -0.2, 1.8, 1.5, 2.2, 2.6),
                             f.face(2.2, 2.6, 1.3, 2.3), f.face(1.3, 2.3, 1.3, 0.8, 1.0, -0.6, 0.3, -1.15, -0.5, -1.05,
                                                                 -0.95, -0.6, -1.05, 0.6)], colour, 3.0, 0.09)
        creases = [f.face(-0.8, -1.4, -0.2, -1.9, 0.6, -2.0), f.face(1.1, -1.5, 1.4, -0.6, 1.5, 0.8),
                   f.face(1.4, 1.0, 1.6, 1.8, 1.9, 2.4)]
        canvas.wash(creases, 16, hood, darker(colour, 1.15), 0.7, 5)
        canvas.lines(creases, 2.0)
        return


def paint_woman_hair(canvas, f, hair, twin=False):
    """Parted hair drawn back over the ears into a knot, or two knots for a girl."""
    mass = canvas.shape([f.face(-0.96, -0.2, -1.1, -1.3, -0.5, -2.05, 0.3, -2.15, 1.05, -1.8, 1.35, -0.9, 1.3, 0.3),
                         f.face(1.3, 0.3, 1.05, -0.3, 0.8, -0.75, 0.2, -1.1, -0.3, -1.2, -0.75, -0.95, -0.96, -0.2)], hair,
                        2.6, 0.06)
    canvas.hair(f.face(-0.2, -1.2, -0.6, -1.0, -0.92, -0.5, -0.96, -0.1).ravel(),
                f.face(-0.25, -2.0, -0.8, -1.7, -1.05, -1.1, -1.02, -0.3).ravel(), 110, 1.0, (80, 74, 72), 0.5)
    canvas.hair(f.face(-0.15, -1.2, 0.4, -1.05, 0.9, -0.65, 1.2, 0.1).ravel(),
                f.face(-0.05, -2.1, 0.7, -1.9, 1.2, -1.3, 1.3, -0.2).ravel(), 170, 1.0, (80, 74, 72), 0.5)
    canvas.lines([f.face(-0.2, -2.08, -0.18, -1.6, -0.2, -1.2)], 1.2, (200, 180, 150), 0.4)
    if twin:
        for x, y in ((-0.65, -2.05), (0.85, -2.05)):
            knot = canvas.shape([f.face(x - 0.35, y + 0.1, x - 0.4, y - 0.45, x, y - 0.7, x + 0.4, y - 0.45, x + 0.35, y + 0.1),
                                 f.face(x + 0.35, y + 0.1, x, y + 0.2, x - 0.35, y + 0.1)], hair, 2.5, 0.05)
            canvas.hair(f.face(x - 0.3, y, x - 0.2, y - 0.45, x + 0.1, y - 0.6).ravel(),
                        f.face(x + 0.3, y, x + 0.32, y - 0.3, x + 0.1, y - 0.6).ravel(), 50, 1.0, (90, 84, 80), 0.5)
            canvas.lines([f.face(x - 0.38, y + 0.05, x, y + 0.15, x + 0.38, y + 0.05)], 3.0, (168, 60, 48))
        return
    knot = canvas.shape([f.face(0.55, -1.75, 0.75, -2.5, 1.35, -2.65, 1.75, -2.2, 1.55, -1.45),
                         f.face(1.55, -1.45, 1.0, -1.35, 0.55, -1.75)], hair, 2.5, 0.05)
    canvas.hair(f.face(0.7, -1.8, 0.9, -2.4, 1.4, -2.55).ravel(), f.face(1.45, -1.5, 1.65, -1.95, 1.6, -2.4).ravel(), 70,
                1.0, (90, 84, 80), 0.5)
    canvas.lines([f.face(0.3, -2.55, 1.2, -2.1, 2.1, -1.75)], 3.2, (150, 110, 70), tip=0.6)
