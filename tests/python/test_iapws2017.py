"""d2o.iapws2017: every property of a state from any input pair, the release's verification
values, the flash and cold-liquid references, the solid states refused, and NumPy arrays."""

import csv
import math
import os
import pathlib
import re
import threading

import numpy as np
import pytest

import d2o

modern = d2o.iapws2017
REFERENCE = pathlib.Path(os.environ.get("D2O_REFERENCE_DIR", ""))
M = 20.027508  # g/mol: the release's molar values are per mol


def reference_rows(name):
    path = REFERENCE / name
    if not path.is_file():
        pytest.skip(f"no reference file {path}")
    with open(path, newline="") as f:
        return list(csv.DictReader(line for line in f if not line.startswith("#")))


def verification_value(row):
    table, T, prop = row["table"], float(row["T_K"]), row["property"]
    if table == "6":
        phi = modern.helmholtz(T, float(row["rho_mol_dm3"]) * M)
        part = phi.ideal if prop.startswith("phi0") else phi.residual
        return getattr(part, prop[5:] or "phi")
    if table == "7":
        s = modern.state(T=T, rho=float(row["rho_mol_dm3"]) * M)
        return {"p": s.p / 1000, "cv": s.cv * M, "w": s.w, "s": s.s * M}[prop]
    sat = modern.saturation(T=T)
    return {"p_sat": sat.p / 1000, "rho_liq": sat.liquid.rho / M, "rho_vap": sat.vapour.rho / M,
            "h_liq": sat.liquid.h * M, "h_vap": sat.vapour.h * M, "s_liq": sat.liquid.s * M,
            "s_vap": sat.vapour.s * M}[prop]


def test_every_verification_value():
    rows = reference_rows("iapws2017-d2o-verification.csv")
    assert len(rows) == 77
    for row in rows:
        expected = float(row["value"])
        tolerance = (0.5 * 10 ** (math.floor(math.log10(abs(expected))) - int(row["digits"]) + 1)
                     if row["digits"] else 0)
        assert abs(verification_value(row) - expected) <= tolerance, row


def test_flash_reference_by_every_pair():
    for row in reference_rows("iapws2017-d2o-flash.csv"):
        p, T = float(row["p_kPa"]), float(row["T_K"])
        v, h, s = float(row["v_m3kg"]), float(row["h_kJkg"]), float(row["s_kJkgK"])
        two_phase = row["x"] not in ("liquid", "vapour")
        states = [modern.state(p=p, h=h), modern.state(p=p, s=s)]
        if two_phase:
            x = float(row["x"])
            states += [modern.state(p=p, x=x), modern.state(T=T, x=x)]
            if 0 < x < 1:
                for state in states:
                    assert state.phase == "two-phase" and state.x == pytest.approx(x, abs=1e-9)
                    assert math.isnan(state.cp) and math.isnan(state.w)
        else:
            states.append(modern.state(p=p, T=T))
            for state in states:
                assert state.phase == row["x"] and math.isnan(state.x)
        for state in states:
            # The file's saturated states are good to about 1e-9.
            assert state.T == pytest.approx(T, rel=1e-11), row
            assert (state.v, state.h) == pytest.approx((v, h), rel=2e-9), row
            assert state.s == pytest.approx(s, rel=2e-9, abs=2e-9), row
            assert state.rho * state.v == pytest.approx(1, rel=1e-15)
            back = modern.state(T=state.T, rho=state.rho)
            assert (back.h, back.s) == pytest.approx((state.h, state.s), rel=1e-9)


