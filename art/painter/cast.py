"""Who is painted: the two guides, the named people of the season, stand-ins and ordinary folk.

Each row is a `Person`; the picture's name is the resource it becomes.
"""

from .figure import Person

HEMP = (150, 136, 112)
INDIGO = (84, 96, 112)

GUIDES = {
    # The woman who keeps the pot: quick eyes, a half smile, sleeves of patched indigo, the ladle.
    "Portraits/Guides/guide_asheng": Person(
        sex="woman", age=31, skin=(222, 188, 152), face_width=0.97, jaw=0.9, chin=0.96, eye_slant=1.0, brow=-0.15,
        smile=0.55, gaze=-0.2, headwear="band", headwear_colour=(150, 62, 48), robe=INDIGO, collar=(70, 58, 52),
        under=(214, 202, 178), patches=3, sash=(188, 170, 136), prop="ladle", soot=True, mirror=True,
    ),
    # The strategist with half a plan: a long thin face, brows up in worry, eyes sliding off to the side.
    "Portraits/Guides/guide_he_bance": Person(
        age=42, skin=(218, 196, 164), face_width=0.9, jaw=0.86, chin=1.12, cheeks=-0.45, eye_size=0.92, eye_slant=0.4,
        gaze=0.9, brow=0.85, brow_weight=0.8, nose=1.08, nose_width=0.9, smile=-0.1, beard="goatee",
        headwear="crown", headwear_colour=(44, 44, 48), build=0.9, hunch=0.6, neck=0.85, robe=(118, 130, 128),
        collar=(76, 84, 92), patches=1, sweat=True, prop="broken_fan",
    ),
}
