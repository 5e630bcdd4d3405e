#!/usr/bin/env python3
"""Superancillary functions of the IAPWS-2017 heavy-water formulation.

Solves the formulation's phase equilibrium (equal pressure and Gibbs energy of liquid and vapour)
in 50-digit arithmetic (mpmath) and fits Chebyshev expansions of the saturation pressure (kPa)
and of both reduced saturated densities (delta = rho / rhoc) as functions of temperature, on
intervals halved until every function agrees with the solution to 1e-13 relative at the points
between the nodes. Writes the coefficient table iapws/superancillary_table.h.

Fits in the same way, on intervals of their own, the specific enthalpy h (kJ/kg), entropy s
(kJ/(kg K)) and internal energy u (kJ/kg) of both saturated phases, each to 1e-13 of the largest
magnitude the function has on its interval (u and s of the liquid are zero at the triple point),
and writes them to iapws/saturated_caloric_table.h with the largest absolute deviation of each.

The coefficients are read from tests/data/reference/iapws2017-d2o-coefficients.csv, the release's
tables, not from the C++ sources. Run from the repository root:

    python3 iapws/fit/fit_superancillary.py

With --check-values it writes instead, without fitting, the saturated h, s and u at a few
temperatures between the nodes to tests/data/reference/iapws2017-d2o-saturated-caloric.csv, against
which the tests check the expansions.

Needs mpmath (Debian: python3-mpmath). Takes about a minute.
"""

import csv
import os
import sys

import mpmath as mp

mp.mp.dps = 50

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
COEFFICIENTS = os.path.join(ROOT, "tests", "data", "reference", "iapws2017-d2o-coefficients.csv")
OUTPUT = os.path.join(ROOT, "iapws", "superancillary_table.h")
CALORIC_OUTPUT = os.path.join(ROOT, "iapws", "saturated_caloric_table.h")
CHECK_OUTPUT = os.path.join(ROOT, "tests", "data", "reference",
                            "iapws2017-d2o-saturated-caloric.csv")
# Temperatures of the check values, K: below the triple point, at it, across the range and close
# to the critical point.
CHECK_TEMPERATURES = ("255.5", "276.969", "300.123", "373.15", "451.7", "550.3", "620.01",
                      "640.5", "643.5", "643.84")

TC = mp.mpf("643.847")  # K
RHOC = mp.mpf("17.77555")  # mol/dm3
R = mp.mpf("8.3144598")  # J/(mol K); rhoc R T is then in kPa
M = mp.mpf("20.027508")  # g/mol; R / M is in kJ/(kg K)
# The fitted range: from 210 K (the low end of the sublimation curve; below the triple point the
# liquid-vapour equilibrium is metastable but well defined, and gives the density searches of cold
# liquid and vapour their brackets) to 0.1 mK below the critical temperature.
T_LOW = mp.mpf("250")
T_HIGH = TC - mp.mpf("1e-4")
DEGREE = 16  # of every expansion
TOLERANCE = mp.mpf("1e-13")  # relative, at the check points of every interval


def read_residual_terms():
    """The residual terms (kind, n, t, d, l, eta, beta, gamma, epsilon) of the coefficient file."""
    terms = []
    with open(COEFFICIENTS, newline="") as f:
        rows = csv.DictReader(line for line in f if not line.startswith("#"))
        for row in rows:
            if row["part"] != "residual":
                continue
            value = lambda key: mp.mpf(row[key]) if row[key] else None
            terms.append((row["kind"], value("n"), value("t"), int(row["d"]),
                          int(row["l"]) if row["l"] else 0, value("eta"), value("beta"),
                          value("gamma"), value("epsilon")))
    if len(terms) != 24:
        sys.exit("fit_superancillary: expected 24 residual terms in " + COEFFICIENTS)
    return terms


def read_ideal_terms():
    """The ideal-gas part: (a1, a2, c0 - 1, [(v_i, u_i / Tc)])."""
    power, log_tau, einstein = {}, None, []
    with open(COEFFICIENTS, newline="") as f:
        rows = csv.DictReader(line for line in f if not line.startswith("#"))
        for row in rows:
            if row["part"] != "ideal":
                continue
            if row["kind"] == "ideal-power":
                power[int(row["i"])] = mp.mpf(row["n"])
            elif row["kind"] == "log-tau":
                log_tau = mp.mpf(row["n"])
            elif row["kind"] == "ideal-einstein":
                einstein.append((mp.mpf(row["n"]), mp.mpf(row["u_K"]) / TC))
    if sorted(power) != [1, 2] or log_tau is None or len(einstein) != 4:
        sys.exit("fit_superancillary: unexpected ideal-gas terms in " + COEFFICIENTS)
    return power[1], power[2], log_tau, einstein


