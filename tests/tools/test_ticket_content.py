#!/usr/bin/env python3
"""What the shipped tickets teach, checked against the rules of the road on
a traffic controller's signals, and the scene generator that draws them.

    test_ticket_content.py SOURCE_DIR

The tickets' signal tasks carry "# signal:" comments (their format is
described at the top of every ticket source): the controller's pose, the
side the road user faces, the road user, and what every variant means. The
right answer must be exactly what the table below allows, every other
variant something else, and the question picture must show that pose and
that side.
"""
import os
import re
import sys
import tempfile
import unittest

SOURCE = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..'))
TICKETS = os.path.join(SOURCE, 'assets', 'tickets')
ART = os.path.join(TICKETS, 'art')
sys.path.insert(0, ART)
sys.dont_write_bytecode = True  # nothing written into the source tree
import make_scenes  # noqa: E402

TICKET_FILES = ['Tickets.txt', 'Tickets2.txt', 'Tickets3.txt', 'Tickets4.txt']

POSES = ('up', 'sides', 'down', 'forward')
SIDES = ('chest', 'back', 'left', 'right')
USERS = ('car', 'tram', 'walker')
EVERY_WAY = frozenset({'straight', 'right', 'left', 'uturn'})
NONE = frozenset()


def ways(*names):
    return frozenset(names)


# What a road user facing a side of the controller may do. For a pedestrian
# the side is where the zebra lies.
_OUT = {
    ('chest', 'car'): NONE, ('back', 'car'): NONE,
    ('left', 'car'): ways('straight', 'right'), ('right', 'car'): ways('straight', 'right'),
    ('chest', 'tram'): NONE, ('back', 'tram'): NONE,
    ('left', 'tram'): ways('straight'), ('right', 'tram'): ways('straight'),
    ('chest', 'walker'): ways('cross'), ('back', 'walker'): ways('cross'),
    ('left', 'walker'): NONE, ('right', 'walker'): NONE,
}
_FORWARD = {
    ('left', 'car'): EVERY_WAY, ('left', 'tram'): ways('left'),
    ('chest', 'car'): ways('right'), ('chest', 'tram'): ways('right'),
    ('right', 'car'): NONE, ('right', 'tram'): NONE,
    ('back', 'car'): NONE, ('back', 'tram'): NONE,
    ('back', 'walker'): ways('cross'),
    ('chest', 'walker'): NONE, ('left', 'walker'): NONE, ('right', 'walker'): NONE,
}
RULES = {}
for (side, user), allowed in _OUT.items():
    RULES[('sides', side, user)] = allowed   # arms stretched out to the sides
    RULES[('down', side, user)] = allowed    # arms lowered: the same
for (side, user), allowed in _FORWARD.items():
    RULES[('forward', side, user)] = allowed  # right arm stretched forward
for side in SIDES:
    for user in USERS:
        RULES[('up', side, user)] = NONE      # arm raised: nobody moves

GVDIR = {1: ways('straight'), 2: ways('right'), 3: ways('straight', 'right'), 4: EVERY_WAY, 5: NONE}
OVERLAY_SIDES = {'MVL': 'left', 'MVB': 'below', 'MVR': 'right'}


def parse_ticket(path):
    """Tasks of a ticket source as dicts of their columns, with 'signal'
    (the text after "# signal:"), 'view' (after "# view:") and 'line'."""
    tasks, task = [], None
    with open(path, encoding='utf-8') as file:
        for number, raw in enumerate(file, 1):
            text = raw.strip()
            heading = re.fullmatch(r'\[(\d+)\]', text)
            if heading:
                task = {'No': int(heading.group(1)), 'line': number}
                tasks.append(task)
            elif task is not None and text.startswith('# signal:'):
                task['signal'] = text[len('# signal:'):].strip()
            elif task is not None and text.startswith('# rule:'):
                task['rule'] = text[len('# rule:'):].strip()
            elif task is not None and text.startswith('# view:'):
                task['view'] = text[len('# view:'):].strip()
            elif task is not None and '=' in text and not text.startswith('#'):
                key, value = text.split('=', 1)
                task[key.strip()] = value.strip()
    return tasks


