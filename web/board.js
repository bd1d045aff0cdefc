// The board drawn in SVG: stones on the 20 x 20 intersections, coordinates (column and
// row, from 0, as the engine writes moves), move numbers, the last move, the winning
// five, the engine's expected line as numbered ghost stones, and the engine's reading as
// a heat map with the generator's candidates. It draws what it is given and reports
// clicks and the pointer's cell; it knows no rules.

import { SIZE, CELLS, X, EMPTY, column, row, cellAt } from './game.js';

const NS = 'http://www.w3.org/2000/svg';
const STEP = 30;          // distance of two lines
const MARGIN = 34;        // room for the coordinates
const EXTENT = 2 * MARGIN + (SIZE - 1) * STEP;
const RADIUS = STEP * 0.46;

const px = (cell) => MARGIN + column(cell) * STEP;
const py = (cell) => MARGIN + row(cell) * STEP;

function el(name, attrs = {}, parent = null) {
  const node = document.createElementNS(NS, name);
  for (const [k, v] of Object.entries(attrs)) node.setAttribute(k, v);
  if (parent) parent.appendChild(node);
  return node;
}

export class BoardView {
  // onCell(cell) for a click on an intersection; onHover(cell or -1) as the pointer moves.
  constructor(svg, onCell, onHover) {
    this.svg = svg;
    svg.setAttribute('viewBox', `0 0 ${EXTENT} ${EXTENT}`);
    this.drawStatic();
    this.layers = {};
    for (const name of ['heat', 'marks', 'stones', 'ghosts', 'candidates', 'win', 'hover'])
      this.layers[name] = el('g', { class: `layer-${name}` }, svg);
    this.layers.hover.setAttribute('pointer-events', 'none');
    this.hoverCell = -1;
    const cellOfEvent = (event) => {
      const m = svg.getScreenCTM();
      if (!m) return -1;
      const p = new DOMPoint(event.clientX, event.clientY).matrixTransform(m.inverse());
      const x = Math.round((p.x - MARGIN) / STEP), y = Math.round((p.y - MARGIN) / STEP);
      return x >= 0 && x < SIZE && y >= 0 && y < SIZE ? cellAt(x, y) : -1;
    };
    svg.addEventListener('click', (event) => {
      const cell = cellOfEvent(event);
      if (cell >= 0) onCell(cell);
    });
    svg.addEventListener('pointermove', (event) => {
      const cell = event.pointerType === 'touch' ? -1 : cellOfEvent(event);
      if (cell !== this.hoverCell) {
        this.hoverCell = cell;
        onHover(cell);
      }
    });
    svg.addEventListener('pointerleave', () => {
      this.hoverCell = -1;
      onHover(-1);
    });
  }

  drawStatic() {
    const svg = this.svg;
    const defs = el('defs', {}, svg);
    const gradient = (id, stops) => {
      const g = el('radialGradient', { id, cx: '35%', cy: '30%', r: '75%' }, defs);
      for (const [offset, color] of stops) el('stop', { offset, 'stop-color': color }, g);
    };
    gradient('stone-black', [['0%', '#6b6b6b'], ['45%', '#262626'], ['100%', '#050505']]);
    gradient('stone-white', [['0%', '#ffffff'], ['60%', '#eceae4'], ['100%', '#bdbab2']]);
    const shadow = el('filter', { id: 'stone-shadow', x: '-30%', y: '-30%', width: '160%', height: '160%' }, defs);
    el('feDropShadow', { dx: '1.2', dy: '1.6', stdDeviation: '1.2', 'flood-color': '#3b2a10', 'flood-opacity': '0.45' }, shadow);
    const wood = el('linearGradient', { id: 'wood', x1: '0', y1: '0', x2: '1', y2: '1' }, defs);
    el('stop', { offset: '0%', 'stop-color': '#ecc987' }, wood);
    el('stop', { offset: '100%', 'stop-color': '#d9ab62' }, wood);

    el('rect', { x: 0, y: 0, width: EXTENT, height: EXTENT, rx: 10, fill: 'url(#wood)', class: 'wood' }, svg);
    const grid = el('g', { class: 'grid', stroke: '#5c4120', 'stroke-width': 1, 'stroke-opacity': 0.75 }, svg);
    const end = MARGIN + (SIZE - 1) * STEP;
    for (let i = 0; i < SIZE; ++i) {
      const p = MARGIN + i * STEP;
      el('line', { x1: MARGIN, y1: p, x2: end, y2: p }, grid);
      el('line', { x1: p, y1: MARGIN, x2: p, y2: end }, grid);
    }
    for (const [x, y] of [[3, 3], [3, 16], [16, 3], [16, 16]]) {
      el('circle', { cx: MARGIN + x * STEP, cy: MARGIN + y * STEP, r: 2.6, fill: '#5c4120' }, svg);
    }
    const coords = el('g', { class: 'coords' }, svg);
    for (let i = 0; i < SIZE; ++i) {
      const p = MARGIN + i * STEP;
      for (const [x, y] of [[p, MARGIN - 19], [p, end + 24], [MARGIN - 20, p + 4], [end + 20, p + 4]]) {
        const t = el('text', { x, y }, coords);
        t.textContent = String(i);
      }
    }
  }

