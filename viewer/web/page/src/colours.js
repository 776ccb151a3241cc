// The colour scale of the canopy's pictures (viewer/drawing/ColourScale.h):
// nine samples of viridis, dark violet at the low end and yellow at the
// high end, mixed linearly in RGB; values beyond the range take the end
// colours, facets that do not carry the quantity a light grey.

const STOPS = [[68, 1, 84], [71, 45, 123], [59, 82, 139], [44, 114, 142], [33, 145, 140],
  [40, 174, 128], [94, 201, 98], [173, 220, 48], [253, 231, 37]];

export const NO_VALUE = [200, 200, 200];

// The colour of `value` on the range [lo, hi], as three bytes into `out` at
// `at`, the same bytes the static pictures give it.
export function colourInto(value, lo, hi, out, at) {
  let t = (0.5 * value - 0.5 * lo) / (0.5 * hi - 0.5 * lo);
  if (!(t >= 0)) t = 0;
  if (t > 1) t = 1;
  const position = t * (STOPS.length - 1);
  const i = Math.min(Math.floor(position), STOPS.length - 2);
  const f = position - i;
  const a = STOPS[i];
  const b = STOPS[i + 1];
  out[at] = Math.round(a[0] + (b[0] - a[0]) * f);
  out[at + 1] = Math.round(a[1] + (b[1] - a[1]) * f);
  out[at + 2] = Math.round(a[2] + (b[2] - a[2]) * f);
}

export function cssColour(value, lo, hi) {
  const rgb = [0, 0, 0];
  colourInto(value, lo, hi, rgb, 0);
  return `rgb(${rgb[0]}, ${rgb[1]}, ${rgb[2]})`;
}