def variants(task):
    return [task.get(f'VarText_{n}', '') for n in range(1, 6) if task.get(f'VarText_{n}', '')]


def parse_signal(task):
    """(pose, side, user, {variant: meaning}) of a task's signal comment."""
    head, _, meanings = task['signal'].partition('|')
    pose, side, user = head.split()
    meanings = meanings.strip()
    if meanings == 'gvdir':
        return pose, side, user, dict(GVDIR)
    out = {}
    for item in meanings.split():
        n, _, meaning = item.partition('=')
        wrong_reason = meaning.startswith('~')
        meaning = meaning.lstrip('~')
        if meaning == 'none':
            outcome = NONE
        elif meaning == 'all':
            outcome = EVERY_WAY
        else:
            outcome = frozenset(meaning.split('+'))
        # the outcome for a wrong reason is never what the rules allow
        out[int(n)] = (WRONG_REASON, outcome) if wrong_reason else outcome
    return pose, side, user, out


WRONG_REASON = 'for a wrong reason'


def outcome_of(meaning):
    return meaning[1] if isinstance(meaning, tuple) else meaning


def allowed_zebras(pose):
    return frozenset(side for side in SIDES if RULES[(pose, side, 'walker')])


def each_task():
    for name in TICKET_FILES:
        for task in parse_ticket(os.path.join(TICKETS, name)):
            yield f'{name} task {task["No"]}', task


class RuleTable(unittest.TestCase):
    def test_covers_every_pose_side_and_road_user(self):
        for pose in POSES:
            for side in SIDES:
                for user in USERS:
                    self.assertIn((pose, side, user), RULES)

    def test_spot_checks_of_the_rules(self):
        self.assertEqual(RULES[('forward', 'left', 'car')], EVERY_WAY)
        self.assertEqual(RULES[('forward', 'left', 'tram')], ways('left'))
        self.assertEqual(allowed_zebras('sides'), ways('chest', 'back'))
        self.assertEqual(allowed_zebras('forward'), ways('back'))
        self.assertEqual(allowed_zebras('up'), NONE)


class SignalTasks(unittest.TestCase):
    def test_right_answer_is_what_the_rules_allow_and_no_other_variant_is(self):
        checked = 0
        for what, task in each_task():
            if 'signal' not in task:
                continue
            with self.subTest(task=what):
                pose, side, user, meanings = parse_signal(task)
                count = 5 if task.get('VarGraph') else len(variants(task))
                self.assertEqual(sorted(meanings), list(range(1, count + 1)), 'every variant needs a meaning')
                right = int(task['RightAnswer'])
                if side == 'where':
                    self.assertEqual(user, 'walker')
                    allowed = allowed_zebras(pose)
                else:
                    allowed = RULES[(pose, side, user)]
                self.assertEqual(meanings[right], allowed, f'variant {right} is marked right')
                for n, meaning in meanings.items():
                    if n != right:
                        self.assertNotEqual(meaning, allowed, f'variant {n} is right as well')
                checked += 1
        self.assertGreater(checked, 0)

    def test_every_direction_task_carries_its_signal(self):
        for what, task in each_task():
            if task.get('VarGraph'):
                with self.subTest(task=what):
                    self.assertEqual(task['VarGraph'], 'GVDIR')
                    self.assertIn('signal', task)
                    self.assertTrue(task['signal'].endswith('| gvdir'))

    def test_picture_shows_the_pose_the_side_and_the_road_user(self):
        for what, task in each_task():
            if 'signal' not in task:
                continue
            with self.subTest(task=what):
                pose, side, user, meanings = parse_signal(task)
                self.assertIn(task['Graph'], make_scenes.QUESTIONS)
                facts = make_scenes.QUESTIONS[task['Graph']][3]
                self.assertIsNotNone(facts, 'the picture is not drawn for a signal task')
                self.assertEqual(facts['pose'], pose)
                self.assertEqual(facts['user'], user)
                if side == 'where':
                    numbers = facts['numbers']
                    self.assertEqual(sorted(numbers), [1, 2, 3, 4], 'the zebras are not numbered')
                    for n, text in enumerate(variants(task), 1):
                        named = [int(d) for d in re.findall(r'\d', text)]
                        sides = frozenset(make_scenes.controller_side(facts['view'], numbers[z]) for z in named)
                        self.assertEqual(sides, meanings[n], f'variant {n} "{text}"')
                else:
                    self.assertIsNotNone(facts['at'])
                    self.assertEqual(make_scenes.controller_side(facts['view'], facts['at']), side)
                if task.get('VarGraph'):
                    prefix = OVERLAY_SIDES[task['VarText_1'].split('_')[0]]
                    self.assertEqual(prefix, facts['at'], 'the arrows start where no car waits')
                    self.assertEqual(make_scenes.QUESTIONS[task['Graph']][2], facts['at'])
                    for n in range(1, 6):
                        self.assertEqual(task[f'VarText_{n}'].split('_'), [task['VarText_1'].split('_')[0], str(n)])


