"""Arrays through the legacy functions, the failed element and its index, the two spellings of
the pressure, and the result classes against the fields of the C++ structs."""

import math
import pathlib
import re
import types

import numpy as np
import pytest

import d2o
from test_arguments import LEGACY_CALLS, MODERN_CALLS, call, call_id, element, leaves, \
    scalar_fields

modern = d2o.iapws2017
HEADERS = pathlib.Path(__file__).resolve().parents[2] / "api" / "include" / "d2o"


def rescaled(args, factors):
    """Each argument times the factors, the first along the rows and the second along the
    columns, so that two arguments broadcast to the shape (2, 3)."""
    keys = list(args)
    if len(keys) == 1:
        return {keys[0]: args[keys[0]] * np.array(factors)}
    return {keys[0]: args[keys[0]] * np.array(factors[0])[:, None],
            keys[1]: args[keys[1]] * np.array(factors[1])}


@pytest.mark.parametrize("name, args", [pytest.param(n, a, id=call_id(d2o, n, a))
                                        for n, a in LEGACY_CALLS])
def test_legacy_arrays_are_the_scalar_calls_element_by_element(name, args):
    factors = [[1.0, 0.99, 0.98], [0.97, 0.96, 0.95]] if len(args) == 1 else [[1.0, 0.99],
                                                                             [1.0, 0.99, 0.98]]
    arrays = rescaled(args, factors)
    result = call(d2o, name, arrays)
    assert {a.shape for a in leaves(result)} == {(2, 3)}
    # The 32-bit values of the tables, as float32.
    assert {a.dtype for a in leaves(result)} == {np.dtype(np.float32)}
    for index in np.ndindex(2, 3):
        one = {key: float(np.broadcast_to(a, (2, 3))[index]) for key, a in arrays.items()}
        scalar = call(d2o, name, one)
        assert element(result, index) == scalar_fields(scalar), index
    # A list is an array, and a 0-d array with numbers stays a Python float or a row.
    assert type(call(d2o, name, {k: np.array(v) for k, v in args.items()})) is type(
        call(d2o, name, args))


# A bad element: the call, the index it has, the error a scalar call gives for that element.
BAD_ELEMENTS = [
    (d2o, "density", {"p": np.array([[1000.0, 1000.0], [1000.0, 30000.0]]), "T": 453.15},
     (1, 1), lambda: d2o.density(30000.0, 453.15)),
    (d2o, "saturation_row_by_temperature", {"T": [450.0, 700.0, 500.0]}, (1,),
     lambda: d2o.saturation_row_by_temperature(700.0)),
    (d2o, "single_phase_row", {"p": [[1000.0], [0.0]], "T": [453.15]}, (1, 0),
     lambda: d2o.single_phase_row(0.0, 453.15)),
    (modern, "state", {"p": [100.0, 2e6], "T": 300.0}, (1,),
     lambda: modern.state(p=2e6, T=300.0)),
    (modern, "helmholtz", {"T": [[300.0, 300.0]], "rho": [900.0, 1e300]}, (0, 1),
     lambda: modern.helmholtz(300.0, 1e300)),
]


@pytest.mark.parametrize("module, name, args, index, scalar", BAD_ELEMENTS,
                         ids=[f"{m.__name__}.{n}" for m, n, *_ in BAD_ELEMENTS])
def test_a_bad_element_is_nan_or_raises_with_its_index(module, name, args, index, scalar):
    with pytest.raises(d2o.Error) as expected:
        scalar()
    with pytest.raises(d2o.Error) as raised:
        call(module, name, args)
    error, alone = raised.value, expected.value
    where = "at index (" + ", ".join(map(str, index)) + (",): " if len(index) == 1 else "): ")
    assert str(error) == where + str(alone)
    assert error.message == where + alone.message
    assert (error.kind, error.code, error.status, error.diagnostic, error.quantity) == (
        alone.kind, alone.code, alone.status, alone.diagnostic, alone.quantity)
    assert error.value == alone.value or math.isnan(error.value) and math.isnan(alone.value)

    result = call(module, name, args, errors="ignore")
    for array in leaves(result):
        bad = array[index]
        if array.dtype.kind == "f":
            assert math.isnan(bad)
        else:  # the range flags False, the phase ""
            assert bad in (False, "")
    # The other elements are computed.
    first = leaves(result)[0]
    assert np.isfinite(np.delete(first.ravel(), np.ravel_multi_index(index, first.shape))).all()


def test_errors_ignore_on_numbers_gives_the_failed_element():
    assert math.isnan(d2o.density(30000.0, 453.15, errors="ignore"))
    row = d2o.saturation_row_by_pressure(P=-1.0, errors="ignore")
    assert all(math.isnan(getattr(row, f)) for f in struct_fields("d2o.h", "BasicSaturationRow"))
    state = modern.state(p=2e6, T=300.0, errors="ignore")
    assert state.phase == "" and not state.mu_extrapolated and math.isnan(state.rho)
    with pytest.raises(ValueError, match="'raise' or 'ignore'"):
        d2o.density([1000.0], 453.15, errors="bogus")


# Each function of a pressure, in both modules, and its other arguments.
PRESSURE_CALLS = [pytest.param(module, name, args, id=call_id(module, name, args))
                  for module, table in [(d2o, LEGACY_CALLS), (modern, MODERN_CALLS)]
                  for name, args in table if "P" in args]


