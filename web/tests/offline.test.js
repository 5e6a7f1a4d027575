// The page installed and used with no network: its manifest and icons, the
// service worker that keeps every file after the first visit, a key shown
// and printed once the server is gone, and a new build that replaces what
// was kept.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { drawnPages, launch, sheetsReady } from './browser.js';
import { desktopCode, morvela, repository, webDir } from './desktop.js';
import { pageSizes } from './pictures.js';
import { serve } from './serve.js';

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'morvela-offline-test-'));
const a4Area = [4958, 7017];

let chrome;
before(async () => {
  assert.ok(fs.existsSync(path.join(webDir, 'service-worker.js')),
            `${webDir} holds no built page: build it with bash scripts/build-web.sh`);
  chrome = await launch();
});
after(async () => {
  await chrome?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

function filesOf(dir) {
  return fs.readdirSync(dir, { recursive: true }).filter((f) => fs.statSync(path.join(dir, f)).isFile());
}

async function tabletPage(context, url) {
  const page = await context.newPage();
  await page.setViewport({ width: 1024, height: 1366 });
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

// Until the worker has kept the page's files, and which version it keeps.
async function keptFiles(page) {
  await page.waitForFunction(async () => {
    await navigator.serviceWorker.ready;
    return navigator.serviceWorker.controller !== null ||
           (await caches.keys()).some((name) => name.startsWith('morvela-'));
  }, { polling: 100 });
  return page.evaluate(async () => {
    const names = (await caches.keys()).filter((name) => name.startsWith('morvela-'));
    const kept = await Promise.all(names.map(async (name) => (await (await caches.open(name)).keys())
      .map((r) => new URL(r.url).pathname)));
    return { names, kept };
  });
}

// Runs `body` with a server of its own for `dir` and a fresh browser
// context, both closed however it ends.
async function withServer(dir, body) {
  const server = await serve(dir);
  const context = await chrome.browser.createBrowserContext();
  try {
    await body(server, context);
  } finally {
    await context.close();
    await server.close();
  }
}

describe('the page offline', () => {
  test('its manifest names it in Japanese with icons at the sizes ChromeOS and iPadOS use', () => {
    const manifest = JSON.parse(fs.readFileSync(path.join(webDir, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.lang, 'ja');
    assert.match(manifest.name, /筆算/);
    assert.match(manifest.short_name, /^[^A-Za-z]+$/);
    const sizes = manifest.icons.map((i) => i.sizes);
    for (const size of ['48x48', '96x96', '128x128', '192x192', '512x512', '152x152', '167x167', '180x180'])
      assert.ok(sizes.includes(size), `an icon of ${size}`);
    for (const icon of manifest.icons) {
      const info = execFileSync('identify', ['-format', '%wx%h', path.join(webDir, icon.src)], { encoding: 'utf8' });
      assert.equal(info, icon.sizes, icon.src);
    }
    const html = fs.readFileSync(path.join(webDir, 'index.html'), 'utf8');
    const touch = html.match(/<link rel="apple-touch-icon" href="([^"]+)"/);
    assert.ok(touch, 'an apple-touch-icon');
    assert.equal(execFileSync('identify', ['-format', '%wx%h %[opaque]', path.join(webDir, touch[1])], { encoding: 'utf8' }),
                 '180x180 true', 'iPadOS takes 180 pixels, with nothing transparent');
  });

  test('loaded once, with the server gone the page opens, shows a key link\'s key and prints it', () => withServer(webDir, async (server, context) => {
    const first = await tabletPage(context, `${server.origin}/`);
    await sheetsReady(first);
    const { names, kept } = await keptFiles(first);
    assert.equal(names.length, 1);
    // The worker's own script the browser keeps itself.
    const want = ['/', ...filesOf(webDir).filter((f) => f !== 'service-worker.js').map((f) => `/${f}`)].sort();
    assert.deepEqual([...kept[0]].sort(), want, 'every file of the page kept');
    await server.close();
    assert.equal(await first.evaluate((o) => fetch(`${o}/not-kept`).then(() => 'answered', () => 'no network'),
                                      server.origin), 'no network');

    const code = desktopCode('div-3-2', 5150, ['--level', 'down-twice', '--problems', '8']);
    const page = await tabletPage(context, `${server.origin}/#code=${code}&key`);
    await sheetsReady(page);
    const [drawn, ...more] = await drawnPages(page);
    assert.equal(more.length, 0);
    assert.equal(drawn.key, true);
    // The desktop's key page of that code, digit for digit.
    const trace = execFileSync(morvela, ['print', '--reprint', code, '--key', '--trace', '-', '--page', a4Area.join('x')],
                               { encoding: 'utf8' }).split('\n').filter(Boolean).map((l) => JSON.parse(l));
    const pictures = (images) => images.map((i) => `${i.glyph}@${i.rect}`).sort();
    assert.deepEqual(pictures(drawn.images), pictures(trace.filter((op) => op.op === 'image')));
    const pdf = path.join(work, 'offline-key.pdf');
    await page.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
    assert.equal(pageSizes(pdf).length, 1, 'the key printed with no network');

    // The page itself makes new sheets with no network.
    const home = await tabletPage(context, `${server.origin}/`);
    await sheetsReady(home);
    await home.click('button.type[data-type="two-by-two"]');
    await home.waitForSelector('button.type[data-type="two-by-two"][aria-pressed="true"]');
    await sheetsReady(home);
    const [made] = await drawnPages(home);
    assert.equal(made.images.filter((i) => i.glyph === 'times').length, 20);
  }));

  test('a new build is a new version: its files replace the ones kept', async () => {
    const site = path.join(work, 'site');
    fs.cpSync(webDir, site, { recursive: true });
    await withServer(site, async (server, context) => {
      const page = await tabletPage(context, `${server.origin}/`);
      await sheetsReady(page);
      const before = await keptFiles(page);

      fs.appendFileSync(path.join(site, 'morvela-page.css'), '\n/* the next build */\n');
      execFileSync('bash', [path.join(repository, 'scripts/web-offline.sh'), site], { stdio: 'ignore' });
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(async (old) => {
        const names = (await caches.keys()).filter((name) => name.startsWith('morvela-'));
        return names.length === 1 && names[0] !== old;
      }, { polling: 100 }, before.names[0]);
      await server.close();
      const css = await page.evaluate(async () => (await (await caches.match('morvela-page.css')).text()));
      assert.ok(css.includes('the next build'), 'the new file kept');
    });
  });
});