  // view: {board, numbers (cell -> move number, or null), last, five, ghosts ([cell]
  // in order, ghostSide the side of the first, ghostNumber its move number), heat ([{cell, own, opp}], each side's threat strength, 0..1), candidates ([cell]),
  // selected, hoverSide (the stone to preview under the pointer, 0 for none)}
  render(view) {
    this.view = view;
    for (const layer of Object.values(this.layers)) layer.replaceChildren();
    const { board } = view;

    // A cell's heat is a square in the colour of the side with the stronger threat there,
    // larger and deeper for a stronger one.
    for (const h of view.heat || []) {
      const strength = Math.max(h.own, h.opp);
      if (strength <= 0) continue;
      const side = STEP * (0.42 + 0.56 * strength);
      el('rect', {
        x: px(h.cell) - side / 2, y: py(h.cell) - side / 2, width: side, height: side, rx: side / 5,
        class: `heat ${h.own >= h.opp ? 'own' : 'opp'}`, 'fill-opacity': (0.3 + 0.5 * strength).toFixed(2),
        'data-cell': h.cell,
      }, this.layers.heat);
    }
    if (view.selected >= 0) {
      el('rect', {
        x: px(view.selected) - STEP / 2, y: py(view.selected) - STEP / 2, width: STEP, height: STEP, rx: 6,
        class: 'selected',
      }, this.layers.marks);
    }

    for (let c = 0; c < CELLS; ++c) {
      if (board[c] === EMPTY) continue;
      const g = el('g', { class: `stone ${board[c] === X ? 'x' : 'o'}`, 'data-cell': c }, this.layers.stones);
      el('circle', {
        cx: px(c), cy: py(c), r: RADIUS, fill: `url(#stone-${board[c] === X ? 'black' : 'white'})`,
        filter: 'url(#stone-shadow)', class: 'body',
      }, g);
      const n = view.numbers ? view.numbers.get(c) : undefined;
      if (n !== undefined) {
        const t = el('text', { x: px(c), y: py(c) + 4, class: `number${n >= 100 ? ' small' : ''}` }, g);
        t.textContent = String(n);
      }
      if (c === view.last) {
        g.classList.add('last');
        if (n === undefined) el('circle', { cx: px(c), cy: py(c), r: 4, class: 'last-dot' }, g);
      }
    }

    let side = view.ghostSide;
    (view.ghosts || []).forEach((c, i) => {
      const g = el('g', { class: `ghost ${side === X ? 'x' : 'o'}`, 'data-cell': c }, this.layers.ghosts);
      el('circle', { cx: px(c), cy: py(c), r: RADIUS * 0.8 }, g);
      const n = view.ghostNumber + i;
      const t = el('text', { x: px(c), y: py(c) + 4, class: n >= 100 ? 'small' : '' }, g);
      t.textContent = String(n);
      side ^= 3;
    });

    (view.candidates || []).forEach((c, i) => {
      if (board[c] !== EMPTY) return;
      const g = el('g', { class: 'candidate', 'data-cell': c }, this.layers.candidates);
      el('rect', { x: px(c) + 3, y: py(c) - STEP / 2 + 1, width: 12, height: 11, rx: 3 }, g);
      const t = el('text', { x: px(c) + 9, y: py(c) - STEP / 2 + 10 }, g);
      t.textContent = String(i + 1);
    });

    if (view.five && view.five.length) {
      const first = view.five[0], last = view.five[view.five.length - 1];
      // The band under the stones, the rings over them.
      el('line', { x1: px(first), y1: py(first), x2: px(last), y2: py(last), class: 'win-line' }, this.layers.marks);
      for (const c of view.five) el('circle', { cx: px(c), cy: py(c), r: RADIUS + 1.5, class: 'win-ring', 'data-cell': c }, this.layers.win);
    }
    this.renderHover();
  }

  renderHover() {
    const layer = this.layers.hover;
    layer.replaceChildren();
    const v = this.view;
    const c = this.hoverCell;
    if (!v || c < 0 || !v.hoverSide || v.board[c] !== EMPTY) return;
    el('circle', { cx: px(c), cy: py(c), r: RADIUS, class: `preview ${v.hoverSide === X ? 'x' : 'o'}` }, layer);
  }
}
