"""The d2o Python module: the values the program prints, its errors as d2o.Error, the units."""

import contextlib
import io
import math
import os
import pathlib
import runpy
import struct
import threading

import pytest

import d2o

GOLDEN = pathlib.Path(os.environ.get("D2O_GOLDEN_DIR", ""))

# 273.15 as the 32-bit float the tables convert with, K.
ZERO_CELSIUS = 273.149993896484375

LN = "LN of non-positive argument "
SQRT = "SQRT of negative argument "


def golden_rows(dialogue, header):
    """The fields of the table rows after the column header line that starts with `header`."""
    path = GOLDEN / f"{dialogue}.out"
    if not path.is_file():
        pytest.skip(f"no golden dialogue {path}")
    lines = path.read_bytes().decode("ascii").split("\r\n")
    start = next(i for i, line in enumerate(lines) if line.startswith(header)) + 1
    rows = []
    for line in lines[start:]:
        if not line:
            break
        rows.append(line.split())
    return rows


def assert_printed(values, printed):
    """Each value shows as the printed field: within half a unit of its last shown digit, which
    is the last decimal or, for large values, the seventh significant digit."""
    assert len(values) == len(printed)
    for value, field in zip(values, printed):
        if field.startswith("*"):
            continue  # the field overflowed
        decimals = len(field) - field.index(".") - 1
        integer_digits = math.floor(math.log10(abs(value))) + 1 if value else 0
        unit = 10.0 ** max(-decimals, integer_digits - 7)
        assert abs(value - float(field)) <= 0.5 * unit * (1 + 1e-6), (value, field)


def as_float32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def saturation_fields(first, second, r):
    return [first, second, r.liquid_volume, r.vapour_volume, r.liquid_enthalpy,
            r.vapour_enthalpy, r.liquid_internal_energy, r.vapour_internal_energy]


@pytest.mark.parametrize("dialogue", ["sat-temperature-first-pass",
                                      "sat-temperature-correlation-to-eos"])
def test_saturation_by_temperature_is_the_printed_table(dialogue):
    for printed in golden_rows(dialogue, " DEG.C   Psat(KPa)"):
        T = float(printed[0]) + ZERO_CELSIUS
        r = d2o.saturation_row_by_temperature(T)
        assert_printed(saturation_fields(r.temperature - ZERO_CELSIUS, r.pressure, r), printed)
        assert d2o.saturation_pressure(T) == r.pressure
        assert d2o.saturated_liquid_volume(T) == r.liquid_volume
        assert d2o.saturated_vapour_volume(T) == r.vapour_volume
        assert d2o.saturated_liquid_enthalpy(T) == r.liquid_enthalpy
        assert d2o.saturated_vapour_enthalpy(T) == r.vapour_enthalpy


def test_saturation_by_pressure_is_the_printed_table():
    rows = golden_rows("sat-pressure-eos-band", " P(KPa)   Tsat (C)")
    for P, printed in zip(range(5000, 12001, 1000), rows, strict=True):
        r = d2o.saturation_row_by_pressure(P)
        assert_printed(saturation_fields(r.pressure, r.temperature - ZERO_CELSIUS, r), printed)
        assert d2o.saturation_temperature(P) == r.temperature


def test_single_phase_is_the_printed_table():
    P = 1000.0
    for printed in golden_rows("single-phase-across-saturation", " DEG.C   V, m3/Kg"):
        T = float(printed[0]) + ZERO_CELSIUS
        r = d2o.single_phase_row(P, T)
        assert_printed([r.temperature - ZERO_CELSIUS, r.volume, r.enthalpy, r.internal_energy,
                        r.entropy], printed)
        assert_printed([1 / d2o.density(P, T)], printed[1:2])
        assert d2o.internal_energy(P, T) == r.internal_energy
        assert d2o.enthalpy(P, T) == r.enthalpy
        assert d2o.entropy(P, T) == r.entropy


Kind = d2o.ErrorKind


