#!/usr/bin/env python3
"""Synthesises one of the game's sound effects from its recipe into an MP3.

    sfx.py RECIPE OUT.mp3 [--work DIR] [--bitrate 160] [--keep-wav]

A recipe is a text file, one layer a line, '#' after a space starts a comment.  The layers
are added together, the sum is normalised to the recipe's peak level and
encoded as mono MP3 with LAME (160 kbit/s: a hard-driven effect's decoded peak
stays close to its recipe's peak).  The sound starts on its first sample.
Python standard library only.

    peak -14             peak level of the file in dBFS
    length 0.5           length of the file in seconds (default: last layer end)
    tone WAVE at= dur= f= [amp= attack= decay= release= vib= duty= index= ratio=]
        WAVE: sine, square, tri, saw, bell (FM), pluck (plucked string)
        f=880 or f=A5 or a glide f=1200:300 (exponential over dur)
    noise at= dur= [amp= attack= decay= release= lp=F[:F] hp=F seed=N]
        white noise through a low-pass (swept) and a high-pass filter
    echo delay= gain= count=   repeats everything above it, quieter each time
    drive 2.5            soft saturation (tanh) of the sum before normalising:
                         the same peak, but louder in the short term, so
                         the effect is heard over the music without taking
                         more of the headroom that many effects at once need

Times are in seconds.  attack: linear rise; decay: exponential fall time
constant (0 = none); release: linear fade at the end of the layer.
"""

import array
import math
import random
import re
import sys

import soundtools
from soundtools import RATE
NOTE_PC = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}


class RecipeError(Exception):
    pass


def frequency(text):
    m = re.fullmatch(r'([A-G])([#b]?)(-?\d)', text)
    if m:
        midi = 12 * (int(m.group(3)) + 1) + NOTE_PC[m.group(1)] + {'': 0, '#': 1, 'b': -1}[
            m.group(2)]
        return 440.0 * 2 ** ((midi - 69) / 12)
    return float(text)


def glide(text):
    parts = text.split(':')
    f0 = frequency(parts[0])
    f1 = frequency(parts[1]) if len(parts) > 1 else f0
    return f0, f1


def envelope(i, n, opts):
    t = i / RATE
    attack = float(opts.get('attack', 0.002))
    decay = float(opts.get('decay', 0))
    release = float(opts.get('release', 0.01))
    e = 1.0
    if attack > 0 and t < attack:
        e = t / attack
    if decay > 0:
        e *= math.exp(-t / decay)
    left = (n - i) / RATE
    if release > 0 and left < release:
        e *= left / release
    return e


def tone(wave_name, opts, rng):
    dur = float(opts['dur'])
    n = int(dur * RATE)
    f0, f1 = glide(opts.get('f', '440'))
    amp = float(opts.get('amp', 1.0))
    vib_rate, vib_depth = (float(x) for x in opts.get('vib', '0:0').split(':'))
    duty = float(opts.get('duty', 0.5))
    ratio = float(opts.get('ratio', 3.5))
    index = float(opts.get('index', 2.0))
    out = [0.0] * n
    if wave_name == 'pluck':
        period = max(2, int(RATE / f0))
        buf = [rng.uniform(-1, 1) for _ in range(period)]
        damp = float(opts.get('damp', 0.996))
        for i in range(n):
            j = i % period
            v = buf[j]
            buf[j] = damp * 0.5 * (v + buf[(j + 1) % period])
            out[i] = v * amp * envelope(i, n, opts)
        return out
    phase = 0.0
    mod_phase = 0.0
    for i in range(n):
        t = i / RATE
        f = f0 * (f1 / f0) ** (i / n) if f1 != f0 else f0
        if vib_depth:
            f *= 1 + vib_depth * math.sin(2 * math.pi * vib_rate * t)
        phase += f / RATE
        p = phase % 1.0
        if wave_name == 'sine':
            v = math.sin(2 * math.pi * p)
        elif wave_name == 'square':
            v = 1.0 if p < duty else -1.0
        elif wave_name == 'tri':
            v = 4 * p - 1 if p < 0.5 else 3 - 4 * p
        elif wave_name == 'saw':
            v = 2 * p - 1
        elif wave_name == 'bell':
            mod_phase += f * ratio / RATE
            idx = index * math.exp(-t / max(1e-3, float(opts.get('decay', 0.3)) * 0.6))
            v = math.sin(2 * math.pi * p + idx * math.sin(2 * math.pi * mod_phase))
        else:
            raise RecipeError(f'unknown wave {wave_name}')
        out[i] = v * amp * envelope(i, n, opts)
    return out


