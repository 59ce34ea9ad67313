#!/usr/bin/env python3
# Draws the picture panel's built-in picture (a hill landscape at dusk,
# 170 x 160) as PPM on stdout; make_builtin_picture.sh turns it into the
# 256-colour BMP the program ships.
import math
import sys

W, H = 170, 160


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


SKY_TOP, SKY_LOW = (40, 70, 140), (250, 190, 120)
SUN = (255, 235, 170)
HILLS = [  # (base height, amplitude, wave length, phase, colour near, colour far)
    (95, 10, 60, 0.5, (95, 110, 150), (120, 130, 165)),
    (112, 12, 45, 2.0, (60, 110, 80), (80, 125, 95)),
    (130, 8, 70, 4.1, (40, 90, 55), (55, 105, 65)),
]
LAKE_TOP = 138


def hill_height(x, base, amp, wave, phase):
    return base - amp * math.sin(x / wave * 2 * math.pi + phase) - amp / 2 * math.sin(x / wave * 5.3 + phase)


def pixel(x, y):
    colour = mix(SKY_TOP, SKY_LOW, y / 100)
    d = math.hypot(x - 118, y - 72)
    if d < 16:
        colour = SUN
    elif d < 30:
        colour = mix(SUN, colour, (d - 16) / 14)
    for base, amp, wave, phase, near, far in HILLS:
        top = hill_height(x, base, amp, wave, phase)
        if y >= top:
            colour = mix(far, near, (y - top) / 25)
    if y >= LAKE_TOP:
        ry = 2 * LAKE_TOP - y  # reflection of the sky and hills
        reflected = pixel(x, ry) if ry < LAKE_TOP else colour
        ripple = 0.08 * math.sin(y * 1.7 + x * 0.15)
        colour = mix(reflected, (30, 60, 110), 0.45 + ripple)
    return colour


out = sys.stdout.buffer
out.write(b"P6\n%d %d\n255\n" % (W, H))
for y in range(H):
    out.write(bytes(int(round(c)) for x in range(W) for c in pixel(x, y)))
