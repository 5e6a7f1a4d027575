// What the page's test files share: the built page served by a server of
// the file's own and a browser, both started before the file's tests and
// closed after them, with a scratch folder; and a fresh page of the served
// folder.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';

import { launch, openPage, sheetsReady } from './browser.js';
import { webDir } from './desktop.js';
import { serve } from './serve.js';

// Set once the file's tests begin.
export let server, chrome;

// Serves the page and starts the browser for the calling file's tests;
// returns the scratch folder, removed after them.
export function servePage(scratchPrefix) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), scratchPrefix));
  before(async () => {
    assert.ok(fs.existsSync(path.join(webDir, 'index.html')),
              `${webDir} holds no page: build it with bash scripts/build-web.sh`);
    server = await serve(webDir);
    chrome = await launch();
  });
  after(async () => {
    await chrome?.close();
    await server?.close();
    fs.rmSync(work, { recursive: true, force: true });
  });
  return work;
}

// A fresh page of the served folder, its storage empty.
export async function freshPage(hash = '') {
  const context = await chrome.browser.createBrowserContext();
  const opened = await openPage(context, `${server.origin}/${hash}`);
  await sheetsReady(opened.page);
  return { ...opened, context };
}

export async function setChecked(page, id, checked) {
  if ((await page.$eval(`#${id}`, (e) => e.checked)) !== checked) await page.click(`#${id}`);
}