@pytest.mark.parametrize("module, name, args", PRESSURE_CALLS)
def test_the_pressure_is_p_or_P(module, name, args):
    function = getattr(module, name)
    rest = {k: v for k, v in args.items() if k != "P"}
    positional = function(*args.values())
    for spelling in ("p", "P"):
        given = {spelling: args["P"], **rest}
        assert scalar_fields(function(**given)) == scalar_fields(positional), spelling
        # On arrays too.
        assert element(function(**{**given, spelling: [args["P"]]}), 0) == scalar_fields(
            positional)
        with pytest.raises(TypeError) as raised:
            function(**{**given, spelling: "1000"})
        assert str(raised.value).startswith(f"{module.__name__}.{name}() argument '{spelling}'")
    with pytest.raises(TypeError, match="multiple values for argument 'p'"):
        function(p=args["P"], P=args["P"], **rest)
    # help() shows the one signature, with p.
    keys = ", ".join("p" if k == "P" else k for k in args)
    assert function.__text_signature__ == f"({keys}, *, errors='raise')"


@pytest.mark.parametrize("call_text, message", [
    ("d2o.density(1000.0, 453.15, 1.0)", "takes 2 positional arguments but 3 were given"),
    ("d2o.density(1000.0)", "missing required argument 'T'"),
    ("d2o.density(1000.0, p=1000.0, T=453.15)", "got multiple values for argument 'p'"),
    ("d2o.saturation_pressure(t=450.0)", "got an unexpected keyword argument 't'"),
    ("modern.density(q=1.0, T=300.0)", "got an unexpected keyword argument 'q'"),
])
def test_wrong_calls_are_type_errors(call_text, message):
    with pytest.raises(TypeError, match=re.escape(message)):
        eval(call_text)


def struct_fields(header, struct):
    """The members of a struct of a public header, in order, read from the C++ source."""
    text = (HEADERS / header).read_text()
    body = re.search(r"struct " + struct + r" \{(.*?)\n\};", text, re.S).group(1)
    body = re.sub(r"//[^\n]*", "", body)
    names = []
    for declaration in body.split(";"):
        declaration = declaration.strip()
        if declaration:
            names += [n.strip() for n in declaration.split(None, 1)[1].split(",")]
    return names


# Each bound struct: its header and C++ name, the Python class and a call that gives one.
STRUCTS = [
    ("d2o.h", "BasicSaturationRow", d2o.SaturationRow,
     lambda **k: d2o.saturation_row_by_temperature(T=450.0, **k)),
    ("d2o.h", "BasicSinglePhaseRow", d2o.SinglePhaseRow,
     lambda **k: d2o.single_phase_row(1000.0, 450.0, **k)),
    ("d2o.h", "BasicSaturationRow", modern.SaturationRow,
     lambda **k: modern.saturation_row_by_pressure(1000.0, **k)),
    ("d2o.h", "BasicSinglePhaseRow", modern.SinglePhaseRow,
     lambda **k: modern.single_phase_row(1000.0, 450.0, **k)),
    ("iapws2017.h", "State", modern.State, lambda **k: modern.state(T=450.0, x=0.5, **k)),
    ("iapws2017.h", "Saturation", modern.Saturation, lambda **k: modern.saturation(T=450.0, **k)),
    ("iapws2017.h", "ReducedHelmholtz", modern.ReducedHelmholtz,
     lambda **k: modern.helmholtz(450.0, 900.0, **k)),
    ("iapws2017.h", "HelmholtzPart", modern.HelmholtzPart,
     lambda **k: modern.helmholtz(450.0, 900.0, **k).residual),
    ("iapws2017.h", "SaturationDerivatives", modern.SaturationDerivatives,
     lambda **k: modern.saturation_derivatives(T=450.0, **k)),
]


@pytest.mark.parametrize("header, struct, cls, make", STRUCTS,
                         ids=[f"{c.__module__}.{c.__name__}" for _, _, c, _ in STRUCTS])
def test_each_class_has_the_fields_of_its_struct(header, struct, cls, make):
    fields = struct_fields(header, struct)
    value = make()
    assert type(value) is cls
    assert [n for n in dir(value) if not n.startswith("_")] == sorted(fields)
    # The repr shows every field, in the struct's order, each as its attribute's repr.
    assert repr(value) == f"{cls.__name__}(" + ", ".join(
        f"{n}={getattr(value, n)!r}" for n in fields) + ")"
    for name in fields:
        assert getattr(cls, name).__doc__, name


def test_array_results_have_the_fields_of_their_struct():
    states = modern.state(p=[100.0, 2e6], T=300.0, errors="ignore")
    assert isinstance(states, types.SimpleNamespace)
    assert list(vars(states)) == struct_fields("iapws2017.h", "State")
    sat = modern.saturation(T=[300.0, 700.0], errors="ignore")
    assert list(vars(sat)) == struct_fields("iapws2017.h", "Saturation")
    assert list(vars(sat.vapour)) == struct_fields("iapws2017.h", "State")
    assert sat.vapour.phase.tolist() == ["vapour", ""]
    phi = modern.helmholtz([300.0], 900.0)
    assert list(vars(phi)) == struct_fields("iapws2017.h", "ReducedHelmholtz")
    assert list(vars(phi.ideal)) == struct_fields("iapws2017.h", "HelmholtzPart")
    slopes = modern.saturation_derivatives(p=[1000.0])
    assert list(vars(slopes)) == struct_fields("iapws2017.h", "SaturationDerivatives")
    rows = d2o.single_phase_row(1000.0, [450.0])
    assert list(vars(rows)) == struct_fields("d2o.h", "BasicSinglePhaseRow")
