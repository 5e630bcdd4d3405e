// The state calculator: two properties with their units make a request of `d2o-table state`
// ("state p=1000 T=453.15"), which the worker runs through the module; the state comes back
// as the command's text, CSV and JSON, shown as a table of every property (NumberFormat's
// digits, aligned on the decimal point) and offered for download byte for byte. The address
// fragment holds the request. It remembers its latest request and download links.
'use strict';

// The quantities a state is given by: their words, and the units a value may be typed in (the
// first is the library's; suffix is what the command reads after the number).
const kStateQuantities = {
  p: { label: 'Pressure p', units: [['kPa', ''], ['MPa', 'MPa'], ['bar', 'bar']] },
  T: { label: 'Temperature T', units: [['K', ''], ['°C', 'C']] },
  rho: { label: 'Density ρ', units: [['kg/m³', '']] },
  u: { label: 'Internal energy u', units: [['kJ/kg', '']] },
  h: { label: 'Enthalpy h', units: [['kJ/kg', '']] },
  s: { label: 'Entropy s', units: [['kJ/(kg K)', '']] },
  x: { label: 'Vapour fraction x', units: [['0 to 1', '']] },
};

// The pairs of the library, in its order; a new pair of `d2o-table state` is one more entry.
const kStatePairs = [
  ['p', 'T', '1000', '453.15'],
  ['T', 'rho', '453.15', '983.47'],
  ['p', 'h', '1000', '738.08'],
  ['p', 's', '1000', '2.0597'],
  ['p', 'u', '1000', '737.06'],
  ['rho', 'u', '983.4745', '737.0607'],
  ['h', 's', '738.0775', '2.05971'],
  ['p', 'x', '1000', '0.5'],
  ['T', 'x', '453.15', '0.5'],
];

// The properties of the state in the order shown, with their words.
const kStateRows = {
  phase: 'Phase',
  x: 'Vapour fraction x',
  p: 'Pressure p',
  T: 'Temperature T',
  rho: 'Density ρ',
  v: 'Specific volume v',
  u: 'Internal energy u',
  h: 'Enthalpy h',
  s: 'Entropy s',
  cv: 'Isochoric heat capacity cv',
  cp: 'Isobaric heat capacity cp',
  w: 'Speed of sound w',
  mu: 'Viscosity μ',
  k: 'Thermal conductivity λ',
  nu: 'Kinematic viscosity ν',
  a: 'Thermal diffusivity a',
  Pr: 'Prandtl number Pr',
  sigma: 'Surface tension σ',
  kappa_T: 'Isothermal compressibility κT',
  alpha_p: 'Isobaric expansivity αp',
  mu_JT: 'Joule-Thomson coefficient μJT',
  isentropic_exponent: 'Isentropic exponent',
  internal_pressure: 'Internal pressure',
  extrapolated: 'Extrapolated (beyond validity)',
};

class Calculator {
  // send(message) posts a request to the worker; onState(state) hears of each state shown
  // ({T, p, h, s, ...} of the requested state, numbers).
  constructor(send, onState) {
    this.send = send;
    this.onState = onState;
    this.latest = { id: 0, args: '' };
    this.urls = [];
    const $ = (id) => document.getElementById(id);
    this.form = $('state-form');
    this.pair = $('state-pair');
    this.fields = [
      { label: $('state-first-label'), input: $('state-first'), unit: $('state-first-unit') },
      { label: $('state-second-label'), input: $('state-second'), unit: $('state-second-unit') },
    ];
    this.viscosity = $('state-viscosity');
    this.command = $('state-command');
    this.status = $('state-status');
    this.message = $('state-message');
    this.results = $('state-results');
    this.table = $('state-table');
    this.downloads = { text: $('state-download-text'), csv: $('state-download-csv'),
      json: $('state-download-json') };
    const word = (name) => kStateQuantities[name].label.replace(/ \S+$/, '').toLowerCase();
    this.pair.replaceChildren(...kStatePairs.map(([a, b]) => {
      const words = `${word(a)} and ${word(b)} (${a}, ${b})`;
      return new Option(words[0].toUpperCase() + words.slice(1), `${a} ${b}`);
    }));
    this.pair.addEventListener('change', () => this.showPair(true));
    this.form.addEventListener('submit', (event) => {
      event.preventDefault();
      this.run(this.formArguments(), true);
    });
    this.showPair(true);
  }

  // The labels and units of the chosen pair; with defaults, its example values.
  showPair(defaults) {
    const entry = kStatePairs[this.pair.selectedIndex];
    this.fields.forEach((field, k) => {
      const quantity = kStateQuantities[entry[k]];
      field.name = entry[k];
      field.label.textContent = quantity.label;
      field.unit.replaceChildren(...quantity.units.map(([unit, suffix]) => new Option(unit, suffix)));
      field.unit.setAttribute('aria-label', `Unit of ${quantity.label.toLowerCase()}`);
      if (defaults) field.input.value = entry[k + 2];
    });
  }

  // The request of the form in the command's words.
  formArguments() {
    const words = ['state', ...this.fields.map((f) => `${f.name}=${f.input.value.trim()}${f.unit.value}`)];
    if (this.viscosity.value !== 'full') words.push('--viscosity', this.viscosity.value);
    return words.join(' ');
  }

