"""Who is painted: the two guides, the named people of the season, stand-ins and ordinary folk.

Each row is a `Person`; the picture's name is the resource it becomes.
"""

import numpy as np

from .figure import Person

HEMP = (150, 136, 112)
INDIGO = (84, 96, 112)

GUIDES = {
    # The woman who keeps the pot: quick eyes, one brow cocked, a warm smile for you, sleeves of patched indigo, the ladle.
    "Portraits/Guides/guide_asheng": Person(
        eyes="phoenix", brows="feathered", nose_style="straight", mouth_style="plain",
        face_length=0.95, head=1.0, sex="woman", age=27, skin=(226, 194, 160), face_width=0.95, jaw=0.84, chin=0.92,
        eye_size=1.1, eye_slant=1.0, brow=-0.2, brow_weight=0.75, brow_arch=0.5, nose=0.92, nose_width=0.9, mouth=1.0,
        lips=(188, 92, 80), smile=0.95, gaze=0.3, headwear="band", headwear_colour=(150, 62, 48), robe=INDIGO, collar=(70, 58, 52),
        under=(214, 202, 178), patches=3, apron=(196, 180, 146), loose_strands=18, soot=True, build=0.9, neck_length=0.9, slope=0.25, shrug=0.2, tilt=-0.07,
        quirk=0.4, hold=(-0.15, -0.5), prop="ladle", mirror=True,
    ),
    # The strategist with half a plan: a long thin face, eyes narrowed on a scheme he will tell only half of,
    # one corner of the mouth up; the coward shows in the shoulders drawn up round his ears and the sweat.
    "Portraits/Guides/guide_he_bance": Person(
        turn=0.45, eyes="narrow", brows="thin", nose_style="straight", mouth_style="smirk",
        face_length=1.12, lift=0.55, age=42, skin=(218, 196, 164), face_width=0.9, jaw=0.84, chin=1.12, cheeks=-0.45,
        eye_size=0.95, eye_slant=0.9, gaze=-0.55, brow=0.35, brow_weight=0.8, brow_arch=0.7, nose=1.08, nose_width=0.9,
        smile=0.5, quirk=1.3, lids=0.55, beard="goatee", whisker_flick=1.0, headwear="crown", headwear_colour=(44, 44, 48), build=0.88, hunch=0.75, stoop=0.3, neck_length=0.78,
        slope=-0.1, tilt=0.09, neck=0.85, robe=(118, 130, 128), collar=(76, 84, 92), patches=1, sweat=True,
        prop="broken_fan", hold=(-0.3, -1.3), prop_angle=0.15,
    ),
}

C = "Portraits/Characters/character_"
RED_CLOTH = (150, 56, 44)
BLACK_CAP = (40, 40, 44)

