// The page's worker: runs each request, d2o-table's arguments or the fields of the page's form,
// through the WebAssembly module (createD2oModule, built into the same worker source) and sends
// back the three outputs as bytes, the columns of the CSV for the table and the chart, and the
// time the module took; or computes a property diagram. A request's target (the view that asked)
// comes back with its answer. It remembers the module only.
'use strict';

let d2oModule = null;

// The module, instantiated on the first request.
function moduleReady() {
  if (!d2oModule) d2oModule = createD2oModule();
  return d2oModule;
}

// The columns of the CSV text: the header's names and units ("T (°C)"), the data lines, and
// each column's values: numbers (NaN for an empty field) for a column of numbers, the fields
// themselves for a column of words ("saturated"). Comment lines start with "#".
function csvColumns(csv) {
  const lines = csv.split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  let first = 0;
  while (first < lines.length && lines[first].startsWith('#')) ++first;
  if (first === lines.length) return { names: [], units: [], lines: [], values: [], texts: [] };
  const names = [];
  const units = [];
  for (const heading of lines[first].split(',')) {
    const open = heading.lastIndexOf(' (');
    names.push(open < 0 ? heading : heading.slice(0, open));
    units.push(open < 0 ? '' : heading.slice(open + 2, -1));
  }
  const rows = lines.slice(first + 1);
  const fields = rows.map((line) => line.split(','));
  const values = [];
  const texts = [];
  names.forEach((name, c) => {
    const numbers = new Float64Array(rows.length);
    let words = false;
    fields.forEach((row, r) => {
      const field = row[c] ?? '';
      numbers[r] = field === '' ? NaN : Number(field);
      if (field !== '' && Number.isNaN(numbers[r])) words = true;
    });
    values.push(words ? null : numbers);
    texts.push(words ? fields.map((row) => row[c] ?? '') : null);
  });
  return { names, units, lines: rows, values, texts };
}

self.onmessage = async (event) => {
  const { id, args, form, target, diagram } = event.data;
  const module = await moduleReady();
  const started = performance.now();
  if (diagram) {
    const json = module.ccall('d2o_page_diagram', 'string', ['string'], [diagram]);
    const parsed = JSON.parse(json);
    self.postMessage({ id, target, diagram: parsed, computeMs: performance.now() - started });
    return;
  }
  const status = form
    ? module.ccall('d2o_page_run_form', 'number', Array(7).fill('string'),
      [form.table, form.formulation, form.pressure, form.from, form.to, form.step, form.viscosity])
    : module.ccall('d2o_page_run', 'number', ['string'], [args]);
  const computeMs = performance.now() - started;
  const usage = module.ccall('d2o_page_usage', 'string', [], []);
  const failure = module.ccall('d2o_page_failure', 'string', [], []);
  const rows = module.ccall('d2o_page_rows', 'number', [], []);
  const text = module.FS.readFile('/table.txt');
  const csv = module.FS.readFile('/table.csv');
  const json = module.FS.readFile('/table.json');
  const columns = csvColumns(new TextDecoder().decode(csv));
  self.postMessage(
    { id, target, status, usage, failure, rows, computeMs, text, csv, json, columns },
    [text.buffer, csv.buffer, json.buffer,
      ...columns.values.filter((v) => v).map((v) => v.buffer)]);
};
