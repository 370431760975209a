#!/usr/bin/env python3
"""Writes the SVG pictures of the shipped tickets into this folder.

    make_scenes.py [OUT_DIR]

The question pictures of the four tickets share one crossing, one traffic
controller and the same cars, trams and children, so they are composed here
from those parts rather than drawn forty times by hand. Run it after
changing a part or a scene and commit the SVG files it writes; the build
renders the SVG files only.

Every picture is drawn on the 800x600 design's pixel grid like the screen
pictures: a question picture is 500x250 (the size of DUMMY), the strip of
the five graphic variants 500x160 (five zones the size of an ANIRECT cell)
and the picture shown over the question picture for a selected variant is
500x250 on a transparent background, as is each picture drawn over it after
the answer (Q.._KEY, ANSWER_KEYS): the way of one variant in the arrows'
yellow, which the quiz turns green for the right variant.

The crossing is seen from above at an angle: the roads are a plan, people
and vehicles stand up on it. Traffic keeps to the right. The controller
stands in the middle of the crossing; which of his sides faces a road user
is fixed by the way he is turned:
  front    chest to the road user below, back to the top, right side (the
           arm on our left) to the left, left side to the right;
  back     back to the road user below, chest to the top, right side to the
           right, left side to the left;
  left     (profile, facing left) chest to the left, back to the right,
           left side to the road user below;
  right    (profile, facing right) chest to the right, back to the left,
           right side to the road user below.

The arrows of the graphic variants start in front of the waiting vehicle and
show its ways as a lane marking does. They must stay clear of the
controller: every question picture with graphic variants is checked against
the arrows drawn over it, and an arrow that crosses the controller's outline
stops the script (ArrowCrossesController).
"""
import math
import os
import sys

# Palette of the screen pictures.
NAVY = '#23466A'
NAVY_DARK = '#16304D'
TROUSERS = '#1B3653'
SHOES = '#141C28'
SKIN = '#FFD9B8'
SKIN_SHADE = '#F2C8A4'
CHEEK = '#F7A8A0'
EYE = '#1F2D3D'
HAIR = '#6B4A2E'
GLOVE_EDGE = '#D5E2EE'
YELLOW = '#FFC93C'
WHITE_STRIPE = '#EEF3F6'
GRASS = '#C6E6B3'
PAVEMENT = '#DCE6EE'
KERB = '#9DB1C3'
ROAD = '#58758F'
MARKING = '#F4F8FB'
GLASS = '#CFE8F7'
RED = '#D33045'
SIGN_BLUE = '#2F6FB3'
RAIL = '#8FA3B5'

W, H = 500, 250

DEFS = '''  <defs>
    <linearGradient id="vest" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#D7EC6A"/>
      <stop offset="1" stop-color="#B9D447"/>
    </linearGradient>
  </defs>
'''


class ArrowCrossesController(ValueError):
    """An arrow of a graphic variant runs over the traffic controller."""


def f(v):
    """A coordinate as SVG text: at most two decimals, no trailing zeros."""
    text = ('%.2f' % v).rstrip('0').rstrip('.')
    return '0' if text == '-0' else text


def place(body, x, y, scale=1.0, mirror=False):
    sx = -scale if mirror else scale
    return (f'<g transform="translate({f(x)} {f(y)}) scale({f(sx)} {f(scale)})">\n'
            + body + '</g>\n')


def line(x1, y1, x2, y2, colour, width):
    return (f'<path d="M {f(x1)} {f(y1)} L {f(x2)} {f(y2)}" fill="none" stroke="{colour}" '
            f'stroke-width="{f(width)}" stroke-linecap="round"/>\n')


# ---------------------------------------------------------------- outlines
#
# The controller's outline is a list of capsules (x1, y1, x2, y2, radius):
# round-ended strokes around his body, arms and baton, in the coordinates
# of his drawing. placed_outline moves them to where place() draws him.

def placed_outline(capsules, x, y, scale=1.0, mirror=False):
    sx = -scale if mirror else scale
    return [(x + x1 * sx, y + y1 * scale, x + x2 * sx, y + y2 * scale, r * scale)
            for x1, y1, x2, y2, r in capsules]


def distance_to_segment(px, py, x1, y1, x2, y2):
    dx, dy = x2 - x1, y2 - y1
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - x1) * dx + (py - y1) * dy) / length2))
    return math.hypot(px - (x1 + t * dx), py - (y1 + t * dy))


def clearance(px, py, outline):
    """Distance from (px, py) to the outline; negative inside it."""
    return min(distance_to_segment(px, py, x1, y1, x2, y2) - r for x1, y1, x2, y2, r in outline)


# ---------------------------------------------------------------- people

def baton(x1, y1, x2, y2):
    """The striped baton from the hand (x1, y1) to its tip (x2, y2)."""
    return (line(x1, y1, x2, y2, NAVY_DARK, 6.5)
            + line(x1, y1, x2, y2, '#FFFFFF', 4.5)
            + f'<path d="M {f(x1)} {f(y1)} L {f(x2)} {f(y2)}" fill="none" stroke="{NAVY_DARK}" '
              f'stroke-width="4.5" stroke-dasharray="3.5 3.5"/>\n')


def disc(x1, y1, x2, y2):
    """The round disc with a red signal on a short handle, from the hand
    (x1, y1) to the disc's middle (x2, y2)."""
    return (line(x1, y1, x2, y2, NAVY_DARK, 4)
            + f'<circle cx="{f(x2)}" cy="{f(y2)}" r="10" fill="#FFFFFF" stroke="{NAVY_DARK}" stroke-width="1.5"/>\n'
              f'<circle cx="{f(x2)}" cy="{f(y2)}" r="7" fill="{RED}"/>\n'
              f'<circle cx="{f(x2 - 2)}" cy="{f(y2 - 2)}" r="2" fill="#FFB0B8"/>\n')


def held(tool, x1, y1, x2, y2):
    """What the controller holds in his right hand: the baton or the disc."""
    if tool == 'disc':
        return disc(x1, y1, x1 + (x2 - x1) * 0.7, y1 + (y2 - y1) * 0.7)
    return baton(x1, y1, x2, y2)


def arm(x1, y1, x2, y2):
    return line(x1, y1, x2, y2, NAVY, 10)


def glove(x, y):
    return f'<circle cx="{f(x)}" cy="{f(y)}" r="5.5" fill="#FFFFFF" stroke="{GLOVE_EDGE}" stroke-width="1"/>\n'


def limb(x1, y1, x2, y2):
    """Outline capsule of an arm with its glove."""
    return (x1, y1, x2, y2, 6)


def torso(vest_back=False):
    s = (f'<rect x="-18" y="-86" width="36" height="54" rx="11" fill="{NAVY}"/>\n'
         '<path d="M -15 -74 Q -14 -82 -8 -83 L 8 -83 Q 14 -82 15 -74 L 15 -38 L -15 -38 Z" fill="url(#vest)"/>\n'
         f'<rect x="-15" y="-61" width="30" height="4" fill="{WHITE_STRIPE}"/>\n'
         f'<rect x="-15" y="-52" width="30" height="4" fill="{WHITE_STRIPE}"/>\n')
    if not vest_back:
        s += '<path d="M -5 -86 L 0 -78 L 5 -86 Z" fill="#FFFFFF"/>\n'
    s += '<rect x="-18" y="-41" width="36" height="5" rx="2" fill="#FFFFFF"/>\n'
    if not vest_back:
        s += f'<rect x="-3" y="-42" width="6" height="7" rx="1.5" fill="{YELLOW}"/>\n'
    return s


def legs():
    return (f'<rect x="-12" y="-40" width="10" height="38" rx="4" fill="{TROUSERS}"/>\n'
            f'<rect x="2" y="-40" width="10" height="38" rx="4" fill="{TROUSERS}"/>\n'
            f'<rect x="-15" y="-7" width="14" height="8" rx="4" fill="{SHOES}"/>\n'
            f'<rect x="1" y="-7" width="14" height="8" rx="4" fill="{SHOES}"/>\n')


SHADOW = '<ellipse cx="0" cy="0" rx="30" ry="5" fill="#14283D" opacity="0.3"/>\n'
BODY = (0, -12, 0, -112, 18)  # legs, torso, head and cap


def arms_of(pose, right_x, tool='baton'):
    """Arms, gloves and baton of a figure seen from the front or the back;
    right_x is -1 when his right arm is on our left (front) and 1 when it is
    on our right (back). Returns (drawn before the torso, drawn after it,
    outline)."""
    r = right_x
    before, after, outline = '', '', []
    if pose == 'sides':
        before += held(tool, 61 * r, -78, 60 * r, -50)
        before += arm(16 * r, -80, 57 * r, -80) + arm(-16 * r, -80, -57 * r, -80)
        before += glove(61 * r, -80) + glove(-61 * r, -80)
        outline += [limb(16 * r, -80, 61 * r, -80), limb(-16 * r, -80, -61 * r, -80),
                    (61 * r, -78, 60 * r, -50, 3.5)]
    elif pose == 'up':
        hand = (26 * r, -127)
        before += held(tool, 27 * r, -130, 31 * r, -160)
        outline.append((27 * r, -130, 31 * r, -160, 3.5))
        before += arm(15 * r, -80, 25 * r, -123) + arm(-16 * r, -80, -22 * r, -45)
        before += glove(*hand) + glove(-22 * r, -41)
        after += f'<circle cx="{f(15 * r)}" cy="-80" r="5" fill="{NAVY}"/>\n'
        outline += [limb(15 * r, -80, 26 * r, -127), limb(-16 * r, -80, -22 * r, -41)]
    elif pose == 'wave':
        # the baton hangs in the right hand; the left hand, held low and away
        # from the body, beckons along the zebra: neither raised nor out
        before += held(tool, 23 * r, -40, 25 * r, -14)
        before += arm(16 * r, -80, 22 * r, -45)
        before += glove(22 * r, -41)
        after += (arm(-15 * r, -80, -30 * r, -60) + arm(-30 * r, -60, -48 * r, -52)
                  + glove(-51 * r, -51)
                  + f'<path d="M {f(-58 * r)} -62 Q {f(-63 * r)} -52 {f(-58 * r)} -42 '
                    f'M {f(-65 * r)} -67 Q {f(-72 * r)} -52 {f(-65 * r)} -37" fill="none" '
                    f'stroke="{YELLOW}" stroke-width="2.6" stroke-linecap="round"/>\n')
        outline += [limb(16 * r, -80, 22 * r, -41), (23 * r, -40, 25 * r, -14, 3.5),
                    limb(-15 * r, -80, -30 * r, -60), limb(-30 * r, -60, -51 * r, -51)]
    else:  # 'down' and 'whistle': arms lowered, the baton in the right hand
        before += held(tool, 23 * r, -40, 25 * r, -14)
        before += arm(16 * r, -80, 22 * r, -45) + arm(-16 * r, -80, -22 * r, -45)
        before += glove(22 * r, -41) + glove(-22 * r, -41)
        outline += [limb(16 * r, -80, 22 * r, -41), limb(-16 * r, -80, -22 * r, -41),
                    (23 * r, -40, 25 * r, -14, 3.5)]
    return before, after, outline


