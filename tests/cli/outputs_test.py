#!/usr/bin/python3
"""Every JSON document and every CSV file d2o-table writes, read as a user's tools read them.

For every table kind and formulation, on ranges that complete, that stop in the heading, in the
middle of the table or at their first row, and that are empty: the JSON parses with Python's
json module (NaN and Infinity refused), has the rows of the CSV, and ends with an "error"
member that is the standard-error line exactly when the table stopped; the CSV, read with
Python's csv module, is its header line and its rows, all of one field count.

Usage: outputs_test.py D2O_TABLE
"""

import csv
import io
import json
import subprocess
import sys

FORMULATIONS = ("legacy", "iapws2017", "compare")

# The arguments of each kind's tables: complete, stopping in the middle, at the first row, and
# ranges with no row (refused: nothing written, exit status 2); the single-phase pressures also
# stop in the heading of one formulation or other
# (no legacy saturation temperature above 21660 kPa or below 0.67 kPa; IAPWS-2017 refuses less
# than 1e-140 kPa, where the ideal gas's cp and w are no longer finite, and more than 1200 MPa).
TABLES = {
    "saturation-t": [
        ["20", "40", "10"],
        ["360", "380", "1"],
        ["3.8", "3.82", "0.01"],
        ["370.6", "370.75", "0.01"],
        ["0", "10", "1"],
        ["400", "390", "-5"],
        ["10", "0", "1"],
    ],
    "saturation-p": [
        ["100", "1000", "100"],
        ["20000", "22000", "500"],
        ["0.5", "1", "0.1"],
        ["0", "1", "1"],
        ["21661", "21700", "10"],
        ["10", "0", "1"],
    ],
    "single-phase": [
        ["1000", "150", "200", "5"],
        ["10000", "310.02", "310.06", "0.01"],
        ["1000", "360", "380", "5"],
        ["1", "540", "560", "5"],
        ["1000", "0", "10", "1"],
        ["30000", "100", "200", "50"],
        ["0.01", "100", "200", "50"],
        ["0", "20", "30", "5"],
        ["1200001", "20", "30", "5"],
        ["1e-140", "350", "550", "100"],
        ["1e-150", "350", "550", "100"],
        ["1e-50", "350", "550", "100"],
        ["1000", "200", "100", "5"],
    ],
}


def refuse_constant(name):
    raise ValueError(f"not JSON: {name}")


def run(args):
    return subprocess.run(args, capture_output=True, text=True)


def check(command, kind, args, formulation, seen):
    base = [command, kind, *args, "--formulation", formulation, "--format"]
    where = " ".join([kind, *args, "--formulation", formulation])
    csv_run = run(base + ["csv"])
    json_run = run(base + ["json"])
    text_run = run(base + ["text"])
    assert csv_run.returncode in (0, 1, 2), f"{where}: exit {csv_run.returncode}: {csv_run.stderr}"
    for other in (json_run, text_run):
        assert other.returncode == csv_run.returncode and other.stderr == csv_run.stderr, where
    if csv_run.returncode == 2:
        assert csv_run.stdout == json_run.stdout == text_run.stdout == "", where
        assert "the range has no row" in csv_run.stderr, f"{where}: {csv_run.stderr}"
        seen.setdefault((kind, formulation), set()).add("refused")
        return

    rows = list(csv.reader(io.StringIO(csv_run.stdout, newline="")))
    assert rows, f"{where}: no CSV header"
    header = rows[0]
    assert not header[0].startswith("#"), f"{where}: {header}"
    assert all(len(row) == len(header) for row in rows), f"{where}: field counts differ"

    document = json.loads(json_run.stdout, parse_constant=refuse_constant)
    assert document["table"] == kind, where
    names = [field.split(" (")[0] for field in header]
    assert [list(row) for row in document["rows"]] == [names] * len(document["rows"]), where
    assert len(document["rows"]) == len(rows) - 1, where
    stopped = csv_run.returncode == 1
    if stopped:
        assert document["error"] == csv_run.stderr.rstrip("\n"), where
        assert csv_run.stderr.count("\n") == 1, where
    else:
        assert "error" not in document and csv_run.stderr == "", where
    assert stopped or document["rows"], f"{where}: an empty table"
    in_heading = stopped and text_run.stdout == ""
    outcome = ("stops in the heading" if in_heading
               else "stops at once" if stopped and not document["rows"]
               else "stops mid-table" if stopped
               else "complete")
    seen.setdefault((kind, formulation), set()).add(outcome)


def main():
    command = sys.argv[1]
    seen = {}
    for kind, tables in TABLES.items():
        for args in tables:
            for formulation in FORMULATIONS:
                check(command, kind, args, formulation, seen)
    # Every way a table can stop, in every table kind and formulation.
    for (kind, formulation), outcomes in seen.items():
        expected = {"complete", "refused", "stops mid-table", "stops at once"}
        if kind == "single-phase":
            expected.add("stops in the heading")
        missing = expected - outcomes
        assert not missing, f"{kind} {formulation}: no table that {missing}"
    print(f"{sum(len(t) for t in TABLES.values()) * len(FORMULATIONS)} tables: JSON and CSV read")
    return 0


if __name__ == "__main__":
    sys.exit(main())
