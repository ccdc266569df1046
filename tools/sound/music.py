#!/usr/bin/env python3
"""Turns one of the game's text scores into a seamlessly looping MP3.

    music.py SCORE OUT.mp3 [--soundfont SF2/SF3] [--work DIR] [--bitrate 112] [--keep-wav]

Steps: the score (format below) becomes a Standard MIDI File; FluidSynth
renders it headless to raw float samples with a few seconds of tail after the
loop end; the tail (releases, reverb) is added onto the start of the loop, so
that the file's last sample flows into its first; the result is normalised to
the score's peak level and encoded with LAME.  The MIDI file (and the WAV,
with --keep-wav) stays in --work for inspection.  Python standard library only.

    music.py SCORE OUT.mid --midi-only   only checks the score and writes MIDI

Score format, one statement a line, '#' after a space starts a comment:

    tempo 150            quarter notes a minute
    meter 4              quarter-note beats a bar (3 or 4)
    key Dm               key signature of the melody letters (C, G, D, A, E,
                         F, Bb, Eb, Ab and their relative minors)
    unit 1/8             length of a melody note without a number
    swing 0.6            share of a beat given to its first eighth (0.5 = straight)
    tail 4               seconds rendered after the loop end
    peak -3              peak level of the file in dBFS
    voice NAME program=N [vol= pan= reverb= chorus= vel= octave= role=bass]
                         a General MIDI instrument (0-127); program=drums for
                         the kit; voices named bass... play bass patterns
    pattern NAME VOICE STEPS...
                         a one-bar pattern repeated while a section uses it;
                         the number of steps in a string sets its grid
        bass voices:  R root, 3 third, 5 fifth, 7 seventh, 8 octave, L the
                      fifth below, '.' hold, '-' silence
        other voices: C whole chord, 1-4 single chord tones from the bottom
                      (an arpeggio), '.' hold, '-' silence
        drums:        kick=x... snare=... hat=... ohat= crash= ride= clap=
                      tom1= tom2= tom3= tamb= rim= cow=; x hit, X accent,
                      o ghost, '.' rest
    section NAME [from OTHER]
        chords | F . C/E . | Dm7 | ...   a bar holds one chord, one a beat, or
                                         (meter 4) two; '.' keeps the chord
        use PATTERN...                   patterns playing in this section
        start PATTERN...                 patterns replacing their voice's
                                         patterns in the section's first bar
        fill PATTERN...                  the same for the section's last bar
        VOICE | abc melody |             notes of a voice (lines add up)
    form A B A C         the order of sections; the whole form is the loop

Melody notes are written like ABC: C D E F G A B c d e f g a b (middle C is
C), ' and , move an octave, ^ sharp, _ flat, = natural (kept to the end of
the bar), z rest, a number or /2 sets the length in units, '-' ties to the
next note, [ceg] plays notes together, (3 makes a triplet of the next three.
Every bar is checked to add up to the meter.
"""

import array
import math
import os
import re
import struct
import subprocess
import sys
from fractions import Fraction

import soundtools
from soundtools import RATE

PPQ = 480  # MIDI ticks a quarter note

# MIDI channel messages (the high nibble; the channel goes in the low one).
NOTE_OFF = 0x80
NOTE_ON = 0x90
CONTROL_CHANGE = 0xB0
PROGRAM_CHANGE = 0xC0
# Controllers set once at the start of each voice's track.
CC_VOLUME = 7
CC_PAN = 10
CC_REVERB = 91
CC_CHORUS = 93
# Meta events of the conductor track.
META = 0xFF
META_TEXT = 0x01
META_END_OF_TRACK = 0x2F
META_TEMPO = 0x51
META_TIME_SIGNATURE = 0x58
DRUM_CHANNEL = 9  # General MIDI plays channel 10 (9 from 0) as the drum kit
NOTE_OFF_EARLY_TICKS = 6  # pitched notes end a little early, so repeats re-strike
LOWEST_BASS = 28  # E1: bass patterns play from here up
BAR_ACCENT = 8  # extra velocity on a pattern's first step