def cap_front():
    return ('<path d="M -15 -113 Q -14 -127 0 -128 Q 14 -127 15 -113 Z" fill="#FFFFFF" '
            f'stroke="{GLOVE_EDGE}" stroke-width="1"/>\n'
            f'<rect x="-15.5" y="-116" width="31" height="6" rx="2" fill="{NAVY}"/>\n'
            f'<path d="M -13 -110 Q 0 -106.5 13 -110 L 12 -108.5 Q 0 -105 -12 -108.5 Z" fill="{NAVY_DARK}"/>\n'
            f'<circle cx="0" cy="-121" r="3" fill="{YELLOW}"/>\n')


def controller_front(pose, tool='baton'):
    """The controller facing us, feet at the origin, about 130 high.

    pose: 'sides' arms stretched out to the sides; 'down' arms lowered;
    'up' the right arm (on our left) raised with the baton; 'whistle' arms
    lowered, blowing the whistle; 'wave' the left hand, held low, waving
    someone on. The baton is always in his
    right hand. Returns (drawing, outline)."""
    before, after, outline = arms_of(pose, -1, tool)
    s = SHADOW + legs() + before + torso() + after
    s += (f'<rect x="-4" y="-93" width="8" height="9" fill="{SKIN_SHADE}"/>\n'
          f'<circle cx="0" cy="-104" r="14" fill="{SKIN}"/>\n'
          f'<ellipse cx="-7.5" cy="-97" rx="3" ry="2" fill="{CHEEK}" opacity="0.8"/>\n'
          f'<ellipse cx="7.5" cy="-97" rx="3" ry="2" fill="{CHEEK}" opacity="0.8"/>\n'
          f'<ellipse cx="-5" cy="-102.5" rx="1.7" ry="2.2" fill="{EYE}"/>\n'
          f'<ellipse cx="5" cy="-102.5" rx="1.7" ry="2.2" fill="{EYE}"/>\n')
    if pose == 'whistle':
        s += ('<rect x="-1" y="-98" width="12" height="5" rx="2.5" fill="#C9D6E2" stroke="#6F8BA6" stroke-width="1"/>\n'
              '<circle cx="10" cy="-95.5" r="3.5" fill="#C9D6E2" stroke="#6F8BA6" stroke-width="1"/>\n'
              f'<path d="M 20 -104 Q 24 -98 20 -92 M 26 -108 Q 32 -98 26 -88 M 32 -112 Q 40 -98 32 -84" '
              f'fill="none" stroke="{YELLOW}" stroke-width="2.6" stroke-linecap="round"/>\n')
    else:
        s += f'<path d="M -4.5 -96.5 Q 0 -93 4.5 -96.5" fill="none" stroke="{EYE}" stroke-width="1.6" stroke-linecap="round"/>\n'
    s += cap_front()
    return s, [BODY] + outline


def controller_back(pose, tool='baton'):
    """The controller seen from behind, feet at the origin: his right arm is
    on our right. pose as for controller_front ('sides', 'down', 'up')."""
    before, after, outline = arms_of(pose, 1, tool)
    s = SHADOW + legs() + before + torso(vest_back=True) + after
    s += (f'<rect x="-4" y="-93" width="8" height="9" fill="{SKIN_SHADE}"/>\n'
          f'<circle cx="-14" cy="-102" r="3" fill="{SKIN}"/>\n<circle cx="14" cy="-102" r="3" fill="{SKIN}"/>\n'
          f'<circle cx="0" cy="-104" r="14" fill="{SKIN}"/>\n'
          f'<path d="M -14 -106 Q -13 -92 0 -91 Q 13 -92 14 -106 Z" fill="{HAIR}"/>\n'
          '<path d="M -15 -113 Q -14 -127 0 -128 Q 14 -127 15 -113 Z" fill="#FFFFFF" '
          f'stroke="{GLOVE_EDGE}" stroke-width="1"/>\n'
          f'<rect x="-15.5" y="-116" width="31" height="7" rx="2" fill="{NAVY}"/>\n')
    return s, [BODY] + outline


def controller_profile(pose, facing='left'):
    """The controller in profile, feet at the origin. facing 'left': we see
    his left side and his right arm is on the far side; facing 'right': we
    see his right side and his right arm is on the near side. pose:
    'forward' the right arm stretched out forward; 'aim' the right arm and
    the baton held out low and straight at a vehicle near him."""
    s = '<ellipse cx="0" cy="0" rx="26" ry="5" fill="#14283D" opacity="0.3"/>\n'
    s += (f'<rect x="-7" y="-40" width="10" height="38" rx="4" fill="#142B44"/>\n'
          f'<rect x="-13" y="-7" width="16" height="8" rx="4" fill="{SHOES}"/>\n'
          f'<rect x="-2" y="-40" width="10" height="38" rx="4" fill="{TROUSERS}"/>\n'
          f'<rect x="-9" y="-7" width="17" height="8" rx="4" fill="{SHOES}"/>\n')
    if pose == 'forward':
        right_arm = baton(-57, -80, -82, -76) + arm(-2, -80, -52, -80) + glove(-56, -80)
        outline = [limb(-2, -80, -56, -80), (-57, -80, -82, -76, 3.5)]
    else:
        right_arm = baton(-47, -66, -80, -58) + arm(-2, -80, -42, -68) + glove(-45, -67)
        outline = [limb(-2, -80, -45, -67), (-47, -66, -80, -58, 3.5)]
    other_arm = arm(1, -80, 3, -45) + glove(3, -41)
    near, far = (other_arm, right_arm) if facing == 'left' else (right_arm, other_arm)
    s += far
    s += (f'<rect x="-12" y="-86" width="24" height="54" rx="10" fill="{NAVY}"/>\n'
          '<path d="M -10 -74 Q -10 -81 -5 -82 L 5 -82 Q 10 -81 10 -74 L 10 -38 L -10 -38 Z" fill="url(#vest)"/>\n'
          f'<rect x="-10" y="-61" width="20" height="4" fill="{WHITE_STRIPE}"/>\n'
          f'<rect x="-10" y="-52" width="20" height="4" fill="{WHITE_STRIPE}"/>\n'
          '<rect x="-12" y="-41" width="24" height="5" rx="2" fill="#FFFFFF"/>\n'
          f'<rect x="-13.5" y="-42" width="5" height="7" rx="1.5" fill="{YELLOW}"/>\n')
    s += near
    s += (f'<rect x="-4" y="-93" width="8" height="9" fill="{SKIN_SHADE}"/>\n'
          f'<circle cx="0" cy="-104" r="14" fill="{SKIN}"/>\n'
          f'<circle cx="-14" cy="-100.5" r="3" fill="{SKIN}"/>\n'
          f'<path d="M 5 -112 Q 14 -111 13.5 -100 Q 10 -103 5 -105 Z" fill="{HAIR}"/>\n'
          f'<circle cx="4" cy="-103" r="3.2" fill="{SKIN_SHADE}"/>\n'
          f'<ellipse cx="-6.5" cy="-97" rx="3" ry="2" fill="{CHEEK}" opacity="0.8"/>\n'
          f'<ellipse cx="-8" cy="-103" rx="1.7" ry="2.2" fill="{EYE}"/>\n'
          f'<path d="M -12 -95.5 Q -9.5 -93.5 -7 -95.5" fill="none" stroke="{EYE}" stroke-width="1.5" stroke-linecap="round"/>\n'
          '<path d="M -14 -113 Q -12 -127 1 -128 Q 14 -126 14 -113 Z" fill="#FFFFFF" '
          f'stroke="{GLOVE_EDGE}" stroke-width="1"/>\n'
          f'<rect x="-14.5" y="-116" width="29" height="6" rx="2" fill="{NAVY}"/>\n'
          f'<path d="M -13 -111 L -25 -108.5 Q -19 -105 -12 -107.5 Z" fill="{NAVY_DARK}"/>\n'
          f'<circle cx="-10" cy="-121" r="2.6" fill="{YELLOW}"/>\n')
    return s, [(0, -12, 0, -112, 15)] + outline


def child(shirt, hair='#7A5A3C', walking=False):
    """A child seen from the front, feet at the origin, about 55 high."""
    s = '<ellipse cx="0" cy="0" rx="11" ry="2.8" fill="#14283D" opacity="0.3"/>\n'
    if walking:
        s += ('<rect x="-7" y="-20" width="5" height="19" rx="2.5" fill="#2E5573" transform="rotate(8 -4.5 -20)"/>\n'
              '<rect x="2" y="-20" width="5" height="17" rx="2.5" fill="#2E5573" transform="rotate(-6 4.5 -20)"/>\n')
    else:
        s += ('<rect x="-6" y="-20" width="5" height="19" rx="2.5" fill="#2E5573"/>\n'
              '<rect x="1" y="-20" width="5" height="19" rx="2.5" fill="#2E5573"/>\n')
    s += (f'<path d="M -7 -33 L -12.5 -23" stroke="{shirt}" stroke-width="4.5" stroke-linecap="round"/>\n'
          f'<path d="M 7 -33 L 12.5 -23" stroke="{shirt}" stroke-width="4.5" stroke-linecap="round"/>\n'
          f'<circle cx="-13" cy="-21.5" r="2.6" fill="{SKIN}"/>\n<circle cx="13" cy="-21.5" r="2.6" fill="{SKIN}"/>\n'
          f'<rect x="-9" y="-38" width="18" height="21" rx="7" fill="{shirt}"/>\n'
          f'<circle cx="0" cy="-46" r="9.5" fill="{SKIN}"/>\n'
          f'<path d="M -9.5 -47 Q -9 -57 0 -57 Q 9 -57 9.5 -47 Q 5 -52 0 -51 Q -5 -52 -9.5 -47 Z" fill="{hair}"/>\n'
          f'<circle cx="-3.3" cy="-46" r="1.3" fill="{EYE}"/>\n<circle cx="3.3" cy="-46" r="1.3" fill="{EYE}"/>\n'
          f'<path d="M -3 -42 Q 0 -40 3 -42" fill="none" stroke="{EYE}" stroke-width="1.2" stroke-linecap="round"/>\n')
    return s


YOU = '#E8566A'  # the shirt of the child the question calls "ты"


# ---------------------------------------------------------------- vehicles

def car_side(colour, roof=''):
    """A car seen from its side, driving to the right, wheels on the origin."""
    return ('<ellipse cx="0" cy="0" rx="40" ry="4" fill="#14283D" opacity="0.3"/>\n'
            f'<path d="M -24 -26 L -15 -42 Q -13 -44 -10 -44 L 10 -44 Q 14 -44 16 -41 L 26 -26 Z" fill="{colour}"/>\n'
            f'<rect x="-38" y="-28" width="76" height="20" rx="7" fill="{colour}"/>\n'
            f'<path d="M -19 -28 L -12 -40 L -2 -40 L -2 -28 Z" fill="{GLASS}"/>\n'
            f'<path d="M 2 -28 L 2 -40 L 9 -40 Q 11 -40 12 -38 L 20 -28 Z" fill="{GLASS}"/>\n'
            '<path d="M 0 -28 L 0 -12" stroke="#000000" stroke-opacity="0.2" stroke-width="1.2"/>\n'
            '<rect x="32" y="-24" width="6" height="5" rx="2" fill="#FFE58A"/>\n'
            f'<rect x="-38" y="-24" width="4" height="6" rx="1.5" fill="{RED}"/>\n'
            + roof +
            f'<circle cx="-22" cy="-7" r="8" fill="{EYE}"/><circle cx="-22" cy="-7" r="3.5" fill="#B9C9D6"/>\n'
            f'<circle cx="22" cy="-7" r="8" fill="{EYE}"/><circle cx="22" cy="-7" r="3.5" fill="#B9C9D6"/>\n')


