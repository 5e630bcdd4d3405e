#!/usr/bin/python3
"""An interrupted d2o-table: on SIGINT, SIGTERM or SIGHUP the table ends as a stopped one does,
its rows written whole, JSON closed with its "error" member and one line on standard error, and
then the process ends by that signal; on a terminal the progress line is erased first. The same
signal a second time ends it at once.

Usage: interrupt_test.py D2O_TABLE
"""

import json
import os
import pty
import re
import signal
import subprocess
import sys
import threading
import time

# A table of minutes, interrupted once its first block of output has arrived.
TABLE = ["saturation-p", "1", "21000", "0.01", "--formulation", "compare"]
MESSAGE = re.compile(r"saturation-p: interrupted by (SIG[A-Z]+); (\d+) rows? written\n")
WAIT = 60  # seconds, at most, for the output and for the end


class Run:
    """The command with standard output on a pipe, read as it comes, and standard error on a
    pipe or a new pseudo-terminal."""

    def __init__(self, command, output_format, terminal=False):
        self.out = bytearray()
        self.err = bytearray()
        args = [command, *TABLE, "--format", output_format]
        if terminal:
            master, slave = pty.openpty()
            self.process = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=slave)
            os.close(slave)
            err_reader = self.read_terminal
            self.master = master
        else:
            self.process = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            err_reader = self.read_error
        self.readers = [threading.Thread(target=self.read_output),
                        threading.Thread(target=err_reader)]
        for reader in self.readers:
            reader.start()

    def read_output(self):
        while chunk := self.process.stdout.read1(65536):
            self.out += chunk

    def read_error(self):
        while chunk := self.process.stderr.read1(65536):
            self.err += chunk

    def read_terminal(self):
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:  # the terminal closed with the last writer
                break
            if not chunk:
                break
            self.err += chunk

    def wait_for(self, condition, what):
        deadline = time.monotonic() + WAIT
        while not condition():
            assert self.process.poll() is None, f"the command ended before {what}"
            assert time.monotonic() < deadline, f"no {what} in {WAIT} s"
            time.sleep(0.01)

    def finish(self):
        """Waits for the end; returns the exit status (minus the signal that ended it)."""
        status = self.process.wait(timeout=WAIT)
        for reader in self.readers:
            reader.join()
        return status


def table_of(command, rows, output_format):
    """The output of the whole table of the first rows of TABLE."""
    last = f"{1 + (rows - 1) * 0.01:.2f}"
    args = [command, TABLE[0], TABLE[1], last, *TABLE[3:], "--format", output_format]
    return subprocess.run(args, capture_output=True, check=True).stdout


def check_output(command, where, output_format, out, rows, message):
    """The rows arrived whole: those of the table of as many rows as the message says, in a
    complete document."""
    text = out.decode()
    assert text.endswith("\n"), f"{where}: ends inside a line: {text[-80:]!r}"
    whole = table_of(command, rows, output_format)
    if output_format == "json":
        document = json.loads(text)
        assert document["rows"] == json.loads(whole)["rows"], f"{where}: other rows"
        assert document["error"] == message.rstrip("\n"), (where, document["error"])
    else:
        assert out == whole, f"{where}: not the first {rows} rows of the table"


def main():
    command = sys.argv[1]
    for number, output_format in ((signal.SIGINT, "json"), (signal.SIGTERM, "csv"),
                                  (signal.SIGHUP, "text"), (signal.SIGINT, "csv")):
        where = f"{signal.Signals(number).name} on {output_format}"
        run = Run(command, output_format)
        run.wait_for(lambda: len(run.out) > 0, "output")
        run.process.send_signal(number)
        status = run.finish()
        err = run.err.decode()
        assert status == -number, f"{where}: exit status {status}, stderr {err!r}"
        match = MESSAGE.fullmatch(err)
        assert match and match.group(1) == signal.Signals(number).name, f"{where}: {err!r}"
        check_output(command, where, output_format, run.out, int(match.group(2)), err)

    # On a terminal the progress line is erased before the message.
    run = Run(command, "csv", terminal=True)
    run.wait_for(lambda: b"rows (" in run.err, "progress line")
    run.process.send_signal(signal.SIGINT)
    assert run.finish() == -signal.SIGINT
    err = run.err.decode()
    erased_then_message = r"\r +\r" + MESSAGE.pattern.replace(r"\n", r"\r?\n") + "$"
    assert re.search(erased_then_message, err), repr(err[-200:])

    # A second signal ends a table whose output nobody reads, and which cannot end by itself.
    process = subprocess.Popen([command, *TABLE, "--format", "csv"], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL)
    time.sleep(0.5)  # long enough to fill the pipe and block on it
    process.send_signal(signal.SIGINT)
    time.sleep(0.2)
    assert process.poll() is None, "the first signal ended a table whose output is blocked"
    process.send_signal(signal.SIGINT)
    assert process.wait(timeout=WAIT) == -signal.SIGINT
    process.stdout.close()
    print("interrupted tables end whole, by their signal")
    return 0


if __name__ == "__main__":
    sys.exit(main())
