"""The module as pip installed it into a virtual environment: imported from there, its version
and its declared dependency; then the README's example (argument 3) on a verification point of
the release, IAPWS R16-17(2018) Table 7, and a refused state."""

import contextlib
import importlib.metadata
import io
import pathlib
import runpy
import sys

import d2o

version, environment, example = sys.argv[1], pathlib.Path(sys.argv[2]).resolve(), sys.argv[3]

assert environment in pathlib.Path(d2o.__file__).resolve().parents, d2o.__file__
assert d2o.__version__ == version, d2o.__version__
assert importlib.metadata.version("d2o") == version
assert importlib.metadata.requires("d2o") == ["numpy"], importlib.metadata.requires("d2o")

output = io.StringIO()
with contextlib.redirect_stdout(output):
    runpy.run_path(example)
# Table 7 at T = 500 K, rho = 46.26 mol/dm3: p = 0.835329492e1 MPa, w = 0.117888631e4 m/s,
# printed to the release's digits; the refusal: the formulation's range ends at 825 K.
expected = [
    f"d2o {version}",
    "p = 8353.29492 kPa, w = 1178.88631 m/s, liquid",
    "d2o.Error (temperature_out_of_range): iapws2017: temperature 900 K outside 210 to 825 K",
]
assert output.getvalue().splitlines() == expected, output.getvalue()
print("pip_check: the installed module passed")
