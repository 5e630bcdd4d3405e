"""One rule for the arguments of both modules, d2o and d2o.iapws2017: real numbers (Python float
and int, NumPy integer and floating scalars and 0-d arrays; in d2o.iapws2017 also arrays of
them) are taken, anything else is a TypeError naming the function, the argument and the type;
an int beyond the doubles is an OverflowError; errors= is 'raise' or 'ignore'."""

import decimal
import fractions
import os
import re
import subprocess
import sys
import types

import numpy as np
import pytest

import d2o

modern = d2o.iapws2017

# Valid arguments of every function of d2o (and of d2o.iapws2017, which has the same names),
# all whole numbers that float16 holds exactly, so that every kind of number below can give them.
LEGACY_CALLS = [
    ("saturation_pressure", {"T": 450.0}),
    ("saturation_temperature", {"P": 1000.0}),
    ("density", {"P": 1000.0, "T": 450.0}),
    ("internal_energy", {"P": 1000.0, "T": 450.0}),
    ("enthalpy", {"P": 1000.0, "T": 450.0}),
    ("entropy", {"P": 1000.0, "T": 450.0}),
    ("saturated_liquid_volume", {"T": 450.0}),
    ("saturated_vapour_volume", {"T": 450.0}),
    ("saturated_liquid_enthalpy", {"T": 450.0}),
    ("saturated_vapour_enthalpy", {"T": 450.0}),
    ("saturation_row_by_temperature", {"T": 450.0}),
    ("saturation_row_by_pressure", {"P": 1000.0}),
    ("single_phase_row", {"P": 1000.0, "T": 450.0}),
]
MODERN_CALLS = LEGACY_CALLS + [
    ("state", {"p": 1000.0, "T": 450.0}),
    ("state", {"T": 450.0, "rho": 900.0}),
    ("state", {"p": 1000.0, "h": 1500.0}),
    ("state", {"p": 1000.0, "s": 4.0}),
    ("state", {"p": 1000.0, "x": 1.0}),
    ("state", {"T": 450.0, "x": 1.0}),
    ("saturation", {"T": 450.0}),
    ("saturation", {"p": 1000.0}),
    ("helmholtz", {"T": 450.0, "rho": 900.0}),
    ("viscosity", {"T": 450.0, "rho": 900.0}),
    ("thermal_conductivity", {"T": 450.0, "rho": 900.0}),
    ("surface_tension", {"T": 450.0}),
    ("saturation_derivatives", {"T": 450.0}),
    ("saturation_derivatives", {"p": 1000.0}),
    ("derivative", {"p": 1000.0, "T": 450.0}),
    ("derivative", {"p": 1000.0, "h": 3000.0}),
]
# The arguments before the numbers: the quantities of a derivative, (dh/dp)_T.
LEADING = {"derivative": ("h", "p", "T")}
CALLS = [(d2o, name, args) for name, args in LEGACY_CALLS] + [
    (modern, name, args) for name, args in MODERN_CALLS]


def call_id(module, name, args):
    return f"{module.__name__}.{name}({', '.join(args)})"


def calls(modules=(d2o, modern)):
    return [pytest.param(module, name, args, id=call_id(module, name, args))
            for module, name, args in CALLS if module in modules]


def arguments(modules=(d2o, modern)):
    """Every argument of every call: (module, name, args, key)."""
    return [pytest.param(module, name, args, key, id=f"{call_id(module, name, args)}-{key}")
            for module, name, args in CALLS if module in modules for key in args]


def call(module, name, args, **changed):
    return getattr(module, name)(*LEADING.get(name, ()), **{**args, **changed})


def fields(result):
    """A result as nested tuples: a float by its bits (NaN equal to NaN), a NumPy array by its
    shape, dtype and bytes, an object or namespace by its attributes."""
    if isinstance(result, float):
        return ("float", result.hex())
    if isinstance(result, (bool, str)):
        return result
    if isinstance(result, np.ndarray):
        return (result.shape, result.dtype.str, result.tobytes())
    names = (sorted(vars(result)) if isinstance(result, types.SimpleNamespace)
             else [n for n in dir(result) if not n.startswith("_")])
    return (type(result).__name__, tuple((n, fields(getattr(result, n))) for n in names))