def noise(opts, rng):
    dur = float(opts['dur'])
    n = int(dur * RATE)
    amp = float(opts.get('amp', 1.0))
    lp0, lp1 = (glide(opts['lp']) if 'lp' in opts else (RATE / 2, RATE / 2))
    hp = float(opts.get('hp', 0))
    out = [0.0] * n
    y1 = y2 = 0.0
    hp_y = hp_x = 0.0
    hp_a = math.exp(-2 * math.pi * hp / RATE) if hp else 0.0
    for i in range(n):
        x = rng.uniform(-1, 1)
        fc = lp0 * (lp1 / lp0) ** (i / n)
        a = math.exp(-2 * math.pi * min(fc, RATE * 0.45) / RATE)
        y1 = (1 - a) * x + a * y1  # two one-pole stages: 12 dB an octave
        y2 = (1 - a) * y1 + a * y2
        v = y2
        if hp:
            hp_y = hp_a * (hp_y + v - hp_x)
            hp_x = v
            v = hp_y
        out[i] = v * amp * envelope(i, n, opts)
    return out


def parse_opts(words):
    opts = {}
    for w in words:
        if '=' not in w:
            raise RecipeError(f'expected name=value, got {w}')
        k, v = w.split('=', 1)
        opts[k] = v
    return opts


def synthesise(text, seed):
    rng = random.Random(seed)
    mix = []
    peak_db = -14.0
    length = None
    drive = 0.0

    def add(samples, at):
        start = int(at * RATE)
        if len(mix) < start + len(samples):
            mix.extend([0.0] * (start + len(samples) - len(mix)))
        for i, v in enumerate(samples):
            mix[start + i] += v

    for number, raw in enumerate(text.splitlines(), 1):
        line = re.sub(r'(^|\s)#.*', '', raw).strip()
        if not line:
            continue
        words = line.split()
        try:
            if words[0] == 'peak':
                peak_db = float(words[1])
            elif words[0] == 'length':
                length = float(words[1])
            elif words[0] == 'drive':
                drive = float(words[1])
            elif words[0] == 'tone':
                opts = parse_opts(words[2:])
                add(tone(words[1], opts, rng), float(opts.get('at', 0)))
            elif words[0] == 'noise':
                opts = parse_opts(words[1:])
                if 'seed' in opts:
                    rng.seed(int(opts['seed']))
                add(noise(opts, rng), float(opts.get('at', 0)))
            elif words[0] == 'echo':
                opts = parse_opts(words[1:])
                delay, gain = float(opts['delay']), float(opts['gain'])
                dry = list(mix)
                for k in range(1, int(opts.get('count', 3)) + 1):
                    add([v * gain ** k for v in dry], delay * k)
            else:
                raise RecipeError(f'unknown statement {words[0]}')
        except (RecipeError, ValueError, KeyError, IndexError) as e:
            raise RecipeError(f'line {number}: {e}') from e
    if length is not None:
        n = int(length * RATE)
        mix = mix[:n] + [0.0] * max(0, n - len(mix))
        fade = min(len(mix), int(0.005 * RATE))
        for i in range(fade):
            mix[len(mix) - 1 - i] *= i / fade
    peak = max(abs(v) for v in mix) if mix else 0.0
    if peak <= 0:
        raise RecipeError('the recipe is silent')
    if drive > 0:
        mix = [math.tanh(drive * v / peak) for v in mix]
        peak = max(abs(v) for v in mix)
    gain = 10 ** (peak_db / 20) * 32767 / peak
    return array.array('h', [int(round(v * gain)) for v in mix])


def main():
    args = soundtools.command_line(__doc__, 'the recipe (.sfx)', bitrate=160)
    with open(args.source, encoding='utf-8') as f:
        try:
            pcm = synthesise(f.read(), sum(map(ord, args.name)))
        except RecipeError as e:
            sys.exit(f'{args.source}: {e}')
    soundtools.encode_mp3(pcm, 1, args)


if __name__ == '__main__':
    main()
