# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up time of the real Quarnel, from process start until its main
window is showing and until it is enabled and takes input, seen from outside
through the accessibility tree; against an empty Qt Widgets window shown, a
window with one label and one push button shown (which pays for fonts as
Quarnel does), and the empty one plus the designed 100 ms before the main
window takes input. The three programs run in turn, run by run, and the one
that starts a round moves on every round.

Usage: bench/startup.py QUARNEL EMPTY_WIDGETS LABEL_WIDGETS [RUNS]"""

import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "drivers"))
import harness  # noqa: E402


def frame_state(pyatspi, frame_name):
    desktop = pyatspi.Registry.getDesktop(0)
    desktop.clearCache()
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == frame_name:
                return window.getState()
    return None


def start_once(session, pyatspi, program, frame_name):
    """Seconds until the frame is showing, and until it is also enabled."""
    session.program = program
    process = session.start_program()
    deadline = time.monotonic() + 20
    showing = None
    while True:
        state = frame_state(pyatspi, frame_name)
        now = time.monotonic()
        if state is not None and state.contains(pyatspi.STATE_SHOWING):
            if showing is None:
                showing = now - session.started
            if state.contains(pyatspi.STATE_SENSITIVE):
                break
        if now > deadline:
            raise SystemExit(f"{frame_name} never became ready")
        harness.pump_events()
        time.sleep(0.002)
    enabled = time.monotonic() - session.started
    process.terminate()
    process.wait()
    time.sleep(0.3)
    return showing, enabled


def spread(seconds, runs):
    """The median in milliseconds, with the quartiles."""
    low, middle, high = (q * 1000 for q in statistics.quantiles(seconds, n=4))
    return f"{statistics.median(seconds) * 1000:7.1f} ms (median of {runs}; quartiles {low:.1f}-{high:.1f})"


def main():
    quarnel, empty, label = (os.path.abspath(argument) for argument in sys.argv[1:4])
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 10
    programs = [(quarnel, "Quarnel"), (empty, "Empty"), (label, "Label")]
    times = {name: [] for _, name in programs}
    with tempfile.TemporaryDirectory(prefix="quarnel-startup-") as work:
        harness.stand_in_class_files(work)
        # One accessibility bus for all runs: the library stays bound to the first.
        with harness.Session(quarnel, work) as session:
            import pyatspi
            for program, name in programs:  # the first starts fill the caches
                start_once(session, pyatspi, program, name)
            for round_number in range(runs):
                shift = round_number % len(programs)
                for program, name in programs[shift:] + programs[:shift]:
                    times[name].append(start_once(session, pyatspi, program, name))
    showing = [t[0] for t in times["Quarnel"]]
    enabled = [t[1] for t in times["Quarnel"]]
    empty_shown = [t[0] for t in times["Empty"]]
    label_shown = [t[0] for t in times["Label"]]
    showing_ms, enabled_ms, empty_ms, label_ms = (
        statistics.median(values) * 1000 for values in (showing, enabled, empty_shown, label_shown))
    print(f"Quarnel's main window showing:     {spread(showing, runs)}")
    print(f"Quarnel's main window takes input: {spread(enabled, runs)}")
    print(f"empty Qt Widgets window shown:     {spread(empty_shown, runs)}")
    print(f"window with a label shown:         {spread(label_shown, runs)}")
    print(f"window with a label / empty  {label_ms / empty_ms:.2f}")
    print(f"showing / window with a label  {showing_ms / label_ms:.2f}")
    print(f"takes input / (empty + 100 ms)  {enabled_ms / (empty_ms + 100):.2f}")


if __name__ == "__main__":
    main()