class Tickets(unittest.TestCase):
    def test_four_tickets_of_ten_every_task_explained(self):
        for name in TICKET_FILES:
            tasks = parse_ticket(os.path.join(TICKETS, name))
            self.assertEqual([t['No'] for t in tasks], list(range(1, 11)), name)
            for t in tasks:
                with self.subTest(task=f'{name} task {t["No"]}'):
                    explanation = t.get('Explanation', '')
                    self.assertTrue(explanation)
                    self.assertLessEqual(len(explanation), 130, 'too long for the plate')
                    self.assertLessEqual(len(re.findall(r'[.!?…](?:\s|$)', explanation)), 2, 'more than two sentences')

    def test_the_right_yes_or_no_is_not_the_odd_one_out_everywhere(self):
        """A walker's "can I cross here" tasks: in some the right answer
        shares its yes or no with a variant of a wrong reason."""
        shared = 0
        for what, task in each_task():
            if 'signal' in task and parse_signal(task)[1] != 'where' and parse_signal(task)[2] == 'walker':
                meanings = parse_signal(task)[3]
                right = meanings[int(task['RightAnswer'])]
                shared += any(isinstance(m, tuple) and m[1] == right for m in meanings.values())
        self.assertGreaterEqual(shared, 4)

    def test_right_answers_are_spread_over_the_positions(self):
        every, strip = set(), set()
        for name in TICKET_FILES:
            tasks = parse_ticket(os.path.join(TICKETS, name))
            rights = [int(t['RightAnswer']) for t in tasks]
            self.assertGreaterEqual(len(set(rights)), 4, f'{name}: right answers {rights}')
            every |= set(rights)
            strip |= {int(t['RightAnswer']) for t in tasks if t.get('VarGraph')}
        self.assertEqual(every, {1, 2, 3, 4, 5})
        self.assertEqual(strip, {1, 2, 3, 4, 5}, 'a card of the direction strip is never the answer')

    def test_no_task_twice(self):
        """No two tasks share a picture, a question with its answer, or the
        same signal asked from the same side with nothing else in the scene."""
        drawn = make_scenes.pictures()
        pictures, questions, signals = {}, {}, {}
        for what, task in each_task():
            with self.subTest(task=what):
                picture = drawn[task['Graph']]
                self.assertFalse(picture in pictures, f'the picture of {pictures.get(picture)}')
                pictures[picture] = what
                right = task[f'VarText_{task["RightAnswer"]}']
                asked = (re.sub(r'\W+', ' ', task['QText']).lower(), right)
                self.assertFalse(asked in questions, f'the question of {questions.get(asked)}')
                questions[asked] = what
                if 'signal' in task:
                    pose, side, user, _ = parse_signal(task)
                    facts = make_scenes.QUESTIONS[task['Graph']][3]
                    key = (pose, side, user, facts.get('with'))
                    self.assertFalse(key in signals, f'{key}: the signal of {signals.get(key)}')
                    signals[key] = what

    def test_children_see_most_tasks_on_foot_or_riding(self):
        """Whose place the child takes: a signal task's road user decides
        it; at least 16 of the 40 tasks are a pedestrian's or a passenger's."""
        of_user = {'walker': 'pedestrian', 'tram': 'passenger', 'car': 'driver'}
        count = 0
        for what, task in each_task():
            with self.subTest(task=what):
                self.assertIn(task.get('view'), ('pedestrian', 'passenger', 'driver', 'none'))
                if 'signal' in task:
                    self.assertEqual(task['view'], of_user[parse_signal(task)[2]])
                if task['view'] == 'pedestrian':
                    self.assertRegex(task['QText'].lower(), r'\b(ты|тебе|тебя|тобой)\b', 'the question speaks to the child')
                count += task['view'] in ('pedestrian', 'passenger')
        self.assertGreaterEqual(count, 16)

    def test_numbered_crossings_are_not_all_numbered_alike(self):
        numberings = {tuple(sorted(facts['numbers'].items()))
                      for _, _, _, facts in make_scenes.QUESTIONS.values() if facts and facts.get('numbers')}
        self.assertGreater(len(numberings), 1)

    def test_the_right_text_variant_is_not_the_only_long_one(self):
        for what, task in each_task():
            if task.get('VarGraph'):
                continue
            with self.subTest(task=what):
                texts = variants(task)
                right = texts[int(task['RightAnswer']) - 1]
                others = [t for t in texts if t is not right]
                self.assertLessEqual(len(right), 1.3 * max(len(t) for t in others), right)


