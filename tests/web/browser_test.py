#!/usr/bin/python3
"""The web page in headless Chromium against the native d2o-table.

Opens the built page from its folder (file://) and from a loopback web server, and checks for the
requests of the golden dialogues, in every formulation, and for tables that stop: the text view is
the command's text output, the CSV and JSON downloads are its bytes, a stop shows the command's
message with the rows before it, the chart is drawn, a link with a fragment opens its table, the
form writes the fragment, and a wrong field of the form is named by its label. It times the 36,601-row table and saves a screenshot of a
comparison table with its chart.

For engineers: a state link opens the calculator on that state, whose values are those of
d2o-table state and of the Python module at the chosen significant digits (every digit in the
downloads and in a copy); the form by keyboard; every pair of the library, by its link; each
diagram link draws its diagram, quickly, with the calculator's state marked and a range chosen; the table shows at most the chosen digits
aligned on the decimal point; the chart gives each unit its axis, logarithmic for a pressure
when asked; no label or option is cut at 1280 and 800 px. It saves screenshots of the
calculator, a diagram and a chart with two axes.

  browser_test.py --page DIR --d2o-table PATH --golden DIR [--screenshot PNG]
                  [--python-module DIR] [--screenshots DIR]
"""

import argparse
import functools
import http.server
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

ARGS = None

# The golden dialogues' tables (the dialogue that types 320.001 is the range 315 to 320 in exact
# hundredths) with the dialogue they come from, and the nine one-row tables of the
# extended-precision dialogue.
GOLDEN = [
    ("sat-temperature-first-pass", "saturation-t 20 40 10"),
    ("sat-pressure-eos-band", "saturation-p 5000 12000 1000"),
    ("sat-temperature-correlation-to-eos", "saturation-t 315 320 1"),
    ("single-phase-across-saturation", "single-phase 1000 150 200 5"),
]
ONE_ROW = [
    "saturation-t 326.66 326.66 1",
    "saturation-t 331.24 331.24 1",
    "saturation-t 351.28 351.28 1",
    "saturation-t 351.86 351.86 1",
    "saturation-t 369.15 369.15 1",
    "saturation-p 14198 14198 1",
    "saturation-p 16062 16062 1",
    "saturation-p 19998 19998 1",
    "saturation-p 20748 20748 1",
    "single-phase 10000 167.39 167.39 1",
]
FORMULATIONS = ["", " --formulation iapws2017", " --formulation compare"]
# Tables that stop: above the critical temperature after three rows; at a fixed pressure above
# the critical one before any row.
STOPS = ["saturation-t 360 380 5", "saturation-t 360 380 5 --formulation compare",
         "single-phase 30000 150 200 5"]
BIG = "saturation-t 4 370 0.01"


def command(args, fmt):
    """What the native d2o-table writes for the request in the format: (stdout, stderr, status)."""
    run = subprocess.run([ARGS.d2o_table, *args.split(), "--format", fmt], capture_output=True,
                         check=False, timeout=120)
    return run.stdout, run.stderr, run.returncode


def golden_table(name):
    """The table of the dialogue's first pass, title to last row, with LF line ends."""
    lines = (pathlib.Path(ARGS.golden) / f"{name}.out").read_bytes().split(b"\r\n")
    first = next(k for k, line in enumerate(lines) if b"TABLE" in line)
    last = first + 2
    while last < len(lines) and lines[last]:
        last += 1
    return b"".join(line + b"\n" for line in lines[first:last])


def fragment(args):
    return "#" + urllib.parse.quote(args, safe="")


def start_browser(downloads):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for flag in ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--window-size=1280,1000",
                 f"--user-data-dir={tempfile.mkdtemp(prefix='d2o-web-profile-')}"]:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_experimental_option("prefs", {
        "download.default_directory": str(downloads),
        "download.prompt_for_download": False,
    })
    service = Service(executable_path=shutil.which("chromedriver") or "/usr/bin/chromedriver")
    driver = webdriver.Chrome(service=service, options=options)
    driver.execute_cdp_cmd("Page.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": str(downloads)})
    return driver


