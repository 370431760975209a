#!/usr/bin/env python3
"""What the pictures of the signals page teach, checked against the rules of
the road on a traffic controller's signals (the table the ticket check
keeps), and the committed SVG files against what their generator writes.

    test_learn_pictures.py SOURCE_DIR
"""
import os
import sys
import unittest

SOURCE = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..'))
ART = os.path.join(SOURCE, 'assets', 'art')
sys.path.insert(0, ART)
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_learn  # noqa: E402
import make_scenes  # noqa: E402  (make_learn put its folder on the path)
# The rules table of the ticket check; it reads its source folder from the
# command line as this script does.
sys.argv[1:1] = [SOURCE]
import test_ticket_content as content  # noqa: E402

RULES, NONE = content.RULES, content.NONE
WAY_OF_KEY = content.WAY_OF_KEY
ZEBRAS = ('west', 'north', 'east', 'south')


class LearnPictures(unittest.TestCase):
    def test_every_way_drawn_is_what_the_signal_allows(self):
        for name, (_, facts, _) in make_learn.PICTURES.items():
            if not facts:
                continue
            view, pose = facts['view'], facts['pose']
            if facts['user'] == 'walker':
                for zebra in ZEBRAS:
                    side = make_scenes.controller_side(view, zebra)
                    with self.subTest(picture=name, zebra=zebra, side=side):
                        self.assertEqual(zebra in facts['open'], bool(RULES[(pose, side, 'walker')]))
            else:
                for at, key in facts['cars'].items():
                    side = make_scenes.controller_side(view, at)
                    with self.subTest(picture=name, car=at, side=side):
                        drawn = NONE if key == 'STOP' else WAY_OF_KEY[key]
                        self.assertEqual(drawn, RULES[(pose, side, 'car')])

    def test_each_signal_from_the_walker_and_the_driver(self):
        shown = {}
        for name, (_, facts, _) in make_learn.PICTURES.items():
            signal, who = name.rsplit('_', 1)
            shown.setdefault(signal, set()).add(who)
        self.assertEqual(shown, {s: {'W', 'D'} for s in ('LEARN_UP', 'LEARN_SIDES', 'LEARN_FORWARD', 'LEARN_TOOL')})
        poses = {facts['pose'] for _, facts, _ in make_learn.PICTURES.values() if facts}
        self.assertEqual(poses, {'up', 'sides', 'down', 'forward'})
        self.assertIn('disc', {facts.get('tool') for _, facts, _ in make_learn.PICTURES.values() if facts})

    def test_the_committed_pictures_are_the_generators(self):
        for name, text in make_learn.pictures().items():
            with self.subTest(picture=name), open(os.path.join(ART, name + '.svg'), encoding='utf-8') as file:
                self.assertEqual(file.read(), text, 'run assets/art/make_learn.py and commit what it writes')

    def test_every_picture_is_built(self):
        with open(os.path.join(ART, 'CMakeLists.txt'), encoding='utf-8') as file:
            listed = file.read().split()
        for name in make_learn.PICTURES:
            self.assertIn(name, listed)


if __name__ == '__main__':
    unittest.main()
