// canopyps-view's web page: one run's canopy in 3D, turned hour by hour.
// Everything the page shows comes from the data canopyps-view wrote into
// it (data.js); nothing is fetched. window.canopyps tells a script driving
// the page (the browser tests, the bench) what it has drawn.
import { lineChart } from './charts.js';
import { NO_VALUE, colourInto, cssColour } from './colours.js';
import { Columns, readDescription } from './data.js';
import { FacetPanel } from './facet.js';
import { CanopyScene } from './scene.js';

const COORDINATES = ['x1', 'y1', 'z1', 'x2', 'y2', 'z2', 'x3', 'y3', 'z3'];
const PLAY_STEP_MS = 700;

const page = { timing: {}, frames: 0, drawn: null, error: null };
window.canopyps = page;

const $ = (id) => document.getElementById(id);

function fail(error) {
  page.error = String(error && error.message ? error.message : error);
  const status = $('view-status');
  status.textContent = `The page could not be shown: ${page.error}`;
  status.classList.add('error');
  document.body.dataset.state = 'failed';
  console.error(error);
}

function webglAvailable() {
  const canvas = document.createElement('canvas');
  return Boolean(canvas.getContext('webgl2') || canvas.getContext('webgl'));
}

async function readFacets(columns, count) {
  const coordinates = await Promise.all(COORDINATES.map((name) => columns.facetColumn(name)));
  const positions = new Float32Array(9 * count);
  for (let i = 0; i < count; i += 1) {
    for (let k = 0; k < 9; k += 1) positions[9 * i + k] = coordinates[k][i];
  }
  const [leaf, area, number, plant] = await Promise.all(['leaf', 'area', 'number', 'plant'].map((n) => columns.facetColumn(n)));
  return { positions, leaf, area, number, plant };
}

function formatted(value, digits) {
  return Number.isFinite(value) ? value.toFixed(digits) : '–';
}

// The sun's elevation and its azimuth clockwise from north, in degrees,
// from the direction the direct light travels (x north, y west, z up).
function sunText(direction) {
  if (!direction || !(direction[2] < 0)) return 'the sun is below the horizon';
  const [x, y, z] = direction;
  const length = Math.hypot(x, y, z);
  const elevation = (Math.asin(-z / length) * 180) / Math.PI;
  const azimuth = ((Math.atan2(y, -x) * 180) / Math.PI + 360) % 360;
  return `sun ${elevation.toFixed(0)}° above the horizon, azimuth ${azimuth.toFixed(0)}° from north`;
}

class Page {
  constructor(description, columns, facets) {
    this.d = description;
    this.columns = columns;
    this.facets = facets;
    const initial = description.quantities.find((q) => q.key === description.initialQuantity) || description.quantities[0];
    this.state = { hour: description.initialHour, quantity: initial, range: 'day', copies: false, overlays: true };
    this.updates = 0;
    this.scene = new CanopyScene($('canvas'), description, facets.positions);
    this.panel = new FacetPanel($('facet-info'), $('facet-chart'), description, columns, facets);
    this.panel.clear();
    this.buildControls();
    this.buildTotals();
  }

