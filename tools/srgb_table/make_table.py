#!/usr/bin/env python3
"""Writes controls/srgb_linear_table.inc: the sRGB transfer function at the 256
values of an 8-bit colour channel, as exact double literals.

Each value is computed as controls/readable_colour.cpp computes it for any
other channel value (the 16-bit channel over 65535, then the formula with
pow), so a colour reads the same whether it goes through the table or not.
Usage: tools/srgb_table/make_table.py > controls/srgb_linear_table.inc"""


def linear(channel16):
    channel = channel16 / 65535
    return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4


print("// Written by tools/srgb_table/make_table.py; do not edit.")
print("// The sRGB transfer function of the 8-bit channel values 0 to 255.")
print("constexpr double kLinearChannel[256] = {")
for first in range(0, 256, 4):
    print("    " + " ".join(linear(i * 257).hex() + "," for i in range(first, first + 4)))
print("};")
