#!/usr/bin/python3
"""An interrupted d2o: on SIGINT, SIGTERM or SIGHUP the program ends by that signal, with no
message, and what reached the pipe on its standard output ends at a line end: the dialogue, the
heading and whole rows of the table, never part of a row, even when the signal comes while a
write waits on the full pipe.

Usage: interrupt_test.py D2O
"""

import os
import re
import signal
import subprocess
import sys
import time

# The saturation table by temperature from 4 to 370 deg.C by 0.01: 36601 rows.
ANSWERS = b"a\nt\n4\n370\n.01\nn\n"
FIRST_HUNDREDTHS, ROWS = 400, 36601
# What comes before the first row (the dialogue's texts, as tests/app/dialogue_test.cpp has them):
# the menu, the prompts of the answers, each flushed before its read, and the table's heading.
DIALOGUE = (b"\r\n         D2O PROPERTIES\r\n\r\n     A. Saturation tables\r\n"
            b"     B. Superheated/subcooled table\r\n\r\nSelect (A/B): [A] "
            b"Temperature or Pressure-based (T/P): [T] "
            b"Initial Temp. (deg.C):   Final Temp. (deg.C):    Step Temp. (deg.C): "
            b"\r\n\r\n                   SATURATION TABLE FOR D2O BASED ON TEMPERATURE\r\n\r\n"
            b" DEG.C   Psat(KPa)      Vf (m3/Kg)  Vg        Hf (KJ/Kg) Hg      Uf (KJ/Kg) Ug")
# A row's fields, after its carriage-control blank, from the row format
# (1X,F7.2,1X,F9.3,3X,F9.7,F12.6,2(3X,F7.2,3X,F6.1)): (blanks before, width, decimals).
FIELDS = ((0, 7, 2), (1, 9, 3), (3, 9, 7), (0, 12, 6), (3, 7, 2), (3, 6, 1), (3, 7, 2), (3, 6, 1))
ROW_LENGTH = sum(blanks + width for blanks, width, _ in FIELDS)  # 79 characters
WAIT = 5  # seconds, at most, for the end of a run
SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)


def restore_signals():
    """The child's signals at their defaults, whatever the test itself inherited."""
    signal.pthread_sigmask(signal.SIG_UNBLOCK, SIGNALS)
    for number in SIGNALS:
        signal.signal(number, signal.SIG_DFL)


def check_row(where, index, row):
    """Row index of the table has the layout of the row format, for the temperature of the row."""
    assert len(row) == ROW_LENGTH, f"{where}: row {index} has {len(row)} characters: {row!r}"
    column = 0
    for blanks, width, decimals in FIELDS:
        assert row[column:column + blanks] == " " * blanks, f"{where}: row {index}: {row!r}"
        column += blanks
        field = row[column:column + width]
        assert re.fullmatch(rf" *-?\d*\.\d{{{decimals}}}", field), f"{where}: row {index}: {row!r}"
        column += width
    hundredths = FIRST_HUNDREDTHS + index
    expected = f"{hundredths // 100}.{hundredths % 100:02d}".rjust(7)
    assert row[:7] == expected, f"{where}: row {index} is at {row[:7]!r}, not {expected!r}"


def interrupted_run(command, number, after, pause):
    """The output of d2o read from a pipe 4 KiB a millisecond to its end, and its exit status,
    when the signal number is sent after that many bytes have arrived; with pause, the reading
    stops a while before the signal and after it, so that the signal comes while the program
    waits in a write to the full pipe."""
    process = subprocess.Popen([command], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, preexec_fn=restore_signals)
    process.stdin.write(ANSWERS)
    process.stdin.close()
    out = bytearray()
    fd = process.stdout.fileno()
    signalled = False
    while chunk := os.read(fd, 4096):
        out += chunk
        if not signalled and len(out) >= after:
            time.sleep(0.05 * pause)
            process.send_signal(number)
            signalled = True
            time.sleep(0.05 * pause)
        time.sleep(0.001)
    assert signalled, f"the output ended at {len(out)} bytes, before the signal"
    status = process.wait(timeout=WAIT)
    err = process.stderr.read()
    process.stdout.close()
    process.stderr.close()
    return bytes(out), status, err


def main():
    command = sys.argv[1]
    whole = subprocess.run([command], input=ANSWERS, capture_output=True, check=True,
                           timeout=WAIT, preexec_fn=restore_signals).stdout
    # Bytes received before the signal, and whether the reading stops first.
    cases = ((signal.SIGINT, 100_000, True), (signal.SIGTERM, 300_000, True),
             (signal.SIGHUP, 500_000, True), (signal.SIGINT, 200_000, False))
    for number, after, pause in cases:
        where = f"{signal.Signals(number).name} after {after} bytes" + (" and a pause" * pause)
        out, status, err = interrupted_run(command, number, after, pause)
        assert status == -number, f"{where}: exit status {status}"
        assert err == b"", f"{where}: standard error {err!r}"
        assert whole.startswith(out), f"{where}: not the bytes of the whole table"
        assert out.startswith(DIALOGUE), f"{where}: the dialogue is {out[:len(DIALOGUE)]!r}"
        rows = out[len(DIALOGUE):]
        assert rows.startswith(b"\r\n") and rows.endswith(b"\r\n"), (
            f"{where}: ends inside a line: {out[-100:]!r}")
        lines = rows[2:-2].decode().split("\r\n")
        assert 0 < len(lines) < ROWS, f"{where}: {len(lines)} rows of {ROWS}"
        for index, row in enumerate(lines):
            check_row(where, index, row)
    print("interrupted tables end at a line end, by their signal")
    return 0


if __name__ == "__main__":
    sys.exit(main())
