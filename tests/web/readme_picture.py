# SPDX-License-Identifier: GPL-3.0-or-later
"""Takes the README's picture of a page playing in headless Chromium.

Usage: readme_picture.py WRITE_PAGE QUARNEL_WEB_JS OUTPUT.png"""

import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "drivers"))
import cdp  # noqa: E402
import test_web  # noqa: E402

WIDTH, HEIGHT = 480, 270


def meadow():
    """A sky with a sun over green hills, as PPM."""
    pixels = bytearray()
    horizon = HEIGHT * 0.62
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if y < horizon:
                t = y / horizon
                colour = (int(40 + 120 * t), int(90 + 110 * t), int(200 + 40 * t))
                if (x - 360) ** 2 + (y - 60) ** 2 < 30 ** 2:
                    colour = (255, 220, 90)
            else:
                hill = math.sin(x / 37) * 10 + horizon
                colour = (30, int(120 + 60 * (y - horizon) / (HEIGHT - horizon)), 50) if y > hill else (70, 150, 230)
            pixels += bytes(colour)
    return b"P6 %d %d 255\n" % (WIDTH, HEIGHT) + bytes(pixels)


def main():
    write_page, script, output = sys.argv[1:4]
    folder = test_web.Folder(write_page, script)
    browser = cdp.Browser(cdp.find_chromium())
    try:
        with open(os.path.join(folder.path, "meadow.png"), "wb") as f:
            f.write(subprocess.run(["pnmtopng"], input=meadow(), capture_output=True, check=True).stdout)
        settings = test_web.default_settings(
            width=str(WIDTH), height=str(HEIGHT), alignment="center", pageTitle="My garden", slideCount="2",
            message="Welcome to my garden!", fontSize="20", fontColour="Yellow", fontStyle="1",
            link="https://example.com/")
        slides = [test_web.slide(0, image="meadow.png", colour="3", frames="20", params=("3", "2")),
                  test_web.slide(12, image="meadow.png", colour="9", frames="20", params=("3", "2"))]
        page = browser.new_page()
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": 560, "height": 330, "deviceScaleFactor": 1, "mobile": False})
        page.goto(test_web.file_url(folder.write_page(settings, slides)))
        page.wait_for("window.quarnelWeb && quarnelWeb.players.length == 1")
        page.evaluate("quarnelWeb.players[0].ready", awaited=True)
        page.evaluate("quarnelWeb.players[0].seek(1, 3)")
        with open(output, "wb") as f:
            f.write(page.screenshot_png())
    finally:
        browser.close()
        folder.remove()


if __name__ == "__main__":
    main()
