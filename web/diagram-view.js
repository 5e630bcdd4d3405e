// The property diagrams of IAPWS-2017 (T-s, p-h, h-s, p-T), computed by the worker and drawn by
// Chart.js: the saturation dome with its lines of constant quality, isobars or isotherms, the
// critical and triple points, on p-T the melting and sublimation curves, and the calculator's
// state marked. The range shown is chosen in the fields beside it. A diagram is asked for when
// its section comes into sight, so that drawing it never holds up a table being computed. It
// remembers the diagram drawn, the state marked, its latest request and one waiting for sight.
'use strict';

const kDiagramStyles = {
  saturation: { colour: '#1b1f24', width: 2.5 },
  quality: { colour: '#8a96a3', width: 1, dash: [4, 3] },
  isobar: { colour: '#0b5cad', width: 1.2 },
  isotherm: { colour: '#c0392b', width: 1.2 },
  melting: { colour: '#17a2b8', width: 2 },
  sublimation: { colour: '#8e44ad', width: 2 },
};
const kIsolineColours = ['#0b5cad', '#1e8449', '#d68910', '#c0392b', '#8e44ad', '#6d4c41', '#e91e63'];

class DiagramView {
  constructor(send) {
    this.send = send;
    this.latest = 0;
    this.diagram = null;
    this.state = null;
    this.chart = null;
    const $ = (id) => document.getElementById(id);
    this.kind = $('diagram-kind');
    this.canvas = $('diagram');
    this.status = $('diagram-status');
    this.range = ['x-min', 'x-max', 'y-min', 'y-max'].map((name) => $(`diagram-${name}`));
    this.kind.addEventListener('change', () => this.request(this.kind.value, true));
    $('diagram-range').addEventListener('submit', (event) => {
      event.preventDefault();
      this.draw();
    });
    $('diagram-full').addEventListener('click', () => {
      for (const field of this.range) field.value = '';
      this.draw();
    });
    this.waiting = null;
    this.inSight = false;
    new IntersectionObserver((entries) => {
      this.inSight = entries.some((entry) => entry.isIntersecting);
      if (this.inSight && this.waiting) this.request(this.waiting, false);
    }).observe($('diagrams'));
  }

  // Asks the worker for the diagram of that kind; asked: the user's, which the address then
  // holds.
  request(kind, asked) {
    if ([...this.kind.options].some((option) => option.value === kind)) this.kind.value = kind;
    if (asked) history.replaceState(null, '', `#${encodeURIComponent(`diagram ${this.kind.value}`)}`);
    this.waiting = this.inSight ? null : this.kind.value;
    if (this.waiting) return;
    for (const field of this.range) field.value = '';
    this.latest += 1;
    this.requested = performance.now();
    document.body.dataset.diagram = 'computing';
    this.send({ id: this.latest, target: 'diagram', diagram: this.kind.value });
  }

  show(result) {
    if (result.id !== this.latest) return;
    if (result.diagram.error) {
      document.body.dataset.diagram = 'failed';
      this.status.textContent = result.diagram.error;
      return;
    }
    this.diagram = result.diagram;
    this.draw();
    const points = this.diagram.series.reduce((n, s) => n + s.points.length / 2, 0);
    const totalMs = performance.now() - this.requested;
    Object.assign(document.body.dataset, { diagram: 'done', diagramPoints: String(points),
      diagramMs: totalMs.toFixed(1) });
    this.status.textContent = `${points.toLocaleString('en')} points, computed in `
      + `${result.computeMs.toFixed(0)} ms and drawn in ${totalMs.toFixed(0)} ms.`;
  }

  // The calculator's state ({T, p, h, s}), marked on every diagram.
  mark(state) {
    this.state = state;
    if (this.diagram) this.draw();
  }

  static axisTitle(axis) {
    return `${axis.name} (${axis.unit})${axis.log ? ', logarithmic' : ''}`;
  }

  // The range typed for an axis, or undefined where a field is empty or not a number.
  typed(k) {
    const text = this.range[k].value.trim();
    return text === '' || Number.isNaN(Number(text)) ? undefined : Number(text);
  }

  draw() {
    if (typeof Chart === 'undefined' || !this.diagram) return;
    if (this.chart) this.chart.destroy();
    const d = this.diagram;
    let isoline = 0;
    const datasets = d.series.map((series) => {
      const style = kDiagramStyles[series.kind] ?? kDiagramStyles.isobar;
      const colour = ['isobar', 'isotherm'].includes(series.kind)
        ? kIsolineColours[isoline++ % kIsolineColours.length] : style.colour;
      const data = [];
      for (let i = 0; i < series.points.length; i += 2) {
        data.push({ x: series.points[i], y: series.points[i + 1] });
      }
      return {
        label: series.name, kind: series.kind, data, showLine: true, pointRadius: 0,
        borderColor: colour, backgroundColor: colour, borderWidth: style.width,
        borderDash: style.dash ?? [],
      };
    });
    for (const mark of d.marks) {
      datasets.push({ label: mark.name, kind: 'mark', data: [{ x: mark.x, y: mark.y }],
        pointRadius: 5, pointStyle: 'rectRot', borderColor: '#1b1f24', backgroundColor: '#f0a500' });
    }
    if (this.state && this.state[d.x.name] !== undefined && this.state[d.y.name] !== undefined) {
      datasets.push({ label: 'the calculator\'s state', kind: 'state',
        data: [{ x: this.state[d.x.name], y: this.state[d.y.name] }], pointRadius: 7,
        pointStyle: 'crossRot', borderWidth: 3, borderColor: '#d0021b', backgroundColor: '#d0021b' });
    }
    const scale = (axis, k) => ({
      type: axis.log ? 'logarithmic' : 'linear',
      min: this.typed(k), max: this.typed(k + 1),
      title: { display: true, text: DiagramView.axisTitle(axis) },
    });
    this.chart = new Chart(this.canvas, {
      type: 'scatter',
      data: { datasets },
      options: {
        animation: false,
        parsing: false,
        normalized: true,
        responsive: true,
        maintainAspectRatio: false,
        scales: { x: scale(d.x, 0), y: scale(d.y, 2) },
        plugins: {
          legend: {
            position: 'bottom',
            labels: {
              // One entry for the lines of constant quality.
              filter: (item, data) => {
                const set = data.datasets[item.datasetIndex];
                if (set.kind !== 'quality') return true;
                return data.datasets.findIndex((s) => s.kind === 'quality') === item.datasetIndex;
              },
              generateLabels: (chart) => Chart.defaults.plugins.legend.labels.generateLabels(chart)
                .map((item) => (chart.data.datasets[item.datasetIndex].kind === 'quality'
                  ? { ...item, text: 'quality x = 0.1 … 0.9' } : item)),
            },
          },
          tooltip: {
            callbacks: {
              label: (item) => `${item.dataset.label}: ${d.x.name} = ${NumberFormat.shown(String(item.parsed.x))}`
                + ` ${d.x.unit}, ${d.y.name} = ${NumberFormat.shown(String(item.parsed.y))} ${d.y.unit}`,
            },
          },
        },
      },
    });
  }
}
