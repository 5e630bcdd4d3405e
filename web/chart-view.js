// A chart of the chosen columns of a table against its key column (the first), drawn by
// Chart.js; a box for each column chooses what is plotted. In a comparison the first property
// is shown beside its IAPWS-2017 value to begin with. Each unit has its own y-axis, two at most
// (the boxes of a third unit wait until one is free); pressures and volumes may be drawn on a
// logarithmic axis; the two phases of a saturation property share a colour, the vapour dashed.
// It remembers the columns and the chart.
'use strict';

const kChartColours = ['#0b5cad', '#c0392b', '#1e8449', '#8e44ad', '#d68910', '#17a2b8',
  '#6d4c41', '#e91e63'];

class ChartView {
  constructor(canvas, fieldset, keyLabel) {
    this.canvas = canvas;
    this.choices = fieldset.querySelector('.choices');
    this.keyLabel = keyLabel;
    this.columns = null;
    this.chart = null;
    this.log = document.getElementById('chart-log');
    if (this.log) this.log.addEventListener('change', () => this.draw());
  }

  // Units drawn on a logarithmic axis when asked.
  static loggable(unit) {
    return unit === 'kPa' || unit === 'm3/kg';
  }

  // The property a column shows, without its phase ("Hf", "Hg" -> "H") or formulation.
  static property(name) {
    const base = name.replace(/_iapws$|_diff$/, '');
    return /^[A-Z][a-z]*[fg]$/.test(base) && base.length > 1 ? base.slice(0, -1) : base;
  }

  // Whether a column is the vapour of a saturation pair.
  static vapour(name) {
    return /^[A-Z][a-z]*g(_iapws|_diff)?$/.test(name) && name.replace(/_.*/, '').length > 1;
  }

  // The boxes of units other than the two chosen wait (disabled) until one of them is free.
  limitUnits() {
    const units = new Set(this.chosenColumns().map((c) => this.columns.units[c]));
    for (const box of this.choices.querySelectorAll('input')) {
      const unit = this.columns.units[Number(box.value)];
      box.disabled = !box.checked && units.size >= 2 && !units.has(unit);
      box.parentElement.title = box.disabled ? 'Two units are drawn already: clear one first' : '';
    }
  }

  static label(columns, c) {
    return columns.units[c] ? `${columns.names[c]} (${columns.units[c]})` : columns.names[c];
  }

  // New columns ({names, units, lines, values, texts}); the first is the key. Columns of
  // words and columns without a value are not offered.
  setData(columns) {
    this.columns = columns;
    this.keyLabel.textContent = columns.names.length ? ChartView.label(columns, 0) : 'the key';
    const chosen = new Set([1]);
    const iapws = columns.names.indexOf(`${columns.names[1]}_iapws`);
    if (iapws > 0) chosen.add(iapws);
    const boxes = [];
    for (let c = 1; c < columns.names.length; ++c) {
      if (!columns.values[c] || columns.values[c].every(Number.isNaN)) continue;
      const label = document.createElement('label');
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.value = String(c);
      box.checked = chosen.has(c);
      box.addEventListener('change', () => {
        this.limitUnits();
        this.draw();
      });
      label.append(box, ' ', ChartView.label(columns, c));
      boxes.push(label);
    }
    this.choices.replaceChildren(...boxes);
    this.limitUnits();
    this.draw();
  }

  chosenColumns() {
    return [...this.choices.querySelectorAll('input:checked')].map((box) => Number(box.value));
  }

  // The points of column c against the key, in increasing key order; a row without a value
  // leaves a gap.
  points(c) {
    const x = this.columns.values[0];
    const y = this.columns.values[c];
    const data = [];
    for (let r = 0; r < x.length; ++r) data.push({ x: x[r], y: Number.isNaN(y[r]) ? null : y[r] });
    if (x.length > 1 && x[0] > x[x.length - 1]) data.reverse();
    return data;
  }

  draw() {
    if (this.chart) this.chart.destroy();
    this.chart = null;
    if (typeof Chart === 'undefined' || !this.columns || !this.columns.values[0]) return;
    const chosen = this.chosenColumns();
    const units = [...new Set(chosen.map((c) => this.columns.units[c]))];
    const properties = [];
    const datasets = chosen.map((c) => {
      const name = this.columns.names[c];
      const property = `${ChartView.property(name)}${name.endsWith('_iapws') ? '_iapws' : ''}`;
      if (!properties.includes(property)) properties.push(property);
      const colour = kChartColours[properties.indexOf(property) % kChartColours.length];
      return {
        label: ChartView.label(this.columns, c),
        data: this.points(c),
        yAxisID: units.indexOf(this.columns.units[c]) === 0 ? 'y' : 'y1',
        borderColor: colour,
        backgroundColor: colour,
        borderDash: ChartView.vapour(name) ? [6, 3] : [],
        borderWidth: 1.5,
        pointRadius: this.columns.lines.length > 60 ? 0 : 2.5,
        spanGaps: false,
      };
    });
    const log = (unit) => Boolean(this.log && this.log.checked && ChartView.loggable(unit));
    const yAxis = (unit, position) => ({
      type: log(unit) ? 'logarithmic' : 'linear',
      position,
      display: unit !== undefined,
      title: { display: unit !== undefined, text: unit || '' },
      grid: { drawOnChartArea: position === 'left' },
    });
    this.chart = new Chart(this.canvas, {
      type: 'line',
      data: { datasets },
      options: {
        animation: false,
        parsing: false,
        normalized: true,
        responsive: true,
        maintainAspectRatio: false,
        interaction: { mode: 'nearest', intersect: false, axis: 'x' },
        scales: {
          x: {
            type: log(this.columns.units[0]) ? 'logarithmic' : 'linear',
            title: { display: true, text: ChartView.label(this.columns, 0) },
          },
          y: yAxis(units[0], 'left'),
          y1: yAxis(units[1], 'right'),
        },
        plugins: {
          decimation: { enabled: true, algorithm: 'lttb', samples: 1500 },
          legend: { position: 'bottom' },
        },
      },
    });
  }
}