CHARACTERS = {
    # The general who swore on his oar: weathered dark, heavy-bearded, red soldier's cloth, old armour.
    C + "zu_ti": Person(
        eyes="almond", brows="bushy", nose_style="broad", mouth_style="thin",
        head=0.95, lift=-0.25, face_length=1.04, brow_arch=0.8, mouth=1.1, age=46, skin=(196, 160, 124), face_width=1.04, jaw=1.08, brow=-0.6, brow_weight=1.4, nose=1.02, smile=0.0,
        beard="full", headwear="cloth", headwear_colour=RED_CLOTH, build=1.18, neck=1.15, robe=(108, 90, 74),
        collar=(80, 56, 44), armour=True, slope=-0.45, hold=(-0.05, -0.35), size=1.04, prop_angle=-0.08, prop="oar",
    ),
    # The big young fighter: broad everywhere, stubble, a glare, the halberd.
    C + "ran_min": Person(
        eyes="round", brows="knit", nose_style="broad", mouth_style="plain",
        head=0.9, lift=-0.45, brow_arch=1.0, crease=False, mouth=1.15, age=26, skin=(206, 168, 128), face_width=1.1, jaw=1.2, chin=1.04, brow=-0.8, brow_weight=1.5, eye_size=0.95,
        nose_width=1.15, beard="stubble", headwear="band", headwear_colour=(60, 58, 56), build=1.32, neck=1.3,
        robe=(128, 110, 88), collar=(92, 70, 52), patches=2, slope=-0.55, tilt=-0.05, neck_length=0.9, hold=(0.15, -0.6), size=1.1, prop_angle=-0.22, prop="halberd", mirror=True,
    ),
    # The governor who played the pipe: fine-boned, neat beard, a dark scholar's crown.
    C + "liu_kun": Person(
        turn=0.55, eyes="phoenix", brows="straight", nose_style="straight", mouth_style="thin",
        face_length=1.07, brow_arch=0.3, mouth=0.9, age=40, skin=(226, 200, 168), face_width=0.96, jaw=0.94, chin=1.05, brow=0.1, eye_slant=0.3, smile=0.15,
        beard="goatee", headwear="crown", headwear_colour=BLACK_CAP, robe=(70, 84, 110), collar=(130, 60, 48),
        build=0.94, slope=0.4, neck_length=1.12, tilt=0.05, hold=(0.05, 0.1), prop_angle=0.12, prop="flute",
    ),
    # The ragged chancellor: more patch than coat, untidy knot, a sure half smile.
    C + "wang_meng": Person(
        eyes="narrow", brows="straight", nose_style="button", mouth_style="smirk",
        lift=0.12, face_length=1.02, brow_arch=-0.2, crease=False, mouth=1.05, age=33, skin=(210, 178, 140), face_width=0.98, cheeks=-0.3, eye_slant=0.6, gaze=-0.3, brow=-0.25, smile=0.35,
        beard="stubble", headwear="topknot", robe=(142, 126, 100), collar=(110, 96, 76), patches=6,
        build=0.9, slope=0.2, shrug=0.45, tilt=0.11, lean=0.25, hold=(-0.35, -0.2), prop="bamboo_slips", mirror=True,
    ),
    # The young Di lad: round earnest face, big eyes, a brown cloth, the whip.
    C + "fu_jian": Person(
        turn=0.5, eyes="round", brows="feathered", nose_style="button", mouth_style="full",
        head=1.04, lift=0.25, face_length=0.92, brow_arch=-0.3, mouth=0.85, age=18, skin=(214, 180, 140), face_width=1.07, jaw=0.98, chin=0.86, cheeks=0.7, eye_size=1.12, brow=0.15,
        smile=0.35, headwear="band", headwear_colour=(120, 84, 56), robe=(140, 84, 62), collar=(90, 60, 46), fur=True,
        build=0.92, slope=0.1, neck_length=0.95, tilt=-0.04, hold=(0.1, 0.1), collar_style="round", prop="whip",
    ),
    # The calm statesman: heavy-lidded eyes, long fine beard, pale robe, the whisk of easy talk.
    C + "xie_an": Person(
        eyes="hooded", brows="thin", nose_style="straight", mouth_style="plain",
        face_length=1.1, lift=0.02, brow_arch=0.1, crease=False, mouth=0.95, age=38, skin=(228, 204, 174), face_width=0.92, chin=1.14, eye_size=0.86, eye_slant=0.5, brow=0.0, smile=0.3,
        beard="long", headwear="crown", headwear_colour=(60, 60, 66), robe=(196, 192, 178), collar=(90, 96, 104),
        stout=0.2, slope=0.3, tilt=-0.04, hold=(-0.25, -0.15), prop="whisk", mirror=True,
    ),
    # The poet niece: clear level look, hair knotted with a pin, plum hemp, the willow.
    C + "xie_daoyun": Person(
        eyes="phoenix", brows="thin", nose_style="straight", mouth_style="plain",
        head=0.97, lift=0.1, brow_arch=0.4, mouth=0.85, sex="woman", age=24, skin=(232, 206, 176), face_width=0.94, jaw=0.86, chin=1.0, eye_size=1.0, eye_slant=0.6,
        brow=-0.1, smile=0.1, lips=(184, 96, 84), headwear="bun", robe=(120, 88, 104), collar=(84, 62, 74),
        under=(224, 214, 196), patches=1, build=0.84, slope=0.55, neck_length=1.12, tilt=0.09, hold=(-0.3, 0.0), prop="willow",
    ),
    # The simple prince: soft round face, raised brows, an open look, a soiled yellow robe, the bowl.
    C + "sima_zhong": Person(
        turn=0.75, eyes="round", brows="thin", nose_style="button", mouth_style="full",
        head=1.08, face_length=0.88, brow_arch=-0.6, crease=False, mouth=0.8, age=34, skin=(232, 206, 178), face_width=1.12, jaw=1.1, chin=0.95, cheeks=1.0, eye_size=0.9, brow=0.6,
        brow_weight=0.7, nose_width=1.1, smile=0.45, headwear="tall_cap", headwear_colour=(46, 44, 50), robe=(180, 156, 96),
        collar=(120, 60, 44), patches=2, build=1.12, neck=1.2, stout=0.9, slope=0.35, neck_length=0.8, tilt=0.05, hold=(-0.45, 0.1), prop="bowl", mirror=True,
    ),
    # The handsome poet: fine jaw, large clear eyes, no beard, pale green, the peaches.
    C + "pan_yue": Person(
        eyes="almond", brows="straight", nose_style="straight", mouth_style="full",
        face_length=1.04, lift=-0.05, brow_arch=0.5, mouth=0.92, age=24, skin=(236, 212, 184), face_width=0.93, jaw=0.84, chin=1.0, eye_size=1.12, eye_slant=0.5, brow=0.05,
        brow_weight=0.9, smile=0.25, lips=(190, 110, 96), headwear="topknot",
        robe=(150, 170, 150), collar=(90, 110, 104), build=0.95, slope=0.3, neck_length=1.1, tilt=-0.07, hold=(-0.2, -0.2), prop="peaches",
    ),
    # The cavalryman turned hunter: lean hard face, stubble, sheepskin, the bow.
    C + "wen_yang": Person(
        eyes="almond", brows="straight", nose_style="hooked", mouth_style="thin",
        head=0.95, face_length=1.1, brow_arch=0.6, crease=False, mouth=1.0, age=34, skin=(200, 164, 126), face_width=0.98, jaw=1.02, cheeks=-0.5, brow=-0.45, eye_size=0.92, eye_slant=0.3,
        beard="moustache", headwear="cloth", headwear_colour=(110, 90, 64), robe=(110, 100, 80), collar=(86, 70, 54),
        fur=True, build=1.08, slope=-0.2, lean=-0.2, tilt=0.03, hold=(0.1, -0.2), prop_angle=0.12, prop="bow", mirror=True,
    ),
    # The spearman: long stern face, tight mouth, blue band, the whitewashed spear.
    C + "zhao_suo": Person(
        turn=0.3, eyes="hooded", brows="knit", nose_style="straight", mouth_style="thin",
        face_length=1.14, lift=-0.15, brow_arch=0.2, mouth=0.8, age=30, skin=(212, 178, 140), face_width=0.92, chin=1.14, brow=-0.4, eye_size=0.95, smile=-0.3,
        beard="moustache", headwear="band", headwear_colour=(60, 76, 104), robe=(118, 122, 118), collar=(74, 80, 84),
        armour=True, build=1.06, slope=-0.35, neck_length=1.05, hold=(-0.1, -0.5), prop_angle=-0.04, prop="white_spear",
    ),
    # The Xianbei prince: high nose, deep eyes, braids under a fur cap, the curved knife.
    C + "murong_chui": Person(
        eyes="hooded", brows="bushy", nose_style="hooked", mouth_style="plain",
        lift=-0.3, face_length=1.06, brow_arch=0.7, mouth=1.1, age=36, skin=(214, 182, 146), face_width=1.0, jaw=1.05, chin=1.05, eye_size=0.92, eye_slant=0.8, brow=-0.3,
        nose=1.14, nose_width=0.95, beard="moustache", hair=(64, 46, 36), headwear="fur_hat", headwear_colour=(96, 74, 56),
        robe=(120, 76, 56), collar=(168, 144, 104), fur=True, build=1.12, stoop=0.2, tilt=-0.05, hold=(-0.1, 0.0), size=1.04, collar_style="round", prop="curved_knife", mirror=True,
    ),
    # The spoilt young lord: pale, haughty, looking past you, fine red silk gone shabby, the jade.
    C + "jia_mi": Person(
        eyes="phoenix", brows="thin", nose_style="straight", mouth_style="pursed",
        head=0.97, face_length=1.05, brow_arch=0.9, crease=False, mouth=0.85, age=21, skin=(240, 220, 196), face_width=0.9, jaw=0.85, chin=1.1, eye_size=0.96, eye_slant=1.0, gaze=0.6,
        brow=-0.05, brow_weight=0.8, smile=0.15, lips=(196, 110, 96), headwear="crown", headwear_colour=(176, 136, 70),
        robe=(150, 58, 50), collar=(210, 180, 120), patches=1, build=0.9, slope=0.35, neck_length=1.1, tilt=-0.09, hold=(-0.3, -0.4), prop="jade_pendant",
    ),
    # The recluse poet: gentle lined face, grey beard, a cloth cap, the chrysanthemums.
    C + "tao_qian": Person(
        turn=0.6, eyes="almond", brows="feathered", nose_style="broad", mouth_style="plain",
        lift=0.22, face_length=0.98, brow_arch=-0.7, mouth=1.05, age=54, skin=(214, 182, 146), face_width=1.0, cheeks=-0.2, eye_size=0.9, brow=0.3, smile=0.5, beard="long",
        headwear="cloth", headwear_colour=(150, 130, 100), robe=(160, 146, 118), collar=(120, 104, 80), patches=2,
        stout=0.3, slope=0.35, stoop=0.2, tilt=0.08, hold=(-0.15, -0.1), prop_angle=0.22, prop="chrysanthemums", mirror=True,
    ),
    # The Jie chief who was a slave: massive, deep-set eyes, big nose, thick beard, the broken chain.
    C + "shi_le": Person(
        turn=0.65, eyes="narrow", brows="bushy", nose_style="broad", mouth_style="full",
        head=0.92, lift=-0.38, face_length=0.97, brow_arch=0.3, mouth=1.2, age=38, skin=(190, 150, 112), face_width=1.12, jaw=1.16, brow=-0.7, brow_weight=1.6, eye_size=0.9, nose=1.15,
        nose_width=1.2, beard="full", hair=(54, 40, 32), headwear="band", headwear_colour=(90, 60, 46), build=1.35,
        neck=1.35, robe=(112, 94, 78), collar=(70, 56, 46), patches=3, slope=-0.3, stoop=0.15, neck_length=0.85, hold=(0.05, 0.0), size=1.08, collar_style="round", prop="broken_chain",
    ),
    # The Daoist physician: thin and bright-eyed, wispy grey beard, dark robe, the medicine gourd.
    C + "ge_hong": Person(
        eyes="round", brows="thin", nose_style="hooked", mouth_style="smirk",
        head=0.95, face_length=1.13, brow_arch=-0.4, crease=False, mouth=0.9, age=58, skin=(222, 194, 160), face_width=0.92, jaw=0.9, chin=1.1, cheeks=-0.4, eye_slant=0.4, brow=0.2,
        smile=0.2, beard="goatee", headwear="topknot", robe=(58, 64, 78), collar=(150, 140, 120), build=0.86, slope=0.4, neck_length=1.1, tilt=0.06, hold=(-0.2, -0.2), size=0.96, prop="gourd",
        mirror=True,
    ),
    # The old monk from the west: shaven, white brows, long nose, ochre robe, the beads.
    C + "fo_tu_cheng": Person(
        turn=0.7, eyes="hooded", brows="bushy", nose_style="hooked", mouth_style="plain",
        lift=0.32, face_length=1.06, brow_arch=-1.0, mouth=1.0, age=76, skin=(206, 172, 134), face_width=0.98, cheeks=-0.5, eye_size=0.9, brow=0.4, brow_weight=1.5, nose=1.2,
        nose_width=1.05, smile=0.2, beard="stubble", headwear="bald", robe=(176, 112, 60), collar=(150, 80, 44),
        under=(210, 180, 140), build=0.86, slope=0.5, stoop=0.9, tilt=0.1, hold=(-0.3, -0.1), size=0.94, collar_style="kasaya", prop="prayer_beads",
    ),
    # The girl who broke out of the siege: young, set jaw, two hair knots, green hemp, the sword.
    C + "xun_guan": Person(
        turn=0.6, eyes="almond", brows="knit", nose_style="button", mouth_style="pursed",
        head=1.1, lift=0.6, face_length=0.9, brow_arch=0.6, crease=False, mouth=0.85, sex="woman", age=13, skin=(230, 200, 168), face_width=0.96, jaw=0.9, chin=0.9, cheeks=0.3, eye_size=1.05,
        brow=-0.55, brow_weight=1.1, smile=-0.15, lips=(190, 110, 96), headwear="twin_buns", build=0.76, neck=0.85,
        robe=(104, 126, 100), collar=(150, 70, 54), patches=1, slope=0.2, neck_length=0.85, hold=(0.15, -0.2), size=0.9, prop_angle=0.1, prop="short_sword", mirror=True,
    ),
    # The schemer: narrow slanted eyes, thin moustache, a small smile, the registrar's brush.
    C + "sun_xiu": Person(
        eyes="narrow", brows="thin", nose_style="hooked", mouth_style="smirk",
        face_length=1.1, lift=0.05, brow_arch=0.8, crease=False, mouth=1.1, age=44, skin=(214, 194, 158), face_width=0.88, jaw=0.8, chin=1.18, eye_size=0.78, eye_slant=1.3, gaze=-0.6,
        brow=-0.2, brow_weight=0.7, nose=1.06, smile=0.25, beard="moustache", headwear="crown",
        headwear_colour=(30, 30, 34), robe=(68, 66, 72), collar=(110, 92, 70), build=0.9, stoop=0.3, tilt=0.1, slope=0.25, hold=(0.3, 0.1), size=0.97, prop_angle=-0.08, prop="writing_brush",
    ),
    # The flatterer: plump, beaming, brows up, a once-bright robe, the wine cup offered.
    C + "wang_guobao": Person(
        turn=0.7, eyes="narrow", brows="feathered", nose_style="broad", mouth_style="full",
        head=1.06, face_length=0.9, lift=0.1, brow_arch=-0.5, mouth=1.25, age=40, skin=(230, 200, 166), face_width=1.08, jaw=1.04, chin=0.96, cheeks=0.8, eye_size=0.82, brow=0.7,
        smile=0.9, beard="moustache", headwear="tall_cap", headwear_colour=(60, 48, 40), build=1.1, robe=(110, 120, 80),
        collar=(160, 120, 60), patches=1, stout=0.6, stoop=0.35, tilt=0.12, shrug=0.2, hold=(-0.4, 0.4), prop="wine_cup", mirror=True,
    ),
    # The map-maker: squinting, grizzled, a brown cap, the half-rolled map.
    C + "du_mapper": Person(
        eyes="hooded", brows="straight", nose_style="broad", mouth_style="thin",
        lift=0.18, face_length=1.0, brow_arch=-0.3, crease=False, mouth=1.0, age=57, skin=(212, 180, 144), face_width=1.0, jaw=1.0, eye_size=0.8, eye_slant=-0.2, brow=0.2, brow_weight=1.2,
        smile=0.1, beard="goatee", headwear="cloth", headwear_colour=(120, 96, 70), robe=(126, 112, 92),
        collar=(90, 78, 64), patches=2, build=0.94, stoop=0.35, tilt=-0.03, hold=(0.15, 0.6), cape="straw", prop="map_scroll",
    ),
}


