#!/usr/bin/env python3
"""Composes mock-ups of the screens from the rendered pictures, placing each
picture where the screen's layout puts it, to check the art by eye.

    mock_screens.py BUILD_DIR TIER MONITOR_W MONITOR_H OUT_DIR

TIER is A to G; the pictures are read from BUILD_DIR/art-png/FORM.<TIER>/.
Texts the screens draw themselves are approximated with the system fonts.
Needs ImageMagick's convert.
"""
import os
import subprocess
import sys

TIERS = {'A': (800, 600, -13, -16), 'B': (1024, 768, -17, -21),
         'C': (1200, 900, -19, -24), 'D': (1280, 1024, -21, -27),
         'E': (1440, 1080, -23, -30), 'F': (1920, 1440, -31, -40),
         'G': (2880, 2160, -47, -60)}
SANS_BOLD = '/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf'
SANS = '/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf'
MENU_FONT = '/usr/share/fonts/truetype/andika/Andika-Bold.ttf'


def size_of(path):
    out = subprocess.check_output(['identify', '-format', '%w %h', path]).decode()
    w, h = out.split()
    return int(w), int(h)


class Screen:
    def __init__(self, tier, mw, mh, png_dir, background='#FFFFFF'):
        self.dw, self.dh, self.font_normal, self.font_large = TIERS[tier]
        self.s = self.dw / 800
        self.mw, self.mh = mw, mh
        self.x0 = mw // 2 - self.dw // 2
        self.y0 = mh // 2 - self.dh // 2
        self.png_dir = png_dir
        self.ops = ['convert', '-size', f'{mw}x{mh}', f'xc:{background}']

    def r(self, v):
        return round(v * self.s)  # halves to even, as the screens round

    def pic(self, name):
        path = os.path.join(self.png_dir, name + '.png')
        return path, size_of(path)

    def place(self, name, x, y, crop=None):
        path, _ = self.pic(name)
        src = [path] if crop is None else [path, '-crop', '%dx%d+%d+%d' % crop, '+repage']
        self.ops += ['('] + src + [')', '-geometry', f'{x:+d}{y:+d}', '-composite']

    def rect(self, x, y, w, h, colour):
        self.ops += ['-fill', colour, '-stroke', 'none', '-draw', f'rectangle {x},{y} {x + w - 1},{y + h - 1}']

    def text(self, x, y, txt, px, colour, font=SANS_BOLD, shadow=None, offset=1):
        # y is the top of the label, as the screens place labels
        if shadow:
            self.text(x + offset, y + offset, txt, px, shadow, font)
        self.ops += ['-font', font, '-pointsize', str(px), '-fill', colour, '-stroke', 'none',
                     '-gravity', 'NorthWest', '-annotate', f'+{x}+{y}', txt]

    def yes_no(self, cx, cy, cursor=1):
        # the yes/no list centred at (cx, cy), sized as the lists size themselves
        px = self.r(27)
        line_h = round(px * 1.11)
        gap = round(line_h * 0.45)
        reach = line_h // 10
        w = 2 * (260 * round(px * 0.7) // 100) + round(px * 2.3)
        h = 2 * line_h + gap + 2 * reach
        left, top = cx - w // 2, cy - h // 2
        for i, word in enumerate(['Да', 'Нет']):
            y = top + reach + i * (line_h + gap)
            if i + 1 == cursor:
                self.rect(left, y - reach, w, line_h + 2 * reach, '#A43411')
            colour = '#FFEC8B' if i + 1 == cursor else '#FFFFFF'
            tw = round(px * (1.3 if i == 0 else 1.75))
            self.text(left + w // 2 - tw // 2, y, word, px, colour, MENU_FONT)

    def save(self, out):
        subprocess.check_call(self.ops + [out])
        print(out)


def logo(t, mw, mh, d, out):
    sc = Screen(t, mw, mh, d)
    _, (w, h) = sc.pic('LOGO')
    sc.place('LOGO', mw // 2 - w // 2, mh // 2 - h // 2)
    sc.text(sc.r(310) + sc.x0, sc.r(84) + mh // 2, 'www.velmora.ru', -sc.r(-16), '#646464')
    sc.save(out)


def menu(t, mw, mh, d, out, panel_open):
    sc = Screen(t, mw, mh, d, '#000000')
    _, (w, h) = sc.pic('StartPic')
    sc.place('StartPic', mw // 2 - w // 2, mh // 2 - h // 2)
    sc.place('Sekret_ON', sc.x0 + sc.r(720), sc.y0 + sc.r(180))
    bottom = sc.y0 + sc.dh
    _, (qw, qh) = sc.pic('BtnQuitDefault')
    _, (sw, sh) = sc.pic('BtnStartDefault')
    start_top = bottom - sh - qh - sc.r(2)
    if panel_open:
        _, (pw, ph) = sc.pic('PanelQuit')
        left = sc.x0 + sw - pw
        sc.place('PanelQuit', left, start_top)
        sc.yes_no(left + pw // 2, start_top + ph // 2)
    else:
        sc.place('BtnStartHover', sc.x0, start_top)
        sc.place('BtnQuitDefault', sc.x0, bottom - qh)
    px = -sc.r(-9)
    for i, line in enumerate(['© Велмора, 2026. Все права защищены.', 'www.velmora.ru']):
        sc.text(sc.x0 + sc.r(150), bottom - sc.r(40) + i * round(px * 1.15), line, px,
                '#FFFFFF', SANS, shadow='#014D9B')
    sc.save(out)


def cell(sc, name, cols, rows, c, r):
    _, (w, h) = sc.pic(name)
    cw, ch = w // cols, h // rows
    return (cw, ch, c * cw, r * ch)


def ticket(t, mw, mh, d, out, mode):
    """mode: 'text' (a text variant selected), 'graphic' (a graphic variant
    selected), 'wrong' (feedback after a wrong text answer), 'right-graphic'."""
    panel = {'text': '#6F9FC4', 'graphic': '#6F9FC4', 'wrong': '#D8384D', 'right-graphic': '#339366'}[mode]
    sc = Screen(t, mw, mh, d)
    R = sc.r
    x0, y0, W, H = sc.x0, sc.y0, sc.dw, sc.dh
    sc.rect(0, 0, mw, mh // 2, '#3A678A')
    sc.rect(0, mh // 2, mw, mh // 2 + 10, panel)
    _, (bw, bh) = sc.pic('BGRND')
    for x in range(0, mw, bw):
        sc.place('BGRND', x, y0)
    _, (qw, qh) = sc.pic('DUMMY')
    qx, qy = mw // 2 - qw // 2, y0 + R(70)
    sc.place('DUMMY', qx, qy)
    sc.place('FRAME', qx, qy)
    sc.place('TASK', x0 + R(20), y0 + R(1))
    for n in range(1, 11):
        row = 1 if n == 3 else 2 if n in (1, 2) else 3 if n == 4 else 0
        cw, ch, cx, cy = cell(sc, 'QBD', 12, 4, n, row)
        path, _ = sc.pic('QBD')
        sc.ops += ['(', path, '-crop', f'{cw}x{ch}+{cx}+{cy}', '+repage', '-transparent', 'white', ')',
                   '-geometry', f'+{x0 + R(140) + R(45) * (n - 1)}+{y0 + R(12)}', '-composite']
    cw, ch, _, _ = cell(sc, 'DIGTM', 13, 1, 0, 0)
    tx, ty = x0 + W - R(26) - 5 * cw, y0 + R(1) + R(2)
    for p, c in enumerate('12:07' if mode != 'graphic' else '--:--'):
        idx = int(c) if c.isdigit() else 10 if c == ':' else 11
        sc.place('DIGTM', tx + p * cw, ty, cell(sc, 'DIGTM', 13, 1, idx, 0))
    px = -sc.font_normal
    lq_w = R(640)
    sc.text(mw // 2 - lq_w // 2, y0 + R(328), 'Какой сигнал подаёт регулировщик, подняв руку с жезлом вверх?', px, '#000000')
    vx, vy = x0 + R(180), y0 + R(374)
    vpx = -R(-13)
    label_h = round(vpx * 1.15)
    if mode in ('text', 'wrong'):
        texts = ['1. Внимание, движение запрещено всем.', '2. Можно переходить дорогу.',
                 '3. Проезд разрешён только трамваям.', '4. Поворот направо разрешён.', '5. Сигнал ничего не значит.']
        for n, txt in enumerate(texts, 1):
            colour = '#000000'
            if mode == 'text' and n == 2:
                colour = '#3A678A'
            if mode == 'wrong':
                colour = '#339366' if n == 1 else '#D8384D' if n == 2 else '#000000'
            sc.text(vx, vy + R(30) * (n - 1), txt, vpx, colour)
        cw, ch, _, _ = cell(sc, 'ANICUR', 14, 1, 0, 0)
        top = vy + R(30) + label_h // 2 - ch // 2
        sc.place('ANICUR', vx - cw - R(10), top, cell(sc, 'ANICUR', 14, 1, 5, 0))
    else:
        gy = y0 + R(370)
        fw, fh, _, _ = cell(sc, 'ANIRECT', 6, 1, 0, 0)
        sel = 3
        sc.place('ANIRECT', qx + (qw // 5) * (sel - 1), gy, cell(sc, 'ANIRECT', 6, 1, 2, 0))
        # stand-in for a ticket's picture of five variants: figures with transparent margins
        z = qw // 5
        for n in range(5):
            sc.ops += ['-fill', '#F4F8FB', '-stroke', '#23466A', '-draw',
                       f'roundrectangle {qx + n * z + z // 5},{gy + fh // 8} {qx + n * z + 4 * z // 5},{gy + 7 * fh // 8} 8,8']
        if mode == 'right-graphic':
            for n, mark in ((3, 'VarRight'), (5, 'VarNoRight')):
                path, _ = sc.pic(mark)
                sc.ops += ['(', path, '-resize', f'{fw}x{fh}!', ')', '-geometry', f'+{qx + z * (n - 1)}+{gy}', '-composite']
    aw, ah, _, _ = cell(sc, 'BTNAPPLY', 1, 4, 0, 0)
    ax = mw // 2 - aw // 2
    ay = y0 + H - ah + (1 if t == 'A' else 0)
    feedback = mode in ('wrong', 'right-graphic')
    if not feedback:
        sc.place('BTNAPPLY', ax, ay, cell(sc, 'BTNAPPLY', 1, 4, 0, 1 if mode == 'text' else 0))
    skip = {'wrong': 'BTNCONTNO', 'right-graphic': 'BTNCONTYES'}.get(mode, 'BTNSKIP')
    sc.place(skip, ax + aw + R(12), ay, cell(sc, skip, 1, 4, 0, 0))
    _, (hw, hh) = sc.pic('HELP')
    tip = {'wrong': 'MSGNOCORR', 'right-graphic': 'MSGCORR'}.get(mode, 'HELP')
    sc.place(tip, ax - hw - R(12), y0 + H - hh)
    sc.save(out)


def finish(t, mw, mh, d, out, panel_open):
    sc = Screen(t, mw, mh, d, '#000000')
    R = sc.r
    x0 = sc.x0
    _, (w, h) = sc.pic('FINISH')
    sc.place('FINISH', mw // 2 - w // 2, mh // 2 - h // 2)
    px = -sc.font_normal
    answers = [(1, 1), (3, 2), (2, 2), (5, 5), (4, 4), (1, 3), (2, 2), None, (5, 5), (3, 3)]
    for n, a in enumerate(answers, 1):
        top = mh // 2 - R(126) + (n - 1) * R(26)
        sc.text(x0 + R(125), top, str(n), px, '#FFFF80')
        sc.text(x0 + R(208), top, str(a[0]) if a else '–', px, '#FFFFFF')
        sc.text(x0 + R(297), top, str(a[1]) if a else '–', px, '#FFFFFF')
        if a:
            sc.place('CAY' if a[0] == a[1] else 'CAN', x0 + R(328), top)
    _, (mw_, mh_) = sc.pic('CAY')
    ty = mh // 2 + R(152)
    label_h = round(px * 1.15)
    for x, txt, mark in ((R(205), '  –  7', 'CAY'), (R(275), '  –  2', 'CAN')):
        sc.place(mark, x0 + x, ty)
        sc.text(x0 + x + mw_, ty + mh_ // 2 - label_h // 2, txt, px, '#FFFFFF')
    sc.text(x0 + R(216), mh // 2 + R(195), '09:41', -sc.font_large, '#FFFFFF', shadow='#3C803C', offset=2)
    if panel_open:
        _, (pw, ph) = sc.pic('PANELRETRY')
        px_, py_ = x0 + R(403), mh // 2 + R(38)
        sc.place('BtnRestartDefault', x0 + R(456), mh // 2 + R(160))
        sc.place('PANELRETRY', px_, py_)
        sc.yes_no(px_ + pw // 2, py_ + ph // 2)
    else:
        sc.place('BtnRestartHover', x0 + R(456), mh // 2 + R(160))
    sc.save(out)


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    build, tier, mw, mh, out = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
    d = os.path.join(build, 'art-png', 'FORM.' + tier)
    os.makedirs(out, exist_ok=True)
    tag = f'{tier}-{mw}x{mh}'
    logo(tier, mw, mh, d, os.path.join(out, f'logo-{tag}.png'))
    if os.path.exists(os.path.join(d, 'StartPic.png')):
        menu(tier, mw, mh, d, os.path.join(out, f'menu-{tag}.png'), False)
        menu(tier, mw, mh, d, os.path.join(out, f'menu-open-{tag}.png'), True)
    if os.path.exists(os.path.join(d, 'QBD.png')):
        for mode in ('text', 'graphic', 'wrong', 'right-graphic'):
            ticket(tier, mw, mh, d, os.path.join(out, f'ticket-{mode}-{tag}.png'), mode)
    if os.path.exists(os.path.join(d, 'FINISH.png')):
        finish(tier, mw, mh, d, os.path.join(out, f'finish-{tag}.png'), False)
        finish(tier, mw, mh, d, os.path.join(out, f'finish-open-{tag}.png'), True)


if __name__ == '__main__':
    main()
