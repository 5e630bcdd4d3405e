// A chart of the chosen columns of a table against its key column (the first), drawn by
// Chart.js; a box for each column chooses what is plotted. In a comparison the first property
// is shown beside its IAPWS-2017 value to begin with. It remembers the columns and the chart.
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
      box.addEventListener('change', () => this.draw());
      label.append(box, ' ', ChartView.label(columns, c));
      boxes.push(label);
    }
    this.choices.replaceChildren(...boxes);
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
    const datasets = this.chosenColumns().map((c, k) => ({
      label: ChartView.label(this.columns, c),
      data: this.points(c),
      borderColor: kChartColours[k % kChartColours.length],
      backgroundColor: kChartColours[k % kChartColours.length],
      borderWidth: 1.5,
      pointRadius: this.columns.lines.length > 60 ? 0 : 2.5,
      spanGaps: false,
    }));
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
          x: { type: 'linear', title: { display: true, text: ChartView.label(this.columns, 0) } },
          y: { type: 'linear' },
        },
        plugins: {
          decimation: { enabled: true, algorithm: 'lttb', samples: 1500 },
          legend: { position: 'bottom' },
        },
      },
    });
  }
}
