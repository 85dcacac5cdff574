#!/usr/bin/env python3
"""Compares two PNG screenshots in kind: same aspect, and a small mean colour difference
after sampling both on a common grid. Prints the difference; exits 1 when they differ.

usage: png_compare.py [--fit] A.png B.png [MAX_MEAN_DIFF]

With --fit, B is first shown as a window of A's shape would show it: scaled to fit, centred,
black around (a picture laid out for one shape of screen shown in another).
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width, height, ctype, depth = 8, b"", 0, 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB/RGBA, not interlaced")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 3 if ctype == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        filt = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if filt == 1:
                line[i] = (line[i] + a) & 255
            elif filt == 2:
                line[i] = (line[i] + b) & 255
            elif filt == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def sample(png, gx, gy):
    width, height, channels, rows = png
    out = []
    for j in range(gy):
        row = rows[min(height - 1, (2 * j + 1) * height // (2 * gy))]
        for i in range(gx):
            x = min(width - 1, (2 * i + 1) * width // (2 * gx))
            out.append(tuple(row[x * channels:x * channels + 3]))
    return out


def sample_fitted(png, into_w, into_h, gx, gy):
    """Samples `png` as shown fitted into an into_w x into_h frame, on that frame's grid."""
    width, height, channels, rows = png
    scale = min(into_w / width, into_h / height)
    left, top = (into_w - width * scale) / 2, (into_h - height * scale) / 2
    out = []
    for j in range(gy):
        py = (2 * j + 1) * into_h / (2 * gy)
        y = int((py - top) / scale)
        for i in range(gx):
            px = (2 * i + 1) * into_w / (2 * gx)
            x = int((px - left) / scale)
            if 0 <= x < width and 0 <= y < height:
                out.append(tuple(rows[y][x * channels:x * channels + 3]))
            else:
                out.append((0, 0, 0))
    return out


def main():
    args = sys.argv[1:]
    fit = "--fit" in args
    args = [x for x in args if x != "--fit"]
    a, b = read_png(args[0]), read_png(args[1])
    limit = float(args[2]) if len(args) > 2 else 12.0
    if not fit and abs(a[0] / a[1] - b[0] / b[1]) > 0.02:
        print(f"aspect differs: {a[0]}x{a[1]} against {b[0]}x{b[1]}")
        return 1
    sa = sample(a, 90, 160)
    sb = sample_fitted(b, a[0], a[1], 90, 160) if fit else sample(b, 90, 160)
    diff = sum(abs(p - q) for pa, pb in zip(sa, sb) for p, q in zip(pa, pb)) / (len(sa) * 3)
    print(f"mean colour difference {diff:.2f} (limit {limit})")
    return 0 if diff <= limit else 1


if __name__ == "__main__":
    sys.exit(main())