def police_car():
    """The patrol car with its light bar and loudspeaker, driving right."""
    extra = (f'<rect x="-38" y="-21" width="76" height="6" fill="{SIGN_BLUE}"/>\n'
             f'<rect x="-9" y="-49" width="8" height="5" rx="2" fill="{SIGN_BLUE}"/>\n'
             f'<rect x="-1" y="-49" width="8" height="5" rx="2" fill="{RED}"/>\n'
             '<path d="M 8 -47 L 16 -51 L 16 -43 Z" fill="#9DB1C3" stroke="#5B6E80" stroke-width="1"/>\n'
             f'<path d="M 21 -53 Q 25 -47 21 -41 M 27 -57 Q 33 -47 27 -37 M 33 -61 Q 41 -47 33 -33" fill="none" '
             f'stroke="{YELLOW}" stroke-width="2.4" stroke-linecap="round"/>\n')
    return car_side('#F4F8FB', extra)


def car_rear(colour):
    """A car seen from behind, driving away from us, wheels on the origin."""
    return ('<ellipse cx="0" cy="0" rx="31" ry="4" fill="#14283D" opacity="0.3"/>\n'
            f'<rect x="-25" y="-11" width="10" height="11" rx="2.5" fill="{EYE}"/>\n'
            f'<rect x="15" y="-11" width="10" height="11" rx="2.5" fill="{EYE}"/>\n'
            f'<path d="M -20 -30 L -15 -46 Q -14 -48 -11 -48 L 11 -48 Q 14 -48 15 -46 L 20 -30 Z" fill="{colour}"/>\n'
            f'<rect x="-27" y="-32" width="54" height="23" rx="7" fill="{colour}"/>\n'
            f'<path d="M -15.5 -32 L -12 -44 L 12 -44 L 15.5 -32 Z" fill="{GLASS}"/>\n'
            f'<rect x="-24" y="-27" width="9" height="5" rx="2" fill="{RED}"/>\n'
            f'<rect x="15" y="-27" width="9" height="5" rx="2" fill="{RED}"/>\n'
            f'<rect x="-8" y="-21" width="16" height="6" rx="1" fill="#FFFFFF" stroke="{KERB}" stroke-width="1"/>\n'
            '<rect x="-27" y="-13" width="54" height="4" rx="2" fill="#000000" opacity="0.18"/>\n')


TRAM = '#E8505B'
TRAM_BAND = '#FFF3E0'


def tram_side():
    """A tram seen from its side, driving to the right, wheels on the origin."""
    s = ('<ellipse cx="0" cy="0" rx="66" ry="4" fill="#14283D" opacity="0.3"/>\n'
         '<path d="M -12 -56 L -4 -68 L 4 -56" fill="none" stroke="#5B6E80" stroke-width="2"/>\n'
         '<rect x="-14" y="-70" width="28" height="3" rx="1.5" fill="#5B6E80"/>\n'
         f'<rect x="-62" y="-56" width="124" height="50" rx="10" fill="{TRAM}"/>\n'
         f'<rect x="-62" y="-24" width="124" height="7" fill="{TRAM_BAND}"/>\n')
    for i in range(5):
        s += f'<rect x="{-54 + i * 22}" y="-49" width="16" height="18" rx="3" fill="{GLASS}"/>\n'
    s += (f'<path d="M 56 -49 L 60 -49 Q 62 -49 62 -45 L 62 -31 L 56 -31 Z" fill="{GLASS}"/>\n'
          '<rect x="57" y="-15" width="5" height="5" rx="2" fill="#FFE58A"/>\n'
          f'<circle cx="-40" cy="-5" r="6" fill="{EYE}"/><circle cx="-26" cy="-5" r="6" fill="{EYE}"/>\n'
          f'<circle cx="26" cy="-5" r="6" fill="{EYE}"/><circle cx="40" cy="-5" r="6" fill="{EYE}"/>\n')
    return s


def tram_rear():
    """A tram seen from behind, driving away from us, wheels on the origin."""
    return ('<ellipse cx="0" cy="0" rx="30" ry="4" fill="#14283D" opacity="0.3"/>\n'
            '<path d="M -10 -66 L 0 -78 L 10 -66" fill="none" stroke="#5B6E80" stroke-width="2"/>\n'
            '<rect x="-12" y="-80" width="24" height="3" rx="1.5" fill="#5B6E80"/>\n'
            f'<rect x="-26" y="-68" width="52" height="62" rx="10" fill="{TRAM}"/>\n'
            f'<rect x="-20" y="-60" width="40" height="24" rx="4" fill="{GLASS}"/>\n'
            f'<rect x="-26" y="-28" width="52" height="7" fill="{TRAM_BAND}"/>\n'
            f'<rect x="-21" y="-16" width="8" height="5" rx="2" fill="{RED}"/>\n'
            f'<rect x="13" y="-16" width="8" height="5" rx="2" fill="{RED}"/>\n'
            f'<rect x="-22" y="-7" width="10" height="7" rx="2" fill="{EYE}"/>\n'
            f'<rect x="12" y="-7" width="10" height="7" rx="2" fill="{EYE}"/>\n')


# ---------------------------------------------------------------- the street

def tree(x, y, r=16):
    return (f'<rect x="{f(x - 2.5)}" y="{f(y - r * 0.9)}" width="5" height="{f(r * 0.9)}" fill="#7A5A3C"/>\n'
            f'<circle cx="{f(x)}" cy="{f(y - r * 1.5)}" r="{f(r)}" fill="#5DB86A"/>\n'
            f'<circle cx="{f(x - r * 0.35)}" cy="{f(y - r * 1.75)}" r="{f(r * 0.45)}" fill="#7CCB84"/>\n')


def house(x, y, w, h, colour, roof):
    """A small house standing on (x .. x+w, y)."""
    s = (f'<rect x="{f(x)}" y="{f(y - h)}" width="{f(w)}" height="{f(h)}" rx="3" fill="{colour}"/>\n'
         f'<path d="M {f(x - 5)} {f(y - h + 2)} L {f(x + w / 2)} {f(y - h - 20)} L {f(x + w + 5)} {f(y - h + 2)} Z" '
         f'fill="{roof}"/>\n')
    for i in range(int((w - 8) // 20)):
        s += (f'<rect x="{f(x + 8 + i * 20)}" y="{f(y - h + 9)}" width="12" height="12" rx="2" '
              f'fill="#E6F2FA" stroke="#FFFFFF" stroke-width="1.5"/>\n')
    return s


class Crossing:
    """Two roads crossing at (cx, cy): a horizontal one, 80 wide, and one
    running up and down, 90 wide. Lanes: westbound above the horizontal
    road's middle line, eastbound below it; southbound left of the other
    road's middle line, northbound right of it. Without the vertical road
    it is a plain street. stop_lines: the stop lines before the zebras.
    rails: tram rails in the 'eastbound', 'westbound' or 'northbound' lane,
    or 'northbound-left': a northbound track with a branch turning left
    into the westbound lane."""

    def __init__(self, cx=250, cy=122, vertical=True, stop_lines=True, rails=None):
        self.cx, self.cy, self.vertical = cx, cy, vertical
        self.stop_lines, self.rails = stop_lines, rails
        self.top, self.bottom = cy - 40, cy + 40
        self.left, self.right = cx - 45, cx + 45

    # middles of the four lanes
    def eastbound_y(self):
        return self.cy + 20

    def westbound_y(self):
        return self.cy - 20

    def northbound_x(self):
        return self.cx + 22

    def southbound_x(self):
        return self.cx - 22

    # the four zebras: (middle x, middle y), and their two ends
    def zebra(self, where):
        return {'west': (self.left - 19, self.cy), 'east': (self.right + 19, self.cy),
                'north': (self.cx, self.top - 19), 'south': (self.cx, self.bottom + 19)}[where]

    def zebra_box(self, where):
        x, y = self.zebra(where)
        if where in ('west', 'east'):
            return x - 15, self.top, 30, self.bottom - self.top
        return self.left, y - 15, self.right - self.left, 30

    def draw(self):
        cx, top, bottom, left, right = self.cx, self.top, self.bottom, self.left, self.right
        s = f'<rect x="0" y="0" width="{W}" height="{H}" fill="{GRASS}"/>\n'
        s += f'<rect x="0" y="{f(top - 12)}" width="{W}" height="{f(bottom - top + 24)}" fill="{PAVEMENT}"/>\n'
        if self.vertical:
            s += f'<rect x="{f(left - 12)}" y="0" width="{f(right - left + 24)}" height="{H}" fill="{PAVEMENT}"/>\n'
        s += f'<rect x="0" y="{f(top - 2)}" width="{W}" height="{f(bottom - top + 4)}" fill="{KERB}"/>\n'
        if self.vertical:
            s += f'<rect x="{f(left - 2)}" y="0" width="{f(right - left + 4)}" height="{H}" fill="{KERB}"/>\n'
        s += f'<rect x="0" y="{f(top)}" width="{W}" height="{f(bottom - top)}" fill="{ROAD}"/>\n'
        if self.vertical:
            s += f'<rect x="{f(left)}" y="0" width="{f(right - left)}" height="{H}" fill="{ROAD}"/>\n'
        s += self.markings()
        if self.rails in ('eastbound', 'westbound', 'eastbound-right'):
            lane = self.westbound_y() if self.rails == 'westbound' else self.eastbound_y()
            for y in (lane - 7, lane + 7):
                s += f'<rect x="0" y="{f(y - 1.5)}" width="{W}" height="3" fill="{RAIL}"/>\n'
        elif self.rails in ('northbound', 'northbound-left'):
            for x in (self.northbound_x() - 7, self.northbound_x() + 7):
                s += f'<rect x="{f(x - 1.5)}" y="0" width="3" height="{H}" fill="{RAIL}"/>\n'
        if self.rails == 'eastbound-right':
            # quarter ellipses round the corner (left, bottom), on down the southbound lane
            for k in (-7, 7):
                rx, ry = self.southbound_x() - k - left, bottom - (self.eastbound_y() + k)
                s += (f'<path d="M 0 {f(bottom - ry)} L {f(left)} {f(bottom - ry)} A {f(rx)} {f(ry)} 0 0 1 '
                      f'{f(left + rx)} {f(bottom)} L {f(left + rx)} {f(H)}" fill="none" stroke="{RAIL}" stroke-width="3"/>\n')
        if self.rails == 'northbound-left':
            # quarter ellipses round the corner (left, bottom), on into the westbound lane
            for k in (-7, 7):
                rx, ry = self.northbound_x() + k - left, bottom - (self.westbound_y() - k)
                s += (f'<path d="M {f(left + rx)} {f(bottom)} A {f(rx)} {f(ry)} 0 0 0 {f(left)} {f(bottom - ry)} '
                      f'L 0 {f(bottom - ry)}" fill="none" stroke="{RAIL}" stroke-width="3"/>\n')
        return s

    def markings(self):
        cx, cy, top, bottom, left, right = self.cx, self.cy, self.top, self.bottom, self.left, self.right
        s = f'<g fill="{MARKING}" opacity="0.9">\n'
        # middle lines, dashed, stopping short of the crossings
        west_end = left - 84 if self.vertical else W
        x = 8
        while x + 22 <= west_end:
            s += f'<rect x="{f(x)}" y="{f(cy - 1.5)}" width="22" height="3" rx="1.5"/>\n'
            x += 38
        if self.vertical:
            x = right + 84
            while x + 22 <= W:
                s += f'<rect x="{f(x)}" y="{f(cy - 1.5)}" width="22" height="3" rx="1.5"/>\n'
                x += 38
            for y0, y1 in ((0, top - 36), (bottom + 36, H)):
                y = y0 + 4
                while y + 14 <= y1:
                    s += f'<rect x="{f(cx - 1.5)}" y="{f(y)}" width="3" height="14" rx="1.5"/>\n'
                    y += 26
            # zebras on the four approaches and the stop lines before them
            for zx in (left - 32, right + 6):
                for i in range(8):
                    s += f'<rect x="{f(zx)}" y="{f(top + 3 + i * 10)}" width="26" height="5" rx="1.5"/>\n'
            for zy in (top - 32, bottom + 6):
                for i in range(9):
                    s += f'<rect x="{f(left + 3 + i * 10)}" y="{f(zy)}" width="5" height="26" rx="1.5"/>\n'
            if self.stop_lines:
                s += (f'<rect x="{f(left - 40)}" y="{f(cy + 2)}" width="3" height="37"/>\n'
                      f'<rect x="{f(right + 37)}" y="{f(top + 1)}" width="3" height="37"/>\n'
                      f'<rect x="{f(cx + 2)}" y="{f(bottom + 37)}" width="42" height="3"/>\n'
                      f'<rect x="{f(left + 1)}" y="{f(top - 40)}" width="42" height="3"/>\n')
        s += '</g>\n'
        return s

    def corners(self, houses=True):
        """Houses and trees in the corners around the crossing."""
        s = ''
        if houses:
            s += house(28, self.top - 16, 66, 34, '#F3D9A4', '#D9825B')
            s += house(self.right + 52, self.top - 16, 50, 30, '#D6E6F2', '#5C8DB8')
        s += tree(128, self.top - 16, 14) + tree(self.right + 136, self.top - 14, 15)
        s += tree(460, self.top - 20, 13)
        s += tree(40, H - 12, 16) + tree(150, H - 16, 13)
        s += tree(self.right + 70, H - 14, 14) + tree(455, H - 10, 17)
        return s

    def highlight(self, where):
        """A soft glow under the zebra the question is about."""
        x, y, w, h = self.zebra_box(where)
        return (f'<rect x="{f(x - 3)}" y="{f(y - 3)}" width="{f(w + 6)}" height="{f(h + 6)}" rx="6" '
                f'fill="{YELLOW}" fill-opacity="0.22" stroke="{YELLOW}" stroke-width="3"/>\n')

    def badges(self, numbers):
        """Numbers on the zebras; numbers maps a number to its zebra."""
        # at the ends of the zebras away from the controller's arms
        places = {'west': (self.left - 19, self.bottom - 14), 'north': (self.left + 14, self.top - 19),
                  'east': (self.right + 19, self.bottom - 14), 'south': (self.left + 14, self.bottom + 19)}
        return ''.join(badge(n, *places[z]) for n, z in sorted(numbers.items()))


def badge(n, x, y, r=10):
    return (f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r + 2)}" fill="#FFFFFF"/>\n'
            f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="{NAVY}"/>\n'
            f'<text x="{f(x)}" y="{f(y + r * 0.5)}" font-family="Andika" font-weight="bold" '
            f'font-size="{f(r * 1.45)}" text-anchor="middle" fill="#FFFFFF">{n}</text>\n')


