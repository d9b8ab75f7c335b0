# SPDX-License-Identifier: GPL-3.0-or-later
"""Start of the player: from process start until the applet's init, with a
probe applet that ends the player in its init, against a plain Java program
that shows an AWT window of the same size; both as whole processes, under
one Xvfb, alternating run by run (which of the two goes first swaps every
round). Prints the medians, the spread of the round-by-round ratios and the
ratio line.

Usage: bench/player_startup.py QUARNEL_PLAYER PROBE_CLASS PLAIN_WINDOW_CLASSES [RUNS]"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

PAGE = """<html><head><title>bench</title></head><body>
<applet code=quarnel1 width=320 height=240>
<param name="message" value="bench">
</applet></body></html>
"""


def start_display():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        display = pipe.readline().strip()
    return server, ":" + display


def timed(command, env):
    started = time.monotonic()
    subprocess.run(command, env=env, check=True, stdout=subprocess.DEVNULL)
    return time.monotonic() - started


def alternated(first, second, runs):
    """Seconds of each of two commands, run in turn; the one that starts a round swaps every round."""
    times = ([], [])
    for round_number in range(runs):
        order = (0, 1) if round_number % 2 == 0 else (1, 0)
        for which in order:
            times[which].append((first, second)[which]())
    return times


def main():
    player, probe, plain_classes = (os.path.abspath(argument) for argument in sys.argv[1:4])
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 10
    server, display = start_display()
    try:
        with tempfile.TemporaryDirectory(prefix="quarnel-player-bench-") as work:
            shutil.copy(probe, os.path.join(work, "quarnel1.class"))
            page = os.path.join(work, "bench.htm")
            with open(page, "w") as file:
                file.write(PAGE)
            env = dict(os.environ, DISPLAY=display, QUARNEL_PROBE_OUTPUT=os.path.join(work, "probe.out"))
            plain = ["java", "-cp", plain_classes, "PlainWindow", "320", "240"]
            timed([player, page], env)  # the first starts fill the caches
            timed(plain, env)
            ours, base = alternated(lambda: timed([player, page], env), lambda: timed(plain, env), runs)
    finally:
        server.terminate()
        server.wait()
    ours_ms, base_ms = statistics.median(ours) * 1000, statistics.median(base) * 1000
    rounds = sorted(o / b for o, b in zip(ours, base))
    quartiles = statistics.quantiles(rounds, n=4) if len(rounds) > 1 else rounds * 3
    print(f"player until the applet's init:  {ours_ms:7.1f} ms (median of {runs})")
    print(f"plain AWT window shown:          {base_ms:7.1f} ms (median of {runs})")
    print(f"ratio by round: {rounds[0]:.2f} to {rounds[-1]:.2f}, quartiles {quartiles[0]:.2f} to {quartiles[2]:.2f}")
    print(f"player to init / plain AWT window  {ours_ms / base_ms:.2f}")


if __name__ == "__main__":
    main()