class LoopbackServer:
    """The page's folder served on 127.0.0.1 at a free port, quietly."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/index.html"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class PageTest(unittest.TestCase):
    page_url = None  # set by the subclasses

    @classmethod
    def setUpClass(cls):
        cls.downloads = pathlib.Path(tempfile.mkdtemp(prefix="d2o-web-downloads-"))
        cls.driver = start_browser(cls.downloads)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        shutil.rmtree(cls.downloads, ignore_errors=True)

    def open(self, args, timeout=60, fresh=False):
        """Opens the page on the request's link and waits for its table (or its refusal)."""
        if fresh:
            self.driver.get("about:blank")
        else:
            # A new fragment reaches the open page as an event: no state of the last table must
            # be taken for the new one's.
            self.driver.execute_script("if (document.body) document.body.dataset.state = 'asked'")
        self.driver.get(self.page_url + fragment(args))
        return self.wait_done(timeout)

    def wait_done(self, timeout=60):
        WebDriverWait(self.driver, timeout).until(lambda d: d.execute_script(
            "return ['done', 'stopped', 'usage', 'note', 'failed']"
            ".includes(document.body.dataset.state)"))
        return self.driver.execute_script("return document.body.dataset.state")

    def text_view(self):
        return self.driver.execute_script("return document.getElementById('text').textContent")

    def message(self):
        return self.driver.execute_script(
            "const m = document.getElementById('message'); return m.hidden ? '' : m.textContent")

    def download(self, fmt, view=""):
        """The bytes of the page's download of the format (of the view: "state-" for the
        calculator's), saved by the browser. A click that starts no download within 10 s
        (headless Chromium drops one now and then) is repeated, and said so in the log."""
        for old in self.downloads.iterdir():
            old.unlink()
        link = self.driver.find_element(By.ID, f"{view}download-{fmt}")
        for attempt in range(3):
            link.click()
            deadline = time.monotonic() + 10
            while time.monotonic() < deadline:
                names = [f.name for f in self.downloads.iterdir()]
                done = [n for n in names if not n.endswith(".crdownload")]
                if done and len(done) == len(names):
                    return (self.downloads / done[0]).read_bytes()
                time.sleep(0.05)
            print(f"{link.get_attribute('download')}: no download after click {attempt + 1}",
                  file=sys.stderr)
        self.fail(f"no {fmt} download")

    def check_same_bytes(self, args, downloads=True):
        """The page's views and downloads of the request against the native command."""
        text, err, status = command(args, "text")
        state = self.open(args)
        self.assertEqual(state, "done" if status == 0 else "stopped", args)
        self.assertEqual(self.text_view(), text.decode("utf-8"), args)
        self.assertEqual(self.message(), err.decode("utf-8").rstrip("\n"), args)
        if downloads:
            self.assertEqual(self.download("text"), text, args)
            for fmt in ["csv", "json"]:
                self.check_download(args, fmt)

    def check_download(self, args, fmt):
        """The download of the format is the command's bytes, every digit of every number."""
        self.assertEqual(self.download(fmt), command(args, fmt)[0], f"{args} --format {fmt}")

