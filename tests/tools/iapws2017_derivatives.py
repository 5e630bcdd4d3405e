#!/usr/bin/env python3
"""Expected first derivatives of the IAPWS-2017 heavy-water formulation, in 50-digit arithmetic.

Evaluates the formulation's Helmholtz energy with mpmath from the release's coefficient table
(tests/data/reference/iapws2017-d2o-coefficients.csv), from its value and first derivatives
alone: p, u, h and s of a state of given temperature and density. Every derivative written is a
central difference of these along the path that holds the third quantity constant, each end
solved for its temperature and density; no formula for a derivative is used.

First it checks the model against the release's verification values (Table 7: p, s at given
T and density) and the saturation table of tests/data/reference, and stops if they disagree.
Writes, in tests/data:

  iapws2017-derivatives.csv             (d a / d b) at constant c for a of p, T, rho, v, u, h, s,
                                        every independent pair b, c, at states given by p and T;
  iapws2017-coefficients.csv            the named coefficients of those states;
  iapws2017-saturation-derivatives.csv  the slopes along the saturation curve, and the
                                        saturation temperature at given pressures.

Run from the repository root: python3 tests/tools/iapws2017_derivatives.py (Debian:
python3-mpmath). Takes about a minute.
"""

import csv
import os
import sys

import mpmath as mp

mp.mp.dps = 50

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = os.path.join(ROOT, "tests", "data")
REFERENCE = os.path.join(DATA, "reference")

TC = mp.mpf("643.847")  # K
RHOC_MOLAR = mp.mpf("17.77555")  # mol/dm3
MOLAR_MASS = mp.mpf("20.027508")  # g/mol
R = mp.mpf("8.3144598") / MOLAR_MASS  # kJ/(kg K)
RHOC = RHOC_MOLAR * MOLAR_MASS  # kg/m3


def read_terms():
    """The ideal-gas and residual rows of the coefficient table, as dicts of mpf (None if empty)."""
    ideal, residual = [], []
    with open(os.path.join(REFERENCE, "iapws2017-d2o-coefficients.csv"), newline="") as f:
        for row in csv.DictReader(line for line in f if not line.startswith("#")):
            term = {k: (mp.mpf(v) if v and k not in ("part", "kind", "i") else v)
                    for k, v in row.items()}
            (ideal if row["part"] == "ideal" else residual).append(term)
    if len(residual) != 24:
        sys.exit("iapws2017_derivatives: expected 24 residual terms")
    return ideal, residual


IDEAL, RESIDUAL = read_terms()


def ideal_part(delta, tau):
    """phi0 and its first derivatives in delta and tau."""
    phi, phi_d, phi_t = mp.mpf(0), mp.mpf(0), mp.mpf(0)
    for term in IDEAL:
        n = term["n"]
        if term["kind"] == "log-delta":
            phi += n * mp.log(delta)
            phi_d += n / delta
        elif term["kind"] == "ideal-power":
            phi += n * tau ** term["t"]
            phi_t += n * term["t"] * tau ** (term["t"] - 1) if term["t"] else 0
        elif term["kind"] == "log-tau":
            phi += n * mp.log(tau)
            phi_t += n / tau
        else:  # ideal-einstein: n ln(1 - exp(-c tau)), c = u / Tc
            c = term["u_K"] / TC
            phi += n * mp.log(1 - mp.exp(-c * tau))
            phi_t += n * c / (mp.exp(c * tau) - 1)
    return phi, phi_d, phi_t


def residual_part(delta, tau):
    """phir and its first derivatives in delta and tau."""
    phi, phi_d, phi_t = mp.mpf(0), mp.mpf(0), mp.mpf(0)
    for term in RESIDUAL:
        n, t, d = term["n"], term["t"], term["d"]
        value = n * delta ** d * tau ** t
        slope_d, slope_t = d / delta, t / tau
        if term["kind"] == "exp":
            l = term["l"]
            value *= mp.exp(-delta ** l)
            slope_d -= l * delta ** (l - 1)
        elif term["kind"] == "gauss":
            eta, beta, gamma, epsilon = term["eta"], term["beta"], term["gamma"], term["epsilon"]
            value *= mp.exp(-eta * (delta - epsilon) ** 2 - beta * (tau - gamma) ** 2)
            slope_d -= 2 * eta * (delta - epsilon)
            slope_t -= 2 * beta * (tau - gamma)
        phi += value
        phi_d += value * slope_d
        phi_t += value * slope_t
    return phi, phi_d, phi_t


