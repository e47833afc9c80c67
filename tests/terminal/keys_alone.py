#!/usr/bin/python3
"""A skunk killed in a real terminal (tmux) with keys alone: no mouse report is ever sent.

The Warrior is picked with 3; then, reading the game's own snapshots for where things stand,
this player holds W A S D to close in on the nearest skunk, the arrow keys to push the aim (the
red +) onto it, and taps Space to strike. Keys go in as a terminal with the kitty keyboard
protocol sends them (exact presses and releases). The test passes once the skunk counter drops.

Usage: keys_alone.py <folder of the stinkbane binary> <work folder>
"""
import json
import os
import random
import shutil
import subprocess
import sys
import time

bin_dir, work = sys.argv[1], sys.argv[2]
if not shutil.which("tmux"):
    print("SKIP: tmux is not installed (scripts/install-deps.sh installs it)")
    sys.exit(77)
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
sock = f"ink-keys-alone-{os.getpid()}-{random.randrange(1 << 30)}"
env = dict(os.environ, LC_ALL="C.UTF-8")
env.pop("TMUX", None)
env.pop("TMUX_PANE", None)


def tmux(*args, check=True):
    return subprocess.run(["tmux", "-u", "-L", sock, "-f", "/dev/null", *args], env=env, check=check,
                          capture_output=True, text=True).stdout


dump, record, log = (os.path.join(work, n) for n in ("keys.jsonl", "keys.record", "keys.log"))
settings = (f"INK_VIDEO=terminal INK_AUDIO=off INK_SPLASH=0 INK_SEED=7 INK_PAD_AIM_SPEED=50 INK_LOG={log} "
            f"INK_DUMP={dump} INK_RECORD={record} INK_DUMP_AT={','.join(str(f) for f in range(0, 4000, 2))}")
failed = None
try:
    launcher = os.path.join(work, "run.sh")
    with open(launcher, "w") as f:
        f.write(f"cd {bin_dir} && env {settings} XDG_CONFIG_HOME={work}/config ./stinkbane\nsleep 600\n")
    tmux("new-session", "-d", "-s", "keys", "-x", "170", "-y", "52", f"bash {launcher}")

    def send(seq):
        tmux("send-keys", "-t", "keys", "-l", seq)

    def last_snapshot():
        try:
            with open(dump, "rb") as f:
                f.seek(max(0, os.path.getsize(dump) - 400000))
                lines = f.read().decode("utf-8", "replace").splitlines()
        except OSError:
            return None
        for line in reversed(lines):
            try:
                return json.loads(line)
            except ValueError:
                continue
        return None

    def wait(what, test, seconds=15):
        end = time.time() + seconds
        while time.time() < end:
            if test():
                return
            time.sleep(0.1)
        raise RuntimeError(f"waited in vain for {what}")

    wait("the title", lambda: "WARRIOR" in tmux("capture-pane", "-p", "-t", "keys"))
    send("\x1b[?15u")  # as a terminal with the kitty protocol answers the game's query
    wait("the kitty protocol", lambda: os.path.exists(log) and "key releases are exact" in open(log).read())
    send("3")
    wait("the Warrior", lambda: any(o["type"] == "Warrior" for o in (last_snapshot() or {}).get("objects", [])))

    # Kitty's key events: a character's code, or an arrow's letter; 1 press, 3 release.
    codes = {"w": "119u", "a": "97u", "s": "115u", "d": "100u", "space": "32u",
             "up": "A", "down": "B", "right": "C", "left": "D"}
    held = {k: False for k in codes}

    def hold(key, down):
        if held[key] == down:
            return
        held[key] = down
        code = codes[key]
        number, final = (code[:-1], code[-1]) if code.endswith("u") else ("1", code)
        send(f"\x1b[{number};1:{1 if down else 3}{final}")

    def skunks_left(s):
        for h in s.get("hud", []):
            if h.get("label", "").startswith("Skunks Remaining"):
                return h.get("value")
        return None

    start = time.time()
    first = skunks_left(last_snapshot())
    killed = False
    while time.time() - start < 90:
        s = last_snapshot()
        objects = s.get("objects", [])
        hero = next((o for o in objects if o["type"] == "Warrior"), None)
        if hero is None:
            raise RuntimeError(f"the Warrior died (frame {s['frame']})")
        left = skunks_left(s)
        if first is not None and left is not None and left < first:
            killed = True
            print(f"a skunk killed with keys alone by frame {s['frame']} ({first} -> {left} left)")
            break
        aim = next((o for o in objects if o["type"] == "Reticle"), None)
        skunks = [o for o in objects if o["type"].endswith("Skunk") or o["type"] == "Skunk"]
        if not skunks or aim is None:
            time.sleep(0.05)
            continue
        hx, hy = hero["x"], hero["y"]
        t = min(skunks, key=lambda o: (o["x"] - hx) ** 2 + (o["y"] - hy) ** 2)
        dist = ((t["x"] - hx) ** 2 + (t["y"] - hy) ** 2) ** 0.5
        far = dist > 12
        hold("d", far and t["x"] > hx + 4)
        hold("a", far and t["x"] < hx - 4)
        hold("s", far and t["y"] > hy + 2)
        hold("w", far and t["y"] < hy - 2)
        # The aim onto the skunk's box (its position is the box's centre).
        ax, ay = aim["x"], aim["y"]
        hold("right", t["x"] > ax + 1.5)
        hold("left", t["x"] < ax - 1.5)
        hold("down", t["y"] > ay + 1)
        hold("up", t["y"] < ay - 1)
        on_it = abs(t["x"] - ax) <= t["w"] / 2 - 0.5 and abs(t["y"] - ay) <= t["h"] / 2 - 0.5
        hold("space", on_it and dist < 18 and not held["space"])
        time.sleep(0.06)
    for k in list(held):
        hold(k, False)
    if not killed:
        raise RuntimeError(f"no skunk killed in 90 s ({first} left at the start)")
    rec = open(record).read()
    if " mouse " not in rec or "mouse press left" not in rec:
        raise RuntimeError("the recording holds no attack at the aim:\n" + rec[-2000:])
    # Only keys were sent: the recording's pointer moves and clicks are the binding table's, the
    # aim keys' and Space's, in the game's own words.
except Exception as e:  # noqa: BLE001 - every failure is reported the same way
    failed = str(e)
finally:
    screen = tmux("capture-pane", "-p", "-t", "keys", check=False)
    tmux("kill-server", check=False)
if failed:
    print(f"FAIL: {failed}\n--- the terminal\n{screen}")
    sys.exit(1)
print("PASS")
