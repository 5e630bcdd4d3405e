#!/usr/bin/python3
"""Deviation of the legacy saturation table from the IAPWS Formulation 2017 for heavy water.

Runs `d2o-table saturation-t FROM TO STEP --formulation compare --format json` and plots, along
the saturation curve, the relative deviation (legacy / IAPWS-2017 - 1, in %) of the saturation
pressure and of the liquid and vapour volumes, and the difference (legacy - IAPWS-2017, kJ/kg)
of the liquid and vapour enthalpies, the IAPWS-2017 enthalpies shifted to the legacy reference
state by the constant the table states. The left panels show 3.82 to 350 C, the right ones the
approach to the critical point. Isolated legacy rows that leave the curve of their neighbours
(the vapour density iteration off its branch) are drawn as separate markers, not as part of
the line, and do not set the scale.

The same run gives the summary of the deviations in docs/iapws2017.md: --write FILE writes it
between the marker lines of that file, --check FILE fails if the file's summary is not the current one,
--summary prints it.

Needs Debian's python3-matplotlib for the figure (not for the summary). Usage, from the top of
the source tree:
    /usr/bin/python3 docs/deviation_plot.py --table build/d2o-table --output docs/deviation.png
    /usr/bin/python3 docs/deviation_plot.py --table build/d2o-table --write docs/iapws2017.md
"""

import argparse
import json
import subprocess
import sys

# The rows: 3.82 C is the first hundredth above the IAPWS-2017 triple point (3.819 C); the
# legacy density iteration does not converge at 370.66 C, so the table ends just before it.
RANGE = ("3.82", "370.65", "0.01")
SPLIT = 350.0  # C: where the left panels end and the right ones begin
REGIONS = [(3.82, 200.0), (200.0, 320.0), (320.0, 350.0), (350.0, 365.0), (365.0, 370.66)]

RELATIVE = "relative deviation = legacy / IAPWS-2017 \u2212 1"
DIFFERENCE = "difference = legacy \u2212 IAPWS-2017"

# (columns, quantity, unit of the plotted values, scale to that unit, the least jump of an
# isolated row in that unit)
PANELS = [
    (["Psat_rel"], "saturation pressure,\nrelative deviation", "%", 100.0, 1.0),
    (["Vf_rel", "Vg_rel"], "specific volume,\nrelative deviation", "%", 100.0, 1.0),
    (["Hf_diff", "Hg_diff"], "enthalpy,\ndifference", "kJ/kg", 1.0, 5.0),
]
LEGEND = {
    "Psat_rel": "Psat",
    "Vf_rel": "liquid",
    "Vg_rel": "vapour",
    "Hf_diff": "liquid",
    "Hg_diff": "vapour",
}
SUMMARY_NAMES = {
    "Psat_rel": "Psat",
    "Vf_rel": "Vf",
    "Vg_rel": "Vg",
    "Hf_diff": "Hf",
    "Hg_diff": "Hg",
}

# A row leaves the curve of its neighbours when it lies farther from their mean than this many
# times their own difference (the curve is smooth at the step of 0.01 K, and a step in it, such
# as the change of the legacy saturated states from correlations to the equation of state, is
# not isolated), and farther than the panel's least jump (the 32-bit legacy values scatter by
# far less).
ISOLATION = 10.0

BEGIN = "<!-- deviation summary: written by docs/deviation_plot.py --write, do not edit -->"
END = "<!-- end of deviation summary -->"


def comparison_table(command):
    """The comparison table's document: reference_shift, rows (null where IAPWS-2017 has none)."""
    text = subprocess.run(
        [command, "saturation-t", *RANGE, "--formulation", "compare", "--format", "json",
         "--quiet"], check=True, capture_output=True, text=True).stdout
    return json.loads(text)


def curves(document):
    """For every plotted column: the rows on the curve and the isolated rows, as (T, value)."""
    rows = [row for row in document["rows"] if row["Psat_iapws"] is not None]
    result = {}
    for names, _, _, scale, jump in PANELS:
        for name in names:
            points = [(row["T"], row[name]) for row in rows]
            isolated = set()
            for k in range(1, len(points) - 1):
                before, value, after = points[k - 1][1], points[k][1], points[k + 1][1]
                away = abs(value - (before + after) / 2)
                if away > ISOLATION * abs(after - before) and away * scale > jump:
                    isolated.add(k)
            result[name] = ([p for k, p in enumerate(points) if k not in isolated],
                            [p for k, p in enumerate(points) if k in isolated])
    return result


def signed(value, digits=3):
    """The value with its sign and a typographic minus."""
    return f"{value:+.{digits}g}".replace("-", "\u2212")


