# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser player's page weight, first picture, rest and memory, in
headless Chromium, on pages of the real generator with the pictures Make HTML
prepares, served over HTTP on the loopback address.

Each line is NAME  RATIO  (min-max): the ratio of the medians of the rounds,
then the range of the ratios of same-numbered rounds. The two sides of each
ratio are measured in the same run, interleaved, in a new order every round.

  page weight / prepared pictures the screen needs
      Lighthouse's total byte weight of a show of twelve 4000 x 3000 photos
      at 640 x 480 (desktop preset, a pixel ratio of 1), over the bytes of
      the page, the script and the 1x prepared pictures of the slides whose
      pictures Lighthouse saw asked for.
  first picture on a slow network / its download alone
      At 1.6 Mbit/s and 150 ms latency, the time until slide 1 is drawn with
      its picture, over the time a page of the same bytes takes to fetch the
      script and that picture one after the other.
  CPU of a held slide / CPU of an empty page
      The CPU time of all of the browser's processes over six seconds.
  memory at 254 slides / at 4 slides
      The proportional set size of all of the browser's processes after every
      slide of a show of 254 slides was drawn, over that after 254 slides of a
      show of 4, both with the same four photos.

Usage: web_page.py WRITE_PAGE QUARNEL_WEB_JS [ROUNDS]
Lighthouse comes from bench/install_lighthouse.sh; without it the first line
is left out."""

import functools
import http.server
import json
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "drivers"))
import cdp  # noqa: E402

WIDTH, HEIGHT = 640, 480
PHOTO = (4000, 3000)
LIGHTHOUSE = os.path.join(HERE, "lighthouse", "node_modules", "lighthouse", "cli", "index.js")
SLOW = {"offline": False, "latency": 150, "downloadThroughput": 1_600_000 / 8, "uploadThroughput": 1_600_000 / 8}
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


# ---- the folder ----

def write_photo(path, seed):
    """A photo-like JPEG of 4000 x 3000: smooth colour fields with a fine grain."""
    rng = random.Random(seed)
    fields = b"P6 40 30 255\n" + bytes(rng.randrange(256) for _ in range(40 * 30 * 3))
    scaled = subprocess.run(["pamscale", "-xsize", str(PHOTO[0]), "-ysize", str(PHOTO[1])],
                            input=fields, capture_output=True, check=True).stdout
    size = PHOTO[0] * PHOTO[1] * 3
    header, pixels = scaled[:-size], scaled[-size:]
    # The grain flips the lowest three bits at random, all at once as one large number.
    grain = int.from_bytes(os.urandom(size), "big") & int.from_bytes(b"\x07" * size, "big")
    grainy = (int.from_bytes(pixels, "big") ^ grain).to_bytes(size, "big")
    jpeg = subprocess.run(["pnmtojpeg", "--quality=90"], input=header + grainy, capture_output=True,
                          check=True).stdout
    with open(path, "wb") as f:
        f.write(jpeg)


def write_page(write_page_tool, folder, title, slides, **settings):
    description = {
        "folder": folder, "webPlayer": True, "preparePictures": True,
        "settings": {"width": str(WIDTH), "height": str(HEIGHT), "slideCount": str(len(slides)),
                     "slideRate": "3000", "pageTitle": title, "message": "", "textSpeed": "0", **settings},
        "slides": slides}
    described = os.path.join(folder, "description.json")
    with open(described, "w") as f:
        json.dump(description, f)
    out = subprocess.run([write_page_tool, described], capture_output=True, text=True, check=True)
    os.remove(described)
    return out.stdout.strip()


def photo_slide(name, effect=7, frames="10"):
    return {"backgroundImage": name, "effect": str(effect), "frameCount": frames, "frameRate": "30", "colour": "1"}


class Server:
    def __init__(self, folder):
        class Quiet(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

        self.folder = folder
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=folder))
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def url(self, path):
        from urllib.parse import quote
        return f"http://127.0.0.1:{self.server.server_port}/" + quote(os.path.relpath(path, self.folder))

    def close(self):
        self.server.shutdown()
        self.server.server_close()


# ---- the browser's processes ----

def process_tree(root_pid):
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            children.setdefault(int(fields[1]), []).append(int(entry))
    tree, todo = [], [root_pid]
    while todo:
        pid = todo.pop()
        tree.append(pid)
        todo.extend(children.get(pid, []))
    return tree


def cpu_by_process(root_pid):
    """The CPU seconds of each of the browser's processes."""
    seconds = {}
    for pid in process_tree(root_pid):
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            seconds[pid] = (int(fields[11]) + int(fields[12])) / CLOCK_TICKS
        except OSError:
            pass
    return seconds