def element(result, index):
    """The element at index of an array result (an array or a namespace of arrays), as fields()
    gives the scalar result."""
    if isinstance(result, np.ndarray):
        return fields(result[index].item())
    return tuple((n, element(getattr(result, n), index)) for n in sorted(vars(result)))


def scalar_fields(result):
    """fields() without the type names, to compare with element()."""
    if isinstance(result, (float, bool, str)):
        return fields(result)
    names = [n for n in dir(result) if not n.startswith("_")]
    return tuple((n, scalar_fields(getattr(result, n))) for n in names)


def leaves(result):
    """The arrays of an array result."""
    if isinstance(result, np.ndarray):
        return [result]
    return [a for value in vars(result).values() for a in leaves(value)]


def test_the_table_has_every_function():
    for module, table in [(d2o, LEGACY_CALLS), (modern, MODERN_CALLS)]:
        functions = {name for name in dir(module) if callable(getattr(module, name))
                     and not name[0].isupper() and not name.startswith("_")}
        assert functions == {name for name, _ in table}, module.__name__


# Kinds of real numbers, each made from a float holding a whole number: each gives the result
# of the float itself, a scalar (a 0-d array is a number as NumPy's own functions take it).
REAL_NUMBERS = [
    ("int", int),
    ("int subclass", lambda v: type("Int", (int,), {})(int(v))),
    ("numpy.float64", np.float64),
    ("numpy.float32", np.float32),
    ("numpy.float16", np.float16),
    ("numpy.longdouble", np.longdouble),
    ("numpy.int64", lambda v: np.int64(int(v))),
    ("numpy.int32", lambda v: np.int32(int(v))),
    ("numpy.uint16", lambda v: np.uint16(int(v))),
    ("0-d float64 array", np.array),
    ("0-d float32 array", lambda v: np.array(v, dtype=np.float32)),
    ("0-d int array", lambda v: np.array(int(v))),
]


@pytest.mark.parametrize("kind, make", REAL_NUMBERS, ids=[k for k, _ in REAL_NUMBERS])
@pytest.mark.parametrize("module, name, args, key", arguments())
def test_real_numbers_give_the_float_result(module, name, args, key, kind, make):
    expected = call(module, name, args)
    result = call(module, name, args, **{key: make(args[key])})
    assert type(result) is type(expected)
    assert fields(result) == fields(expected)


@pytest.mark.parametrize("module, name, args", calls())
def test_all_0d_arrays_give_a_scalar(module, name, args):
    expected = call(module, name, args)
    result = call(module, name, {key: np.array(value) for key, value in args.items()})
    assert type(result) is type(expected) and np.ndim(result) == 0
    assert fields(result) == fields(expected)


# Anything else, with the type name the message gives; never the value.
NOT_NUMBERS = [
    ("bool", lambda v: True, "bool"),
    ("numpy.bool_", lambda v: np.bool_(True), "numpy.bool"),
    ("complex", lambda v: complex(v, 0), "complex"),
    ("numpy.complex128", lambda v: np.complex128(v + 50j), "numpy.complex128"),
    ("Decimal", decimal.Decimal, "Decimal"),
    ("Fraction", fractions.Fraction, "Fraction"),
    ("str", str, "str"),
    ("bytes", lambda v: str(v).encode(), "bytes"),
    ("None", lambda v: None, "NoneType"),
    ("object", lambda v: object(), "object"),
    ("0-d complex array", lambda v: np.array(v + 50j), "complex128"),
    ("0-d object array", lambda v: np.array(v, dtype=object), "object"),
    ("bool array", lambda v: np.array([True, False]), "bool"),
    ("object array", lambda v: np.array([v], dtype=object), "object"),
    ("list of str", lambda v: [str(v)], "list"),
    ("list of a huge int", lambda v: [10**400], "list"),
]
TYPE_ERRORS = [pytest.param(module, name, args, key, made, shown,
                            id=f"{call_id(module, name, args)}-{key}-{kind}")
               for module, name, args in CALLS for key in args
               for kind, made, shown in NOT_NUMBERS
               # saturation(T=None) means no T given.
               if not (name.startswith("saturation") and kind == "None")]


