// A screenshot of a web page of canopyps-view as a reader sees it, with one
// facet clicked, for the docs (docs/pictures/web_page.png):
//   node tools/web/screenshot.mjs --modules NODE_MODULES PAGE.html OUT.png
// NODE_MODULES: the build's (build/web-page/node_modules).
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { findChromium, loadPlaywright, openBrowser, openPage } from './browser.mjs';

const [pagePath, out] = process.argv.slice(-2);
const modules = process.argv[process.argv.indexOf('--modules') + 1];
const chromium = findChromium();
const playwright = loadPlaywright(modules);
if (!chromium || !playwright) {
  console.error(`screenshot.mjs: needs chromium and playwright-core (from ${modules})`);
  process.exit(1);
}
const folder = mkdtempSync(path.join(os.tmpdir(), 'canopyps_screenshot_'));
const browser = await openBrowser({ playwright, chromium, folder, viewport: { width: 1400, height: 1250 } });
try {
  const { page } = browser;
  await openPage(page, pagePath);
  // A facet near the middle of the view, high in the canopy.
  const point = await page.evaluate(() => window.canopyps.screenPointOf(Math.floor(window.canopyps.view.facets.leaf.length * 0.37)));
  await page.mouse.click(point.x, point.y);
  await page.locator('.facet-values').waitFor();
  await page.evaluate(() => window.canopyps.whenDrawn());
  await page.screenshot({ path: out });
} finally {
  await browser.context.close();
  rmSync(folder, { recursive: true, force: true });
}