DRUM_NOTES = {
    'kick': 36, 'snare': 38, 'rim': 37, 'clap': 39, 'hat': 42, 'phat': 44,
    'ohat': 46, 'crash': 49, 'ride': 51, 'tom1': 50, 'tom2': 47, 'tom3': 43,
    'tamb': 54, 'cow': 56, 'splash': 55, 'bell': 53, 'shaker': 70,
}
DRUM_VEL = {'x': 92, 'X': 118, 'o': 52}

# Sharps (+1) and flats (-1) of each key signature, by letter.
KEY_SHARPS = ['F', 'C', 'G', 'D', 'A', 'E', 'B']
KEY_FIFTHS = {'C': 0, 'G': 1, 'D': 2, 'A': 3, 'E': 4, 'B': 5, 'F': -1, 'Bb': -2,
              'Eb': -3, 'Ab': -4, 'Db': -5}
RELATIVE_MAJOR = {'Am': 'C', 'Em': 'G', 'Bm': 'D', 'F#m': 'A', 'C#m': 'E', 'Dm': 'F',
                  'Gm': 'Bb', 'Cm': 'Eb', 'Fm': 'Ab', 'Bbm': 'Db'}
LETTER_PC = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}

CHORD_KINDS = {
    '': (0, 4, 7), 'm': (0, 3, 7), '7': (0, 4, 7, 10), 'maj7': (0, 4, 7, 11),
    'm7': (0, 3, 7, 10), 'dim': (0, 3, 6), 'dim7': (0, 3, 6, 9), 'aug': (0, 4, 8),
    'sus4': (0, 5, 7), 'sus2': (0, 2, 7), 'add9': (0, 4, 7, 14), '6': (0, 4, 7, 9),
    'm6': (0, 3, 7, 9), 'm7b5': (0, 3, 6, 10), 'madd9': (0, 3, 7, 14), '9': (0, 4, 7, 10, 14),
    '5': (0, 7),
}


class ScoreError(Exception):
    pass


def key_accidentals(key):
    major = RELATIVE_MAJOR.get(key, key)
    if major not in KEY_FIFTHS:
        raise ScoreError(f'unknown key {key}')
    fifths = KEY_FIFTHS[major]
    acc = {}
    if fifths > 0:
        for letter in KEY_SHARPS[:fifths]:
            acc[letter] = 1
    else:
        for letter in list(reversed(KEY_SHARPS))[:-fifths]:
            acc[letter] = -1
    return acc


def parse_pitch_class(text):
    m = re.fullmatch(r'([A-G])([#b]?)', text)
    if not m:
        raise ScoreError(f'bad note name {text}')
    pc = LETTER_PC[m.group(1)] + {'': 0, '#': 1, 'b': -1}[m.group(2)]
    return pc % 12


class Chord:
    def __init__(self, symbol):
        m = re.fullmatch(r'([A-G][#b]?)([a-z0-9]*)(?:/([A-G][#b]?))?', symbol)
        if not m or m.group(2) not in CHORD_KINDS:
            raise ScoreError(f'bad chord {symbol}')
        self.symbol = symbol
        self.root = parse_pitch_class(m.group(1))
        self.intervals = CHORD_KINDS[m.group(2)]
        self.bass = parse_pitch_class(m.group(3)) if m.group(3) else self.root

    def tone(self, degree):
        """Interval of a bass pattern letter above the root."""
        table = {'R': 0, '8': 12, 'L': -5}
        if degree in table:
            return table[degree]
        third = self.intervals[1] if len(self.intervals) > 2 else 4
        if degree == '3':
            return third
        if degree == '5':
            return 6 if self.intervals[:3] == (0, 3, 6) else 7
        if degree == '7':
            return self.intervals[3] if len(self.intervals) > 3 else 10
        raise ScoreError(f'bad bass step {degree}')


