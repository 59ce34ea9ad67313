#!/usr/bin/env python3
"""Lists the records of EMF and WMF files: one line per record, or with
--count the number of records of each type. Reads only the record headers
(type and size), so it also shows what a damaged file holds up to the fault."""
import signal
import struct
import sys

EMF_NAMES = {
    1: 'HEADER', 2: 'POLYBEZIER', 3: 'POLYGON', 4: 'POLYLINE', 5: 'POLYBEZIERTO', 6: 'POLYLINETO',
    7: 'POLYPOLYLINE', 8: 'POLYPOLYGON', 9: 'SETWINDOWEXTEX', 10: 'SETWINDOWORGEX',
    11: 'SETVIEWPORTEXTEX', 12: 'SETVIEWPORTORGEX', 13: 'SETBRUSHORGEX', 14: 'EOF', 15: 'SETPIXELV',
    16: 'SETMAPPERFLAGS', 17: 'SETMAPMODE', 18: 'SETBKMODE', 19: 'SETPOLYFILLMODE', 20: 'SETROP2',
    21: 'SETSTRETCHBLTMODE', 22: 'SETTEXTALIGN', 23: 'SETCOLORADJUSTMENT', 24: 'SETTEXTCOLOR',
    25: 'SETBKCOLOR', 26: 'OFFSETCLIPRGN', 27: 'MOVETOEX', 28: 'SETMETARGN', 29: 'EXCLUDECLIPRECT',
    30: 'INTERSECTCLIPRECT', 31: 'SCALEVIEWPORTEXTEX', 32: 'SCALEWINDOWEXTEX', 33: 'SAVEDC',
    34: 'RESTOREDC', 35: 'SETWORLDTRANSFORM', 36: 'MODIFYWORLDTRANSFORM', 37: 'SELECTOBJECT',
    38: 'CREATEPEN', 39: 'CREATEBRUSHINDIRECT', 40: 'DELETEOBJECT', 41: 'ANGLEARC', 42: 'ELLIPSE',
    43: 'RECTANGLE', 44: 'ROUNDRECT', 45: 'ARC', 46: 'CHORD', 47: 'PIE', 48: 'SELECTPALETTE',
    49: 'CREATEPALETTE', 50: 'SETPALETTEENTRIES', 51: 'RESIZEPALETTE', 52: 'REALIZEPALETTE',
    53: 'EXTFLOODFILL', 54: 'LINETO', 55: 'ARCTO', 56: 'POLYDRAW', 57: 'SETARCDIRECTION',
    58: 'SETMITERLIMIT', 59: 'BEGINPATH', 60: 'ENDPATH', 61: 'CLOSEFIGURE', 62: 'FILLPATH',
    63: 'STROKEANDFILLPATH', 64: 'STROKEPATH', 65: 'FLATTENPATH', 66: 'WIDENPATH',
    67: 'SELECTCLIPPATH', 68: 'ABORTPATH', 70: 'COMMENT', 71: 'FILLRGN', 72: 'FRAMERGN',
    73: 'INVERTRGN', 74: 'PAINTRGN', 75: 'EXTSELECTCLIPRGN', 76: 'BITBLT', 77: 'STRETCHBLT',
    78: 'MASKBLT', 79: 'PLGBLT', 80: 'SETDIBITSTODEVICE', 81: 'STRETCHDIBITS', 82: 'EXTCREATEFONTINDIRECTW',
    83: 'EXTTEXTOUTA', 84: 'EXTTEXTOUTW', 85: 'POLYBEZIER16', 86: 'POLYGON16', 87: 'POLYLINE16',
    88: 'POLYBEZIERTO16', 89: 'POLYLINETO16', 90: 'POLYPOLYLINE16', 91: 'POLYPOLYGON16',
    92: 'POLYDRAW16', 93: 'CREATEMONOBRUSH', 94: 'CREATEDIBPATTERNBRUSHPT', 95: 'EXTCREATEPEN',
    96: 'POLYTEXTOUTA', 97: 'POLYTEXTOUTW', 98: 'SETICMMODE', 99: 'CREATECOLORSPACE',
    100: 'SETCOLORSPACE', 101: 'DELETECOLORSPACE', 102: 'GLSRECORD', 103: 'GLSBOUNDEDRECORD',
    104: 'PIXELFORMAT', 105: 'DRAWESCAPE', 106: 'EXTESCAPE', 108: 'SMALLTEXTOUT',
    109: 'FORCEUFIMAPPING', 110: 'NAMEDESCAPE', 111: 'COLORCORRECTPALETTE', 112: 'SETICMPROFILEA',
    113: 'SETICMPROFILEW', 114: 'ALPHABLEND', 115: 'SETLAYOUT', 116: 'TRANSPARENTBLT',
    118: 'GRADIENTFILL', 119: 'SETLINKEDUFIS', 120: 'SETTEXTJUSTIFICATION', 121: 'COLORMATCHTOTARGETW',
    122: 'CREATECOLORSPACEW',
}