def traffic_light(x, y, lit):
    """A traffic light on a post standing at (x, y); lit is 'red' or 'green'."""
    colours = {'red': ('#E8404F', '#5A3B40', '#2F4A3D'), 'green': ('#5A3B40', '#5A5238', '#3DDB7B')}[lit]
    s = (f'<rect x="{f(x - 2.5)}" y="{f(y - 70)}" width="5" height="70" fill="#5B6E80"/>\n'
         f'<rect x="{f(x - 8)}" y="{f(y - 3)}" width="16" height="5" rx="2" fill="#46596B"/>\n'
         f'<rect x="{f(x - 10)}" y="{f(y - 112)}" width="20" height="50" rx="6" fill="{NAVY}"/>\n')
    for i, c in enumerate(colours):
        s += f'<circle cx="{f(x)}" cy="{f(y - 102 + i * 15)}" r="5.5" fill="{c}"/>\n'
    if lit == 'green':
        s += f'<circle cx="{f(x)}" cy="{f(y - 72)}" r="9" fill="#3DDB7B" opacity="0.3"/>\n'
    return s


def sign_post(x, y, face, height=58):
    """A road sign on a post standing at (x, y); face is drawn around (0, 0)."""
    return (f'<rect x="{f(x - 2)}" y="{f(y - height)}" width="4" height="{height}" fill="#5B6E80"/>\n'
            f'<rect x="{f(x - 6)}" y="{f(y - 2)}" width="12" height="4" rx="2" fill="#46596B"/>\n'
            + place(face, x, y - height))


def stop_line_sign_face():
    """The square blue sign "stop line": the word and the line under it."""
    return (f'<rect x="-15" y="-15" width="30" height="30" rx="3" fill="#FFFFFF"/>\n'
            f'<rect x="-13" y="-13" width="26" height="26" rx="2" fill="{SIGN_BLUE}"/>\n'
            '<text x="0" y="1" font-family="Andika" font-weight="bold" font-size="9" '
            'text-anchor="middle" fill="#FFFFFF">СТОП</text>\n'
            '<rect x="-10" y="5" width="20" height="4" fill="#FFFFFF"/>\n')


def pedestrian_light(x, y):
    """A pedestrian light on a post standing at (x, y): the red man dark,
    the green man lit."""
    def man(cy, colour):
        return (f'<circle cx="{f(x)}" cy="{f(cy - 6)}" r="2" fill="{colour}"/>\n'
                f'<path d="M {f(x)} {f(cy - 3.5)} L {f(x)} {f(cy + 2)} M {f(x)} {f(cy + 2)} L {f(x - 3)} {f(cy + 7)} '
                f'M {f(x)} {f(cy + 2)} L {f(x + 3)} {f(cy + 7)} M {f(x)} {f(cy - 2)} L {f(x - 3.5)} {f(cy + 1)} '
                f'M {f(x)} {f(cy - 2)} L {f(x + 3.5)} {f(cy)}" fill="none" stroke="{colour}" stroke-width="1.8" '
                'stroke-linecap="round"/>\n')
    return (f'<rect x="{f(x - 2.5)}" y="{f(y - 60)}" width="5" height="60" fill="#5B6E80"/>\n'
            f'<rect x="{f(x - 8)}" y="{f(y - 3)}" width="16" height="5" rx="2" fill="#46596B"/>\n'
            f'<rect x="{f(x - 11)}" y="{f(y - 96)}" width="22" height="40" rx="5" fill="{NAVY}"/>\n'
            f'<circle cx="{f(x)}" cy="{f(y - 86)}" r="8" fill="#5A3B40"/>\n' + man(y - 86, '#8A5A60')
            + f'<circle cx="{f(x)}" cy="{f(y - 66)}" r="8" fill="#2E5A44"/>\n'
            + f'<circle cx="{f(x)}" cy="{f(y - 66)}" r="11" fill="#3DDB7B" opacity="0.3"/>\n'
            + man(y - 66, '#3DDB7B'))


def lane_arrow_left(x, y):
    """The lane marking "turn left" painted in an eastbound lane, its
    shaft starting at (x, y)."""
    return (f'<g fill="{MARKING}" opacity="0.9">\n'
            f'<path d="M {f(x)} {f(y - 2)} L {f(x + 18)} {f(y - 2)} L {f(x + 18)} {f(y - 10)} '
            f'L {f(x + 14)} {f(y - 10)} L {f(x + 21)} {f(y - 17)} L {f(x + 28)} {f(y - 10)} '
            f'L {f(x + 24)} {f(y - 10)} L {f(x + 24)} {f(y + 2)} L {f(x)} {f(y + 2)} Z"/>\n</g>\n')


def motion_lines(x, y):
    """Speed lines behind a vehicle moving to the right, its back at x."""
    return ''.join(line(x - 8 - i * 3, y - 30 + i * 9, x - 24 - i * 3, y - 30 + i * 9, '#FFFFFF', 2.4)
                   for i in range(3))


# ---------------------------------------------------------------- arrows

ARROW_FILL = YELLOW
ARROW_EDGE = NAVY_DARK
ARROW_HALF = 7.5  # half the width of an arrow's outline


class Arrow:
    """A wide arrow: a shaft of straight and quadratic pieces and a head at
    its end. start is (x, y); pieces are ('L', x, y) or ('Q', cx, cy, x, y)."""

    def __init__(self, start, pieces, head_length=15, head_half_width=12):
        self.start, self.pieces = start, pieces
        self.head_length, self.head_half_width = head_length, head_half_width

    def path_data(self):
        d = f'M {f(self.start[0])} {f(self.start[1])}'
        for p in self.pieces:
            d += ' ' + p[0] + ' ' + ' '.join(f(v) for v in p[1:])
        return d

    def end_direction(self):
        last = self.pieces[-1]
        before = self.pieces[-2][-2:] if len(self.pieces) > 1 else self.start
        fx, fy = (last[1], last[2]) if last[0] == 'Q' else before
        x, y = last[-2], last[-1]
        length = math.hypot(x - fx, y - fy)
        return x, y, (x - fx) / length, (y - fy) / length

    def head(self):
        x, y, dx, dy = self.end_direction()
        tip = (x + dx * self.head_length, y + dy * self.head_length)
        a = (x - dy * self.head_half_width, y + dx * self.head_half_width)
        b = (x + dy * self.head_half_width, y - dx * self.head_half_width)
        return tip, a, b

    def shaft_points(self, step=2.0):
        """Points along the shaft, at most step apart."""
        points = [self.start]
        x0, y0 = self.start
        for p in self.pieces:
            if p[0] == 'L':
                x1, y1 = p[1], p[2]
                n = max(1, int(math.hypot(x1 - x0, y1 - y0) / step))
                points += [(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n) for i in range(1, n + 1)]
            else:
                qx, qy, x1, y1 = p[1:]
                n = max(1, int((math.hypot(qx - x0, qy - y0) + math.hypot(x1 - qx, y1 - qy)) / step))
                for i in range(1, n + 1):
                    t = i / n
                    points.append(((1 - t) ** 2 * x0 + 2 * (1 - t) * t * qx + t * t * x1,
                                   (1 - t) ** 2 * y0 + 2 * (1 - t) * t * qy + t * t * y1))
            x0, y0 = points[-1]
        return points

    def head_points(self, step=2.0):
        tip, a, b = self.head()
        points = []
        for (x0, y0), (x1, y1) in ((tip, a), (a, b), (b, tip)):
            n = max(1, int(math.hypot(x1 - x0, y1 - y0) / step))
            points += [(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n) for i in range(n)]
        # the middle of the head, for a controller smaller than the head
        points.append(((tip[0] + a[0] + b[0]) / 3, (tip[1] + a[1] + b[1]) / 3))
        return points


