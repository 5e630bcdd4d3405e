#!/usr/bin/python3
"""The web page in headless Chromium against the native d2o-table.

Opens the built page from its folder (file://) and from a loopback web server, and checks for the
requests of the golden dialogues, in every formulation, and for tables that stop: the text view is
the command's text output, the CSV and JSON downloads are its bytes, a stop shows the command's
message with the rows before it, the chart is drawn, a link with a fragment opens its table, the
form writes the fragment, and a wrong field of the form is named by its label. It times the 36,601-row table and saves a screenshot of a
comparison table with its chart.

  browser_test.py --page DIR --d2o-table PATH --golden DIR [--screenshot PNG]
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

    def download(self, fmt):
        """The bytes of the page's download of the format, saved by the browser. A click that
        starts no download within 10 s (headless Chromium drops one now and then) is repeated,
        and said so in the log."""
        for old in self.downloads.iterdir():
            old.unlink()
        link = self.driver.find_element(By.ID, f"download-{fmt}")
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
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
