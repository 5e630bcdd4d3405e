"""d2o.iapws2017 transport properties: the releases' verification values, units, refusals,
the transport properties of State objects, arrays."""

import csv
import math
import os
import pathlib

import numpy
import pytest

import d2o
import d2o.iapws2017 as modern

REFERENCE = pathlib.Path(os.environ.get("D2O_REFERENCE_DIR", "")) / "iapws-d2o-transport.csv"


def reference_rows():
    """The rows of the transport reference table, as dicts of their text fields."""
    if not REFERENCE.is_file():
        pytest.skip(f"no reference table {REFERENCE}")
    lines = [line for line in REFERENCE.read_text().splitlines() if not line.startswith("#")]
    return list(csv.DictReader(lines))


def half_unit(printed):
    """Half a unit in the last digit of a printed decimal number."""
    decimals = len(printed) - printed.index(".") - 1 if "." in printed else 0
    return 0.5 * 10.0 ** -decimals


def test_every_verification_value_of_the_releases():
    checked = 0
    for row in reference_rows():
        if not row["set"].startswith("verification"):
            continue
        T = float(row["T_K"])
        prop = row["release_property"]
        if prop == "sigma":
            value = modern.surface_tension(T)
        elif prop == "lambda":
            value = modern.thermal_conductivity(T, float(row["rho_kgm3"]))
        else:
            form = (modern.ViscosityForm.full if row["release_includes_critical"] == "yes"
                    else modern.ViscosityForm.industrial)
            value = modern.viscosity(T, float(row["rho_kgm3"]), form)
        printed = row["release_value"]
        assert abs(value - float(printed)) <= half_unit(printed), (row["set"], T, prop, value)
        checked += 1
    assert checked == 45


def test_reference_states_to_ten_digits():
    """The other states of the table (10 significant digits), 1e-7 where a critical term
    matters."""
    for row in reference_rows():
        if row["set"].startswith("verification") or not row["mu_uPas"]:
            continue
        T, rho = float(row["T_K"]), float(row["rho_kgm3"])
        mu, mu_industrial = float(row["mu_uPas"]), float(row["mu_nocrit_uPas"])
        k, k_background = float(row["lambda_mWmK"]), float(row["lambda_nocrit_mWmK"])
        critical = abs(mu / mu_industrial - 1) > 1e-3 or 1 - k_background / k > 1e-3
        tolerance = 1e-7 if critical else 1e-9
        assert modern.viscosity(T, rho) == pytest.approx(mu, rel=tolerance)
        assert modern.viscosity(T, rho, form=modern.ViscosityForm.industrial) == pytest.approx(
            mu_industrial, rel=1e-9)
        assert modern.thermal_conductivity(T, rho) == pytest.approx(k, rel=tolerance)
        if row["sigma_mNm"]:
            assert modern.surface_tension(T) == pytest.approx(float(row["sigma_mNm"]), rel=1e-9)


def test_dilute_gas_and_units_in_docstrings():
    # R17-20 Table 3 and R18-21 Table 3 at rho = 0, 298.15 K.
    assert modern.viscosity(298.15, 0) == pytest.approx(10.035938, abs=5e-7)
    assert modern.thermal_conductivity(298.15, 0) == pytest.approx(17.7498, abs=5e-5)
    assert "uPa s" in modern.viscosity.__doc__
    assert "mW/(m K)" in modern.thermal_conductivity.__doc__
    assert "mN/m" in modern.surface_tension.__doc__


@pytest.mark.parametrize("call", [
    lambda: modern.surface_tension(643.848),
    lambda: modern.surface_tension(0.0),
    lambda: modern.viscosity(900.0, 1.0),
    lambda: modern.thermal_conductivity(300.0, -1.0),
])
def test_refusals_raise_d2o_error(call):
    with pytest.raises(d2o.Error) as raised:
        call()
    assert raised.value.code == 0
    assert raised.value.message.startswith("iapws2017: ")