def cpu_between(before, after):
    """The CPU the processes spent between two readings; a process that ended
    in between is left out, one that started counts in full."""
    return sum(spent - before.get(pid, 0) for pid, spent in after.items())


def pss_bytes(root_pid):
    total = 0
    for pid in process_tree(root_pid):
        try:
            with open(f"/proc/{pid}/smaps_rollup") as f:
                for line in f:
                    if line.startswith("Pss:"):
                        total += int(line.split()[1]) * 1024
        except OSError:
            pass
    return total


# ---- the measurements ----

def page_weight(server, page_file, folder, script):
    """Lighthouse's total byte weight, and the bytes the show needs for the
    slides whose pictures it saw asked for."""
    with tempfile.TemporaryDirectory() as out:
        report = os.path.join(out, "report.json")
        profile = os.path.join(out, "profile")
        flags = f"--headless=new --disable-gpu --no-first-run --user-data-dir={profile}"
        if os.geteuid() == 0:
            flags += " --no-sandbox"
        subprocess.run(["node", LIGHTHOUSE, server.url(page_file), "--preset=desktop", "--quiet",
                        "--only-audits=total-byte-weight,network-requests", "--output=json",
                        f"--output-path={report}", f"--chrome-flags={flags}"],
                       env={**os.environ, "CHROME_PATH": cdp.find_chromium()}, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(report) as f:
            audits = json.load(f)["audits"]
    weight = audits["total-byte-weight"]["numericValue"]
    from urllib.parse import unquote
    requested = [unquote(item["url"]) for item in audits["network-requests"]["details"]["items"]]
    pictures = {os.path.basename(url).split(".")[0] for url in requested if "/photo" in url}
    needed = os.path.getsize(page_file) + os.path.getsize(script)
    needed += sum(os.path.getsize(os.path.join(folder, "quarnel-web", f"{name}.jpg.{WIDTH}x{HEIGHT}.webp"))
                  for name in pictures)
    return weight, needed, len(pictures)


FIRST_PICTURE = """new MutationObserver((changes) => { for (const change of changes)
  if (change.target.dataset.quarnelDrawn === '1 picture' && window.firstPicture === undefined)
    window.firstPicture = performance.now(); })
  .observe(document, {subtree: true, attributes: true, attributeFilter: ['data-quarnel-drawn']});"""


def slow_page(browser, url, done):
    page = browser.new_page()
    try:
        page.send("Network.enable")
        page.send("Network.setCacheDisabled", {"cacheDisabled": True})
        page.send("Network.emulateNetworkConditions", SLOW)
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_PICTURE})
        page.send("Page.navigate", {"url": url})
        cdp.wait_until_true(page.evaluate, f"{done} !== undefined", 60)
        return page.evaluate(done)
    finally:
        page.release()


def baseline_page(page_file, picture):
    """The page's bytes, with the script line replaced by one that fetches the
    script and then the picture, as the player does, and does nothing else."""
    with open(page_file, encoding="latin-1") as f:
        text = f.read()
    start = text.index("<script src=")
    end = text.index("</script>", start) + len("</script>")
    fetching = ("<script>fetch('quarnel-web.js').then(r => r.arrayBuffer())"
                f".then(() => fetch('{picture}')).then(r => r.arrayBuffer())"
                ".then(() => { window.fetched = performance.now(); });</script>")
    baseline = os.path.join(os.path.dirname(page_file), "baseline.htm")
    with open(baseline, "w", encoding="latin-1") as f:
        f.write(text[:start] + fetching + text[end:])
    return baseline


def held_cpu(browser, url, seconds=6.0):
    page = browser.new_page()
    try:
        page.goto(url)
        time.sleep(1.5)
        before = cpu_by_process(browser.process.pid)
        time.sleep(seconds)
        return cpu_between(before, cpu_by_process(browser.process.pid))
    finally:
        page.release()


def memory_after(chromium, url, slides, seeks=254):
    browser = cdp.Browser(chromium, 800, 600)
    try:
        page = browser.new_page()
        page.goto(url)
        page.wait_for("window.quarnelWeb && quarnelWeb.players.length === 1")
        page.evaluate(f"(async () => {{ const p = quarnelWeb.players[0];"
                      f" for (let i = 0; i < {seeks}; i++) await p.seek(i % {slides} + 1, 0); }})()", awaited=True)
        page.send("HeapProfiler.enable")
        page.send("HeapProfiler.collectGarbage")
        time.sleep(1.0)
        return pss_bytes(browser.process.pid)
    finally:
        browser.close()