def check_arrows(arrows_, outline, what):
    """Raises ArrowCrossesController when an arrow (its shaft with its
    outline stroke, its head with its edge) touches the outline."""
    for n, a in enumerate(arrows_, 1):
        for x, y in a.shaft_points():
            if clearance(x, y, outline) < ARROW_HALF:
                raise ArrowCrossesController(f'{what}: arrow {n} crosses the controller at ({f(x)}, {f(y)})')
        for x, y in a.head_points():
            if clearance(x, y, outline) < 2:
                raise ArrowCrossesController(f'{what}: arrow {n} crosses the controller at ({f(x)}, {f(y)})')


def draw_arrows(arrows_):
    """Outlines first so that arrows from one start merge."""
    def head_data(a):
        tip, p, q = a.head()
        return f'M {f(tip[0])} {f(tip[1])} L {f(p[0])} {f(p[1])} L {f(q[0])} {f(q[1])} Z'
    s = '<g opacity="0.95">\n'
    for a in arrows_:
        s += (f'<path d="{a.path_data()}" fill="none" stroke="{ARROW_EDGE}" stroke-width="{f(2 * ARROW_HALF)}" '
              'stroke-linecap="round" stroke-linejoin="round"/>\n'
              f'<path d="{head_data(a)}" fill="{ARROW_EDGE}" stroke="{ARROW_EDGE}" stroke-width="4" '
              'stroke-linejoin="round"/>\n')
    for a in arrows_:
        s += (f'<path d="{a.path_data()}" fill="none" stroke="{ARROW_FILL}" stroke-width="9" '
              'stroke-linecap="round" stroke-linejoin="round"/>\n'
              f'<path d="{head_data(a)}" fill="{ARROW_FILL}"/>\n')
    return s + '</g>\n'


def palm(x, y, size=1.0, colour='#FFFFFF'):
    """A raised open hand, "stop!", around (x, y); about 30 high at size 1."""
    body = (f'<rect x="-8" y="-4" width="17" height="17" rx="6" fill="{colour}"/>\n'
            f'<rect x="-8" y="-15" width="4" height="16" rx="2" fill="{colour}"/>\n'
            f'<rect x="-3.5" y="-17" width="4" height="18" rx="2" fill="{colour}"/>\n'
            f'<rect x="1" y="-16" width="4" height="17" rx="2" fill="{colour}"/>\n'
            f'<rect x="5.5" y="-13" width="4" height="15" rx="2" fill="{colour}"/>\n'
            f'<path d="M -5 8 L -12.5 -1" stroke="{colour}" stroke-width="4.5" stroke-linecap="round"/>\n')
    return place(body, x, y, size)


def stop_badge(x, y):
    """The "stop" of the graphic variants: a white raised hand on a red
    rounded square, which is no road sign."""
    return (f'<rect x="{f(x - 17)}" y="{f(y - 17)}" width="34" height="34" rx="8" fill="{RED}" '
            'stroke="#FFFFFF" stroke-width="2.5"/>\n' + palm(x, y + 1, 0.8))


# Where the vehicle of a graphic-variant question waits, and the frame of
# its arrows: start (x, y), forward (fx, fy) and its right hand (rx, ry).
APPROACHES = {
    'left': ((132, 142), (1, 0), (0, 1)),
    'below': ((272, 196), (0, -1), (1, 0)),
    'right': ((372, 102), (-1, 0), (0, -1)),
}


def approach_arrows(side, ways):
    """Arrows of ways ('straight', 'right', 'left', 'uturn') from a
    vehicle waiting on side ('left', 'below', 'right' of the picture). The
    turn round bends left short of the left turn and comes back beside the
    vehicle's own lane."""
    (ox, oy), (fx, fy), (rx, ry) = APPROACHES[side]

    def at(forward, right):
        return ox + fx * forward + rx * right, oy + fy * forward + ry * right

    shapes = {
        'straight': Arrow((ox, oy), [('L',) + at(34, 0)]),
        'right': Arrow((ox, oy), [('L',) + at(14, 0), ('Q',) + at(30, 0) + at(30, 16), ('L',) + at(30, 20)]),
        'left': Arrow((ox, oy), [('L',) + at(14, 0), ('Q',) + at(30, 0) + at(30, -16), ('L',) + at(30, -20)]),
        'uturn': Arrow((ox, oy), [('L',) + at(4, 0), ('Q',) + at(18, 0) + at(18, -16),
                                  ('Q',) + at(18, -32) + at(4, -32), ('L',) + at(0, -32)], 12, 10),
    }
    return [shapes[w] for w in ways]


ANSWER_MEANS = {
    'GO': 'the child crosses here', 'WAIT': 'the child waits on the pavement',
    'WATCH': 'waiting and looking at the controller', 'LOOK': 'the child looks both ways, then crosses',
    'Z0': 'nobody crosses', 'S': 'straight on', 'R': 'right', 'L': 'left', 'SR': 'straight on or right',
    'ALL': 'every way and turning round', 'STOP': 'the vehicle stays',
    'MID': 'stopping in the middle of the crossing', 'LINE': 'stopping before the stop line',
    'ZEBRA': 'stopping on the zebra', 'AFTER': 'stopping beyond the crossing or the controller',
    'EDGE': 'stopping on the edge of the zebra', 'BEFORE': 'stopping before the zebra or the controller',
    'NEXT': 'driving on to the next crossing', 'NOTICED': 'stopping where the signal is seen',
    'HERE': 'stopping where one is', 'SHOWN': 'stopping where the controller shows', 'ACROSS': 'finishing the crossing', 'TOHIM': 'walking to the controller',
    'ON': 'driving on calmly', 'BACK': 'backing up',
}
for _n in range(1, 5):
    ANSWER_MEANS[f'Z{_n}'] = f'crossing by zebra {_n}'
ANSWER_MEANS['Z13'] = 'crossing by zebras 1 and 3'
ANSWER_MEANS['Z24'] = 'crossing by zebras 2 and 4'

VARIANT_WAYS = {1: ['straight'], 2: ['right'], 3: ['straight', 'right'], 4: ['uturn', 'left', 'straight', 'right'],
                5: []}
VARIANT_MOVES = {1: 'may go straight on', 2: 'may turn right', 3: 'may go straight on or turn right',
                 4: 'may go in every direction and turn round',
                 5: 'has to stop'}


def overlay(side, variant):
    """Drawn over the question picture while variant is selected."""
    if variant == 5:
        return vehicle_stop(*APPROACHES[side][:2])
    return draw_arrows(approach_arrows(side, VARIANT_WAYS[variant]))


# ---------------------------------------------------------------- after the answer
#
# What the quiz draws over the question picture after the answer, one
# picture a variant (the ticket's AnswerGraph): the way the variant means,
# in the arrows' yellow, which the quiz turns green for the right one. A
# walker's way is an arrow along his zebra, a vehicle's its arrows, and
# "wait" or "stop" a bar across the way with a hand on a yellow square.

def bar(x1, y1, x2, y2):
    """A wide yellow bar with the arrows' edge: a place to stop at."""
    return (line(x1, y1, x2, y2, ARROW_EDGE, 11) + line(x1, y1, x2, y2, ARROW_FILL, 6.5))


def wait_badge(x, y):
    """"Wait here": a dark raised hand on a yellow rounded square."""
    return (f'<rect x="{f(x - 13)}" y="{f(y - 13)}" width="26" height="26" rx="6" fill="{ARROW_FILL}" '
            f'stroke="{ARROW_EDGE}" stroke-width="2.5"/>\n' + palm(x, y + 1, 0.62, ARROW_EDGE))


def vehicle_stop(start, forward):
    """A vehicle waiting at start, facing forward, stays: a bar across its
    lane just in front of it and the hand above the bar."""
    (ox, oy), (fx, fy) = start, forward
    bx, by = ox + fx * 6, oy + fy * 6
    return ('<g opacity="0.95">\n' + bar(bx - fy * 16, by - fx * 16, bx + fy * 16, by + fx * 16)
            + wait_badge(ox + fx * 24, oy + fy * 24) + '</g>\n')


def walk_arrow(c, zebra):
    """The child's way along the zebra, from the end where the child waits
    (see zebra_scene) to the far pavement."""
    x, y = c.zebra(zebra)
    if zebra in ('west', 'east'):
        return Arrow((x, c.bottom - 30), [('L', x, c.top - 2)], 13, 11)
    y = c.top - 26 if zebra == 'north' else y  # above the controller's cap
    return Arrow((c.left + 4, y), [('L', c.right - 6, y)], 13, 11)


def wait_at(c, zebra):
    """The child stays on the pavement: a bar along the kerb at the zebra's
    start and the hand on it."""
    x, y = c.zebra(zebra)
    if zebra in ('west', 'east'):
        s = bar(x - 15, c.bottom - 4, x + 15, c.bottom - 4) + wait_badge(x, c.bottom - 24)
    else:
        y = c.top - 26 if zebra == 'north' else y
        s = bar(c.left + 3, y - 14, c.left + 3, y + 14) + wait_badge(c.left + 22, y)
    return '<g opacity="0.95">\n' + s + '</g>\n'


def look_both_ways(x, y):
    """Two curved arrows from the child's head, to the left and to the
    right: look both ways first."""
    return draw_arrows([Arrow((x - 6, y), [('Q', x - 20, y - 12, x - 30, y - 2)], 9, 7),
                        Arrow((x + 6, y), [('Q', x + 20, y - 12, x + 30, y - 2)], 9, 7)])


def watch_line(x1, y1, x2, y2):
    """Dots from a road user to the controller and a ring round him: look
    at him and do as he shows."""
    n = 7
    dots = ''.join(f'<circle cx="{f(x1 + (x2 - x1) * i / n)}" cy="{f(y1 + (y2 - y1) * i / n)}" r="4.4" '
                   f'fill="{ARROW_FILL}" stroke="{ARROW_EDGE}" stroke-width="1.4"/>\n' for i in range(1, n))
    return dots


def arrows_of(arrows_):
    return draw_arrows(arrows_), arrows_


def walker_answer(zebra, c=None):
    """{key: (drawing, arrows)} of a walker's variants at zebra: GO, WAIT,
    WATCH (wait and look at the controller), LOOK (look both ways, then go)."""
    c = c or Crossing()
    go = walk_arrow(c, zebra)
    x, y = c.zebra(zebra)
    head = (x, c.bottom - 20) if zebra in ('west', 'east') else (c.left - 12, y - 38)
    return {'GO': arrows_of([go]), 'WAIT': (wait_at(c, zebra), []),
            'WATCH': (wait_at(c, zebra) + watch_line(head[0], head[1], c.cx, c.cy + 34 - 60), []),
            'LOOK': (look_both_ways(*head) + draw_arrows([go]), [go])}


def zebras_answer(numbers):
    """{key: (drawing, arrows)} of a "which zebras" task: Z13 the zebras 1
    and 3, Z0 none (every child waits)."""
    c = Crossing()
    out = {'Z0': (''.join(wait_at(c, z) for z in ('west', 'south', 'east', 'north')), [])}
    for key in ('Z1', 'Z2', 'Z3', 'Z4', 'Z13', 'Z24'):
        out[key] = arrows_of([walk_arrow(c, numbers[int(d)]) for d in key[1:]])
    return out