TERMS = read_residual_terms()
IDEAL = read_ideal_terms()


class Isotherm:
    """phir and its first two delta derivatives at one temperature."""

    def __init__(self, T):
        self.T = mp.mpf(T)
        tau = TC / self.T
        self.factors = []
        for kind, n, t, d, l, eta, beta, gamma, epsilon in TERMS:
            b = n * tau**t
            if kind == "gauss":
                b *= mp.exp(-beta * (tau - gamma) ** 2)
            self.factors.append(b)

    def residual(self, delta):
        """(phir, phir_d, phir_dd) at reduced density delta."""
        phi = phi_d = phi_dd = mp.mpf(0)
        for (kind, n, t, d, l, eta, beta, gamma, epsilon), b in zip(TERMS, self.factors):
            if kind == "poly":
                a = delta**d
                g = d / delta
                h = d * (d - 1) / delta**2
            elif kind == "exp":
                dl = delta**l
                a = delta**d * mp.exp(-dl)
                q = d - l * dl
                g = q / delta
                h = (q * (q - 1) - l * l * dl) / delta**2
            else:
                x = delta - epsilon
                a = delta**d * mp.exp(-eta * x * x)
                g = d / delta - 2 * eta * x
                h = g * g - d / delta**2 - 2 * eta
            phi += b * a
            phi_d += b * a * g
            phi_dd += b * a * h
        return phi, phi_d, phi_dd

    def pressure(self, delta):
        """kPa."""
        _, phi_d, _ = self.residual(delta)
        return delta * RHOC * R * self.T * (1 + delta * phi_d)

    def caloric(self, delta):
        """(h, s, u) in kJ/kg and kJ/(kg K) at reduced density delta, from phi0, phir and their
        first derivatives."""
        tau = TC / self.T
        phir, phir_d, _ = self.residual(delta)
        phir_t = mp.mpf(0)
        for (kind, n, t, d, l, eta, beta, gamma, epsilon), b in zip(TERMS, self.factors):
            db = b * t / tau
            if kind == "gauss":
                db -= b * 2 * beta * (tau - gamma)
            if kind == "poly":
                a = delta**d
            elif kind == "exp":
                a = delta**d * mp.exp(-delta**l)
            else:
                a = delta**d * mp.exp(-eta * (delta - epsilon) ** 2)
            phir_t += db * a
        a1, a2, c, einstein = IDEAL
        phi0 = mp.log(delta) + a1 + a2 * tau + c * mp.log(tau)
        phi0_t = a2 + c / tau
        for v, theta in einstein:
            phi0 += v * mp.log(1 - mp.exp(-theta * tau))
            phi0_t += v * theta / (mp.exp(theta * tau) - 1)
        r = R / M
        u = r * self.T * tau * (phi0_t + phir_t)
        return u + r * self.T * (1 + delta * phir_d), r * (tau * (phi0_t + phir_t) - phi0 - phir), u


def equilibrium(T, liquid, vapour):
    """Reduced densities (liquid, vapour) of the coexisting phases at T, by Akasaka's Newton
    method from the given estimates; and the saturation pressure, kPa."""
    iso = Isotherm(T)

    def jk(delta):
        phi, phi_d, phi_dd = iso.residual(delta)
        j = delta * (1 + delta * phi_d)
        k = delta * phi_d + phi + mp.log(delta)
        j_d = 1 + 2 * delta * phi_d + delta**2 * phi_dd
        k_d = 2 * phi_d + delta * phi_dd + 1 / delta
        return j, k, j_d, k_d

    for _ in range(200):
        jl, kl, jl_d, kl_d = jk(liquid)
        jv, kv, jv_d, kv_d = jk(vapour)
        det = jv_d * kl_d - jl_d * kv_d
        step_l = ((kv - kl) * jv_d - (jv - jl) * kv_d) / det
        step_v = ((kv - kl) * jl_d - (jv - jl) * kl_d) / det
        # Steps kept inside the phases' own sides of the critical density.
        while not (liquid + step_l > 1 and 0 < vapour + step_v < 1):
            step_l /= 2
            step_v /= 2
        liquid += step_l
        vapour += step_v
        if abs(step_l) < liquid * mp.mpf("1e-32") and abs(step_v) < vapour * mp.mpf("1e-32"):
            return liquid, vapour, iso.pressure(vapour)
    sys.exit("fit_superancillary: no equilibrium at T = %s K" % mp.nstr(T, 15))


