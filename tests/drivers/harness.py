# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the real Quarnel under Xvfb with a private D-Bus session and its own
accessibility bus, and drives it as a user would: through the accessible
names of its controls and through the keyboard."""

import ctypes
import os
import shutil
import signal
import subprocess
import tempfile
import time


class Session:
    def __init__(self, program, workdir, extra_path=None):
        self.program = program
        self.workdir = workdir
        self.extra_path = extra_path
        self.processes = []
        self.env = dict(os.environ)

    # ---- processes ----

    def _start(self, args, **kwargs):
        process = subprocess.Popen(args, env=self.env, start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    def __enter__(self):
        self.runtime = tempfile.mkdtemp(prefix="quarnel-e2e-run-")
        os.chmod(self.runtime, 0o700)
        self.env["XDG_RUNTIME_DIR"] = self.runtime
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP",
                     "DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID", "KDE_FULL_SESSION"):
            self.env.pop(name, None)
        read_end, write_end = os.pipe()
        self._start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                    pass_fds=(write_end,), stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as display:
            self.env["DISPLAY"] = ":" + display.readline().strip()
        bus = self._start(["dbus-daemon", "--session", "--nofork", "--print-address"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        os.environ.update({k: self.env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})
        self._start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], stderr=subprocess.DEVNULL)
        wait_for(self._accessibility_bus_up, what="the accessibility bus")
        return self

    def _accessibility_bus_up(self):
        answer = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
                                 "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
                                env=self.env, capture_output=True, text=True)
        return "boolean true" in answer.stdout

    def start_program(self, *arguments):
        env = dict(self.env)
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_ACCESSIBILITY"] = "1"
        if self.extra_path:
            env["PATH"] = self.extra_path + os.pathsep + env["PATH"]
        self.started = time.monotonic()
        self.quarnel = subprocess.Popen([self.program, *arguments], cwd=self.workdir, env=env, start_new_session=True,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(self.quarnel)
        return self.quarnel

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for process in reversed(self.processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)
        return False

    # ---- keyboard ----

    def focus_window(self, title):
        """Gives the keyboard to a window; there is no window manager to do it.
        xdotool walks every window while it searches, and one that goes away
        meanwhile, such as a closing tooltip, ends the search with BadWindow:
        that search is tried again."""
        command = ["xdotool", "search", "--onlyvisible", "--name", f"^{title}$", "windowfocus", "--sync"]
        for attempt in range(5):
            done = subprocess.run(command, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            if done.returncode == 0:
                return
            time.sleep(0.2)
        raise subprocess.CalledProcessError(done.returncode, command, stderr=done.stderr)

    def keys(self, *names):
        subprocess.run(["xdotool", "key", "--delay", "30", *names], env=self.env, check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "30", "--", text], env=self.env, check=True)

    # ---- windows ----

    def visible_window(self, title):
        """The X window of that title that shows, or None."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                               env=self.env, capture_output=True, text=True)
        lines = found.stdout.split()
        return int(lines[0]) if lines else None

    def request_close(self, window):
        """Asks the window to close as a window manager does when its close
        box is clicked: the WM_DELETE_WINDOW message of WM_PROTOCOLS."""
        x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        display = x11.XOpenDisplay(self.env["DISPLAY"].encode())
        if not display:
            raise RuntimeError("cannot open the display " + self.env["DISPLAY"])
        try:
            message = _ClientMessage()
            message.type = 33  # ClientMessage
            message.window = window
            message.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", False)
            message.format = 32
            message.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", False)
            message.data[1] = 0  # CurrentTime
            if not x11.XSendEvent(display, window, False, 0, ctypes.byref(message)):
                raise RuntimeError("the close request was not sent")
            x11.XFlush(display)
        finally:
            x11.XCloseDisplay(display)


class _ClientMessage(ctypes.Structure):
    """Xlib's XClientMessageEvent, padded to the size of an XEvent."""
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                ("pad", ctypes.c_long * 12)]


def pump_events():
    """Lets the accessibility library take in the events that keep its view
    of the program's windows up to date."""
    try:
        from gi.repository import GLib
    except ImportError:
        return
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(predicate, timeout=15.0, what="a condition"):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        pump_events()
        try:
            value = predicate()
        except Exception:  # the tree changes under us while windows come and go
            value = None
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