WALKER_KEYS = {'cross': {'GO', 'LOOK'}, 'none': {'WAIT', 'WATCH'}}
WAY_OF_KEY = {key: frozenset(ways) for key, ways in make_scenes.WAY_KEYS.items()}
WAY_OF_KEY['ALL'] = EVERY_WAY
WAY_OF_KEY['STOP'] = NONE


def built_pictures():
    with open(os.path.join(ART, 'CMakeLists.txt'), encoding='utf-8') as file:
        return set(re.search(r'set\(TICKET_PICTURES(.*?)\)', file.read(), re.S).group(1).split())


class AfterTheAnswer(unittest.TestCase):
    """What the quiz draws over the question picture after the answer."""

    def test_every_text_task_names_a_drawn_picture_for_every_variant(self):
        drawn, built = make_scenes.pictures(), built_pictures()
        for what, task in each_task():
            with self.subTest(task=what):
                if task.get('VarGraph'):
                    self.assertNotIn('AnswerGraph', task, 'the variants\' own pictures show the way')
                    continue
                names = [n.strip() for n in task.get('AnswerGraph', '').split(';')]
                self.assertEqual(len(names), len(variants(task)), 'one picture a variant')
                self.assertEqual(task.get('AnswerGraph'), make_scenes.answer_pictures(task['Graph']))
                for name in names:
                    self.assertIn(name, drawn)
                    self.assertIn(name, built)

    def test_the_picture_of_every_variant_shows_what_the_variant_means(self):
        for what, task in each_task():
            if 'signal' not in task or task.get('VarGraph'):
                continue
            with self.subTest(task=what):
                pose, side, user, meanings = parse_signal(task)
                keys = make_scenes.ANSWER_KEYS[task['Graph']]
                for n, key in enumerate(keys, 1):
                    meaning = outcome_of(meanings[n])
                    if side == 'where':
                        named = sorted(int(d) for d in re.findall(r'\d', variants(task)[n - 1]))
                        self.assertEqual(key, 'Z' + ''.join(map(str, named)) if named else 'Z0', f'variant {n}')
                    elif user == 'walker':
                        self.assertIn(key, WALKER_KEYS['cross' if meaning else 'none'], f'variant {n}')
                    else:
                        self.assertEqual(WAY_OF_KEY[key], meaning, f'variant {n}')

    def test_every_question_picture_is_said_in_words(self):
        for what, task in each_task():
            with self.subTest(task=what):
                self.assertGreater(len(task.get('GraphDescr', '')), 40)
                if task.get('VarGraph'):
                    for n in range(1, 6):
                        self.assertTrue(task.get(f'VarDescr_{n}'), f'VarDescr_{n}')