class Solutions:
    """The equilibrium at any temperature of the range, each solved from the nearest solution
    found before (continuation along the curve), kept for reuse."""

    def __init__(self):
        self.known = []  # (T, liquid, vapour, p), sorted by T
        # Start at 300 K from estimates of the liquid and ideal-gas vapour densities, then walk
        # down to the low end and up to the high end in small steps.
        first = equilibrium(mp.mpf(300), mp.mpf("1104.5") / (RHOC * mp.mpf("20.027508")),
                            mp.mpf("3.6") / (R * 300) / RHOC)
        self.known.append((mp.mpf(300),) + first)
        T = mp.mpf(300)
        while T > T_LOW:
            T = max(T - 5, T_LOW)
            self.at(T)
        for step_down in [mp.mpf(10) ** -k for k in range(0, 5)]:
            T = self.known[-1][0]
            while T + step_down <= T_HIGH:
                T = T + step_down
                self.at(T)
        self.at(T_HIGH)

    def at(self, T):
        import bisect
        keys = [k[0] for k in self.known]
        i = bisect.bisect_left(keys, T)
        if i < len(keys) and keys[i] == T:
            return self.known[i][1:]
        near = min((j for j in (i - 1, i) if 0 <= j < len(keys)), key=lambda j: abs(keys[j] - T))
        _, liquid, vapour, _ = self.known[near]
        solution = equilibrium(T, liquid, vapour)
        self.known.insert(i, (T,) + solution)
        return solution


def chebyshev_fit(values):
    """Coefficients c_0..c_N of sum c_k T_k(x) through the values at the Chebyshev-Lobatto nodes
    x_j = cos(pi j / N), j = 0..N."""
    n = len(values) - 1
    coefficients = []
    for k in range(n + 1):
        total = mp.mpf(0)
        for j, f in enumerate(values):
            weight = mp.mpf("0.5") if j in (0, n) else 1
            total += weight * f * mp.cos(mp.pi * j * k / n)
        c = 2 * total / n
        if k in (0, n):
            c /= 2
        coefficients.append(c)
    return coefficients


def chebyshev_value(coefficients, x):
    b1 = b2 = mp.mpf(0)
    for c in reversed(coefficients[1:]):
        b1, b2 = 2 * x * b1 - b2 + c, b1
    return x * b1 - b2 + coefficients[0]


def fit_interval(solutions, low, high):
    """The three expansions on [low, high] and the largest relative deviation from the solution
    at the points halfway between the nodes (in the node angle)."""
    nodes = [mp.cos(mp.pi * j / DEGREE) for j in range(DEGREE + 1)]
    temperature = lambda x: (high + low) / 2 + (high - low) / 2 * x
    at_nodes = [solutions.at(temperature(x)) for x in nodes]
    fits = [chebyshev_fit([s[q] for s in at_nodes]) for q in (2, 0, 1)]  # p, liquid, vapour
    worst = mp.mpf(0)
    for j in range(DEGREE):
        x = mp.cos(mp.pi * (j + mp.mpf("0.5")) / DEGREE)
        s = solutions.at(temperature(x))
        for fit, exact in zip(fits, (s[2], s[0], s[1])):
            worst = max(worst, abs(chebyshev_value(fit, x) / exact - 1))
    return fits, worst


def subdivide(solutions, low, high, out, fit=fit_interval):
    fits, worst = fit(solutions, low, high)
    if worst <= TOLERANCE:
        out.append((low, high, fits, worst))
        return
    middle = (low + high) / 2
    subdivide(solutions, low, middle, out, fit)
    subdivide(solutions, middle, high, out, fit)


# The caloric functions, in the order of the table: h, s, u of the liquid and of the vapour.
CALORIC_NAMES = ("h_liquid", "h_vapour", "s_liquid", "s_vapour", "u_liquid", "u_vapour")


