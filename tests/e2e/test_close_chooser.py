# SPDX-License-Identifier: GPL-3.0-or-later
"""Closing the main window while the start-up chooser is up ends the
program, every time: the real Quarnel under Xvfb, closed through its close
box's message, twenty times in a row. The close comes at once, later while
the chooser holds the focus, and while a box is up over the make-folder
window, which blocks that window and no other.

Usage: test_close_chooser.py QUARNEL_EXECUTABLE [ROUNDS]"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "drivers"))
import harness  # noqa: E402
from harness import Ui, wait_for  # noqa: E402

# Seconds between the chooser's showing and the close; None: with a box up.
MOMENTS = [0, 0.05, None, 0.3, 1.0]


def show_box_over_the_make_folder_window(ui, number):
    chooser = ui.window("Working directory")
    ui.press(ui.find("push button", "Make Folder", chooser))
    folder = ui.window("Directory Name")
    ui.type_into(ui.find("text", "Name of Directory to be created:", folder), f"site {number}",
                 "Directory Name")
    ui.press(ui.find("push button", "Ok", folder))
    ui.find("label", "New directory created", ui.window("Information"))


def one_round(session, ui, number):
    quarnel = session.start_program()
    chooser = wait_for(lambda: session.visible_window("Working directory"), timeout=60,
                       what=f"the chooser, round {number}")
    main = wait_for(lambda: session.visible_window("Quarnel"), what=f"the main window, round {number}")
    assert chooser != main
    moment = MOMENTS[number % len(MOMENTS)]
    if moment is None:
        show_box_over_the_make_folder_window(ui, number)
    elif moment:
        session.focus_window("Working directory")
        time.sleep(moment)
    session.request_close(main)
    try:
        code = quarnel.wait(timeout=30)
    except subprocess.TimeoutExpired:
        quarnel.kill()
        quarnel.wait()
        raise AssertionError(f"round {number}: the close was dropped and the program runs on")
    assert code == 0, f"round {number}: the program ended with {code}"


def run(program, rounds):
    with tempfile.TemporaryDirectory(prefix="quarnel-close-") as work:
        harness.stand_in_class_files(work)
        with harness.Session(program, work) as session:
            session.env["XDG_DATA_HOME"] = os.path.join(work, "data")
            session.env["XDG_CONFIG_HOME"] = os.path.join(work, "config")
            import pyatspi
            ui = Ui(pyatspi, session)
            for number in range(1, rounds + 1):
                one_round(session, ui, number)
                print(f"round {number}: ended", flush=True)
    print(f"{rounds} passed, 0 failed")


if __name__ == "__main__":
    if shutil.which("Xvfb") is None or shutil.which("xdotool") is None:
        print("close_chooser: Xvfb or xdotool is not installed; skipped")
        sys.exit(77)
    run(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 20)