def test_cold_liquid_and_ice():
    rows = reference_rows("iapws2017-d2o-cold-liquid.csv")
    p = np.array([float(r["p_kPa"]) for r in rows])
    T = np.array([float(r["T_K"]) for r in rows])
    states = modern.state(p=p, T=T)
    assert (states.phase == "liquid").all()
    for name, column in [("rho", "rho_kgm3"), ("cv", "cv_kJkgK"), ("cp", "cp_kJkgK"),
                         ("w", "w_ms")]:
        assert getattr(states, name) == pytest.approx(
            [float(r[column]) for r in rows], rel=1e-11), name
    assert states.h == pytest.approx([float(r["h_kJkg"]) for r in rows], abs=1e-9)
    # 1000 MPa at 280 K is ice VI, which melts at 685.6 MPa there.
    with pytest.raises(d2o.Error) as raised:
        modern.state(p=1e6, T=280.0)
    assert "(ice VI)" in raised.value.message and "685637.4963 kPa" in raised.value.message


def test_arrays_broadcast_and_agree_with_scalars():
    p = np.array([1.0, 100.0, 30000.0])
    T = np.array([[300.0], [500.0], [700.0], [800.0]])
    states = modern.state(p=p, T=T)
    assert states.rho.shape == (4, 3) and states.phase.shape == (4, 3)
    for i in range(4):
        for j in range(3):
            one = modern.state(p=p[j], T=T[i, 0])
            assert states.rho[i, j] == one.rho and states.w[i, j] == one.w
            assert states.phase[i, j] == one.phase
    # Every function alike, a row too; lists count as arrays.
    rho = modern.density(P=[100.0, 200.0], T=300.0)
    assert rho.tolist() == [modern.density(100.0, 300.0), modern.density(200.0, 300.0)]
    rows = modern.saturation_row_by_temperature(np.array([300.0, 400.0]))
    assert rows.pressure[1] == modern.saturation_pressure(400.0)
    sat = modern.saturation(p=np.array([10.0, 1000.0]))
    assert sat.vapour.s[0] == modern.saturation(p=10.0).vapour.s


def test_a_bad_element_is_nan_and_named():
    p = np.array([[100.0, 100.0], [100.0, 2e6]])
    with pytest.raises(d2o.Error) as raised:
        modern.state(p=p, T=300.0)
    assert raised.value.message.startswith("at index (1, 1): iapws2017: pressure 2000000 kPa")
    assert raised.value.code == 0
    states = modern.state(p=p, T=300.0, errors="ignore")
    assert math.isnan(states.rho[1, 1]) and states.phase[1, 1] == ""
    assert not np.isnan(states.rho[0]).any()
    assert math.isnan(modern.enthalpy(2e6, 300.0, errors="ignore"))
    with pytest.raises(TypeError):
        modern.state(p=1.0, T=300.0, h=5.0)


# Where the formulation has no finite value (towards zero pressure or density, at densities the
# equation is not evaluated at) the call is refused with words that carry the numbers.
@pytest.mark.parametrize("call, words", [
    (lambda: modern.state(p=1e-150, T=633.15), "pressure 1e-150 kPa outside 1e-140 to"),
    (lambda: modern.density(1e-305, 300.0), "pressure 1e-305 kPa outside 1e-140 to"),
    (lambda: modern.entropy(1e-305, 300.0), "pressure 1e-305 kPa outside 1e-140 to"),
    (lambda: modern.state(T=300.0, rho=1e-200), "density 1e-200 kg/m3 outside 1e-150 to"),
    (lambda: modern.state(T=300.0, rho=1e-320), "outside 1e-150 to 10000 kg/m3"),
    (lambda: modern.viscosity(300.0, 5e-324), "outside 1e-150 to 10000 kg/m3"),
    (lambda: modern.helmholtz(210.0, 4.9e-324), "outside 1e-150 to 10000 kg/m3"),
    (lambda: modern.helmholtz(300.0, 1e300), "density 1e+300 kg/m3 outside"),
])
def test_no_finite_value_is_refused_in_words(call, words):
    with pytest.raises(d2o.Error) as raised:
        call()
    assert words in raised.value.message
    assert "nan" not in raised.value.message and "inf" not in raised.value.message


def test_the_lowest_pressure_gives_finite_states():
    states = modern.state(p=1e-140, T=np.array([210.0, 633.15, 825.0]))
    for name in ("rho", "v", "h", "s", "cp", "w", "mu", "k", "nu", "a", "Pr"):
        assert np.isfinite(getattr(states, name)).all(), name