def assert_short_message(message, module, name, key):
    assert message.startswith(f"{module.__name__}.{name}() argument '{key}'"), message
    assert len(message) < 150 and not re.search(r"\d{20}", message), message


@pytest.mark.parametrize("module, name, args, key, made, shown", TYPE_ERRORS)
def test_anything_else_is_a_type_error(module, name, args, key, made, shown):
    with pytest.raises(TypeError) as raised:
        call(module, name, args, **{key: made(args[key])})
    message = str(raised.value)
    assert_short_message(message, module, name, key)
    expected = "a real number" if module is d2o else "a real number or an array of them"
    assert f"must be {expected}, not " in message and shown in message, message


@pytest.mark.parametrize("huge", [10**400, -10**400, 2**1024], ids=["10**400", "-10**400",
                                                                     "2**1024"])
@pytest.mark.parametrize("module, name, args, key", arguments())
def test_an_int_beyond_the_doubles_is_an_overflow_error(module, name, args, key, huge):
    with pytest.raises(OverflowError) as raised:
        call(module, name, args, **{key: huge})
    message = str(raised.value)
    assert_short_message(message, module, name, key)
    assert message.endswith(": int too large to convert to float")


def test_ints_within_the_doubles_are_numbers():
    # 2**1000 is a double: beyond the floats of the legacy tables it is infinite, as a float
    # argument that large is; d2o.iapws2017 refuses it as any temperature out of its range.
    with pytest.raises(d2o.Error) as raised:
        d2o.saturation_pressure(2**1000)
    assert raised.value.kind == d2o.ErrorKind.invalid_argument
    with pytest.raises(d2o.Error) as raised:
        modern.saturation_pressure(2**1000)
    assert raised.value.kind == d2o.ErrorKind.temperature_out_of_range


MODERN = [pytest.param(name, args, id=call_id(modern, name, args)) for name, args in MODERN_CALLS]
BAD_ERRORS = [
    (None, TypeError, "NoneType"),
    (b"ignore", TypeError, "bytes"),
    (1, TypeError, "int"),
    ("bogus", ValueError, "'bogus'"),
    ("IGNORE", ValueError, "'IGNORE'"),
    ("x" * 100000, ValueError, "'" + "x" * 30 + "'..."),
]


@pytest.mark.parametrize("errors, exception, shown", BAD_ERRORS,
                         ids=["None", "bytes", "int", "bogus", "IGNORE", "long"])
@pytest.mark.parametrize("name, args", MODERN)
def test_errors_is_raise_or_ignore(name, args, errors, exception, shown):
    with pytest.raises(exception) as raised:
        call(modern, name, args, errors=errors)
    assert str(raised.value) == (f"d2o.iapws2017.{name}() argument 'errors' must be 'raise' or "
                                 f"'ignore', not {shown}")


@pytest.mark.parametrize("name, args", MODERN)
def test_errors_takes_its_two_values_and_str_subclasses(name, args):
    expected = fields(call(modern, name, args))
    for errors in ("raise", "ignore", type("Str", (str,), {})("ignore")):
        assert fields(call(modern, name, args, errors=errors)) == expected
    # Out of range: raised, or NaN.
    bad = {key: -1.0 for key in args}
    with pytest.raises(d2o.Error):
        call(modern, name, bad)
    assert all(np.isnan(value) for _, value in flat(call(modern, name, bad, errors="ignore"))
               if isinstance(value, float))


def flat(result, prefix=""):
    if isinstance(result, (float, bool, str)):
        return [(prefix, result)]
    return [item for n in dir(result) if not n.startswith("_")
            for item in flat(getattr(result, n), prefix + "." + n)]


@pytest.mark.parametrize("form", ["full", None, 0, d2o.ErrorKind.no_phase],
                         ids=["str", "None", "int", "other enum"])
