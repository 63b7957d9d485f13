#!/usr/bin/env python3
"""Writes fuzz/corpus/font/tiny: a TrueType font of a few glyphs (a box, a triangle with curves,
and a glyph built from both) with a character map, metrics and a kerning pair. Small enough for
the fuzzer to mutate quickly; every table the glyph reader uses is present."""
import struct
import sys

def simple_glyph(points, ends):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    out = struct.pack('>hhhhh', len(ends), min(xs), min(ys), max(xs), max(ys))
    out += b''.join(struct.pack('>H', e) for e in ends) + struct.pack('>H', 0)
    out += bytes(1 if on else 0 for (_, _, on) in points)
    px = py = 0
    dx = b''
    dy = b''
    for x, y, _ in points:
        dx += struct.pack('>h', x - px)
        dy += struct.pack('>h', y - py)
        px, py = x, y
    return out + dx + dy

def composite_glyph(parts, box):
    out = struct.pack('>hhhhh', -1, *box)
    for i, (glyph, dx, dy) in enumerate(parts):
        flags = 0x0001 | 0x0002 | (0x0020 if i + 1 < len(parts) else 0)
        out += struct.pack('>HHhh', flags, glyph, dx, dy)
    return out

def pad(b):
    return b + b'\0' * (-len(b) % 4)

box = simple_glyph([(100, 0, 1), (100, 700, 1), (500, 700, 1), (500, 0, 1)], [3])
tri = simple_glyph([(50, 0, 1), (300, 800, 0), (550, 0, 1), (300, 200, 0)], [3])
both = composite_glyph([(1, 0, 0), (2, 600, 0)], (50, 0, 1150, 800))
glyphs = [b'', box, tri, both]  # 0 is the missing glyph, empty
glyf = b''
loca = []
for g in glyphs:
    loca.append(len(glyf))
    glyf += pad(g)
loca.append(len(glyf))

# '?' maps to the box, 'A' to the triangle, 'B' to the composite; the rest to the empty glyph.
segments = [(63, 63, 1), (65, 66, 2), (0xFFFF, 0xFFFF, 0)]
seg = len(segments)
ends = b''.join(struct.pack('>H', e) for (_, e, _) in segments)
starts = b''.join(struct.pack('>H', s) for (s, _, _) in segments)
deltas = b''.join(struct.pack('>H', (g - s) & 0xFFFF) for (s, _, g) in segments)
ranges = b'\0\0' * seg
search = 2 ** (seg.bit_length() - 1) * 2
sub = struct.pack('>HHHHHHH', 4, 0, 0, seg * 2, search, (search // 2).bit_length() - 1, seg * 2 - search)
sub += ends + b'\0\0' + starts + deltas + ranges
sub = sub[:2] + struct.pack('>H', len(sub)) + sub[4:]
cmap = struct.pack('>HH', 0, 1) + struct.pack('>HHI', 3, 1, 12) + sub

head = struct.pack('>IIIIHHqqhhhhHHhhh', 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, 1000, 0, 0, 0, 0, 1150, 800, 0, 8, 2, 0, 0)
hhea = struct.pack('>IhhhHhhhhhhhhhhhH', 0x00010000, 800, -200, 0, 1200, 0, 0, 1150, 1, 0, 0, 0, 0, 0, 0, 0, 3)
hmtx = struct.pack('>HhHhHh', 0, 0, 600, 100, 600, 50) + struct.pack('>h', 50)
maxp = struct.pack('>IH', 0x00005000, len(glyphs))
kern = struct.pack('>HH', 0, 1) + struct.pack('>HHH', 0, 6 + 8 + 6, 1) + struct.pack('>HHHH', 1, 6, 0, 0) + struct.pack('>HHh', 2, 3, -80)
locadata = b''.join(struct.pack('>I', o) for o in loca)
head = head[:50] + struct.pack('>h', 1) + head[52:]

tables = sorted({b'cmap': cmap, b'glyf': glyf, b'head': head, b'hhea': hhea, b'hmtx': hmtx,
                 b'kern': kern, b'loca': locadata, b'maxp': maxp}.items())
offset = 12 + 16 * len(tables)
directory = struct.pack('>IHHHH', 0x00010000, len(tables), 0, 0, 0)
body = b''
for tag, data in tables:
    directory += tag + struct.pack('>III', 0, offset + len(body), len(data))
    body += pad(data)
open(sys.argv[1] if len(sys.argv) > 1 else 'fuzz/corpus/font/tiny', 'wb').write(directory + body)
