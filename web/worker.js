// The page's worker: runs each request through the WebAssembly module (createD2oModule, built
// into the same worker source) and sends back the three outputs as bytes, the columns of the
// CSV for the table and the chart, and the time the module took. It remembers the module only.
'use strict';

let d2oModule = null;

// The module, instantiated on the first request.
function moduleReady() {
  if (!d2oModule) d2oModule = createD2oModule();
  return d2oModule;
}

// The columns of the CSV text: the header's names and units ("T (°C)"), then every data line
// and each column's values as numbers (NaN for an empty field). Comment lines start with "#".
function csvColumns(csv) {
  const lines = csv.split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  let first = 0;
  while (first < lines.length && lines[first].startsWith('#')) ++first;
  if (first === lines.length) return { names: [], units: [], lines: [], values: [] };
  const names = [];
  const units = [];
  for (const heading of lines[first].split(',')) {
    const open = heading.lastIndexOf(' (');
    names.push(open < 0 ? heading : heading.slice(0, open));
    units.push(open < 0 ? '' : heading.slice(open + 2, -1));
  }
  const rows = lines.slice(first + 1);
  const values = names.map(() => new Float64Array(rows.length));
  rows.forEach((line, r) => {
    line.split(',').forEach((field, c) => {
      values[c][r] = field === '' ? NaN : Number(field);
    });
  });
  return { names, units, lines: rows, values };
}

self.onmessage = async (event) => {
  const { id, args } = event.data;
  const module = await moduleReady();
  const started = performance.now();
  const status = module.ccall('d2o_page_run', 'number', ['string'], [args]);
  const computeMs = performance.now() - started;
  const usage = module.ccall('d2o_page_usage', 'string', [], []);
  const failure = module.ccall('d2o_page_failure', 'string', [], []);
  const rows = module.ccall('d2o_page_rows', 'number', [], []);
  const text = module.FS.readFile('/table.txt');
  const csv = module.FS.readFile('/table.csv');
  const json = module.FS.readFile('/table.json');
  const columns = csvColumns(new TextDecoder().decode(csv));
  self.postMessage(
    { id, status, usage, failure, rows, computeMs, text, csv, json, columns },
    [text.buffer, csv.buffer, json.buffer, ...columns.values.map((v) => v.buffer)]);
};