def properties(T, rho):
    """p (kPa), T, rho, v, u, h (kJ/kg), s (kJ/(kg K)) and g (kJ/kg) at T (K) and rho (kg/m3)."""
    delta, tau = rho / RHOC, TC / T
    i, i_d, i_t = ideal_part(delta, tau)
    r, r_d, r_t = residual_part(delta, tau)
    p = rho * R * T * (1 + delta * r_d)
    u = R * T * tau * (i_t + r_t)
    h = u + p / rho
    s = R * (tau * (i_t + r_t) - i - r)
    return {"p": p, "T": T, "rho": rho, "v": 1 / rho, "u": u, "h": h, "s": s, "g": h - T * s}


QUANTITIES = ("p", "T", "rho", "v", "u", "h", "s")


def newton(equations, x, scales):
    """The root near x of equations(x) = 0 (a list of mpf), by Newton steps with a Jacobian of
    forward differences; scales gives each unknown's size, for the steps of the differences."""
    n = len(x)
    for _ in range(100):
        f = equations(x)
        jacobian = mp.matrix(n, n)
        for j in range(n):
            step = scales[j] * mp.mpf("1e-30")
            shifted = list(x)
            shifted[j] += step
            fj = equations(shifted)
            for k in range(n):
                jacobian[k, j] = (fj[k] - f[k]) / step
        dx = mp.lu_solve(jacobian, mp.matrix([-v for v in f]))
        x = [x[j] + dx[j] for j in range(n)]
        if all(abs(dx[j]) < scales[j] * mp.mpf("1e-44") for j in range(n)):
            return x
    sys.exit("iapws2017_derivatives: no convergence")


def density_at(p, T, rho_start):
    """Density (kg/m3) at p (kPa) and T (K), the root of the equation near rho_start."""
    return newton(lambda x: [properties(T, x[0])["p"] / p - 1], [mp.mpf(rho_start)],
                  [mp.mpf(rho_start)])[0]


def derivative_row(state, wrt, holding):
    """The central differences (d a / d wrt) at constant holding of every quantity a at state."""
    b0, c0 = state[wrt], state[holding]
    step = abs(b0) * mp.mpf("1e-12") if b0 != 0 else mp.mpf("1e-12")
    scale_b = abs(b0) if b0 != 0 else mp.mpf(1)
    scale_c = abs(c0) if c0 != 0 else mp.mpf(1)
    ends = []
    for sign in (1, -1):
        target = b0 + sign * step

        def equations(x):
            s = properties(x[0], x[1])
            return [(s[wrt] - target) / scale_b, (s[holding] - c0) / scale_c]

        T, rho = newton(equations, [state["T"], state["rho"]], [state["T"], state["rho"]])
        ends.append(properties(T, rho))
    row = {a: (ends[0][a] - ends[1][a]) / (2 * step) for a in QUANTITIES}
    # Exactly: the quantity varied, and those the path holds constant.
    row[wrt] = mp.mpf(1)
    for a in QUANTITIES:
        if a == holding or {a, holding} == {"rho", "v"}:
            row[a] = mp.mpf(0)
    return row


def saturation_at(T, rho_liquid, rho_vapour):
    """The coexisting liquid and vapour at T (K): equal pressure and Gibbs energy."""
    def equations(x):
        f, g = properties(T, x[0]), properties(T, x[1])
        return [f["p"] / g["p"] - 1, (f["g"] - g["g"]) / (R * T)]

    f, g = newton(equations, [mp.mpf(rho_liquid), mp.mpf(rho_vapour)],
                  [mp.mpf(rho_liquid), mp.mpf(rho_vapour)])
    return properties(T, f), properties(T, g)