def caloric_values(solutions, T):
    """h, s, u of both saturated phases at T, in the order of CALORIC_NAMES."""
    liquid, vapour, _ = solutions.at(T)
    iso = Isotherm(T)
    hl, sl, ul = iso.caloric(liquid)
    hv, sv, uv = iso.caloric(vapour)
    return hl, hv, sl, sv, ul, uv


def fit_caloric_interval(solutions, low, high):
    """The six caloric expansions on [low, high] and the largest deviation from the solution at
    the points between the nodes, relative to the largest magnitude of each function at the
    nodes; with each function's largest absolute deviation."""
    nodes = [mp.cos(mp.pi * j / DEGREE) for j in range(DEGREE + 1)]
    temperature = lambda x: (high + low) / 2 + (high - low) / 2 * x
    at_nodes = [caloric_values(solutions, temperature(x)) for x in nodes]
    fits = [chebyshev_fit([v[q] for v in at_nodes]) for q in range(len(CALORIC_NAMES))]
    scales = [max(abs(v[q]) for v in at_nodes) for q in range(len(CALORIC_NAMES))]
    worst, absolute = mp.mpf(0), [mp.mpf(0)] * len(CALORIC_NAMES)
    for j in range(DEGREE):
        x = mp.cos(mp.pi * (j + mp.mpf("0.5")) / DEGREE)
        exact = caloric_values(solutions, temperature(x))
        for q, (fit, value, scale) in enumerate(zip(fits, exact, scales)):
            deviation = abs(chebyshev_value(fit, x) - value)
            worst = max(worst, deviation / scale)
            absolute[q] = max(absolute[q], deviation)
    return (fits, absolute), worst


def number(x):
    return repr(float(x))


def write_intervals(lines, intervals, path):
    """Writes to path the lines of a table's head, then its intervals (low, high, expansions) and
    its end."""
    for low, high, fits in intervals:
        lines.append("    {%s," % number(low))
        lines.append("     %s," % number(high))
        for fit in fits:
            lines.append("     {%s}," % ", ".join(number(c) for c in fit))
        lines.append("    },")
    lines += ["};", "// clang-format on", "", "}  // namespace formulation2017", ""]
    with open(path, "w") as f:
        f.write("\n".join(lines))


def write_table(intervals):
    worst = max(i[3] for i in intervals)
    lines = [
        "// Superancillary functions of the IAPWS-2017 heavy-water formulation: Chebyshev expansions",
        "// of the saturation pressure and of the reduced saturated densities in temperature, on",
        "// intervals of the range %s K to %s K." % (mp.nstr(T_LOW, 10), mp.nstr(T_HIGH, 10)),
        "//",
        "// Generated by iapws/fit/fit_superancillary.py from the formulation's phase equilibrium",
        "// solved in 50-digit arithmetic; do not edit. Largest relative deviation from that solution",
        "// at the check points between the nodes: %s." % mp.nstr(worst, 3),
        "#pragma once",
        "",
        "#include <array>",
        "",
        "namespace formulation2017 {",
        "",
        "inline constexpr int superancillary_degree = %d;" % DEGREE,
        "",
        "// One interval low <= T <= high, K; each expansion is sum_k c_k T_k(x) with",
        "// x = (2 T - low - high) / (high - low).",
        "struct SuperancillaryInterval {",
        "  double low, high;",
        "  std::array<double, superancillary_degree + 1> p;  // saturation pressure, kPa",
        "  std::array<double, superancillary_degree + 1> delta_liquid, delta_vapour;",
        "};",
        "",
        "// clang-format off",
        "inline constexpr SuperancillaryInterval superancillary_intervals[] = {",
    ]
    write_intervals(lines, [(low, high, fits) for low, high, fits, _ in intervals], OUTPUT)
    return worst


