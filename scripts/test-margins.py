#!/usr/bin/env python3
"""Prints, for each build tree given, how close its last CTest run came to the tests' timeouts:
the number of tests, the slowest against its timeout, and every test that took more than a fifth
of its timeout (a margin too small for a loaded machine). Exits 0 whatever it finds: a test near
its timeout is reported, not failed.

Usage: test-margins.py BUILD_DIR...

The times come from BUILD_DIR/Testing/Temporary/LastTest.log, the timeouts from the TIMEOUT
properties in the tree's CTest files (the generated GoogleTest lists among them), else the tree's
default (TimeOut in DartConfiguration.tcl).
"""

import pathlib
import re
import sys

# A fifth of the timeout: the margin every test keeps on a loaded two-core machine.
MARGIN = 5

PROPERTIES = re.compile(r"set_tests_properties\(\s*\[(=*)\[(.*?)\]\1\]\s+PROPERTIES\s(.*)")
TIMEOUT = re.compile(r"\bTIMEOUT\s+\"?([0-9.]+)\"?")
DEFAULT_TIMEOUT = re.compile(r"^TimeOut:\s*([0-9.]+)", re.MULTILINE)
TEST_NAME = re.compile(r"^\d+/\d+ Test: (.+)$")
TEST_TIME = re.compile(r"^Test time =\s*([0-9.]+) sec$")


def timeouts_of(tree):
    """The TIMEOUT property of each test of the tree that has one, by name."""
    found = {}
    for path in tree.rglob("*.cmake"):
        if path.name != "CTestTestfile.cmake" and not path.name.endswith("_tests.cmake"):
            continue
        for line in path.read_text(errors="replace").splitlines():
            match = PROPERTIES.match(line.strip())
            if match:
                timeout = TIMEOUT.search(match.group(3))
                if timeout:
                    found[match.group(2)] = float(timeout.group(1))
    return found


def times_of(log):
    """The time of each test of the last run, by name, in the order they ended."""
    times = {}
    name = None
    for line in log.read_text(errors="replace").splitlines():
        match = TEST_NAME.match(line)
        if match:
            name = match.group(1)
            continue
        match = TEST_TIME.match(line)
        if match and name is not None:
            times[name] = float(match.group(1))
            name = None
    return times


def report(tree):
    """One line on the tree's last run, and a line for each test too close to its timeout."""
    log = tree / "Testing" / "Temporary" / "LastTest.log"
    if not log.is_file():
        print(f"{tree}: no test run")
        return
    dart = tree / "DartConfiguration.tcl"
    default = 1500.0
    if dart.is_file():
        match = DEFAULT_TIMEOUT.search(dart.read_text(errors="replace"))
        if match:
            default = float(match.group(1))
    timeouts = timeouts_of(tree)
    times = times_of(log)
    if not times:
        print(f"{tree}: no test run")
        return
    shares = sorted(((seconds / timeouts.get(name, default), name, seconds)
                     for name, seconds in times.items()), reverse=True)
    close = [s for s in shares if s[0] > 1 / MARGIN]
    share, name, seconds = shares[0]
    print(f"{tree}: {len(times)} tests, the slowest against its timeout {name} "
          f"({seconds:.1f} s of {timeouts.get(name, default):.0f} s, {share:.0%}); "
          f"{len(close) or 'none'} above a fifth of the timeout")
    for share, name, seconds in close:
        print(f"    {name}: {seconds:.1f} s of {timeouts.get(name, default):.0f} s ({share:.0%})")


def main():
    for tree in sys.argv[1:]:
        report(pathlib.Path(tree))
    return 0


if __name__ == "__main__":
    sys.exit(main())
