// The page: a form for d2o-table's request, the URL fragment that holds it in d2o-table's own
// argument form ("#saturation-t%2020%2040%2010%20--formulation%20compare"), a worker that runs
// it through the WebAssembly module (the form's fields, whose errors it words in the form's
// labels, or the fragment's arguments, with d2o-table's messages), and the views of its
// outputs. The state calculator ("#state p=1000 T=453.15") and the property diagrams
// ("#diagram p-h") share the worker and the fragment. It remembers the worker, the latest
// request and the download links it made.
'use strict';

const kTables = {
  'saturation-t': { unit: '°C', range: ['20', '100', '10'] },
  'saturation-p': { unit: 'kPa', range: ['100', '1000', '100'] },
  'single-phase': { unit: '°C', range: ['1000', '150', '200', '5'] },
};
const kFormulations = ['legacy', 'iapws2017', 'compare'];

const page = {
  form: document.getElementById('request'),
  table: document.getElementById('table'),
  formulation: document.getElementById('formulation'),
  viscosity: document.getElementById('viscosity'),
  pressureField: document.getElementById('pressure-field'),
  pressure: document.getElementById('pressure'),
  from: document.getElementById('from'),
  to: document.getElementById('to'),
  step: document.getElementById('step'),
  command: document.getElementById('command'),
  status: document.getElementById('status'),
  message: document.getElementById('message'),
  results: document.getElementById('results'),
  text: document.getElementById('text'),
  downloads: {
    text: document.getElementById('download-text'),
    csv: document.getElementById('download-csv'),
    json: document.getElementById('download-json'),
  },
};
const tableView = new TableView(document.getElementById('table-view'));
const chartView = new ChartView(document.getElementById('chart'),
  document.getElementById('chart-columns'), document.getElementById('chart-key'));

// The views that send their own requests to the worker, by the first word of a fragment.
const send = (message) => worker.postMessage(message);
const diagramView = new DiagramView(send);
const calculator = new Calculator(send, (state) => diagramView.mark(state));
const views = { state: calculator, diagram: diagramView };

let worker = null;
let latest = { id: 0, args: '', started: 0 };
const downloadUrls = [];

// The fields of the range (and the pressure) of the chosen table, in argument order.
function rangeFields() {
  const fields = [page.from, page.to, page.step];
  return page.table.value === 'single-phase' ? [page.pressure, ...fields] : fields;
}

function showKind() {
  page.pressureField.hidden = page.table.value !== 'single-phase';
  for (const unit of document.querySelectorAll('.key-unit')) {
    unit.textContent = kTables[page.table.value].unit;
  }
}

// The request of the form in d2o-table's argument form.
function formArguments() {
  const words = [page.table.value, ...rangeFields().map((field) => field.value.trim())];
  if (page.formulation.value !== 'legacy') words.push('--formulation', page.formulation.value);
  if (page.viscosity.value !== 'full') words.push('--viscosity', page.viscosity.value);
  return words.join(' ');
}

// The request of the form as its fields, for the module to check in the form's words.
function formFields() {
  const fields = { table: page.table.value, formulation: page.formulation.value,
    viscosity: page.viscosity.value };
  for (const name of ['pressure', 'from', 'to', 'step']) fields[name] = page[name].value.trim();
  return fields;
}

// Fills the form from a request in d2o-table's argument form, as far as the form can show it;
// the request itself is run as it stands.
function fillForm(args) {
  const words = args.trim().split(/\s+/);
  let kind = null;
  let formulation = 'legacy';
  let viscosity = 'full';
  const values = [];
  for (let k = 0; k < words.length; ++k) {
    const word = words[k];
    if (word === '--formulation') formulation = words[++k];
    else if (word.startsWith('--formulation=')) formulation = word.slice('--formulation='.length);
    else if (word === '--viscosity') viscosity = words[++k];
    else if (word.startsWith('--viscosity=')) viscosity = word.slice('--viscosity='.length);
    else if (['--format', '-o', '--output'].includes(word)) ++k;
    else if (word.startsWith('--')) continue;
    else if (!kind && word in kTables) kind = word;
    else if (kind) values.push(word);
  }
  if (kind) page.table.value = kind;
  if (kFormulations.includes(formulation)) page.formulation.value = formulation;
  if (['full', 'industrial'].includes(viscosity)) page.viscosity.value = viscosity;
  showKind();
  rangeFields().forEach((field, k) => { field.value = values[k] ?? ''; });
}

// The request held by the URL fragment, or null.
function fragmentArguments() {
  const fragment = location.hash.slice(1);
  if (!fragment) return null;
  try {
    return decodeURIComponent(fragment);
  } catch {
    return fragment;
  }
}

function setFragment(args) {
  history.replaceState(null, '', `#${encodeURIComponent(args)}`);
  page.command.textContent = `d2o-table ${args}`;
}

function setState(state, words) {
  page.status.dataset.state = state;
  document.body.dataset.state = state;
  page.status.textContent = words;
}

function showMessage(words, kind) {
  page.message.hidden = !words;
  page.message.textContent = words;
  page.message.className = kind;
}

