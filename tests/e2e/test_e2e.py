# SPDX-License-Identifier: GPL-3.0-or-later
"""A user's session with the real Quarnel, through the accessibility tree
and the keyboard, checked against the files it writes and the shell
requests it makes.

Usage: test_e2e.py QUARNEL_EXECUTABLE HOME_PAGE_ADDRESS PROBE_CLASS APPLICATION_ID"""

import os
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "drivers"))
import harness  # noqa: E402
from harness import Ui, wait_for  # noqa: E402

MESSAGE = 'Hello "from" <the> test & co'
EXPECTED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")


def read(path):
    with open(path, "rb") as file:
        return file.read()


def expected(name, home_page):
    return read(os.path.join(EXPECTED, name)).replace(b"quarnel.example.org", home_page.encode())


def probe_records(session):
    """The parameters the probe applet received, by name, from the title it
    shows while the file probe-stays is in its folder; none before it shows
    them. Its sandbox lets nothing else out."""
    found = subprocess.run(["xdotool", "search", "--name", " - probe\\?", "getwindowname"],
                           env=session.env, capture_output=True, text=True)
    _, marker, query = found.stdout.strip().partition(" - probe?")
    return dict(urllib.parse.parse_qsl(query, keep_blank_values=True)) if marker else None


def use_settings(session, work, app_id, lines):
    """A settings file of the session's own, never the user's."""
    config = os.path.join(work, "config")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, app_id + ".conf"), "w") as settings:
        settings.write("\n".join(lines) + "\n")
    session.env["XDG_CONFIG_HOME"] = config


