#!/usr/bin/env python3
"""Levels over time of a WAV written by `lanefront --audio-out FILE.wav`.

    python3 scripts/audio_levels.py FILE.wav [--window SECONDS]

Prints, per window, the RMS and the peak in dBFS and a bar, then the quiet floor (the 10th
percentile of the windows' RMS, which is the music between events) and how far the loudest
windows stand above it. Used to check that shots, explosions and the win jingle stand out above
the music. Mono 16-bit PCM only (what the game writes).
"""
import argparse
import math
import struct
import sys
import wave


def db(x):
    return 20 * math.log10(x) if x > 1e-9 else -120.0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("file")
    ap.add_argument("--window", type=float, default=0.5)
    args = ap.parse_args()
    try:
        w = wave.open(args.file, "rb")
    except (OSError, wave.Error) as e:
        sys.exit("audio_levels: cannot read %s: %s" % (args.file, e))
    if w.getnchannels() != 1 or w.getsampwidth() != 2:
        sys.exit("audio_levels: %s is not mono 16-bit PCM" % args.file)
    rate = w.getframerate()
    data = w.readframes(w.getnframes())
    samples = struct.unpack("<%dh" % (len(data) // 2), data)
    n = max(1, int(rate * args.window))
    rows = []
    for start in range(0, len(samples), n):
        chunk = samples[start:start + n]
        if not chunk:
            break
        rms = math.sqrt(sum(s * s for s in chunk) / len(chunk)) / 32768.0
        peak = max(abs(s) for s in chunk) / 32768.0
        rows.append((start / rate, db(rms), db(peak)))
    for t, r, p in rows:
        bar = "#" * max(0, int((r + 60) / 2))
        print("%7.2f s  rms %6.1f dB  peak %6.1f dB  %s" % (t, r, p, bar))
    ordered = sorted(r for _, r, _ in rows)
    floor = ordered[len(ordered) // 10]
    top = ordered[-max(1, len(ordered) // 20):]
    print("%.1f s, %d windows of %.2f s" % (len(samples) / rate, len(rows), args.window))
    print("floor (10th percentile rms): %.1f dB; loudest 5%% of windows: %.1f to %.1f dB (+%.1f dB)" %
          (floor, top[0], top[-1], top[-1] - floor))
    clipped = sum(1 for s in samples if abs(s) >= 32767)
    print("samples at full scale: %d" % clipped)


if __name__ == "__main__":
    main()
