#!/usr/bin/python3
"""Deviation of the legacy saturation table from the IAPWS Formulation 2017 for heavy water.

Runs `d2o-table saturation-t FROM TO STEP --formulation compare --format csv` and plots, along
the saturation curve, the relative deviation (legacy / IAPWS-2017 - 1, in %) of the saturation
pressure and of the liquid and vapour volumes, and the difference (legacy - IAPWS-2017, kJ/kg)
of the liquid and vapour enthalpies, the IAPWS-2017 enthalpies shifted to the legacy reference
state by the constant the table states. The left panels show 3.82 to 350 C, the right ones the
approach to the critical point. With --summary it prints the largest deviations by region.

Needs Debian's python3-matplotlib. Usage, from the top of the source tree:
    /usr/bin/python3 docs/deviation_plot.py --table build/d2o-table --output docs/deviation.png
"""

import argparse
import csv
import io
import re
import subprocess
import sys

# The rows: 3.82 C is the first hundredth above the IAPWS-2017 triple point (3.819 C); the
# legacy density iteration does not converge at 370.66 C, so the table ends just before it.
RANGE = ("3.82", "370.65", "0.01")
SPLIT = 350.0  # C: where the left panels end and the right ones begin
REGIONS = [(3.82, 200.0), (200.0, 320.0), (320.0, 350.0), (350.0, 365.0), (365.0, 370.66)]

PANELS = [  # (columns, label, scale to the plotted unit)
    (["Psat_rel"], "saturation pressure,\nrelative deviation (%)", 100.0),
    (["Vf_rel", "Vg_rel"], "specific volume,\nrelative deviation (%)", 100.0),
    (["Hf_diff", "Hg_diff"], "enthalpy,\ndifference (kJ/kg)", 1.0),
]
LEGEND = {
    "Psat_rel": "Psat",
    "Vf_rel": "liquid",
    "Vg_rel": "vapour",
    "Hf_diff": "liquid",
    "Hg_diff": "vapour",
}


def comparison_table(command):
    """The comment line and the columns (name -> list of floats) of the comparison table."""
    text = subprocess.run(
        [command, "saturation-t", *RANGE, "--formulation", "compare", "--format", "csv"],
        check=True, capture_output=True, text=True).stdout
    lines = text.splitlines()
    comment = lines[0][2:] if lines and lines[0].startswith("# ") else ""
    rows = list(csv.reader(io.StringIO("\n".join(lines[1 if comment else 0:]))))
    names = [header.split(" (")[0] for header in rows[0]]
    columns = {name: [] for name in names}
    for row in rows[1:]:
        if row[names.index("Psat_iapws")] == "":
            continue  # a state outside IAPWS-2017
        for name, field in zip(names, row):
            columns[name].append(field if name.startswith(("phase", "note")) else float(field))
    return comment, columns


def summary(columns):
    """The largest deviation of every plotted quantity in each region, as text."""
    lines = []
    T = columns["T"]
    for low, high in REGIONS:
        parts = []
        for names, _, scale in PANELS:
            for name in names:
                values = [(abs(v), v, t) for v, t in zip(columns[name], T) if low <= t < high]
                _, value, at = max(values)
                unit = "%" if scale != 1.0 else " kJ/kg"
                parts.append(f"{name} {value * scale:+.3g}{unit} at {at:.2f} C")
        lines.append(f"{low:g} to {high:g} C: " + "; ".join(parts))
    return "\n".join(lines)


def plot(comment, columns, output):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    T = columns["T"]
    figure, axes = plt.subplots(len(PANELS), 2, figsize=(10, 8.5), sharex="col",
                                gridspec_kw={"width_ratios": [3, 2]})
    for row, (names, label, scale) in enumerate(PANELS):
        for side, keep in enumerate((lambda t: t <= SPLIT, lambda t: t >= SPLIT)):
            ax = axes[row][side]
            for name in names:
                points = [(t, v * scale) for t, v in zip(T, columns[name]) if keep(t)]
                ax.plot([p[0] for p in points], [p[1] for p in points], lw=1.2,
                        label=LEGEND[name])
            ax.axhline(0.0, color="0.6", lw=0.6)
            ax.grid(True, lw=0.3, color="0.85")
            if side == 0:
                ax.set_ylabel(label)
            if len(names) > 1 and side == 0:
                ax.legend(loc="best", fontsize=9)
    axes[-1][0].set_xlabel("saturation temperature (°C)")
    axes[-1][1].set_xlabel("near the critical point (°C)")
    figure.suptitle("Legacy D2O saturation table minus IAPWS-2017 (IAPWS R16-17(2018))",
                    fontsize=12)
    aligned = re.search(r"T = ([0-9.e+-]+) K: du = ([0-9.e+-]+) kJ/kg", comment)
    if aligned:
        figure.text(0.5, 0.005, "IAPWS-2017 enthalpies + %.4g kJ/kg, the legacy minus the "
                    "IAPWS-2017 internal energy of the saturated liquid at %.6f K"
                    % (float(aligned.group(2)), float(aligned.group(1))),
                    ha="center", fontsize=8)
    figure.tight_layout(rect=(0, 0.02, 1, 0.97))
    figure.savefig(output, dpi=90)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", default="build/d2o-table", help="the d2o-table command")
    parser.add_argument("--output", default="docs/deviation.png", help="the PNG to write")
    parser.add_argument("--summary", action="store_true",
                        help="print the largest deviations by region instead of plotting")
    args = parser.parse_args()
    comment, columns = comparison_table(args.table)
    if args.summary:
        print(summary(columns))
    else:
        plot(comment, columns, args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
