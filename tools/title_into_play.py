"""The start of every whole-game run, read from its one source,
tests/support/title_into_play.txt (its format is described there)."""

import os

SOURCE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                      'tests', 'support', 'title_into_play.txt')
ENDLESS = '#endless '


def title_into_play(endless=False):
    """The input script from start-up into play, comments left out."""
    lines = []
    with open(SOURCE, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if line.startswith(ENDLESS):
                if endless:
                    lines.append(line[len(ENDLESS):])
            elif line and not line.startswith('#'):
                lines.append(line)
    return ''.join(line + '\n' for line in lines)


def title_ready_frames():
    """Presents before the title's menu takes keys: the script's first line."""
    return int(title_into_play().split()[0])
