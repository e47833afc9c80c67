#!/usr/bin/python3
"""The browser build's figures: the boss fight's frame time in headless Chromium (the page's
?bench mode: compose + show, and the whole frame, medians over 300 frames) and the total
download, each file gzip-compressed as a server would send it (Opus does not shrink further);
and what arrives before the title's first frame, with the time it takes on three links.

Usage: bench/web_bench.py [build-web/site]   (after `make web`)
"""
import gzip
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser_test  # noqa: E402  (the DevTools client and the local server)


def download_size(site):
    raw = packed = 0
    for folder, _, files in os.walk(site):
        for name in files:
            data = open(os.path.join(folder, name), "rb").read()
            raw += len(data)
            packed += min(len(data), len(gzip.compress(data, 9)))
    return raw, packed


# The links the title is timed on: name, download kbit/s (0: no limit), latency in ms.
LINKS = [("this machine", 0, 0), ("10 Mbit/s, 40 ms", 10000, 40), ("1.6 Mbit/s, 150 ms", 1600, 150)]


def before_title(browser, base):
    browser.call("Network.enable")
    browser.call("Network.setCacheDisabled", cacheDisabled=True)
    for name, kbits, latency in LINKS:
        rate = kbits * 1000 / 8 if kbits else -1
        browser.call("Network.emulateNetworkConditions", offline=False, latency=latency,
                     downloadThroughput=rate, uploadThroughput=rate)
        browser.call("Page.navigate", url=f"{base}/?splash=0")
        browser.wait_for("typeof inkPage !== 'undefined' && inkPage.firstPaintAt !== undefined", "the title", 300)
        fetched = browser.eval(browser_test.FETCHED_BEFORE_TITLE)
        total = sum(size for _, size in fetched["files"])
        print(f"before the title on {name}: {total / 1e6:.2f} MB in {len(fetched['files'])} files, "
              f"first frame at {fetched['at'] / 1000:.2f} s")
    browser.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
                 uploadThroughput=-1)
    browser.call("Network.setCacheDisabled", cacheDisabled=False)


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else "build-web/site"
    raw, packed = download_size(site)
    print(f"download: {packed / 1e6:.2f} MB compressed ({raw / 1e6:.2f} MB as files)")
    server = browser_test.serve(site)
    profile = tempfile.mkdtemp(prefix="chromium-")
    browser = browser_test.Browser(shutil.which("chromium"), profile)
    try:
        before_title(browser, f"http://127.0.0.1:{server.server_address[1]}")
        browser.call("Page.navigate", url=f"http://127.0.0.1:{server.server_address[1]}/?bench")
        result = browser.wait_for("window.inkBench && inkBench.done && inkBench", "the benchmark", 300)
        if not result["fightSeen"]:
            print("the boss fight was not reached")
            return 1
        budget = 33.0
        print(f"boss fight, median of {result['frames']} frames: compose + show {result['showMs']:.3f} ms "
              f"({100 * result['showMs'] / budget:.1f}% of the 33 ms frame), whole frame {result['frameMs']:.3f} ms "
              f"({100 * result['frameMs'] / budget:.1f}%)")
        return 0
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
