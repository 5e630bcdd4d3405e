#!/usr/bin/python3
"""d2o-table state: one IAPWS-2017 state from two quantities, against the reference tables.

The single-phase and flash reference states (computed with the Python package iapws) are found
again from each pair the command offers (by (p, u), (rho, u) and (h, s) from the files' own
values, u = h - p v of a mixture), in every format; a two-phase state's saturated phases lie at
its pressure and temperature; the three formats hold the same
numbers; a value typed with a unit is the same double as the exact decimal in the library's
unit; the quantities come in either order; a two-phase state comes with its saturated phases;
the named coefficients are those of the central differences of the formulation at 50 digits
(tests/data/iapws2017-coefficients.csv, beside the reference folder); a refused state and a bad
request end with their exit statuses and messages.

Usage: state_test.py D2O_TABLE REFERENCE_DIR
"""

import csv
import json
import math
import pathlib
import subprocess
import sys
import unittest

TABLE = None
REFERENCE = None


def run(*words):
    result = subprocess.run([TABLE, "state", *words], capture_output=True, check=False,
                            timeout=30)
    return result.stdout.decode("utf-8"), result.stderr.decode("utf-8"), result.returncode


def state_json(*words):
    out, err, status = run(*words, "--format", "json")
    assert status == 0, (words, err)
    return json.loads(out, parse_constant=lambda name: math.nan)


def reference_rows(name, folder=None):
    with open(pathlib.Path(folder or REFERENCE, name), encoding="utf-8") as f:
        return list(csv.DictReader(line for line in f if not line.startswith("#")))


def number(text):
    return float(text) if text else math.nan


