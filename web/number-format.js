// Numbers as the page shows them: at most a chosen number of significant digits, in columns
// aligned on the decimal point, while copying a selection gives every digit of the command's
// output. It remembers the digits chosen.
'use strict';

const NumberFormat = {
  digits: 6,

  // The significant digits of a decimal text ("0.0009042" has 4, "1000" has 4).
  significantDigits(text) {
    const mantissa = text.replace(/^[+-]/, '').split(/[eE]/)[0].replace('.', '');
    const digits = mantissa.replace(/^0+/, '');
    return digits.length;
  },

  // The text of a number field with at most this.digits significant digits: the field itself
  // when it has no more, else the value rounded (toPrecision). Words are left as they are.
  shown(field) {
    if (field === '' || !/^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(field)) return field;
    if (this.significantDigits(field) <= this.digits) return field;
    return Number(field).toPrecision(this.digits);
  },

  // Where a number aligns: its characters before the decimal point (or the exponent, or its
  // end), and those from there on.
  parts(text) {
    const point = text.search(/[.eE]/);
    return point < 0 ? [text.length, 0] : [point, text.length - point];
  },

  // The widest parts of a column of texts, for align().
  widths(texts) {
    let left = 0;
    let right = 0;
    for (const text of texts) {
      const [l, r] = this.parts(text);
      if (l > left) left = l;
      if (r > right) right = r;
    }
    return [left, right];
  },

  // The text padded with spaces so that, in a monospaced column, its decimal point falls where
  // that of every other text of the column does.
  align(text, [left, right]) {
    const [l, r] = this.parts(text);
    return ' '.repeat(Math.max(0, left - l)) + text + ' '.repeat(Math.max(0, right - r));
  },

  // Copying from an element of class "numbers" gives the full text of each cell selected
  // (data-full, or the cell's text), a tab between cells and a line end after each row.
  copyFullDigits(event) {
    const selection = document.getSelection();
    if (!selection || selection.isCollapsed) return;
    const node = selection.getRangeAt(0).commonAncestorContainer;
    const element = node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement;
    const table = [element.closest('table.numbers'), ...element.querySelectorAll('table.numbers')]
      .find((t) => t && selection.containsNode(t, true));
    if (!table) return;
    const lines = [];
    for (const row of table.rows) {
      const cells = [...row.cells].filter((cell) => selection.containsNode(cell, true));
      if (cells.length) {
        lines.push(cells.map((cell) => cell.dataset.full ?? cell.textContent.trim()).join('\t'));
      }
    }
    if (!lines.length) return;
    event.clipboardData.setData('text/plain', `${lines.join('\n')}\n`);
    event.preventDefault();
  },
};

document.addEventListener('copy', (event) => NumberFormat.copyFullDigits(event));
