"""Runs the real Quarnel under Xvfb with a private D-Bus session and its own
accessibility bus, and drives it as a user would: through the accessible
names of its controls and through the keyboard."""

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
        time.sleep(0.5)
        return self

    def start_program(self):
        env = dict(self.env)
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_ACCESSIBILITY"] = "1"
        if self.extra_path:
            env["PATH"] = self.extra_path + os.pathsep + env["PATH"]
        self.started = time.monotonic()
        self.quarnel = subprocess.Popen([self.program], cwd=self.workdir, env=env, start_new_session=True,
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
        """Gives the keyboard to a window; there is no window manager to do it."""
        subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$", "windowfocus", "--sync"],
                       env=self.env, check=True, stdout=subprocess.DEVNULL)

    def restore_window(self, title):
        """Maps a minimised window again, as a click on its task-bar button would."""
        subprocess.run(["xdotool", "search", "--name", f"^{title}$", "windowmap", "--sync"],
                       env=self.env, check=True, stdout=subprocess.DEVNULL)

    def keys(self, *names):
        subprocess.run(["xdotool", "key", "--delay", "30", *names], env=self.env, check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "30", "--", text], env=self.env, check=True)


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