WAY_KEYS = {'S': ['straight'], 'R': ['right'], 'L': ['left'], 'SR': ['straight', 'right'],
            'ALL': ['uturn', 'left', 'straight', 'right']}


def vehicle_answer(start, forward, right):
    """{key: drawing} of a vehicle's ways from start: S straight, R right,
    L left, SR straight and right, ALL every way, STOP."""
    (ox, oy), (fx, fy), (rx, ry) = start, forward, right

    def at(a, b):
        return ox + fx * a + rx * b, oy + fy * a + ry * b

    shapes = {
        'straight': Arrow((ox, oy), [('L',) + at(34, 0)]),
        'right': Arrow((ox, oy), [('L',) + at(14, 0), ('Q',) + at(30, 0) + at(30, 16), ('L',) + at(30, 20)]),
        'left': Arrow((ox, oy), [('L',) + at(14, 0), ('Q',) + at(30, 0) + at(30, -16), ('L',) + at(30, -20)]),
        'uturn': Arrow((ox, oy), [('L',) + at(4, 0), ('Q',) + at(18, 0) + at(18, -16),
                                  ('Q',) + at(18, -32) + at(4, -32), ('L',) + at(0, -32)], 12, 10),
    }
    out = {key: arrows_of([shapes[w] for w in ways]) for key, ways in WAY_KEYS.items()}
    out['STOP'] = (vehicle_stop(start, forward), [])
    return out


TRAM_FRONT = {
    'left': ((132, 142), (1, 0), (0, 1)),
    'right': ((372, 102), (-1, 0), (0, -1)),
    'below': ((272, 174), (0, -1), (1, 0)),
}


def stop_place(x, y):
    """A vehicle in the lane at height y stops at x: a wide bar across the
    lane (no hand: places a few steps apart must not cover each other)."""
    return ('<g opacity="0.95">\n' + line(x, y - 17, x, y + 17, ARROW_EDGE, 15)
            + line(x, y - 17, x, y + 17, ARROW_FILL, 10) + '</g>\n', [])


def straight_on(x1, x2, y):
    a = Arrow((x1, y), [('L', x2, y)])
    return arrows_of([a])


# ---------------------------------------------------------------- scenes
#
# A scene returns (drawing, outline of the controller in picture
# coordinates).

CAR = '#F57C3A'        # the car the question is about
OTHER_CARS = ('#4F9BD9', '#3DB37B')


def car_on_left(c, x=None):
    return place(car_side(CAR), c.left - 98 if x is None else x, c.eastbound_y() + 15)


def car_below(c):
    return place(car_rear(CAR), c.northbound_x(), H - 6, 0.85)


def car_on_right(c):
    return place(car_side(CAR), c.right + 120, c.westbound_y() + 14, mirror=True)


def controller(view, pose, x, y, scale=0.8, tool='baton'):
    if view == 'front':
        body, outline = controller_front(pose, tool)
        mirror = False
    elif view == 'back':
        body, outline = controller_back(pose, tool)
        mirror = False
    else:
        body, outline = controller_profile(pose, view)
        mirror = view == 'right'
    return place(body, x, y, scale, mirror), placed_outline(outline, x, y, scale, mirror)


def at_crossing(c, view, pose, scale=0.8, lift=8, tool='baton'):
    return controller(view, pose, c.cx, c.cy + lift, scale, tool)


def direction_scene(view, pose, side, extra=''):
    """A car waiting on side for a direction question."""
    c = Crossing()
    s = c.draw() + c.corners() + extra
    s += {'left': car_on_left, 'below': car_below, 'right': car_on_right}[side](c)
    man, outline = at_crossing(c, view, pose)
    return s + man, outline


def zebra_scene(view, pose, you_at=None, numbers=None, extra='', tool='baton'):
    """The controller standing low in the crossing so that all four zebras
    show; numbers ({number: zebra}) puts 1 to 4 on them, you_at puts the
    child the question speaks to at the start of that zebra and lights it
    up."""
    c = Crossing()
    s = c.draw() + c.corners()
    if you_at:
        s += c.highlight(you_at)
    if numbers:
        s += c.badges(numbers)
    s += extra
    man, outline = at_crossing(c, view, pose, 0.66, 34, tool)
    kids = ''
    if you_at:
        x, y = c.zebra(you_at)
        start = {'west': (x, c.bottom + 16), 'east': (x, c.bottom + 16),
                 'north': (c.left - 12, y + 4), 'south': (c.left - 12, y + 6)}[you_at]
        kids = place(child(YOU), start[0], start[1], 0.8)
    # the child stands in front of the controller when it is below him
    return s + (man + kids if you_at != 'north' else kids + man), outline


def scene_q01():
    c = Crossing()
    s = c.draw() + c.corners()
    s += place(child('#E8566A'), c.left - 20, c.top - 14, 0.85)
    s += place(child('#3DB37B', '#3A2A1C'), c.right + 30, c.bottom + 34, 0.85)
    s += car_on_left(c, c.left - 86) + car_below(c)
    s += place(car_side(OTHER_CARS[0]), c.right + 86, c.westbound_y() + 14, mirror=True)
    man, outline = at_crossing(c, 'front', 'up', 0.74)
    return s + man, outline


def scene_q05():
    c = Crossing()
    s = c.draw() + c.corners()
    s += place(child('#E8566A'), c.left - 22, c.top - 14, 0.85)
    s += place(car_side(OTHER_CARS[1]), c.left - 86, c.eastbound_y() + 15)
    s += place(car_side(OTHER_CARS[0]), c.right + 86, c.westbound_y() + 14, mirror=True)
    man, outline = at_crossing(c, 'front', 'whistle')
    return s + man, outline


def far_street(c):
    s = c.draw()
    s += house(24, c.top - 16, 66, 34, '#F3D9A4', '#D9825B') + tree(120, c.top - 16, 14)
    s += house(170, c.top - 16, 50, 30, '#D6E6F2', '#5C8DB8') + tree(460, c.top - 20, 13)
    s += tree(150, H - 16, 13) + tree(245, H - 12, 16)
    return s


def scene_q07():
    c = Crossing(cx=382)
    s = far_street(c)
    s += place(car_side(CAR), 70, c.eastbound_y() + 15, 0.85)
    s += traffic_light(c.left - 22, c.bottom + 9, 'green')
    man, outline = at_crossing(c, 'front', 'up', 0.74)
    return s + man, outline


def scene_q09():
    """The child is half way across the left street, in the lane below the
    middle line, when the arm goes up."""
    c = Crossing(cx=300)
    s = c.draw() + c.corners(houses=False)
    s += house(20, c.top - 16, 66, 34, '#F3D9A4', '#D9825B')
    s += place(car_side(OTHER_CARS[1]), c.left - 110, c.eastbound_y() + 15, 0.9)
    s += place(car_side(OTHER_CARS[0]), c.right + 84, c.westbound_y() + 14, 0.9, mirror=True)
    x, _ = c.zebra('west')
    s += place(child(YOU, walking=True), x, c.eastbound_y() + 12, 0.85)
    man, outline = at_crossing(c, 'front', 'up', 0.74)
    return s + man, outline


def street_with(controller_svg, car_x, extra=''):
    c = Crossing(cy=170, vertical=False)
    s = c.draw()
    s += house(22, c.top - 16, 66, 34, '#F3D9A4', '#D9825B') + tree(120, c.top - 16, 14)
    s += house(180, c.top - 16, 50, 30, '#D6E6F2', '#5C8DB8') + tree(265, c.top - 16, 15)
    s += tree(470, c.top - 16, 13)
    s += extra
    if car_x is not None:
        s += place(car_side(CAR), car_x, c.eastbound_y() + 15)
    s += tree(60, H - 8, 14) + tree(300, H - 6, 13) + tree(440, H - 8, 15)
    return s + controller_svg


def scene_q10():
    """No crossing: the controller stands on the pavement at the roadside and
    holds his baton out straight at the car coming along the near lane."""
    c = Crossing(cy=170, vertical=False)
    aim = ''.join(f'<circle cx="{f(308 - i * 13)}" cy="{f(173 + i * 2.6)}" r="2.2" fill="{YELLOW}"/>\n'
                  for i in range(4))
    man, outline = controller('left', 'aim', 392, c.bottom + 10, 0.85)
    return street_with(aim + man, 205), outline


def scene_loudspeaker():
    c = Crossing(cy=170, vertical=False)
    s = street_with('', None)
    s += place(police_car(), 110, c.eastbound_y() + 15)
    s += place(car_side(CAR), 300, c.eastbound_y() + 15)
    return s, []


def scene_before_controller():
    c = Crossing(cy=170, vertical=False)
    man, outline = controller('front', 'up', 360, c.cy + 4, 0.74)
    kid = place(child('#3DB37B', '#3A2A1C'), 440, c.top - 14, 0.8)
    return street_with(kid + man, 150), outline


def scene_stop_line(stop_lines, sign=False):
    """The arm goes up as the car comes to the crossing; a pedestrian waits
    on the pavement by the zebra. sign: the sign "stop line" stands where
    the car's stop line would be."""
    c = Crossing(stop_lines=stop_lines)
    s = c.draw() + c.corners()
    s += place(child('#3DB37B', '#3A2A1C'), c.right + 9, c.bottom + 26, 0.8)
    if sign:
        s += sign_post(c.left - 40, c.bottom + 12, stop_line_sign_face(), 50)
    s += car_on_left(c, 70)
    man, outline = at_crossing(c, 'front', 'up', 0.74)
    return s + man, outline


def scene_whistle_car():
    """The controller blows his whistle at the car coming up from below."""
    c = Crossing()
    s = c.draw() + c.corners() + car_below(c)
    s += place(car_side(OTHER_CARS[0]), c.right + 86, c.westbound_y() + 14, mirror=True)
    man, outline = at_crossing(c, 'front', 'whistle')
    return s + man, outline


def with_pedestrian_light():
    c = Crossing()
    return pedestrian_light(c.right + 12, c.bottom + 52)


def scene_too_close():
    c = Crossing()
    s = c.draw() + c.corners()
    x = c.left - 82
    s += car_on_left(c, x) + motion_lines(x - 38, c.eastbound_y() + 15)
    man, outline = at_crossing(c, 'front', 'up', 0.74)
    return s + man, outline


def scene_tram(view, pose, side, branch=False):
    """A tram waiting on side (left, right or below) on its rails; branch
    adds a track turning left for the tram from below, or turning right for
    the tram on the left. The controller
    stands beside the rails, never on them."""
    if side == 'below' and branch:
        c = Crossing(cy=140, rails='northbound-left')
        spot = (c.cx - 5, c.top + 4, 0.75)  # above the branch, left of the straight track
    elif side == 'below':
        c = Crossing(rails='northbound')
        spot = (c.cx - 16, c.cy + 8, 0.8)
    else:
        c = Crossing(rails=('eastbound-right' if branch else 'eastbound') if side == 'left' else 'westbound')
        spot = (c.cx, c.cy - 10 if side == 'left' else c.cy + 30, 0.8)
    s = c.draw() + c.corners()
    if side == 'left':
        s += place(tram_side(), c.left - 130, c.eastbound_y() + 16, 0.9)
    elif side == 'right':
        s += place(tram_side(), c.right + 131, c.westbound_y() + 16, 0.9, mirror=True)
    else:
        s += place(tram_rear(), c.northbound_x(), H - 4, 0.85)
    man, outline = controller(view, pose, *spot)
    return s + man, outline


