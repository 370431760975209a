#!/usr/bin/env python3
"""Writes the pictures of the page of the controller's signals into this folder.

    make_learn.py [OUT_DIR]

Each of the four signals is drawn twice, as a walking child sees it
(LEARN_<signal>_W) and as a driver does (LEARN_<signal>_D), with what it
allows drawn over it: the ways it opens in green, a place to wait with the
yellow hand. They are composed from the parts of the ticket pictures
(assets/tickets/art/make_scenes.py: the same crossing, controller, cars and
children), at 372x186 of the 800x600 design. Run it after changing a part or
a scene and commit the SVG files it writes; the build renders them.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tickets', 'art'))
import make_scenes as m  # noqa: E402

GREEN = '#3DBE7C'  # a way the signal opens
SIZE = (372, 186)


def opened(draw):
    """What draw() draws, its arrows in green instead of the arrows' yellow."""
    kept = m.ARROW_FILL
    m.ARROW_FILL = GREEN
    try:
        return draw()
    finally:
        m.ARROW_FILL = kept


def checked(scene, arrows_, what):
    body, outline = scene
    m.check_arrows(arrows_, outline, what)
    return body


def walker_ways(view, pose, you_at, go, tool='baton'):
    """The child at the zebra you_at; the zebras in go open (look both
    ways, then cross), every other zebra a place to wait."""
    c = m.Crossing()
    scene = m.zebra_scene(view, pose, you_at, tool=tool)
    arrows_, drawing = [], ''
    for zebra in ('west', 'north', 'east', 'south'):
        if zebra in go:
            a = m.walk_arrow(c, zebra)
            arrows_.append(a)
            drawing += opened(lambda: m.draw_arrows([a]))
        else:
            drawing += m.wait_at(c, zebra)
    if you_at in go:
        x, _ = c.zebra(you_at)
        drawing += opened(lambda: m.look_both_ways(x, c.bottom - 20) if you_at in ('west', 'east')
                          else m.look_both_ways(c.left - 12, c.zebra(you_at)[1] - 38))
    return checked(scene, arrows_, f'{view} {pose} walker') + drawing


def driver_ways(view, pose, cars, scene=None):
    """Cars waiting at the sides of cars ({side: way key of vehicle_answer}),
    each with its ways drawn: green where it may go, the hand where it
    stops."""
    c = m.Crossing()
    if scene is None:
        body = c.draw() + c.corners()
        for side in cars:
            body += {'left': m.car_on_left, 'below': m.car_below, 'right': m.car_on_right}[side](c)
        man, outline = m.at_crossing(c, view, pose)
        scene = (body + man, outline)
    drawing, arrows_ = '', []
    for side, key in cars.items():
        start, forward, right = m.APPROACHES[side]
        if key == 'STOP':
            drawing += m.vehicle_answer(start, forward, right)['STOP'][0]
        else:
            ways, shapes = opened(lambda: m.vehicle_answer(start, forward, right)[key])
            drawing += ways
            arrows_ += shapes
    return checked(scene, arrows_, f'{view} {pose} driver') + drawing


def whistle_driver():
    body, outline = m.scene_whistle_car()
    start, forward, _ = m.APPROACHES['below']
    return body + m.vehicle_stop(start, forward) + m.watch_line(272, 204, 256, 138)


def walker(view, pose, you_at, go, tool='baton'):
    """A walker's picture: what it shows of the controller and the zebras
    it opens, and how it is drawn."""
    facts = {'view': view, 'pose': pose, 'user': 'walker', 'at': you_at, 'open': frozenset(go), 'tool': tool}
    return facts, lambda: walker_ways(view, pose, you_at, go, tool)


def drivers(view, pose, cars):
    """A driver's picture: the controller and the ways of each car."""
    facts = {'view': view, 'pose': pose, 'user': 'car', 'cars': dict(cars)}
    return facts, lambda: driver_ways(view, pose, cars)


# Every picture: (comment, facts or None, drawing). The facts are what the
# rules of the road are checked against (tests/tools/test_learn_pictures.py).
PICTURES = {
    'LEARN_UP_W': ('Arm raised, as the child at the zebra in front of his chest sees it: every\n'
                   '     zebra a place to wait.', *walker('front', 'up', 'south', ())),
    'LEARN_UP_D': ('Arm raised, as the drivers see it: the car behind his back and the car at his\n'
                   '     left side both stop.', *drivers('front', 'up', {'below': 'STOP', 'right': 'STOP'})),
    'LEARN_SIDES_W': ('Arms lowered, as the child at the zebra in front of his chest sees it: the\n'
                      '     zebras before his chest and behind his back open.',
                      *walker('front', 'down', 'south', ('south', 'north'))),
    'LEARN_SIDES_D': ('Arms out to the sides, as the drivers see it: the car at his left side goes\n'
                      '     straight on or right, the car behind his back stops.',
                      *drivers('back', 'sides', {'left': 'SR', 'below': 'STOP'})),
    'LEARN_FORWARD_W': ('Right arm forward, as the child at the zebra behind his back sees it: only\n'
                        '     that zebra opens.', *walker('left', 'forward', 'east', ('east',))),
    'LEARN_FORWARD_D': ('Right arm forward, as the drivers see it: the car at his left side goes any\n'
                        '     way, the car in front of his chest only right.',
                        *drivers('left', 'forward', {'below': 'ALL', 'left': 'R'})),
    'LEARN_TOOL_W': ('Arms out with the disc with a red signal, as the child at the zebra in front\n'
                     '     of his chest sees it: the disc means what his arm means.',
                     *walker('back', 'sides', 'north', ('north', 'south'), tool='disc')),
    'LEARN_TOOL_D': ('The whistle, as the driver coming up to him hears it: stop and look at the\n'
                     '     controller.', None, whistle_driver),
}


def pictures():
    """Every picture as {name: SVG text}; the arrows of each checked against
    its controller first."""
    return {name: svg(comment, draw()) for name, (comment, _, draw) in PICTURES.items()}


def svg(comment, body):
    w, h = SIZE
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<!-- {comment}\n     Written by make_learn.py. -->\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + m.DEFS + f'<g transform="scale({m.f(w / m.W)})">\n' + body + '</g>\n</svg>\n')


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    try:
        drawn = pictures()
    except m.ArrowCrossesController as e:
        sys.exit(f'make_learn.py: {e}')
    for name, text in drawn.items():
        with open(os.path.join(out, name + '.svg'), 'w', encoding='utf-8') as file:
            file.write(text)


if __name__ == '__main__':
    main()