# Hemp, ramie and undyed wool as the stockade has them, faded by sun and wash.
CLOTHS = [(150, 136, 112), (122, 116, 98), (104, 100, 90), (132, 120, 104), (96, 104, 110), (140, 112, 90),
          (112, 120, 100), (160, 148, 124), (120, 92, 76), (88, 92, 100)]
SKINS = [(224, 197, 162), (210, 176, 138), (200, 164, 126), (230, 204, 172), (216, 184, 148), (196, 160, 124)]
# No red: a red cloth is the old soldiers' mark, and the general's.
HEAD_CLOTHS = [(70, 66, 62), (120, 100, 76), (96, 80, 70), (140, 128, 104), (80, 90, 104), (110, 116, 96)]
TOOLS = ["hoe", "axe", "sickle", "torch", "basket", "staff", "herbs", "hoe", "axe", "basket", "sickle", "torch",
         "herbs", "staff", "axe", "hoe"]
# Who the sixteen stand-ins are, spread so that no two share an age, a build and a head at once:
# (woman, age, build, head, lift, face length, headwear, beard).
STAND_IN_ROWS = [
    (False, 19, 0.92, 1.02, 0.2, 0.94, "band", "none"),
    (True, 58, 0.9, 0.98, 0.35, 1.02, "hood", "none"),
    (False, 48, 1.2, 0.93, -0.3, 0.94, "cloth", "stubble"),
    (False, 67, 0.88, 0.98, 0.4, 1.1, "bald", "long"),
    (True, 23, 0.86, 1.0, 0.3, 0.95, "bun", "none"),
    (False, 31, 1.08, 0.96, -0.2, 1.12, "topknot", "moustache"),
    (False, 15, 0.84, 1.06, 0.7, 0.9, "topknot", "none"),
    (True, 40, 1.08, 0.97, 0.05, 0.92, "band", "none"),
    (False, 52, 1.0, 0.95, 0.1, 1.08, "fur_hat", "goatee"),
    (False, 26, 1.3, 0.9, -0.45, 0.96, "band", "stubble"),
    (True, 71, 0.82, 0.96, 0.55, 1.04, "hood", "none"),
    (False, 36, 0.96, 1.0, 0.0, 1.0, "cloth", "goatee"),
    (True, 17, 0.84, 1.03, 0.5, 0.93, "twin_buns", "none"),
    (False, 61, 1.1, 0.94, 0.2, 0.98, "band", "goatee"),
    (False, 22, 0.94, 1.0, -0.1, 1.06, "cloth", "none"),
    (True, 47, 0.94, 0.98, 0.2, 1.06, "bun", "none"),
]


