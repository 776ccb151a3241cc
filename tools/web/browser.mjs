// Debian's chromium, headless, driven by playwright-core from the web page's
// npm packages, for a closed network: no browser download, no request
// leaves the machine, and a fresh profile in a folder of the caller's.
// Shared by the browser tests, the bench's page timing and the screenshot of
// the docs.
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

// The chromium to drive: CANOPYPS_CHROMIUM, else chromium on PATH, else
// Debian's /usr/bin/chromium; null when there is none.
export function findChromium() {
  if (process.env.CANOPYPS_CHROMIUM) return existsSync(process.env.CANOPYPS_CHROMIUM) ? process.env.CANOPYPS_CHROMIUM : null;
  for (const folder of (process.env.PATH || '').split(':')) {
    const candidate = path.join(folder || '.', 'chromium');
    if (existsSync(candidate)) return candidate;
  }
  return existsSync('/usr/bin/chromium') ? '/usr/bin/chromium' : null;
}

// playwright-core from the node_modules folder the build installed, or null.
export function loadPlaywright(modules) {
  try {
    return createRequire(path.join(path.resolve(modules), 'resolve-from-here.js'))('playwright-core');
  } catch {
    return null;
  }
}

// The flags of a closed network; WebGL through SwiftShader, chromium's
// software renderer. Playwright adds --headless, and --no-sandbox unless
// the sandbox is asked for, which a root user cannot have.
const FLAGS = ['--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// A browser context on a new empty profile in `folder`, offline, with every
// request that is not for a file of the disk (or data the page made itself)
// refused and recorded in `refused`. HOME and the XDG folders point into
// `folder` too, so that chromium writes nothing elsewhere.
export async function openBrowser({ playwright, chromium, folder, viewport = { width: 1280, height: 800 } }) {
  const env = { ...process.env, HOME: folder, XDG_CONFIG_HOME: path.join(folder, 'config'),
    XDG_CACHE_HOME: path.join(folder, 'cache'), XDG_DATA_HOME: path.join(folder, 'data') };
  const context = await playwright.chromium.launchPersistentContext(path.join(folder, 'profile'), {
    executablePath: chromium,
    headless: true,
    chromiumSandbox: typeof process.getuid === 'function' && process.getuid() !== 0,
    args: FLAGS,
    env,
    viewport,
    offline: true,
  });
  const refused = [];
  await context.route(/^(?!file:|data:|blob:)/, (route) => {
    refused.push(route.request().url());
    return route.abort('internetdisconnected');
  });
  const page = context.pages()[0] || (await context.newPage());
  return { context, page, refused };
}

// Opens a page file and waits until it has drawn its first frame (or
// failed): the milliseconds from the start of the navigation.
export async function openPage(page, file, timeout = 60000) {
  const started = Date.now();
  await page.goto(`file://${path.resolve(file)}`);
  await page.waitForFunction(() => document.body.dataset.state !== 'loading', null, { timeout });
  return Date.now() - started;
}