def test_states_carry_the_reference_transport_properties():
    """State objects of the saturated and single-phase reference rows: mu (both forms), k,
    sigma, the range flags, and nu, a and Pr as identities."""
    checked = 0
    for row in reference_rows():
        kind, T = row["set"], float(row["T_K"])
        if kind in ("sat-liquid", "sat-vapour"):
            sat = modern.saturation(T=T)
            state = sat.liquid if kind == "sat-liquid" else sat.vapour
            industrial = modern.saturation(T=T, form=modern.ViscosityForm.industrial)
            industrial = industrial.liquid if kind == "sat-liquid" else industrial.vapour
            assert sat.sigma == pytest.approx(float(row["sigma_mNm"]), rel=1e-9)
            assert state.sigma == sat.sigma
        elif kind in ("liquid", "vapour", "supercritical"):
            p = float(row["p_kPa"])
            state = modern.state(p=p, T=T)
            industrial = modern.state(p=p, T=T, form=modern.ViscosityForm.industrial)
            assert math.isnan(state.sigma)
            assert state.mu_extrapolated == (row["valid"] in ("lambda", "none"))
            assert state.k_extrapolated == (row["valid"] in ("mu", "none"))
        else:
            continue
        mu, mu_industrial = float(row["mu_uPas"]), float(row["mu_nocrit_uPas"])
        k, k_background = float(row["lambda_mWmK"]), float(row["lambda_nocrit_mWmK"])
        critical = abs(mu / mu_industrial - 1) > 1e-3 or 1 - k_background / k > 1e-3
        tolerance = 1e-7 if critical else 1e-9
        assert state.mu == pytest.approx(mu, rel=tolerance), (kind, T)
        assert industrial.mu == pytest.approx(mu_industrial, rel=1e-9), (kind, T)
        assert state.k == pytest.approx(k, rel=tolerance), (kind, T)
        assert state.nu == pytest.approx(state.mu / state.rho, rel=1e-15)
        assert state.a == pytest.approx(state.k / (state.rho * state.cp), rel=1e-15)
        assert state.Pr == pytest.approx(state.cp * state.mu / state.k, rel=1e-15)
        checked += 1
    assert checked >= 60


def test_two_phase_and_supercritical_states():
    sat = modern.saturation(T=500.0)
    mixture = modern.state(T=500.0, x=0.5)
    for name in ("mu", "k", "nu", "a", "Pr"):
        assert math.isnan(getattr(mixture, name)), name
    assert mixture.sigma == pytest.approx(sat.sigma, rel=1e-12)
    assert not mixture.mu_extrapolated and not mixture.k_extrapolated
    supercritical = modern.state(p=25000.0, T=700.0)
    assert supercritical.phase == "supercritical"
    assert math.isnan(supercritical.sigma)
    assert supercritical.mu > 0 and supercritical.k > 0
    # Outside both ranges of validity: 300 MPa (k above 250 MPa), 400 K (mu above 373 K there).
    assert modern.state(p=300000.0, T=300.0).k_extrapolated
    assert not modern.state(p=300000.0, T=300.0).mu_extrapolated
    assert modern.state(p=300000.0, T=400.0).mu_extrapolated


def test_arrays_of_states_and_of_the_transport_functions():
    T = numpy.array([300.0, 400.0, 500.0])
    states = modern.state(p=1000.0, T=T)
    for k in range(3):
        one = modern.state(p=1000.0, T=float(T[k]))
        assert states.mu[k] == one.mu and states.k[k] == one.k and states.Pr[k] == one.Pr
        assert states.nu[k] == one.nu and states.a[k] == one.a
        assert states.mu_extrapolated[k] == one.mu_extrapolated
    assert states.mu_extrapolated.dtype == bool
    assert numpy.isnan(states.sigma).all()
    mixtures = modern.state(T=T, x=0.5)
    assert numpy.isnan(mixtures.mu).all() and not numpy.isnan(mixtures.sigma).any()
    sat = modern.saturation(T=T)
    assert sat.sigma == pytest.approx([modern.surface_tension(t) for t in T], rel=1e-15)

    rho = numpy.array([[0.0], [1105.0]])
    mu = modern.viscosity(298.15, rho)
    assert mu.shape == (2, 1)
    assert mu[0, 0] == modern.viscosity(298.15, 0.0)
    assert mu[1, 0] == modern.viscosity(298.15, 1105.0)
    industrial = modern.viscosity(298.15, rho, modern.ViscosityForm.industrial)
    assert industrial[1, 0] == modern.viscosity(298.15, 1105.0, modern.ViscosityForm.industrial)
    assert modern.thermal_conductivity(T, 0.0) == pytest.approx(
        [modern.thermal_conductivity(t, 0.0) for t in T], rel=1e-15)
    sigma = modern.surface_tension(numpy.array([300.0, 700.0]), errors="ignore")
    assert sigma[0] == modern.surface_tension(300.0) and math.isnan(sigma[1])
    with pytest.raises(d2o.Error, match=r"at index \(1,\)"):
        modern.surface_tension(numpy.array([300.0, 700.0]))


@pytest.mark.parametrize("call", [
    lambda: modern.viscosity(True, 1000.0),
    lambda: modern.thermal_conductivity(300.0, "1000"),
    lambda: modern.surface_tension(numpy.array([True, False])),
    lambda: modern.surface_tension(None),
])
def test_transport_functions_refuse_non_numbers(call):
    with pytest.raises(TypeError):
        call()
