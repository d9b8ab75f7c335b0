# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser player in Debian's headless Chromium: pages written by the real
generator into a temporary folder with real PNG, GIF and JPEG images, loaded
from file://, with the script beside them as the editor puts it.

Usage: test_web.py [--firefox] WRITE_PAGE QUARNEL_WEB_JS [CASE...]
With --firefox, the cases that need no DevTools run in Firefox ESR through
WebDriver BiDi. Exits 77 when there is no such browser."""

import functools
import http.server
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import traceback

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "drivers"))
import cdp  # noqa: E402

# Effect parameters the page carries, by effect number 0 to 18.
PARAMETER_COUNTS = [2, 1, 1, 1, 1, 3, 0, 0, 1, 1, 0, 1, 2, 3, 1, 1, 1, 1, 1]
APPLET_PARAMETERS = [("# of slides", "slideCount"), ("slide rates", "slideRate"), ("link", "link"),
                     ("f_size", "fontSize"), ("f_color", "fontColour"), ("f_style", "fontStyle"),
                     ("f_speed", "textSpeed"), ("message", "message")]
PAGE_BACKGROUND = (0, 0, 0)
# The picture of the last-step table, smaller than its show.
SMALL_SIZE = (20, 14)
RED, GREEN, BLUE, YELLOW = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0)


def default_settings(**changes):
    settings = {"width": "160", "height": "120", "slideCount": "1", "slideRate": "3000", "link": "",
                "alignment": "", "pageTitle": "Show", "message": "", "textSpeed": "0",
                "fontSize": "24", "fontColour": "White", "fontStyle": "0"}
    settings.update(changes)
    return settings


def slide(effect=7, image="", colour="1", frames="10", rate="30", params=("10", "20", "30")):
    record = {"backgroundImage": image, "effect": str(effect), "frameCount": frames,
              "frameRate": rate, "colour": colour}
    for k, value in enumerate(params, 1):
        record[f"param{k}"] = value
    return record


def written_pairs(settings, slides):
    """The parameters the page carries, as typed, in the page's order."""
    pairs = [(name, settings[field]) for name, field in APPLET_PARAMETERS]
    for number, record in enumerate(slides[:int(settings["slideCount"])], 1):
        base = 10 * (number - 1)
        effect = int(record["effect"])
        pairs += [(str(base), record["backgroundImage"]), (str(base + 1), str(effect + 1)),
                  (str(base + 2), str(int(record["frameCount"]) + 2)),
                  (str(base + 3), record["frameRate"]), (str(base + 4), record["colour"])]
        pairs += [(str(base + 4 + k), record.get(f"param{k}", ""))
                  for k in range(1, PARAMETER_COUNTS[effect] + 1)]
    return [list(p) for p in pairs]


