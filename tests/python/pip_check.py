"""The module as pip installed it into a virtual environment: imported from there, its version
and its declared dependency; then the README's example (argument 3): a state of the reference
tables and a refused one."""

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
# The state of the reference table iapws2017-d2o-single-phase.csv at 100 kPa, 300 K
# (rho = 1104.06044981 kg/m3, h = 97.10046488 kJ/kg, s = 0.3364835209 kJ/(kg K)); at 1e6 kPa
# ice VI, above its melting pressure at 300 K, 634530 (1 - 1.276026 (1 - (300/275.748)^4)) kPa
# = 959203.5938 kPa.
expected = [
    f"d2o {version}",
    "liquid: rho = 1104.0604 kg/m3, h = 97.1005 kJ/kg, s = 0.33648 kJ/(kg K)",
    "error solid_phase: iapws2017: p = 1000000 kPa, T = 300 K is solid (ice VI): its melting "
    "pressure at 300 K is 959203.5938 kPa",
    "  refused pressure 1000000.0, limit 959203.6",
]
assert output.getvalue().splitlines() == expected, output.getvalue()
print("pip_check: the installed module passed")
