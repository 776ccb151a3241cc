// How long headless chromium takes to open a web page of canopyps-view from
// disk and draw its first frame, for the bench. Prints one line of JSON:
// {"loadMs": from the start of the navigation to the first frame, as the
// driver sees it, "firstFrameMs": the page's own clock then, "dataMs": the
// page's clock once the geometry is unpacked}, or {"skipped": why}.
// Usage: node page-load.mjs --modules NODE_MODULES --folder SCRATCH PAGE.html
import { mkdirSync, rmSync } from 'node:fs';

import { findChromium, loadPlaywright, openBrowser, openPage } from './browser.mjs';

const option = (name) => process.argv[process.argv.indexOf(name) + 1];
const page = process.argv[process.argv.length - 1];
const folder = option('--folder');
const chromium = findChromium();
const playwright = loadPlaywright(option('--modules'));
if (!chromium || !playwright) {
  console.log(JSON.stringify({ skipped: `no ${chromium ? 'playwright-core' : 'chromium'} to time the page in` }));
  process.exit(0);
}
rmSync(folder, { recursive: true, force: true });
mkdirSync(folder, { recursive: true });
const browser = await openBrowser({ playwright, chromium, folder });
try {
  const loadMs = await openPage(browser.page, page, 120000);
  const state = await browser.page.evaluate(() => ({ state: document.body.dataset.state, error: window.canopyps.error,
    timing: window.canopyps.timing }));
  if (state.state !== 'ready') throw new Error(`the page did not draw: ${state.error}`);
  console.log(JSON.stringify({ loadMs, firstFrameMs: state.timing.firstFrameMs, dataMs: state.timing.dataMs }));
} finally {
  await browser.context.close();
  rmSync(folder, { recursive: true, force: true });
}