@pytest.mark.parametrize("call, valid, code, message, diagnostic, kind, reason", [
    (lambda: d2o.saturation_pressure(700.0), lambda: d2o.saturation_pressure(500.0), 2105, LN,
     "*** TEMP.   700.00 DEG. K OUT OF RANGE IN PSD2O ***", Kind.temperature_out_of_range,
     "temperature 700 K is above the saturation curve's upper end, the critical temperature "
     "643.89 K"),
    (lambda: d2o.saturation_pressure(200), lambda: d2o.saturation_pressure(500.0), 2105, LN,
     "*** TEMP.   200.00 DEG. K OUT OF RANGE IN PSD2O ***", Kind.temperature_out_of_range,
     "temperature 200 K is below the saturation curve's lower end, 276.949 K"),
    (lambda: d2o.saturation_temperature(0.0), lambda: d2o.saturation_temperature(100.0), 2105,
     LN, "", Kind.pressure_out_of_range, "pressure 0 kPa is not above 0"),
    (lambda: d2o.density(21700.0, 600.0), lambda: d2o.density(20000.0, 600.0), 2104, SQRT,
     "*** NO GUESS IN RHOD2O SUBR ***  P(KPa),T(K)=\n     21700.0000000       600.0000000",
     Kind.pressure_out_of_range,
     "pressure 21700 kPa is above the tables' highest pressure, 21660.1 kPa"),
    (lambda: d2o.saturated_vapour_enthalpy(250.0), lambda: d2o.saturated_vapour_enthalpy(300.0),
     2105, LN, "*** TEMP.   250.00 DEG. K OUT OF RANGE IN PSD2O ***",
     Kind.temperature_out_of_range,
     "temperature 250 K is below the saturation curve's lower end, 276.949 K"),
    (lambda: d2o.density(1000.0, math.nan), lambda: d2o.density(1000.0, 500.0), 2136,
     "REAL Indefinite (uninitialized or previous error)", "", Kind.invalid_argument,
     "temperature nan K is not a finite number"),
])
def test_errors_carry_the_report_and_the_cause_and_the_module_goes_on(
        call, valid, code, message, diagnostic, kind, reason):
    before = valid()
    with pytest.raises(d2o.Error) as raised:
        call()
    error = raised.value
    assert isinstance(error, Exception)
    assert (error.code, error.message, error.status, error.diagnostic) == (
        code, message, 0, diagnostic)
    assert error.kind == kind
    assert str(error) == reason
    assert valid() == before


# What was refused, as numbers: the quantity, the value and the limit it passed.
@pytest.mark.parametrize("call, quantity, value, limit", [
    (lambda: d2o.saturation_pressure(200.0), "temperature", 200.0, 276.949),
    (lambda: d2o.density(21700.0, 600.0), "pressure", 21700.0, 21660.1),
    (lambda: d2o.saturation_temperature(0.0), "pressure", 0.0, 0.0),
    (lambda: d2o.density(21638.0, 643.81), None, math.nan, math.nan),
    (lambda: d2o.iapws2017.state(p=100.0, x=1.5), "vapour_fraction", 1.5, 1.0),
    (lambda: d2o.iapws2017.state(p=1e-150, T=633.15), "pressure", 1e-150, 1e-140),
    (lambda: d2o.iapws2017.state(T=300.0, rho=1e-200), "density", 1e-200, 1e-150),
    (lambda: d2o.iapws2017.density([100.0, 2e6], 300.0), "pressure", 2e6, 1.2e6),
])
def test_errors_say_what_was_refused_as_numbers(call, quantity, value, limit):
    with pytest.raises(d2o.Error) as raised:
        call()
    error = raised.value
    assert error.quantity == quantity

    def same(a, b):
        return (math.isnan(a) and math.isnan(b)) or a == pytest.approx(b, rel=1e-7)
    assert same(error.value, value) and same(error.limit, limit), (error.value, error.limit)
    assert error.ice is None


# A solid state names its ice as data: 1000 MPa at 280 K lies above the melting curve of ice VI
# (685637.4963 kPa there, the release's equation), 100 MPa at 248.15 K above the sublimation
# curve of ice Ih (0.04564453407 kPa).
@pytest.mark.parametrize("p, T, ice, limit", [
    (1e6, 280.0, "VI", 685637.4963),
    (1e5, 248.15, "Ih", 0.04564453407),
])
def test_a_solid_state_names_its_ice(p, T, ice, limit):
    with pytest.raises(d2o.Error) as raised:
        d2o.iapws2017.state(p=p, T=T)
    error = raised.value
    assert error.kind == d2o.ErrorKind.solid_phase
    assert (error.ice, error.quantity, error.value) == (ice, "pressure", p)
    assert error.limit == pytest.approx(limit, rel=1e-9)


