"""What the long-run scripts read of a running game: its `--progress` lines and its memory."""
import re
from pathlib import Path

_GAME_TIME = re.compile(r"^game (?:(\d+):)?(\d+):(\d+)")
_OBJECTS = re.compile(r"objects (\d+)")
_FRAME = re.compile(r"frame ([\d.]+) us")


def read_progress(line):
    """(game seconds, scene objects, us a frame) of a progress line, or None for any other line.
    Objects are 0 and the frame None where the line leaves them out."""
    m = _GAME_TIME.match(line)
    if not m:
        return None
    t = int(m.group(1) or 0) * 3600 + int(m.group(2)) * 60 + int(m.group(3))
    objects, frame = _OBJECTS.search(line), _FRAME.search(line)
    return (t, int(objects.group(1)) if objects else 0, float(frame.group(1)) if frame else None)


def rss_kib(pid):
    """The resident memory of a process in KiB, or None once it has gone."""
    try:
        for line in Path(f"/proc/{pid}/status").read_text().splitlines():
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    except OSError:
        pass
    return None
