#!/usr/bin/env python3
"""Deflates a PNG's image data again at zlib's strongest level, in place.

usage: repack_png.py FILE.png

The pixels and every other chunk stay as they are; the image data becomes one IDAT chunk.
The page downloads the sprite sheet whole, and brotli cannot shrink a PNG much further, so
the few kilobytes this takes off count on the first visit.
"""
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunks(data):
    at = len(SIGNATURE)
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    path = sys.argv[1]
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(SIGNATURE):
        sys.exit(f"repack_png: {path} is not a PNG")
    parts = list(chunks(data))
    image = zlib.decompress(b"".join(body for kind, body in parts if kind == b"IDAT"))
    packer = zlib.compressobj(9, zlib.DEFLATED, 15, 9)
    packed = packer.compress(image) + packer.flush()
    out = bytearray(SIGNATURE)
    written = False
    for kind, body in parts:
        if kind == b"IDAT":
            if not written:
                out += chunk(b"IDAT", packed)
                written = True
            continue
        out += chunk(kind, body)
    if len(out) < len(data):
        with open(path, "wb") as f:
            f.write(out)
    print(f"repack_png: {path} {len(data)} -> {min(len(out), len(data))} bytes")


if __name__ == "__main__":
    main()
