#!/usr/bin/env python3
"""The two parts of the IAPWS-2017 heavy-water reduced Helmholtz energy at hard points, in
50-digit arithmetic, with the bound of a nearby evaluation's difference from the direct one.

phi0 and phir and their derivatives d, dd, t, tt, dt (d = d/d(delta), t = d/d(tau)) of every term
by mpmath's differentiation of the term itself (mp.diff), from the release's coefficient table
(as tests/tools/iapws2017_derivatives.py reads it). The points: near the critical point, high
pressure, cold liquid, dilute vapour; tau is the double nearest Tc / T, written exactly.

Beside each value, bound_<part>_<X>: how far an evaluation at tau from the temperature
transcendentals of a nearby tau0 may lie from the direct evaluation at tau (in binary64, eps =
2^-52), summed over the terms k of the part from these magnitudes:
  residual: a term's temperature factor B = exp(a), a = t ln tau - beta (tau - gamma)^2, carries
    the exponential's 0.51 ulp and its argument's error, at most eps (|t ln tau| + 2 beta
    (tau - gamma)^2) (the products' and the difference's roundings), at tau0 as at tau; B0 exp(y)
    adds 0.6 ulp. So |X_k| eps (2.6 + 2 (|t ln tau| + 2 beta (tau - gamma)^2)), plus the two sums'
    own roundings, 2 * 23 eps sum |X_k| (the same 24 terms in the same order). The nearby sum
    multiplies by 1 / tau where the direct one divides: t / tau moves by 2 eps t / tau and t / tau^2
    by 4 eps t / tau^2, so phi_t's term by 2 eps |phi_k| t / tau, phi_dt's by 2 eps |phi_d,k| t / tau
    and phi_tt's by 4 eps |phi_k| (|l| t / tau + t / tau^2), l = t / tau - 2 beta (tau - gamma).
  ideal: exp(b tau) - 1 from exp(b tau) x carries x's 0.51 ulp, its argument's 0.5 b tau ulp and
    B0 exp(y)'s 0.6 ulp times x / (x - 1), and the subtraction's 0.5 ulp; expm1's 0.53 ulp and
    the argument's: D = eps ((1.2 + b tau) x / (x - 1) + 1.1) relative. phi's term
    v ln(exp(b tau) - 1) moves by v D (its series for small exp(-b tau) is nearer the exact value
    than the direct difference of logarithm and b tau, within eps b tau of it); t's by
    |t_k| (D + 3 eps), tt's (x / (x - 1)^2) by |tt_k| (3 D + 8 eps), the products with
    1 / (x - 1) where the direct terms divide adding their roundings;
    3 ln(tau) from ln(tau0) + ln(1 + e) moves by 6 eps |ln tau|; the sums' roundings
    2 * 8 eps sum |X_k|.

Writes tests/data/iapws2017-helmholtz-parts.csv. Run from the repository root:
python3 tests/tools/iapws2017_helmholtz_parts.py (Debian: python3-mpmath). Takes a few seconds.
"""

import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from iapws2017_derivatives import DATA, IDEAL, RESIDUAL, TC, number  # noqa: E402

mp.mp.dps = 50
EPS = mp.mpf(2) ** -52

# (delta, T): near the critical point; high pressure; cold liquid; dilute vapour; between.
POINTS = [
    ("1.0", "643.847"), ("1.0", "644.5"), ("0.9", "643.0"), ("1.1", "645.0"),
    ("3.5", "300.0"), ("3.3", "825.0"), ("3.8", "500.0"),
    ("3.1", "254.415"), ("3.11", "276.969"),
    ("1e-8", "210.0"), ("1e-6", "400.0"), ("0.004", "825.0"),
    ("0.5", "700.0"), ("2.0", "500.0"),
]
DERIVATIVES = {"phi": (0, 0), "d": (1, 0), "dd": (2, 0), "t": (0, 1), "tt": (0, 2), "dt": (1, 1)}


def residual_term(term):
    """The term as a function of (delta, tau), its temperature exponent's magnitude and the
    bound of the change of its derivative `name` (of value phi_k, phi_d,k) by the reciprocal."""
    n, t, d = term["n"], term["t"], term["d"]

    def f(delta, tau):
        value = n * delta ** d * tau ** t
        if term["kind"] == "exp":
            value *= mp.exp(-delta ** term["l"])
        elif term["kind"] == "gauss":
            value *= mp.exp(-term["eta"] * (delta - term["epsilon"]) ** 2
                            - term["beta"] * (tau - term["gamma"]) ** 2)
        return value

    def exponent(tau):
        a = abs(t * mp.log(tau))
        if term["kind"] == "gauss":
            a += 2 * term["beta"] * (tau - term["gamma"]) ** 2
        return a

    def reciprocal(name, tau, phi_k, phi_d_k):
        q = t / tau
        l = q - 2 * term["beta"] * (tau - term["gamma"]) if term["kind"] == "gauss" else q
        if name == "t":
            return 2 * EPS * abs(phi_k) * q
        if name == "dt":
            return 2 * EPS * abs(phi_d_k) * q
        if name == "tt":
            return 4 * EPS * abs(phi_k) * (abs(l) * q + q / tau)
        return 0

    return f, exponent, reciprocal