def scene_baton():
    c = Crossing()
    s = c.draw() + c.corners()
    s += car_below(c) + place(car_side(OTHER_CARS[0]), c.right + 86, c.westbound_y() + 14, mirror=True)
    man, outline = at_crossing(c, 'front', 'sides', 0.84)
    return s + man, outline


def with_left_marking():
    c = Crossing()
    return place(lane_arrow_left(0, 0), 10, c.eastbound_y() + 6, 1.3)


def sign_straight_face():
    """The round blue sign "go straight on only"."""
    return (f'<circle cx="0" cy="0" r="15" fill="#FFFFFF"/>\n<circle cx="0" cy="0" r="13" fill="{SIGN_BLUE}"/>\n'
            '<path d="M -2.2 9 L -2.2 -3 L -6.5 -3 L 0 -10.5 L 6.5 -3 L 2.2 -3 L 2.2 9 Z" fill="#FFFFFF"/>\n')


def with_straight_sign():
    """The sign "go straight on only" beside the lane of the car below."""
    return sign_post(322, 238, sign_straight_face(), 40)


MARKING_CROSSING = dict(cy=88)


def lane_arrow_left_up(x, y):
    """The lane marking "turn left" as the driver of a car driving up the
    picture sees it ahead of him: the shaft up from (x, y), bending left."""
    return (f'<path d="M {f(x - 3)} {f(y)} L {f(x + 3)} {f(y)} L {f(x + 3)} {f(y - 22)} '
            f'Q {f(x + 3)} {f(y - 32)} {f(x - 7)} {f(y - 32)} L {f(x - 10)} {f(y - 32)} L {f(x - 10)} {f(y - 38)} '
            f'L {f(x - 22)} {f(y - 29)} L {f(x - 10)} {f(y - 20)} L {f(x - 10)} {f(y - 26)} L {f(x - 7)} {f(y - 26)} '
            f'Q {f(x - 3)} {f(y - 26)} {f(x - 3)} {f(y - 22)} Z" fill="{MARKING}" opacity="0.95"/>\n')


def scene_marking():
    """A "turn left" arrow painted in the lane of the car coming up from
    below; the controller's arms are out, his chest to the car."""
    c = Crossing(**MARKING_CROSSING)
    s = c.draw() + c.corners(houses=False)
    s += tree(40, c.top - 12, 12) + tree(460, c.top - 14, 12)
    s += lane_arrow_left_up(c.northbound_x() + 6, c.bottom + 76)
    s += place(car_rear(CAR), c.northbound_x(), H + 2, 0.85)
    man, outline = at_crossing(c, 'front', 'sides', 0.74, 14)
    return s + man, outline


def marking_start():
    c = Crossing(**MARKING_CROSSING)
    return (c.northbound_x(), c.bottom + 40), (0, -1), (1, 0)


# Where a road user stands in a picture and which side of the controller
# that is, for each way he may be turned (see the top of this file).
FACING = {
    'front': {'left': 'right', 'below': 'chest', 'right': 'left', 'top': 'back'},
    'back': {'left': 'left', 'below': 'back', 'right': 'right', 'top': 'chest'},
    'left': {'left': 'chest', 'below': 'left', 'right': 'back', 'top': 'right'},
    'right': {'left': 'back', 'below': 'right', 'right': 'chest', 'top': 'left'},
}
ZEBRA_PLACES = {'west': 'left', 'south': 'below', 'east': 'right', 'north': 'top'}
# numbers of the zebras in the pictures that number them
ZEBRA_NUMBERS = {1: 'west', 2: 'north', 3: 'east', 4: 'south'}  # clockwise from the left
ZEBRA_NUMBERS_FROM_TOP = {1: 'north', 2: 'east', 3: 'south', 4: 'west'}


def controller_side(view, where):
    """The controller's side (chest, back, left, right) that faces a road
    user at where: left, below, right or top of the picture, or a zebra."""
    return FACING[view][ZEBRA_PLACES.get(where, where)]


def directions(comment, view, pose, side, extra='', with_=None):
    """A direction question: the car waits on side, its arrows are drawn over
    the picture. with_ names what else rules the crossing (a marking, a
    light) beside the controller."""
    return (comment, lambda: direction_scene(view, pose, side, extra), side,
            {'view': view, 'pose': pose, 'user': 'car', 'at': side, 'with': with_})


def zebras(comment, view, pose, you_at=None, numbers=None, extra='', with_=None, tool='baton'):
    """A pedestrian question: the child at the zebra you_at, or the zebras
    numbered by numbers ({number: zebra})."""
    return (comment, lambda: zebra_scene(view, pose, you_at, numbers, extra, tool), None,
            {'view': view, 'pose': pose, 'user': 'walker', 'at': you_at, 'numbers': numbers, 'with': with_})


def trams(comment, view, pose, side, strip=False, branch=False):
    """A tram question; strip: its variants are the direction strip, whose
    arrows are drawn in front of the tram."""
    return (comment, lambda: scene_tram(view, pose, side, branch), side if strip else None,
            {'view': view, 'pose': pose, 'user': 'tram', 'at': side, 'with': None})


def marked(comment, view, pose, side):
    """The car below with a lane marking ahead of it (scene_marking); its
    variants are text lines, the answer drawn from the stop line."""
    return (comment, scene_marking, None,
            {'view': view, 'pose': pose, 'user': 'car', 'at': side, 'with': 'marking'})


def plain(comment, scene):
    return comment, scene, None, None


# Every question picture: (comment, scene, side of the car whose arrows are
# drawn over it or None, what the picture shows of the controller and the
# road user the question is about or None).
QUESTIONS = {
    # the first ticket
    'Q01': zebras('Arm raised; the child waits at the zebra behind his back.', 'back', 'up', 'south'),
    'Q02': directions('Arms out to the sides; the car waits at his left side.', 'back', 'sides', 'left'),
    'Q03': zebras('Right arm forward; the four zebras numbered 1 to 4.', 'right', 'forward', numbers=ZEBRA_NUMBERS),
    'Q04': directions('Right arm forward; the car waits in front of his chest.', 'left', 'forward', 'left'),
    'Q05': plain('The controller blows his whistle; the child waits at the zebra at his right side.',
                 lambda: zebra_scene('front', 'whistle', 'west')),
    'Q06': directions('Right arm forward; the car waits at his left side.', 'left', 'forward', 'below'),
    'Q07': trams('Arm raised; a tram waits at his right side.', 'back', 'up', 'right'),
    'Q08': zebras('Arms out to the sides; the child waits at the zebra behind his back.', 'front', 'sides', 'north'),
    'Q09': plain('A child is in the lane half way across when the controller raises his arm.', scene_q09),
    'Q10': plain('No crossing: from the pavement the controller holds his baton out at a car.', scene_q10),
    # the second ticket
    'Q201': zebras('Arms out to the sides; the four zebras numbered from the top.', 'front', 'sides',
                   numbers=ZEBRA_NUMBERS_FROM_TOP),
    'Q202': directions('Arms lowered; the car waits behind his back, beside the sign "straight on only".',
                       'back', 'down', 'below', with_straight_sign(), with_='sign'),
    'Q203': trams('Arms out to the sides; a tram waits at his right side.', 'front', 'sides', 'left'),
    'Q204': plain('The arm goes up; the car comes to the stop line.', lambda: scene_stop_line(True)),
    'Q205': plain('The controller waves the child on across the zebra in front of him.',
                  lambda: zebra_scene('front', 'wave', 'south')),
    'Q206': directions('Right arm forward; the car waits at his right side.', 'right', 'forward', 'below'),
    'Q207': directions('Arms lowered; the car waits at his left side.', 'front', 'down', 'right'),
    'Q208': zebras('Arms lowered; the child waits at the zebra at his left side.', 'back', 'down', 'west'),
    'Q209': zebras('Right arm forward; the child waits at the zebra in front of his chest.',
                   'right', 'forward', 'east'),
    'Q210': trams('Right arm forward; a tram waits in front of his chest, its track turns right.',
                  'left', 'forward', 'left', branch=True),
    # the third ticket
    'Q301': zebras('Arms out, the disc with a red signal in his hand; the child waits at the zebra in front '
                   'of his chest.', 'back', 'sides', 'north', tool='disc', with_='disc'),
    'Q302': trams('Right arm forward; a tram waits at his left side, its track turns left.',
                  'left', 'forward', 'below', branch=True),
    'Q303': zebras('Arms lowered; the child waits at the zebra behind his back.', 'back', 'down', 'south'),
    'Q304': directions('Right arm forward; the car waits behind his back.', 'left', 'forward', 'right'),
    'Q305': plain('The arm goes up at a crossing without stop lines.', lambda: scene_stop_line(False)),
    'Q306': zebras('Arm raised; the child waits at the zebra at his right side.', 'front', 'up', 'west'),
    'Q307': marked('A "turn left" arrow in the lane of the car below; arms out, his chest to the car.',
                   'front', 'sides', 'below'),
    'Q308': zebras('The arm is up while the pedestrian light shows the green man.', 'front', 'up', 'south',
                   extra=with_pedestrian_light(), with_='light'),
    'Q309': plain('The controller waves the car at his right side on.',
                  lambda: direction_scene('front', 'wave', 'left')),
    'Q310': zebras('Arms out to the sides; the child waits at the zebra at his right side.',
                   'back', 'sides', 'east'),
    # the fourth ticket
    'Q401': zebras('Right arm forward; the child waits at the zebra at his right side.', 'left', 'forward', 'north'),
    'Q402': plain('The arm goes up on a street without a crossing or a stop line.', scene_before_controller),
    'Q403': trams('Arms out to the sides; a tram waits in front of his chest.', 'front', 'sides', 'below'),
    'Q404': zebras('Arms lowered; the child waits at the zebra in front of his chest.', 'back', 'down', 'north'),
    'Q405': plain('The controller blows his whistle at the car coming up to him.', scene_whistle_car),
    'Q406': trams('Right arm forward; a tram waits at his right side.', 'right', 'forward', 'below'),
    'Q407': zebras('Right arm forward; the child waits at the zebra behind his back.', 'left', 'forward', 'east'),
    'Q408': plain('Right arm forward; the child waits at the zebra behind his back, about to cross.',
                  lambda: zebra_scene('right', 'forward', 'west')),
    'Q409': plain('The arm goes up when the car is already at the stop line.', scene_too_close),
    'Q410': trams('Arms lowered; a tram waits at his left side.', 'front', 'down', 'right', strip=True),
}


def walker_of(graph):
    """The zebra the child of a zebra question waits at."""
    return {'Q05': 'west', 'Q205': 'south', 'Q408': 'west'}.get(graph) or QUESTIONS[graph][3]['at']


def street():
    return Crossing(cy=170, vertical=False)