  buildControls() {
    const d = this.d;
    document.title = `${d.title} – canopyps`;
    $('title').textContent = d.title;
    const hours = d.hourLabels;
    $('subtitle').textContent = `${d.facetCount.toLocaleString('en')} facets, ${hours.length} hour${hours.length === 1 ? '' : 's'} (${hours[0]}–${hours[hours.length - 1]} h), box ${
      (d.box.maxX - d.box.minX)} × ${(d.box.maxY - d.box.minY)} × ${(d.box.maxZ - d.box.minZ)} cm`;
    const slider = $('hour');
    slider.max = String(hours.length - 1);
    slider.value = String(this.state.hour);
    slider.addEventListener('input', () => this.set({ hour: Number(slider.value) }));
    $('play').addEventListener('click', () => this.togglePlay());
    const select = $('quantity');
    for (const q of d.quantities) select.append(new Option(`${q.title} (${q.unit})`, q.key));
    select.value = this.state.quantity.key;
    select.addEventListener('change', () => this.set({ quantity: d.quantities.find((q) => q.key === select.value) }));
    for (const radio of document.querySelectorAll('input[name="range"]')) {
      radio.addEventListener('change', () => { if (radio.checked) this.set({ range: radio.value }); });
    }
    $('copies').addEventListener('change', () => this.set({ copies: $('copies').checked }));
    $('overlays').addEventListener('change', () => this.set({ overlays: $('overlays').checked }));
    $('view-top').addEventListener('click', () => this.scene.view('top'));
    $('view-east').addEventListener('click', () => this.scene.view('east'));
    $('view-reset').addEventListener('click', () => this.scene.view('initial'));
    // A click picks a facet; a drag turns the view.
    const canvas = $('canvas');
    let down = null;
    canvas.addEventListener('pointerdown', (e) => { down = { x: e.clientX, y: e.clientY }; });
    canvas.addEventListener('pointerup', (e) => {
      if (down && Math.hypot(e.clientX - down.x, e.clientY - down.y) < 4) this.choose(this.scene.pick(e.clientX, e.clientY));
      down = null;
    });
  }

  buildTotals() {
    const d = this.d;
    const t = d.totals;
    const light = [{ values: t.absorbedPPFD, colour: '#21918c', label: 'absorbed' }];
    if (d.incident) {
      light.push({ values: d.incident.map((h) => h.direct + h.diffuse), colour: '#f2a900', label: 'above the canopy', dashed: true });
    }
    this.charts = [
      lineChart({ x: d.hours, series: light, title: 'PPFD', unit: 'µmol m⁻² s⁻¹ of ground' }),
      lineChart({ x: d.hours, series: [{ values: t.netA, colour: '#3b528b', label: 'net A' }],
        title: 'Net assimilation', unit: 'µmol CO₂ m⁻² s⁻¹ of ground' }),
    ];
    $('totals-charts').replaceChildren(...this.charts.map((c) => c.element));
    const hours = d.hourLabels;
    $('daily').textContent = t.daily.defined
      ? `Over the day (${hours[0]}–${hours[hours.length - 1]} h, trapezoid rule): ${t.daily.absorbedPhotons.toFixed(2)} mol photons m⁻² absorbed, ${t.daily.netAssimilation.toFixed(3)} mol CO₂ m⁻² fixed, per ground area of the box (${t.groundArea.toPrecision(4)} m²).`
      : `One hour only: no daily integrals. Ground area of the box ${t.groundArea.toPrecision(4)} m².`;
  }

  togglePlay() {
    const button = $('play');
    if (this.timer) {
      clearInterval(this.timer);
      this.timer = null;
      button.textContent = '▶';
      button.setAttribute('aria-label', 'play the day');
      return;
    }
    button.textContent = '❚❚';
    button.setAttribute('aria-label', 'pause');
    this.timer = setInterval(() => this.set({ hour: (this.state.hour + 1) % this.d.hours.length }), PLAY_STEP_MS);
  }

  set(change) {
    Object.assign(this.state, change);
    return this.update();
  }

  range() {
    const q = this.state.quantity;
    return this.state.range === 'day'
      ? { range: q.dayRange, span: q.daySpan, of: 'the day' }
      : { range: q.hourRange[this.state.hour], span: q.hourSpan[this.state.hour], of: `${this.d.hourLabels[this.state.hour]} h` };
  }

