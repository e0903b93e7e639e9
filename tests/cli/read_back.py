#!/usr/bin/env python3
"""Reads morvane-cli's files for other tools back as those tools do, with Python's csv and json
modules, and compares them value by value: plain CSV against JSON Lines, both against the sheet's
CSV, a merged SatNOGS export against the station recording it came from.
Usage: read_back.py MORVANE_CLI TEST_DATA_FOLDER"""
import csv
import io
import json
import math
import re
import subprocess
import sys

cli, data = sys.argv[1], sys.argv[2]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*arguments):
    done = subprocess.run([cli, "--locale", "C", *arguments], capture_output=True, check=True)
    return done.stdout.decode("utf-8")


def plain_rows(text):
    rows = list(csv.reader(io.StringIO(text, newline="")))
    return rows[0], rows[1:]


def number(cell):
    return None if cell == "" else float(cell)


network = data + "/satnogs-2026.json"
records = [json.loads(line) for line in run("--satnogs", "--jsonl", "-", network).splitlines()]
check(len(records) == 55, "55 records")
time_form = re.compile(r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$")
for kind, first, end in (("EPS", 0, 50), ("UHF", 50, 64)):
    header, rows = plain_rows(run("--satnogs", "--csv-format", "plain",
                                  "--csv" if kind == "EPS" else "--csv-uhf", "-", network))
    sheet = list(csv.reader(io.StringIO(run("--satnogs", "--csv" if kind == "EPS" else "--csv-uhf",
                                            "-", network), newline=""), delimiter=";"))
    own = [r for r in records if r["kind"] == kind]
    check(header[:2] == ["time_utc", "record"], kind + " first columns")
    check(len(header) == 2 + end - first, kind + " column count")
    check(len(rows) == len(own) == len(sheet) - 1, kind + " record count")
    captions = list(own[0]["values"].keys())
    check(len(captions) == end - first, kind + " channels in JSON")
    for column, caption in zip(header[2:], captions):
        check(column == caption or column.startswith(caption + " ["), "header " + column)
    for row, record, sheet_row in zip(rows, own, sheet[1:]):
        check(time_form.match(row[0]) is not None and row[0] == record["time_utc"], "time " + row[0])
        check(int(row[1]) == record["record"], "record number")
        check(record["stations"] >= max(1, len(record["observers"])), "stations")
        values = list(record["values"].values())
        sheet_cells = sheet_row[first if kind == "EPS" else 0:][:end - first]
        for cell, value, sheet_cell in zip(row[2:], values, sheet_cells):
            check(number(cell) == value, "plain %r against JSON %r" % (cell, value))
            if value is not None and sheet_cell != "":
                check(math.isclose(float(sheet_cell), value, abs_tol=0.005 + 1e-9 * abs(value)),
                      "sheet %s against %r" % (sheet_cell, value))

# The merged export gives the records of the recording that its frames came from.
for option in ("--csv", "--csv-uhf"):
    from_network = run("--satnogs", "--csv-format", "plain", option, "-", network)
    from_station = run("--kiss", "--csv-format", "plain", option, "-", data + "/grsatellites-2026.kss")
    check(plain_rows(from_network) == plain_rows(from_station), option + ": the same records")

for failure in failures[:20]:
    print("FAILED:", failure)
print("%d failures" % len(failures))
sys.exit(1 if failures else 0)
