// Small line charts in SVG: the canopy totals over the day and one facet's
// course, each with its axes, units and the hour shown marked.

const SVG = 'http://www.w3.org/2000/svg';

function element(name, attributes, parent) {
  const e = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, value);
  if (parent) parent.appendChild(e);
  return e;
}

// Round steps (1, 2 or 5 times a power of ten) that cut [lo, hi] into
// about `count` parts.
export function niceTicks(lo, hi, count = 4) {
  if (!(hi > lo)) hi = lo + 1;
  const raw = (hi - lo) / count;
  const power = 10 ** Math.floor(Math.log10(raw));
  const step = [1, 2, 5, 10].map((m) => m * power).find((s) => s >= raw);
  const ticks = [];
  for (let v = Math.ceil(lo / step) * step; v <= hi + 1e-9 * step; v += step) ticks.push(Math.abs(v) < 1e-12 * step ? 0 : v);
  return { ticks, step };
}

function tickText(v, step) {
  const decimals = Math.max(0, -Math.floor(Math.log10(step) + 1e-9));
  return v.toFixed(decimals);
}

// series: [{values, colour, label, dashed}]; x: the hours. Returns the
// element and setMarker(index) that marks an hour (or none with -1).
export function lineChart({ x, series, title, unit, width = 320, height = 150 }) {
  const margin = { left: 46, right: 10, top: 22, bottom: 26 };
  const svg = element('svg', { width, height, viewBox: `0 0 ${width} ${height}`, class: 'chart', role: 'img' });
  element('title', {}, svg).textContent = `${title}, ${unit}`;
  const finite = series.flatMap((s) => Array.from(s.values)).filter(Number.isFinite);
  let lo = Math.min(0, ...finite);
  let hi = Math.max(...finite, lo + 1e-9);
  if (!(hi > lo)) hi = lo + 1;
  const y = niceTicks(lo, hi);
  lo = Math.min(lo, y.ticks[0]);
  hi = Math.max(hi, y.ticks[y.ticks.length - 1]);
  const x0 = x[0];
  const x1 = x.length > 1 ? x[x.length - 1] : x0 + 1;
  const px = (v) => margin.left + ((v - x0) / (x1 - x0)) * (width - margin.left - margin.right);
  const py = (v) => height - margin.bottom - ((v - lo) / (hi - lo)) * (height - margin.top - margin.bottom);

  const heading = element('text', { x: margin.left, y: 13, class: 'chart-title' }, svg);
  heading.textContent = title;
  const unitText = element('text', { x: width - margin.right, y: 13, class: 'chart-unit', 'text-anchor': 'end' }, svg);
  unitText.textContent = unit;
  for (const v of y.ticks) {
    element('line', { x1: margin.left, x2: width - margin.right, y1: py(v), y2: py(v), class: 'grid' }, svg);
    const label = element('text', { x: margin.left - 4, y: py(v) + 3, 'text-anchor': 'end', class: 'tick' }, svg);
    label.textContent = tickText(v, y.step);
  }
  const xs = niceTicks(x0, x1, Math.min(6, Math.max(1, x.length - 1)));
  for (const v of xs.ticks) {
    const label = element('text', { x: px(v), y: height - margin.bottom + 13, 'text-anchor': 'middle', class: 'tick' }, svg);
    label.textContent = tickText(v, xs.step);
  }
  const hourText = element('text', { x: width - margin.right, y: height - 3, 'text-anchor': 'end', class: 'tick' }, svg);
  hourText.textContent = 'hour';
  element('line', { x1: margin.left, x2: margin.left, y1: margin.top, y2: height - margin.bottom, class: 'axis' }, svg);
  element('line', { x1: margin.left, x2: width - margin.right, y1: py(lo), y2: py(lo), class: 'axis' }, svg);

  const marker = element('line', { y1: margin.top, y2: height - margin.bottom, class: 'marker', visibility: 'hidden' }, svg);
  const dots = [];
  let legendX = margin.left + 6;
  for (const s of series) {
    const points = [];
    s.values.forEach((v, i) => { if (Number.isFinite(v)) points.push(`${px(x[i]).toFixed(1)},${py(v).toFixed(1)}`); });
    element('polyline', { points: points.join(' '), fill: 'none', stroke: s.colour, 'stroke-width': 2,
      'stroke-dasharray': s.dashed ? '5 3' : 'none' }, svg);
    if (x.length === 1 && points.length === 1) {
      const [cx, cy] = points[0].split(',');
      element('circle', { cx, cy, r: 3, fill: s.colour }, svg);
    }
    dots.push(element('circle', { r: 3.5, fill: s.colour, stroke: 'white', 'stroke-width': 1, visibility: 'hidden' }, svg));
    if (s.label) {
      const text = element('text', { x: legendX, y: margin.top + 10, fill: s.colour, class: 'legend' }, svg);
      text.textContent = s.label;
      legendX += 8 + 6 * s.label.length;
    }
  }

  function setMarker(index) {
    const shown = index >= 0 && index < x.length;
    marker.setAttribute('visibility', shown ? 'visible' : 'hidden');
    if (!shown) return;
    marker.setAttribute('x1', px(x[index]));
    marker.setAttribute('x2', px(x[index]));
    series.forEach((s, k) => {
      const v = s.values[index];
      dots[k].setAttribute('visibility', Number.isFinite(v) ? 'visible' : 'hidden');
      if (Number.isFinite(v)) {
        dots[k].setAttribute('cx', px(x[index]));
        dots[k].setAttribute('cy', py(v));
      }
    });
  }
  return { element: svg, setMarker };
}
