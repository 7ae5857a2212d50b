"""How far the careers have got: a bar on a terminal, a plain line a career otherwise."""

import sys
import time


def clock(seconds):
    seconds = int(seconds + 0.5)
    return f"{seconds // 3600}:{seconds // 60 % 60:02d}:{seconds % 60:02d}"


class Progress:
    WIDTH = 30

    def __init__(self, total, out=sys.stdout):
        self.total = total
        self.done = 0
        self.out = out
        self.bar = out.isatty()
        self.start = time.monotonic()

    def elapsed(self):
        return time.monotonic() - self.start

    def per_minute(self):
        return 60.0 * self.done / self.elapsed() if self.elapsed() > 0 else 0.0

    def status(self):
        """Careers done, careers a minute and the time left at that pace."""
        rate = self.per_minute()
        left = clock(60.0 * (self.total - self.done) / rate) if rate else "?"
        return f"{self.done}/{self.total} careers, {rate:.1f} a minute, {left} left"

    def finished(self, line):
        """One more career done; `line` says how it went."""
        self.done += 1
        if self.bar:
            filled = self.WIDTH * self.done // self.total
            # A career that went wrong stays on the screen above the bar.
            if "<<" in line:
                self.out.write("\r\033[K" + line + "\n")
            self.out.write(f"\r\033[K[{'#' * filled}{'.' * (self.WIDTH - filled)}] {self.status()}")
            if self.done == self.total:
                self.out.write("\n")
        else:
            self.out.write(f"[{self.done}/{self.total}] {self.elapsed():6.0f} s  {line}  ({self.status()})\n")
        self.out.flush()
