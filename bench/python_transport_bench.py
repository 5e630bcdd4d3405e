#!/usr/bin/python3
"""Time per state of the viscosity and thermal conductivity of heavy water from (T, P), side by
side in one run: d2o.iapws2017.state(p=..., T=...) (every property of the IAPWS-2017 state with
its IAPWS R17-20 viscosity and R18-21 thermal conductivity) against Debian's python3-iapws,
whose iapws.D2O(T=..., P=...) computes every property of a state with its 2007 transport
formulations.

Usage: PYTHONPATH=out/release/python bench/python_transport_bench.py [repeats]
"""

import sys
import timeit

import d2o.iapws2017 as modern
import iapws

# (T in K, P in kPa): compressed liquid, superheated vapour, supercritical.
STATES = [(298.15, 100.0), (300.0, 10000.0), (600.0, 1000.0), (700.0, 25000.0)]


def ours(T, P):
    """Density, kg/m3, viscosity, uPa s, and thermal conductivity, mW/(m K), of the state."""
    state = modern.state(p=P, T=T)
    return state.rho, state.mu, state.k


def theirs(T, P):
    """The same from python3-iapws (MPa in, Pa s and W/(m K) out)."""
    state = iapws.D2O(T=T, P=P / 1000.0)
    return state.rho, state.mu * 1e6, state.k * 1e3


def seconds_per_call(function, T, P, repeats):
    """Best time of one call over `repeats` rounds of a number of calls lasting ~0.2 s."""
    timer = timeit.Timer(lambda: function(T, P))
    number, _ = timer.autorange()
    return min(timer.repeat(repeat=repeats, number=number)) / number


def main():
    repeats = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    print(f"python3-iapws {iapws.__version__}")
    print("T/K      P/kPa     d2o us   iapws us   ratio   mu d2o / iapws (uPa s)"
          "   k d2o / iapws (mW/(m K))")
    for T, P in STATES:
        a = seconds_per_call(ours, T, P, repeats)
        b = seconds_per_call(theirs, T, P, repeats)
        _, mu, k = ours(T, P)
        _, mu_2007, k_2007 = theirs(T, P)
        print(f"{T:<8} {P:<9} {a * 1e6:7.1f} {b * 1e6:10.1f} {b / a:7.0f}"
              f"   {mu:9.4f} / {mu_2007:9.4f}   {k:8.3f} / {k_2007:8.3f}")


if __name__ == "__main__":
    main()