class Ui:
    """Finds controls by role and accessible name, as a screen reader would."""

    def __init__(self, pyatspi, session):
        self.pyatspi = pyatspi
        self.session = session

    def application(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        desktop.clearCache()
        for app in desktop:
            if app is not None and app.name == "Quarnel":
                return app
        return None

    def find(self, role, name, within=None, showing=True):
        def matches(acc):
            if acc is None or acc.getRoleName() != role or acc.name != name:
                return False
            return not showing or acc.getState().contains(self.pyatspi.STATE_SHOWING)
        return wait_for(lambda: self.pyatspi.findDescendant(within or self.application(), matches),
                        what=f"{role} '{name}'")

    def window(self, name):
        return self.find("frame", name) if name == "Quarnel" else wait_for(
            lambda: self._top_level(name), what=f"window '{name}'")

    def _top_level(self, name):
        app = self.application()
        for window in app:
            if window is not None and window.name == name and \
                    window.getState().contains(self.pyatspi.STATE_SHOWING):
                return window
        return None

    def gone(self, name):
        wait_for(lambda: self._top_level(name) is None, what=f"window '{name}' to close")

    def press(self, acc):
        action = acc.queryAction()
        for i in range(action.nActions):
            if action.getName(i) in ("press", "Press", "click", "toggle", "Toggle"):
                action.doAction(i)
                return
        action.doAction(0)

    def labelled(self, label_name, within=None):
        label = self.find("label", label_name, within)
        for relation in label.getRelationSet():
            if relation.getRelationType() == self.pyatspi.RELATION_LABEL_FOR:
                return relation.getTarget(0)
        raise AssertionError(f"label '{label_name}' names no control")

    def text_of(self, acc):
        text = acc.queryText()
        return text.getText(0, text.characterCount)

    def type_into(self, acc, text, window="Quarnel"):
        self.session.focus_window(window)
        acc.queryComponent().grabFocus()
        wait_for(lambda: acc.getState().contains(self.pyatspi.STATE_FOCUSED), what="focus")
        self.session.keys("ctrl+a")
        if text:
            self.session.type(text)
        else:
            self.session.keys("BackSpace")

    def choose_effect(self, main, image_name, steps, first_caption):
        """Types the slide's image name, then picks an effect from the keyboard:
        the effect list takes the focus from the image name before it, by Tab.
        The list is labelled by its caption and named by its entry; the effect
        shows by its parameters."""
        self.type_into(self.find("text", "Background Image", main), image_name)
        self.session.keys("Tab")
        effect = self.labelled("Effect", main)
        wait_for(lambda: effect.getState().contains(self.pyatspi.STATE_FOCUSED), what="focus on the effect list")
        before = effect.name
        self.session.keys(*["Down"] * steps)
        if steps:
            wait_for(lambda: effect.name != before, what="the effect list named by its new entry")
        self.find("text", first_caption, main)

    def answer_message(self, text):
        box = self.window("Quarnel ")
        self.find("label", text, box)
        self.press(self.find("push button", "OK", box))
        self.gone("Quarnel ")

    # The menus are opened from the keyboard: a menu command runs while the
    # request that chose it waits, and some commands open a modal dialog.
    MENUS = {"File": ["Open...", "Open Recent", "Save", "Save As...", "Export Show...", "Exit"],
             "Edit": ["Undo", "Redo"],
             "View": ["Play Show"],
             "Slide": ["Insert Slide", "Duplicate Slide", "Delete Slide", "Move Earlier", "Move Later"],
             "Help": ["Help", "QuickTips", "About"]}

    def menu(self, menu_name, item_name):
        frame = self.find("frame", "Quarnel", showing=False)
        menu = self.find("menu item", menu_name, self.find("menu bar", "", frame, showing=False), showing=False)

        def item_showing():
            return self.find("menu item", item_name, menu, showing=False).getState().contains(
                self.pyatspi.STATE_SHOWING)
        # Without a window manager the keyboard follows the focus request only
        # once the window has taken it; a key sent before is lost, and the menu
        # is opened again.
        for attempt in range(3):
            self.session.focus_window("Quarnel")
            self.session.keys("alt+f")
            steps = list(self.MENUS).index(menu_name)
            if steps:
                self.session.keys(*["Right"] * steps)
            try:
                wait_for(item_showing, timeout=5, what=f"the {menu_name} menu")
                break
            except AssertionError:
                if attempt == 2:
                    raise
                self.session.keys("Escape")
        self.session.keys(*["Down"] * self.MENUS[menu_name].index(item_name), "Return")


def stand_in_class_files(directory):
    """Two small files in place of the applet's class files."""
    for n in (1, 2):
        with open(os.path.join(directory, f"quarnel{n}.class"), "wb") as file:
            file.write(f"stand-in for class {n}\n".encode())
