#!/usr/bin/env python3
"""Checks how the built sounds sit together in play: every sound keeps its
weight in the centre (a mono speaker must still hear the melody), the effects
that tell the player something are heard over the music, the bomb has a
bright crack, and the effects leave room for many of them at once.

"Heard over the music" is measured where a player misses a sound: against the
music's loudest moments, and also above 300 Hz, the band a laptop's speakers
play.

    test_built_mix.py MEDIA_ROOT        (MEDIA_ROOT holds media/Sounds)
    test_built_mix.py MEDIA_ROOT --table   prints the measurements instead

Decodes with sox (Debian packages sox and libsox-fmt-mp3); Python standard
library otherwise.
"""

import array
import itertools
import math
import os
import subprocess
import sys
import unittest

RATE = 44100
MEDIA_ROOT = None
SOUND_LIST = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__)))), 'media_src', 'sounds', 'sounds.txt')


def read_sound_list(kind):
    """The sounds of one kind ('music' or 'effect') as FOLDER/NAME, from the
    game's one list of sounds."""
    names = []
    with open(SOUND_LIST, encoding='utf-8') as f:
        for line in f:
            fields = line.split()
            if fields and not fields[0].startswith('#') and fields[0] == kind:
                names.append(fields[1])
    return names


ALL_MUSIC = read_sound_list('music')
ALL_EFFECTS = read_sound_list('effect')
# The tunes heard during play: the two stages and the three bosses.
PLAY_MUSIC = ['BGM/bgm_stage_1', 'BGM/bgm_stage_2', 'BGM/bgm_mery', 'BGM/bgm_krmm',
              'BGM/bgm_krmm2']
# Effects that tell the player something that matters: an enemy destroyed,
# the ship hit, the bomb, the boss warning.
SIGNAL_EFFECTS = ['Effect/teki_down', 'Effect/jiki_down', 'Effect/jiki_bom', 'Effect/caution']
# Effects that start many times a second (enemy shots, the hit tick on an
# enemy, the ship's volley).
FAST_EFFECTS = ['Effect/teki_shot', 'Effect/teki_shot2', 'Effect/teki_shot3',
                'Effect/teki_hidan', 'Effect/jiki_shot']

WINDOW_S = 0.1  # the short-term level: loudest 100 ms
# A signal effect's short-term level is this far over the loudest short-term
# level of every play tune, in the full band and above LAPTOP_HZ (laptop
# speakers play little below it).
SIGNAL_OVER_MUSIC_DB = 4.0
LAPTOP_HZ = 300
# Twenty effects at their loudest together add up (as uncorrelated sounds) to
# 13 dB over one; they must stay 3 dB under full scale.
TOGETHER = 20
TOGETHER_CEILING_DB = -3.0
# The bomb's crack: above 2 kHz, its loudest 100 ms within this of its full band.
CRACK_HZ = 2000
CRACK_WITHIN_DB = 12.0
# Fast effects: short and at least this far under the signal effects.
FAST_MAX_SECONDS = 0.16
FAST_UNDER_SIGNAL_DB = 6.0


def db(x):
    return 20 * math.log10(max(x, 1e-9))


