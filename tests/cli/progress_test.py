#!/usr/bin/python3
"""The progress indicator of a long d2o-table run: shown on standard error when that is a
terminal (a pseudo-terminal here), erased at the end, and never part of the table; nothing on a
pipe, nothing with --quiet, nothing when the table itself goes to the terminal.

Usage: progress_test.py D2O_TABLE [STEP]

STEP is the table's step in kPa (default 0.2): a longer step where the command runs slower.
"""

import os
import pty
import re
import subprocess
import sys
import tempfile
import threading

# A second or more of comparison rows on one processor: long enough for the indicator on any
# machine. The command runs on one processor (it computes a long table on as many threads as it
# has processors), so that the table takes as long on every machine.
def table_of_step(step):
    """The arguments of the table 1 to 21000 kPa by step, and its number of rows."""
    hundredths = round(float(step) * 100)
    args = ["saturation-p", "1", "21000", step, "--formulation", "compare", "--format", "csv"]
    return args, (2100000 - 100) // hundredths + 1


def one_processor():
    """Restricts the calling process to the first processor it may run on."""
    os.sched_setaffinity(0, {min(os.sched_getaffinity(0))})


class Run:
    """The command running with standard error (and, if asked, standard output) on a new
    pseudo-terminal or a pipe, standard output otherwise to a file."""

    def __init__(self, command, args, terminal, table_to_terminal=False):
        self.output = tempfile.TemporaryFile()
        if terminal:
            self.master, slave = pty.openpty()
            stdout = slave if table_to_terminal else self.output
            self.process = subprocess.Popen([command, *args], stdout=stdout, stderr=slave,
                                            preexec_fn=one_processor)
            os.close(slave)
            # Read while the command runs, so that a full terminal never holds it up.
            self.terminal_bytes = bytearray()
            self.reader = threading.Thread(target=self.read_terminal)
            self.reader.start()
        else:
            self.master = None
            self.process = subprocess.Popen([command, *args], stdout=self.output,
                                            stderr=subprocess.PIPE, preexec_fn=one_processor)

    def read_terminal(self):
        """Collects what the command writes to the terminal until its last writer closes it."""
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:  # the terminal closed with the last writer
                break
            if not chunk:
                break
            self.terminal_bytes += chunk

    def finish(self):
        """Waits for the end; returns the bytes of standard error (of the terminal) and of the
        output file."""
        if self.master is None:
            err = self.process.stderr.read()
        else:
            self.reader.join()
            err = bytes(self.terminal_bytes)
            os.close(self.master)
        assert self.process.wait() == 0, err[-500:]
        self.output.seek(0)
        return err.decode(), self.output.read()


def main():
    command = sys.argv[1]
    args, total = table_of_step(sys.argv[2] if len(sys.argv) > 2 else "0.2")
    indicator = re.compile(rf"\rd2o-table: saturation-p, (\d+) of {total} rows \((\d+)%\)")
    # All at once: the runs take some seconds each.
    runs = {
        "terminal": Run(command, args, terminal=True),
        "pipe": Run(command, args, terminal=False),
        "quiet": Run(command, args + ["--quiet"], terminal=True),
        "table on the terminal": Run(command, args, terminal=True, table_to_terminal=True),
    }
    results = {name: run.finish() for name, run in runs.items()}

    err, table = results["terminal"]
    shown = indicator.findall(err)
    assert shown, f"no progress on the terminal: {err[:200]!r}"
    for rows, percent in shown:
        assert 0 < int(rows) <= total and int(percent) == int(rows) * 100 // total, (rows, percent)
    counts = [int(rows) for rows, _ in shown]
    assert counts == sorted(counts), counts
    # Erased at the end: blanks over the line, the cursor back at its start.
    assert re.search(r"\r +\r$", err), repr(err[-100:])
    assert indicator.sub("", err).strip() == "", repr(indicator.sub("", err)[:200])

    assert results["pipe"][0] == "", results["pipe"][0][:200]
    assert results["quiet"][0] == "", results["quiet"][0][:200]
    assert "rows (" not in results["table on the terminal"][0]
    # The table is the same bytes however standard error is connected.
    assert table == results["pipe"][1] == results["quiet"][1]
    assert table.count(b"\n") == total + 1
    print(f"{len(shown)} progress lines on the terminal, none elsewhere")
    return 0


if __name__ == "__main__":
    sys.exit(main())