class FromFolder(PageTest):
    """The page opened as a file, as from an unpacked folder."""

    @classmethod
    def setUpClass(cls):
        cls.page_url = pathlib.Path(ARGS.page, "index.html").resolve().as_uri()
        super().setUpClass()

    def test_golden_tables_are_the_commands_bytes(self):
        for name, args in GOLDEN:
            for formulation in FORMULATIONS:
                with self.subTest(args + formulation):
                    self.check_same_bytes(args + formulation)
            with self.subTest(name):
                self.open(args)
                self.assertEqual(self.text_view(), golden_table(name).decode("utf-8"))
        for args in ONE_ROW:
            for formulation in FORMULATIONS:
                with self.subTest(args + formulation):
                    self.check_same_bytes(args + formulation)

    def test_a_stop_shows_the_rows_before_it_and_the_reason(self):
        for args in STOPS:
            with self.subTest(args):
                self.check_same_bytes(args)
                csv = command(args, "csv")[0].decode().splitlines()
                rows = len([line for line in csv if not line.startswith("#")]) - 1
                shown = self.driver.execute_script(
                    "return document.querySelectorAll('#rows tbody tr:not(.spacer)').length")
                self.assertEqual(shown, max(rows, 0))
                self.assertIn("rows written", self.message())

    def test_usage_errors_are_the_commands(self):
        for args in ["saturation-t 20.001 40 10", "saturation-t 20 40",
                     "single-phase 1000kPa 150 200 5"]:
            with self.subTest(args):
                self.assertEqual(self.open(args), "usage")
                self.assertEqual(self.message(), command(args, "text")[1].decode("utf-8"))
                self.assertFalse(self.driver.find_element(By.ID, "results").is_displayed())

    def test_a_link_opens_its_table_in_a_fresh_page(self):
        args = "single-phase 1000 150 200 5 --formulation compare"
        self.assertEqual(self.open(args, fresh=True), "done")
        self.assertEqual(self.text_view(), command(args, "text")[0].decode("utf-8"))
        self.assertEqual(Select(self.driver.find_element(By.ID, "table")).first_selected_option
                         .get_attribute("value"), "single-phase")
        self.assertEqual(self.driver.find_element(By.ID, "pressure").get_attribute("value"), "1000")
        self.assertEqual(Select(self.driver.find_element(By.ID, "formulation"))
                         .first_selected_option.get_attribute("value"), "compare")

    def test_the_form_writes_the_fragment_and_runs_from_the_keyboard(self):
        self.open("saturation-t 20 40 10", fresh=True)
        table = self.driver.find_element(By.ID, "table")
        table.send_keys(Keys.DOWN)  # saturation-p, with its own default range
        formulation = self.driver.find_element(By.ID, "formulation")
        Select(formulation).select_by_value("compare")
        self.driver.execute_script(
            "arguments[0].dispatchEvent(new Event('change', {bubbles: true}))", formulation)
        step = self.driver.find_element(By.ID, "step")
        step.clear()
        step.send_keys("300")
        expected = "saturation-p 100 1000 300 --formulation compare"
        hash_now = self.driver.execute_script("return location.hash")
        self.assertEqual(hash_now, fragment(expected))
        step.send_keys(Keys.ENTER)
        self.assertEqual(self.wait_done(), "done")
        self.assertEqual(self.text_view(), command(expected, "text")[0].decode("utf-8"))
        for control in ["table", "formulation", "from", "to", "step"]:
            label = self.driver.find_elements(By.CSS_SELECTOR, f"label[for='{control}']")
            self.assertEqual(len(label), 1, control)

    def test_a_form_error_names_the_field_by_its_label(self):
        self.open("saturation-p 100 1000 100", fresh=True)
        step = self.driver.find_element(By.ID, "step")
        step.clear()
        step.send_keys("0")
        step.send_keys(Keys.ENTER)
        self.assertEqual(self.wait_done(), "usage")
        label = self.driver.find_element(By.CSS_SELECTOR, "label[for='step']").text
        self.assertEqual(label, "Step (kPa)")
        self.assertEqual(self.message(), f"{label} must not be zero.\n")
        self.assertFalse(self.driver.find_element(By.ID, "results").is_displayed())

    def test_the_chart_is_drawn_and_saved_with_a_comparison_table(self):
        self.driver.set_window_size(1100, 1100)
        self.open("saturation-t 200 370 1 --formulation compare", fresh=True)
        legend = "return Chart.getChart('chart').data.datasets.map((s) => s.label)"
        self.assertEqual(self.driver.execute_script(legend), ["Psat (kPa)", "Psat_iapws (kPa)"])
        # The chooser: the legacy and IAPWS-2017 vapour enthalpies instead.
        boxes = {box.find_element(By.XPATH, "..").text.split(" (")[0]: box
                 for box in self.driver.find_elements(By.CSS_SELECTOR, "#chart-columns input")}
        self.assertNotIn("phase", boxes)
        for name in ["Psat", "Psat_iapws", "Hg", "Hg_iapws"]:
            boxes[name].send_keys(Keys.SPACE)
        self.assertEqual(self.driver.execute_script(legend), ["Hg (kJ/kg)", "Hg_iapws (kJ/kg)"])
        painted = self.driver.execute_script("""
            const c = document.getElementById('chart');
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let n = 0;
            for (let i = 3; i < d.length; i += 4) if (d[i] !== 0) ++n;
            return n;""")
        self.assertGreater(painted, 2000)
        if ARGS.screenshot:
            self.driver.execute_script(
                "document.getElementById('chart-heading').scrollIntoView()")
            self.driver.save_screenshot(ARGS.screenshot)
        self.driver.set_window_size(1280, 1000)

    def test_a_big_table_computes_in_the_worker_and_shows_a_few_rows(self):
        for formulation in ["", " --formulation compare"]:
            args = BIG + formulation
            with self.subTest(args):
                self.driver.get("about:blank")
                self.driver.set_script_timeout(180)
                self.driver.get(self.page_url + fragment(args))
                # The page answers timers while the worker computes.
                lag = self.driver.execute_async_script("""
                    const done = arguments[arguments.length - 1];
                    let worst = 0, last = performance.now();
                    const tick = () => {
                      const now = performance.now();
                      if (document.body.dataset.state !== 'computing') return done(worst);
                      worst = Math.max(worst, now - last);
                      last = now;
                      setTimeout(tick, 10);
                    };
                    setTimeout(tick, 10);""")
                self.assertEqual(self.wait_done(180), "done")
                data = self.driver.execute_script("return {...document.body.dataset}")
                print(f"{args}: {data['rows']} rows, {float(data['totalMs']) / 1000:.2f} s from "
                      f"request to table (module {float(data['computeMs']) / 1000:.2f} s, page "
                      f"{float(data['renderMs']) / 1000:.2f} s); longest timer gap while "
                      f"computing {lag:.0f} ms", file=sys.stderr)
                self.assertEqual(data["rows"], "36601")
                drawn = self.driver.execute_script(
                    "return document.querySelectorAll('#rows tbody tr').length")
                self.assertLess(drawn, 200)
                self.check_download(args, "csv")
                self.assertLess(lag, 250)


