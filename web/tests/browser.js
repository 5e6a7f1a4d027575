// Debian's chromium, headless, driven through its DevTools protocol; a fresh
// profile each time, and none of the browser's own traffic.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const chromium = process.env.MORVELA_CHROMIUM ?? '/usr/bin/chromium';

export const quietFlags = [
  '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync',
];

export function freshProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'morvela-chromium-'));
}

export async function launch() {
  const profile = freshProfile();
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ['--headless', ...quietFlags],
  });
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A page of the browser that records every address it asks for.
export async function openPage(browser, url) {
  const page = await browser.newPage();
  const asked = [];
  page.on('request', (request) => asked.push(request.url()));
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  await page.setViewport({ width: 1024, height: 1366 });
  await page.goto(url, { waitUntil: 'load' });
  return { page, asked, problems };
}

// Waits until the page says its sheets are drawn, their pictures loaded.
export async function sheetsReady(page) {
  await page.waitForSelector('html[data-sheets="ready"]');
}

// The sheets on screen as the page drew them: each page's texts with their
// cells, and its pictures, in device pixels of the page area. A long run
// draws only the pages near the view: `selector` picks those.
export async function drawnPages(page, selector = 'section.sheet') {
  return page.$$eval(selector, (sections) => sections.map((section) => {
    const svg = section.querySelector('svg');
    const [, , width, height] = svg.getAttribute('viewBox').split(' ').map(Number);
    const number = (e, name) => Number(e.getAttribute(name));
    return {
      sheet: Number(section.dataset.sheet),
      key: section.hasAttribute('data-key'),
      code: section.dataset.code ?? '',
      area: [width, height],
      texts: [...svg.querySelectorAll('text')].map((t) => {
        const box = t.getBBox();
        return { text: t.textContent, x: number(t, 'x'), baseline: number(t, 'y'), size: number(t, 'font-size'),
                 box: [box.x, box.y, box.width, box.height] };
      }),
      images: [...svg.querySelectorAll('image')].map((i) => ({
        glyph: i.getAttribute('href').replace(/^glyphs\/|\.png$/g, ''),
        rect: ['x', 'y', 'width', 'height'].map((n) => number(i, n)),
      })),
      lines: [...svg.querySelectorAll('line')].map((l) => ['x1', 'y1', 'x2', 'y2'].map((n) => number(l, n))),
    };
  }));
}
