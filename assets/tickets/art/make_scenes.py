#!/usr/bin/env python3
"""Writes the SVG pictures of the shipped ticket into this folder.

    make_scenes.py [OUT_DIR]

The ten question pictures share one crossing, one traffic controller and the
same cars and children, so they are composed here from those parts rather
than drawn ten times by hand. Run it after changing a part or a scene and
commit the SVG files it writes; the build renders the SVG files only.

Every picture is drawn on the 800x600 design's pixel grid like the screen
pictures: a question picture is 500x250 (the size of DUMMY), the strip of
the five graphic variants 500x160 (five zones the size of an ANIRECT cell)
and the picture shown over the question picture for a selected variant is
500x250 on a transparent background.

The crossing is seen from above at an angle: the roads are a plan, people
and cars stand up on it. Traffic keeps to the right. The controller stands
in the middle of the crossing; which of his sides faces the car of the
question is fixed by the way he is turned:
  facing us (front view)   his chest faces a car coming from below, his
                           right side (the arm on our left) a car coming
                           from the left;
  facing left (profile)    his chest faces a car coming from the left, his
                           left side (the side we see) a car coming from below.
"""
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

W, H = 500, 250

DEFS = '''  <defs>
    <linearGradient id="vest" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#D7EC6A"/>
      <stop offset="1" stop-color="#B9D447"/>
    </linearGradient>
  </defs>
'''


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


# ---------------------------------------------------------------- people

def baton(x1, y1, x2, y2):
    """The striped baton from the hand (x1, y1) to its tip (x2, y2)."""
    return (line(x1, y1, x2, y2, NAVY_DARK, 6.5)
            + line(x1, y1, x2, y2, '#FFFFFF', 4.5)
            + f'<path d="M {f(x1)} {f(y1)} L {f(x2)} {f(y2)}" fill="none" stroke="{NAVY_DARK}" '
              f'stroke-width="4.5" stroke-dasharray="3.5 3.5"/>\n')


def arm(x1, y1, x2, y2):
    return line(x1, y1, x2, y2, NAVY, 10)


def glove(x, y):
    return f'<circle cx="{f(x)}" cy="{f(y)}" r="5.5" fill="#FFFFFF" stroke="{GLOVE_EDGE}" stroke-width="1"/>\n'


def controller_front(pose):
    """The controller facing us, feet at the origin, about 130 high.

    pose: 'sides' arms stretched out to the sides; 'up' the right arm (on
    our left) raised with the baton; 'whistle' arms lowered, blowing the
    whistle. The baton is always in his right hand."""
    s = f'<ellipse cx="0" cy="0" rx="30" ry="5" fill="#14283D" opacity="0.3"/>\n'
    s += (f'<rect x="-12" y="-40" width="10" height="38" rx="4" fill="{TROUSERS}"/>\n'
          f'<rect x="2" y="-40" width="10" height="38" rx="4" fill="{TROUSERS}"/>\n'
          f'<rect x="-15" y="-7" width="14" height="8" rx="4" fill="{SHOES}"/>\n'
          f'<rect x="1" y="-7" width="14" height="8" rx="4" fill="{SHOES}"/>\n')
    # arms behind the hands' batons, shoulders under the torso's edge
    if pose == 'sides':
        s += baton(-61, -78, -60, -50)
        s += arm(-16, -80, -57, -80) + arm(16, -80, 57, -80)
        s += glove(-61, -80) + glove(61, -80)
    elif pose == 'up':
        s += baton(-27, -130, -31, -160)
        s += arm(-15, -80, -25, -123) + arm(16, -80, 22, -45)
        s += glove(-26, -127) + glove(22, -41)
    else:
        s += baton(-23, -40, -25, -14)
        s += arm(-16, -80, -22, -45) + arm(16, -80, 22, -45)
        s += glove(-22, -41) + glove(22, -41)
    s += (f'<rect x="-18" y="-86" width="36" height="54" rx="11" fill="{NAVY}"/>\n'
          '<path d="M -15 -74 Q -14 -82 -8 -83 L 8 -83 Q 14 -82 15 -74 L 15 -38 L -15 -38 Z" fill="url(#vest)"/>\n'
          f'<rect x="-15" y="-61" width="30" height="4" fill="{WHITE_STRIPE}"/>\n'
          f'<rect x="-15" y="-52" width="30" height="4" fill="{WHITE_STRIPE}"/>\n'
          '<path d="M -5 -86 L 0 -78 L 5 -86 Z" fill="#FFFFFF"/>\n'
          '<rect x="-18" y="-41" width="36" height="5" rx="2" fill="#FFFFFF"/>\n'
          f'<rect x="-3" y="-42" width="6" height="7" rx="1.5" fill="{YELLOW}"/>\n')
    if pose == 'up':  # the shoulder of the raised arm over the torso
        s += f'<circle cx="-15" cy="-80" r="5" fill="{NAVY}"/>\n'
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
    s += ('<path d="M -15 -113 Q -14 -127 0 -128 Q 14 -127 15 -113 Z" fill="#FFFFFF" '
          f'stroke="{GLOVE_EDGE}" stroke-width="1"/>\n'
          f'<rect x="-15.5" y="-116" width="31" height="6" rx="2" fill="{NAVY}"/>\n'
          f'<path d="M -13 -110 Q 0 -106.5 13 -110 L 12 -108.5 Q 0 -105 -12 -108.5 Z" fill="{NAVY_DARK}"/>\n'
          f'<circle cx="0" cy="-121" r="3" fill="{YELLOW}"/>\n')
    return s


