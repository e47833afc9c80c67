#!/usr/bin/python3
"""The browser's Opus copies against the files they were made from: each copy's bit rate and the
level of its bands, relative to 2-4 kHz, as the copy decodes (opusdec, 48 kHz) against the WAV.
A development tool (it needs numpy), like the spectrograms' sox.

Usage: scripts/opus-bands.py NATIVE_SOUNDS_DIR SITE_SOUNDS_DIR
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy

BANDS = ((4000, 8000), (8000, 9500), (9500, 10500), (10500, 11000))


def read(path):
    with wave.open(path) as w:
        return numpy.frombuffer(w.readframes(w.getnframes()), dtype="<i2") / 32768.0, w.getframerate()


def relative_bands(x, rate):
    power = numpy.abs(numpy.fft.rfft(x)) ** 2
    freq = numpy.fft.rfftfreq(len(x), 1 / rate)
    ref = power[(freq >= 2000) & (freq < 4000)].sum()
    return [10 * numpy.log10(power[(freq >= a) & (freq < b)].sum() / ref) for a, b in BANDS]


def main():
    wavs, site = sys.argv[1:3]
    print("| file | kbit/s | " + " | ".join(f"{a / 1000:g}-{b / 1000:g} kHz (dB)" for a, b in BANDS) + " |")
    print("|---|---:|" + "---:|" * len(BANDS))
    with tempfile.TemporaryDirectory() as tmp:
        for name in sorted(os.listdir(site)):
            if not name.endswith(".opus"):
                continue
            x, rate = read(os.path.join(wavs, name[:-5] + ".wav"))
            decoded = os.path.join(tmp, "decoded.wav")
            subprocess.run(["opusdec", "--quiet", os.path.join(site, name), decoded], check=True)
            y, rate_y = read(decoded)
            kbps = os.path.getsize(os.path.join(site, name)) * 8 / (len(x) / rate) / 1000
            lost = [b - a for a, b in zip(relative_bands(x, rate), relative_bands(y, rate_y))]
            print(f"| {name} | {kbps:.1f} | " + " | ".join(f"{v:+.1f}" for v in lost) + " |")


if __name__ == "__main__":
    main()
