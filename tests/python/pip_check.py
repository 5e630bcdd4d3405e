"""The module as pip installed it into a virtual environment: imported from there, its version
and its declared dependency; then the README's example (argument 3), a state and a refused one,
which prints what the C and Fortran examples print (argument 4)."""

import contextlib
import importlib.metadata
import io
import pathlib
import runpy
import sys

import d2o

version, environment = sys.argv[1], pathlib.Path(sys.argv[2]).resolve()
example, expected = sys.argv[3], pathlib.Path(sys.argv[4]).read_text()

assert environment in pathlib.Path(d2o.__file__).resolve().parents, d2o.__file__
assert d2o.__version__ == version, d2o.__version__
assert importlib.metadata.version("d2o") == version
assert importlib.metadata.requires("d2o") == ["numpy"], importlib.metadata.requires("d2o")

output = io.StringIO()
with contextlib.redirect_stdout(output):
    runpy.run_path(example)
assert output.getvalue() == expected, output.getvalue()
print("pip_check: the installed module passed")