def summary(data):
    """The summary: the largest deviation of every quantity in each region on the
    curve, and the isolated rows, as Markdown."""
    columns = [name for names, *_ in PANELS for name in names]
    units = {name: unit for names, _, unit, *_ in PANELS for name in names}
    scales = {name: scale for names, _, _, scale, _ in PANELS for name in names}
    header = "| Saturation temperature | " + " | ".join(SUMMARY_NAMES[n] for n in columns) + " |"
    lines = [header, "|" + "---|" * (len(columns) + 1)]
    for low, high in REGIONS:
        cells = []
        for name in columns:
            on_curve = [(abs(v), v, t) for t, v in data[name][0] if low <= t < high]
            _, value, at = max(on_curve)
            unit = " %" if units[name] == "%" else " kJ/kg"
            cells.append(f"{signed(value * scales[name])}{unit} at {at:.2f} °C")
        last = min(high, float(RANGE[1]))
        lines.append(f"| {low:g} to {last:g} °C | " + " | ".join(cells) + " |")
    isolated = sorted({t for name in columns for t, _ in data[name][1]})
    if isolated:
        worst = []
        for name in columns:
            if data[name][1]:
                t, v = min(data[name][1], key=lambda p: -abs(p[1]))
                unit = " %" if units[name] == "%" else " kJ/kg"
                worst.append(f"{SUMMARY_NAMES[name]} {signed(v * scales[name])}{unit} "
                             f"at {t:.2f} °C")
        lines += ["", "Not in the table: isolated legacy rows at "
                  + ", ".join(f"{t:.2f}" for t in isolated)
                  + " °C, where the legacy vapour leaves the curve of its neighbours (its density "
                  "iteration off the vapour branch), down to " + " and ".join(worst) + "."]
    lines += ["", "Relative deviations (P, V) are legacy / IAPWS-2017 \u2212 1; differences (H) "
              "legacy \u2212 IAPWS-2017."]
    return "\n".join(lines)


def document_with(text, block):
    """The document's text with its summary block replaced by block."""
    start = text.index(BEGIN) + len(BEGIN)
    end = text.index(END)
    return text[:start] + "\n" + block + "\n" + text[end:]


def plot(document, data, output):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    figure, axes = plt.subplots(len(PANELS), 2, figsize=(11, 9.5), sharex="col",
                                gridspec_kw={"width_ratios": [3, 2]})
    isolated_rows = set()
    for row, (names, quantity, unit, scale, _) in enumerate(PANELS):
        for side, keep in enumerate((lambda t: t <= SPLIT, lambda t: t >= SPLIT)):
            ax = axes[row][side]
            colours = {}
            for name in names:
                points = [(t, v * scale) for t, v in data[name][0] if keep(t)]
                drawn, = ax.plot([p[0] for p in points], [p[1] for p in points], lw=1.2,
                                 label=LEGEND[name])
                colours[name] = drawn.get_color()
            # The scale is the curves'; the isolated rows are marked, at the panel's edge when
            # they fall outside it, and their values listed.
            low, high = ax.get_ylim()
            listed = []
            for name in names:
                for t, v in data[name][1]:
                    if not keep(t):
                        continue
                    isolated_rows.add(t)
                    value = v * scale
                    y = min(max(value, low), high)
                    marker = "v" if value < low else "^" if value > high else "o"
                    ax.plot([t], [y], marker=marker, ls="none", color=colours[name], ms=6,
                            clip_on=False, zorder=3)
                    listed.append((t, f"{LEGEND[name]} {signed(value)} {unit} at {t:.2f} °C"))
            if listed:
                ax.text(0.03, 0.04, "isolated rows:\n" + "\n".join(text for _, text in
                                                                  sorted(listed)),
                        transform=ax.transAxes, fontsize=7, va="bottom",
                        bbox={"facecolor": "white", "edgecolor": "0.8", "alpha": 0.9})
            ax.set_ylim(low, high)
            ax.axhline(0.0, color="0.6", lw=0.6)
            ax.grid(True, lw=0.3, color="0.85")
            ax.set_ylabel(f"{quantity} ({unit})", fontsize=9)
            if len(names) > 1:
                ax.legend(loc="upper left", fontsize=8)
    axes[-1][0].set_xlabel("saturation temperature (°C)")
    axes[-1][1].set_xlabel("saturation temperature, near the critical point (°C)")
    figure.suptitle("Legacy D2O saturation table beside IAPWS-2017 (IAPWS R16-17(2018))\n"
                    f"{RELATIVE};  {DIFFERENCE}", fontsize=11)
    shift = document["reference_shift"]
    caption = (f"IAPWS-2017 enthalpies + {shift['du']:.4g} kJ/kg, the legacy minus the IAPWS-2017 "
               f"internal energy of the saturated liquid at {shift['T']:.6f} K.")
    if isolated_rows:
        caption += ("\nMarkers: isolated legacy rows at "
                    + ", ".join(f"{t:.2f}" for t in sorted(isolated_rows))
                    + " °C, where the vapour leaves the curve of its neighbours (the legacy "
                    "density iteration off the vapour branch);\nnot part of the lines, and "
                    "marked at the panel's edge when off its scale, which is the lines'.")
    figure.text(0.5, 0.005, caption, ha="center", va="bottom", fontsize=8)
    figure.tight_layout(rect=(0, 0.06, 1, 0.99))
    figure.savefig(output, dpi=90)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", default="build/d2o-table", help="the d2o-table command")
    parser.add_argument("--output", default="docs/deviation.png", help="the PNG to write")
    action = parser.add_mutually_exclusive_group()
    action.add_argument("--summary", action="store_true",
                        help="print the summary instead of plotting")
    action.add_argument("--write", metavar="FILE",
                        help="write the summary into FILE between its marker lines")
    action.add_argument("--check", metavar="FILE",
                        help="fail if the summary in FILE is not the current one")
    args = parser.parse_args()
    document = comparison_table(args.table)
    data = curves(document)
    block = summary(data)
    if args.summary:
        print(block)
    elif args.write or args.check:
        path = args.write or args.check
        with open(path, encoding="utf-8") as f:
            text = f.read()
        current = document_with(text, block)
        if args.check:
            if current != text:
                print(f"{path}: the deviation summary is not current; run "
                      f"docs/deviation_plot.py --write {path}\n\n{block}", file=sys.stderr)
                return 1
            print(f"{path}: the deviation summary is current")
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(current)
    else:
        plot(document, data, args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
