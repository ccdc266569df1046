"""What the music and effect generators share: their command line, the work
folder, writing 16-bit WAV files and encoding them to MP3 with LAME.
Python standard library only."""

import argparse
import array
import os
import subprocess
import sys
import wave

RATE = 44100


def command_line(doc, source_help, bitrate, add_options=None):
    """Parses `SOURCE OUT [--work DIR] [--keep-wav] [--bitrate N]` and any
    options `add_options(parser)` adds; returns the arguments, with `name`
    (the source's base name) and `work` (the work folder, made) filled in."""
    ap = argparse.ArgumentParser(description=doc.split('\n')[0])
    ap.add_argument('source', help=source_help)
    ap.add_argument('out')
    ap.add_argument('--work', default=None, help='folder for the intermediate files')
    ap.add_argument('--keep-wav', action='store_true', help='keep the WAV given to LAME')
    ap.add_argument('--bitrate', type=int, default=bitrate)
    if add_options:
        add_options(ap)
    args = ap.parse_args()
    args.name = os.path.splitext(os.path.basename(args.source))[0]
    args.work = args.work or os.path.dirname(os.path.abspath(args.out))
    os.makedirs(args.work, exist_ok=True)
    return args


def write_wav(path, pcm, channels):
    """Writes 16-bit samples (an array of 'h', interleaved when stereo)."""
    if sys.byteorder == 'big':
        pcm = array.array('h', pcm)
        pcm.byteswap()
    with wave.open(path, 'wb') as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def encode_mp3(pcm, channels, args):
    """Writes the samples as WAV in the work folder, encodes args.out with
    LAME (joint stereo, or mono) and removes the WAV unless --keep-wav."""
    wav_path = os.path.join(args.work, args.name + '.wav')
    write_wav(wav_path, pcm, channels)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    mode = 'j' if channels == 2 else 'm'
    subprocess.run(['lame', '--silent', '--noreplaygain', '-b', str(args.bitrate), '-m', mode,
                    wav_path, args.out], check=True)
    if not args.keep_wav:
        os.remove(wav_path)
