// The rows of a table as a sortable HTML table that holds only the rows in sight: the headings
// are buttons that sort by their column, and scrolling draws the rows around the view, so a
// table of any length costs a few dozen rows of the page. Numbers show NumberFormat's digits,
// aligned on their decimal points over the rows drawn so far (a column widens as wider numbers
// come into sight, and never narrows); a copy keeps every digit. It remembers the columns it
// shows, their order and the widths of their numbers.
'use strict';

class TableView {
  constructor(scroller) {
    this.scroller = scroller;
    this.head = scroller.querySelector('thead');
    this.body = scroller.querySelector('tbody');
    this.columns = { names: [], units: [], lines: [], values: [], texts: [] };
    this.order = new Uint32Array(0);
    this.sortColumn = -1;
    this.ascending = true;
    this.rowHeight = 0;
    this.pending = false;
    this.widths = null;
    scroller.addEventListener('scroll', () => this.schedule());
    window.addEventListener('resize', () => this.schedule());
  }

  // Shows new columns ({names, units, lines, values, texts}) in their row order.
  setData(columns) {
    this.columns = columns;
    this.order = Uint32Array.from(columns.lines.keys());
    this.sortColumn = -1;
    this.ascending = true;
    this.widths = null;
    this.drawHead();
    this.scroller.scrollTop = 0;
    this.draw();
  }

  drawHead() {
    const row = document.createElement('tr');
    this.columns.names.forEach((name, c) => {
      const th = document.createElement('th');
      th.scope = 'col';
      th.setAttribute('aria-sort', 'none');
      const button = document.createElement('button');
      button.type = 'button';
      button.append(name);
      const unit = document.createElement('span');
      unit.className = 'unit';
      unit.textContent = this.columns.units[c];
      button.append(unit);
      button.addEventListener('click', () => this.sortBy(c));
      th.append(button);
      row.append(th);
    });
    this.head.replaceChildren(row);
  }

  // Sorts by column c, ascending first, reversed when chosen again; numbers by value, words in
  // alphabetical order; rows without a value last.
  sortBy(c) {
    this.ascending = this.sortColumn === c ? !this.ascending : true;
    this.sortColumn = c;
    const sign = this.ascending ? 1 : -1;
    const numbers = this.columns.values[c];
    const words = this.columns.texts[c];
    const missing = (r) => (numbers ? Number.isNaN(numbers[r]) : words[r] === '');
    const compare = numbers ? (a, b) => numbers[a] - numbers[b]
      : (a, b) => (words[a] < words[b] ? -1 : words[a] > words[b] ? 1 : 0);
    this.order.sort((a, b) => {
      if (missing(a) || missing(b)) return missing(a) - missing(b) || a - b;
      return sign * compare(a, b) || a - b;
    });
    this.head.querySelectorAll('th').forEach((th, k) => {
      th.setAttribute('aria-sort', k === c ? (this.ascending ? 'ascending' : 'descending') : 'none');
    });
    this.draw();
  }

  // Draws the rows again at NumberFormat's digits.
  refresh() {
    this.widths = null;
    this.draw();
  }

  // Widens the widths of each column's numbers as shown (NumberFormat.widths) to those of rows,
  // each the list of its fields.
  widen(rows) {
    if (!this.widths) this.widths = this.columns.names.map(() => [0, 0]);
    for (const fields of rows) {
      fields.forEach((field, c) => {
        if (!this.columns.values[c] || !field) return;
        const [l, r] = NumberFormat.parts(NumberFormat.shown(field));
        const w = this.widths[c];
        if (l > w[0]) w[0] = l;
        if (r > w[1]) w[1] = r;
      });
    }
  }

  schedule() {
    if (this.pending) return;
    this.pending = true;
    requestAnimationFrame(() => {
      this.pending = false;
      this.draw();
    });
  }

  // The rows in sight and a few more on each side, between two spacers that keep the height
  // of the whole table.
  draw() {
    const count = this.order.length;
    const width = Math.max(1, this.columns.names.length);
    if (!this.rowHeight) this.rowHeight = this.measureRow();
    const h = this.rowHeight;
    const inSight = Math.ceil(this.scroller.clientHeight / h) + 1;
    const overscan = 20;
    const first = Math.max(0, Math.floor(this.scroller.scrollTop / h) - overscan);
    const last = Math.min(count, first + inSight + 2 * overscan);
    const html = [];
    if (first > 0) html.push(`<tr class="spacer"><td colspan="${width}" style="height:${first * h}px"></td></tr>`);
    const rows = [];
    for (let k = first; k < last; ++k) rows.push(this.columns.lines[this.order[k]].split(','));
    this.widen(rows);
    const cell = (f, c) => {
      if (f === '') return '<td>n/a</td>';
      if (!this.columns.values[c]) return `<td>${f}</td>`;
      return `<td data-full="${f}">${NumberFormat.align(NumberFormat.shown(f), this.widths[c])}</td>`;
    };
    for (const fields of rows) html.push(`<tr>${fields.map(cell).join('')}</tr>`);
    if (last < count) html.push(`<tr class="spacer"><td colspan="${width}" style="height:${(count - last) * h}px"></td></tr>`);
    this.body.innerHTML = html.join('');
  }

  // The height of one row in pixels, from a row drawn for the purpose.
  measureRow() {
    this.body.innerHTML = '<tr><td>0</td></tr>';
    const h = this.body.firstElementChild.getBoundingClientRect().height;
    return h > 0 ? h : 28;
  }
}