function startWorker() {
  const source = `(${d2oEngine.toString()})();\n`;
  worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
  worker.onmessage = (event) => {
    if (event.data.target) views[event.data.target].show(event.data);
    else show(event.data);
  };
  worker.onerror = (event) => {
    setState('failed', 'The page could not compute the table.');
    showMessage(String(event.message || 'The worker stopped.'), 'stop');
  };
}

// Runs the request: the form's fields when given, else its arguments as they stand.
function run(args, form = null) {
  latest = { id: latest.id + 1, args, started: performance.now() };
  page.command.textContent = `d2o-table ${args}`;
  setState('computing', 'Computing…');
  worker.postMessage({ id: latest.id, args, form });
}

// A file name for the downloads of the request: its words joined by "_".
function fileName(args, extension) {
  const words = args.trim().split(/\s+/).filter((word) => word !== '--formulation');
  return `${words.join('_').replace(/[^A-Za-z0-9._-]/g, '_')}.${extension}`;
}

function offerDownloads(result) {
  while (downloadUrls.length) URL.revokeObjectURL(downloadUrls.pop());
  const types = { text: 'text/plain', csv: 'text/csv', json: 'application/json' };
  const extensions = { text: 'txt', csv: 'csv', json: 'json' };
  for (const format of ['text', 'csv', 'json']) {
    const url = URL.createObjectURL(new Blob([result[format]], { type: types[format] }));
    downloadUrls.push(url);
    page.downloads[format].href = url;
    page.downloads[format].download = fileName(latest.args, extensions[format]);
  }
}

function seconds(ms) {
  return `${(ms / 1000).toFixed(ms < 10000 ? 2 : 1)} s`;
}

function show(result) {
  if (result.id !== latest.id) return;
  const shown = performance.now();
  setState('rendering', 'Showing the table…');
  if (result.usage || result.status === 2) {
    page.results.hidden = true;
    const help = result.status === 0;
    setState(help ? 'note' : 'usage', help ? 'No table.' : 'No table: the request is not valid.');
    showMessage(result.usage || result.failure, help ? 'note' : 'stop');
    return;
  }
  page.results.hidden = false;
  page.text.textContent = new TextDecoder().decode(result.text);
  offerDownloads(result);
  tableView.setData(result.columns);
  chartView.setData(result.columns);
  showMessage(result.failure, 'stop');

  const renderMs = performance.now() - shown;
  requestAnimationFrame(() => {
    if (result.id !== latest.id) return;  // a newer request is computing
    const totalMs = performance.now() - latest.started;
    Object.assign(document.body.dataset, {
      rows: String(result.rows),
      computeMs: result.computeMs.toFixed(1),
      renderMs: renderMs.toFixed(1),
      totalMs: totalMs.toFixed(1),
    });
    const rows = `${result.rows.toLocaleString('en')} row${result.rows === 1 ? '' : 's'}`;
    const timing = `in ${seconds(totalMs)} (module ${seconds(result.computeMs)})`;
    if (result.failure) setState('stopped', `${rows}, then the table stopped ${timing}:`);
    else setState('done', `${rows} ${timing}.`);
  });
}

page.table.addEventListener('change', () => {
  showKind();
  rangeFields().forEach((field, k) => { field.value = kTables[page.table.value].range[k]; });
});
page.form.addEventListener('input', () => setFragment(formArguments()));
page.form.addEventListener('change', () => setFragment(formArguments()));
page.form.addEventListener('submit', (event) => {
  event.preventDefault();
  const args = formArguments();
  setFragment(args);
  run(args, formFields());
});
// Opens the view a fragment of the calculator or the diagrams asks for; false for a table's.
function openView(args) {
  const [word, ...rest] = args.trim().split(/\s+/);
  if (word === 'state') {
    calculator.fillForm(args);
    calculator.run(args, false);
    document.getElementById('calculator').scrollIntoView();
  } else if (word === 'diagram') {
    diagramView.request(rest.join(' '), false);
    document.getElementById('diagrams').scrollIntoView();
  } else {
    return false;
  }
  return true;
}

document.getElementById('digits').addEventListener('change', (event) => {
  NumberFormat.digits = Number(event.target.value);
  tableView.refresh();
  calculator.refresh();
});
window.addEventListener('hashchange', () => {
  const args = fragmentArguments();
  if (args === null || args === latest.args) return;
  if (openView(args)) return;
  fillForm(args);
  run(args);
});

// Opening the page: the state, diagram or table of the fragment; the calculator's example
// state, the T-s diagram and the first table with its default range where it names none.
startWorker();
const opened = fragmentArguments();
const openedView = opened !== null && openView(opened);
if (!openedView || !opened.startsWith('state')) calculator.run(calculator.formArguments(), false);
if (!openedView || !opened.startsWith('diagram')) diagramView.request('T-s', false);
if (opened !== null && !openedView) {
  fillForm(opened);
  page.command.textContent = `d2o-table ${opened}`;
  run(opened);
} else {
  fillForm(`saturation-t ${kTables['saturation-t'].range.join(' ')}`);
  if (!openedView) setFragment(formArguments());
  run(formArguments(), formFields());
}
