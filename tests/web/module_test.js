// The page's WebAssembly module run by node against the native d2o-table, without a browser:
// for the legacy tables of the golden dialogues, a table that stops and a usage error, the
// module's text, CSV and JSON are the command's bytes and its message is the command's line on
// standard error.
//   node --no-experimental-fetch module_test.js MODULE D2O_TABLE
'use strict';

const { spawnSync } = require('child_process');
const [modulePath, command] = process.argv.slice(2);

const requests = [
  'saturation-t 20 40 10',
  'saturation-p 5000 12000 1000',
  'saturation-t 315 320 1',
  'single-phase 1000 150 200 5',
  'saturation-t 326.66 326.66 1',
  'saturation-t 331.24 331.24 1',
  'saturation-t 351.28 351.28 1',
  'saturation-t 351.86 351.86 1',
  'saturation-t 369.15 369.15 1',
  'saturation-p 14198 14198 1',
  'saturation-p 16062 16062 1',
  'saturation-p 19998 19998 1',
  'saturation-p 20748 20748 1',
  'single-phase 10000 167.39 167.39 1',
  'saturation-t 360 380 5',
  'single-phase 30000 150 200 5',
  'saturation-t 20.001 40 10',
];

require(modulePath)().then((module) => {
  let passed = 0;
  let failed = 0;
  const check = (what, actual, expected) => {
    if (Buffer.compare(Buffer.from(actual), Buffer.from(expected)) === 0) {
      ++passed;
    } else {
      ++failed;
      console.log(`FAILED: ${what}`);
    }
  };
  for (const args of requests) {
    const status = module.ccall('d2o_page_run', 'number', ['string'], [args]);
    const message = module.ccall('d2o_page_usage', 'string', [], [])
      || module.ccall('d2o_page_failure', 'string', [], []);
    const files = { text: '/table.txt', csv: '/table.csv', json: '/table.json' };
    for (const format of ['text', 'csv', 'json']) {
      const native = spawnSync(command, [...args.split(' '), '--format', format]);
      check(`${args} --format ${format}`, module.FS.readFile(files[format]),
        status === 2 ? Buffer.alloc(0) : native.stdout);
      if (format === 'text') {
        check(`${args}: exit status ${status}`, String(status), String(native.status));
        const stderr = native.stderr.toString();
        check(`${args}: message`, status === 2 ? message : message && `${message}\n`, stderr);
      }
    }
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
});