def scene_answers():
    """Every question's pictures after the answer: {question: {key:
    (drawing, arrows)}}, keys in the order of the ticket's variants. The
    picture of key k of question Q is named Q_k."""
    c = Crossing()
    lane_e = c.eastbound_y()
    walker = {g: walker_answer(walker_of(g)) for g in
              ('Q01', 'Q05', 'Q08', 'Q205', 'Q208', 'Q209', 'Q301', 'Q303', 'Q306', 'Q308', 'Q310',
               'Q401', 'Q404', 'Q407', 'Q408')}
    q09 = Crossing(cx=300)
    x09, _ = q09.zebra('west')
    st = street()
    out = dict(walker)
    out['Q03'] = zebras_answer(ZEBRA_NUMBERS)
    out['Q201'] = zebras_answer(ZEBRA_NUMBERS_FROM_TOP)
    out['Q07'] = vehicle_answer(*TRAM_FRONT['right'])
    out['Q203'] = vehicle_answer(*TRAM_FRONT['left'])
    out['Q210'] = vehicle_answer(*TRAM_FRONT['left'])
    out['Q302'] = vehicle_answer((272, 176), (0, -1), (1, 0))
    out['Q403'] = vehicle_answer(*TRAM_FRONT['below'])
    out['Q406'] = vehicle_answer(*TRAM_FRONT['below'])
    out['Q307'] = vehicle_answer(*marking_start())
    out['Q309'] = vehicle_answer(*APPROACHES['left'])
    out['Q09'] = {'HERE': (f'<g opacity="0.95">\n{wait_badge(x09 + 22, lane_e - 6)}</g>\n', []),
                  'ACROSS': arrows_of([Arrow((x09, lane_e - 32), [('L', x09, q09.top - 2)], 13, 11)]),
                  'TOHIM': arrows_of([Arrow((x09 + 12, lane_e - 14), [('L', x09 + 34, lane_e - 18)], 11, 10)])}
    out['Q10'] = {'R': vehicle_answer((246, st.eastbound_y()), (1, 0), (0, 1))['R'],
                  'S': straight_on(246, 292, st.eastbound_y()),
                  'SHOWN': stop_place(342, st.eastbound_y())}
    out['Q204'] = {'MID': stop_place(222, lane_e), 'LINE': stop_place(161, lane_e),
                   'ZEBRA': stop_place(186, lane_e), 'AFTER': stop_place(338, lane_e)}
    out['Q305'] = {'MID': stop_place(226, lane_e), 'EDGE': stop_place(196, lane_e),
                   'AFTER': stop_place(338, lane_e), 'BEFORE': stop_place(166, lane_e)}
    out['Q402'] = {'AFTER': stop_place(402, st.eastbound_y()), 'BEFORE': stop_place(318, st.eastbound_y()),
                   'NEXT': straight_on(196, 470, st.eastbound_y() + 6), 'NOTICED': stop_place(214, st.eastbound_y())}
    out['Q405'] = {'WATCH': (watch_line(272, 204, 256, 138), []),
                   'S': vehicle_answer(*APPROACHES['below'])['S'],
                   'ZEBRA': ('<g opacity="0.95">\n' + bar(c.cx + 4, c.bottom + 19, c.right - 4, c.bottom + 19)
                             + wait_badge(c.northbound_x(), c.bottom + 40) + '</g>\n', [])}
    out['Q409'] = {'ON': straight_on(168, 330, lane_e + 4), 'ZEBRA': stop_place(186, lane_e),
                   'BACK': straight_on(78, 40, lane_e + 4), 'MID': stop_place(226, lane_e)}
    return out


# The keys of each question's pictures after the answer, in the order of
# its ticket's variants (the ticket's AnswerGraph names Q_key for each).
ANSWER_KEYS = {
    'Q01': ['GO', 'WAIT', 'GO', 'WAIT'],
    'Q03': ['Z1', 'Z2', 'Z3', 'Z4', 'Z0'],
    'Q05': ['GO', 'GO', 'WATCH'],
    'Q07': ['S', 'R', 'STOP', 'L'],
    'Q08': ['WAIT', 'WAIT', 'GO'],
    'Q09': ['HERE', 'ACROSS', 'TOHIM'],
    'Q10': ['R', 'S', 'SHOWN', 'S'],
    'Q201': ['Z1', 'Z24', 'Z13', 'Z4', 'Z0'],
    'Q203': ['SR', 'L', 'STOP', 'S'],
    'Q204': ['LINE', 'MID', 'ZEBRA', 'AFTER'],
    'Q205': ['WAIT', 'GO', 'WAIT'],
    'Q208': ['GO', 'WAIT', 'GO'],
    'Q209': ['GO', 'WAIT', 'WAIT'],
    'Q210': ['S', 'R', 'STOP', 'L'],
    'Q301': ['WAIT', 'GO', 'WAIT'],
    'Q302': ['L', 'S', 'ALL', 'SR'],
    'Q303': ['WAIT', 'GO', 'GO'],
    'Q305': ['MID', 'EDGE', 'AFTER', 'BEFORE'],
    'Q306': ['GO', 'GO', 'WAIT'],
    'Q307': ['L', 'SR', 'ALL', 'STOP'],
    'Q308': ['WAIT', 'GO', 'GO'],
    'Q309': ['STOP', 'STOP', 'S'],
    'Q310': ['GO', 'WAIT', 'WAIT'],
    'Q401': ['WAIT', 'GO', 'GO'],
    'Q402': ['AFTER', 'NOTICED', 'NEXT', 'BEFORE'],
    'Q403': ['S', 'R', 'STOP', 'L'],
    'Q404': ['GO', 'GO', 'WAIT'],
    'Q405': ['S', 'WATCH', 'S', 'ZEBRA'],
    'Q406': ['STOP', 'S', 'R', 'L'],
    'Q407': ['GO', 'WAIT', 'WAIT'],
    'Q408': ['GO', 'WAIT', 'LOOK'],
    'Q409': ['MID', 'ZEBRA', 'BACK', 'ON'],
}


def answer_pictures(graph):
    """The ticket's AnswerGraph for the question picture graph."""
    return '; '.join(f'{graph}_{k}' for k in ANSWER_KEYS[graph])


# The pictures drawn over a question picture for a selected graphic variant,
# one set for each side a car may wait on.
OVERLAYS = {'MVL': 'left', 'MVB': 'below', 'MVR': 'right'}


def direction_sign(i):
    """Card of variant i+1 in its 100x160 zone: a blue round sign with the
    allowed directions (every direction with the turn round), or a raised
    hand on a red square for stop."""
    x0 = i * 100
    cx, cy, r = x0 + 50, 68, 31
    s = (f'<rect x="{x0 + 12}" y="12" width="76" height="136" rx="12" fill="#F4F8FB" '
         f'stroke="{NAVY}" stroke-opacity="0.5" stroke-width="1.5"/>\n')
    if i == 4:
        s += (f'<rect x="{cx - r - 2.5}" y="{cy - r - 2.5}" width="{2 * r + 5}" height="{2 * r + 5}" rx="14" '
              f'fill="#FFFFFF" stroke="{KERB}" stroke-width="1"/>\n'
              f'<rect x="{cx - r}" y="{cy - r}" width="{2 * r}" height="{2 * r}" rx="12" fill="{RED}"/>\n'
              + palm(cx, cy + 2, 1.45))
    else:
        s += (f'<circle cx="{cx}" cy="{cy}" r="{r + 2.5}" fill="#FFFFFF" stroke="{KERB}" stroke-width="1"/>\n'
              f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{SIGN_BLUE}"/>\n')
        up = Arrow((cx, cy + 20), [('L', cx, cy - 9)], 10, 8)
        right = Arrow((cx, cy + 20), [('L', cx, cy + 6), ('Q', cx, cy - 4, cx + 10, cy - 4), ('L', cx + 11, cy - 4)],
                      10, 8)
        left = Arrow((cx, cy + 20), [('L', cx, cy + 6), ('Q', cx, cy - 4, cx - 10, cy - 4), ('L', cx - 11, cy - 4)],
                     10, 8)
        if i == 0:
            shapes = [up]
        elif i == 1:
            shapes = [Arrow((cx - 6, cy + 20), [('L', cx - 6, cy + 4), ('Q', cx - 6, cy - 6, cx + 4, cy - 6),
                                                ('L', cx + 5, cy - 6)], 10, 8)]
        elif i == 2:
            shapes = [up, right]
        else:
            back = Arrow((cx, cy + 20), [('L', cx, cy + 16), ('Q', cx, cy + 9, cx - 7, cy + 9),
                                         ('Q', cx - 14, cy + 9, cx - 14, cy + 16), ('L', cx - 14, cy + 18)], 8, 7)
            shapes = [up, right, left, back]
        for a in shapes:
            tip, p, q = a.head()
            s += (f'<path d="{a.path_data()}" fill="none" stroke="#FFFFFF" stroke-width="6" '
                  'stroke-linecap="butt" stroke-linejoin="round"/>\n'
                  f'<path d="M {f(tip[0])} {f(tip[1])} L {f(p[0])} {f(p[1])} L {f(q[0])} {f(q[1])} Z" '
                  'fill="#FFFFFF"/>\n')
    s += (f'<circle cx="{cx}" cy="126" r="13" fill="{NAVY}"/>\n'
          f'<text x="{cx}" y="132.5" font-family="Andika" font-weight="bold" font-size="18" '
          f'text-anchor="middle" fill="#FFFFFF">{i + 1}</text>\n')
    return s


def svg(comment, body, width=W, height=H, extra=''):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<!-- {comment}\n     Written by make_scenes.py. -->\n'
            f'<svg xmlns="http://www.w3.org/2000/svg"{extra} width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n' + body + '</svg>\n')


def pictures():
    """Every picture as {name: SVG text}; checks the arrows of each question
    with graphic variants against its controller first."""
    out = {}
    for name, (comment, scene, side, _) in QUESTIONS.items():
        body, outline = scene()
        if side:
            for v in range(1, 5):
                check_arrows(approach_arrows(side, VARIANT_WAYS[v]), outline, f'{name} variant {v}')
        out[name] = svg(comment, DEFS + body)
    strip = ''.join(direction_sign(i) for i in range(5))
    out['GVDIR'] = svg('The five graphic variants of the direction questions, one in each 100x160\n'
                       '     zone: 1 straight on only, 2 right only, 3 straight on and right, 4 every\n'
                       '     direction, 5 stop. Transparent around the cards so that the selection\n'
                       '     frame shows.', strip, W, 160, ' xmlns:art="urn:dorvela:art" art:grid="5x1"')
    answers = scene_answers()
    for graph, keys in ANSWER_KEYS.items():
        _, outline = QUESTIONS[graph][1]()
        for key in dict.fromkeys(keys):
            drawing, arrows_ = answers[graph][key]
            check_arrows(arrows_, outline, f'{graph} after the answer {key}')
            out[f'{graph}_{key}'] = svg(f'Drawn over {graph} after the answer: {ANSWER_MEANS.get(key, key)}.',
                                        drawing)
    for prefix, side in OVERLAYS.items():
        where = {'left': 'on the left', 'below': 'below', 'right': 'on the right'}[side]
        for v in range(1, 6):
            comment = (f'Shown over a question picture while variant {v} is selected: the car waiting\n'
                       f'     {where} {VARIANT_MOVES[v]}.')
            out[f'{prefix}_{v}'] = svg(comment, overlay(side, v))
    return out


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    try:
        drawn = pictures()
    except ArrowCrossesController as e:
        sys.exit(f'make_scenes.py: {e}')
    for name, text in drawn.items():
        with open(os.path.join(out, name + '.svg'), 'w', encoding='utf-8') as file:
            file.write(text)


if __name__ == '__main__':
    main()
