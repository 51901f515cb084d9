#!/usr/bin/env python3
"""Writes the studio environment the renderer lights its products with.

A neutral grey room seen from its centre, lit by soft boxes: a large one overhead, a key box
in front and to the left of the product, a wide box behind the camera, a fill box to its right and a strip behind it, plus
a brighter floor under them. Equirectangular, 512 x 256, Radiance RGBE (run-length encoded
scanlines), linear light. Only the Python standard library.

Directions follow the engine: +Y up, the camera in front of the product at -Z looking along
+Z, +X on its right. Column u covers the longitude atan2(x, z) from -pi (u = 0) to +pi; row v
the angle from +Y (v = 0, the top) down to -Y.

    python3 tools/environment/make_studio.py content/environments/studio.hdr
"""

import math
import struct
import sys

WIDTH = 512
HEIGHT = 256


def direction(u, v):
    phi = (u - 0.5) * 2.0 * math.pi
    theta = v * math.pi
    s = math.sin(theta)
    return (s * math.sin(phi), math.cos(theta), s * math.cos(phi))


def normalise(x, y, z):
    n = math.sqrt(x * x + y * y + z * z)
    return (x / n, y / n, z / n)


def smoothstep(a, b, x):
    t = min(max((x - a) / (b - a), 0.0), 1.0)
    return t * t * (3.0 - 2.0 * t)


class SoftBox:
    """A rectangle of light facing the centre: its axis, its half sizes as angles (radians)
    across and along, a softness of its edge (radians) and its radiance (RGB)."""

    def __init__(self, axis, up, half_a, half_b, soft, radiance):
        self.axis = normalise(*axis)
        # An orthonormal frame around the axis; `up` picks the box's long side.
        ux, uy, uz = up
        ax, ay, az = self.axis
        d = ux * ax + uy * ay + uz * az
        self.b = normalise(ux - d * ax, uy - d * ay, uz - d * az)
        bx, by, bz = self.b
        self.a = (ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx)
        self.half_a = half_a
        self.half_b = half_b
        self.soft = soft
        self.radiance = radiance

    def light(self, d):
        ax, ay, az = self.axis
        c = d[0] * ax + d[1] * ay + d[2] * az
        if c <= 0.05:
            return 0.0
        # Angles of the direction across and along the box, seen from the centre.
        pa = math.atan2(d[0] * self.a[0] + d[1] * self.a[1] + d[2] * self.a[2], c)
        pb = math.atan2(d[0] * self.b[0] + d[1] * self.b[1] + d[2] * self.b[2], c)
        wa = 1.0 - smoothstep(self.half_a - self.soft, self.half_a + self.soft, abs(pa))
        wb = 1.0 - smoothstep(self.half_b - self.soft, self.half_b + self.soft, abs(pb))
        return wa * wb


BOXES = [
    # overhead, large and soft
    SoftBox((0.0, 1.0, -0.15), (0.0, 0.0, 1.0), 0.55, 0.35, 0.12, (3.2, 3.2, 3.15)),
    # key: in front of the product, to the camera's left, above
    SoftBox((-0.75, 0.45, -0.85), (0.0, 1.0, 0.0), 0.28, 0.42, 0.08, (5.0, 4.95, 4.85)),
    # a wide box behind the camera, a little above it: flat fronts facing the camera
    # mirror it as a bright band across their upper part
    SoftBox((0.12, 0.42, -1.0), (0.0, 1.0, 0.0), 0.45, 0.16, 0.07, (3.6, 3.6, 3.55)),
    # fill: to the camera's right, lower and dimmer
    SoftBox((0.9, 0.15, -0.5), (0.0, 1.0, 0.0), 0.22, 0.40, 0.10, (1.9, 1.9, 1.95)),
    # a strip behind the product, for the rims
    SoftBox((0.1, 0.35, 1.0), (0.0, 1.0, 0.0), 0.12, 0.55, 0.05, (2.4, 2.4, 2.4)),
]


def radiance(d):
    y = d[1]
    # The room: a grey floor, walls a little lighter towards the ceiling, a soft horizon.
    floor = (0.20, 0.20, 0.205)
    wall_low = (0.34, 0.34, 0.345)
    wall_high = (0.48, 0.48, 0.49)
    if y < 0.0:
        t = smoothstep(-0.12, 0.0, y)
        r = [floor[i] + (wall_low[i] - floor[i]) * t for i in range(3)]
    else:
        t = smoothstep(0.0, 0.8, y)
        r = [wall_low[i] + (wall_high[i] - wall_low[i]) * t for i in range(3)]
    for box in BOXES:
        w = box.light(d)
        if w > 0.0:
            r = [r[i] + w * box.radiance[i] for i in range(3)]
    return r


def rgbe(r, g, b):
    m = max(r, g, b)
    if m < 1e-32:
        return (0, 0, 0, 0)
    mantissa, exponent = math.frexp(m)
    scale = mantissa * 256.0 / m
    return (int(r * scale), int(g * scale), int(b * scale), exponent + 128)


def encode_channel(values):
    """Run-length encodes one channel of a scanline (Radiance's new-style RLE)."""
    out = bytearray()
    i = 0
    n = len(values)
    while i < n:
        run = 1
        while i + run < n and run < 127 and values[i + run] == values[i]:
            run += 1
        if run >= 4:
            out += bytes((128 + run, values[i]))
            i += run
            continue
        start = i
        i += 1
        while i < n and i - start < 128:
            if i + 2 < n and values[i] == values[i + 1] == values[i + 2]:
                break
            i += 1
        out += bytes((i - start,)) + bytes(values[start:i])
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_studio.py OUTPUT.hdr")
    body = bytearray()
    for row in range(HEIGHT):
        pixels = [rgbe(*radiance(direction((col + 0.5) / WIDTH, (row + 0.5) / HEIGHT)))
                  for col in range(WIDTH)]
        body += bytes((2, 2, WIDTH >> 8, WIDTH & 255))
        for channel in range(4):
            body += encode_channel([p[channel] for p in pixels])
    header = ("#?RADIANCE\n# studio: soft boxes over a grey room\n"
              "FORMAT=32-bit_rle_rgbe\n\n-Y %d +X %d\n" % (HEIGHT, WIDTH)).encode("ascii")
    with open(sys.argv[1], "wb") as f:
        f.write(header + bytes(body))


if __name__ == "__main__":
    main()