def run(program, home_page, probe_class, app_id):
    with tempfile.TemporaryDirectory(prefix="quarnel-e2e-") as work:
        harness.stand_in_class_files(work)
        # The probe stands in for the slide show, so that Test Applet plays it.
        shutil.copy(probe_class, os.path.join(work, "quarnel1.class"))
        bin_dir = os.path.join(work, "bin")
        os.mkdir(bin_dir)
        opened_log = os.path.join(work, "opened.log")
        with open(os.path.join(bin_dir, "xdg-open"), "w") as stand_in:
            stand_in.write(f"#!/bin/sh\nprintf '%s\\n' \"$*\" >> '{opened_log}'\n")
        os.chmod(os.path.join(bin_dir, "xdg-open"), 0o755)
        site = os.path.join(work, "site")

        with harness.Session(program, work, extra_path=bin_dir) as session:
            session.env["XDG_DATA_HOME"] = os.path.join(work, "data")  # no applet folder of the user's
            # The pages compared are those of the applet alone.
            use_settings(session, work, app_id, ["[General]", "webPlayer=false"])
            import pyatspi
            ui = Ui(pyatspi, session)
            quarnel = session.start_program()
            main = ui.window("Quarnel")
            wait_for(lambda: main.getState().contains(pyatspi.STATE_SENSITIVE), what="the main window")

            # The working directory: a new folder made from the chooser.
            chooser = ui.window("Working directory")
            ui.press(ui.find("push button", "Make Folder", chooser))
            folder = ui.window("Directory Name")
            ui.type_into(ui.find("text", "Name of Directory to be created:", folder), "site", "Directory Name")
            ui.press(ui.find("push button", "Ok", folder))
            info = ui.window("Information")
            ui.find("label", "New directory created", info)
            ui.press(ui.find("push button", "OK", info))
            ui.gone("Directory Name")
            ui.gone("Working directory")
            assert sorted(os.listdir(site)) == ["quarnel1.class", "quarnel2.class"], os.listdir(site)
            ui.find("label", site, main)

            # Settings, with a range message answered on the way.
            width = ui.find("text", "Applet Width", main)
            ui.type_into(width, "0")
            ui.answer_message("You must enter a numeric value between 1 and 32767")
            assert ui.text_of(width) == "1"
            ui.type_into(width, "320")
            ui.type_into(ui.find("text", "Applet Height", main), "240")
            ui.type_into(ui.find("text", "Number of Slides", main), "2")
            ui.type_into(ui.find("text", "Title of page", main), "E2E page")
            ui.press(ui.find("check box", "No text", main))
            ui.type_into(ui.find("text", "Scrolling text", main), MESSAGE)
            ui.type_into(ui.find("text", "Text Scroll Speed", main), "-5")

            # Slide 1: Qubes with three parameters, navy; slide 2: red, 20 frames.
            ui.press(ui.find("page tab", "Slide ", main))
            # The strip shows the two slides, known by their numbers.
            strip = ui.find("list", "Slides", main)
            ui.find("list item", "Slide 1", strip)
            ui.find("list item", "Slide 2", strip)
            ui.choose_effect(main, "sunrise.gif", 5, "# of squares")
            ui.type_into(ui.find("text", "# of squares", main), "3")
            ui.type_into(ui.find("text", "X movement", main), "4")
            ui.type_into(ui.find("text", "Y movement", main), "5")
            navy = ui.find("radio button", "Navy", main)
            ui.press(navy)
            ui.find("label", "Navy", main)
            wait_for(lambda: navy.getState().contains(pyatspi.STATE_CHECKED), what="Navy checked")
            ui.press(ui.find("push button", "Next", main))
            ui.find("label", "2", main)
            ui.press(ui.find("radio button", "Red", main))
            ui.type_into(ui.find("text", "Number of Frames", main), "20")
            ui.type_into(ui.find("text", "Background Image", main), "sunset.gif")

            ui.press(ui.find("push button", "Make HTML", main))
            page = os.path.join(site, "E2E page.htm")
            wait_for(lambda: os.path.exists(page), what="the page file")
            assert read(page) == expected("e2e-page.htm", home_page), read(page).decode()

            # Save As through the file dialog.
            text_file = os.path.join(work, "code.txt")
            ui.menu("File", "Save As...")
            wait_for(lambda: ui._top_level("Save File") or ui._top_level("Save As"), what="the save dialog")
            session.type(text_file)
            session.keys("Return")
            wait_for(lambda: os.path.exists(text_file), what="the text file")
            assert read(text_file) == expected("e2e-code.txt", home_page), read(text_file).decode()

            # What the program hands to the desktop.
            ui.menu("Help", "Help")
            ui.menu("Help", "About")
            about = ui.window("About")
            ui.press(ui.find("push button", home_page, about))
            connection = ui.window("Connect")
            ui.press(ui.find("push button", "I'm Allready Connected", connection))
            probe_stays = os.path.join(site, "probe-stays")
            open(probe_stays, "w").close()
            ui.press(ui.find("push button", "Test Applet", main))

            def opened():
                return read(opened_log).decode().splitlines() if os.path.exists(opened_log) else []
            # Test Applet plays the page with the player beside the program.
            received = wait_for(lambda: probe_records(session), what="the probe applet's parameters", timeout=30)
            os.remove(probe_stays)
            assert received["message"] == MESSAGE, received
            assert received["link"] == "", received
            assert received["# of slides"] == "2" and received["1"] == "6" and received["10"] == "sunset.gif", received
            assert received["document base"] == "file:" + urllib.parse.quote(page), received
            wait_for(lambda: len(opened()) >= 2, what="two shell requests")
            # Neither the start folder nor the applet folder holds the help page: the installed one.
            help_page = os.path.join(os.path.dirname(program), "..", "share", "quarnel", "Quarnel Help.htm")
            help_url = "file://" + urllib.parse.quote(help_page)
            assert opened() == [help_url, "http://" + home_page], opened()

            # The player's end brings Quarnel's windows back from the task bar.
            wait_for(lambda: not main.getState().contains(pyatspi.STATE_ICONIFIED)
                     and main.getState().contains(pyatspi.STATE_SHOWING), what="Quarnel restored")
            ui.menu("File", "Exit")
            assert quarnel.wait(timeout=10) == 0

            # The next day: the page named on the command line, without the chooser,
            # with a line of the user's own, which Make HTML asks before writing over.
            os.remove(page)
            users_line = b'<meta name="viewport" content="width=device-width">'
            with open(page, "wb") as file:
                file.write(expected("e2e-page.htm", home_page).replace(b"<head>\r\n", b"<head>\r\n" + users_line + b"\r\n"))
            quarnel = session.start_program(page)
            main = ui.window("Quarnel")
            wait_for(lambda: main.getState().contains(pyatspi.STATE_SENSITIVE), what="the main window")
            ui.find("label", site, main)
            assert ui._top_level("Working directory") is None
            assert ui.text_of(ui.find("text", "Scrolling text", main)) == MESSAGE
            # From the keyboard: a press through the accessibility bus waits for the question.
            make_html = ui.find("push button", "Make HTML", main)
            session.focus_window("Quarnel")
            make_html.queryComponent().grabFocus()
            wait_for(lambda: make_html.getState().contains(pyatspi.STATE_FOCUSED), what="focus on Make HTML")
            session.keys("space")
            question = ui.window("Information")
            ui.find("label", "'E2E page.htm' has been changed outside Quarnel, from line 4 on: "
                    + users_line.decode() + "\n\nWrite the page over it?", question)
            ui.press(ui.find("push button", "Yes", question))
            ui.gone("Information")
            wait_for(lambda: users_line not in read(page), what="the page made again")
            assert read(page) == expected("e2e-page.htm", home_page), read(page).decode()

            # And once more through File, Open..., which asks before replacing what is there.
            ui.menu("File", "Open...")
            wait_for(lambda: ui._top_level("Open File") or ui._top_level("Open"), what="the open dialog")
            session.type(page)
            session.keys("Return")
            question = ui.window("Information")
            ui.find("label", "Replace all values with those of the page?", question)
            ui.press(ui.find("push button", "Yes", question))
            ui.gone("Information")
            os.remove(page)
            ui.press(ui.find("push button", "Make HTML", main))
            wait_for(lambda: os.path.exists(page), what="the page made after Open")
            assert read(page) == expected("e2e-page.htm", home_page), read(page).decode()

            # A change not in the page yet: Ctrl+Q asks; Cancel stays, Make HTML writes and ends.
            ui.type_into(ui.find("text", "Slide Rate", main), "5000")
            for answer in ("Cancel", "Make HTML"):
                session.focus_window("Quarnel")
                session.keys("ctrl+q")
                question = ui.window("Quarnel ")
                ui.find("label", "Some values are not in the page yet. Make HTML before closing?", question)
                ui.press(ui.find("push button", answer, question))
                if answer == "Cancel":
                    ui.gone("Quarnel ")
                    assert quarnel.poll() is None
            assert quarnel.wait(timeout=10) == 0
            assert b'<param name="slide rates"     value="5000">' in read(page), read(page).decode()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    if shutil.which("Xvfb") is None:
        print("e2e: Xvfb is not installed; skipped")
        sys.exit(77)
    sandbox = ["bwrap", "--unshare-all", "--unshare-user", "--disable-userns", "--ro-bind", "/", "/", "/bin/true"]
    if shutil.which("bwrap") is None or subprocess.run(sandbox).returncode != 0:
        print("e2e: bubblewrap cannot make a sandbox here, so Test Applet cannot play; skipped")
        sys.exit(77)
    run(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4])