# Who among them wears a straw rain cape or an old woman's shawl over the robe.
STRAW = (168, 148, 102)
CAPES = {2: ("straw", STRAW), 13: ("straw", (150, 136, 96)), 1: ("shawl", (118, 104, 90)), 10: ("shawl", (96, 98, 104))}

# The ways of drawing eyes, brows, nose and mouth, dealt out round the stand-ins in different steps.
EYES = ["almond", "round", "narrow", "phoenix", "hooded"]
BROWS = ["feathered", "straight", "knit", "thin", "bushy"]
NOSES = ["straight", "hooked", "button", "broad"]
MOUTHS = ["plain", "thin", "full", "smirk", "pursed"]
# Three-quarter, turned nearly to us, half turned: with the mirroring, a face looks left, right or at us.
TURNS = [0.0, 0.7, 0.35, 0.0, 0.6]


def stand_in(index):
    """A stockade dweller for a character who has no portrait of their own: set apart by the table above in
    age, build and head, and by the seeded draw in the face's own proportions."""
    draw = np.random.default_rng(1600 + index)
    woman, age, build, head, lift, length, headwear, beard = STAND_IN_ROWS[index]
    # How they stand is drawn apart from the face, so that either can change without the other.
    stance = np.random.default_rng(1700 + index)
    cape, cape_colour = CAPES.get(index, ("", STRAW))

    def near_one(spread):
        return float(1 + draw.uniform(-spread, spread))

    return Person(
        sex="woman" if woman else "man", age=age, skin=SKINS[index % len(SKINS)], head=head, lift=lift,
        face_length=length, face_width=near_one(0.1) * (1.06 if build > 1.15 else 1.0),
        jaw=near_one(0.14) * (0.9 if woman else 1.0) * (1.1 if build > 1.15 else 1.0), chin=near_one(0.12),
        cheeks=float(draw.uniform(-0.6, 0.8)), eye_size=near_one(0.14), eye_slant=float(draw.uniform(-0.4, 1.1)),
        gaze=float(draw.uniform(-0.6, 0.6)), brow=float(draw.uniform(-0.7, 0.8)), brow_weight=near_one(0.35),
        brow_arch=float(draw.uniform(-0.8, 0.9)), crease=bool(draw.integers(2)), mouth=near_one(0.22), nose=near_one(0.12),
        nose_width=near_one(0.18), smile=float(draw.uniform(-0.5, 0.7)), beard=beard, headwear=headwear,
        headwear_colour=HEAD_CLOTHS[(index * 5) % len(HEAD_CLOTHS)], build=build, neck=build,
        hunch=float(stance.uniform(0, 0.35)), stoop=float(smoothstep_age(age) * 0.8 + stance.uniform(0, 0.2)),
        slope=float(stance.uniform(-0.4, 0.5)) + (0.2 if woman else 0.0), stout=max(0.0, (build - 1.05) * 3),
        tilt=float(stance.uniform(-0.09, 0.1)), shrug=float(stance.choice([0, 0, 0.3])),
        neck_length=float(0.78 + 0.22 * smoothstep_age(age, 10, 19)) * (1.08 if build < 0.9 else 1.0),
        hold=(float(stance.uniform(-0.45, 0.05)), float(stance.uniform(-0.6, 0.1))), size=float(stance.uniform(0.93, 1.05)),
        prop_angle=float(stance.uniform(-0.16, 0.08)),
        robe=CLOTHS[index % len(CLOTHS)],
        collar=CLOTHS[(index * 3 + 4) % len(CLOTHS)], patches=int(draw.integers(1, 5)), prop=TOOLS[index],
        cape=cape, cape_colour=cape_colour,
        mirror=bool(index % 2), fur=headwear == "fur_hat", collar_style="round" if headwear == "fur_hat" else "crossed", eyes=EYES[(index * 3) % len(EYES)],
        brows=BROWS[(index * 2 + 1) % len(BROWS)], nose_style=NOSES[(index + index // 4) % len(NOSES)],
        mouth_style=MOUTHS[(index * 3 + 2) % len(MOUTHS)], turn=TURNS[index % len(TURNS)],
    )


def smoothstep_age(age, young=50, old=75):
    """Nought until fifty, one by seventy-five: how bowed the years have made someone; or between other ages."""
    return float(np.clip((age - young) / (old - young), 0, 1))


STAND_INS = {f"{C}core_{k:02d}": stand_in(k) for k in range(16)}

O = "Portraits/Ordinary/ordinary_"
ORDINARY = {
    O + "youth": Person(eyes="almond", brows="straight", nose_style="broad", mouth_style="plain", age=19, lift=0.1, face_length=1.02, skin=(212, 178, 140), cheeks=0.1, eye_size=1.05, brow=-0.1, smile=0.2,
                        headwear="band", headwear_colour=(90, 80, 70), robe=HEMP, collar=(110, 98, 80), patches=2,
                        build=1.06, slope=-0.25, tilt=-0.04, hold=(0.1, -0.3), prop_angle=-0.3, prop="hoe"),
    O + "elder": Person(turn=0.5, eyes="hooded", brows="bushy", nose_style="hooked", mouth_style="thin", age=70, lift=0.45, face_length=1.05, skin=(208, 176, 140), cheeks=-0.4, eye_size=0.9, brow=0.4, smile=0.1, beard="long",
                        headwear="cloth", headwear_colour=(140, 128, 104), stoop=0.95, hunch=0.2, build=0.86, slope=0.5, tilt=0.08, hold=(-0.25, -0.2), neck_length=0.9,
                        robe=(122, 116, 98), collar=(96, 88, 74), patches=3, size=0.95, prop_angle=0.1, prop="staff", mirror=True),
    O + "woman": Person(turn=0.3, eyes="almond", brows="thin", nose_style="button", mouth_style="pursed", sex="woman", age=36, face_length=1.0, lift=0.15, skin=(218, 186, 150), jaw=0.92, brow=0.3, smile=0.05, headwear="hood",
                        headwear_colour=(120, 104, 86), robe=(112, 120, 100), collar=(86, 84, 72), patches=2,
                        slope=0.45, tilt=0.07, build=0.94, stout=0.2, prop="basket"),
    O + "girl": Person(eyes="round", brows="feathered", nose_style="button", mouth_style="full", sex="woman", age=14, head=1.04, lift=0.65, face_length=0.92, skin=(228, 198, 164), jaw=0.88, chin=0.9, cheeks=0.4, eye_size=1.08,
                       brow=0.2, smile=0.3, headwear="twin_buns", build=0.76, neck=0.8, neck_length=0.82, slope=0.25, tilt=0.06, robe=(140, 112, 90),
                       collar=(104, 84, 70), patches=1, size=0.92, prop="herbs", mirror=True),
    O + "child": Person(turn=0.75, eyes="round", brows="thin", nose_style="button", mouth_style="plain", age=8, head=1.18, lift=1.2, face_length=0.85, skin=(230, 200, 166), face_width=1.06, jaw=0.88, chin=0.8, cheeks=0.9, eye_size=1.15,
                        brow=0.3, smile=0.4, nose=0.85, nose_width=0.9, headwear="topknot", build=0.64, neck=0.7,
                        neck_length=0.72, slope=0.35, tilt=-0.06, hold=(-0.85, -0.5),
                        robe=(132, 120, 104), collar=(100, 92, 80), patches=2, size=0.86, prop="steamed_bun"),
}