def controller_profile(pose):
    """The controller turned to our left (we see his left side), feet at the
    origin. pose: 'forward' the right arm stretched out forward; 'point' the
    right arm with the baton pointed down-forward at a vehicle."""
    s = f'<ellipse cx="0" cy="0" rx="26" ry="5" fill="#14283D" opacity="0.3"/>\n'
    s += (f'<rect x="-7" y="-40" width="10" height="38" rx="4" fill="#142B44"/>\n'
          f'<rect x="-13" y="-7" width="16" height="8" rx="4" fill="{SHOES}"/>\n'
          f'<rect x="-2" y="-40" width="10" height="38" rx="4" fill="{TROUSERS}"/>\n'
          f'<rect x="-9" y="-7" width="17" height="8" rx="4" fill="{SHOES}"/>\n')
    # the right arm is on the far side: drawn before the body
    if pose == 'forward':
        s += baton(-57, -80, -82, -76) + arm(-2, -80, -52, -80) + glove(-56, -80)
    else:
        s += baton(-40, -48, -58, -28) + arm(-2, -80, -34, -54) + glove(-38, -50)
    s += (f'<rect x="-12" y="-86" width="24" height="54" rx="10" fill="{NAVY}"/>\n'
          '<path d="M -10 -74 Q -10 -81 -5 -82 L 5 -82 Q 10 -81 10 -74 L 10 -38 L -10 -38 Z" fill="url(#vest)"/>\n'
          f'<rect x="-10" y="-61" width="20" height="4" fill="{WHITE_STRIPE}"/>\n'
          f'<rect x="-10" y="-52" width="20" height="4" fill="{WHITE_STRIPE}"/>\n'
          '<rect x="-12" y="-41" width="24" height="5" rx="2" fill="#FFFFFF"/>\n'
          f'<rect x="-13.5" y="-42" width="5" height="7" rx="1.5" fill="{YELLOW}"/>\n')
    # the left arm hangs on the near side
    s += arm(1, -80, 3, -45) + glove(3, -41)
    s += (f'<rect x="-4" y="-93" width="8" height="9" fill="{SKIN_SHADE}"/>\n'
          f'<circle cx="0" cy="-104" r="14" fill="{SKIN}"/>\n'
          f'<circle cx="-14" cy="-100.5" r="3" fill="{SKIN}"/>\n'
          '<path d="M 5 -112 Q 14 -111 13.5 -100 Q 10 -103 5 -105 Z" fill="#6B4A2E"/>\n'
          f'<circle cx="4" cy="-103" r="3.2" fill="{SKIN_SHADE}"/>\n'
          f'<ellipse cx="-6.5" cy="-97" rx="3" ry="2" fill="{CHEEK}" opacity="0.8"/>\n'
          f'<ellipse cx="-8" cy="-103" rx="1.7" ry="2.2" fill="{EYE}"/>\n'
          f'<path d="M -12 -95.5 Q -9.5 -93.5 -7 -95.5" fill="none" stroke="{EYE}" stroke-width="1.5" stroke-linecap="round"/>\n'
          '<path d="M -14 -113 Q -12 -127 1 -128 Q 14 -126 14 -113 Z" fill="#FFFFFF" '
          f'stroke="{GLOVE_EDGE}" stroke-width="1"/>\n'
          f'<rect x="-14.5" y="-116" width="29" height="6" rx="2" fill="{NAVY}"/>\n'
          f'<path d="M -13 -111 L -25 -108.5 Q -19 -105 -12 -107.5 Z" fill="{NAVY_DARK}"/>\n'
          f'<circle cx="-10" cy="-121" r="2.6" fill="{YELLOW}"/>\n')
    return s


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


