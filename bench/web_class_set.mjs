// A class set in the browser page, in Debian's chromium from a local server:
// N pupils' names with their key pages (1,000 and 5,000 by default), from the
// click until the page says its sheets are ready, then the first part the
// page prints at once, printed to a PDF; the browser's memory (the
// proportional resident size of all its processes, sampled every 100 ms) at
// its peak and once ready, and the page's JavaScript heap. Reports; asserts
// nothing.
//
//   node bench/web_class_set.mjs [WEB_DIR]     (CLASS_SIZES=1000,5000)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { launch } from '../web/tests/browser.js';
import { serve } from '../web/tests/serve.js';

const webDir = path.resolve(process.argv[2] ?? 'build/web');
const sizes = (process.env.CLASS_SIZES ?? '1000,5000').split(',').map(Number);
// The longest a run may take before it is reported as not done.
const giveUpMs = Number(process.env.GIVE_UP_MS ?? 180000);

// Every process of the browser, its own and its children's, by /proc.
function processTree(root) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch {
      // gone meanwhile
    }
  }
  const all = [];
  for (const queue = [root]; queue.length > 0;) {
    const pid = queue.pop();
    all.push(pid);
    queue.push(...(children.get(pid) ?? []));
  }
  return all;
}

function residentMiB(root) {
  let kib = 0;
  for (const pid of processTree(root)) {
    try {
      // Proportional: pages the processes share are counted once between them.
      const match = /Pss:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'));
      if (match) kib += Number(match[1]);
    } catch {
      // gone meanwhile
    }
  }
  return kib / 1024;
}

async function heapMiB(page) {
  const session = await page.createCDPSession();
  await session.send('HeapProfiler.collectGarbage');
  const { usedSize } = await session.send('Runtime.getHeapUsage');
  await session.detach();
  return usedSize / 1048576;
}

const server = await serve(webDir);
const chrome = await launch();
const browserPid = chrome.browser.process().pid;
try {
  console.log(`class sets in the browser page with their keys (chromium headless, ${server.origin})`);
  for (const size of sizes) {
    const context = await chrome.browser.createBrowserContext();
    const page = await context.newPage();
    page.on('dialog', (dialog) => dialog.accept());
    await page.setViewport({ width: 1024, height: 1366 });
    await page.goto(`${server.origin}/`, { waitUntil: 'load' });
    await page.waitForSelector('html[data-sheets="ready"]');
    const names = Array.from({ length: size }, (_, i) => `せいと ${i + 1}`).join('\n');
    await page.$eval('#keys', (e) => { if (!e.checked) e.click(); });
    await page.$eval('#names', (e, text) => { e.value = text; e.dispatchEvent(new Event('change')); }, names);
    const before = residentMiB(browserPid);
    let peak = before;
    const sampler = setInterval(() => { peak = Math.max(peak, residentMiB(browserPid)); }, 100);
    const start = Date.now();
    await page.click('button.type[data-type="two-by-two"]');
    let readyMs = null;
    try {
      await page.waitForFunction(() => document.documentElement.dataset.sheets === 'ready' &&
                                       document.querySelectorAll('section.sheet').length > 0,
                                 { timeout: giveUpMs, polling: 100 });
      readyMs = Date.now() - start;
    } catch {
      // reported below
    }
    clearInterval(sampler);
    const ready = residentMiB(browserPid);
    const shown = await page.evaluate(() => ({
      sections: document.querySelectorAll('section.sheet').length,
      drawn: document.querySelectorAll('section.sheet svg').length,
      message: document.getElementById('message').textContent,
    })).catch(() => null);
    const heap = readyMs === null ? NaN : await heapMiB(page);
    console.log(`${String(size).padStart(5)} names: ` +
                (readyMs === null ? `not ready after ${giveUpMs} ms` : `ready after ${readyMs} ms`) +
                `; browser memory ${before.toFixed(0)} MiB before, ${peak.toFixed(0)} at the peak, ` +
                `${ready.toFixed(0)} once ready; page heap ${heap.toFixed(1)} MiB` +
                (shown ? `; ${shown.sections} pages, ${shown.drawn} drawn; "${shown.message}"` : ''));
    // A page that prints a long run whole would lay out every page first.
    const printsParts = readyMs !== null && await page.evaluate(() => document.getElementById('print-part') !== null);
    if (readyMs !== null && !printsParts) console.log(`${''.padStart(5)}        prints every page at once: not printed`);
    if (printsParts) {
      let printPeak = ready;
      const printSampler = setInterval(() => { printPeak = Math.max(printPeak, residentMiB(browserPid)); }, 100);
      const printStart = Date.now();
      const pdf = await page.pdf({ preferCSSPageSize: true, printBackground: true, timeout: giveUpMs });
      clearInterval(printSampler);
      const file = path.join(os.tmpdir(), `morvela-class-set-${process.pid}.pdf`);
      fs.writeFileSync(file, pdf);
      const printed = /Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [file], { encoding: 'utf8' }))?.[1];
      fs.rmSync(file);
      console.log(`${''.padStart(5)}        printed ${printed} pages to a PDF of ${(pdf.length / 1048576).toFixed(1)} MiB ` +
                  `in ${Date.now() - printStart} ms; browser memory ${printPeak.toFixed(0)} MiB at the peak, ` +
                  `${residentMiB(browserPid).toFixed(0)} after`);
    }
    await context.close();
  }
} finally {
  await chrome.close();
  await server.close();
}
