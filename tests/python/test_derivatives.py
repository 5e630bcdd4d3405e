"""d2o.iapws2017.derivative, the named coefficients of State and saturation_derivatives against
central differences of the formulation at 50 digits (tests/data, written by
tests/tools/iapws2017_derivatives.py), on arrays; and what they refuse."""

import csv
import math
import os
import pathlib

import numpy as np
import pytest

import d2o

modern = d2o.iapws2017
DATA = pathlib.Path(os.environ.get("D2O_TEST_DATA", ""))
QUANTITIES = ("p", "T", "rho", "v", "u", "h", "s")
TOLERANCE = 1e-9  # relative


def rows(name):
    path = DATA / name
    if not path.is_file():
        pytest.skip(f"no data file {path}")
    with open(path, newline="") as f:
        return list(csv.DictReader(line for line in f if not line.startswith("#")))


def assert_close(actual, expected, what):
    actual, expected = np.asarray(actual), np.asarray(expected)
    bad = np.abs(actual - expected) > TOLERANCE * np.abs(expected)
    assert not bad.any(), (what, actual[bad], expected[bad])


def test_every_derivative_on_arrays_of_states():
    table = rows("iapws2017-derivatives.csv")
    pairs = {}
    for row in table:
        pairs.setdefault((row["b"], row["c"]), []).append(row)
    assert len(pairs) == 40
    for (b, c), states in pairs.items():
        p = np.array([float(r["p"]) for r in states])
        T = np.array([float(r["T"]) for r in states])
        for a in QUANTITIES:
            expected = [float(r["d" + a]) for r in states]
            assert_close(modern.derivative(a, b, c, p=p, T=T), expected, (a, b, c))


def test_a_derivative_of_numbers_and_of_other_pairs():
    row = next(r for r in rows("iapws2017-derivatives.csv") if (r["b"], r["c"]) == ("p", "T"))
    p, T = float(row["p"]), float(row["T"])
    value = modern.derivative("h", "p", "T", p=p, T=T)
    assert isinstance(value, float)
    assert_close(value, float(row["dh"]), "(dh/dp)_T")
    s = modern.state(p=p, T=T)
    for pair in ({"T": s.T, "rho": s.rho}, {"p": p, "h": s.h}, {"p": p, "s": s.s}):
        assert_close(modern.derivative("h", "p", "T", **pair), float(row["dh"]), pair)


def test_named_coefficients_of_every_state():
    table = rows("iapws2017-coefficients.csv")
    states = modern.state(p=[float(r["p"]) for r in table], T=[float(r["T"]) for r in table])
    for name in ("rho", "kappa_T", "alpha_p", "mu_JT", "isentropic_exponent",
                 "internal_pressure"):
        assert_close(getattr(states, name), [float(r[name]) for r in table], name)
    one = modern.state(p=float(table[0]["p"]), T=float(table[0]["T"]))
    assert "kappa_T=" in repr(one) and "internal_pressure=" in repr(one)


def test_slopes_along_the_saturation_curve():
    table = [r for r in rows("iapws2017-saturation-derivatives.csv") if r["by"] == "T"]
    slopes = modern.saturation_derivatives(T=[float(r["T"]) for r in table])
    for name in ("dp_dT", "drho_liquid_dT", "drho_vapour_dT", "dh_liquid_dp", "dh_vapour_dp"):
        assert_close(getattr(slopes, name), [float(r[name]) for r in table], name)
    by_pressure = modern.saturation_derivatives(p=float(table[2]["p"]))
    assert_close(by_pressure.dp_dT, float(table[2]["dp_dT"]), "dp/dT by pressure")
    assert isinstance(by_pressure, modern.SaturationDerivatives)


def test_two_phase_states_and_bad_quantities_are_refused():
    with pytest.raises(d2o.Error) as error:
        modern.derivative("h", "p", "T", p=1000.0, x=0.5)
    assert error.value.kind == d2o.ErrorKind.no_phase
    assert error.value.quantity == "vapour_fraction" and error.value.value == 0.5
    assert "saturation_derivatives()" in str(error.value)
    mixed = modern.derivative("h", "p", "T", p=1000.0, x=[0.0, 0.5], errors="ignore")
    assert math.isfinite(mixed[0]) and math.isnan(mixed[1])
    assert math.isnan(modern.state(p=1000.0, x=0.5).kappa_T)
    with pytest.raises(ValueError, match="rho cannot vary while v is held"):
        modern.derivative("h", "rho", "v", p=1000.0, T=300.0)
    with pytest.raises(ValueError, match="h cannot vary while h is held"):
        modern.derivative("u", "h", "h", p=1000.0, T=300.0)
    with pytest.raises(ValueError, match="argument 'of' must be one of"):
        modern.derivative("cp", "p", "T", p=1000.0, T=300.0)
    with pytest.raises(TypeError, match="argument 'holding' must be one of"):
        modern.derivative("h", "p", None, p=1000.0, T=300.0)
    with pytest.raises(TypeError, match="derivative\\(\\) takes one pair of keywords"):
        modern.derivative("h", "p", "T", p=1000.0)
    with pytest.raises(TypeError, match="saturation_derivatives\\(\\) takes either T or p"):
        modern.saturation_derivatives()