def ideal_terms():
    """(function of (delta, tau), kind, Einstein b or None) of each ideal-gas term."""
    terms = []
    for term in IDEAL:
        n, kind = term["n"], term["kind"]
        if kind == "log-delta":
            terms.append((lambda delta, tau, n=n: n * mp.log(delta), kind, None))
        elif kind == "ideal-power":
            terms.append((lambda delta, tau, n=n, t=term["t"]: n * tau ** t, kind, None))
        elif kind == "log-tau":
            terms.append((lambda delta, tau, n=n: n * mp.log(tau), kind, None))
        else:
            b = term["u_K"] / TC
            terms.append((lambda delta, tau, n=n, b=b: n * mp.log(1 - mp.exp(-b * tau)), kind,
                          (n, b)))
    return terms


def part_row(terms, delta, tau, bound_of):
    values, bounds = {}, {}
    for name, order in DERIVATIVES.items():
        contributions = [mp.diff(f, (delta, tau), order) for f, _ in terms]
        values[name] = mp.fsum(contributions)
        bounds[name] = bound_of(name, contributions)
    return values, bounds


def main():
    residual = [residual_term(term) for term in RESIDUAL]
    ideal = ideal_terms()
    rows = []
    for delta_text, T_text in POINTS:
        delta = mp.mpf(delta_text)
        tau = mp.mpf(float(643.847) / float(T_text))  # the double nearest Tc / T

        values = [f(delta, tau) for f, _, _ in residual]
        slopes = [mp.diff(f, (delta, tau), (1, 0)) for f, _, _ in residual]

        def residual_bound(name, contributions):
            total = mp.fsum(abs(c) for c in contributions)
            weighted = mp.fsum(abs(c) * (mp.mpf("2.6") + 2 * exponent(tau))
                               for c, (_, exponent, _) in zip(contributions, residual))
            moved = mp.fsum(reciprocal(name, tau, v, d)
                            for (_, _, reciprocal), v, d in zip(residual, values, slopes))
            return EPS * (weighted + 46 * total) + moved

        def ideal_bound(name, contributions):
            total = mp.fsum(abs(c) for c in contributions)
            moved = mp.mpf(0)
            for c, (_, kind, einstein) in zip(contributions, ideal):
                if kind == "log-tau" and name == "phi":
                    moved += 2 * EPS * abs(c)  # 3 ln(tau): 6 eps |ln tau|
                if einstein is None:
                    continue
                v, b = einstein
                x = mp.exp(b * tau)
                D = EPS * ((mp.mpf("1.2") + b * tau) * x / (x - 1) + mp.mpf("1.1"))
                if name == "phi":
                    moved += v * D
                elif name == "t":
                    moved += abs(c) * (D + 3 * EPS)
                elif name == "tt":
                    moved += abs(c) * (3 * D + 8 * EPS)
            return moved + 16 * EPS * total

        i_values, i_bounds = part_row([(f, None) for f, _, _ in ideal], delta, tau, ideal_bound)
        r_values, r_bounds = part_row([(f, None) for f, _, _ in residual], delta, tau,
                                      residual_bound)
        row = [delta_text, repr(float(tau))]
        row += [number(i_values[k]) for k in DERIVATIVES]
        row += [number(r_values[k]) for k in DERIVATIVES]
        row += [mp.nstr(i_bounds[k], 3) for k in DERIVATIVES]
        row += [mp.nstr(r_bounds[k], 3) for k in DERIVATIVES]
        rows.append(row)
    header = ["delta", "tau"]
    header += ["ideal_" + k for k in DERIVATIVES] + ["residual_" + k for k in DERIVATIVES]
    header += ["bound_ideal_" + k for k in DERIVATIVES]
    header += ["bound_residual_" + k for k in DERIVATIVES]
    with open(os.path.join(DATA, "iapws2017-helmholtz-parts.csv"), "w") as out:
        out.write("# IAPWS-2017 heavy water: the parts phi0 and phir of the reduced Helmholtz energy and\n"
                  "# their derivatives at 50 digits, with the bound of a nearby evaluation's difference\n"
                  "# from the direct one (tests/tools/iapws2017_helmholtz_parts.py).\n")
        out.write(",".join(header) + "\n")
        for row in rows:
            out.write(",".join(row) + "\n")


if __name__ == "__main__":
    main()
