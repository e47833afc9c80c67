#!/usr/bin/python3
"""Takes the README's browser screenshots: the page in headless Chromium (the title, then the
forest with the Warrior), through the browser test's own DevTools client.
Usage: docs/screenshots/browser.py [site folder]   (default: build-web/site; `make web` builds it)"""
import base64
import os
import shutil
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "web"))
import browser_test as bt  # noqa: E402  (the test's Browser, server and page loading)


def shot(browser, name):
    data = browser.call("Page.captureScreenshot", format="png")["data"]
    path = os.path.join(here, name)
    with open(path, "wb") as out:
        out.write(base64.b64decode(data))
    print(f"wrote {path}")


def main():
    site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "build-web", "site"))
    server = bt.serve(site)
    profile = tempfile.mkdtemp(prefix="stinkbane-shot-")
    browser = bt.Browser(shutil.which("chromium"), profile)
    try:
        browser.call("Emulation.setDeviceMetricsOverride", width=1320, height=860, deviceScaleFactor=1, mobile=False)
        bt.load(browser, f"http://127.0.0.1:{server.server_port}/?seed=11&splash=0")
        browser.wait_for("""Module.ccall('ink_snapshot', 'string').includes('"type": "QuestStart"')""", "the title")
        time.sleep(0.5)
        shot(browser, "browser-title.png")
        browser.tap("Digit3", "3", 51)
        time.sleep(0.6)
        browser.key("KeyD", "d", 68, "keyDown")
        time.sleep(0.8)
        browser.key("KeyD", "d", 68, "keyUp")
        time.sleep(0.5)
        shot(browser, "browser-land.png")
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