class Voice:
    def __init__(self, name, opts, channel):
        self.name = name
        self.drums = opts.get('program') == 'drums'
        self.program = 0 if self.drums else int(opts.get('program', 0))
        self.channel = DRUM_CHANNEL if self.drums else channel
        self.vol = int(opts.get('vol', 100))
        self.pan = int(opts.get('pan', 64))
        self.reverb = int(opts.get('reverb', 40))
        self.chorus = int(opts.get('chorus', 0))
        self.vel = int(opts.get('vel', 90))
        self.octave = int(opts.get('octave', 0))
        self.bass = opts.get('role', 'bass' if name.startswith('bass') else '') == 'bass'
        self.events = []  # (start tick, end tick, note, velocity)


class Section:
    def __init__(self, name):
        self.name = name
        self.chords = []  # per bar: list of (start beat fraction, Chord)
        self.use = []
        self.fill = []
        self.start = []
        self.lines = {}  # voice -> melody text

    def copy(self, name):
        s = Section(name)
        s.chords = list(self.chords)
        s.use = list(self.use)
        s.fill = list(self.fill)
        s.start = list(self.start)
        s.lines = dict(self.lines)
        return s


class Score:
    def __init__(self):
        self.tempo = 120.0
        self.meter = 4
        self.key = 'C'
        self.unit = Fraction(1, 8)
        self.swing = 0.5
        self.tail = 4.0
        self.peak = -3.0
        self.voices = {}
        self.patterns = {}
        self.sections = {}
        self.form = []


def parse_options(words):
    opts = {}
    for w in words:
        if '=' not in w:
            raise ScoreError(f'expected name=value, got {w}')
        k, v = w.split('=', 1)
        opts[k] = v
    return opts


def parse_score(text):
    score = Score()
    section = None
    for number, raw in enumerate(text.splitlines(), 1):
        line = re.sub(r'(^|\s)#.*', '', raw).strip()
        if not line:
            continue
        words = line.split()
        head = words[0]
        try:
            if head == 'tempo':
                score.tempo = float(words[1])
            elif head == 'meter':
                score.meter = int(words[1])
            elif head == 'key':
                score.key = words[1]
                key_accidentals(score.key)
            elif head == 'unit':
                score.unit = Fraction(words[1])
            elif head == 'swing':
                score.swing = float(words[1])
            elif head == 'tail':
                score.tail = float(words[1])
            elif head == 'peak':
                score.peak = float(words[1])
            elif head == 'voice':
                channel = len([v for v in score.voices.values() if not v.drums])
                if channel >= DRUM_CHANNEL:
                    channel += 1
                score.voices[words[1]] = Voice(words[1], parse_options(words[2:]), channel)
            elif head == 'pattern':
                name, voice = words[1], words[2]
                if voice not in score.voices:
                    raise ScoreError(f'unknown voice {voice}')
                if score.voices[voice].drums:
                    steps = parse_options(words[3:])
                    for k in steps:
                        if k not in DRUM_NOTES:
                            raise ScoreError(f'unknown drum {k}')
                else:
                    steps = ''.join(words[3:])
                score.patterns[name] = (voice, steps)
            elif head == 'section':
                if len(words) >= 4 and words[2] == 'from':
                    section = score.sections[words[3]].copy(words[1])
                else:
                    section = Section(words[1])
                score.sections[words[1]] = section
            elif head == 'form':
                score.form = words[1:]
            elif section is None:
                raise ScoreError(f'unknown statement {head}')
            elif head == 'chords':
                section.chords = parse_chords(line[len('chords'):], score.meter)
            elif head in ('use', 'fill', 'start'):
                for p in words[1:]:
                    if p not in score.patterns:
                        raise ScoreError(f'unknown pattern {p}')
                setattr(section, head, words[1:])
            elif head in score.voices:
                rest = line[len(head):]
                if words[1:2] == ['+']:
                    section.lines[head] = section.lines.get(head, '') + rest.replace('+', '', 1)
                else:
                    section.lines[head] = rest
            else:
                raise ScoreError(f'unknown statement {head}')
        except (ScoreError, ValueError, KeyError, IndexError) as e:
            raise ScoreError(f'line {number}: {e}') from e
    if not score.form:
        raise ScoreError('no form')
    for name in score.form:
        if name not in score.sections:
            raise ScoreError(f'form names unknown section {name}')
    return score