WMF_NAMES = {
    0x0000: 'EOF', 0x001E: 'SAVEDC', 0x0035: 'REALIZEPALETTE', 0x0037: 'SETPALENTRIES', 0x0102: 'SETBKMODE',
    0x0103: 'SETMAPMODE', 0x0104: 'SETROP2', 0x0105: 'SETRELABS', 0x0106: 'SETPOLYFILLMODE',
    0x0107: 'SETSTRETCHBLTMODE', 0x0108: 'SETTEXTCHAREXTRA', 0x0127: 'RESTOREDC', 0x012A: 'INVERTREGION',
    0x012B: 'PAINTREGION', 0x012C: 'SELECTCLIPREGION', 0x012D: 'SELECTOBJECT', 0x012E: 'SETTEXTALIGN',
    0x0139: 'RESIZEPALETTE', 0x0142: 'DIBCREATEPATTERNBRUSH', 0x0149: 'SETLAYOUT', 0x01F0: 'DELETEOBJECT',
    0x01F9: 'CREATEPATTERNBRUSH', 0x0201: 'SETBKCOLOR', 0x0209: 'SETTEXTCOLOR', 0x020A: 'SETTEXTJUSTIFICATION',
    0x020B: 'SETWINDOWORG', 0x020C: 'SETWINDOWEXT', 0x020D: 'SETVIEWPORTORG', 0x020E: 'SETVIEWPORTEXT',
    0x020F: 'OFFSETWINDOWORG', 0x0211: 'OFFSETVIEWPORTORG', 0x0213: 'LINETO', 0x0214: 'MOVETO',
    0x0220: 'OFFSETCLIPRGN', 0x0228: 'FILLREGION', 0x0231: 'SETMAPPERFLAGS', 0x0234: 'SELECTPALETTE',
    0x02FA: 'CREATEPENINDIRECT', 0x02FB: 'CREATEFONTINDIRECT', 0x02FC: 'CREATEBRUSHINDIRECT',
    0x0324: 'POLYGON', 0x0325: 'POLYLINE', 0x0410: 'SCALEWINDOWEXT', 0x0412: 'SCALEVIEWPORTEXT',
    0x0415: 'EXCLUDECLIPRECT', 0x0416: 'INTERSECTCLIPRECT', 0x0418: 'ELLIPSE', 0x0419: 'FLOODFILL',
    0x041B: 'RECTANGLE', 0x041F: 'SETPIXEL', 0x0429: 'FRAMEREGION', 0x0436: 'ANIMATEPALETTE',
    0x0521: 'TEXTOUT', 0x0538: 'POLYPOLYGON', 0x0548: 'EXTFLOODFILL', 0x061C: 'ROUNDRECT',
    0x061D: 'PATBLT', 0x0626: 'ESCAPE', 0x06FF: 'CREATEREGION', 0x0817: 'ARC', 0x081A: 'PIE',
    0x0830: 'CHORD', 0x0922: 'BITBLT', 0x0940: 'DIBBITBLT', 0x0A32: 'EXTTEXTOUT', 0x0B23: 'STRETCHBLT',
    0x0B41: 'DIBSTRETCHBLT', 0x0D33: 'SETDIBTODEV', 0x0F43: 'STRETCHDIB', 0x00F7: 'CREATEPALETTE',
}


def emf_records(data):
    at = 0
    while at + 8 <= len(data):
        kind, size = struct.unpack_from('<II', data, at)
        if size < 8 or at + size > len(data):
            yield at, 'DAMAGED(%d)' % kind, size
            return
        name = EMF_NAMES.get(kind, 'UNKNOWN(%d)' % kind)
        if kind == 70 and size >= 16 and data[at + 12:at + 16] == b'EMF+':
            name = 'COMMENT(EMF+)'
        yield at, name, size
        if kind == 14:
            return
        at += size


def wmf_records(data):
    at = 22 if data[:4] == b'\xd7\xcd\xc6\x9a' else 0
    at += 18
    while at + 6 <= len(data):
        words, function = struct.unpack_from('<IH', data, at)
        size = words * 2
        if size < 6 or at + size > len(data):
            yield at, 'DAMAGED(%#06x)' % function, size
            return
        name = WMF_NAMES.get(function, 'UNKNOWN(%#06x)' % function)
        if function == 0x0626 and size >= 8:
            name = 'ESCAPE(%d)' % struct.unpack_from('<H', data, at + 6)[0]
        yield at, name, size
        if function == 0:
            return
        at += size


def main():
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # quiet when piped into head
    args = sys.argv[1:]
    count = '--count' in args
    for path in [a for a in args if a != '--count']:
        data = open(path, 'rb').read()
        records = list((emf_records if data[40:44] == b' EMF' else wmf_records)(data))
        print('== %s (%d bytes, %d records)' % (path, len(data), len(records)))
        if count:
            totals = {}
            for _, name, _ in records:
                totals[name] = totals.get(name, 0) + 1
            for name, n in sorted(totals.items(), key=lambda item: -item[1]):
                print('%6d %s' % (n, name))
        else:
            for at, name, size in records:
                print('%8d %-24s %d' % (at, name, size))


if __name__ == '__main__':
    main()
