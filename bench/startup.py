# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up time of the real Quarnel, from process start until its main
window is showing and until it is enabled and takes input, seen from outside
through the accessibility tree; against an empty Qt Widgets program shown,
and that plus the designed 100 ms before the main window takes input.

Usage: bench/startup.py QUARNEL EMPTY_WIDGETS [RUNS]"""

import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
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


def main():
    quarnel, empty = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    showing, enabled, base = [], [], []
    with tempfile.TemporaryDirectory(prefix="quarnel-startup-") as work:
        harness.stand_in_class_files(work)
        # One accessibility bus for all runs: the library stays bound to the first.
        with harness.Session(quarnel, work) as session:
            import pyatspi
            start_once(session, pyatspi, quarnel, "Quarnel")  # the first start fills the caches
            start_once(session, pyatspi, empty, "Empty")
            for _ in range(runs):
                ours = start_once(session, pyatspi, quarnel, "Quarnel")
                showing.append(ours[0])
                enabled.append(ours[1])
                base.append(start_once(session, pyatspi, empty, "Empty")[0])
    showing_ms, enabled_ms = statistics.median(showing) * 1000, statistics.median(enabled) * 1000
    base_ms = statistics.median(base) * 1000
    print(f"Quarnel's main window showing:     {showing_ms:7.1f} ms (median of {runs})")
    print(f"Quarnel's main window takes input: {enabled_ms:7.1f} ms (median of {runs})")
    print(f"empty Qt Widgets window shown:     {base_ms:7.1f} ms (median of {runs})")
    print(f"showing / empty:                   {showing_ms / base_ms:.2f}")
    print(f"takes input / (empty + 100 ms):    {enabled_ms / (base_ms + 100):.2f}")


if __name__ == "__main__":
    main()
