#!/usr/bin/env python3
"""Draws the game's application icon (a leaf on a round green badge) into packaging/ as
canopy-256.png (copied to the menu's logo, content/sprites/ui/logo.png), the browser page's
icons (app/web/icon-192.png, icon-512.png and favicon.ico) and the menu's backdrop
content/sprites/ui/menu_bg.png. Plain Python: PNG written with zlib."""
import math
import pathlib
import struct
import zlib

SIZE = 256
OUT = pathlib.Path(__file__).resolve().parent.parent / "packaging" / "canopy-256.png"


def leaf(x, y, angle, length, width):
    """Inside a leaf blade from the centre at `angle` (radians), `length` long."""
    c, s = math.cos(angle), math.sin(angle)
    u = x * c + y * s          # along the blade
    v = -x * s + y * c         # across
    if u < 0 or u > length:
        return False
    half = width * math.sin(math.pi * u / length) * (1 - 0.35 * u / length)
    return abs(v) <= half


def colour(px, py):
    cx = cy = SIZE / 2
    x, y = px - cx, cy - py  # y up
    r = math.hypot(x, y)
    if r > SIZE * 0.48:
        return None
    # Badge: dark green with a lighter rim.
    base = (28, 70, 40) if r < SIZE * 0.44 else (246, 176, 40)
    # Seven blades fanning upwards, the centre one longest.
    for i, (deg, length) in enumerate([(90, 0.40), (62, 0.34), (118, 0.34), (36, 0.27),
                                       (144, 0.27), (14, 0.19), (166, 0.19)]):
        if leaf(x, y + SIZE * 0.12, math.radians(deg), SIZE * length, SIZE * 0.055):
            shade = 1 - 0.06 * i
            return (int(120 * shade), int(214 * shade), int(86 * shade))
    # The stem.
    if abs(x) < SIZE * 0.012 and -SIZE * 0.30 < y < -SIZE * 0.1:
        return (120, 190, 80)
    return base


def main(size=256, out=OUT):
    global SIZE
    SIZE = size
    n = 4 if size <= 256 else 2

    def pixel(px, py):
        acc = [0, 0, 0, 0]
        for sy in range(n):
            for sx in range(n):
                c = colour(px + (sx + 0.5) / n, py + (sy + 0.5) / n)
                if c:
                    acc[0] += c[0]
                    acc[1] += c[1]
                    acc[2] += c[2]
                    acc[3] += 255
        if not acc[3]:
            return (0, 0, 0, 0)
        return (acc[0] * 255 // acc[3], acc[1] * 255 // acc[3], acc[2] * 255 // acc[3],
                acc[3] // (n * n))

    write_png(out, SIZE, SIZE, pixel)


def favicon(png, path):
    """An .ico holding one PNG picture (every browser reads that form)."""
    data = png.read_bytes()
    size = struct.unpack(">I", data[16:20])[0]
    entry = struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), 6 + 16)
    path.write_bytes(struct.pack("<HHH", 0, 1, 1) + entry + data)


def write_png(path, width, height, pixel):
    """`pixel(x, y)` gives (r, g, b, a) for each pixel."""
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            row += bytes(pixel(x, y))
        rows.append(bytes(row))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
    png += chunk(b"IEND", b"")
    path.write_bytes(png)


def menu_background():
    """The menu's backdrop: a deep green gradient under a canopy of leaves hanging from the top
    edge, and a soft light behind the title."""
    w, h = 480, 270
    fans = [x for x in range(-20, w + 40, 70)]

    def pixel(x, y):
        t = y / h
        r, g, b = 18 + 10 * (1 - t), 40 + 22 * (1 - t), 24 + 10 * (1 - t)
        # Light behind the title.
        d = math.hypot((x - w / 2) / (w * 0.45), (y - h * 0.2) / (h * 0.35))
        glow = max(0.0, 1 - d) ** 2
        r, g, b = r + 30 * glow, g + 60 * glow, b + 28 * glow
        for fx in fans:
            # Each fan grows down from a point on the top edge.
            if any(leaf(x - fx, y, math.radians(deg), h * length, h * 0.045)
                   for deg, length in [(90, 0.30), (60, 0.25), (120, 0.25), (35, 0.18),
                                       (145, 0.18)]):
                r, g, b = r * 0.55, g * 0.65, b * 0.55
                break
        return (int(min(r, 255)), int(min(g, 255)), int(min(b, 255)), 255)

    write_png(pathlib.Path(__file__).resolve().parent.parent / "content" / "sprites" / "ui" /
              "menu_bg.png", w, h, pixel)


if __name__ == "__main__":
    web = pathlib.Path(__file__).resolve().parent.parent / "app" / "web"
    main(32, web / "favicon.png")
    favicon(web / "favicon.png", web / "favicon.ico")
    (web / "favicon.png").unlink()
    main(192, web / "icon-192.png")
    main(512, web / "icon-512.png")
    main()
    menu_background()
    import shutil
    shutil.copy(OUT, pathlib.Path(__file__).resolve().parent.parent / "content" / "sprites" / "ui" / "logo.png")
