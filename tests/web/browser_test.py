#!/usr/bin/python3
"""The browser build in a real headless Chromium, driven over the DevTools protocol.

Loads the page from a local server on a free port, waits for the title, plays with real key
and mouse events (3, hold D, aim and click, F10 and a resume key, a focus loss with D held),
then checks: the engine's
snapshot against a native headless run of the same seed and the same recorded input (every
field identical), the canvas's pixels against the desktop composer's picture of that frame, the canvas size and that it is not blank, the audio context running after
the gesture with a music track playing, no console errors; that three hits at once over each
land's music, rendered offline through the page's own audio graph, keep every sample at or
under -1 dBFS, and that the pause duck and a stop leave no click; and at an 800x600 viewport that the whole grid is visible.

Usage: browser_test.py SITE_DIR NATIVE_BINARY NATIVE_PIXELS WORK_DIR
Exit status 77 (skipped) when chromium is missing.
"""
import base64
import functools
import http.server
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket  # python3-websocket

SKIP = 77
SEED = 42


class Failure(Exception):
    pass


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    # Set to hold the sounds back (the page must start without them) until it is set again.
    sounds_allowed = threading.Event()
    sounds_allowed.set()

    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.path.startswith("/sounds/"):
            self.sounds_allowed.wait(120)
        super().do_GET()