  // Fills the form from a request in the command's words, as far as it can show it.
  fillForm(args) {
    const words = args.trim().split(/\s+/).slice(1);
    const given = [];
    for (let k = 0; k < words.length; ++k) {
      if (words[k] === '--viscosity') this.viscosity.value = words[++k] ?? 'full';
      else if (words[k].startsWith('--viscosity=')) this.viscosity.value = words[k].slice(12);
      else if (words[k].includes('=')) given.push(words[k]);
    }
    const pairs = given.map((word) => {
      const [name, value] = [word.slice(0, word.indexOf('=')), word.slice(word.indexOf('=') + 1)];
      return [name === 'P' ? 'p' : name, value];
    });
    const index = kStatePairs.findIndex(([a, b]) => pairs.length === 2
      && ((pairs[0][0] === a && pairs[1][0] === b) || (pairs[0][0] === b && pairs[1][0] === a)));
    if (index < 0) return;
    this.pair.selectedIndex = index;
    this.showPair(false);
    const ordered = pairs[0][0] === kStatePairs[index][0] ? pairs : [pairs[1], pairs[0]];
    this.fields.forEach((field, k) => {
      let value = ordered[k][1];
      for (const option of field.unit.options) {
        if (option.value && value.endsWith(option.value)) {
          field.unit.value = option.value;
          value = value.slice(0, -option.value.length);
        }
      }
      field.input.value = value;
    });
  }

  // Runs the request; asked: the user's, which the address then holds.
  run(args, asked) {
    this.latest = { id: this.latest.id + 1, args };
    this.command.textContent = `d2o-table ${args}`;
    if (asked) history.replaceState(null, '', `#${encodeURIComponent(args)}`);
    this.setState('computing', 'Computing…');
    this.send({ id: this.latest.id, target: 'state', args });
  }

  setState(state, words) {
    document.body.dataset.calculator = state;
    this.status.textContent = words;
  }

  showMessage(words) {
    this.message.hidden = !words;
    this.message.textContent = words;
  }

  // The worker's answer to a request.
  show(result) {
    if (result.id !== this.latest.id) return;
    if (result.usage || result.status === 2) {
      this.results.hidden = true;
      this.showMessage(result.usage || result.failure);
      this.setState('usage', 'No state: the request is not valid.');
      return;
    }
    this.offerDownloads(result);
    this.showMessage(result.failure);
    if (result.failure) {
      this.results.hidden = true;
      this.setState('stopped', 'No state:');
      return;
    }
    this.drawTable(result.columns);
    this.results.hidden = false;
    this.lastColumns = result.columns;
    this.setState('done', `State computed in ${result.computeMs.toFixed(1)} ms (IAPWS-2017).`);
    const state = {};
    result.columns.names.forEach((name, c) => {
      if (result.columns.values[c]) state[name] = result.columns.values[c][0];
    });
    this.onState(state);
  }

  // Shows the last state again at NumberFormat's digits.
  refresh() {
    if (this.lastColumns) this.drawTable(this.lastColumns);
  }

  // One line per property that applies to any state shown: its words, unit and values.
  drawTable(columns) {
    const rows = columns.lines.map((line) => line.split(','));
    const head = document.createElement('tr');
    const th = (text) => Object.assign(document.createElement('th'), { scope: 'col', textContent: text });
    head.append(th('Property'), th('Unit'), ...rows.map((row) => th(row[0])));
    const body = [];
    for (const [name, words] of Object.entries(kStateRows)) {
      const c = columns.names.indexOf(name);
      if (c < 0) continue;
      const fields = rows.map((row) => row[c] ?? '');
      if (fields.every((field) => field === '') && !['x', 'extrapolated'].includes(name)) continue;
      const number = Boolean(columns.values[c]);
      const shown = fields.map((field) => (number ? NumberFormat.shown(field) : field));
      const widths = NumberFormat.widths(shown.filter((text) => text !== ''));
      const tr = document.createElement('tr');
      tr.dataset.quantity = name;
      const label = Object.assign(document.createElement('th'), { scope: 'row', textContent: words });
      const unit = document.createElement('td');
      unit.className = 'unit';
      unit.textContent = columns.units[c] === '1' ? '' : columns.units[c].replace('3', '³').replace('2', '²');
      tr.append(label, unit);
      fields.forEach((field, k) => {
        const td = document.createElement('td');
        td.dataset.state = rows[k][0];
        if (number && field !== '') {
          td.dataset.full = field;
          td.className = 'number';
          td.textContent = NumberFormat.align(shown[k], widths);
        } else {
          td.textContent = field === '' ? (name === 'extrapolated' ? 'none' : '—') : field;
        }
        tr.append(td);
      });
      body.push(tr);
    }
    this.table.tHead.replaceChildren(head);
    this.table.tBodies[0].replaceChildren(...body);
  }

  offerDownloads(result) {
    while (this.urls.length) URL.revokeObjectURL(this.urls.pop());
    const types = { text: ['text/plain', 'txt'], csv: ['text/csv', 'csv'], json: ['application/json', 'json'] };
    const name = this.latest.args.trim().split(/\s+/).join('_').replace(/[^A-Za-z0-9._-]/g, '_');
    for (const [format, [type, extension]] of Object.entries(types)) {
      const url = URL.createObjectURL(new Blob([result[format]], { type }));
      this.urls.push(url);
      this.downloads[format].href = url;
      this.downloads[format].download = `${name}.${extension}`;
    }
  }
}
