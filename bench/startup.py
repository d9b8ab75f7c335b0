"""Start-up time of the real Quarnel, from process start until its main
window is enabled and takes input, seen from outside through the
accessibility tree; against the same measure for an empty Qt Widgets program.

Usage: bench/startup.py QUARNEL EMPTY_WIDGETS [RUNS]"""

import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402


def ready_frame(pyatspi, frame_name):
    desktop = pyatspi.Registry.getDesktop(0)
    desktop.clearCache()
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == frame_name:
                state = window.getState()
                if state.contains(pyatspi.STATE_SHOWING) and state.contains(pyatspi.STATE_SENSITIVE):
                    return True
    return False


def start_once(session, pyatspi, program, frame_name):
    session.program = program
    process = session.start_program()
    deadline = time.monotonic() + 20
    while not ready_frame(pyatspi, frame_name):
        if time.monotonic() > deadline:
            raise SystemExit(f"{frame_name} never became ready")
        harness.pump_events()
        time.sleep(0.002)
    elapsed = time.monotonic() - session.started
    process.terminate()
    process.wait()
    time.sleep(0.3)
    return elapsed


def main():
    quarnel, empty = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    ours, base = [], []
    with tempfile.TemporaryDirectory(prefix="quarnel-startup-") as work:
        harness.stand_in_class_files(work)
        # One accessibility bus for all runs: the library stays bound to the first.
        with harness.Session(quarnel, work) as session:
            import pyatspi
            start_once(session, pyatspi, quarnel, "Quarnel")  # the first start fills the caches
            start_once(session, pyatspi, empty, "Empty")
            for _ in range(runs):
                ours.append(start_once(session, pyatspi, quarnel, "Quarnel"))
                base.append(start_once(session, pyatspi, empty, "Empty"))
    ours_ms, base_ms = statistics.median(ours) * 1000, statistics.median(base) * 1000
    print(f"Quarnel ready for input:        {ours_ms:7.1f} ms (median of {runs})")
    print(f"empty Qt Widgets window shown:  {base_ms:7.1f} ms (median of {runs})")
    print(f"ratio: {ours_ms / base_ms:.2f}")


if __name__ == "__main__":
    main()