def serve(site):
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Browser:
    """Headless Chromium with one page, spoken to over its DevTools websocket."""

    def __init__(self, chromium, profile):
        self.proc = subprocess.Popen(
            [chromium, "--headless=new", "--no-sandbox", "--remote-debugging-port=0",
             f"--user-data-dir={profile}", "--no-first-run", "--no-default-browser-check",
             "--disable-gpu", "--window-size=1400,1000", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while not os.path.exists(port_file) or not open(port_file).read().strip():
            if time.time() > deadline or self.proc.poll() is not None:
                raise Failure("chromium did not open its DevTools port")
            time.sleep(0.1)
        port = open(port_file).read().split()[0]
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(t for t in targets if t["type"] == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=30)
        self.next_id = 0
        self.errors = []
        self.console = []  # every other console line, for the quiet page
        self.responses = []  # url and headers (lower-case names) of what the page fetched
        for domain in ("Runtime", "Log", "Page"):
            self.call(f"{domain}.enable")

    def close(self):
        try:
            self.ws.close()
        finally:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()

    def _note(self, message):
        method, params = message.get("method"), message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
            (self.errors if params.get("type") == "error" else self.console).append(text)
        elif method == "Network.responseReceived":
            response = params["response"]
            self.responses.append({"url": response["url"], "status": response["status"],
                                   "headers": {k.lower(): v for k, v in response["headers"].items()}})
        elif method == "Runtime.exceptionThrown":
            self.errors.append(params["exceptionDetails"].get("exception", {}).get("description", "exception"))
        elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
            self.errors.append(f"{params['entry']['text']} {params['entry'].get('url', '')}".strip())

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise Failure(f"{method}: {message['error']}")
                return message.get("result", {})
            self._note(message)

    def eval(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, what, timeout=60):
        deadline = time.time() + timeout
        while time.time() < deadline:
            value = self.eval(expression)
            if value:
                return value
            time.sleep(0.1)
        raise Failure(f"timed out waiting for {what}")

    def key(self, code, key, vk, kind):
        self.call("Input.dispatchKeyEvent", type=kind, code=code, key=key, windowsVirtualKeyCode=vk)

    def tap(self, code, key, vk):
        self.key(code, key, vk, "keyDown")
        self.key(code, key, vk, "keyUp")

    def mouse(self, kind, x, y, button="none"):
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button, clickCount=1 if button != "none" else 0)


def load(browser, url):
    browser.call("Page.navigate", url=url)
    browser.wait_for("typeof Module !== 'undefined' && Module.calledRun === true && Module._ink_frame_count() > 3",
                     "the first frames")


def native_env(recording, frame, work):
    script = os.path.join(work, "browser-input.txt")
    with open(script, "w") as f:
        f.write(recording)
    return dict(os.environ, INK_VIDEO="none", INK_AUDIO="off", INK_SEED=str(SEED), INK_SPLASH="0",
                INK_FRAME_MS="0", INK_INPUT=script, INK_FRAMES=str(frame + 1),
                INK_LOG=os.path.join(work, "native.log"))


def run_native(command, env, recording, cwd):
    run = subprocess.run(command, cwd=cwd, env=env, timeout=120,
                         capture_output=True, text=True)
    if run.returncode != 0:
        raise Failure(f"{os.path.basename(command[0])} failed ({run.returncode}): {run.stderr.strip()}\n"
                      f"recording:\n{recording}")
    return run.stdout


def native_snapshot(binary, recording, frame, work):
    dump = os.path.join(work, "native.jsonl")
    if os.path.exists(dump):
        os.remove(dump)
    env = native_env(recording, frame, work)
    env.update(INK_DUMP=dump, INK_DUMP_AT=str(frame))
    run_native([binary], env, recording, os.path.dirname(binary))
    with open(dump) as f:
        for line in f:
            snap = json.loads(line)
            if snap["frame"] == frame:
                return snap
    raise Failure(f"the native run wrote no snapshot of frame {frame}")


# The desktop composer's picture of the same frame from the same glyph pack: size and hash.
def native_pixels(tool, data_dir, recording, frame, cell, work):
    out = run_native([tool, os.path.join(data_dir, "glyphs.pack"), str(frame + 1), str(cell[0]), str(cell[1])],
                     native_env(recording, frame, work), recording, data_dir)
    width, height, digest = map(int, out.split())
    return [width, height, digest]


def compare(browser_snap, native_snap):
    for key in sorted(set(browser_snap) | set(native_snap)):
        if browser_snap.get(key) != native_snap.get(key):
            if key == "screen":
                rows = [i for i, (a, b) in enumerate(zip(browser_snap[key], native_snap[key])) if a != b]
                raise Failure(f"frame {browser_snap['frame']}: the screens differ from row {rows[:1]}")
            raise Failure(f"frame {browser_snap['frame']}: '{key}' differs:\n browser {browser_snap.get(key)}\n"
                          f" native  {native_snap.get(key)}")


CANVAS_RECT = "(() => { const r = document.getElementById('screen').getBoundingClientRect();" \
              " return [r.left, r.top, r.width, r.height, innerWidth, innerHeight]; })()"


# The canvas's size and an FNV-1a hash of its RGBA bytes, as native_pixels computes it.
CANVAS_HASH = "(() => { const c = document.getElementById('screen'); const d = c.getContext('2d')" \
              ".getImageData(0, 0, c.width, c.height).data; let h = 0x811c9dc5;" \
              " for (let i = 0; i < d.length; ++i) h = Math.imul(h ^ d[i], 16777619);" \
              " return [c.width, c.height, h >>> 0]; })()"


def play_and_compare(browser, base, binary, pixels_tool, work):
    load(browser, f"{base}/?seed={SEED}&splash=0")
    browser.wait_for("""Module.ccall('ink_snapshot', 'string').includes('"type": "QuestStart"')""", "the title screen")
    if browser.eval("inkAudio.state()") == "running":
        raise Failure("audio ran before any gesture")

    browser.tap("Digit3", "3", 51)
    browser.wait_for("inkAudio.state() === 'running'", "the audio context to run after the key press", 10)
    time.sleep(0.5)
    browser.key("KeyD", "d", 68, "keyDown")
    time.sleep(0.6)
    browser.key("KeyD", "d", 68, "keyUp")
    left, top, width, height, _, _ = browser.eval(CANVAS_RECT)
    browser.mouse("mouseMoved", left + width * 0.7, top + height * 0.4)
    time.sleep(0.1)
    browser.mouse("mousePressed", left + width * 0.7, top + height * 0.4, "left")
    browser.mouse("mouseReleased", left + width * 0.7, top + height * 0.4, "left")
    time.sleep(0.3)
    browser.tap("F10", "F10", 121)
    time.sleep(0.4)
    if "PAUSED" not in "".join(json.loads(browser.eval("Module.ccall('ink_snapshot', 'string')"))["screen"]):
        raise Failure("F10 did not pause the game")
    browser.tap("Space", " ", 32)
    time.sleep(0.4)

    # A click on the page's own buttons (Mute, twice) or beside the picture keeps the focus in the
    # page: the game goes on.
    step_before = json.loads(browser.eval("Module.ccall('ink_snapshot', 'string')"))["step"]
    for selector in ("#mute", "#mute", None):
        if selector:
            x, y = browser.eval(f"(() => {{ const r = document.querySelector('{selector}').getBoundingClientRect();"
                                " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        else:
            x, y = 2, browser.eval("innerHeight") - 2
        browser.mouse("mousePressed", x, y, "left")
        browser.mouse("mouseReleased", x, y, "left")
        time.sleep(0.2)
    snap = json.loads(browser.eval("Module.ccall('ink_snapshot', 'string')"))
    if "PAUSED" in "".join(snap["screen"]) or snap["step"] <= step_before:
        raise Failure("a click on the page's buttons or beside the picture paused the game")
    # Mute says "sound off", then "sound on", over the picture; the canvas is compared with the
    # desktop's picture below, which has no such notice, so it must be gone by then.
    if browser.eval("Module.ccall('ink_notice', 'string')") != "sound on":
        raise Failure("the Mute button's second click did not say \"sound on\" over the picture")
    for _ in range(100):
        if browser.eval("Module.ccall('ink_notice', 'string')") == "":
            break
        time.sleep(0.1)
    else:
        raise Failure("the \"sound on\" notice stayed over the picture for 10 s")

    # Losing focus with D held: D is released, then the game pauses as F10 would.
    browser.key("KeyD", "d", 68, "keyDown")
    time.sleep(0.3)
    browser.eval("window.dispatchEvent(new Event('blur'))")
    time.sleep(0.3)
    if "PAUSED" not in "".join(json.loads(browser.eval("Module.ccall('ink_snapshot', 'string')"))["screen"]):
        raise Failure("losing focus did not pause the game")
    browser.key("KeyD", "d", 68, "keyUp")  # the page's own release comes after: nothing more to do
    browser.tap("Space", " ", 32)
    time.sleep(0.4)

    # The snapshot and the recording are read in one go, between two frames.
    state = json.loads(browser.eval(
        "Module._ink_flush(), JSON.stringify({snap: Module.ccall('ink_snapshot', 'string'),"
        " rec: FS.readFile('/input.txt', {encoding: 'utf8'}), canvas: " + CANVAS_HASH + ","
        " picture: Module.ccall('ink_picture', 'string')})"))
    snap = json.loads(state["snap"])
    recording = state["rec"]
    for needed in ("key press 3", "key press D", "key release D", "mouse press left", "key press F10",
                   "key press SPACE"):
        if needed not in recording:
            raise Failure(f"the recording lacks '{needed}':\n{recording}")
    lines = [line.split(" ", 1) for line in recording.splitlines() if not line.startswith("#")]
    if not any(a[1] == "key release D" and b[1] == "key press F10" and a[0] == b[0] for a, b in zip(lines, lines[1:])):
        raise Failure(f"the focus loss did not release D just before its pause:\n{recording}")
    compare(snap, native_snapshot(binary, recording, snap["frame"], work))
    print(f"browser frame {snap['frame']} (step {snap['step']}) equals the native run's; "
          f"{len(recording.splitlines())} recorded inputs")
    cell = [int(v) for v in state["picture"].split()[2:]]
    desktop = native_pixels(pixels_tool, os.path.dirname(binary), recording, snap["frame"], cell, work)
    if state["canvas"] != desktop:
        raise Failure(f"the canvas (size and hash {state['canvas']}) is not the desktop's picture {desktop}")
    print(f"the canvas's pixels are the desktop composer's ({cell[0]}x{cell[1]} cells, hash {desktop[2]})")

    picture = browser.eval("Module.ccall('ink_picture', 'string')").split()
    width_px, height_px, cell_w, cell_h = map(int, picture)
    canvas = browser.eval("[document.getElementById('screen').width, document.getElementById('screen').height]")
    if canvas != [width_px, height_px] or width_px != 160 * cell_w or height_px != 48 * cell_h:
        raise Failure(f"canvas {canvas} is not the picture {picture} of 160x48 cells")
    colours = browser.eval(
        "(() => { const c = document.getElementById('screen'); const d = c.getContext('2d')"
        ".getImageData(0, 0, c.width, c.height).data; const seen = new Set();"
        " for (let i = 0; i < d.length; i += 4 * 7) seen.add(d[i] << 16 | d[i + 1] << 8 | d[i + 2]);"
        " return seen.size; })()")
    if colours < 4:
        raise Failure(f"the canvas is blank ({colours} colours)")
    playing = browser.eval("inkAudio.playing()")
    if browser.eval("inkAudio.state()") != "running" or not playing:
        raise Failure(f"no music plays (audio {browser.eval('inkAudio.state()')}, tracks {playing})")
    print(f"canvas {canvas[0]}x{canvas[1]} ({cell_w}x{cell_h} cells), {colours} colours; music {playing}")


# Each land's music with three hits at once, through the page's graph (the limiter worklet),
# rendered offline at the default volume.
LANDS = [("forest", ["forest-bgm"], "skunk-hurt"),
         ("perculia", ["perculia-bgm", "perculia-ambience"], "skunk-hurt"),
         ("boss fight", ["long-fangs", "perculia-ambience"], "skunk-king-hurt")]


def three_hits(browser):
    ceiling = 10 ** (-1 / 20)
    browser.wait_for("soundFetcher.queue.length === 0 && !soundFetcher.running", "every sound to arrive")
    browser.eval("inkAudio.setVolume(80)")
    for land, music, hit in LANDS:
        plan = {"seconds": 2.0, "hitAt": 0.7, "ceiling": ceiling,
                "music": [f"sounds/{m}.wav" for m in music], "hits": [f"sounds/{hit}.wav"] * 3}
        result = browser.eval(f"inkAudio.renderMix({json.dumps(plan)})")
        if not result["worklet"]:
            raise Failure("the browser has no AudioWorklet: the limiter did not run")
        if result["over"] or result["peak"] > ceiling:
            raise Failure(f"{land}: three hits reach {20 * math.log10(result['peak']):+.2f} dBFS, "
                          f"{result['over']} samples over -1 dBFS")
        if result["peak"] < 0.5:
            raise Failure(f"{land}: the mix is nearly silent (peak {result['peak']:.3f})")
        print(f"{land}: three hits at once peak at {20 * math.log10(result['peak']):.2f} dBFS "
              f"({result['rate']} Hz), none over -1 dBFS")


# The Opus copies at their stated rates: music 64 kbit/s, effects 48. A one-shot of a third of a
# second is mostly the stream's start and its headers, so its rate is shown, not held to.
def opus_rates(site, native_bin):
    shots = []
    for entry in json.load(open(os.path.join(site, "sounds.json"))):
        name = entry["path"] if isinstance(entry, dict) else entry
        seconds = (os.path.getsize(os.path.join(native_bin, name)) - 44) / 2 / 22050
        kbps = os.path.getsize(os.path.join(site, name[:-4] + ".opus")) * 8 / seconds / 1000
        if seconds < 2:
            shots.append(f"{os.path.basename(name)} {kbps:.0f}")
        elif kbps > 64 * 1.05:
            raise Failure(f"{name}: the Opus copy runs at {kbps:.1f} kbit/s, over its stated 64")
    print(f"the music's Opus copies keep to 64 kbit/s; the one-shots (kbit/s, headers and all): {', '.join(shots)}")


# A low tone on the page's graph, ducked as the pause ducks it and then stopped: neither leaves
# a step from one sample to the next larger than the tone's own.
def no_clicks(browser):
    plan = {"seconds": 1.2, "tone": True, "duckAt": 0.4137, "stopAt": 0.8211, "ceiling": 1}
    result = browser.eval(f"inkAudio.renderMix({json.dumps(plan)})")
    before, after = result["steps"]
    if after > before * 1.2:
        raise Failure(f"the pause duck or the stop clicks: a step of {after:.4f} against the tone's own {before:.4f}")
    print(f"the pause duck and a stop: largest step {after:.4f}, the tone's own {before:.4f}")


def small_viewport(browser, base):
    browser.call("Emulation.setDeviceMetricsOverride", width=800, height=600, deviceScaleFactor=1, mobile=False)
    load(browser, f"{base}/?seed={SEED}&splash=0")
    browser.wait_for("Module.ccall('ink_picture', 'string') !== ''", "the picture")
    left, top, width, height, inner_w, inner_h = browser.eval(CANVAS_RECT)
    if left < 0 or top < 0 or left + width > inner_w or top + height > inner_h:
        raise Failure(f"at 800x600 the canvas ({left},{top} {width}x{height}) leaves the page ({inner_w}x{inner_h})")
    w, h, cell_w, cell_h = map(int, browser.eval("Module.ccall('ink_picture', 'string')").split())
    if (w, h) != (160 * cell_w, 48 * cell_h):
        raise Failure(f"at 800x600 the picture {w}x{h} is not the whole grid")
    print(f"800x600: the grid is {width:.0f}x{height:.0f} on the page with {cell_w}x{cell_h} cells")


# What the page fetched up to the first frame of the title (bytes on the wire, by file) and when.
FETCHED_BEFORE_TITLE = "(() => { const t = inkPage.firstPaintAt; return {at: t, files: performance" \
    ".getEntriesByType('resource').filter((e) => e.responseEnd <= t).map((e) => [e.name.split('/').pop()," \
    " e.transferSize || e.encodedBodySize])}; })()"


def loading(browser, base):
    """The title shows on the code and data alone, the music arrives behind it and still plays."""
    browser.call("Network.enable")
    browser.call("Network.setCacheDisabled", cacheDisabled=True)
    QuietHandler.sounds_allowed.clear()
    try:
        load(browser, f"{base}/?seed={SEED}&splash=0")
        browser.wait_for("""Module.ccall('ink_snapshot', 'string').includes('"type": "QuestStart"')""", "the title")
        before = browser.eval(FETCHED_BEFORE_TITLE)
        total = sum(size for _, size in before["files"])
        names = [name for name, _ in before["files"]]
        if any(name.endswith(".opus") for name in names) or "stinkbane.wasm" not in names:
            raise Failure(f"before the title the page fetched {names}")
        if total >= 1.5e6:
            raise Failure(f"{total} bytes before the title: {before['files']}")
        if not browser.eval("document.getElementById('loading').classList.contains('hidden')"):
            raise Failure("the loading bar stays up while the game runs")
        browser.tap("Space", " ", 32)  # the gesture that lets sound start
        browser.wait_for("inkAudio.state() === 'running'", "the audio context to run", 10)
        time.sleep(0.5)
        if browser.eval("inkAudio.playing()"):
            raise Failure("music plays before any arrived")
    finally:
        QuietHandler.sounds_allowed.set()
    browser.wait_for("inkAudio.playing().includes('sounds/thunderous-vanguard.wav')",
                     "the title's music to start once it arrived", 30)
    browser.call("Network.setCacheDisabled", cacheDisabled=False)
    print(f"{total} bytes before the title ({len(names)} files, first frame at {before['at']:.0f} ms);"
          " the title's music plays once it arrives")


def quiet_page(browser, base):
    """The console hears only faults; the log names the game's settings; Mute shows its state;
    Play again after a bad setting drops it."""
    browser.console.clear()
    load(browser, f"{base}/?seed={SEED}&splash=0")
    browser.tap("KeyP", "p", 80)  # the plain skunks report every event they hear to the log
    browser.wait_for("engineLog.pump(), engineLog.lines.length >= 500", "the skunks' chatter in the log", 30)
    lines = browser.eval("engineLog.lines")
    chatter = [line for line in browser.console if line.startswith("[ink]")]
    if len(lines) < 500 or chatter:
        raise Failure(f"{len(lines)} log lines, {len(chatter)} in the console: {chatter[:3]}")
    for served in browser.responses:
        if served["url"].startswith(base) and served["status"] == 200 and "content-length" not in served["headers"]:
            raise Failure(f"{served['url']} came without its length: {served}")
    settings = next((line for line in lines if "configuration" in line), "")
    if "/stinkbane/ink.cfg" not in settings:
        raise Failure(f"the log does not name the game's settings: {settings}")
    # The ring keeps the newest lines once the log has outgrown it.
    browser.wait_for("engineLog.pump(), engineLog.total > LOG_LINES", "more log lines than the ring keeps", 60)
    kept, total = browser.eval("engineLog.pump(), [engineLog.lines.length, engineLog.total]")
    if kept != browser.eval("LOG_LINES"):
        raise Failure(f"the ring keeps {kept} of {total} lines")
    if browser.eval("document.getElementById('mute').getAttribute('aria-pressed')") == "true":
        raise Failure("the sound starts muted")
    browser.eval("document.getElementById('mute').click()")
    time.sleep(0.3)
    if browser.eval("document.getElementById('mute').getAttribute('aria-pressed')") != "true":
        raise Failure("the Mute button does not show the sound muted")

    browser.call("Page.navigate", url=f"{base}/?seed={SEED}&frames=abc&splash=0")
    browser.wait_for("document.getElementById('ended') && !document.getElementById('ended').classList.contains('hidden')",
                     "the start to fail")
    text = browser.eval("document.getElementById('ended-text').textContent")
    if "INK_FRAMES" not in text:
        raise Failure(f"a bad frame limit ends with '{text}'")
    expected = [e for e in browser.errors if "INK_FRAMES" in e]  # the failed start says why: wanted
    browser.errors = [e for e in browser.errors if e not in expected]
    if not expected:
        raise Failure("the failed start is not reported as an error in the console")
    browser.eval("document.getElementById('again').click()")
    browser.wait_for("location.search === '?seed=42&splash=0' && typeof Module !== 'undefined' &&"
                     " Module.calledRun === true && Module._ink_frame_count() > 3", "Play again without frames=abc")
    faults = [line for line in browser.console if line.startswith("[ink]")]
    if not any("INK_FRAMES" in line for line in faults):
        raise Failure(f"the failed start's reason is not in the console: {faults}")
    print(f"{len(lines)} log lines, none in the console but the fault; the ring keeps the last {kept} of {total};"
          f" {sum(r['status'] == 200 for r in browser.responses)} files served with their length; Mute shows its state; Play again drops frames=abc")


def records_kept(browser, base):
    """A run's records go to the page's local storage and are read back by the next visit."""
    browser.eval("localStorage.clear()")
    load(browser, f"{base}/?seed={SEED}&splash=0")
    browser.wait_for("""Module.ccall('ink_snapshot', 'string').includes('"type": "QuestStart"')""", "the title screen")
    browser.tap("Digit4", "4", 52)
    time.sleep(0.5)
    browser.tap("KeyQ", "q", 81)  # the Rogue gives up: a run that counts, lost
    browser.wait_for("(localStorage.getItem('stinkbane:records.cfg') || '').includes('rogue.runs = 1')",
                     "the records in local storage", 20)
    load(browser, f"{base}/?seed={SEED}&splash=0")
    browser.wait_for("engineLog.pump(), engineLog.lines.some(l => l.includes('records: read /saved/stinkbane/records.cfg'))",
                     "the records read back on the next visit", 20)
    browser.eval("localStorage.clear()")
    print("the records are kept in local storage and read back")


def settings_kept(browser, base):
    """The options a player saves go to local storage as the user's ink.cfg, read back next visit."""
    browser.eval("localStorage.clear()")
    load(browser, f"{base}/?seed={SEED}&splash=0")
    browser.wait_for("""Module.ccall('ink_snapshot', 'string').includes('"type": "QuestStart"')""", "the title screen")
    browser.tap("KeyO", "o", 79)  # the options screen
    time.sleep(0.3)
    browser.tap("ArrowLeft", "ArrowLeft", 37)  # music volume 100 -> 90
    time.sleep(0.3)
    browser.tap("Escape", "Escape", 27)  # leaving saves
    browser.wait_for("(localStorage.getItem('stinkbane-settings:ink.cfg') || '').includes('music_volume = 90')",
                     "the saved options in local storage", 20)
    load(browser, f"{base}/?seed={SEED}&splash=0")
    browser.wait_for("engineLog.pump(), engineLog.lines.some(l => l.includes('config: read /settings/stinkbane/ink.cfg'))",
                     "the saved options read back on the next visit", 20)
    browser.eval("localStorage.clear()")
    print("the saved options are kept in local storage and read back")


def screenshot(browser, path):
    with open(path, "wb") as f:
        f.write(base64.b64decode(browser.call("Page.captureScreenshot", format="png")["data"]))


def touch(browser, kind, points):
    """points: {id: (x, y)} of the fingers still down (none for the last touchEnd)."""
    browser.call("Input.dispatchTouchEvent", type=kind,
                 touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in points.items()])


def center(browser, selector):
    return browser.eval(f"(() => {{ const r = document.querySelector('{selector}').getBoundingClientRect();"
                        " return [r.left + r.width / 2, r.top + r.height / 2]; })()")


def inside_viewport(browser, selector, what):
    boxes = browser.eval(f"[...document.querySelectorAll('{selector}')].filter((b) => b.offsetParent)"
                         ".map((b) => { const r = b.getBoundingClientRect();"
                         " return [b.id || b.textContent, r.left, r.top, r.right, r.bottom]; })")
    width, height = browser.eval("[innerWidth, innerHeight]")
    outside = [b for b in boxes if b[1] < 0 or b[2] < 0 or b[3] > width or b[4] > height]
    if not boxes or outside:
        raise Failure(f"{what} outside the {width}x{height} viewport: {outside or 'none shown'}")
    return len(boxes)


def objects_of(snap, *types):
    return [o for o in snap["objects"] if o["type"] in types]


def touch_play(browser, base, binary, work):
    """A phone on its side: a hero chosen by a tap, a walk with the stick, a skunk killed by
    aiming with a drag and lifting the finger; the run replays natively to the same snapshot."""
    browser.call("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=2, mobile=True)
    browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    load(browser, f"{base}/?seed={SEED}&splash=0")
    if not browser.eval("getComputedStyle(document.getElementById('turn')).display !== 'none'"):
        raise Failure("upright, the page does not ask to turn the phone")
    screenshot(browser, os.path.join(work, "touch-portrait.png"))
    for width, height in ((390, 844), (360, 780)):
        browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=2, mobile=True)
        time.sleep(0.2)
        inside_viewport(browser, "nav button", f"upright at {width} wide, the page's buttons are")
    browser.call("Emulation.setDeviceMetricsOverride", width=844, height=390, deviceScaleFactor=2, mobile=True)
    time.sleep(0.3)
    if browser.eval("getComputedStyle(document.getElementById('turn')).display !== 'none'"):
        raise Failure("on its side, the page still asks to turn the phone")
    prompt = browser.eval("document.getElementById('gesture-text').textContent")
    if "tap" not in prompt:
        raise Failure(f"the first-gesture prompt on a touch screen says '{prompt}'")
    _, canvas_top, canvas_w, canvas_h, _, _ = browser.eval(CANVAS_RECT)
    stage_h = browser.eval("document.getElementById('stage').clientHeight")
    if canvas_h < stage_h - 48 or canvas_w <= 0:
        raise Failure(f"the picture is {canvas_w}x{canvas_h} in a stage {stage_h} high")
    prompt_box = browser.eval("(() => { const r = document.querySelector('#gesture p').getBoundingClientRect();"
                              " return [r.top, r.bottom]; })()")
    row = canvas_h / 48
    if prompt_box[0] < canvas_top + row or prompt_box[1] > canvas_top + canvas_h - row:
        raise Failure(f"the prompt {prompt_box} covers the top or the bottom row of the picture")

    touch(browser, "touchStart", {0: (600, 200)})  # the first touch: sound, and the controls show
    touch(browser, "touchEnd", {})
    browser.wait_for("!document.getElementById('heroes').classList.contains('hidden')", "the hero buttons", 10)
    browser.wait_for("inkAudio.state() === 'running' && document.getElementById('gesture').classList.contains('hidden')",
                     "the first tap to start the sound", 10)
    screenshot(browser, os.path.join(work, "touch-landscape-title.png"))
    shown = inside_viewport(browser, "nav button, #touch button", "buttons")
    warrior = center(browser, "#heroes button[data-code=Digit3]")
    touch(browser, "touchStart", {0: warrior})
    touch(browser, "touchEnd", {})
    browser.wait_for("""Module.ccall('ink_snapshot', 'string').includes('"type": "Warrior"')""", "the Warrior", 10)
    browser.wait_for("document.getElementById('heroes').classList.contains('hidden')", "the hero buttons to go", 5)

    snap = lambda: json.loads(browser.eval("Module.ccall('ink_snapshot', 'string')"))
    hero = lambda s: (objects_of(s, "Warrior", "Warrior-w") or [None])[0]
    x0 = hero(snap())["x"]
    stick = (200, 250)
    touch(browser, "touchStart", {1: stick})
    touch(browser, "touchMove", {1: (stick[0] + 40, stick[1])})
    deadline = time.time() + 5  # a busy machine runs fewer frames a second
    while hero(snap())["x"] - x0 < 4 and time.time() < deadline:
        time.sleep(0.1)
    touch(browser, "touchEnd", {})
    walked = hero(snap())["x"] - x0
    if walked < 3:
        raise Failure(f"the stick walked the Warrior {walked} cells to the right")
    screenshot(browser, os.path.join(work, "touch-landscape-forest.png"))

    # Hunt: walk at the nearest skunk with the stick, and strike it with the aim drag.
    cell_w, cell_h = canvas_w / 160, canvas_h / 48
    gain = browser.eval("inkTouch.AIM_GAIN")
    aim_at = (650, 150)
    deadline = time.time() + 90
    strikes = 0
    while True:
        s = snap()
        left = next(h["value"] for h in s["hud"] if h["label"].startswith("Skunks Remaining"))
        if left < 10:
            break
        if time.time() > deadline or hero(s) is None:
            raise Failure(f"no skunk killed by touch after {strikes} strikes")
        me = hero(s)
        skunk = min(objects_of(s, "Skunk"), key=lambda o: math.hypot(o["x"] - me["x"], 2 * (o["y"] - me["y"])))
        dx, dy = skunk["x"] - me["x"], 2 * (skunk["y"] - me["y"])
        if math.hypot(dx, dy) > 14:
            length = math.hypot(dx, dy)
            touch(browser, "touchStart", {1: stick})
            touch(browser, "touchMove", {1: (stick[0] + 40 * dx / length, stick[1] + 40 * dy / length)})
            time.sleep(0.15)
            touch(browser, "touchEnd", {})
            continue
        view_x, view_y = s["view"][0], s["view"][1]
        reticle = objects_of(s, "Reticle")[0]
        drag = ((skunk["x"] - reticle["x"]) * cell_w / gain, (skunk["y"] - reticle["y"]) * cell_h / gain)
        touch(browser, "touchStart", {2: aim_at})
        touch(browser, "touchMove", {2: (aim_at[0] + drag[0], aim_at[1] + drag[1])})
        time.sleep(0.05)
        touch(browser, "touchEnd", {})
        strikes += 1
        time.sleep(0.5)  # the strike's cooldown
        del view_x, view_y
    # Turned upright mid-run, the game pauses under the request to turn the phone.
    browser.call("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=2, mobile=True)
    browser.wait_for("""JSON.parse(Module.ccall('ink_snapshot', 'string')).screen.join('').includes('PAUSED')""",
                     "the game to pause when the phone is turned upright", 5)
    browser.call("Emulation.setDeviceMetricsOverride", width=844, height=390, deviceScaleFactor=2, mobile=True)
    browser.call("Emulation.setTouchEmulationEnabled", enabled=False)

    state = json.loads(browser.eval(
        "Module._ink_flush(), JSON.stringify({snap: Module.ccall('ink_snapshot', 'string'),"
        " rec: FS.readFile('/input.txt', {encoding: 'utf8'})})"))
    recording = state["rec"]
    for needed in ("key press 3", "key press D", "mouse move", "mouse press left"):
        if needed not in recording:
            raise Failure(f"the touch run's recording lacks '{needed}'")
    final = json.loads(state["snap"])
    compare(final, native_snapshot(binary, recording, final["frame"], work))
    print(f"touch at 844x390: a tap chose the Warrior, the stick walked it {walked:.0f} cells, a skunk fell to "
          f"{strikes} aimed strikes; {shown} buttons inside the viewport; turned upright it paused; the recording replays natively "
          f"to the same frame {final['frame']}")


FAKE_PAD = """(() => {
  window.fakePad = {id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 1,
    axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))};
  navigator.getGamepads = () => [window.fakePad];
  window.padButton = (i, down) => { fakePad.buttons[i] = {pressed: down, touched: down, value: down ? 1 : 0}; };
})()"""


def gamepad_play(browser, base):
    """A pad through the Gamepad API (a stand-in for navigator.getGamepads) plays by the
    desktop's mapping: X picks the Wizard on the title, the left stick walks."""
    load(browser, f"{base}/?seed={SEED}&splash=0")
    browser.eval(FAKE_PAD)
    browser.eval("padButton(2, true)")
    browser.wait_for("""Module.ccall('ink_snapshot', 'string').includes('"type": "Wizard"')""", "X to pick the Wizard", 10)
    browser.eval("padButton(2, false)")
    snap = lambda: json.loads(browser.eval("Module.ccall('ink_snapshot', 'string')"))
    x0 = objects_of(snap(), "Wizard")[0]["x"]
    browser.eval("fakePad.axes[0] = 1")
    deadline = time.time() + 5
    while objects_of(snap(), "Wizard")[0]["x"] - x0 < 4 and time.time() < deadline:
        time.sleep(0.1)
    browser.eval("fakePad.axes[0] = 0")
    time.sleep(0.2)
    walked = objects_of(snap(), "Wizard")[0]["x"] - x0
    # Pulled out with the stick held left: the walk lets go.
    browser.eval("fakePad.axes[0] = -1")
    time.sleep(0.3)
    browser.eval("navigator.getGamepads = () => [null]")
    time.sleep(0.3)
    recording = browser.eval("Module._ink_flush(), FS.readFile('/input.txt', {encoding: 'utf8'})")
    for needed in ("key press 1", "key release 1", "key press D", "key release D", "key press A", "key release A"):
        if needed not in recording:
            raise Failure(f"the pad's run recorded no '{needed}':\n{recording}")
    if walked < 3:
        raise Failure(f"the left stick walked the Wizard {walked} cells")
    logged = browser.eval("engineLog.pump(), engineLog.lines.filter((l) => l.includes('gamepad'))")
    if not any("test pad" in line for line in logged):
        raise Failure(f"the log does not name the pad: {logged}")
    print(f"a pad through the Gamepad API: X picked the Wizard, the stick walked it {walked:.0f} cells, as keys;"
          " pulled out, it let go of what it held")


def large_viewport(browser, base):
    browser.call("Emulation.setDeviceMetricsOverride", width=2560, height=1440, deviceScaleFactor=1, mobile=False)
    load(browser, f"{base}/?seed={SEED}&splash=0")
    browser.wait_for("Module.ccall('ink_picture', 'string') !== ''", "the picture")
    time.sleep(0.3)
    _, _, width, height, _, _ = browser.eval(CANVAS_RECT)
    stage_h = browser.eval("document.getElementById('stage').clientHeight")
    w, h, cell_w, cell_h = map(int, browser.eval("Module.ccall('ink_picture', 'string')").split())
    # Rows taller than 16 pixels on the page (the pack's own size, or a smaller one at a whole
    # multiple), the grid at least 90% of the stage's height.
    if height / 48 <= 16 or height < 0.9 * stage_h:
        raise Failure(f"at 2560x1440 the picture is {width:.0f}x{height:.0f} with {cell_w}x{cell_h} cells, "
                      f"the stage {stage_h} high")
    print(f"2560x1440: the grid is {width:.0f}x{height:.0f} on a stage {stage_h} high, {cell_w}x{cell_h} cells "
          f"drawn {width / 160:.0f}x{height / 48:.0f}")


def main():
    site, binary, pixels_tool, work = (os.path.abspath(a) for a in sys.argv[1:5])
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not chromium:
        print("chromium is not installed; skipped")
        return SKIP
    if not os.path.exists(os.path.join(site, "stinkbane.js")):
        print(f"{site} has no browser build")
        return 1
    os.makedirs(work, exist_ok=True)
    server = serve(site)
    base = f"http://127.0.0.1:{server.server_address[1]}"
    profile = tempfile.mkdtemp(prefix="chromium-", dir=work)
    browser = None
    try:
        browser = Browser(chromium, profile)
        loading(browser, base)
        play_and_compare(browser, base, binary, pixels_tool, work)
        three_hits(browser)
        no_clicks(browser)
        opus_rates(site, os.path.dirname(binary))
        records_kept(browser, base)
        settings_kept(browser, base)
        quiet_page(browser, base)
        small_viewport(browser, base)
        gamepad_play(browser, base)
        touch_play(browser, base, binary, work)
        large_viewport(browser, base)
        if browser.errors:
            raise Failure("console errors:\n  " + "\n  ".join(browser.errors))
        print("no console errors")
        return 0
    except Failure as e:
        print(f"FAILED: {e}")
        return 1
    finally:
        if browser:
            browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