# ---------------------------------------------------------------- vehicles

def car_side(colour):
    """A car seen from its side, driving to the right, wheels on the origin."""
    return ('<ellipse cx="0" cy="0" rx="40" ry="4" fill="#14283D" opacity="0.3"/>\n'
            f'<path d="M -24 -26 L -15 -42 Q -13 -44 -10 -44 L 10 -44 Q 14 -44 16 -41 L 26 -26 Z" fill="{colour}"/>\n'
            f'<rect x="-38" y="-28" width="76" height="20" rx="7" fill="{colour}"/>\n'
            f'<path d="M -19 -28 L -12 -40 L -2 -40 L -2 -28 Z" fill="{GLASS}"/>\n'
            f'<path d="M 2 -28 L 2 -40 L 9 -40 Q 11 -40 12 -38 L 20 -28 Z" fill="{GLASS}"/>\n'
            '<path d="M 0 -28 L 0 -12" stroke="#000000" stroke-opacity="0.2" stroke-width="1.2"/>\n'
            '<rect x="32" y="-24" width="6" height="5" rx="2" fill="#FFE58A"/>\n'
            f'<rect x="-38" y="-24" width="4" height="6" rx="1.5" fill="{RED}"/>\n'
            f'<circle cx="-22" cy="-7" r="8" fill="{EYE}"/><circle cx="-22" cy="-7" r="3.5" fill="#B9C9D6"/>\n'
            f'<circle cx="22" cy="-7" r="8" fill="{EYE}"/><circle cx="22" cy="-7" r="3.5" fill="#B9C9D6"/>\n')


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
    it is a plain street."""

    def __init__(self, cx=250, cy=122, vertical=True):
        self.cx, self.cy, self.vertical = cx, cy, vertical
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


# ---------------------------------------------------------------- arrows

ARROW_FILL = YELLOW
ARROW_EDGE = NAVY_DARK


def arrow_shaft(d, colour, width, cap='round'):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{f(width)}" '
            f'stroke-linecap="{cap}" stroke-linejoin="round"/>\n')


def arrow_head(x, y, dx, dy, length=15, half_width=12):
    """Path data of a head whose base is centred on (x, y), pointing along
    the unit direction (dx, dy)."""
    tip = (x + dx * length, y + dy * length)
    a = (x - dy * half_width, y + dx * half_width)
    b = (x + dy * half_width, y - dx * half_width)
    return f'M {f(tip[0])} {f(tip[1])} L {f(a[0])} {f(a[1])} L {f(b[0])} {f(b[1])} Z'


def arrows(paths):
    """Wide arrows along paths given as (SVG path data, end x, end y, unit
    direction x, unit direction y): outlines first so that crossing arrows
    merge."""
    s = '<g opacity="0.95">\n'
    for d, x, y, dx, dy in paths:
        s += arrow_shaft(d, ARROW_EDGE, 15)
        s += (f'<path d="{arrow_head(x, y, dx, dy)}" fill="{ARROW_EDGE}" stroke="{ARROW_EDGE}" '
              'stroke-width="4" stroke-linejoin="round"/>\n')
    for d, x, y, dx, dy in paths:
        s += arrow_shaft(d, ARROW_FILL, 9)
        s += f'<path d="{arrow_head(x, y, dx, dy)}" fill="{ARROW_FILL}"/>\n'
    return s + '</g>\n'


def no_entry_sign(x, y, r=13):
    return (f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r + 2)}" fill="#FFFFFF"/>\n'
            f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="{RED}"/>\n'
            f'<rect x="{f(x - r * 0.68)}" y="{f(y - r * 0.2)}" width="{f(r * 1.36)}" height="{f(r * 0.4)}" '
            'rx="1" fill="#FFFFFF"/>\n')


def moves_from_left(c, variant):
    """Overlay for a car waiting on the left, eastbound: the directions of
    variant 1 straight on, 2 right, 3 straight on and right, 4 every
    direction, 5 stop."""
    y = c.eastbound_y()
    x0 = c.left - 44
    south, north = c.southbound_x(), c.northbound_x()
    straight = (f'M {f(x0)} {f(y)} L {W - 30} {f(y)}', W - 30, y, 1, 0)
    right = (f'M {f(x0)} {f(y)} L {f(south - 18)} {f(y)} Q {f(south)} {f(y)} {f(south)} {f(y + 18)} '
             f'L {f(south)} {H - 32}', south, H - 32, 0, 1)
    left = (f'M {f(x0)} {f(y)} L {f(north - 18)} {f(y)} Q {f(north)} {f(y)} {f(north)} {f(y - 18)} '
            f'L {f(north)} 32', north, 32, 0, -1)
    if variant == 5:
        return (f'<rect x="{f(x0 - 2)}" y="{f(c.cy + 1)}" width="9" height="38" rx="3" fill="{RED}" '
                'stroke="#FFFFFF" stroke-width="2"/>\n' + no_entry_sign(x0 + 2.5, c.cy - 20, 15))
    return arrows({1: [straight], 2: [right], 3: [straight, right], 4: [left, straight, right]}[variant])


def moves_from_below(c, variant):
    """Overlay for a car waiting below, northbound; variants as above."""
    x = c.northbound_x()
    y0 = c.bottom + 38
    east, west = c.eastbound_y(), c.westbound_y()
    straight = (f'M {f(x)} {f(y0)} L {f(x)} 30', x, 30, 0, -1)
    right = (f'M {f(x)} {f(y0)} L {f(x)} {f(east + 18)} Q {f(x)} {f(east)} {f(x + 18)} {f(east)} '
             f'L {W - 30} {f(east)}', W - 30, east, 1, 0)
    left = (f'M {f(x)} {f(y0)} L {f(x)} {f(west + 18)} Q {f(x)} {f(west)} {f(x - 18)} {f(west)} '
            f'L 30 {f(west)}', 30, west, -1, 0)
    if variant == 5:
        return (f'<rect x="{f(c.cx + 1)}" y="{f(y0 - 10)}" width="42" height="9" rx="3" fill="{RED}" '
                'stroke="#FFFFFF" stroke-width="2"/>\n' + no_entry_sign(c.right + 22, y0 - 6, 15))
    return arrows({1: [straight], 2: [right], 3: [straight, right], 4: [left, straight, right]}[variant])


# ---------------------------------------------------------------- pictures

def svg(comment, body, width=W, height=H, extra=''):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<!-- {comment}\n     Written by make_scenes.py. -->\n'
            f'<svg xmlns="http://www.w3.org/2000/svg"{extra} width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n' + body + '</svg>\n')


CAR = '#F57C3A'        # the car the question is about
OTHER_CARS = ('#4F9BD9', '#3DB37B')


# Where the car of a direction question waits.
def car_on_left(c):
    return place(car_side(CAR), c.left - 86, c.eastbound_y() + 15)


def car_below(c):
    return place(car_rear(CAR), c.northbound_x(), H - 6, 0.85)


def scene_q01():
    c = Crossing()
    s = c.draw() + c.corners()
    s += place(child('#E8566A'), c.left - 20, c.top - 14, 0.85)
    s += place(child('#3DB37B', '#3A2A1C'), c.right + 30, c.bottom + 34, 0.85)
    s += car_on_left(c) + car_below(c)
    s += place(car_side(OTHER_CARS[0]), c.right + 86, c.westbound_y() + 14, mirror=True)
    s += place(controller_front('up'), c.cx, c.cy + 8, 0.74)
    return s


def scene_directions(front, car):
    c = Crossing()
    s = c.draw() + c.corners()
    s += car_on_left(c) if car == 'left' else car_below(c)
    pose = controller_front('sides') if front else controller_profile('forward')
    s += place(pose, c.cx, c.cy + 8, 0.8)
    return s


def scene_q03():
    c = Crossing()
    s = c.draw() + c.corners()
    s += place(child('#E8566A'), c.left - 22, c.top - 14, 0.85)
    s += place(child('#4F9BD9', '#3A2A1C'), c.right + 22, c.top - 14, 0.85)
    s += place(child('#3DB37B', '#C98A3C'), c.left - 24, c.bottom + 44, 0.85)
    s += place(child('#B58AD8'), c.right + 30, c.bottom + 44, 0.85)
    s += place(controller_profile('forward'), c.cx, c.cy + 8, 0.8)
    return s


def scene_q05():
    c = Crossing()
    s = c.draw() + c.corners()
    s += place(child('#E8566A'), c.left - 22, c.top - 14, 0.85)
    s += place(car_side(OTHER_CARS[1]), c.left - 86, c.eastbound_y() + 15)
    s += place(car_side(OTHER_CARS[0]), c.right + 86, c.westbound_y() + 14, mirror=True)
    s += place(controller_front('whistle'), c.cx, c.cy + 8, 0.8)
    return s


def scene_q07():
    c = Crossing(cx=382)
    s = c.draw()
    s += house(24, c.top - 16, 66, 34, '#F3D9A4', '#D9825B') + tree(120, c.top - 16, 14)
    s += house(170, c.top - 16, 50, 30, '#D6E6F2', '#5C8DB8') + tree(460, c.top - 20, 13)
    s += tree(150, H - 16, 13) + tree(245, H - 12, 16)
    s += place(car_side(CAR), 70, c.eastbound_y() + 15, 0.85)
    s += traffic_light(c.left - 22, c.bottom + 9, 'green')
    s += place(controller_front('up'), c.cx, c.cy + 8, 0.74)
    return s


def scene_q09():
    c = Crossing(cx=300)
    s = c.draw() + c.corners(houses=False)
    s += house(20, c.top - 16, 66, 34, '#F3D9A4', '#D9825B')
    s += place(car_side(OTHER_CARS[1]), c.left - 86, c.eastbound_y() + 15, 0.9)
    s += place(car_side(OTHER_CARS[0]), c.right + 84, c.westbound_y() + 14, 0.9, mirror=True)
    s += place(child('#E8566A', walking=True), c.left - 19, c.cy + 4, 0.85)
    s += place(controller_front('up'), c.cx, c.cy + 8, 0.74)
    return s


def scene_q10():
    c = Crossing(cy=170, vertical=False)
    s = c.draw()
    s += house(22, c.top - 16, 66, 34, '#F3D9A4', '#D9825B') + tree(120, c.top - 16, 14)
    s += house(180, c.top - 16, 50, 30, '#D6E6F2', '#5C8DB8') + tree(265, c.top - 16, 15)
    s += tree(470, c.top - 16, 13)
    s += place(car_side(CAR), 215, c.eastbound_y() + 15)
    s += tree(60, H - 8, 14) + tree(300, H - 6, 13) + tree(440, H - 8, 15)
    s += place(controller_profile('point'), 380, c.top - 6, 0.85)
    return s


QUESTIONS = {
    'Q01': ('Question 1: the controller raises his right arm with the baton.', scene_q01),
    'Q02': ('Question 2: arms out to the sides; the car waits at his right side.',
            lambda: scene_directions(True, 'left')),
    'Q03': ('Question 3: right arm stretched forward, children at the four crossings.', scene_q03),
    'Q04': ('Question 4: right arm stretched forward; the car waits in front of his chest.',
            lambda: scene_directions(False, 'left')),
    'Q05': ('Question 5: the controller blows his whistle.', scene_q05),
    'Q06': ('Question 6: right arm stretched forward; the car waits at his left side.',
            lambda: scene_directions(False, 'below')),
    'Q07': ('Question 7: the light is green, the controller raises his arm, the car is far away.', scene_q07),
    'Q08': ('Question 8: arms out to the sides; the car waits in front of his chest.',
            lambda: scene_directions(True, 'below')),
    'Q09': ('Question 9: a child is half way across when the controller raises his arm.', scene_q09),
    'Q10': ('Question 10: the controller points his baton at a car.', scene_q10),
}

# Overlays of the graphic-variant questions: which way their car comes from.
OVERLAYS = {'M02': 'left', 'M04': 'left', 'M06': 'below', 'M08': 'below'}
VARIANT_MOVES = {1: 'may go straight on', 2: 'may turn right', 3: 'may go straight on or turn right',
                 4: 'may go in every direction', 5: 'has to stop'}


def direction_sign(i):
    """Sign of variant i+1 in its 100x160 zone: a blue round sign with the
    allowed directions, or the red no-entry sign for stop."""
    x0 = i * 100
    cx, cy, r = x0 + 50, 68, 31
    s = (f'<rect x="{x0 + 12}" y="12" width="76" height="136" rx="12" fill="#F4F8FB" '
         f'stroke="{NAVY}" stroke-opacity="0.5" stroke-width="1.5"/>\n')
    if i == 4:
        s += no_entry_sign(cx, cy, r)
    else:
        s += (f'<circle cx="{cx}" cy="{cy}" r="{r + 2.5}" fill="#FFFFFF" stroke="{KERB}" stroke-width="1"/>\n'
              f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{SIGN_BLUE}"/>\n')
        up = (f'M {cx} {cy + 20} L {cx} {cy - 9}', cx, cy - 9, 0, -1)
        right = (f'M {cx} {cy + 20} L {cx} {cy + 6} Q {cx} {cy - 4} {cx + 10} {cy - 4} L {cx + 11} {cy - 4}',
                 cx + 11, cy - 4, 1, 0)
        left = (f'M {cx} {cy + 20} L {cx} {cy + 6} Q {cx} {cy - 4} {cx - 10} {cy - 4} L {cx - 11} {cy - 4}',
                cx - 11, cy - 4, -1, 0)
        if i == 0:
            shapes = [up]
        elif i == 1:
            right = (f'M {cx - 6} {cy + 20} L {cx - 6} {cy + 4} Q {cx - 6} {cy - 6} {cx + 4} {cy - 6} '
                     f'L {cx + 5} {cy - 6}', cx + 5, cy - 6, 1, 0)
            shapes = [right]
        elif i == 2:
            shapes = [up, right]
        else:
            shapes = [up, right, left]
        for d, x, y, dx, dy in shapes:
            s += arrow_shaft(d, '#FFFFFF', 6, cap='butt')
            s += f'<path d="{arrow_head(x, y, dx, dy, 10, 8)}" fill="#FFFFFF"/>\n'
    s += (f'<circle cx="{cx}" cy="126" r="13" fill="{NAVY}"/>\n'
          f'<text x="{cx}" y="132.5" font-family="Comfortaa" font-weight="bold" font-size="18" '
          f'text-anchor="middle" fill="#FFFFFF">{i + 1}</text>\n')
    return s


def write(out, name, text):
    path = os.path.join(out, name + '.svg')
    with open(path, 'w', encoding='utf-8') as file:
        file.write(text)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, (comment, scene) in QUESTIONS.items():
        write(out, name, svg(comment, DEFS + scene()))
    strip = ''.join(direction_sign(i) for i in range(5))
    write(out, 'GVDIR', svg('The five graphic variants of the direction questions, one in each 100x160\n'
                            '     zone: 1 straight on only, 2 right only, 3 straight on and right, 4 every\n'
                            '     direction, 5 stop. Transparent around the cards so that the selection\n'
                            '     frame shows.', strip, W, 160,
                            ' xmlns:art="urn:dorvela:art" art:grid="5x1"'))
    for prefix, side in OVERLAYS.items():
        c = Crossing()
        moves = moves_from_left if side == 'left' else moves_from_below
        where = 'on the left' if side == 'left' else 'below'
        for v in range(1, 6):
            comment = (f'Shown over Q{prefix[1:]} while variant {v} is selected: the car waiting {where}\n'
                       f'     {VARIANT_MOVES[v]}.')
            write(out, f'{prefix}_{v}', svg(comment, moves(c, v)))


if __name__ == '__main__':
    main()
