#!/usr/bin/env python3
"""Table tests of the score reader of tools/sound/music.py: melody bars,
ties, triplets, key signatures and accidentals, chord bars, and the messages
a wrong score gets."""

import os
import sys
import unittest
from fractions import Fraction

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..',
                                'tools', 'sound'))
import music  # noqa: E402

C5, D5, E5, F5, G5 = 60, 62, 64, 65, 67  # middle C and up, as the reader numbers them


def score_with(lines, meter=4, key='C', unit='1/4'):
    head = [f'meter {meter}', f'key {key}', f'unit {unit}', 'voice lead program=80']
    return '\n'.join(head + lines)


def melody(text, meter=4, key='C', unit='1/4'):
    """The notes of one melody line as (start beat, length beats, [pitches])."""
    score = music.parse_score(score_with(['section A', '  chords | C | C |', 'form A'],
                                         meter, key, unit))
    return music.parse_melody(text, score, score.voices['lead'], bars=2)


class MelodyLines(unittest.TestCase):
    CASES = [
        # name, melody, meter, key, unit, expected notes
        ('quarters fill a bar', 'C D E F |', 4, 'C', '1/4',
         [(0, 1, [C5]), (1, 1, [D5]), (2, 1, [E5]), (3, 1, [F5])]),
        ('lengths and rests', 'C2 z D/2 E/2 |', 4, 'C', '1/4',
         [(0, 2, [C5]), (3, Fraction(1, 2), [D5]), (Fraction(7, 2), Fraction(1, 2), [E5])]),
        ('a tie joins equal pitches across the bar', 'z3 C- | C4 |', 4, 'C', '1/4',
         [(3, 5, [C5])]),
        ('a tie to another pitch is two notes', 'C2- D2 |', 4, 'C', '1/4',
         [(0, 2, [C5]), (2, 2, [D5])]),
        ('a triplet fits three notes in two', '(3CDE F G |', 4, 'C', '1/4',
         [(0, Fraction(2, 3), [C5]), (Fraction(2, 3), Fraction(2, 3), [D5]),
          (Fraction(4, 3), Fraction(2, 3), [E5]), (2, 1, [F5]), (3, 1, [G5])]),
        ('octave marks', "c C, c' |", 3, 'C', '1/4', [(0, 1, [72]), (1, 1, [48]), (2, 1, [84])]),
        ('G major sharpens F', 'F G A B |', 4, 'G', '1/4',
         [(0, 1, [66]), (1, 1, [67]), (2, 1, [69]), (3, 1, [71])]),
        ('F major flattens B', 'B c d e |', 4, 'F', '1/4',
         [(0, 1, [70]), (1, 1, [72]), (2, 1, [74]), (3, 1, [76])]),
        ('D minor uses F major signature', 'B A G F |', 4, 'Dm', '1/4',
         [(0, 1, [70]), (1, 1, [69]), (2, 1, [67]), (3, 1, [65])]),
        ('an accidental lasts to the end of its bar', '^C C D E | C4 |', 4, 'C', '1/4',
         [(0, 1, [61]), (1, 1, [61]), (2, 1, [D5]), (3, 1, [E5]), (4, 4, [C5])]),
        ('a natural cancels the key', '=F F G A |', 4, 'G', '1/4',
         [(0, 1, [65]), (1, 1, [65]), (2, 1, [67]), (3, 1, [69])]),
        ('a chord of notes together', '[CEG]4 |', 4, 'C', '1/4', [(0, 4, [C5, E5, G5])]),
    ]

    def test_melody_lines_read_as_written(self):
        for name, text, meter, key, unit, expected in self.CASES:
            with self.subTest(name):
                self.assertEqual(melody(text, meter, key, unit), expected)


class ChordBars(unittest.TestCase):
    CASES = [
        # name, meter, chords text, expected (start beat, symbol) per bar
        ('one chord a bar', 4, '| C | G7 |', [[(0, 'C')], [(0, 'G7')]]),
        ('two chords in four', 4, '| C G |', [[(0, 'C'), (2, 'G')]]),
        ('one a beat with holds', 4, '| F . C/E . |', [[(0, 'F'), (2, 'C/E')]]),
        ('one a beat in three', 3, '| Am . E7 |', [[(0, 'Am'), (2, 'E7')]]),
        ('a bar of holds keeps the last chord', 4, '| Dm | . |', [[(0, 'Dm')], [(0, 'Dm')]]),
    ]

    def test_chord_bars_place_each_chord_on_its_beat(self):
        for name, meter, text, expected in self.CASES:
            with self.subTest(name):
                bars = music.parse_chords(text, meter)
                self.assertEqual([[(start, chord.symbol) for start, chord in bar] for bar in bars],
                                 expected)


class Messages(unittest.TestCase):
    # name, score lines (after the voice), the message expected within the error
    CASES = [
        ('a bar too long', ['section A', '  chords | C |', '  lead | C D E F G |', 'form A'],
         'lead: bar 1 has 5 beats'),
        ('a last bar too short', ['section A', '  chords | C |', '  lead | C D', 'form A'],
         'lead: last bar has 2 beats'),
        ('more beats than the section', ['section A', '  chords | C |', '  lead | C4 | D4 |',
                                         'form A'], 'lead: 8 beats, the section has 4'),
        ('two chords in three', ['meter 3', 'section A', '  chords | C F |', 'form A'],
         'bar "C F" must hold 1 or 3 chords'),
        ('three chords in four', ['section A', '  chords | C F G |', 'form A'],
         'bar "C F G" must hold 1, 2 or 4 chords'),
        ('an unknown chord', ['section A', '  chords | Cx |', 'form A'], 'bad chord Cx'),
        ('an unknown key', ['key H'], 'line 5: unknown key H'),
        ('a pattern for an unknown voice', ['pattern p piano C...'], 'unknown voice piano'),
        ('an unknown drum', ['voice drums program=drums', 'pattern d drums gong=x...'],
         'unknown drum gong'),
        ('an unknown statement', ['loudness 3'], 'unknown statement loudness'),
        ('a form naming an unknown section', ['section A', '  chords | C |', 'form A B'],
         'form names unknown section B'),
        ('no form', ['section A', '  chords | C |'], 'no form'),
        ('an unreadable note', ['section A', '  chords | C |', '  lead | C D ! F |', 'form A'],
         'lead: cannot read "! F |"'),
    ]

    def test_wrong_scores_are_refused_with_a_message_naming_the_fault(self):
        for name, lines, message in self.CASES:
            with self.subTest(name):
                with self.assertRaises(music.ScoreError) as caught:
                    score = music.parse_score(score_with(lines))
                    music.build_midi(score, seed=1)
                self.assertIn(message, str(caught.exception))


if __name__ == '__main__':
    unittest.main()