def chords_a_bar(meter):
    """How many chords a bar may hold: each must start on a beat, so 1, the
    meter's divisors, or one a beat."""
    return [n for n in (1, 2, 3, 4) if meter % n == 0 or n == meter]


def parse_chords(text, meter):
    bars = []
    allowed = chords_a_bar(meter)
    counts = ', '.join(map(str, allowed[:-1])) + ' or ' + str(allowed[-1])
    for bar in text.split('|'):
        tokens = bar.split()
        if not tokens:
            continue
        if len(tokens) not in allowed:
            raise ScoreError(f'bar "{bar.strip()}" must hold {counts} chords')
        entries = []
        for i, tok in enumerate(tokens):
            if tok == '.':
                continue
            entries.append((Fraction(meter * i, len(tokens)), Chord(tok)))
        if not entries or entries[0][0] != 0:
            if not bars:
                raise ScoreError('first bar starts without a chord')
            entries.insert(0, (Fraction(0), bars[-1][-1][1]))
        bars.append(entries)
    return bars


NOTE_RE = re.compile(r"(\^\^|\^|__|_|=)?([A-Ga-g])([',]*)(\d*)(/?)(\d*)")


def parse_length(num, slash, den, unit):
    length = Fraction(int(num) if num else 1)
    if slash:
        length /= int(den) if den else 2
    return length * unit * 4  # in beats (quarter notes)


def parse_melody(text, score, voice, bars):
    """Returns [(start beat, length beats, [midi notes])] and checks bar lengths."""
    key_acc = key_accidentals(score.key)
    notes = []
    t = Fraction(0)
    bar_start = Fraction(0)
    bar_acc = {}
    tie_pending = False
    triplet = 0
    i = 0
    text = text.strip()

    def pitch(acc, letter, marks):
        octave = 6 if letter.islower() else 5
        octave += marks.count("'") - marks.count(',')
        up = letter.upper()
        key = (up, octave)
        if acc:
            bar_acc[key] = {'^': 1, '^^': 2, '_': -1, '__': -2, '=': 0}[acc]
        shift = bar_acc.get(key, key_acc.get(up, 0))
        return 12 * octave + LETTER_PC[up] + shift + 12 * voice.octave

    while i < len(text):
        c = text[i]
        if c.isspace():
            i += 1
            continue
        if c == '|':
            if t != bar_start:
                if t - bar_start != score.meter:
                    raise ScoreError(f'{voice.name}: bar {int(bar_start / score.meter) + 1} '
                                     f'has {t - bar_start} beats')
            bar_start = t
            bar_acc = {}
            i += 1
            continue
        if c == '(' and text[i + 1:i + 2] == '3':
            triplet = 3
            i += 2
            continue
        if c == '-':
            tie_pending = True
            i += 1
            continue
        if c == 'z':
            m = re.compile(r'z(\d*)(/?)(\d*)').match(text, i)
            length = parse_length(m.group(1), m.group(2), m.group(3), score.unit)
            if triplet:
                length = length * 2 / 3
                triplet -= 1
            t += length
            i = m.end()
            continue
        if c == '[':
            j = text.index(']', i)
            group = [NOTE_RE.fullmatch(n.group(0)) for n in NOTE_RE.finditer(text[i + 1:j])]
            m = re.compile(r'(\d*)(/?)(\d*)').match(text, j + 1)
            length = parse_length(m.group(1), m.group(2), m.group(3), score.unit)
            pitches = [pitch(g.group(1), g.group(2), g.group(3)) for g in group]
            i = m.end()
        else:
            m = NOTE_RE.match(text, i)
            if not m or m.end() == i:
                raise ScoreError(f'{voice.name}: cannot read "{text[i:i + 12]}"')
            length = parse_length(m.group(4), m.group(5), m.group(6), score.unit)
            pitches = [pitch(m.group(1), m.group(2), m.group(3))]
            i = m.end()
        if triplet:
            length = length * 2 / 3
            triplet -= 1
        if tie_pending and notes and notes[-1][2] == pitches and notes[-1][0] + notes[-1][1] == t:
            start, old, p = notes[-1]
            notes[-1] = (start, old + length, p)
        else:
            notes.append((t, length, pitches))
        tie_pending = False
        t += length
    if t != bar_start and t - bar_start != score.meter:
        raise ScoreError(f'{voice.name}: last bar has {t - bar_start} beats')
    if t > bars * score.meter:
        raise ScoreError(f'{voice.name}: {t} beats, the section has {bars * score.meter}')
    return notes


