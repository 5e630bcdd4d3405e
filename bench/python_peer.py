#!/usr/bin/env python3
"""Per-state cost of d2o.iapws2017 beside the D2O class of the `iapws` package (Debian:
python3-iapws), side by side in one run: the same (p, T) states through both, one call per
state, then a million (p, T) states in one call of d2o.iapws2017.state on NumPy arrays, and the
same array split over threads (the elements are computed without the GIL). Prints the times per
state and the ratios.

Usage: PYTHONPATH=BUILD_DIR/python python3 bench/python_peer.py [PEER_STATES]   (default 200)
"""

import concurrent.futures
import sys
import time

import numpy as np

import d2o

try:
    import iapws
except ImportError:
    sys.exit("python_peer.py: the iapws package is missing (Debian: python3-iapws)")

modern = d2o.iapws2017
peer_states = int(sys.argv[1]) if len(sys.argv) > 1 else 200

# States across the liquid, the vapour and the supercritical fluid: p in kPa, T in K.
rng = np.random.default_rng(2017)
p = rng.uniform(10.0, 40000.0, peer_states)
T = rng.uniform(300.0, 800.0, peer_states)


def per_state(function):
    """Seconds per call of function(p, T) over the states (best of three passes)."""
    best = float("inf")
    for _ in range(3):
        start = time.perf_counter()
        for pk, Tk in zip(p.tolist(), T.tolist()):
            function(pk, Tk)
        best = min(best, (time.perf_counter() - start) / peer_states)
    return best


def ours(pk, Tk):
    s = modern.state(p=pk, T=Tk)
    return s.rho, s.h, s.s, s.cp, s.w


def peers(pk, Tk):
    s = iapws.D2O(T=Tk, P=pk / 1000.0)  # MPa
    return s.rho, s.h, s.s, s.cp, s.w


# The two agree before they are timed (the peer's density solver stops at about 1e-7).
for pk, Tk in zip(p[:20].tolist(), T[:20].tolist()):
    a, b = ours(pk, Tk), peers(pk, Tk)
    if abs(a[0] / b[0] - 1) > 1e-6:
        sys.exit(f"python_peer.py: densities differ at {pk} kPa, {Tk} K: {a[0]} vs {b[0]}")

ours_seconds = per_state(ours)
peer_seconds = per_state(peers)
print(f"(p, T) states, one call each ({peer_states} states):")
print(f"  d2o.iapws2017.state  {ours_seconds * 1e6:10.2f} us per state")
print(f"  iapws.D2O            {peer_seconds * 1e6:10.2f} us per state")
print(f"  ratio iapws.D2O / d2o.iapws2017: {peer_seconds / ours_seconds:.0f}")

n = 1_000_000
big_p = rng.uniform(10.0, 40000.0, n)
big_T = rng.uniform(300.0, 800.0, n)
start = time.perf_counter()
states = modern.state(p=big_p, T=big_T)
one_call = time.perf_counter() - start
assert not np.isnan(states.rho).any()
print(f"\n{n} (p, T) states in one call of d2o.iapws2017.state: {one_call:.3f} s, "
      f"{one_call / n * 1e6:.3f} us per state")
print(f"  ratio iapws.D2O per state / d2o.iapws2017 per state in arrays: "
      f"{peer_seconds / (one_call / n):.0f}")

threads = 4
start = time.perf_counter()
with concurrent.futures.ThreadPoolExecutor(threads) as pool:
    parts = list(pool.map(lambda k: modern.state(p=big_p[k::threads], T=big_T[k::threads]).rho,
                          range(threads)))
threaded = time.perf_counter() - start
print(f"  the same on {threads} threads: {threaded:.3f} s, speed-up {one_call / threaded:.2f}")