class Folder:
    """A temporary working directory with the script and real images."""

    def __init__(self, write_page, script):
        self.root = tempfile.mkdtemp(prefix="quarnel-web-")
        self.path = os.path.join(self.root, "site")
        os.mkdir(self.path)
        self.write_page_tool = write_page
        shutil.copy(script, os.path.join(self.path, "quarnel-web.js"))
        quadrants = lambda x, y, w, h: (RED if x < w // 2 else GREEN) if y < h // 2 else (BLUE if x < w // 2 else YELLOW)
        self.image("quadrants.png", 120, 90, quadrants)
        self.image("halves.gif", 120, 90, lambda x, y, w, h: RED if x < w // 2 else BLUE)
        self.image("green.jpg", 60, 40, lambda x, y, w, h: GREEN)
        self.image("large.png", 400, 300, lambda x, y, w, h: RED if x < w // 2 else GREEN)
        self.image("small.png", *SMALL_SIZE, quadrants)
        # A picture outside the folder that a page must not reach.
        self.image("../outside.png", 40, 40, lambda x, y, w, h: YELLOW)

    def image(self, name, width, height, colour_at=None):
        """Writes an image of colour_at(x, y, width, height), or of noise."""
        if colour_at is None:
            pixels = os.urandom(width * height * 3)
        else:
            pixels = bytearray()
            for y in range(height):
                for x in range(width):
                    pixels += bytes(colour_at(x, y, width, height))
        ppm = b"P6 %d %d 255\n" % (width, height) + bytes(pixels)
        converter = {".png": ["pnmtopng"], ".gif": ["ppmtogif"], ".jpg": ["pnmtojpeg", "--quality=95"]}
        out = subprocess.run(converter[os.path.splitext(name)[1]], input=ppm, capture_output=True, check=True)
        with open(os.path.join(self.path, name), "wb") as f:
            f.write(out.stdout)

    def write_page(self, settings, slides, web_player=True, prepare=False):
        description = {"folder": self.path, "webPlayer": web_player, "settings": settings, "slides": slides,
                       "preparePictures": prepare}
        described = os.path.join(self.root, "description.json")
        with open(described, "w", encoding="utf-8") as f:
            json.dump(description, f)
        out = subprocess.run([self.write_page_tool, described], capture_output=True, text=True)
        if out.returncode != 0:
            raise AssertionError(f"write_page failed: {out.stderr}")
        return out.stdout.strip()

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


class Server:
    """The folder over HTTP on the loopback address, for the network's cases."""

    def __init__(self, folder, delays=None):
        """delays: seconds to wait before serving a file, by its name."""
        late = delays or {}

        class Quiet(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                time.sleep(late.get(os.path.basename(self.path), 0))
                super().do_GET()

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                                      functools.partial(Quiet, directory=folder))
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def url(self, path, folder):
        from urllib.parse import quote
        return f"http://127.0.0.1:{self.server.server_port}/" + quote(os.path.relpath(path, folder))

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def passes(name, check):
    """Runs check and says PASS, or FAIL with where it failed; True where it passed."""
    try:
        check()
    except Exception:
        print(f"FAIL {name}")
        traceback.print_exc()
        return False
    print(f"PASS {name}")
    return True


def file_url(path):
    from urllib.parse import quote
    return "file://" + quote(path)


class Session:
    def __init__(self, folder, browser):
        self.folder = folder
        self.browser = browser
        self.page = browser.new_page()

    def load(self, settings, slides):
        """Writes and opens the page; returns after its players' images settled."""
        page_file = self.folder.write_page(settings, slides)
        self.page.drain_events()
        self.page.goto(file_url(page_file))
        self.page.wait_for("window.quarnelWeb && quarnelWeb.players.length > 0")
        self.page.evaluate("Promise.all(quarnelWeb.players.map(p => p.ready))", awaited=True)
        return self.page

    def canvas(self, expression="document.querySelector('canvas')"):
        return self.page.evaluate(f"(() => {{ const c = {expression}; const r = c.getBoundingClientRect();"
                                  f" return {{x: r.x, y: r.y, width: r.width, height: r.height,"
                                  f" data: {{...c.dataset}}}}; }})()")

    def seek_shot(self, slide_number, step, player=0):
        self.page.evaluate(f"quarnelWeb.players[{player}].seek({slide_number}, {step})", awaited=True)
        box = self.canvas(f"quarnelWeb.players[{player}].canvas")
        return self.page.screenshot(box["x"], box["y"], box["width"], box["height"])

    def draw_at_shot(self, milliseconds, player=0):
        self.page.evaluate(f"quarnelWeb.players[{player}].drawAt({milliseconds})", awaited=True)
        box = self.canvas(f"quarnelWeb.players[{player}].canvas")
        return self.page.screenshot(box["x"], box["y"], box["width"], box["height"])

    def no_errors(self):
        time.sleep(0.1)
        self.page.drain_events()
        errors, self.page.errors = self.page.errors, []
        check(errors == [], f"console errors: {errors}")


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def close(a, b, tolerance=24):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def params_of(session, player=0):
    return json.loads(session.page.evaluate(f"quarnelWeb.players[{player}].canvas.dataset.quarnelParams"))


# ---------------------------------------------------------------------------
# Cases
# ---------------------------------------------------------------------------

def case_parameters_read_as_written(s):
    awkward = 'say "hi" <b>&amp; &</b> \u00e9\u00df\u4e2d \U0001F600\U00010348 \tend'
    settings = default_settings(slideCount="3", message=awkward, link="", pageTitle="T\u00eftle \"&<>",
                                fontColour="LightPink", textSpeed="-12", fontStyle="2")
    slides = [slide(0, image="na\u00efve <&>\".png", params=("3", "2")),
              slide(5, image="\tx\U0001F600.gif", colour="16", params=("9", "30", "20")),
              slide(6, image="", colour="10")]
    s.load(settings, slides)
    check(params_of(s) == written_pairs(settings, slides), f"parameters read: {params_of(s)}")
    check(s.page.evaluate("document.querySelector('canvas').getAttribute('aria-label')") == f"{awkward}. Slide 1 of 3",
          "the canvas is labelled with the message and the slide's place")
    check(s.page.evaluate("document.querySelector('canvas').getAttribute('role')") == "img", "role img")
    check(s.page.evaluate("document.querySelector('canvas').closest('a')") is None, "an empty link makes no wrapper")
    s.no_errors()


def case_254_slides(s):
    settings = default_settings(slideCount="254")
    slides = [slide(n % 19, colour=str(1 + n % 16), params=(str(n % 1000), "7", "8")) for n in range(254)]
    s.load(settings, slides)
    check(params_of(s) == written_pairs(settings, slides), "all 254 blocks read as written")
    check(s.page.evaluate("quarnelWeb.players[0].slides.length") == 254, "254 slides")
    s.seek_shot(254, 3)
    check(s.canvas()["data"]["quarnelSlide"] == "254", "the last slide shown")
    check(s.canvas()["data"]["quarnelEffect"] == str(253 % 19 + 1), "its effect")
    s.no_errors()


def case_label_is_title_without_message(s):
    s.load(default_settings(pageTitle="My \u00fcber show"), [slide()])
    check(s.page.evaluate("document.querySelector('canvas').getAttribute('aria-label')") == "My \u00fcber show. Slide 1 of 1",
          "without a message the label is the page title")


def case_layout_per_alignment(s):
    for alignment in ["", "left", "right", "center"]:
        s.load(default_settings(alignment=alignment, width="200", height="100"), [slide(colour="12")])
        box = s.canvas()
        check((box["width"], box["height"]) == (200, 100), f"{alignment}: size {box}")
        check(s.page.evaluate("(() => { const a = document.querySelector('applet');"
                              " return a.hidden && getComputedStyle(a).display === 'none'"
                              " && a.previousElementSibling === document.querySelector('canvas'); })()"),
              f"{alignment}: the applet is hidden, the canvas just before it")
        body = s.page.evaluate("document.body.getBoundingClientRect().toJSON()")
        expected_x = {"": body["left"], "left": body["left"], "right": body["right"] - 200,
                      "center": body["left"] + (body["width"] - 200) / 2}[alignment]
        check(abs(box["x"] - expected_x) <= 1, f"{alignment}: placed at {box['x']}, expected {expected_x}")
        shot = s.page.screenshot(box["x"] + 100, box["y"] + 50, 1, 1)
        check(shot.pixel(0, 0) == RED, f"{alignment}: the slide colour is shown")
        s.no_errors()


def case_link_opens(s):
    with open(os.path.join(s.folder.path, "target page.htm"), "w") as f:
        f.write("<html><title>target</title><body>target</body></html>")
    settings = default_settings(link="target page.htm")
    s.load(settings, [slide(colour="12")])
    check(s.page.evaluate("document.querySelector('canvas').parentElement.localName") == "a", "a link wrapper")
    box = s.canvas()
    x, y = box["x"] + 40, box["y"] + 40
    s.page.mouse("mouseMoved", x, y)
    s.page.mouse("mousePressed", x, y, "left", 1)
    s.page.mouse("mouseReleased", x, y, "left", 1)
    s.page.wait_for("document.title === 'target'")
    # The keyboard: the link takes focus and Enter follows it.
    s.load(settings, [slide(colour="12")])
    s.page.evaluate("document.querySelector('a').focus()")
    for kind in ("rawKeyDown", "char", "keyUp"):
        s.page.send("Input.dispatchKeyEvent", {"type": kind, "key": "Enter", "code": "Enter",
                                               "windowsVirtualKeyCode": 13, "text": "\r" if kind == "char" else ""})
    s.page.wait_for("document.title === 'target'")


def case_each_effect_moves_and_stays_inside(s):
    slides = [slide(effect, image="quadrants.png", colour="11", frames="10", params=("25", "30", "20"))
              for effect in range(19)]
    settings = default_settings(slideCount="19", width="160", height="120", alignment="center",
                                message="Text", textSpeed="5")
    s.load(settings, slides)
    for effect in range(19):
        name = s.page.evaluate(f"quarnelWeb.effects[{effect}]")
        # Steps 1 and 2 of the slide, 30 ms apart, as the text clock's ticks are.
        first = s.draw_at_shot(effect * 3000 + 30)
        second = s.draw_at_shot(effect * 3000 + 60)
        if effect == 7:
            # "No Effect": only the text moves.
            check(first != second, "the text moves over the still picture")
        else:
            check(first != second, f"{name}: steps 1 and 2 differ")
        check(s.draw_at_shot(effect * 3000 + 60) == second, f"{name}: the same time twice gives the same pixels")
        box = s.canvas()
        around = s.page.screenshot(box["x"] - 8, box["y"] - 8, box["width"] + 16, box["height"] + 16)
        for x in range(around.width):
            for y in list(range(8)) + list(range(around.height - 8, around.height)):
                check(around.pixel(x, y) == PAGE_BACKGROUND, f"{name}: drew outside at {x},{y}")
        for y in range(around.height):
            for x in list(range(8)) + list(range(around.width - 8, around.width)):
                check(around.pixel(x, y) == PAGE_BACKGROUND, f"{name}: drew outside at {x},{y}")
    s.no_errors()


def case_pictures(s):
    slides = [slide(image="nothere.png", colour="12"),
              slide(image="halves.gif", colour="1"),
              slide(image="green.jpg", colour="11"),
              slide(image="large.png", colour="1"),
              slide(image="../outside.png", colour="15"),
              slide(image="/etc/outside.png", colour="15"),
              slide(image="quadrants.png", colour="16")]
    s.load(default_settings(slideCount=str(len(slides))), slides)
    missing = s.seek_shot(1, 0)
    check(all(missing.pixel(x, y) == RED for x in range(0, 160, 7) for y in range(0, 120, 7)),
          "a missing image gives its colour alone")
    gif = s.seek_shot(2, 0)
    check(gif.pixel(30, 60) == RED and gif.pixel(130, 60) == BLUE and gif.pixel(5, 60) == (0, 0, 0),
          "the GIF centred at its natural size over the colour")
    jpeg = s.seek_shot(3, 0)
    check(close(jpeg.pixel(80, 60), GREEN) and jpeg.pixel(5, 5) == BLUE, "the JPEG over the colour")
    large = s.seek_shot(4, 0)
    check(close(large.pixel(2, 60), RED, 8) and close(large.pixel(157, 60), GREEN, 8),
          "a larger image is scaled down to fit")
    for number in (5, 6):
        outside = s.seek_shot(number, 0)
        check(outside.pixel(80, 60) == (0, 255, 0), "an image outside the folder is not loaded")
    quadrants = s.seek_shot(7, 0)
    check(quadrants.pixel(30, 25) == RED and quadrants.pixel(130, 95) == YELLOW and quadrants.pixel(2, 2) == (255,) * 3,
          "the PNG centred over white")
    notes = json.loads(s.canvas()["data"]["quarnelNotes"])
    noted = {n["value"] for n in notes}
    check({"nothere.png", "../outside.png", "/etc/outside.png"} <= noted, f"the images not shown are noted: {notes}")
    s.no_errors()


RECORD_SLIDES = """(() => { window.slideTimes = [];
  const c = document.querySelector('canvas');
  new MutationObserver(() => slideTimes.push([performance.now(), c.dataset.quarnelSlide]))
    .observe(c, {attributes: true, attributeFilter: ['data-quarnel-slide']}); })()"""


def case_slides_change_after_the_slide_rate(s):
    s.load(default_settings(slideCount="3", slideRate="400"),
           [slide(colour="12"), slide(colour="15"), slide(colour="11")])
    s.page.evaluate(RECORD_SLIDES)
    s.page.wait_for("slideTimes.length >= 4", timeout=20)
    times = s.page.evaluate("slideTimes")
    check([t[1] for t in times[:4]] == ["2", "3", "1", "2"], f"slides in order: {times}")
    gaps = [b[0] - a[0] for a, b in zip(times, times[1:4])]
    check(all(350 <= gap <= 1500 for gap in gaps), f"slides change after 400 ms: {gaps}")
    s.no_errors()


def case_hover_and_focus_pause(s):
    s.load(default_settings(slideCount="2", slideRate="200"), [slide(colour="12"), slide(colour="15")])
    box = s.canvas()
    s.page.mouse("mouseMoved", box["x"] + 20, box["y"] + 20)
    time.sleep(0.3)
    shown = s.canvas()["data"]["quarnelSlide"]
    time.sleep(1.0)
    check(s.canvas()["data"]["quarnelSlide"] == shown, "hovering pauses the show")
    s.page.mouse("mouseMoved", box["x"] + 400, box["y"] + 400)
    s.page.evaluate(RECORD_SLIDES)
    s.page.wait_for("slideTimes.length >= 1", timeout=5)
    s.page.evaluate("document.querySelector('canvas').focus()")
    time.sleep(0.3)
    shown = s.canvas()["data"]["quarnelSlide"]
    time.sleep(1.0)
    check(s.canvas()["data"]["quarnelSlide"] == shown, "keyboard focus pauses the show")
    s.page.evaluate("document.querySelector('canvas').blur()")
    s.page.evaluate("slideTimes = []")
    s.page.wait_for("slideTimes.length >= 1", timeout=5)


def case_reduced_motion_is_still(s):
    s.page.send("Emulation.setEmulatedMedia", {"features": [{"name": "prefers-reduced-motion", "value": "reduce"}]})
    try:
        slides = [slide(11, image="quadrants.png", colour="11", frames="200", rate="10", params=("20",)),
                  slide(0, image="quadrants.png", colour="12", frames="200", rate="10", params=("3", "2"))]
        s.load(default_settings(slideCount="2", slideRate="2500", message="Moving", textSpeed="9"), slides)
        box = s.canvas()
        s.page.wait_for("document.querySelector('canvas').dataset.quarnelSlide === '1'")
        first = s.page.screenshot(box["x"], box["y"], box["width"], box["height"])
        time.sleep(0.4)
        second = s.page.screenshot(box["x"], box["y"], box["width"], box["height"])
        check(s.canvas()["data"]["quarnelSlide"] == "1" and first == second, "the slide stands still")
        check(first.pixel(30, 25) == RED and first.pixel(130, 95) == YELLOW, "shown upright, unmoved")
        s.page.wait_for("document.querySelector('canvas').dataset.quarnelSlide === '2'", timeout=5)
        s.no_errors()
    finally:
        s.page.send("Emulation.setEmulatedMedia", {"features": []})


JUNK = ["", "abc", "-5", "99999", "1e3", " 7", "0x10", "3.5", "\u0663", "\t", "\U0001F600"]


def random_text(rng, length):
    alphabet = "aZ 09\"'<>&;#=\t\\/?%\u00e9\u00df\u4e2d\u200b\U0001F600\U00010348"
    return "".join(rng.choice(alphabet) for _ in range(rng.randint(0, length)))


def random_number(rng, low, high):
    return str(rng.randint(low, high)) if rng.random() < 0.8 else rng.choice(JUNK)


def random_project(rng):
    count = rng.randint(1, 24)
    settings = default_settings(
        width=str(rng.randint(1, 400)), height=str(rng.randint(1, 300)), slideCount=str(count),
        slideRate=random_number(rng, 1, 32767), link=random_text(rng, 12),
        alignment=rng.choice(["", "left", "right", "center"]), pageTitle="Random",
        message=random_text(rng, 30), textSpeed=random_number(rng, -999, 999),
        fontSize=rng.choice(["10", "24", "72", "", "big"]),
        fontColour=rng.choice(["Black", "LightPink", "lightGray", "White", "Mauve", ""]),
        fontStyle=rng.choice(["0", "1", "2", "3", ""]))
    images = ["", "quadrants.png", "halves.gif", "green.jpg", "nothere.png", "../outside.png", random_text(rng, 8)]
    slides = [slide(rng.randint(0, 18), image=rng.choice(images), colour=random_number(rng, 1, 16),
                    frames=str(rng.randint(1, 40)), rate=random_number(rng, 0, 200),
                    params=tuple(random_number(rng, 0, 1000) for _ in range(3)))
              for _ in range(count)]
    return settings, slides


def case_random_projects(s):
    seeds = range(1, 1 + int(os.environ.get("QUARNEL_WEB_SEEDS", "12")))
    for seed in seeds:
        rng = random.Random(seed)
        settings, slides = random_project(rng)
        try:
            s.load(settings, slides)
            check(params_of(s) == written_pairs(settings, slides), "the parameters read equal those written")
            for _ in range(6):
                s.page.evaluate(f"quarnelWeb.players[0].seek({rng.randint(1, len(slides))}, {rng.randint(0, 50)})")
            s.no_errors()
        except AssertionError as failure:
            raise AssertionError(f"seed {seed}: {failure}") from None


def case_only_where_applets_do_not_run(s):
    # A page with a second, foreign applet and one that names the class file.
    page_file = s.folder.write_page(default_settings(), [slide(colour="12")])
    with open(page_file, encoding="latin-1") as f:
        text = f.read()
    extra = ('<applet code=other width=50 height=50></applet>\r\n'
             '<applet code="QUARNEL1.class" width=30 height=20><param name="# OF SLIDES" value="1">'
             '<param name="# of slides" value="7"></applet>\r\n')
    with open(page_file, "w", encoding="latin-1") as f:
        f.write(text.replace("</body>", extra + "</body>", 1))
    s.page.goto(file_url(page_file))
    s.page.wait_for("window.quarnelWeb && quarnelWeb.players.length === 2")
    check(s.page.evaluate("document.querySelectorAll('canvas').length") == 2, "two players, not the foreign applet")
    check(params_of(s, 1)[0] == ["# OF SLIDES", "1"], "names without case; the first of a name wins")
    s.no_errors()


def case_fallbacks_are_noted(s):
    settings = default_settings(slideCount="4", slideRate="fast", textSpeed="5000", fontColour="Mauve",
                                fontStyle="7", message="x")
    slides = [slide(0, colour="17", rate="-1", params=("", "abc")), slide(6), slide(7), slide(7)]
    page_file = s.folder.write_page(settings, slides)
    with open(page_file, encoding="latin-1") as f:
        text = f.read()
    # Blocks 3 and 4 taken out by hand: the show stops at the first one missing.
    start = text.index('<param name="20"')
    end = text.index("</applet>")
    with open(page_file, "w", encoding="latin-1") as f:
        f.write(text[:start] + text[end:])
    s.page.goto(file_url(page_file))
    s.page.wait_for("window.quarnelWeb && quarnelWeb.players.length === 1")
    check(s.page.evaluate("quarnelWeb.players[0].slides.length") == 2, "the blocks stop at the first missing")
    notes = {n["parameter"]: (n["value"], n["used"]) for n in json.loads(s.canvas()["data"]["quarnelNotes"])}
    expected = {"slide rates": ("fast", 3000), "f_speed": ("5000", 0), "f_color": ("Mauve", "White"),
                "f_style": ("7", 0), "slide 1 colour": ("17", 1), "slide 1 frameRate": ("-1", 30),
                "slide 1 Waterbed parameter 1": ("", 3), "slide 1 Waterbed parameter 2": ("abc", 2)}
    for name, value in expected.items():
        check(notes.get(name) == value, f"{name}: noted as {notes.get(name)}, expected {value}")
    check(len(notes) == len(expected), f"nothing else is noted: {notes}")
    shot = s.seek_shot(1, 0)
    check(shot.pixel(2, 2) == (0, 0, 0), "the colour falls back to black")
    s.no_errors()


def case_largest_canvas_and_a_script_link(s):
    s.load(default_settings(width="32767", height="32767", link="javascript:alert(1)", message="hi",
                            textSpeed="3"), [slide(16, colour="3", params=("30",))])
    time.sleep(0.3)
    s.page.evaluate("quarnelWeb.players[0].seek(1, 2)")
    box = s.canvas()
    body = s.page.evaluate("document.body.getBoundingClientRect().toJSON()")
    check(box["width"] <= body["width"] and abs(box["width"] - box["height"]) <= 1,
          f"the canvas fits the page at the applet's aspect: {box}")
    check(s.page.evaluate("[document.querySelector('canvas').width, document.querySelector('canvas').height]")
          == [round(box["width"])] * 2, "its bitmap has the pixels it covers")
    check(s.page.evaluate("document.querySelector('a')") is None, "a script address makes no link")
    notes = json.loads(s.canvas()["data"]["quarnelNotes"])
    check({"parameter": "link", "value": "javascript:alert(1)", "used": ""} in notes, f"the link is noted: {notes}")
    check(not any(n["parameter"] == "canvas" for n in notes), f"the canvas is drawn: {notes}")
    s.no_errors()


def case_middle_click_opens_the_link(s):
    with open(os.path.join(s.folder.path, "target page.htm"), "w") as f:
        f.write("<html><title>target</title><body>target</body></html>")
    s.load(default_settings(link="target page.htm"), [slide(colour="12")])
    s.browser.send("Target.setDiscoverTargets", {"discover": True})
    try:
        box = s.canvas()
        x, y = box["x"] + 40, box["y"] + 40
        s.page.mouse("mouseMoved", x, y)
        s.page.mouse("mousePressed", x, y, "middle", 1)
        s.page.mouse("mouseReleased", x, y, "middle", 1)
        deadline = time.monotonic() + 10
        opened = []
        while time.monotonic() < deadline and not opened:
            for event in s.page.drain_events():
                info = event.get("params", {}).get("targetInfo", {})
                if event.get("method") in ("Target.targetCreated", "Target.targetInfoChanged") \
                        and info.get("url", "").endswith("target%20page.htm"):
                    opened.append(info)
            time.sleep(0.05)
        check(opened, "a middle click opens the link in a new tab")
        check(s.page.evaluate("document.title") == "Show", "and leaves the page as it is")
        s.browser.send("Target.closeTarget", {"targetId": opened[0]["targetId"]})
    finally:
        s.browser.send("Target.setDiscoverTargets", {"discover": False})


# ---------------------------------------------------------------------------
# Effects end on their picture
# ---------------------------------------------------------------------------

TABLE_VALUES = ["0", "1", "5", "20", "100", "1000"]
TABLE_FRAMES = [1, 2, 10]
TABLE_SIZE = (40, 30)
TABLE_FRAME_RATE = 10
TABLE_COLOUR = 2  # #660066


def small_picture_at(x, y):
    """The slide picture of the table: its colour, with small.png centred."""
    w, h = SMALL_SIZE
    left, top = (TABLE_SIZE[0] - w) // 2, (TABLE_SIZE[1] - h) // 2
    if left <= x < left + w and top <= y < top + h:
        x, y = x - left, y - top
        return (RED if x < w // 2 else GREEN) if y < h // 2 else (BLUE if x < w // 2 else YELLOW)
    return (0x66, 0x00, 0x66)


def players_page(s, count, settings, slides):
    """A page of the real generator whose applet block stands count times."""
    page_file = s.folder.write_page(settings, slides)
    with open(page_file, encoding="latin-1") as f:
        text = f.read()
    start, end = text.index("<applet"), text.index("</applet>") + len("</applet>")
    text = text[:end] + ("\r\n" + text[start:end]) * (count - 1) + text[end:]
    with open(page_file, "w", encoding="latin-1") as f:
        f.write(text)
    s.page.goto(file_url(page_file))
    s.page.wait_for(f"window.quarnelWeb && quarnelWeb.players.length === {count}")
    # Each canvas at a whole pixel, as the text's flow would not put them.
    return s.page.evaluate("quarnelWeb.players.map((p, i) => { Object.assign(p.canvas.style, {position: 'absolute',"
                           " left: `${8 + (i % 9) * 48}px`, top: `${8 + Math.floor(i / 9) * 40}px`});"
                           " const r = p.canvas.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })")


def slide_parameters(effect, value, frames, image="small.png"):
    """The parameters of a one-slide show, as its page carries them."""
    return {"# of slides": "1", "slide rates": "3000", "0": image, "1": str(effect + 1),
            "2": str(frames + 2), "3": str(TABLE_FRAME_RATE), "4": str(TABLE_COLOUR),
            "5": value, "6": value, "7": value}


def case_every_effect_ends_on_its_picture(s):
    """Every effect × value × frame count: the last step is "No Effect"'s picture,
    which both browsers draw alike, within a small tolerance of the expected pixels."""
    cases = [(value, frames) for value in TABLE_VALUES for frames in TABLE_FRAMES]
    width, height = TABLE_SIZE
    boxes = players_page(s, len(cases), default_settings(width=str(width), height=str(height)),
                         [slide(7, image="small.png", colour=str(TABLE_COLOUR))])
    left, top = min(b[0] for b in boxes), min(b[1] for b in boxes)
    right, bottom = max(b[0] + b[2] for b in boxes), max(b[1] + b[3] for b in boxes)
    expected = [[small_picture_at(x, y) for x in range(width)] for y in range(height)]
    failures = []
    for effect in range(19):
        shows = [{"width": width, "height": height, "parameters": slide_parameters(effect, value, frames),
                  "at": (frames - 1) * TABLE_FRAME_RATE} for value, frames in cases]
        s.page.evaluate(f"Promise.all({json.dumps(shows)}.map((v, i) => {{ const p = quarnelWeb.players[i];"
                        " p.show(v); return p.drawAt(v.at); }))", awaited=True)
        shot = s.page.screenshot(left, top, right - left, bottom - top)
        for (value, frames), box in zip(cases, boxes):
            x0, y0 = round(box[0] - left), round(box[1] - top)
            worst = max(max(abs(a - b) for a, b in zip(shot.pixel(x0 + x, y0 + y), expected[y][x]))
                        for y in range(height) for x in range(width))
            if worst > 8:
                failures.append(f"{EFFECT_NAMES[effect]} {value} x {frames} frames: off by {worst}")
    check(not failures, "last steps differ from the picture: " + "; ".join(failures[:12]))
    s.no_errors()


EFFECT_NAMES = ["Waterbed", "Squish", "Super Spin", "Line Extractor", "Bounce", "Qubes", "Underwater",
                "No Effect", "Color Extractor", "Image Layers", "Cosine Squisher", "Rotate", "Stretcher",
                "Puddy", "Whatever", "Quadpool of Doom", "Spiral Tap", "Vortex Prison", "Spiral Wrap"]


# ---------------------------------------------------------------------------
# Links
# ---------------------------------------------------------------------------

LINKS = [("java\tscript:alert(1)", None), ("java\nscript:alert(1)", None), ("\x01javascript:alert(1)", None),
         (" javascript:alert(1)", None), ("JavaScript:alert(1)", None), ("file:///etc/passwd", None),
         ("data:text/html,<b>x</b>", None), ("vbscript:x", None),
         ("http://example.org/a?b=1&c=2", "http:"), ("https://example.org/", "https:"),
         ("mailto:me@example.org?subject=Hi", "mailto:")]


def case_links_only_for_web_and_mail(s):
    for link, protocol in LINKS:
        page_file = s.folder.write_page(default_settings(link=link), [slide(colour="12")])
        with open(page_file, "rb") as f:
            check("\t" not in link or b"java&#9;script:" in f.read(), "the page carries the tab as a reference")
        s.page.goto(file_url(page_file))
        s.page.wait_for("window.quarnelWeb && quarnelWeb.players.length === 1")
        found = s.page.evaluate("[...document.querySelectorAll('a')].map(a => a.protocol)")
        notes = json.loads(s.canvas()["data"]["quarnelNotes"])
        noted = {"parameter": "link", "value": link, "used": ""} in notes
        if protocol is None:
            check(found == [] and noted, f"{link!r}: not linked and noted: {found} {notes}")
            check(s.page.evaluate("document.activeElement.localName !== 'a'"
                                  " && document.querySelector('canvas').tabIndex === 0"), "the canvas takes focus")
        else:
            check(found == [protocol] and not noted, f"{link!r}: linked as {protocol}: {found} {notes}")
    s.no_errors()


# ---------------------------------------------------------------------------
# Screens
# ---------------------------------------------------------------------------

def set_screen(s, width, height, ratio, mobile=False):
    s.page.send("Emulation.setDeviceMetricsOverride", {"width": width, "height": height,
                                                       "deviceScaleFactor": ratio, "mobile": mobile})


def case_fits_a_phone_and_is_sharp(s):
    settings = default_settings(width="640", height="480")
    try:
        set_screen(s, 390, 844, 3, mobile=True)
        s.load(settings, [slide(image="quadrants.png", colour="12")])
        check(s.page.evaluate("document.querySelector('meta[name=viewport]') !== null"), "the page has a viewport tag")
        check(s.page.evaluate("document.documentElement.scrollWidth") <= 390, "the page keeps to the screen's width")
        box = s.canvas()
        check(box["x"] >= 0 and box["x"] + box["width"] <= 390, f"the canvas fits the screen: {box}")
        check(abs(box["height"] * 640 - box["width"] * 480) <= 640, f"and keeps its aspect: {box}")
        check(s.page.evaluate("document.querySelector('canvas').width") == round(box["width"] * 3),
              "its bitmap has the screen's pixels")
        set_screen(s, 800, 600, 2)
        s.load(settings, [slide(image="quadrants.png", colour="12")])
        box = s.canvas()
        check((box["width"], box["height"]) == (640, 480), f"never beyond the applet's size: {box}")
        bitmap = s.page.evaluate("[document.querySelector('canvas').width, document.querySelector('canvas').height]")
        check(bitmap == [1280, 960], f"at a ratio of 2 the bitmap is twice the size: {bitmap}")
        # At a ratio of 2 the player asks for the prepared pictures at twice the size.
        entries = s.page.evaluate("[...quarnelWeb.players[0].entries.keys()]")
        check(all(key.endswith("@2") for key in entries), f"the pictures for twice the size: {entries}")
    finally:
        set_screen(s, 800, 600, 1)
    s.no_errors()


# ---------------------------------------------------------------------------
# Loading and rest
# ---------------------------------------------------------------------------

def twenty_pictures(folder):
    names = []
    for n in range(20):
        name = f"photo{n}.png"
        if not os.path.exists(os.path.join(folder.path, name)):
            colour = ((n * 40) % 256, (n * 90) % 256, (255 - n * 12) % 256)
            folder.image(name, 200, 150, lambda x, y, w, h, c=colour: c if (x // 20 + y // 20) % 2 else RED)
        names.append(name)
    return names


def case_only_the_first_pictures_are_asked_for(s):
    names = twenty_pictures(s.folder)
    settings = default_settings(width="160", height="120", slideCount="20", slideRate="3000")
    page_file = s.folder.write_page(settings, [slide(1, image=n, colour="3") for n in names], prepare=True)
    check(os.path.exists(os.path.join(s.folder.path, "quarnel-web", "photo0.png.160x120.webp")),
          "the generator's pictures are there")
    server = Server(s.folder.path)
    try:
        s.page.goto(server.url(page_file, s.folder.path))
        time.sleep(1.0)
        requested = s.page.evaluate("performance.getEntriesByType('resource')"
                                    ".filter(e => e.startTime < 1000).map(e => decodeURIComponent(e.name))")
        # The browser's own request for the site's icon is not the show's.
        requested = [r for r in requested if not r.endswith("/favicon.ico")]
        pictures = [r for r in requested if not r.endswith("/quarnel-web.js")]
        check(len(requested) - len(pictures) == 1, f"the script is asked for: {requested}")
        check(1 <= len(pictures) <= 2, f"at most two pictures in the first second: {requested}")
        check(all("/quarnel-web/photo" in p and p.endswith(".160x120.webp") for p in pictures),
              f"the prepared pictures: {pictures}")
        check(pictures[0].endswith("/photo0.png.160x120.webp"), f"the first slide's first: {pictures}")
    finally:
        server.close()
    s.no_errors()


RECORD_DRAWN = """(() => { window.drawn = [];
  const c = document.querySelector('canvas');
  if (c.dataset.quarnelDrawn) drawn.push([performance.now(), c.dataset.quarnelDrawn]);
  new MutationObserver(() => drawn.push([performance.now(), c.dataset.quarnelDrawn]))
    .observe(c, {attributes: true, attributeFilter: ['data-quarnel-drawn']}); })()"""


def case_the_first_slide_starts_with_its_picture_on_a_slow_network(s):
    if not os.path.exists(os.path.join(s.folder.path, "noise.png")):
        s.folder.image("noise.png", 400, 250)
    settings = default_settings(width="400", height="250", slideCount="2", slideRate="6000")
    page_file = s.folder.write_page(settings, [slide(image="noise.png", colour="12"),
                                               slide(image="green.jpg", colour="15")])
    server = Server(s.folder.path)
    s.page.send("Network.enable")
    s.page.send("Network.setCacheDisabled", {"cacheDisabled": True})
    s.page.send("Network.emulateNetworkConditions", {"offline": False, "latency": 150,
                                                     "downloadThroughput": 200000, "uploadThroughput": 200000})
    try:
        s.page.send("Page.navigate", {"url": server.url(page_file, s.folder.path)})
        s.page.wait_for("window.quarnelWeb && quarnelWeb.players.length === 1", timeout=30)
        s.page.evaluate(RECORD_DRAWN)
        s.page.wait_for("drawn.some(d => !d[1].endsWith('waiting'))", timeout=30)
        drawn = s.page.evaluate("drawn")
        playing = [d for d in drawn if not d[1].endswith("waiting")]
        check(playing[0][1] == "1 picture", f"slide 1 is first played with its picture: {drawn}")
        check(any(d[1] == "1 colour waiting" for d in drawn), f"while it loads, the colour and a sign: {drawn}")
    finally:
        s.page.send("Network.emulateNetworkConditions", {"offline": False, "latency": 0,
                                                         "downloadThroughput": -1, "uploadThroughput": -1})
        s.page.send("Network.setCacheDisabled", {"cacheDisabled": False})
        server.close()


def case_a_late_picture_holds_its_slide(s):
    settings = default_settings(slideCount="3", slideRate="600")
    slides = [slide(image="green.jpg", colour="12"), slide(image="halves.gif", colour="15"),
              slide(image="quadrants.png", colour="11")]
    page_file = s.folder.write_page(settings, slides)
    # Slide 2's picture comes 0.9 s late; slide 3's never within two slide rates.
    server = Server(s.folder.path, {"halves.gif": 0.9, "quadrants.png": 5.0})
    try:
        s.page.evaluate(f"location.href = {json.dumps(server.url(page_file, s.folder.path))}")
        s.page.wait_for("window.quarnelWeb && quarnelWeb.players.length === 1 && document.readyState === 'complete'")
        s.page.evaluate(RECORD_DRAWN)
        s.page.wait_for("drawn.some(d => d[1].startsWith('3 '))", timeout=10)
        drawn = s.page.evaluate("drawn")
        started = next(t for t, d in drawn if d == "1 picture")
        second = next((t, d) for t, d in drawn if d.startswith("2 "))
        third = next((t, d) for t, d in drawn if d.startswith("3 "))
        check(second[1] == "2 picture" and second[0] - started >= 800,
              f"slide 1 is held until slide 2's picture is there: {drawn}")
        # Held without end, it would wait some four seconds more for its picture.
        check(third[1] == "3 colour" and 1100 <= third[0] - second[0] <= 3000,
              f"but no longer than one more slide rate: {drawn}")
    finally:
        server.close()


COUNT_FRAMES = """(() => { window.frameRequests = 0; const ask = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => { frameRequests++; return ask(callback); }; })()"""


def frames_asked_for(s, seconds):
    s.page.evaluate("frameRequests = 0")
    time.sleep(seconds)
    return s.page.evaluate("frameRequests")


def case_no_frames_while_nothing_moves(s):
    held = default_settings(slideCount="1", slideRate="30000")
    s.load(held, [slide(3, image="quadrants.png", colour="12", frames="5")])
    s.page.evaluate(COUNT_FRAMES)
    time.sleep(0.5)
    check(frames_asked_for(s, 2.0) == 0, "a held last step asks for no frames")
    moving = default_settings(slideCount="1", slideRate="30000", message="Moving", textSpeed="2")
    s.load(moving, [slide(0, image="quadrants.png", colour="12", frames="32767")])
    s.page.evaluate(COUNT_FRAMES)
    check(frames_asked_for(s, 0.5) > 5, "a moving show asks for frames")
    s.page.evaluate("quarnelWeb.players[0].pause()")
    check(s.page.evaluate("quarnelWeb.players[0].playing") is False, "paused")
    check(frames_asked_for(s, 1.0) == 0, "a paused show asks for none")
    s.page.evaluate("quarnelWeb.players[0].play()")
    check(frames_asked_for(s, 0.5) > 5, "and plays again")
    s.page.evaluate("document.querySelector('canvas').style.marginTop = '5000px'")
    time.sleep(0.3)
    check(frames_asked_for(s, 1.0) == 0, "a show out of view asks for none")
    s.page.evaluate("document.querySelector('canvas').style.marginTop = ''")
    check(frames_asked_for(s, 0.5) > 5, "and plays again in view")
    s.no_errors()

    # A hidden page: its show's clock stands until the page shows again.
    held_slides = default_settings(slideCount="3", slideRate="400")
    s.load(held_slides, [slide(colour="12", frames="1"), slide(colour="15", frames="1"), slide(colour="11", frames="1")])
    other = s.browser.new_page()
    try:
        s.browser.send("Target.activateTarget", {"targetId": other.target})
        s.page.wait_for("document.visibilityState === 'hidden'")
        hidden_at = shown_slide(s)
        check(s.page.evaluate("quarnelWeb.players[0].running") is False, "a hidden show does not run")
        time.sleep(1.5)
        s.browser.send("Target.activateTarget", {"targetId": s.page.target})
        s.page.wait_for("document.visibilityState === 'visible'")
        check(shown_slide(s) == hidden_at, f"and goes on where it was: {hidden_at}, {shown_slide(s)}")
    finally:
        other.release()


def case_memory_does_not_grow_with_the_slides(s):
    settings = default_settings(slideCount="254", slideRate="50")
    images = ["quadrants.png", "halves.gif", "green.jpg", "large.png"]
    s.load(settings, [slide(n % 19, image=images[n % 4], colour=str(1 + n % 16)) for n in range(254)])
    s.page.wait_for("document.querySelector('canvas').dataset.quarnelSlide === '40'", timeout=20)
    kept = s.page.evaluate("[quarnelWeb.players[0].entries.size, quarnelWeb.players[0].pictures.size]")
    check(kept[0] <= 2 and kept[1] <= 3, f"only the current and next pictures are kept: {kept}")


# ---------------------------------------------------------------------------
# A viewer's controls
# ---------------------------------------------------------------------------

def key(s, name, code, number):
    for kind in ("rawKeyDown", "keyUp"):
        s.page.send("Input.dispatchKeyEvent", {"type": kind, "key": name, "code": code,
                                               "windowsVirtualKeyCode": number})
    if name == " ":
        s.page.send("Input.dispatchKeyEvent", {"type": "char", "text": " ", "key": " "})


def touch(s, kind, x=None, y=None):
    points = [] if x is None else [{"x": x, "y": y}]
    s.page.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def shown_slide(s):
    return s.canvas()["data"]["quarnelSlide"]


def label(s):
    return s.page.evaluate("document.querySelector('canvas').getAttribute('aria-label')")


def pause_sign_shown(s):
    box = s.canvas()
    shot = s.page.screenshot(box["x"] + box["width"] - 26, box["y"] + 6, 20, 20)
    return shot.pixel(7, 10)[0] > 200 and shot.pixel(2, 2)[0] < 140


def case_keys_swipes_and_taps(s):
    settings = default_settings(slideCount="3", slideRate="30000", message="Keys")
    s.load(settings, [slide(colour="12"), slide(colour="15"), slide(colour="11")])
    check(label(s) == "Keys. Slide 1 of 3", f"the label: {label(s)}")
    s.page.evaluate("document.querySelector('canvas').focus()")
    key(s, "ArrowRight", "ArrowRight", 39)
    check(shown_slide(s) == "2" and label(s) == "Keys. Slide 2 of 3. Paused", f"the next slide: {label(s)}")
    key(s, "ArrowLeft", "ArrowLeft", 37)
    key(s, "ArrowLeft", "ArrowLeft", 37)
    check(shown_slide(s) == "3", "back past the first to the last")
    check(s.page.evaluate("quarnelWeb.players[0].playing"), "focus alone leaves it playing")
    key(s, " ", "Space", 32)
    check(not s.page.evaluate("quarnelWeb.players[0].playing") and pause_sign_shown(s), "Space pauses, with its sign")
    check(s.page.evaluate("window.scrollY") == 0, "and does not scroll the page")
    key(s, " ", "Space", 32)
    check(s.page.evaluate("quarnelWeb.players[0].playing"), "Space plays again")
    s.page.evaluate("document.querySelector('canvas').blur()")
    check(not pause_sign_shown(s) and label(s) == "Keys. Slide 3 of 3", "playing: no sign")

    s.page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
    try:
        box = s.canvas()
        x, y = box["x"] + 120, box["y"] + 60
        touch(s, "touchStart", x, y)
        touch(s, "touchMove", x - 80, y + 5)
        touch(s, "touchEnd")
        check(shown_slide(s) == "1", "a swipe to the left goes to the next slide")
        touch(s, "touchStart", x - 80, y)
        touch(s, "touchMove", x, y)
        touch(s, "touchEnd")
        check(shown_slide(s) == "3", "a swipe to the right to the previous")
        touch(s, "touchStart", x, y)
        touch(s, "touchEnd")
        check(not s.page.evaluate("quarnelWeb.players[0].playing") and pause_sign_shown(s)
              and label(s).endswith("Paused"), "a tap pauses, with its sign")
        touch(s, "touchStart", x, y)
        touch(s, "touchEnd")
        check(s.page.evaluate("quarnelWeb.players[0].playing") and not pause_sign_shown(s), "another tap plays")
    finally:
        s.page.send("Emulation.setTouchEmulationEnabled", {"enabled": False})
    s.page.mouse("mouseMoved", box["x"] + 20, box["y"] + 20)
    check(pause_sign_shown(s) and label(s).endswith("Paused"), "hovering shows the sign too")
    s.page.mouse("mouseMoved", box["x"] + 600, box["y"] + 400)
    check(not pause_sign_shown(s), "and leaving takes it away")
    s.no_errors()


# ---------------------------------------------------------------------------
# The editor's operations
# ---------------------------------------------------------------------------

def case_editor_operations(s):
    settings = default_settings(slideCount="2", slideRate="400", message="Hi", textSpeed="3")
    slides = [slide(0, image="quadrants.png", colour="12", params=("3", "2")), slide(11, colour="15", params=("7",))]
    s.load(settings, slides)
    held = s.page.evaluate("quarnelWeb.players[0].values()")
    check((held["width"], held["height"]) == (160, 120), f"the size held: {held}")
    check(held["settings"]["slideRate"] == 400 and held["settings"]["message"] == "Hi", f"the settings: {held}")
    check([(sl["image"], sl["effect"], sl["params"]) for sl in held["slides"]]
          == [("quadrants.png", 1, [3, 2]), ("", 12, [7])], f"the slides: {held['slides']}")

    parameters = {"# of slides": "3", "slide rates": "300", "message": "", "f_speed": "0",
                  "0": "halves.gif", "1": "8", "2": "3", "3": "30", "4": "12",
                  "10": "green.jpg", "11": "8", "12": "3", "13": "30", "14": "15",
                  "20": "", "21": "99", "22": "3", "23": "30", "24": "3"}
    s.page.evaluate(f"(() => {{ quarnelWeb.players[0].show({{width: '200', height: 100,"
                    f" parameters: {json.dumps(parameters)}, slide: 2, loopSlide: true}});"
                    " return new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))); })()",
                    awaited=True)
    box = s.canvas()
    check((box["width"], box["height"]) == (200, 100), f"the new size within two frames: {box}")
    check(box["data"]["quarnelSlide"] == "2", "the chosen slide")
    held = s.page.evaluate("quarnelWeb.players[0].values()")
    check(len(held["slides"]) == 3 and held["slides"][2]["effect"] == 8, f"the new slides: {held['slides']}")
    notes = json.loads(box["data"]["quarnelNotes"])
    check({"parameter": "slide 3 effect", "value": "99", "used": 8} in notes, f"parsed as the page is: {notes}")
    time.sleep(1.0)
    check(shown_slide(s) == "2", "a looped slide plays again and again")
    s.page.evaluate(COUNT_FRAMES)
    s.page.evaluate("quarnelWeb.players[0].pause()")
    check(frames_asked_for(s, 0.5) == 0, "pausing asks for no frames")

    s.page.evaluate("quarnelWeb.players[0].show({width: 160, height: 120, parameters: %s})" % json.dumps(
        {"# of slides": "2", "slide rates": "1000", "message": "Text", "f_speed": "4",
         "0": "quadrants.png", "1": "12", "2": "12", "3": "50", "4": "12", "5": "20",
         "10": "halves.gif", "11": "17", "12": "12", "13": "50", "14": "15", "15": "30"}))
    first = s.draw_at_shot(1250)
    check(shown_slide(s) == "2", "drawAt counts from slide 1 at 0")
    check(s.draw_at_shot(1250) == first, "the same time gives the same pixels")
    check(s.draw_at_shot(1300) != first, "a later step differs")
    check(s.draw_at_shot(1250) == first, "and the time comes back alike")
    s.page.evaluate("quarnelWeb.players[0].drawAt(2250)", awaited=True)
    check(shown_slide(s) == "1", "the show starts again after its last slide")
    s.page.evaluate("quarnelWeb.players[0].drawAt(3000)", awaited=True)
    check(shown_slide(s) == "2", "slide 2 at 3000 ms")
    # New values while the show stands at a time: it stands at that time of them.
    s.page.evaluate("quarnelWeb.players[0].show({width: 160, height: 120, parameters: {'# of slides': '1',"
                    " '0': 'green.jpg', '1': '8', '2': '3', '3': '30', '4': '12'}})")
    check(shown_slide(s) == "1", "a show of one slide")
    s.page.evaluate("quarnelWeb.players[0].play()")
    check(s.page.evaluate("quarnelWeb.players[0].playing"), "playing again")
    s.no_errors()


# ---------------------------------------------------------------------------
# The text
# ---------------------------------------------------------------------------

def leftmost_text(shot):
    columns = [x for x in range(shot.width) for y in range(0, shot.height, 2) if shot.pixel(x, y)[0] > 128]
    return min(columns) if columns else None


def case_text_moves_alike_on_every_slide(s):
    settings = default_settings(width="400", height="60", slideCount="3", slideRate="1000", message="II",
                                textSpeed="1", fontSize="12")
    s.load(settings, [slide(colour="1", rate="30"), slide(colour="1", rate="100"), slide(colour="1", rate="0")])
    for k in range(3):
        start = leftmost_text(s.draw_at_shot(k * 1000 + 300))
        later = leftmost_text(s.draw_at_shot(k * 1000 + 600))
        check(start is not None and later is not None and later - start == 10,
              f"slide {k + 1}: 10 ticks of 30 ms move the text 10 px: {start} {later}")


def case_a_still_wide_message_is_wrapped(s):
    message = "A still message that is far wider than the show it stands in"
    s.load(default_settings(width="160", height="120", message=message, textSpeed="0", fontSize="12"),
           [slide(colour="1")])
    shot = s.seek_shot(1, 0)
    rows = [y for y in range(shot.height) if any(shot.pixel(x, y)[0] > 128 for x in range(shot.width))]
    columns = [x for x in range(shot.width) if any(shot.pixel(x, y)[0] > 128 for y in range(shot.height))]
    check(rows and min(columns) > 0 and max(columns) < shot.width - 1, f"never cut at the sides: {columns[:3]}")
    bands = sum(1 for a, b in zip(rows, rows[1:]) if b - a > 1) + 1
    check(bands >= 3 and min(rows) > 0 and max(rows) < shot.height - 1, f"on several lines: {bands}")
    s.no_errors()


CASES = [case_parameters_read_as_written, case_254_slides, case_label_is_title_without_message,
         case_layout_per_alignment, case_link_opens, case_middle_click_opens_the_link, case_fallbacks_are_noted, case_largest_canvas_and_a_script_link, case_each_effect_moves_and_stays_inside, case_pictures,
         case_slides_change_after_the_slide_rate, case_hover_and_focus_pause, case_reduced_motion_is_still,
         case_only_where_applets_do_not_run, case_random_projects, case_every_effect_ends_on_its_picture,
         case_links_only_for_web_and_mail, case_fits_a_phone_and_is_sharp, case_only_the_first_pictures_are_asked_for,
         case_the_first_slide_starts_with_its_picture_on_a_slow_network, case_no_frames_while_nothing_moves,
         case_memory_does_not_grow_with_the_slides, case_a_late_picture_holds_its_slide, case_keys_swipes_and_taps, case_editor_operations,
         case_text_moves_alike_on_every_slide, case_a_still_wide_message_is_wrapped]


# The cases that use only pages, script and screenshots, which both browsers offer.
FIREFOX_CASES = [case_parameters_read_as_written, case_254_slides, case_label_is_title_without_message,
                 case_layout_per_alignment, case_fallbacks_are_noted, case_largest_canvas_and_a_script_link, case_each_effect_moves_and_stays_inside,
                 case_pictures, case_slides_change_after_the_slide_rate, case_only_where_applets_do_not_run,
                 case_random_projects, case_every_effect_ends_on_its_picture, case_links_only_for_web_and_mail,
                 case_text_moves_alike_on_every_slide, case_a_still_wide_message_is_wrapped]


def start_browser(firefox):
    if firefox:
        import bidi
        path = bidi.find_firefox()
        return (bidi.Firefox(path) if path else None), FIREFOX_CASES
    path = cdp.find_chromium()
    return (cdp.Browser(path) if path else None), CASES


def main():
    args = sys.argv[1:]
    firefox = "--firefox" in args
    args = [a for a in args if a != "--firefox"]
    if len(args) < 2:
        print(__doc__)
        return 2
    write_page, script = args[0], args[1]
    browser, cases = start_browser(firefox)
    if browser is None:
        print(f"no {'firefox-esr' if firefox else 'chromium'}: skipped")
        return 77
    chosen = [c for c in cases if len(args) == 2 or c.__name__ in args[2:]]
    folder = Folder(write_page, script)
    failures = 0
    try:
        for case in chosen:
            started = time.monotonic()
            session = Session(folder, browser)
            try:
                case(session)
                print(f"PASS {case.__name__} ({time.monotonic() - started:.1f} s)")
            except Exception:
                failures += 1
                print(f"FAIL {case.__name__}")
                traceback.print_exc()
            finally:
                session.page.release()
    finally:
        browser.close()
        folder.remove()
    print(f"{len(chosen) - failures} of {len(chosen)} passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
