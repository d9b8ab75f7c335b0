# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser player's cost per effect in headless Chromium, at 640 x 480.

For every effect it plays a page of one slide that runs that effect for the
whole measurement at the fastest frame rate, 0 (a step every 1000/60 ms, one
per display frame at 60 Hz), and prints two ratios:

  web_step_budget/EFFECT  the script's median time per step (stats()) over
                          the frame budget of the default frame rate, 30 ms
  web_cpu_frame/EFFECT    the browser's CPU time per display frame (all its
                          processes) over that of "No Effect"

each followed by the range of the ratios of same-numbered rounds.

The effects are measured in a new random order in every round, "No Effect"
among them, and the medians of the rounds are compared.

Usage: web_effects.py WRITE_PAGE QUARNEL_WEB_JS [ROUNDS] [SECONDS]"""

import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "drivers"))
import cdp  # noqa: E402

WIDTH, HEIGHT = 640, 480
FRAME_BUDGET_MS = 30
NO_EFFECT = 7
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def write_picture(path):
    """A 640 x 480 picture of colour bands and a grid, as PNG."""
    rows = []
    for y in range(HEIGHT):
        row = bytearray()
        for x in range(WIDTH):
            grid = 255 if x % 40 == 0 or y % 40 == 0 else 0
            row += bytes((x * 255 // WIDTH, y * 255 // HEIGHT, grid or 128))
        rows.append(bytes(row))
    ppm = b"P6 %d %d 255\n" % (WIDTH, HEIGHT) + b"".join(rows)
    with open(path, "wb") as f:
        f.write(subprocess.run(["pnmtopng"], input=ppm, capture_output=True, check=True).stdout)


def write_pages(write_page, folder):
    import json
    pages = []
    for effect in range(19):
        description = {
            "folder": folder, "webPlayer": True,
            "settings": {"width": str(WIDTH), "height": str(HEIGHT), "slideCount": "1", "slideRate": "32767",
                         "pageTitle": f"effect {effect}", "message": "", "textSpeed": "0"},
            "slides": [{"backgroundImage": "picture.png", "effect": str(effect), "frameCount": "32767",
                        "frameRate": "0", "colour": "3", "param1": "30", "param2": "20", "param3": "20"}]}
        described = os.path.join(folder, "description.json")
        with open(described, "w") as f:
            json.dump(description, f)
        pages.append(subprocess.run([write_page, described], capture_output=True, text=True,
                                    check=True).stdout.strip())
    return pages


def browser_cpu_seconds(root_pid):
    """The CPU time of the browser and every process under it."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            children.setdefault(int(fields[1]), []).append((int(entry), int(fields[11]) + int(fields[12])))
    total, todo = 0, [root_pid]
    with open(f"/proc/{root_pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
        total += int(fields[11]) + int(fields[12])
    while todo:
        for pid, ticks in children.get(todo.pop(), []):
            total += ticks
            todo.append(pid)
    return total / CLOCK_TICKS


def measure(browser, page, url, seconds):
    page.goto(url)
    page.wait_for("window.quarnelWeb && quarnelWeb.players.length === 1")
    page.evaluate("quarnelWeb.players[0].ready", awaited=True)
    time.sleep(0.3)
    before = page.evaluate("quarnelWeb.players[0].stats()")
    cpu_before = browser_cpu_seconds(browser.process.pid)
    time.sleep(seconds)
    after = page.evaluate("quarnelWeb.players[0].stats()")
    cpu = browser_cpu_seconds(browser.process.pid) - cpu_before
    steps = after["steps"] - before["steps"]
    frames = after["displayFrames"] - before["displayFrames"]
    return {"step_ms": (after["drawMs"] - before["drawMs"]) / max(1, steps),
            "cpu_ms_per_frame": 1000 * cpu / max(1, frames), "frames": frames}


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    write_page, script = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 1.0
    chromium = cdp.find_chromium()
    if chromium is None:
        print("no chromium")
        return 77
    folder = tempfile.mkdtemp(prefix="quarnel-web-bench-")
    browser = None
    try:
        shutil.copy(script, os.path.join(folder, "quarnel-web.js"))
        write_picture(os.path.join(folder, "picture.png"))
        urls = ["file://" + p.replace(" ", "%20") for p in write_pages(write_page, folder)]
        browser = cdp.Browser(chromium, 800, 600)
        page = browser.new_page()
        results = {effect: [] for effect in range(19)}
        rng = random.Random(1)
        for _ in range(rounds):
            order = list(range(19))
            rng.shuffle(order)
            for effect in order:
                results[effect].append(measure(browser, page, urls[effect], seconds))
        names = page.evaluate("quarnelWeb.effects")
        baseline = statistics.median(r["cpu_ms_per_frame"] for r in results[NO_EFFECT])
        print(f"{'effect':<18} {'step ms':>8} {'cpu ms/frame':>13} {'frames/s':>9}")
        for effect in range(19):
            step = statistics.median(r["step_ms"] for r in results[effect])
            cpu = statistics.median(r["cpu_ms_per_frame"] for r in results[effect])
            rate = statistics.median(r["frames"] for r in results[effect]) / seconds
            print(f"{names[effect]:<18} {step:8.3f} {cpu:13.3f} {rate:9.1f}")
        # Each ratio with the range of the ratios of same-numbered rounds.
        for effect in range(19):
            key = names[effect].strip().replace(" ", "_")
            steps = [r["step_ms"] / FRAME_BUDGET_MS for r in results[effect]]
            step = statistics.median(r["step_ms"] for r in results[effect])
            print(f"web_step_budget/{key}  {step / FRAME_BUDGET_MS:.4f}  ({min(steps):.4f}-{max(steps):.4f})")
        for effect in range(19):
            key = names[effect].strip().replace(" ", "_")
            rounds = [r["cpu_ms_per_frame"] / max(b["cpu_ms_per_frame"], 1e-9)
                      for r, b in zip(results[effect], results[NO_EFFECT])]
            cpu = statistics.median(r["cpu_ms_per_frame"] for r in results[effect])
            print(f"web_cpu_frame/{key}  {cpu / baseline:.3f}  ({min(rounds):.3f}-{max(rounds):.3f})")
    finally:
        if browser:
            browser.close()
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
