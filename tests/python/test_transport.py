"""d2o.iapws2017 transport properties: the releases' verification values, units, refusals."""

import csv
import os
import pathlib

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
