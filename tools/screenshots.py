# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the real Quarnel under Xvfb and takes the pictures of the README:
the three tabs, the font dialog, the working-directory chooser and the About
window.

Usage: tools/screenshots.py QUARNEL_EXECUTABLE OUTPUT_DIRECTORY"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "drivers"))
import harness  # noqa: E402
from harness import Ui, wait_for  # noqa: E402


def capture(session, title, path):
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], env=session.env,
                            check=True, capture_output=True, text=True).stdout.split()[0]
    dump = subprocess.run(["xwd", "-silent", "-id", window], env=session.env, check=True, capture_output=True)
    pnm = subprocess.run(["xwdtopnm"], input=dump.stdout, check=True, capture_output=True)
    png = subprocess.run(["pnmtopng"], input=pnm.stdout, check=True, capture_output=True)
    with open(path, "wb") as file:
        file.write(png.stdout)
    print("wrote", path)


def write_harbour(path):
    """A picture for the first slide: sky over water, made with netpbm."""
    sky = subprocess.run(["ppmmake", "rgb:87/ce/eb", "200", "90"], capture_output=True, check=True)
    water = subprocess.run(["ppmmake", "rgb:1e/50/a0", "200", "60"], capture_output=True, check=True)
    with tempfile.TemporaryDirectory() as parts:
        for name, part in (("sky.ppm", sky), ("water.ppm", water)):
            with open(os.path.join(parts, name), "wb") as file:
                file.write(part.stdout)
        both = subprocess.run(["pnmcat", "-tb", os.path.join(parts, "sky.ppm"),
                               os.path.join(parts, "water.ppm")], capture_output=True, check=True)
    jpeg = subprocess.run(["pnmtojpeg"], input=both.stdout, capture_output=True, check=True)
    with open(path, "wb") as file:
        file.write(jpeg.stdout)


def main(program, output):
    os.makedirs(output, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="quarnel-pictures-") as work:
        harness.stand_in_class_files(work)
        write_harbour(os.path.join(work, "harbour.jpg"))
        with harness.Session(program, work) as session:
            import pyatspi
            ui = Ui(pyatspi, session)
            session.start_program()
            main_window = ui.window("Quarnel")
            wait_for(lambda: main_window.getState().contains(pyatspi.STATE_SENSITIVE), what="the main window")
            chooser = ui.window("Working directory")
            capture(session, "Working directory", os.path.join(output, "chooser.png"))
            ui.press(ui.find("push button", "Ok", chooser))
            ui.gone("Working directory")

            ui.type_into(ui.find("text", "Applet Width", main_window), "320")
            ui.type_into(ui.find("text", "Applet Height", main_window), "240")
            ui.type_into(ui.find("text", "Number of Slides", main_window), "3")
            ui.type_into(ui.find("text", "Title of page", main_window), "My slide show")
            ui.press(ui.find("check box", "No text", main_window))
            ui.type_into(ui.find("text", "Scrolling text", main_window), "Welcome to our gallery")
            ui.type_into(ui.find("text", "Text Scroll Speed", main_window), "-3")
            capture(session, "Quarnel", os.path.join(output, "settings.png"))

            ui.press(ui.find("page tab", "Slide ", main_window))
            ui.choose_effect(main_window, "harbour.jpg", 5, "# of squares")
            for caption, value in (("# of squares", "4"), ("X movement", "2"), ("Y movement", "3")):
                ui.type_into(ui.find("text", caption, main_window), value)
            ui.press(ui.find("radio button", "Teal", main_window))
            ui.find("label", "Teal", main_window)
            capture(session, "Quarnel", os.path.join(output, "slide.png"))

            ui.press(ui.find("push button", "Make HTML", main_window))
            ui.press(ui.find("page tab", "HTML", main_window))
            wait_for(lambda: os.path.exists(os.path.join(work, "My slide show.htm")), what="the page")
            ui.find("push button", "Copy", main_window)
            capture(session, "Quarnel", os.path.join(output, "html.png"))

            ui.press(ui.find("page tab", "Settings", main_window))
            ui.press(ui.find("push button", "Font", main_window))
            ui.window("Font Settings")
            capture(session, "Font Settings", os.path.join(output, "font.png"))

            ui.menu("Help", "About")
            ui.window("About")
            capture(session, "About", os.path.join(output, "about.png"))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
