// The soybean example's web page in a real browser: Debian's chromium,
// headless, driven by playwright-core, the page opened from disk with the
// network cut. The page is made as a user makes it: the example's day run by
// canopyps (on a 2 cm lattice, which keeps the run short and changes nothing
// the page does), then canopyps-view web with the run's long table.
//
// Run by ctest with CANOPYPS_BIN, CANOPYPS_VIEW_BIN, CANOPYPS_SOURCE_DIR and
// CANOPYPS_PAGE_MODULES (the build's node_modules) set. Without chromium or
// playwright-core it says so and exits 77, which ctest counts as skipped;
// with CI set that is a failure instead.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { findChromium, loadPlaywright, openBrowser, openPage } from '../../tools/web/browser.mjs';

const env = process.env;
const chromium = findChromium();
const playwright = loadPlaywright(env.CANOPYPS_PAGE_MODULES || '');
const missing = !chromium ? 'chromium (Debian package chromium; make test installs it when run as root)'
  : !playwright ? `playwright-core (in ${env.CANOPYPS_PAGE_MODULES}; the build installs it with node and npm)` : null;
if (missing) {
  const ci = env.CI && env.CI !== 'false' && env.CI !== '0';
  console.log(`${ci ? 'FAILED' : 'skipped'}: the browser tests need ${missing}`);
  process.exit(ci ? 1 : 77);
}

const folder = mkdtempSync(path.join(os.tmpdir(), 'canopyps_web_'));
const example = path.join(env.CANOPYPS_SOURCE_DIR, 'examples', 'soybean');
const tablePath = path.join(folder, 'soybean.txt');
const longPath = path.join(folder, 'soybean_long.csv');
const pagePath = path.join(folder, 'soybean.html');

// The wide table as the test reads it itself: header names, and per facet
// its fields as text.
function readTable(file) {
  const lines = readFileSync(file, 'utf8').split('\n').filter((l) => l.trim() !== '');
  const names = lines[0].split('\t').filter((n) => n !== '');
  const rows = lines.slice(1).map((l) => l.split('\t'));
  const at = (name) => names.indexOf(name);
  return { names, rows, at, hours: names.filter((n) => n.endsWith('PPFD')).map((n) => n.slice(0, -4)) };
}

function readLong(file) {
  const lines = readFileSync(file, 'utf8').split('\n').filter((l) => l !== '');
  const names = lines[0].split(',');
  return { names, rows: lines.slice(1).map((l) => l.split(',')), at: (n) => names.indexOf(n) };
}

// The colour bar's range as documented: from the 1st to the 99th
// percentile, nearest rank outward, of the facets that carry the quantity.
function robustRange(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const last = sorted.length - 1;
  const lo = sorted[Math.floor(0.01 * last)];
  const hi = sorted[Math.ceil(0.99 * last)];
  return [lo, hi > lo ? hi : lo + 1];
}

let table;
let long;
let browser;
let page;
const consoleErrors = [];

// Waits until the page has drawn a state that `check` accepts.
async function drawn(check, argument) {
  await page.waitForFunction(check, argument, { timeout: 30000 });
}

async function setHour(index) {
  await page.locator('#hour').fill(String(index));
  await drawn((h) => window.canopyps.drawn && window.canopyps.drawn.hour === h, index);
}

// The 3D view's own pixels, as WebGL drew them: no label over the canvas
// (the hour's is one) takes part.
async function canopyPixels() {
  return page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
}

before(async () => {
  const box = readFileSync(path.join(example, 'box.txt'), 'utf8').trim().split(/\s+/);
  execFileSync(env.CANOPYPS_BIN, ['200', '12', ...box, '2', path.join(example, 'canopy.txt'), tablePath, '0', '0', '2',
    '1', '6', '18', '1', '1', path.join(example, 'parameters.txt'), '0', '0', '0', 'none', '1', '1', '1', '0',
    '--long', longPath], { stdio: ['ignore', 'ignore', 'ignore'] });
  execFileSync(env.CANOPYPS_VIEW_BIN, ['web', tablePath, '--long', longPath, '-o', pagePath], { stdio: 'ignore' });
  table = readTable(tablePath);
  long = readLong(longPath);
  browser = await openBrowser({ playwright, chromium, folder });
  page = browser.page;
  page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
  page.on('pageerror', (e) => consoleErrors.push(e.message));
  await openPage(page, pagePath);
});

after(async () => {
  if (browser) await browser.context.close();
  rmSync(folder, { recursive: true, force: true });
});

