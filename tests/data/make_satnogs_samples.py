#!/usr/bin/env python3
"""Writes satnogs-2026.csv and satnogs-2026.json beside this script: the packets of
grsatellites-2026.kss as SatNOGS DB would export them, each heard by one to three stations up to
25 s apart, the copies shuffled, with a few entries that cannot be read. The packet of no bytes
is left out (SatNOGS DB keeps no empty frame). Run once; the tests read the files it wrote."""
import datetime
import json
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
STATIONS = ["DL4PD-JN58td", "M0XYZ-IO91", "JA1ABC-PM95", "VK5QI-PF95"]


def unescape(piece):
    """KISS un-escaping in one pass from left to right; an FESC before anything else stays."""
    out, i = bytearray(), 0
    while i < len(piece):
        if piece[i] == 0xDB and i + 1 < len(piece) and piece[i + 1] in (0xDC, 0xDD):
            out.append(0xC0 if piece[i + 1] == 0xDC else 0xDB)
            i += 2
        else:
            out.append(piece[i])
            i += 1
    return bytes(out)


def kiss_packets(path):
    data = open(path, "rb").read()
    pieces, current = [], bytearray()
    for b in data:
        if b == 0xC0:
            if current:
                pieces.append(bytes(current))
            current = bytearray()
        else:
            current.append(b)
    time_ms, packets = None, []
    for piece in pieces:
        frame = unescape(piece)
        if frame[0] == 9:
            time_ms = int.from_bytes(frame[1:9], "big")
        elif len(frame) > 1:
            packets.append((time_ms, frame[1:]))
    return packets


def main():
    rng = random.Random(2026)
    copies = []
    for time_ms, packet in kiss_packets(os.path.join(HERE, "grsatellites-2026.kss")):
        heard = rng.sample(STATIONS, rng.randint(1, 3))
        for k, station in enumerate(heard):
            late_ms = 0 if k == 0 else rng.randint(1000, 25000)
            copies.append((time_ms + late_ms, station, packet))
    rng.shuffle(copies)

    def utc(ms):
        return datetime.datetime.fromtimestamp(ms / 1000, datetime.timezone.utc)

    lines = []
    for i, (ms, _, packet) in enumerate(copies):
        text = packet.hex().upper() if i % 2 else packet.hex()
        lines.append(utc(ms).strftime("%Y-%m-%d %H:%M:%S") + "|" + text + ("\r\n" if i % 5 == 0 else "\n"))
    lines.insert(7, "2026-11-28 09:41:07|0105020\n")
    lines.insert(20, "this line holds no frame at all\n")
    with open(os.path.join(HERE, "satnogs-2026.csv"), "w", newline="") as f:
        f.writelines(lines)

    results = []
    for i, (ms, station, packet) in enumerate(sorted(copies, key=lambda c: -c[0])):
        stamp = utc(ms).strftime("%Y-%m-%dT%H:%M:%S") + (".%03dZ" % (ms % 1000) if i % 2 else "Z")
        results.append({"sat_id": "MORV-0001-0002-0003-0004", "norad_cat_id": 99999,
                        "transmitter": "UHF", "app_source": "network", "decoded": "",
                        "frame": packet.hex().upper(), "observer": station,
                        "timestamp": stamp})
    results.insert(11, {"frame": "0105", "observer": "VK5QI-PF95"})
    page = {"count": len(results), "next": None, "previous": None, "results": results}
    with open(os.path.join(HERE, "satnogs-2026.json"), "w") as f:
        json.dump(page, f, indent=1)
        f.write("\n")


main()
