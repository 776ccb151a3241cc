// The page's data as canopyps-view wrote it into the page: a description
// (JSON) and the columns, each deflated on its own and all of them together
// as the text of a script element. A column is unpacked when it is first needed and kept.

export function readDescription() {
  return JSON.parse(document.getElementById('canopyps-description').textContent);
}

// The bytes of the columns' text (viewer/web/ByteText.h): the page is
// windows-1252, so each character stands for one byte, '=' escaping the
// four bytes that cannot stand for themselves. Which character each byte
// became is the browser's own windows-1252 decoder's answer.
export function decodeByteText(text) {
  const byteOf = new Uint8Array(65536);
  const all = new Uint8Array(256).map((_, b) => b);
  const decoded = new TextDecoder('windows-1252').decode(all);
  for (let b = 0; b < 256; b += 1) byteOf[decoded.charCodeAt(b)] = b;
  const bytes = new Uint8Array(text.length);
  let n = 0;
  for (let i = 0; i < text.length; i += 1) {
    const c = byteOf[text.charCodeAt(i)];
    if (c === 0x3d) {
      i += 1;
      bytes[n++] = (byteOf[text.charCodeAt(i)] - 0x40) & 0xff;
    } else {
      bytes[n++] = c;
    }
  }
  return bytes.subarray(0, n);
}

// The browser's own inflater reads the zlib format canopyps-view writes.
async function inflate(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// The values of a packed column (viewer/web/PackedColumn.h): whole numbers
// over 10^digits, stored less an offset or as zigzag steps from value to
// value, byte by byte in planes; or doubles.
export function unpack(planes, column) {
  const n = column.count;
  const width = column.width;
  const values = new Float64Array(n);
  if (width === 8) {
    const view = new DataView(new ArrayBuffer(8));
    for (let i = 0; i < n; i += 1) {
      for (let b = 0; b < 8; b += 1) view.setUint8(b, planes[b * n + i]);
      values[i] = view.getFloat64(0, true);
    }
    return values;
  }
  const scale = 10 ** column.digits;
  let whole = column.offset;
  for (let i = 0; i < n; i += 1) {
    let stored = 0;
    for (let b = width - 1; b >= 0; b -= 1) stored = stored * 256 + planes[b * n + i];
    if (column.steps) {
      whole += stored % 2 === 0 ? stored / 2 : -(stored + 1) / 2;
      values[i] = whole / scale;
    } else {
      values[i] = (column.offset + stored) / scale;
    }
  }
  return values;
}

export class Columns {
  constructor(description) {
    this.description = description;
    this.bytes = decodeByteText(document.getElementById('canopyps-columns').textContent);
    this.cache = new Map();
  }

  column(key, entry) {
    if (!this.cache.has(key)) {
      const packed = this.bytes.subarray(entry.at, entry.at + entry.length);
      this.cache.set(key, inflate(packed).then((planes) => unpack(planes, entry)));
    }
    return this.cache.get(key);
  }

  // A column of every facet: x1 ... z3, leaf, area, and number and plant
  // when the page has them (null otherwise).
  facetColumn(name) {
    const entry = this.description.facetColumns[name];
    return entry ? this.column(name, entry) : Promise.resolve(null);
  }

  hasFacetColumn(name) {
    return name in this.description.facetColumns;
  }

  // A carried column ("PPFD", "directFront") at hour index h.
  hourly(name, h) {
    return this.column(`${name}@${h}`, this.description.hourly[name][h]);
  }

  // A quantity at hour index h: the sum of its columns.
  async quantity(quantity, h) {
    const parts = await Promise.all(quantity.parts.map((part) => this.hourly(part, h)));
    if (parts.length === 1) return parts[0];
    const sum = new Float64Array(parts[0].length);
    for (const part of parts) {
      for (let i = 0; i < sum.length; i += 1) sum[i] += part[i];
    }
    return sum;
  }
}