def report(name, numerators, denominators):
    # A side that measured nothing at all counts as one clock tick of CPU.
    floor = 1 / CLOCK_TICKS
    ratios = [a / max(b, floor) for a, b in zip(numerators, denominators)]
    ratio = statistics.median(numerators) / max(statistics.median(denominators), floor)
    print(f"{name}  {ratio:.3f}  ({min(ratios):.3f}-{max(ratios):.3f})", flush=True)


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    write_page_tool, script = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    chromium = cdp.find_chromium()
    if chromium is None:
        print("no chromium")
        return 77
    root = tempfile.mkdtemp(prefix="quarnel-web-page-bench-")
    folder = os.path.join(root, "site")
    os.mkdir(folder)
    server = Server(folder)
    try:
        shutil.copy(script, os.path.join(folder, "quarnel-web.js"))
        photos = [f"photo{n}.jpg" for n in range(12)]
        for n, name in enumerate(photos):
            write_photo(os.path.join(folder, name), n)
        originals = sum(os.path.getsize(os.path.join(folder, name)) for name in photos)
        twelve = write_page(write_page_tool, folder, "twelve", [photo_slide(n) for n in photos])
        held = write_page(write_page_tool, folder, "held", [photo_slide(photos[0], effect=0, frames="10")],
                          slideRate="32767")
        many = write_page(write_page_tool, folder, "many", [photo_slide(photos[n % 4]) for n in range(254)])
        four = write_page(write_page_tool, folder, "four", [photo_slide(photos[n]) for n in range(4)])
        empty = os.path.join(folder, "empty.htm")
        with open(empty, "w") as f:
            f.write("<html><head><title>empty</title></head><body></body></html>\n")
        picture = f"quarnel-web/{photos[0]}.{WIDTH}x{HEIGHT}.webp"
        baseline = baseline_page(twelve, picture)
        print(f"# twelve photos of {PHOTO[0]} x {PHOTO[1]}: {originals} bytes; their 1x pictures: "
              f"{sum(os.path.getsize(os.path.join(folder, 'quarnel-web', f'{n}.{WIDTH}x{HEIGHT}.webp')) for n in photos)}"
              " bytes", flush=True)

        weights, needed, first, alone, held_cpu_s, empty_cpu_s, memory_many, memory_four = ([] for _ in range(8))
        lighthouse = os.path.exists(LIGHTHOUSE)
        if not lighthouse:
            print("# no Lighthouse: run bench/install_lighthouse.sh", flush=True)
        browser = cdp.Browser(chromium, 800, 600)
        rng = random.Random(1)
        try:
            for number in range(rounds):
                tasks = [
                    lambda: first.append(slow_page(browser, server.url(twelve), "window.firstPicture")),
                    lambda: alone.append(slow_page(browser, server.url(baseline), "window.fetched")),
                    lambda: held_cpu_s.append(held_cpu(browser, server.url(held))),
                    lambda: empty_cpu_s.append(held_cpu(browser, server.url(empty))),
                    lambda: memory_many.append(memory_after(chromium, server.url(many), 254)),
                    lambda: memory_four.append(memory_after(chromium, server.url(four), 4)),
                ]
                if lighthouse:
                    def weigh():
                        weight, need, seen = page_weight(server, twelve, folder, script)
                        weights.append(weight)
                        needed.append(need)
                        print(f"# round {number + 1}: Lighthouse {weight:.0f} bytes, {seen} pictures asked for,"
                              f" needed {need} bytes", flush=True)
                    tasks.append(weigh)
                rng.shuffle(tasks)
                for task in tasks:
                    task()
        finally:
            browser.close()
        if lighthouse:
            report("page weight / prepared pictures the screen needs", weights, needed)
        report("first picture on a slow network / its download alone", first, alone)
        report("CPU of a held slide / CPU of an empty page", held_cpu_s, empty_cpu_s)
        report("memory at 254 slides / at 4 slides", memory_many, memory_four)
        print(f"# medians: first picture {statistics.median(first):.0f} ms, alone {statistics.median(alone):.0f} ms;"
              f" CPU {statistics.median(held_cpu_s):.3f} s, empty {statistics.median(empty_cpu_s):.3f} s;"
              f" memory {statistics.median(memory_many) / 2**20:.0f} MiB,"
              f" {statistics.median(memory_four) / 2**20:.0f} MiB", flush=True)
    finally:
        server.close()
        shutil.rmtree(root, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