class StateTest(unittest.TestCase):
    def assert_close(self, actual, expected, what, relative=1e-9):
        self.assertTrue(abs(actual - expected) <= relative * abs(expected) + 1e-9,
                        f"{what}: {actual} against {expected}")

    def test_single_phase_states_from_each_pair(self):
        rows = reference_rows("iapws2017-d2o-single-phase.csv")[::15]
        self.assertGreater(len(rows), 15)
        for row in rows:
            p, T = row["p_kPa"], row["T_K"]
            given = state_json(f"p={p}", f"T={T}")["requested"]
            for key, column in [("rho", "rho_kgm3"), ("v", "v_m3kg"), ("h", "h_kJkg"),
                                ("u", "u_kJkg"), ("s", "s_kJkgK")]:
                self.assert_close(given[key], float(row[column]), f"p={p} T={T} {key}")
            self.assertEqual(given["phase"], row["phase"])
            # The same state again from the other pairs, given by its computed values.
            for words in [(f"T={T}", f"rho={given['rho']!r}"), (f"p={p}", f"h={given['h']!r}"),
                          (f"p={p}", f"s={given['s']!r}")]:
                again = state_json(*words)["requested"]
                self.assert_close(again["T"], float(T), f"{words} T", 1e-10)
                self.assert_close(again["v"], float(row["v_m3kg"]), f"{words} v")

    def test_single_phase_states_by_their_energies(self):
        rows = reference_rows("iapws2017-d2o-single-phase.csv")[::8]
        for row in rows:
            p, T, u = row["p_kPa"], row["T_K"], row["u_kJkg"]
            for words in [(f"p={p}", f"u={u}"), (f"u={u}", f"rho={row['rho_kgm3']}"),
                          (f"h={row['h_kJkg']}", f"s={row['s_kJkgK']}")]:
                state = state_json(*words)["requested"]
                self.assert_close(state["T"], float(T), f"{words} T", 1e-8)
                # A liquid's pressure from its density or its (h, s) only to what the file's
                # digits of them move it.
                liquid = row["phase"] == "liquid" and not words[0].startswith("p=")
                self.assert_close(state["p"], float(p), f"{words} p", 1e-5 if liquid else 1e-8)
                self.assertEqual(state["phase"], row["phase"], words)

    def test_flash_states(self):
        for row in reference_rows("iapws2017-d2o-flash.csv"):
            p, x = row["p_kPa"], row["x"]
            words = [(f"p={p}", f"h={row['h_kJkg']}"), (f"p={p}", f"s={row['s_kJkgK']}")]
            if x not in ("liquid", "vapour"):
                words += [(f"p={p}", f"x={x}"), (f"x={x}", f"T={row['T_K']}")]
            for pair in words:
                state = state_json(*pair)["requested"]
                self.assert_close(state["T"], float(row["T_K"]), f"{pair} T", 1e-8)
                self.assert_close(state["v"], float(row["v_m3kg"]), f"{pair} v", 1e-7)
                if x not in ("liquid", "vapour") and pair[1].startswith("x="):
                    self.assertEqual(state["x"], float(x))
            # By the energies: a state at x = 0 or 1 may come back a mixture of a vapour
            # fraction within the file's 1e-9, whose v differs, so its T, h and x are compared.
            u = float(row["h_kJkg"]) - float(p) * float(row["v_m3kg"])
            for pair in [(f"p={p}", f"u={u!r}"), (f"rho={1 / float(row['v_m3kg'])!r}", f"u={u!r}"),
                         (f"h={row['h_kJkg']}", f"s={row['s_kJkgK']}")]:
                state = state_json(*pair)["requested"]
                self.assert_close(state["T"], float(row["T_K"]), f"{pair} T", 1e-8)
                self.assert_close(state["h"], float(row["h_kJkg"]), f"{pair} h", 2e-9)
                if x in ("liquid", "vapour"):
                    self.assertEqual(state["phase"], x, pair)
                elif x not in ("0", "1"):
                    self.assertEqual(state["phase"], "two-phase", pair)
                    self.assert_close(state["x"], float(x), f"{pair} x", 1e-8)

    def test_a_two_phase_state_comes_with_its_saturated_phases(self):
        row = next(r for r in reference_rows("iapws2017-d2o-saturation-by-pressure.csv")
                   if r["p_kPa"] == "1000")
        document = state_json("p=1000", "x=0.25")
        self.assertEqual(document["requested"]["phase"], "two-phase")
        liquid, vapour = document["saturated_liquid"], document["saturated_vapour"]
        for state, phase in [(liquid, "f"), (vapour, "g")]:
            self.assert_close(state["T"], float(row["Tsat_K"]), "Tsat")
            for key in ["v", "h", "s"]:
                self.assert_close(state[key], float(row[f"{key}{phase}_" + {
                    "v": "m3kg", "h": "kJkg", "s": "kJkgK"}[key]]), f"{key}{phase}")
        # The mixture's volume and enthalpy are the mass-weighted means.
        for key in ["v", "h"]:
            self.assert_close(document["requested"][key],
                              0.75 * liquid[key] + 0.25 * vapour[key], key, 1e-12)
        self.assertIsNone(document["requested"]["cp"])
        csv_lines = run("p=1000", "x=0.25", "--format", "csv")[0].splitlines()
        self.assertEqual([line.split(",")[0] for line in csv_lines[1:]],
                         ["requested", "saturated liquid", "saturated vapour"])
        # By every pair, the saturated phases at the mixture's own pressure and temperature.
        for words in [("p=1000", "x=0.25"), ("T=450", "x=0.25"), ("T=450", "rho=20"),
                      ("p=1000", "h=1500"), ("p=1000", "s=4"), ("p=1000", "u=1500"),
                      ("rho=20", "u=1500"), ("h=1500", "s=4")]:
            document = state_json(*words)
            self.assertEqual(document["requested"]["phase"], "two-phase", words)
            for phase in ["saturated_liquid", "saturated_vapour"]:
                self.assertEqual([document[phase][key] for key in ["p", "T"]],
                                 [document["requested"][key] for key in ["p", "T"]],
                                 f"{words} {phase}")

    def test_the_named_coefficients_with_their_units(self):
        coefficients = {"kappa_T": "1/MPa", "alpha_p": "1/K", "mu_JT": "K/MPa",
                        "isentropic_exponent": "1", "internal_pressure": "MPa"}
        rows = reference_rows("iapws2017-coefficients.csv", pathlib.Path(REFERENCE).parent)
        self.assertEqual(len(rows), 8)
        for row in rows:
            document = state_json(f"p={row['p']}", f"T={row['T']}")
            for key, unit in coefficients.items():
                self.assertEqual(document["units"][key], unit)
                self.assert_close(document["requested"][key], float(row[key]),
                                  f"p={row['p']} T={row['T']} {key}", 1e-9)
        # A two-phase state has none; its saturated phases have theirs.
        document = state_json("p=1000", "x=0.25")
        for key in coefficients:
            self.assertIsNone(document["requested"][key], key)
            self.assertTrue(math.isfinite(document["saturated_liquid"][key]), key)
        header = run("p=1000", "T=300", "--format", "csv")[0].splitlines()[0].split(",")
        self.assertEqual(header[-6:], ["kappa_T (1/MPa)", "alpha_p (1/K)", "mu_JT (K/MPa)",
                                       "isentropic_exponent (1)", "internal_pressure (MPa)",
                                       "extrapolated"])

    def test_the_formats_hold_the_same_numbers(self):
        for words in [("p=1000", "T=453.15"), ("T=500", "x=0.5"), ("p=1e-5", "T=300"),
                      ("p=900000", "T=300"), ("rho=11.37", "u=1569.1"), ("h=2600", "s=7")]:
            document = state_json(*words)
            text = run(*words)[0].splitlines()
            rows = list(csv.DictReader(run(*words, "--format", "csv")[0].splitlines()))
            names = ["requested", "saturated_liquid", "saturated_vapour"]
            states = [document[n] for n in names if n in document]
            self.assertEqual(len(rows), len(states))
            by_name = {line.split()[0]: line.split() for line in text[3:] if line.strip()}
            for key, unit in document["units"].items():
                # In the text, after the name and the unit, the values that apply in order.
                shown = [float(t) for t in by_name[key][1 + len(unit.split()):]]
                self.assertEqual(shown, [s[key] for s in states if s[key] is not None],
                                 f"{words} {key} in the text")
            for state, row in zip(states, rows):
                self.assertEqual(row["phase"], state["phase"])
                for key, unit in document["units"].items():
                    value = state[key]
                    field = row[f"{key} ({unit})"]
                    if value is None:
                        self.assertEqual(field, "", f"{words} {key}")
                        continue
                    self.assertEqual(float(field), value, f"{words} {key}")

    def test_typed_units_are_exact_decimals(self):
        cases = [
            (("T=180C", "p=10bar"), ("T=453.15", "p=1000")),
            (("T=180°C", "p=1MPa"), ("T=453.15", "p=1000")),
            (("T=-20.5C", "p=100000kPa"), ("T=252.65", "p=100000")),
            (("T=0.01C", "p=0.101325MPa"), ("T=273.16", "p=101.325")),
            (("T=26.85C", "p=1.5e-3MPa"), ("T=300", "p=1.5")),
            (("T=373.15K", "P=5000"), ("T=373.15", "p=5000")),
            (("p=1000", "T=453.15"), ("T=453.15", "p=1000")),
        ]
        for typed, plain in cases:
            with self.subTest(typed):
                self.assertEqual(run(*typed, "--format", "csv"), run(*plain, "--format", "csv"))

    def test_a_refused_state_and_a_bad_request(self):
        out, err, status = run("p=1000", "T=100", "--format", "json")
        self.assertEqual(status, 1)
        document = json.loads(out)
        self.assertNotIn("requested", document)
        self.assertEqual(document["error"] + "\n", err)
        self.assertIn("100 K", err)
        out, err, status = run("p=1000000", "T=270")
        self.assertEqual(status, 1)
        self.assertIn("solid", err)
        out, err, status = run("h=1000", "s=50")
        self.assertEqual(status, 1)
        self.assertIn("enthalpy 1000 kJ/kg", err)
        for words, words_said in [
            (("p=1000", "q=1"), "'q' is not a quantity"),
            (("p=1000", "T=1000x"), "'1000x' is not a number for T"),
            (("p=1000", "p=2000"), "p is given twice"),
            (("u=1000", "s=2"), "no state by (u, s)"),
            (("p1000", "T=300"), "'p1000' is not NAME=VALUE"),
            (("p=1000",), "SECOND is required"),
            (("p=1000", "T=300", "--formulation", "legacy"), "IAPWS-2017 alone"),
        ]:
            with self.subTest(words):
                out, err, status = run(*words)
                self.assertEqual((out, status), ("", 2))
                self.assertIn(words_said, err)


def main():
    global TABLE, REFERENCE
    TABLE, REFERENCE = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]], verbosity=1)


if __name__ == "__main__":
    main()