  // Colours the facets for the state, then draws; the last of several quick
  // changes wins.
  async update() {
    const number = ++this.updates;
    const state = { ...this.state };
    const values = await this.columns.quantity(state.quantity, state.hour);
    if (number !== this.updates) return;
    const { range } = this.range();
    const [lo, hi] = range;
    const colours = this.scene.colours;
    const leaf = this.facets.leaf;
    const rgb = [0, 0, 0];
    for (let i = 0; i < leaf.length; i += 1) {
      if (state.quantity.leafOnly && !(leaf[i] > 0)) {
        rgb[0] = NO_VALUE[0];
        rgb[1] = NO_VALUE[1];
        rgb[2] = NO_VALUE[2];
      } else {
        colourInto(values[i], lo, hi, rgb, 0);
      }
      for (let v = 0; v < 3; v += 1) colours.set(rgb, 9 * i + 3 * v);
    }
    this.scene.setColours();
    this.scene.setCopies(state.copies);
    this.scene.setOverlays(state.overlays);
    this.scene.setSun(this.d.incident ? this.d.incident[state.hour].sun : null);
    this.showTime(state);
    this.showBar(state);
    for (const chart of this.charts) chart.setMarker(state.hour);
    if (this.panel.facet >= 0) this.panel.show(this.panel.facet, state);
    const frame = await this.scene.nextFrame();
    if (number !== this.updates) return;
    page.frames = frame;
    page.drawn = { hour: state.hour, quantity: state.quantity.key, range: state.range, copies: state.copies,
      overlays: state.overlays, frame };
  }

  showTime(state) {
    const d = this.d;
    $('hour').value = String(state.hour);
    $('hour-label').textContent = `${d.hourLabels[state.hour]} h`;
    $('view-status').textContent = d.incident ? `${d.hourLabels[state.hour]} h: ${sunText(d.incident[state.hour].sun)}`
      : `${d.hourLabels[state.hour]} h (the table has no run record: the sun is not known)`;
  }

  // The bar from the low end of the range to the high end, the numbers at
  // five even steps with the quantity's digits.
  showBar(state) {
    const q = state.quantity;
    const { range, span, of } = this.range();
    const [lo, hi] = range;
    const bar = $('bar');
    const context = bar.getContext('2d');
    for (let x = 0; x < bar.width; x += 1) {
      context.fillStyle = cssColour(lo + ((hi - lo) * (x + 0.5)) / bar.width, lo, hi);
      context.fillRect(x, 0, 1, bar.height);
    }
    const ticks = $('bar-ticks');
    ticks.replaceChildren();
    for (let k = 0; k <= 4; k += 1) {
      const label = document.createElement('span');
      label.textContent = formatted(lo + ((hi - lo) * k) / 4, q.digits);
      if (k === 0) label.id = 'bar-lo';
      if (k === 4) label.id = 'bar-hi';
      ticks.append(label);
    }
    $('bar-unit').textContent = `${q.title}, ${q.unit}`;
    const grey = q.leafOnly ? ' Facets that are not leaves are grey.' : '';
    $('bar-note').textContent = `The bar spans ${of}'s 1st to 99th percentile; all values of ${of} run from ${
      formatted(span[0], q.digits)} to ${formatted(span[1], q.digits)}, those beyond the bar take its end colours.${grey}`;
  }

  choose(facet) {
    this.scene.select(facet);
    if (facet < 0) {
      this.panel.clear();
      return;
    }
    this.panel.show(facet, this.state);
  }
}

async function start() {
  const started = performance.now();
  if (!webglAvailable()) throw new Error('this browser offers no WebGL, which the 3D view needs');
  const description = readDescription();
  const columns = new Columns(description);
  const facets = await readFacets(columns, description.facetCount);
  page.timing.dataMs = performance.now() - started;
  const view = new Page(description, columns, facets);
  page.view = view;
  page.screenPointOf = (facet) => view.scene.screenPointOf(facet);
  page.setView = (name) => view.scene.view(name);
  page.whenDrawn = () => view.scene.nextFrame();
  await view.update();
  page.timing.firstFrameMs = performance.now();
  document.body.dataset.state = 'ready';
}

page.ready = start().catch(fail);
