// The browser page's speed and weight, in Debian's chromium from a local
// server: the first sheet on screen after opening the page, for a new
// visitor and again once its service worker keeps the page's files; 40
// sheets ready to print after a click, and what a print then adds to them;
// and the bytes of build/web/. Reports; asserts nothing.
// THROTTLE=N slows the CPU N times (Chromium's CPU throttling), as a school
// Chromebook is slower than this machine.
import fs from 'node:fs';
import path from 'node:path';

import { launch } from '../web/tests/browser.js';
import { serve } from '../web/tests/serve.js';

const webDir = path.resolve(process.argv[2] ?? 'build/web');
const rounds = Number(process.env.ROUNDS ?? 7);
// A page without a service worker (one built before it had one) has no
// returning visit to measure.
const keeps = fs.existsSync(path.join(webDir, 'service-worker.js'));
const throttle = Number(process.env.THROTTLE ?? 1);

// Watches the page from its first line: when the first sheet is in the
// document and when that frame has been painted (a task queued from the
// frame's callbacks runs once it is), when the page says it is shown with
// its pictures loaded and that has been painted, and when the page is
// ready, its controls filled too.
const watcher = () => {
  window.__bench = {};
  const painted = (key) => requestAnimationFrame(() => setTimeout(() => { window.__bench[key] = performance.now(); }, 0));
  const seen = () => {
    const b = window.__bench;
    if (b.firstInserted === undefined && document.querySelector('section.sheet')) {
      b.firstInserted = performance.now();
      painted('firstPainted');
    }
    const state = document.documentElement.dataset.sheets;
    if ((state === 'shown' || state === 'ready') && b.shown === undefined) {
      b.shown = performance.now();
      painted('shownPainted');
    }
    if (state === 'ready' && b.ready === undefined) b.ready = performance.now();
  };
  new MutationObserver(seen).observe(document, { subtree: true, childList: true, attributes: true });
};

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const range = (xs) => `${Math.min(...xs).toFixed(0)}..${Math.max(...xs).toFixed(0)}`;
const line = (what, xs) => console.log(`${what.padEnd(44)} ${median(xs).toFixed(0).padStart(5)} ms  (${range(xs)})`);

async function openPage(browser, url, context = null) {
  context ??= await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1024, height: 1366 });
  if (throttle > 1) await page.emulateCPUThrottling(throttle);
  await page.evaluateOnNewDocument(watcher);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.__bench.ready !== undefined && window.__bench.firstPainted !== undefined &&
                                   window.__bench.shownPainted !== undefined);
  return { context, page };
}

function weigh(dir) {
  const sizes = {};
  for (const entry of fs.readdirSync(dir, { withFileTypes: true, recursive: true })) {
    if (!entry.isFile()) continue;
    const file = path.join(entry.parentPath ?? entry.path, entry.name);
    const part = path.relative(dir, file).split(path.sep)[0];
    sizes[part] = (sizes[part] ?? 0) + fs.statSync(file).size;
  }
  return sizes;
}

const server = await serve(webDir);
const chrome = await launch();
try {
  const firstInserted = [], firstPainted = [], firstShown = [], firstReady = [], forty = [], paper = [];
  const againInserted = [], againPainted = [], againShown = [], againReady = [];
  for (let i = 0; i < rounds; ++i) {
    // A new visitor each round: nothing cached, nothing kept.
    const { context, page } = await openPage(chrome.browser, `${server.origin}/`);
    const times = await page.evaluate(() => window.__bench);
    firstInserted.push(times.firstInserted);
    firstPainted.push(times.firstPainted);
    firstShown.push(times.shownPainted);
    firstReady.push(times.ready);

    await page.$eval('#sheets', (e) => { e.value = '40'; e.dispatchEvent(new Event('change')); });
    await page.waitForFunction(() => document.querySelectorAll('section.sheet').length === 40 &&
                                     document.documentElement.dataset.sheets === 'ready');
    // From the click to the 40 sheets drawn with their pictures.
    const ms = await page.evaluate(() => new Promise((resolve) => {
      const start = performance.now();
      const view = document.getElementById('sheets-view');
      const watch = new MutationObserver(() => {
        if (document.documentElement.dataset.sheets === 'ready' && view.children.length === 40) {
          watch.disconnect();
          requestAnimationFrame(() => resolve(performance.now() - start));
        }
      });
      watch.observe(document.documentElement, { attributes: true, subtree: true, childList: true });
      document.querySelector('button.type[data-type="mixed-by-three"]').click();
    }));
    forty.push(ms);
    // What a print at once adds: every glyph made the picture it prints as.
    paper.push(await page.evaluate(() => {
      const start = performance.now();
      window.dispatchEvent(new Event('beforeprint'));
      return performance.now() - start;
    }));

    // The same visitor again, one sheet as at first, the page's files kept.
    if (!keeps) {
      await context.close();
      continue;
    }
    await page.$eval('#sheets', (e) => { e.value = '1'; e.dispatchEvent(new Event('change')); });
    await page.waitForFunction(async () => {
      await navigator.serviceWorker.ready;
      const names = await caches.keys();
      return navigator.serviceWorker.controller !== null || names.some((n) => n.startsWith('morvela-'));
    });
    await page.close();
    const { page: again } = await openPage(chrome.browser, `${server.origin}/`, context);
    const times2 = await again.evaluate(() => window.__bench);
    againInserted.push(times2.firstInserted);
    againPainted.push(times2.firstPainted);
    againShown.push(times2.shownPainted);
    againReady.push(times2.ready);
    await context.close();
  }
  console.log(`browser page, ${rounds} rounds, medians (min..max), from http://127.0.0.1 (chromium headless)` +
              (throttle > 1 ? `, CPU slowed ${throttle}x` : ''));
  line('first sheet in the page, from navigation', firstInserted);
  line('first sheet painted, from navigation', firstPainted);
  line('first sheet with its pictures, painted', firstShown);
  line('the page ready, its controls filled', firstReady);
  line('40 sheets ready to print, from the click', forty);
  line('  and at once printed: glyphs made pictures', paper);
  if (keeps) {
    line('again, first sheet in the page', againInserted);
    line('again, first sheet painted', againPainted);
    line('again, first sheet with its pictures, painted', againShown);
    line('again, the page ready', againReady);
  }
  const sizes = weigh(webDir);
  const total = Object.values(sizes).reduce((a, b) => a + b, 0);
  console.log(`build/web/: ${total} bytes (${(total / 1024).toFixed(0)} KiB) — ` +
              Object.entries(sizes).sort((a, b) => b[1] - a[1]).map(([k, v]) => `${k} ${v}`).join(', '));
} finally {
  await chrome.close();
  await server.close();
}
