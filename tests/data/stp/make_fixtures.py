#!/usr/bin/env python3
"""Writes the system file fixtures of this folder: good.stp and one damaged copy per kind of damage.

Run it from anywhere; the files land beside this script. tst_systemfile checks good.stp against
the content described here, so change both together.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# Per match: mixed, tip "1", tip "0", tip "2".
PATTERN = [
    (1, 1, 1, 1),  # 1: mixed, all three tips
    (0, 1, 1, 0),  # 2: fixed "10"
    (1, 1, 0, 1),  # 3: mixed, "1" and "2"
] + [(0, 1, 0, 0)] * 7 + [  # 4-10: fixed "1"
    (0, 0, 0, 0),  # 11: nothing allowed
    (0, 1, 1, 1),  # 12: fixed "102"
    (0, 0, 0, 1),  # 13: fixed "2"
]
GUARANTEE = 1                  # "12"
RANGES = (2, 0, 1, 9, 3, 4)    # min "1", min "0", min "2", max "1", max "0", max "2"

# Codes: 1 "" 2 "1" 3 "0" 4 "2" 5 "10" 6 "12" 7 "02" 8 "102"
RECORDS = [
    ([2, 5, 4, 2, 2, 2, 2, 2, 2, 2, 1, 8, 4], 1),
    ([3, 5, 2, 2, 2, 2, 2, 2, 2, 2, 1, 8, 4], 0),
    ([4, 5, 4, 6, 7, 2, 2, 2, 2, 2, 1, 8, 4], 0x2A),  # any flag byte but 0 is selected
]
MARK = 131313


def header(count, mark=MARK):
    out = bytearray()
    for p in PATTERN:
        out += bytes(p)
    out += bytes([GUARANTEE, *RANGES, 0])
    out += struct.pack('<ii', count, mark)
    assert len(out) == 68
    return out


def records(recs=RECORDS):
    out = bytearray()
    for codes, flag in recs:
        out += bytes(codes) + bytes([flag])
    return out


def with_code(rec, match, code):
    recs = [(list(c), f) for c, f in RECORDS]
    recs[rec][0][match - 1] = code
    return records(recs)


good = header(len(RECORDS)) + records()
files = {
    'good.stp': good,
    'empty.stp': b'',
    'short_header.stp': good[:67],
    'bad_mark.stp': header(len(RECORDS), MARK - 1) + records(),
    'negative_count.stp': header(-1),
    # 68 + 14 * count wraps round to 82 in 32-bit arithmetic: one record follows.
    'negative_count_wrapping.stp': header(-2147483647) + records(RECORDS[:1]),
    'count_above_capacity.stp': header(400003),
    'short_file.stp': good[:-1],
    'long_file.stp': good + b'\x00',
    'count_too_small.stp': header(2) + records(),
    'bad_code_0.stp': header(len(RECORDS)) + with_code(2, 13, 0),
    'bad_code_9.stp': header(len(RECORDS)) + with_code(0, 1, 9),
    'bad_code_255.stp': header(len(RECORDS)) + with_code(1, 7, 255),
}

for name, data in files.items():
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(data)