@pytest.mark.parametrize("call", [
    lambda: d2o.saturation_pressure(True),
    lambda: d2o.density(False, 500.0),
    lambda: d2o.saturation_pressure("500"),
    lambda: d2o.saturation_pressure(None),
    lambda: d2o.iapws2017.saturation_pressure(True),
    lambda: d2o.iapws2017.single_phase_row(1000.0, "500"),
    lambda: d2o.iapws2017.density(1000.0, [True, False]),
    lambda: d2o.iapws2017.state(p=True, T=500.0),
])
def test_booleans_and_non_numbers_are_type_errors(call):
    with pytest.raises(TypeError):
        call()


def test_integers_are_numbers():
    assert d2o.saturation_pressure(500) == d2o.saturation_pressure(500.0)


def test_no_answer_from_the_starting_zeros():
    # A fresh thread's routines start with remembered arguments 0 and 0: P = 0, T = 0 must be
    # refused like any pressure not above 0, not answered from them.
    errors = []

    def first_calls():
        for function in (d2o.density, d2o.entropy):
            try:
                function(0.0, 0.0)
            except d2o.Error as error:
                errors.append((error.code, error.kind))

    thread = threading.Thread(target=first_calls)
    thread.start()
    thread.join()
    assert errors == [(2104, d2o.ErrorKind.pressure_out_of_range)] * 2


def test_failed_density_is_not_remembered():
    valid = d2o.density(20000.0, 600.0)
    for _ in range(2):
        with pytest.raises(d2o.Error) as raised:
            d2o.density(21700.0, 600.0)
        assert raised.value.code == 2104
    assert d2o.density(20000.0, 600.0) == valid


def test_modern_refusal_is_an_error_with_code_zero():
    with pytest.raises(d2o.Error) as raised:
        d2o.iapws2017.saturation_pressure(700.0)
    assert raised.value.code == 0
    assert raised.value.message == (
        "iapws2017: saturation temperature 700 K outside 276.969 to 643.8469 K")
    assert str(raised.value) == raised.value.message
    assert raised.value.kind == d2o.ErrorKind.temperature_out_of_range


def test_units_are_kelvin_and_kilopascal():
    # The single-phase heading at 1000 kPa shows the saturation temperature as 180.38 C.
    assert d2o.saturation_temperature(P=1000.0) == pytest.approx(180.38 + 273.15, abs=0.005)
    # The modern saturation pressure at 450 K (reference table: 921.2121047 kPa) in the same
    # units as the legacy one, which lies within a few tenths of a per cent of it.
    modern = d2o.iapws2017.saturation_pressure(T=450.0)
    assert modern == pytest.approx(921.2121047, rel=1e-9)
    assert d2o.saturation_pressure(T=450.0) == pytest.approx(modern, rel=5e-3)
    # A legacy value is a 32-bit float; a modern one is a double.
    assert as_float32(d2o.saturation_pressure(450.0)) == d2o.saturation_pressure(450.0)
    assert as_float32(modern) != modern


# d2o.iapws2017 has the 13 functions of d2o, state, saturation and helmholtz, viscosity,
# thermal_conductivity and surface_tension, and derivative and saturation_derivatives.
@pytest.mark.parametrize("scope, count", [(d2o, 13), (d2o.iapws2017, 21)])
def test_every_function_says_its_units(scope, count):
    functions = [name for name in dir(scope)
                 if callable(getattr(scope, name)) and not name[0].isupper()
                 and not name.startswith("_")]
    assert len(functions) == count
    for name in functions:
        doc = getattr(scope, name).__doc__
        assert any(unit in doc for unit in ("kPa", " K", "kg/m3", "m3/kg", "kJ/kg")), name
    assert "code" in d2o.Error.__doc__


def test_readme_example():
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        runpy.run_path(str(pathlib.Path(__file__).with_name("readme_example.py")))
    assert out.getvalue() == (
        "v = 0.0010168 m3/kg, h = 739.6 kJ/kg\n"
        "error 2104 pressure_out_of_range - pressure 30000 kPa is above the tables' highest "
        "pressure, 21660.1 kPa\n"
        # iapws2017-d2o-flash.csv at 1000 kPa: h' = 739.5445075, h'' = 2574.501979 kJ/kg,
        # Tsat = 453.494397 K, so x = (1500 - h') / (h'' - h').
        "two-phase, x = 0.4144, T = 453.49 K\n")
