#!/usr/bin/env python3
"""Writes assets/alarm-sound-37886.mp3: a short two-note alert chime (about 1.2 s), made from
sine tones and encoded with lame (Debian package "lame", needed only to re-make this file)."""

import math
import struct
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

RATE = 22050


def chime(freq, start, length, total):
    """A bell-like note: a sine with two soft overtones and a quick attack, slow decay."""
    out = [0.0] * total
    first = int(start * RATE)
    for i in range(int(length * RATE)):
        t = i / RATE
        envelope = min(1.0, t / 0.008) * math.exp(-t * 4.5)
        v = (math.sin(2 * math.pi * freq * t)
             + 0.35 * math.sin(2 * math.pi * 2 * freq * t)
             + 0.12 * math.sin(2 * math.pi * 3 * freq * t))
        if first + i < total:
            out[first + i] = envelope * v
    return out


def samples():
    total = int(1.2 * RATE)
    notes = [chime(880.0, 0.0, 0.6, total), chime(659.25, 0.28, 0.9, total)]
    mixed = [sum(n[i] for n in notes) for i in range(total)]
    peak = max(abs(v) for v in mixed)
    return [int(v / peak * 0.8 * 32767) for v in mixed]


def main():
    default = Path(__file__).resolve().parents[2] / "assets" / "alarm-sound-37886.mp3"
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else default
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / "alert.wav"
        with wave.open(str(wav), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", s) for s in samples()))
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", "48", "--noreplaygain",
                        "--tt", "Alert", str(wav), str(out)], check=True)
    print(f"wrote {out} ({out.stat().st_size} bytes)")


if __name__ == "__main__":
    main()
