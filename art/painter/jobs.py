"""Every picture by its resource name, and how to paint it."""

from . import brush, cast, scenes, ui
from .canvas import Canvas
from .figure import paint_person

# Guides show more of the figure than the smaller character cards, which close in on the face.
GUIDE_SIZE, GUIDE_VIEW = (768, 1024), (0.0, 70.0, 512.0)
CARD_SIZE, CARD_VIEW = (440, 520), (16.0, 36.0, 480.0)


def portrait(person, size, view, hand_y):
    canvas = Canvas(*size, *view)
    paint_person(canvas, person, hand_y)
    return canvas.finish(mirror=person.mirror)


def _table():
    table = {}
    for name, person in cast.GUIDES.items():
        table[name] = (portrait, person, GUIDE_SIZE, GUIDE_VIEW, 4.5)
    for name, person in {**cast.CHARACTERS, **cast.STAND_INS, **cast.ORDINARY}.items():
        table[name] = (portrait, person, CARD_SIZE, CARD_VIEW, 4.0)
    for name, paint_scene in scenes.SCENES.items():
        table[name] = (paint_scene,)
    for name, paint_piece in ui.PIECES.items():
        table[name] = (paint_piece,)
    return table


TABLE = _table()


def names():
    return list(TABLE)


def paint(name, scale=1.0):
    """Paints one picture; scenes may be painted smaller while looking, portraits always at full size."""
    brush.reseed(name)
    scenes.SCALE = scale
    work, *arguments = TABLE[name]
    return work(*arguments)