def decode(name, channels, highpass=None):
    """The sound as float samples (interleaved when stereo), via sox."""
    path = os.path.join(MEDIA_ROOT, 'media', 'Sounds', name + '.mp3')
    cmd = ['sox', path, '-t', 'raw', '-e', 'signed', '-b', '16', '-r', str(RATE),
           '-c', str(channels), '-']
    if highpass:
        cmd += ['sinc', str(highpass)]
    raw = subprocess.run(cmd, check=True, capture_output=True).stdout
    pcm = array.array('h')
    pcm.frombytes(raw[:len(raw) // 2 * 2])
    if sys.byteorder == 'big':
        pcm.byteswap()
    return [s / 32768.0 for s in pcm]


def rms_db(samples):
    return db(math.sqrt(sum(s * s for s in samples) / max(1, len(samples))))


def loudest_window_db(samples):
    n = int(WINDOW_S * RATE)
    energy = [0.0, *itertools.accumulate(s * s for s in samples)]  # energy[i]: the first i
    best = 0.0
    for start in range(0, max(1, len(samples) - n + 1), n // 4):
        best = max(best, (energy[min(len(samples), start + n)] - energy[start]) / n)
    return db(math.sqrt(best))


def mid_side_db(name):
    st = decode(name, 2)
    mid = [(st[i] + st[i + 1]) / 2 for i in range(0, len(st) - 1, 2)]
    side = [(st[i] - st[i + 1]) / 2 for i in range(0, len(st) - 1, 2)]
    return rms_db(mid), rms_db(side)


_cache = {}


def measure(name):
    if name not in _cache:
        mono = decode(name, 1)
        _cache[name] = {'seconds': len(mono) / RATE, 'rms': rms_db(mono),
                        'short': loudest_window_db(mono)}
    return _cache[name]


def short_above(name, hz):
    """The loudest 100 ms of the sound with everything below hz taken out."""
    key = ('short_above', hz)
    m = measure(name)
    if key not in m:
        m[key] = loudest_window_db(decode(name, 1, highpass=hz))
    return m[key]


def band_short(name, band):
    """The loudest 100 ms in a band: None is the full band, else a high-pass in Hz."""
    return measure(name)['short'] if band is None else short_above(name, band)


class SoundRoles(unittest.TestCase):
    def test_every_sound_named_by_its_role_is_one_of_its_kind(self):
        for role, members, of_kind in (('play music', PLAY_MUSIC, ALL_MUSIC),
                                       ('signal effects', SIGNAL_EFFECTS, ALL_EFFECTS),
                                       ('fast effects', FAST_EFFECTS, ALL_EFFECTS)):
            with self.subTest(role=role):
                self.assertLessEqual(set(members), set(of_kind), role)


class StereoBalance(unittest.TestCase):
    def test_no_sound_is_louder_in_its_difference_than_in_its_sum(self):
        for name in ALL_MUSIC + ALL_EFFECTS:
            with self.subTest(sound=name):
                mid, side = mid_side_db(name)
                self.assertLessEqual(side, mid, f'{name}: side {side:.1f} dB, mid {mid:.1f} dB')


class EffectsAgainstMusic(unittest.TestCase):
    def test_signal_effects_are_heard_over_the_loudest_play_music(self):
        for band, label in ((None, 'full band'), (LAPTOP_HZ, f'above {LAPTOP_HZ} Hz')):
            loudest = max(PLAY_MUSIC, key=lambda m: band_short(m, band))
            music = band_short(loudest, band)
            for name in SIGNAL_EFFECTS:
                with self.subTest(effect=name, band=label):
                    short = band_short(name, band)
                    self.assertGreaterEqual(
                        short, music + SIGNAL_OVER_MUSIC_DB,
                        f'{name}, {label}: {short:.1f} dB against {loudest} {music:.1f} dB')

    def test_twenty_effects_at_their_loudest_stay_under_full_scale(self):
        for name in ALL_EFFECTS:
            with self.subTest(effect=name):
                together = measure(name)['short'] + 10 * math.log10(TOGETHER)
                self.assertLessEqual(together, TOGETHER_CEILING_DB, name)

    def test_the_bomb_has_a_bright_crack(self):
        full = measure('Effect/jiki_bom')['short']
        bright = loudest_window_db(decode('Effect/jiki_bom', 1, highpass=CRACK_HZ))
        self.assertGreaterEqual(bright, full - CRACK_WITHIN_DB,
                                f'above {CRACK_HZ} Hz: {bright:.1f} dB, full band {full:.1f} dB')

    def test_fast_repeating_effects_are_short_and_soft(self):
        softest_signal = min(measure(n)['short'] for n in SIGNAL_EFFECTS)
        for name in FAST_EFFECTS:
            with self.subTest(effect=name):
                m = measure(name)
                self.assertLessEqual(m['seconds'], FAST_MAX_SECONDS, name)
                self.assertLessEqual(m['short'], softest_signal - FAST_UNDER_SIGNAL_DB, name)


def print_table():
    """Levels in dBFS; short: the loudest 100 ms, in the full band and above
    300 Hz and 1 kHz."""
    print('%-22s %8s %8s %8s %8s %8s %8s %8s' % ('sound', 'seconds', 'rms', 'short', '>300Hz',
                                                 '>1kHz', 'mid', 'side'))
    for name in ALL_MUSIC + ALL_EFFECTS:
        m = measure(name)
        mid, side = mid_side_db(name)
        print('%-22s %8.2f %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f' % (
            name, m['seconds'], m['rms'], m['short'], short_above(name, LAPTOP_HZ),
            short_above(name, 1000), mid, side))
    bright = loudest_window_db(decode('Effect/jiki_bom', 1, highpass=CRACK_HZ))
    print('bomb above %d Hz, short-term: %.1f dB' % (CRACK_HZ, bright))


if __name__ == '__main__':
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    MEDIA_ROOT = sys.argv[1]
    if '--table' in sys.argv[2:]:
        print_table()
    else:
        unittest.main(argv=[sys.argv[0]] + [a for a in sys.argv[2:]])