def saturation_temperature(p, T_start, rho_liquid, rho_vapour):
    """The saturation temperature (K) at p (kPa), with the densities of its two phases."""
    def equations(x):
        f, g = properties(x[0], x[1]), properties(x[0], x[2])
        return [f["p"] / p - 1, g["p"] / p - 1, (f["g"] - g["g"]) / (R * x[0])]

    x = [mp.mpf(T_start), mp.mpf(rho_liquid), mp.mpf(rho_vapour)]
    return newton(equations, x, list(x))[0]


def read_reference(name):
    with open(os.path.join(REFERENCE, name), newline="") as f:
        return list(csv.DictReader(line for line in f if not line.startswith("#")))


def check_model():
    """Stops unless the model gives the release's Table 7 values and the saturation table."""
    for row in read_reference("iapws2017-d2o-verification.csv"):
        if row["table"] != "7" or row["property"] not in ("p", "s"):
            continue
        s = properties(mp.mpf(row["T_K"]), mp.mpf(row["rho_mol_dm3"]) * MOLAR_MASS)
        value = s["p"] / 1000 if row["property"] == "p" else s["s"] * MOLAR_MASS
        expected = mp.mpf(row["value"])
        # Half a unit in the last printed digit of the mantissa 0.ddd... times 10^N.
        power = int(row["value"].split("e")[1]) if "e" in row["value"] else 0
        if abs(value - expected) > mp.mpf(10) ** (power - int(row["digits"])) / 2:
            sys.exit(f"iapws2017_derivatives: model {row['property']} = {value} at "
                     f"T = {row['T_K']}, rho = {row['rho_mol_dm3']}; release {expected}")
    for row in read_reference("iapws2017-d2o-saturation.csv")[::10]:
        T = mp.mpf(row["T_K"])
        f, g = saturation_at(T, 1 / mp.mpf(row["vf_m3kg"]), 1 / mp.mpf(row["vg_m3kg"]))
        for value, expected in ((f["p"], row["p_kPa"]), (f["h"], row["hf_kJkg"]),
                                (g["s"], row["sg_kJkgK"])):
            if abs(value / mp.mpf(expected) - 1) > mp.mpf("1e-9"):
                sys.exit(f"iapws2017_derivatives: saturation at {T} K: {value}, table {expected}")


# States by p (kPa) and T (K), with a density near the root wanted: compressed and cold liquid,
# liquid below the temperature of maximum density (expansivity negative), vapour at low and
# moderate pressure, supercritical near the critical point and far from it, and high pressure.
STATES = [
    ("10000", "573.15", 780), ("200000", "265", 1200), ("101.325", "280", 1105),
    ("1000", "500", 5), ("1", "400", 0.006), ("22000", "645", 300), ("25000", "700", 120),
    ("1000000", "800", 1300),
]

# Saturation: temperatures (K) and pressures (kPa) of the saturation tables of tests/data/reference,
# whose densities start the solutions.
SATURATION_TEMPERATURES = ["280", "300", "375", "450", "550", "620", "640"]
SATURATION_PRESSURES = ["1", "10", "101.325", "1000", "10000", "21000"]


def number(x):
    return mp.nstr(x, 20, min_fixed=-4, max_fixed=6)