def csv_rows(text):
    """The rows of a CSV text as dictionaries keyed by the header's fields."""
    import csv
    return list(csv.DictReader(text.splitlines()))


def python_state(**given):
    """The state from the Python module, or None when its folder was not given."""
    if not ARGS.python_module:
        return None
    sys.path.insert(0, ARGS.python_module)
    import d2o  # pylint: disable=import-outside-toplevel
    return d2o.iapws2017.state(**given)


def significant(text):
    """The significant digits of a decimal text."""
    mantissa = text.strip().lstrip("+-").split("e")[0].replace(".", "")
    return len(mantissa.lstrip("0"))


class ForEngineers(PageTest):
    """The state calculator, the diagrams, the readable numbers and the axes of the chart."""

    @classmethod
    def setUpClass(cls):
        cls.page_url = pathlib.Path(ARGS.page, "index.html").resolve().as_uri()
        super().setUpClass()

    def open_view(self, args, attribute):
        """Opens the page on the fragment and waits for the view (the body's data attribute)."""
        self.driver.get("about:blank")
        self.driver.get(self.page_url + fragment(args))
        return self.wait_view(attribute)

    def wait_view(self, attribute, timeout=60):
        WebDriverWait(self.driver, timeout).until(lambda d: d.execute_script(
            f"return ['done', 'stopped', 'usage', 'failed'].includes(document.body.dataset.{attribute})"))
        return self.driver.execute_script(f"return document.body.dataset.{attribute}")

    def state_cells(self):
        """The calculator's values: {quantity: [(shown text, full text), ...]} per state."""
        return self.driver.execute_script("""
            const cells = {};
            for (const tr of document.querySelectorAll('#state-table tbody tr')) {
              cells[tr.dataset.quantity] = [...tr.querySelectorAll('td[data-state]')]
                .map((td) => [td.textContent, td.dataset.full ?? null]);
            }
            return cells;""")

    def test_a_state_link_shows_the_state_at_six_digits(self):
        args = "state p=1000 T=453.15"
        self.assertEqual(self.open_view(args, "calculator"), "done")
        cells = self.state_cells()
        row = csv_rows(command(args, "csv")[0].decode())[0]
        for quantity, values in cells.items():
            unit = next((k for k in row if k.startswith(f"{quantity} (")), quantity)
            shown, full = values[0]
            if full is None:
                continue
            self.assertEqual(full, row[unit], quantity)  # every digit kept for the copy
            self.assertLessEqual(significant(shown), 6, quantity)
            self.assertEqual(float(shown), float(f"{float(full):.6g}"), quantity)
        state = python_state(p=1000, T=453.15)
        if state is not None:
            for quantity in ["rho", "v", "h", "s", "cp", "w", "mu", "k", "kappa_T", "mu_JT"]:
                self.assertEqual(cells[quantity][0][0].strip(),
                                 f"{getattr(state, quantity):#.6g}", quantity)
        else:
            print("no Python module given: the values are checked against d2o-table alone",
                  file=sys.stderr)
        for fmt in ["text", "csv", "json"]:
            self.assertEqual(self.download(fmt, "state-"), command(args, fmt)[0], fmt)
        # A copy of the selected table holds every digit.
        copied = self.driver.execute_script("""
            const range = document.createRange();
            range.selectNodeContents(document.getElementById('state-table'));
            document.getSelection().removeAllRanges();
            document.getSelection().addRange(range);
            const data = new DataTransfer();
            document.dispatchEvent(new ClipboardEvent('copy', {clipboardData: data, bubbles: true}));
            return data.getData('text/plain');""")
        self.assertIn(f"\t{row['rho (kg/m3)']}\n", copied)
        self.assertIn(f"\t{row['v (m3/kg)']}\n", copied)
        if ARGS.screenshots:
            self.driver.execute_script(
                "document.getSelection().removeAllRanges(); window.scrollTo(0, 0)")
            self.driver.save_screenshot(str(pathlib.Path(ARGS.screenshots, "web-calculator.png")))

    def test_the_named_coefficients_with_their_units(self):
        # Those of the formulation evaluated at 50 digits (tests/data, beside the golden folder).
        with open(pathlib.Path(ARGS.golden).parent / "iapws2017-coefficients.csv",
                  encoding="utf-8") as f:
            rows = [r for r in csv_rows("".join(l for l in f if not l.startswith("#")))
                    if (r["p"], r["T"]) == ("10000.0", "573.15")]
        self.assertEqual(len(rows), 1)
        self.assertEqual(self.open_view("state p=10000 T=573.15", "calculator"), "done")
        cells = self.state_cells()
        units = self.driver.execute_script("""
            const units = {};
            for (const tr of document.querySelectorAll('#state-table tbody tr'))
              units[tr.dataset.quantity] = tr.querySelector('td.unit').textContent;
            return units;""")
        for quantity, unit in [("kappa_T", "1/MPa"), ("alpha_p", "1/K"), ("mu_JT", "K/MPa"),
                               ("isentropic_exponent", ""), ("internal_pressure", "MPa")]:
            self.assertEqual(units[quantity], unit, quantity)
            shown, _ = cells[quantity][0]
            expected = float(rows[0][quantity])
            self.assertLessEqual(significant(shown), 6, quantity)
            self.assertLessEqual(abs(float(shown) - expected), 5e-6 * abs(expected), quantity)
        # A two-phase state has none: its column shows a dash beside its saturated phases'.
        self.open_view("state p=1000 x=0.25", "calculator")
        shown = [text for text, _ in self.state_cells()["kappa_T"]]
        self.assertEqual(shown[0], "—")
        self.assertTrue(all(text.strip() for text in shown[1:]), shown)

    def test_the_calculator_by_keyboard_and_a_two_phase_state(self):
        self.open_view("state p=1000 T=453.15", "calculator")
        pair = self.driver.find_element(By.ID, "state-pair")
        pair.send_keys(Keys.END)  # (T, x), the last pair
        self.driver.execute_script(
            "arguments[0].dispatchEvent(new Event('change', {bubbles: true}))", pair)
        first = self.driver.find_element(By.ID, "state-first")
        first.clear()
        first.send_keys("180", Keys.TAB, Keys.END)  # its unit: °C
        second = self.driver.find_element(By.ID, "state-second")
        second.clear()
        second.send_keys("0.25", Keys.ENTER)
        self.driver.execute_script("document.body.dataset.calculator = 'asked'")
        second.send_keys(Keys.ENTER)
        self.assertEqual(self.wait_view("calculator"), "done")
        args = "state T=180C x=0.25"
        self.assertEqual(self.driver.execute_script("return location.hash"), fragment(args))
        rows = csv_rows(command(args, "csv")[0].decode())
        self.assertEqual([r["state"] for r in rows],
                         ["requested", "saturated liquid", "saturated vapour"])
        cells = self.state_cells()
        self.assertEqual([full for _, full in cells["h"]], [r["h (kJ/kg)"] for r in rows])
        self.assertEqual(cells["cp"][0], ["—", None])
        # A state the formulation refuses shows the command's message.
        self.open_view("state p=1000 T=100", "calculator")
        self.assertEqual(self.driver.execute_script(
            "return document.getElementById('state-message').textContent") + "\n",
            command("state p=1000 T=100", "text")[1].decode())

    def test_every_pair_of_the_library(self):
        self.open_view("state p=1000 T=453.15", "calculator")
        self.assertEqual(self.driver.execute_script(
            "return [...document.getElementById('state-pair').options].map((o) => o.value)"),
            ["p T", "T rho", "p h", "p s", "p u", "rho u", "h s", "p x", "T x"])
        # The vapour at 1000 kPa and 590 K of iapws2017-d2o-single-phase.csv by its u, rho, h
        # and s there: each link opens its pair with the state's p and T at six digits.
        rho, u, h, s = "4.17599624315", "2627.877357", "2867.341174", "6.675763038"
        for args, pair, given, python_given in [
                (f"state p=1MPa u={u}", "p u",
                 [("Pressure p", "1", "MPa"), ("Internal energy u", u, "")],
                 {"p": 1000.0, "u": float(u)}),
                (f"state u={u} rho={rho}", "rho u",
                 [("Density ρ", rho, ""), ("Internal energy u", u, "")],
                 {"rho": float(rho), "u": float(u)}),
                (f"state h={h} s={s}", "h s", [("Enthalpy h", h, ""), ("Entropy s", s, "")],
                 {"h": float(h), "s": float(s)})]:
            with self.subTest(args):
                self.assertEqual(self.open_view(args, "calculator"), "done")
                self.assertEqual(self.driver.execute_script("""
                    const $ = (id) => document.getElementById(id);
                    return [$('state-pair').value, ...['first', 'second'].map((k) => [
                      $(`state-${k}-label`).textContent, $(`state-${k}`).value,
                      $(`state-${k}-unit`).value])];"""), [pair, *map(list, given)])
                cells = self.state_cells()
                self.assertEqual(cells["phase"][0][0].strip(), "vapour")
                self.assertEqual([float(cells[q][0][0]) for q in ["p", "T"]], [1000.0, 590.0])
                self.assertEqual(self.download("csv", "state-"), command(args, "csv")[0])
                state = python_state(**python_given)
                if state is not None:
                    self.assertEqual(cells["rho"][0][0].strip(), f"{state.rho:#.6g}")
        # Chosen by keyboard, the pair (h, s) computes its example, which the address holds.
        pair = self.driver.find_element(By.ID, "state-pair")
        pair.send_keys(Keys.HOME, *[Keys.DOWN] * 6)
        self.driver.execute_script(
            "arguments[0].dispatchEvent(new Event('change', {bubbles: true}))", pair)
        self.driver.execute_script("document.body.dataset.calculator = 'asked'")
        self.driver.find_element(By.ID, "state-second").send_keys(Keys.ENTER)
        self.assertEqual(self.wait_view("calculator"), "done")
        args = self.driver.execute_script("return decodeURIComponent(location.hash.slice(1))")
        self.assertRegex(args, r"^state h=\S+ s=\S+$")
        self.assertEqual(self.download("json", "state-"), command(args, "json")[0])

    def test_each_diagram_link_draws_its_diagram(self):
        expected = {
            "T-s": ["saturation", "x = 0.5", "1000 kPa", "critical point"],
            "p-h": ["saturation", "x = 0.5", "500 K", "critical point"],
            "h-s": ["saturation", "x = 0.5", "100000 kPa", "critical point"],
            "p-T": ["saturation", "sublimation (ice Ih)", "melting (ice Ih)",
                    "melting (ice III)", "melting (ice V)", "melting (ice VI)", "triple point",
                    "critical point"],
        }
        for kind, labels in expected.items():
            with self.subTest(kind):
                self.assertEqual(self.open_view(f"diagram {kind}", "diagram"), "done")
                self.wait_view("calculator")
                shown = self.driver.execute_script(
                    "return Chart.getChart('diagram').data.datasets.map((s) => s.label)")
                for label in labels + ["the calculator's state"]:
                    self.assertIn(label, shown)
                data = self.driver.execute_script("return {...document.body.dataset}")
                print(f"diagram {kind}: {data['diagramPoints']} points in "
                      f"{float(data['diagramMs']):.0f} ms from request to chart", file=sys.stderr)
                self.assertLess(float(data["diagramMs"]), 1000)
                if kind != "p-T":
                    self.assertGreater(int(data["diagramPoints"]), 2000)
                self.assertGreater(self.painted("diagram"), 5000)
        # The state of the calculator (p = 1000 kPa, T = 453.15 K) marked on the p-T diagram,
        # and a range chosen.
        mark = self.driver.execute_script("""
            const sets = Chart.getChart('diagram').data.datasets;
            return sets.find((s) => s.label === "the calculator's state").data[0];""")
        self.assertEqual((mark["x"], mark["y"]), (453.15, 1000))
        for name, value in [("x-min", "250"), ("x-max", "330"), ("y-min", "100000"),
                            ("y-max", "1000000")]:
            field = self.driver.find_element(By.ID, f"diagram-{name}")
            field.clear()
            field.send_keys(value)
        field.send_keys(Keys.ENTER)
        scales = self.driver.execute_script("""
            const s = Chart.getChart('diagram').scales;
            return [s.x.min, s.x.max, s.y.min, s.y.max, s.y.type];""")
        self.assertEqual(scales, [250, 330, 100000, 1000000, "logarithmic"])
        if ARGS.screenshots:
            self.open_view("diagram p-h", "diagram")
            self.driver.execute_script("document.getElementById('diagrams').scrollIntoView()")
            self.driver.save_screenshot(str(pathlib.Path(ARGS.screenshots, "web-diagram.png")))

    def painted(self, canvas):
        return self.driver.execute_script(f"""
            const c = document.getElementById('{canvas}');
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let n = 0;
            for (let i = 3; i < d.length; i += 4) if (d[i] !== 0) ++n;
            return n;""")

    def table_cells(self):
        """The table view's numbers: per column, the texts shown (with their padding)."""
        return self.driver.execute_script("""
            const columns = {};
            for (const tr of document.querySelectorAll('#rows tbody tr:not(.spacer)')) {
              [...tr.cells].forEach((td, c) => {
                if (td.dataset.full === undefined) return;
                (columns[c] = columns[c] || []).push([td.textContent, td.dataset.full]);
              });
            }
            return columns;""")

    def test_the_table_shows_the_chosen_digits_aligned(self):
        args = "saturation-t 20 300 20 --formulation iapws2017"
        self.open(args, fresh=True)
        rows = [line.split(",") for line in command(args, "csv")[0].decode().splitlines()[1:]]
        for digits in ["6", "10"]:
            Select(self.driver.find_element(By.ID, "digits")).select_by_value(digits)
            columns = self.table_cells()
            self.assertGreater(len(columns), 20)
            longer = 0
            for c, cells in columns.items():
                # Every digit of the command behind each cell; right-aligned on the point.
                self.assertEqual([full for _, full in cells], [r[int(c)] for r in rows[:len(cells)]])
                self.assertEqual(len({len(text) for text, _ in cells}), 1, c)
                points = {len(text) - text.find(".") for text, _ in cells if "." in text
                          and "e" not in text}
                self.assertLessEqual(len(points), 1, c)
                for text, _ in cells:
                    self.assertLessEqual(significant(text), int(digits), text)
                    longer += significant(text) > 6
            self.assertEqual(longer > 0, digits == "10")
        Select(self.driver.find_element(By.ID, "digits")).select_by_value("6")

    def test_the_chart_gives_each_unit_its_axis(self):
        self.driver.set_window_size(1100, 1100)
        self.open("saturation-t 20 370 5 --formulation iapws2017", fresh=True)
        boxes = {box.find_element(By.XPATH, "..").text.split(" (")[0]: box
                 for box in self.driver.find_elements(By.CSS_SELECTOR, "#chart-columns input")}
        for name in ["Muf", "Mug"]:
            boxes[name].send_keys(Keys.SPACE)
        axes = self.driver.execute_script("""
            const chart = Chart.getChart('chart');
            return [chart.data.datasets.map((s) => [s.label, s.yAxisID, s.borderColor]),
                    chart.options.scales.y.title.text, chart.options.scales.y1.title.text];""")
        self.assertEqual([label for label, _, _ in axes[0]],
                         ["Psat (kPa)", "Muf (µPa s)", "Mug (µPa s)"])
        self.assertEqual([axis for _, axis, _ in axes[0]], ["y", "y1", "y1"])
        self.assertEqual(axes[0][1][2], axes[0][2][2])  # the two phases in one colour
        self.assertEqual(axes[1:], ["kPa", "µPa s"])
        self.assertFalse(boxes["Hf"].is_enabled())  # a third unit waits
        self.driver.find_element(By.ID, "chart-log").send_keys(Keys.SPACE)
        types = self.driver.execute_script(
            "const s = Chart.getChart('chart').scales; return [s.y.type, s.y1.type]")
        self.assertEqual(types, ["logarithmic", "linear"])
        self.assertGreater(self.painted("chart"), 5000)
        if ARGS.screenshots:
            self.driver.execute_script("document.getElementById('chart-heading').scrollIntoView()")
            self.driver.save_screenshot(str(pathlib.Path(ARGS.screenshots, "web-chart.png")))
        self.driver.set_window_size(1280, 1000)

    def test_the_tables_take_the_industrial_viscosity(self):
        args = "saturation-t 360 370 2 --formulation iapws2017 --viscosity industrial"
        self.check_same_bytes(args, downloads=False)
        self.check_download(args, "csv")
        viscosity = self.driver.find_element(By.ID, "viscosity")
        self.assertEqual(Select(viscosity).first_selected_option.get_attribute("value"),
                         "industrial")
        viscosity.send_keys(Keys.HOME)  # the full viscosity, from the form
        self.driver.execute_script(
            "arguments[0].dispatchEvent(new Event('change', {bubbles: true}))", viscosity)
        self.driver.execute_script("document.body.dataset.state = 'asked'")
        self.driver.find_element(By.ID, "step").send_keys(Keys.ENTER)
        self.assertEqual(self.wait_done(), "done")
        full = "saturation-t 360 370 2 --formulation iapws2017"
        self.assertEqual(self.driver.execute_script("return location.hash"), fragment(full))
        self.assertEqual(self.text_view(), command(full, "text")[0].decode("utf-8"))

    def test_no_label_or_option_is_cut(self):
        self.open("saturation-t 20 40 10", fresh=True)
        for width in [1280, 800]:
            self.driver.set_window_size(width, 1000)
            # The charts follow the new width on the next frames.
            deadline = time.monotonic() + 5
            while time.monotonic() < deadline and self.cut_labels():
                time.sleep(0.1)
            self.assertEqual(self.cut_labels(), [], width)
        self.driver.set_window_size(1280, 1000)

    def cut_labels(self):
        """The selects narrower than their longest option, the labels, legends, headings and
        buttons narrower than their text, and the page if it is wider than the window."""
        return self.driver.execute_script("""
                const cut = [];
                for (const select of document.querySelectorAll('select')) {
                  if (!select.offsetParent) continue;
                  const probe = select.cloneNode(true);
                  probe.style.cssText = 'position:absolute;visibility:hidden;width:auto;' +
                    'min-width:0;max-width:none;flex:none';
                  select.parentElement.append(probe);
                  const natural = probe.getBoundingClientRect().width;
                  probe.remove();
                  if (select.getBoundingClientRect().width + 0.5 < natural) cut.push(select.id);
                }
                for (const label of document.querySelectorAll('label, legend, th, h2, button')) {
                  if (label.offsetParent && label.scrollWidth > label.clientWidth + 1)
                    cut.push(label.textContent.trim());
                }
                if (document.documentElement.scrollWidth > window.innerWidth) cut.push('page');
                return cut;""")


class FromServer(PageTest):
    """The page from a static web server on the loopback interface."""

    @classmethod
    def setUpClass(cls):
        cls.server = LoopbackServer(ARGS.page)
        cls.page_url = cls.server.url
        super().setUpClass()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.server.close()

    def test_tables_are_the_commands_bytes(self):
        for args in ["saturation-t 20 40 10 --formulation compare", "saturation-t 360 380 5"]:
            with self.subTest(args):
                self.check_same_bytes(args)


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True, help="the folder of the built page")
    parser.add_argument("--d2o-table", required=True, help="the native d2o-table")
    parser.add_argument("--golden", required=True, help="the folder of the golden dialogues")
    parser.add_argument("--screenshot", help="where to save the comparison table's screenshot")
    parser.add_argument("--python-module", help="the folder of the built Python module d2o")
    parser.add_argument("--screenshots", help="where to save the calculator's, a diagram's and "
                        "a two-axis chart's screenshots")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