class EverySignalFromEverySide(unittest.TestCase):
    def signals(self):
        return [(parse_signal(t)[:3], t) for _, t in each_task() if 'signal' in t]

    def test_a_walking_child_sees_every_signal_in_front_behind_and_at_the_side(self):
        seen = {(pose, {'left': 'side', 'right': 'side'}.get(side, side))
                for (pose, side, user), _ in self.signals() if user == 'walker'}
        for pose in POSES:
            for side in ('chest', 'back', 'side'):
                self.assertIn((pose, side), seen)
        on_foot = sum(t.get('view') == 'pedestrian' for _, t in each_task())
        self.assertGreaterEqual(on_foot, 16)

    def test_trams_for_every_signal(self):
        poses = {pose for (pose, side, user), _ in self.signals() if user == 'tram'}
        self.assertEqual(poses, set(POSES))

    def test_whistle_and_other_gestures_for_a_walker_and_a_driver(self):
        for rule in ('6.12 whistle', 'other gestures'):
            views = {t['view'] for _, t in each_task() if rule in t.get('rule', '')}
            self.assertEqual(views, {'pedestrian', 'driver'}, rule)

    def test_the_controller_overrules_light_sign_and_marking_and_holds_the_disc(self):
        withs = {facts.get('with') for _, _, _, facts in make_scenes.QUESTIONS.values() if facts}
        self.assertLessEqual({'light', 'sign', 'marking', 'disc'}, withs)

    def test_the_rhymes_and_the_look_both_ways_habit_are_taught(self):
        explanations = ' '.join(t.get('Explanation', '') for _, t in each_task())
        for rhyme in ('смотрит в рот', 'смотрит влево', 'смотрит вправо'):
            self.assertIn(rhyme, explanations)
        for what, task in each_task():
            if task.get('view') != 'pedestrian' or task.get('VarGraph'):
                continue
            right = make_scenes.ANSWER_KEYS[task['Graph']][int(task['RightAnswer']) - 1]
            if right in ('GO', 'LOOK') or right.startswith('Z') and right != 'Z0':
                with self.subTest(task=what):
                    self.assertRegex(task['Explanation'], r'по сторонам|налево и направо', 'look both ways')

    def test_the_child_waits_at_every_zebra(self):
        zebras = {facts['at'] for _, _, _, facts in make_scenes.QUESTIONS.values()
                  if facts and facts['user'] == 'walker' and facts['at']}
        self.assertEqual(zebras, {'west', 'north', 'east', 'south'})


class SceneGenerator(unittest.TestCase):
    def test_refuses_an_arrow_over_the_controller(self):
        body, outline = make_scenes.direction_scene('front', 'sides', 'left')
        # the old way of a left turn: straight through the crossing, then up past his arm
        through = make_scenes.Arrow((160, 142), [('L', 272, 142), ('L', 272, 32)])
        with self.assertRaises(make_scenes.ArrowCrossesController):
            make_scenes.check_arrows([through], outline, 'test')
        short = make_scenes.Arrow((160, 142), [('L', 190, 142)])
        make_scenes.check_arrows([short], outline, 'test')

    def test_refuses_an_arrow_whose_head_alone_touches_him(self):
        body, outline = make_scenes.direction_scene('left', 'forward', 'below')
        # the baton of the right arm forward reaches left to about x = 184
        head_only = make_scenes.Arrow((150, 68), [('L', 165, 68)], head_length=30)
        with self.assertRaises(make_scenes.ArrowCrossesController):
            make_scenes.check_arrows([head_only], outline, 'test')

    def test_committed_pictures_are_what_the_generator_draws(self):
        drawn = make_scenes.pictures()  # also checks every question's arrows
        for name, text in drawn.items():
            with self.subTest(picture=name):
                with open(os.path.join(ART, name + '.svg'), encoding='utf-8') as file:
                    self.assertEqual(file.read(), text, 'run make_scenes.py and commit its pictures')
        written = {n[:-4] for n in os.listdir(ART) if n.endswith('.svg')}
        self.assertEqual(written, set(drawn), 'pictures no scene draws')

    def test_every_picture_a_ticket_names_is_drawn_and_built(self):
        with open(os.path.join(ART, 'CMakeLists.txt'), encoding='utf-8') as file:
            built = set(re.search(r'set\(TICKET_PICTURES(.*?)\)', file.read(), re.S).group(1).split())
        for what, task in each_task():
            names = [task['Graph']] + ([task['VarGraph']] + variants(task) if task.get('VarGraph') else [])
            names += [n.strip() for n in task.get('AnswerGraph', '').split(';') if n.strip()]
            for name in names:
                self.assertIn(name, built, what)


if __name__ == '__main__':
    unittest.main(verbosity=1)