@pytest.mark.parametrize("call_form", [
    lambda form: modern.state(p=1000.0, T=450.0, form=form),
    lambda form: modern.saturation(T=450.0, form=form),
    lambda form: modern.viscosity(450.0, 900.0, form),
    lambda form: modern.viscosity(450.0, 900.0, form=form),
], ids=["state", "saturation", "viscosity", "viscosity-keyword"])
def test_form_is_a_viscosity_form(call_form, form):
    with pytest.raises(TypeError, match=r"\(\) argument 'form' must be a "
                                        r"d2o\.iapws2017\.ViscosityForm, not "):
        call_form(form)


def rescaled(value, factors):
    return value * np.array(factors)


@pytest.mark.parametrize("name, args", MODERN)
def test_arrays_broadcast_as_before(name, args):
    keys = list(args)
    # The first argument down, the second across: (2, 1) with (3,) is (2, 3); one argument of
    # shape (2, 3) is itself.
    if len(keys) == 2:
        arrays = {keys[0]: rescaled(args[keys[0]], [[1.0], [0.99]]),
                  keys[1]: rescaled(args[keys[1]], [1.0, 0.99, 0.98])}
    else:
        arrays = {keys[0]: rescaled(args[keys[0]], [[1.0, 0.99, 0.98], [0.97, 0.96, 0.95]])}
    result = call(modern, name, arrays)
    assert {a.shape for a in leaves(result)} == {(2, 3)}
    for index in np.ndindex(2, 3):
        one = {key: float(np.broadcast_to(a, (2, 3))[index]) for key, a in arrays.items()}
        assert element(result, index) == scalar_fields(call(modern, name, one)), index


@pytest.mark.parametrize("shapes, shape", [
    (((), (1,)), (1,)),
    (((1,), ()), (1,)),
    (((), (2, 3)), (2, 3)),
    (((1,), (1,)), (1,)),
    (((0,), ()), (0,)),
    (((4, 1, 1), (3, 2)), (4, 3, 2)),
], ids=["0-d with 1-d", "1-d with 0-d", "0-d with 2-d", "1-d", "empty", "3-d"])
@pytest.mark.parametrize("name, args", MODERN)
def test_an_array_anywhere_gives_arrays_of_the_broadcast_shape(name, args, shapes, shape):
    values = {key: np.full(s, value) for (key, value), s in zip(args.items(), shapes)}
    if len(args) == 1:
        values = {key: np.full(shape, value) for key, value in args.items()}
    result = call(modern, name, values)
    assert {a.shape for a in leaves(result)} == {shape}
    if 0 not in shape:
        assert element(result, (0,) * len(shape)) == scalar_fields(call(modern, name, args))


def test_lists_and_arrays_of_ints_are_arrays_of_numbers():
    assert modern.density([1000, 2000], 450).tolist() == [
        modern.density(1000.0, 450.0), modern.density(2000.0, 450.0)]
    assert modern.density(np.array([1000], dtype=np.uint16), np.float32(450)).tolist() == [
        modern.density(1000.0, 450.0)]
    assert modern.saturation_pressure((450, 460.0)).shape == (2,)


def test_numbers_need_no_numpy():
    # Neither module imports NumPy for numbers: with NumPy unavailable, both take floats and
    # ints and refuse the rest as ever.
    code = "\n".join([
        "import sys",
        "sys.modules['numpy'] = None",
        "import decimal, d2o",
        "print(d2o.saturation_pressure(450) == d2o.saturation_pressure(450.0))",
        "print(d2o.iapws2017.state(p=1000, T=450.0).phase)",
        "try: d2o.density(1000.0, decimal.Decimal(450))",
        "except TypeError as e: print(e)",
        "try: d2o.iapws2017.density(1000.0, 450.0, errors=None)",
        "except TypeError as e: print(e)",
    ])
    result = subprocess.run([sys.executable, "-B", "-c", code], capture_output=True, text=True,
                            env=os.environ, check=True)
    assert result.stdout.splitlines() == [
        "True",
        "liquid",
        "d2o.density() argument 'T' must be a real number, not decimal.Decimal",
        "d2o.iapws2017.density() argument 'errors' must be 'raise' or 'ignore', not NoneType",
    ]