test('the page opens from disk with the network cut and draws the canopy without an error', async () => {
  assert.equal(await page.evaluate(() => document.body.dataset.state), 'ready',
    await page.evaluate(() => window.canopyps.error));
  assert.deepEqual(consoleErrors, []);
  assert.deepEqual(browser.refused, []);
  assert.equal(await page.locator('#hour-label').textContent(), '13 h');  // the hour of most absorbed light
  assert.equal(await page.locator('#quantity option').count(), 10);  // seven of the table, three kinds of light
});

test('the canopy\'s own pixels change with the hour and are the same for the same hour', async () => {
  await page.locator('#overlays').uncheck();  // no sun, box or ground: the facets alone
  await page.locator('#view-top').click();
  await setHour(2);
  const eight = await canopyPixels();
  await setHour(6);
  const noon = await canopyPixels();
  await setHour(2);
  const eightAgain = await canopyPixels();
  assert.notDeepEqual(noon, eight);
  assert.deepEqual(eightAgain, eight);
  await page.locator('#overlays').check();
});

test('a click on the highest facet shows what the table and the long table hold for it', async () => {
  const z = ['z1', 'z2', 'z3'].map((n) => table.at(n));
  const height = (row) => z.reduce((s, k) => s + Number(row[k]), 0);
  let facet = 0;
  table.rows.forEach((row, i) => { if (height(row) > height(table.rows[facet])) facet = i; });
  await page.locator('#view-top').click();
  await setHour(6);
  await page.evaluate(() => window.canopyps.whenDrawn());
  const point = await page.evaluate((f) => window.canopyps.screenPointOf(f), facet);
  await page.mouse.click(point.x, point.y);
  await page.locator('.facet-values').waitFor();

  const row = table.rows[facet];
  const hour = table.hours[6];
  const longRow = long.rows[facet * table.hours.length + 6];
  assert.equal(await page.locator('#facet-number').textContent(), longRow[long.at('facet')]);
  assert.equal(await page.locator('#facet-leaf').textContent(), row[table.at('leafID')]);
  assert.equal(await page.locator('#facet-area').textContent(), `${row[table.at('facetS')]} cm²`);
  assert.equal(await page.locator('.facet-values caption').textContent(), `At ${hour} h`);
  for (const key of ['PPFD', 'A', 'gs', 'Ci', 'Tleaf', 'Isat', 'RbcLim']) {
    const shown = await page.locator(`.facet-values tr[data-key="${key}"] td.value`).textContent();
    assert.equal(Number(shown), Number(row[table.at(hour + key)]), key);
  }
  const area = Number(longRow[long.at('area_cm2')]);
  for (const part of ['direct_front', 'direct_back', 'diffuse_front', 'diffuse_back', 'scattered_front', 'scattered_back']) {
    const name = part.replace(/_(\w)/, (_, c) => c.toUpperCase());
    const shown = await page.locator(`.facet-light td[data-part="${name}"]`).textContent();
    const perArea = Number(longRow[long.at(`${part}_umol_s`)]) / (area * 1e-4);
    assert.equal(shown, (Math.round(perArea * 10) / 10).toFixed(1), part);
  }
  assert.equal(await page.locator('#facet-chart svg polyline').count(), 1);
});

test('the colour bar\'s numbers are the quantity\'s range, of the hour or of the day', async () => {
  const leaf = table.at('leafID');
  const cases = [
    { key: 'PPFD', digits: 1, leafOnly: false },
    { key: 'A', digits: 2, leafOnly: true },
    { key: 'Tleaf', digits: 1, leafOnly: true },
  ];
  for (const { key, digits, leafOnly } of cases) {
    const carriers = table.rows.filter((r) => !leafOnly || Number(r[leaf]) > 0);
    const hourly = table.hours.map((h) => carriers.map((r) => Number(r[table.at(h + key)])));
    await page.locator('#quantity').selectOption(key);
    for (const range of ['hour', 'day']) {
      await page.locator(`input[name="range"][value="${range}"]`).check();
      await setHour(3);
      await drawn(([k, r]) => window.canopyps.drawn.quantity === k && window.canopyps.drawn.range === r, [key, range]);
      const [lo, hi] = robustRange(range === 'hour' ? hourly[3] : hourly.flat());
      assert.equal(await page.locator('#bar-lo').textContent(), lo.toFixed(digits), `${key} ${range}`);
      assert.equal(await page.locator('#bar-hi').textContent(), hi.toFixed(digits), `${key} ${range}`);
    }
  }
  assert.deepEqual(consoleErrors, []);
});
