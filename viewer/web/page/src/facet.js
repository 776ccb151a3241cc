// The facet a click chose: its number, leaf, plant where known and area,
// every quantity's value at the hour shown, the light it absorbed by kind
// and face when the page has it, and the shown quantity's course over the
// day as a small chart.
import { lineChart } from './charts.js';

const FACE_ROWS = [['direct', 'directFront', 'directBack'], ['diffuse', 'diffuseFront', 'diffuseBack'],
  ['scattered', 'scatteredFront', 'scatteredBack']];

function cell(tag, text, attributes = {}) {
  const e = document.createElement(tag);
  e.textContent = text;
  for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, value);
  return e;
}

export class FacetPanel {
  // facets: {leaf, area, number, plant} columns (number and plant may be null).
  constructor(root, chartRoot, description, columns, facets) {
    this.root = root;
    this.chartRoot = chartRoot;
    this.description = description;
    this.columns = columns;
    this.facets = facets;
    this.facet = -1;
    this.showing = 0;
  }

  clear() {
    this.facet = -1;
    this.root.replaceChildren(cell('p', 'Click a facet to see its values and its day.', { class: 'hint' }));
    this.chartRoot.replaceChildren();
  }

  // Shows `facet` (an index into the table's facets) at the state's hour.
  async show(facet, state) {
    this.facet = facet;
    const showing = ++this.showing;
    const d = this.description;
    const h = state.hour;
    const values = await Promise.all(d.quantities.map((q) => this.columns.quantity(q, h)));
    const faces = 'directFront' in d.hourly
      ? await Promise.all(FACE_ROWS.flatMap((row) => row.slice(1)).map((name) => this.columns.hourly(name, h)))
      : null;
    const course = await Promise.all(d.hours.map((_, k) => this.columns.quantity(state.quantity, k)));
    if (showing !== this.showing) return;

    const { leaf, area, number, plant } = this.facets;
    const isLeaf = leaf[facet] > 0;
    const head = document.createElement('dl');
    head.className = 'facet-head';
    const add = (term, text, id) => {
      head.append(cell('dt', term), cell('dd', text, { id }));
    };
    add('Facet', String(number ? number[facet] : facet + 1), 'facet-number');
    if (number && number[facet] !== facet + 1) add('Row of the table', String(facet + 1), 'facet-row');
    add('Leaf', isLeaf ? String(leaf[facet]) : `${leaf[facet]} (not a leaf)`, 'facet-leaf');
    if (plant) add('Plant', String(plant[facet]), 'facet-plant');
    add('Area', `${area[facet].toFixed(4)} cm²`, 'facet-area');

    const table = document.createElement('table');
    table.className = 'facet-values';
    table.append(cell('caption', `At ${d.hourLabels[h]} h`));
    d.quantities.forEach((q, k) => {
      if (q.parts.length > 1) return;
      const row = document.createElement('tr');
      row.dataset.key = q.key;
      const carried = !q.leafOnly || isLeaf;
      row.append(cell('th', q.title), cell('td', carried ? values[k][facet].toFixed(q.digits) : '–', { class: 'value' }),
        cell('td', q.unit, { class: 'unit' }));
      table.append(row);
    });
    const parts = [head, table];
    if (faces) {
      const light = document.createElement('table');
      light.className = 'facet-light';
      light.append(cell('caption', `Absorbed light by kind, µmol m⁻² s⁻¹ of leaf, at ${d.hourLabels[h]} h`));
      const top = document.createElement('tr');
      top.append(cell('th', ''), cell('th', 'front'), cell('th', 'back'));
      light.append(top);
      FACE_ROWS.forEach(([kind, front, back], k) => {
        const row = document.createElement('tr');
        row.dataset.kind = kind;
        row.append(cell('th', kind), cell('td', faces[2 * k][facet].toFixed(1), { 'data-part': front }),
          cell('td', faces[2 * k + 1][facet].toFixed(1), { 'data-part': back }));
        light.append(row);
      });
      parts.push(light);
    }
    this.root.replaceChildren(...parts);

    const q = state.quantity;
    if (q.leafOnly && !isLeaf) {
      this.chartRoot.replaceChildren(cell('p', `Not a leaf: no ${q.title} over the day.`, { class: 'hint' }));
      return;
    }
    const chart = lineChart({ x: d.hours, series: [{ values: course.map((c) => c[facet]), colour: '#3b528b' }],
      title: `This facet's ${q.title}`, unit: q.unit, width: 320, height: 140 });
    chart.setMarker(h);
    this.chartRoot.replaceChildren(chart.element);
  }
}
