# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser player in Debian's headless Chromium: pages written by the real
generator into a temporary folder with real PNG, GIF and JPEG images, loaded
from file://, with the script beside them as the editor puts it.

Usage: test_web.py [--firefox] WRITE_PAGE QUARNEL_WEB_JS [CASE...]
With --firefox, the cases that need no DevTools run in Firefox ESR through
WebDriver BiDi. Exits 77 when there is no such browser."""

import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

# Effect parameters the page carries, by effect number 0 to 18.
PARAMETER_COUNTS = [2, 1, 1, 1, 1, 3, 0, 0, 1, 1, 0, 1, 2, 3, 1, 1, 1, 1, 1]
APPLET_PARAMETERS = [("# of slides", "slideCount"), ("slide rates", "slideRate"), ("link", "link"),
                     ("f_size", "fontSize"), ("f_color", "fontColour"), ("f_style", "fontStyle"),
                     ("f_speed", "textSpeed"), ("message", "message")]
PAGE_BACKGROUND = (0, 0, 0)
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
        # A picture outside the folder that a page must not reach.
        self.image("../outside.png", 40, 40, lambda x, y, w, h: YELLOW)

    def image(self, name, width, height, colour_at):
        pixels = bytearray()
        for y in range(height):
            for x in range(width):
                pixels += bytes(colour_at(x, y, width, height))
        ppm = b"P6 %d %d 255\n" % (width, height) + bytes(pixels)
        converter = {".png": ["pnmtopng"], ".gif": ["ppmtogif"], ".jpg": ["pnmtojpeg", "--quality=95"]}
        out = subprocess.run(converter[os.path.splitext(name)[1]], input=ppm, capture_output=True, check=True)
        with open(os.path.join(self.path, name), "wb") as f:
            f.write(out.stdout)

    def write_page(self, settings, slides, web_player=True):
        description = {"folder": self.path, "webPlayer": web_player, "settings": settings, "slides": slides}
        described = os.path.join(self.root, "description.json")
        with open(described, "w", encoding="utf-8") as f:
            json.dump(description, f)
        out = subprocess.run([self.write_page_tool, described], capture_output=True, text=True)
        if out.returncode != 0:
            raise AssertionError(f"write_page failed: {out.stderr}")
        return out.stdout.strip()

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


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


CASES = [case_parameters_read_as_written, case_254_slides, case_label_is_title_without_message,
         case_layout_per_alignment, case_link_opens, case_middle_click_opens_the_link, case_fallbacks_are_noted, case_largest_canvas_and_a_script_link, case_each_effect_moves_and_stays_inside, case_pictures,
         case_slides_change_after_the_slide_rate, case_hover_and_focus_pause, case_reduced_motion_is_still,
         case_only_where_applets_do_not_run, case_random_projects]


# The cases that use only pages, script and screenshots, which both browsers offer.
FIREFOX_CASES = [case_parameters_read_as_written, case_254_slides, case_label_is_title_without_message,
                 case_layout_per_alignment, case_fallbacks_are_noted, case_largest_canvas_and_a_script_link, case_each_effect_moves_and_stays_inside,
                 case_pictures, case_slides_change_after_the_slide_rate, case_only_where_applets_do_not_run,
                 case_random_projects]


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