def write_caloric_table(intervals):
    worst = max(i[3] for i in intervals)
    absolute = [max(i[2][1][q] for i in intervals) for q in range(len(CALORIC_NAMES))]
    lines = [
        "// Specific enthalpy, entropy and internal energy of the saturated liquid and vapour of the",
        "// IAPWS-2017 heavy-water formulation: Chebyshev expansions in temperature on intervals of",
        "// the range %s K to %s K." % (mp.nstr(T_LOW, 10), mp.nstr(T_HIGH, 10)),
        "//",
        "// Generated by iapws/fit/fit_superancillary.py from the formulation's phase equilibrium",
        "// solved in 50-digit arithmetic; do not edit. Largest deviation from that solution at the",
        "// check points between the nodes, relative to the largest magnitude of the function on its",
        "// interval: %s." % mp.nstr(worst, 3),
        "#pragma once",
        "",
        "#include <array>",
        "",
        "namespace formulation2017 {",
        "",
        "inline constexpr int saturated_caloric_degree = %d;" % DEGREE,
        "",
        "// One interval low <= T <= high, K; each expansion is sum_k c_k T_k(x) with",
        "// x = (2 T - low - high) / (high - low). h and u in kJ/kg, s in kJ/(kg K).",
        "struct SaturatedCaloricInterval {",
        "  double low, high;",
        "  std::array<double, saturated_caloric_degree + 1> %s;" % ", ".join(CALORIC_NAMES[0:2]),
        "  std::array<double, saturated_caloric_degree + 1> %s;" % ", ".join(CALORIC_NAMES[2:4]),
        "  std::array<double, saturated_caloric_degree + 1> %s;" % ", ".join(CALORIC_NAMES[4:6]),
        "};",
        "",
        "// The largest absolute deviation of each expansion from the solution at the check points.",
    ]
    for name, value in zip(CALORIC_NAMES, absolute):
        lines.append("inline constexpr double %s_deviation = %s;" % (name, mp.nstr(value, 3)))
    lines += [
        "",
        "// clang-format off",
        "inline constexpr SaturatedCaloricInterval saturated_caloric_intervals[] = {",
    ]
    write_intervals(lines, [(low, high, fits) for low, high, (fits, _), _ in intervals],
                    CALORIC_OUTPUT)
    return worst


def write_check_values():
    """The saturated h, s, u of both phases at CHECK_TEMPERATURES, each phase equilibrium solved
    by continuation from 300 K in steps of at most 1 K (0.01 K near the critical point), at the
    double nearest each temperature: near the critical point h changes by some 1e3 kJ/kg per
    kelvin, and the rounding of T to a double moves it by 1e-10 kJ/kg."""
    solutions = Solutions.__new__(Solutions)
    first = equilibrium(mp.mpf(300), mp.mpf("1104.5") / (RHOC * M), mp.mpf("3.6") / (R * 300) / RHOC)
    solutions.known = [(mp.mpf(300),) + first]
    lines = [
        "# IAPWS-2017 heavy water (D2O): specific enthalpy, entropy and internal energy of the saturated liquid (f)",
        "#   and vapour (g), from the phase equilibrium (equal pressure and Gibbs energy) solved in 50-digit arithmetic",
        "#   (mpmath) with the coefficients of iapws2017-d2o-coefficients.csv; 17 significant digits.",
        "# Written by iapws/fit/fit_superancillary.py --check-values. Units: T in K, h and u in kJ/kg, s in kJ/(kg K).",
        "T_K,hf_kJkg,hg_kJkg,sf_kJkgK,sg_kJkgK,uf_kJkg,ug_kJkg",
    ]
    for text in CHECK_TEMPERATURES:
        target = mp.mpf(float(text))
        T = solutions.known[-1][0] if target >= 300 else solutions.known[0][0]
        while T != target:
            step = mp.mpf("0.01") if T > 640 else mp.mpf(1)
            T = min(T + step, target) if target > T else max(T - step, target)
            solutions.at(T)
        values = caloric_values(solutions, target)
        lines.append(",".join([text] + [mp.nstr(v, 17, strip_zeros=False) for v in values]))
    with open(CHECK_OUTPUT, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("fit_superancillary: wrote %s" % os.path.relpath(CHECK_OUTPUT, ROOT))


def main():
    if sys.argv[1:] == ["--check-values"]:
        write_check_values()
        return
    solutions = Solutions()
    intervals = []
    subdivide(solutions, T_LOW, T_HIGH, intervals)
    worst = write_table(intervals)
    print("fit_superancillary: %d intervals of degree %d, largest relative deviation %s; wrote %s"
          % (len(intervals), DEGREE, mp.nstr(worst, 3), os.path.relpath(OUTPUT, ROOT)))
    caloric = []
    subdivide(solutions, T_LOW, T_HIGH, caloric, fit_caloric_interval)
    worst = write_caloric_table(caloric)
    print("fit_superancillary: %d intervals of degree %d, largest deviation %s of the magnitude; "
          "wrote %s" % (len(caloric), DEGREE, mp.nstr(worst, 3),
                        os.path.relpath(CALORIC_OUTPUT, ROOT)))


if __name__ == "__main__":
    main()