def voicing(chord, previous, low=53, high=74):
    """Close voicing of the chord's tones inside [low, high], near the previous one."""
    pcs = [(chord.root + i) % 12 for i in chord.intervals if i < 12]
    best = None
    for bottom in range(low, low + 12):
        if bottom % 12 not in pcs:
            continue
        notes = []
        for pc in pcs:
            n = bottom + ((pc - bottom) % 12)
            notes.append(n)
        notes.sort()
        if notes[-1] > high:
            continue
        cost = 0 if previous is None else sum(abs(a - b) for a, b in zip(notes, previous))
        cost += abs(sum(notes) / len(notes) - 64) * 0.3
        if best is None or cost < best[0]:
            best = (cost, notes)
    return best[1]


def chord_at(section, beat, meter):
    bar = int(beat // meter)
    pos = beat - bar * meter
    current = None
    for start, chord in section.chords[bar]:
        if start <= pos:
            current = chord
    return current


def hash_vel(seed, tick):
    """A small, repeatable velocity wobble."""
    x = (seed * 2654435761 + tick * 40503) & 0xFFFFFFFF
    x ^= x >> 13
    return (x % 9) - 4


def add_melodies(score, section, offset_beats):
    """The section's written melody lines, as events of their voices."""
    bars = len(section.chords)
    for vname, text in section.lines.items():
        voice = score.voices[vname]
        for start, length, pitches in parse_melody(text, score, voice, bars):
            for p in pitches:
                voice.events.append((offset_beats + start, offset_beats + start + length, p,
                                     voice.vel))


def patterns_in_bar(score, section, bar):
    """Voice -> the patterns it plays in this bar: the section's `use`, with
    `start` replacing a voice's patterns in the first bar and `fill` in the last."""
    active = {}
    for pname in section.use:
        active.setdefault(score.patterns[pname][0], []).append(pname)
    last = len(section.chords) - 1
    for applies, pnames in ((bar == 0, section.start), (bar == last, section.fill)):
        if not applies:
            continue
        replaced = {}
        for pname in pnames:
            replaced.setdefault(score.patterns[pname][0], []).append(pname)
        active.update(replaced)
    return active


def add_drum_bar(voice, steps, bar_start, meter):
    """One bar of a drum pattern: each drum's string is its own grid."""
    for drum, s in steps.items():
        grid = Fraction(meter, len(s))
        for k, ch in enumerate(s):
            if ch in DRUM_VEL:
                b = bar_start + grid * k
                voice.events.append((b, b + grid, DRUM_NOTES[drum], DRUM_VEL[ch]))


def bass_step_notes(voice, chord, ch):
    """A bass step: R the chord's bass note, other letters a tone over the root,
    all in the octave from the lowest bass note up."""
    root = LOWEST_BASS + ((chord.bass if ch == 'R' else chord.root) - LOWEST_BASS) % 12
    return [root + (0 if ch == 'R' else chord.tone(ch)) + 12 * voice.octave]


def chord_step_notes(voice, chord, ch, last_voicings, pname):
    """A chord step: C the whole voicing, 1-6 one of its tones from the bottom
    (past the top, an octave higher)."""
    if ch != 'C' and ch not in '123456':
        raise ScoreError(f'pattern {pname}: bad step {ch}')
    v = voicing(chord, last_voicings.get(voice.name))
    last_voicings[voice.name] = v
    if ch == 'C':
        notes = v
    else:
        index = int(ch) - 1
        notes = [v[index % len(v)] + 12 * (index // len(v))]
    return [n + 12 * voice.octave for n in notes]


def add_pitched_bar(section, voice, pname, steps, bar_start, offset_beats, meter,
                    last_voicings):
    """One bar of a bass or chord pattern: a step lasts through the '.' after it."""
    grid = Fraction(meter, len(steps))
    k = 0
    while k < len(steps):
        ch = steps[k]
        if ch in '.-':
            k += 1
            continue
        end = k + 1
        while end < len(steps) and steps[end] == '.':
            end += 1
        beat = bar_start + grid * k
        chord = chord_at(section, beat, meter)
        accent = BAR_ACCENT if k == 0 else 0
        b0, b1 = offset_beats + beat, offset_beats + bar_start + grid * end
        if voice.bass:
            notes = bass_step_notes(voice, chord, ch)
        else:
            notes = chord_step_notes(voice, chord, ch, last_voicings, pname)
        for n in notes:
            voice.events.append((b0, b1, n, voice.vel + accent))
        k = end


def render_section(score, section, offset_beats, last_voicings):
    """Adds the section's melodies and patterns to its voices' events; returns
    its length in beats."""
    bars = len(section.chords)
    if bars == 0:
        raise ScoreError(f'section {section.name} has no chords')
    meter = score.meter
    add_melodies(score, section, offset_beats)
    for bar in range(bars):
        bar_start = Fraction(bar * meter)
        for vname, pnames in patterns_in_bar(score, section, bar).items():
            voice = score.voices[vname]
            for pname in pnames:
                steps = score.patterns[pname][1]
                if voice.drums:
                    add_drum_bar(voice, steps, offset_beats + bar_start, meter)
                else:
                    add_pitched_bar(section, voice, pname, steps, bar_start, offset_beats, meter,
                                    last_voicings)
    return bars * meter


def swing_time(score, beat):
    """Moves the off-beat eighths later by the score's swing."""
    if score.swing == 0.5:
        return float(beat)
    whole = math.floor(beat)
    frac = float(beat - whole)
    s = score.swing
    if frac < 0.5:
        frac = frac / 0.5 * s
    else:
        frac = s + (frac - 0.5) / 0.5 * (1 - s)
    return whole + frac


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def track_chunk(events):
    events.sort(key=lambda e: (e[0], e[1]))
    data = bytearray()
    now = 0
    for tick, _order, msg in events:
        data += vlq(tick - now) + msg
        now = tick
    data += vlq(0) + bytes([META, META_END_OF_TRACK, 0])
    return b'MTrk' + struct.pack('>I', len(data)) + bytes(data)


def build_midi(score, seed):
    last_voicings = {}
    beats = Fraction(0)
    for name in score.form:
        beats += render_section(score, score.sections[name], beats, last_voicings)
    loop_seconds = float(beats) * 60.0 / score.tempo
    tempo_us = round(60_000_000 / score.tempo)
    tail_ticks = int(score.tail * score.tempo / 60 * PPQ)
    end_tick = int(beats * PPQ) + tail_ticks
    # The time signature's denominator is a power of two (2: quarters), then
    # MIDI clocks a click and 32nd notes a quarter.
    conductor = [(0, 0, bytes([META, META_TEMPO, 3]) + tempo_us.to_bytes(3, 'big')),
                 (0, 0, bytes([META, META_TIME_SIGNATURE, 4, score.meter, 2, 24, 8])),
                 (end_tick, 9, bytes([META, META_TEXT, 3]) + b'end')]
    tracks = [track_chunk(conductor)]
    for voice in score.voices.values():
        ch = voice.channel
        evs = [(0, 0, bytes([CONTROL_CHANGE | ch, CC_VOLUME, voice.vol])),
               (0, 0, bytes([CONTROL_CHANGE | ch, CC_PAN, voice.pan])),
               (0, 0, bytes([CONTROL_CHANGE | ch, CC_REVERB, voice.reverb])),
               (0, 0, bytes([CONTROL_CHANGE | ch, CC_CHORUS, voice.chorus]))]
        if not voice.drums:
            evs.append((0, 1, bytes([PROGRAM_CHANGE | ch, voice.program])))
        for start, end, note, vel in voice.events:
            if not 0 <= note <= 127:
                raise ScoreError(f'{voice.name}: note {note} out of range')
            t0 = round(swing_time(score, start) * PPQ)
            t1 = round(swing_time(score, end) * PPQ) - (0 if voice.drums else NOTE_OFF_EARLY_TICKS)
            t1 = max(t1, t0 + 1)
            v = max(1, min(127, vel + hash_vel(seed + ch, t0)))
            evs.append((t0, 3, bytes([NOTE_ON | ch, note, v])))
            evs.append((t1, 2, bytes([NOTE_OFF | ch, note, 0])))
        tracks.append(track_chunk(evs))
    header = b'MThd' + struct.pack('>IHHH', 6, 1, len(tracks), PPQ)
    return header + b''.join(tracks), loop_seconds


def fold_loop(raw, loop_frames, channels=2):
    """Cuts one loop and adds what rings past its end onto its start."""
    n = loop_frames * channels
    if len(raw) < n:
        raw.extend([0.0] * (n - len(raw)))
    out = raw[:n]
    tail = raw[n:]
    for i in range(min(len(tail), n)):
        out[i] += tail[i]
    return out


def to_pcm(samples, peak_db):
    """Float samples normalised to the peak level, as 16-bit samples."""
    peak = max(max(samples), -min(samples))
    if peak <= 0:
        raise ScoreError('the render is silent')
    gain = (10 ** (peak_db / 20.0)) * 32767.0 / peak
    return array.array('h', [int(round(s * gain)) for s in samples])


def render(midi_path, soundfont, seconds):
    """FluidSynth's render of the MIDI file as interleaved stereo floats."""
    raw_path = midi_path[:-4] + '.raw'
    subprocess.run(['fluidsynth', '-ni', '-q', '-F', raw_path, '-T', 'raw', '-O', 'float',
                    '-r', str(RATE), '-g', '0.4', soundfont, midi_path],
                   check=True, stdout=subprocess.DEVNULL)
    raw = array.array('f')
    with open(raw_path, 'rb') as f:
        raw.frombytes(f.read())
    if sys.byteorder == 'big':
        raw.byteswap()
    os.remove(raw_path)
    return fold_loop(raw, round(seconds * RATE))


def main():
    def options(ap):
        ap.add_argument('--soundfont', default='/usr/share/sounds/sf3/MuseScore_General_Lite.sf3')
        ap.add_argument('--midi-only', action='store_true')

    args = soundtools.command_line(__doc__, 'the score (.score)', bitrate=112,
                                   add_options=options)
    with open(args.source, encoding='utf-8') as f:
        try:
            score = parse_score(f.read())
            midi, loop_seconds = build_midi(score, sum(map(ord, args.name)))
        except ScoreError as e:
            sys.exit(f'{args.source}: {e}')
    mid_path = os.path.join(args.work, args.name + '.mid')
    with open(mid_path, 'wb') as f:
        f.write(midi)
    if args.midi_only:
        return
    try:
        pcm = to_pcm(render(mid_path, args.soundfont, loop_seconds), score.peak)
    except ScoreError as e:
        sys.exit(f'{args.source}: {e}')
    soundtools.encode_mp3(pcm, 2, args)


if __name__ == '__main__':
    main()