def write_states():
    pairs = [(b, c) for b in QUANTITIES for c in QUANTITIES
             if b != c and {b, c} != {"rho", "v"}]
    with open(os.path.join(DATA, "iapws2017-derivatives.csv"), "w", newline="") as out, \
         open(os.path.join(DATA, "iapws2017-coefficients.csv"), "w", newline="") as named:
        out.write("# IAPWS-2017 heavy water: first partial derivatives (d a / d b) at constant c, "
                  "central differences\n# of the formulation at 50 digits along the path of "
                  "constant c (tests/tools/iapws2017_derivatives.py).\n# States by p (kPa) and "
                  "T (K); units those of p kPa, T K, rho kg/m3, v m3/kg, u h kJ/kg, s kJ/(kg K).\n"
                  "p,T,b,c," + ",".join("d" + a for a in QUANTITIES) + "\n")
        named.write("# IAPWS-2017 heavy water: named coefficients from the central differences "
                    "of iapws2017-derivatives.csv.\n# kappa_T = (d rho / d p)_T / rho (1/MPa), "
                    "alpha_p = -(d rho / d T)_p / rho (1/K), mu_JT = (d T / d p)_h\n# (K/MPa), "
                    "isentropic_exponent = (rho / p) (d p / d rho)_s, internal_pressure = "
                    "(d u / d v)_T (MPa).\n"
                    "p,T,rho,kappa_T,alpha_p,mu_JT,isentropic_exponent,internal_pressure\n")
        for p, T, rho_start in STATES:
            p, T = mp.mpf(p), mp.mpf(T)
            state = properties(T, density_at(p, T, rho_start))
            state["p"] = p
            rows = {}
            for b, c in pairs:
                rows[b, c] = derivative_row(state, b, c)
                out.write(",".join([number(p), number(T), b, c] +
                                   [number(rows[b, c][a]) for a in QUANTITIES]) + "\n")
            rho = state["rho"]
            coefficients = [rho, rows["p", "T"]["rho"] / rho * 1000,
                            -rows["T", "p"]["rho"] / rho, rows["p", "h"]["T"] * 1000,
                            rho / p * rows["rho", "s"]["p"], rows["v", "T"]["u"] / 1000]
            named.write(",".join([number(p), number(T)] + [number(x) for x in coefficients]) +
                        "\n")
            print(f"p = {p} kPa, T = {T} K", flush=True)


def write_saturation():
    with open(os.path.join(DATA, "iapws2017-saturation-derivatives.csv"), "w",
              newline="") as out:
        out.write("# IAPWS-2017 heavy water: slopes along the saturation curve, central differences "
                  "of the phase\n# equilibrium solved at 50 digits (tests/tools/"
                  "iapws2017_derivatives.py); rows 'T' at a temperature (K), rows 'p'\n# the "
                  "saturation temperature T at a pressure p (kPa), the slopes empty. Units: kPa/K, "
                  "kg/(m3 K), (kJ/kg)/kPa.\n"
                  "by,T,p,dp_dT,drho_liquid_dT,drho_vapour_dT,dh_liquid_dp,dh_vapour_dp\n")
        rows = {row["T_K"]: row for row in read_reference("iapws2017-d2o-saturation.csv")}
        for T in SATURATION_TEMPERATURES:
            row = rows[T]
            T = mp.mpf(T)
            f, g = saturation_at(T, 1 / mp.mpf(row["vf_m3kg"]), 1 / mp.mpf(row["vg_m3kg"]))
            step = T * mp.mpf("1e-12")
            f1, g1 = saturation_at(T + step, f["rho"], g["rho"])
            f0, g0 = saturation_at(T - step, f["rho"], g["rho"])
            dp = f1["p"] - f0["p"]
            slopes = [dp / (2 * step), (f1["rho"] - f0["rho"]) / (2 * step),
                      (g1["rho"] - g0["rho"]) / (2 * step), (f1["h"] - f0["h"]) / dp,
                      (g1["h"] - g0["h"]) / dp]
            out.write(",".join(["T", number(T), number(f["p"])] + [number(x) for x in slopes]) +
                      "\n")
        rows = {row["p_kPa"]: row
                for row in read_reference("iapws2017-d2o-saturation-by-pressure.csv")}
        for p in SATURATION_PRESSURES:
            row = rows[p]
            T = saturation_temperature(mp.mpf(p), row["Tsat_K"], 1 / mp.mpf(row["vf_m3kg"]),
                                       1 / mp.mpf(row["vg_m3kg"]))
            if abs(T / mp.mpf(row["Tsat_K"]) - 1) > mp.mpf("1e-11"):
                sys.exit(f"iapws2017_derivatives: saturation temperature {T} K at {p} kPa, table "
                         f"{row['Tsat_K']}")
            out.write(",".join(["p", number(T), number(mp.mpf(p))] + [""] * 5) + "\n")


if __name__ == "__main__":
    check_model()
    write_saturation()
    write_states()