def test_threads_share_the_work():
    # The elements are computed without the GIL: threads run side by side and agree.
    T = np.linspace(280.0, 640.0, 20000)
    results = [None] * 4

    def work(k):
        results[k] = modern.state(p=100.0 * (k + 1), T=T).h

    threads = [threading.Thread(target=work, args=(k,)) for k in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for k in range(4):
        assert (results[k] == modern.state(p=100.0 * (k + 1), T=T).h).all()


def test_the_solver_pairs_on_arrays_give_the_states_back():
    # Liquid, vapour, supercritical, near-critical, cold liquid, high pressure; and two phases.
    p = np.array([100.0, 1.0, 25000.0, 22000.0, 200000.0, 1.1e6])
    T = np.array([300.0, 400.0, 700.0, 645.0, 265.0, 500.0])
    s = modern.state(p=p, T=T)
    for by in (modern.state(p=p, u=s.u), modern.state(rho=s.rho, u=s.u),
               modern.state(h=s.h, s=s.s)):
        np.testing.assert_allclose(by.T, T, rtol=1e-12)
        assert list(by.phase) == list(s.phase)
    mixture = modern.state(p=np.array([1.0, 1000.0, 20000.0]), x=0.4)
    for by in (modern.state(p=mixture.p, u=mixture.u), modern.state(rho=mixture.rho, u=mixture.u),
               modern.state(h=mixture.h, s=mixture.s)):
        np.testing.assert_allclose(by.x, 0.4, atol=1e-12)
        assert set(by.phase) == {"two-phase"}


@pytest.mark.parametrize("p, T", [(1e-4, 300.0), (222400.0, 254.415), (0.6615871334, 276.969)])
def test_the_edges_of_the_range_by_their_own_h_and_s(p, T):
    s = modern.state(p=p, T=T)
    assert modern.state(p=p, h=s.h).T == pytest.approx(T, rel=1e-12)
    assert modern.state(p=p, s=s.s).T == pytest.approx(T, rel=1e-12)


def test_an_enthalpy_below_the_range_is_named_below():
    with pytest.raises(d2o.Error) as refused:
        modern.state(p=0.6615871334875825, h=0.000598565917)
    assert " below the fluid's " in str(refused.value)
    assert refused.value.value < refused.value.limit


def test_transport_false_gives_the_thermodynamic_properties_alone():
    full = modern.state(p=1000.0, T=np.array([300.0, 500.0]))
    alone = modern.state(p=1000.0, T=np.array([300.0, 500.0]), transport=False)
    for name in ("rho", "h", "s", "cp", "w"):
        np.testing.assert_array_equal(getattr(alone, name), getattr(full, name))
    for name in ("mu", "k", "nu", "a", "Pr"):
        assert np.isnan(getattr(alone, name)).all()
    assert math.isnan(modern.state(p=1000.0, h=1500.0, transport=False).mu)
    with pytest.raises(TypeError, match="'transport' must be a bool"):
        modern.state(p=1000.0, T=300.0, transport=1)


@pytest.mark.parametrize("below", [1, 3])
def test_a_value_a_few_roundings_outside_is_printed_apart_from_its_limit(below):
    # A saturation pressure a few units in the last place below the triple point's: the
    # message's value and limit must not read as the same number.
    limit = modern.saturation_pressure(276.969)
    p = limit
    for _ in range(below):
        p = math.nextafter(p, 0.0)
    with pytest.raises(d2o.Error) as refused:
        modern.state(p=p, x=0.5)
    words = re.search(r"saturation pressure (\S+) kPa outside (\S+) to", str(refused.value))
    value, low = float(words[1]), float(words[2])
    assert value < low and refused.value.limit == limit
    assert value == pytest.approx(p, rel=2e-16) and low == pytest.approx(limit, rel=2e-16)
