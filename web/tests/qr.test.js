// The page's 答え合わせQRコード and 解答を黒で印刷 in Debian's chromium. The
// sheets the browser prints with its own --print-to-pdf, on every paper the
// page offers and at every count, rendered at 150 dpi and read by zbarimg:
// served, the QR code is the page's own link to the sheet's key, whose code
// prints that very sheet on the desktop; opened from a folder, it holds the
// answers the sheet's strip writes. A key printed in black has no red and is
// the desktop's black key.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { promisify } from 'node:util';
import puppeteer from 'puppeteer-core';

import { chromium, drawnPages, freshProfile, openPage, quietFlags, sheetsReady } from './browser.js';
import { desktopPdf, isCode, morvela, webDir } from './desktop.js';
import { atPictureScale, differences, inkedPixels, isRed, pagePictures, pageSizes } from './pictures.js';
import { chrome, server, servePage } from './served_page.js';

const run = promisify(execFile);
const work = servePage('morvela-qr-test-');
const papers = ['A4', 'B5', 'B4', 'A3', 'Letter'];
const desktopPaper = { A4: 'A4', B5: 'B5', B4: 'B4', A3: 'A3', Letter: 'Letter' };
// The page areas the page lays its papers out on, as the desktop's PDFs have them.
const areas = { A4: [4958, 7017], B5: [4300, 6075], B4: [6075, 8600], A3: [7017, 9925], Letter: [5100, 6600] };
const counts = [6, 8, 10, 15, 20, 25, 30, 40];
const choicesKey = 'morvela.choices';

// A browser profile in which the page keeps these choices, as a teacher's
// browser keeps them after a visit: the page opened in it once and closed.
async function profileKeeping(url, choices) {
  const profile = freshProfile();
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile, args: ['--headless', ...quietFlags],
  });
  try {
    const page = await browser.newPage();
    await page.goto(url, { waitUntil: 'load' });
    await sheetsReady(page);
    await page.evaluate((key, kept) => window.localStorage.setItem(key, JSON.stringify(kept)), choicesKey, choices);
  } finally {
    await browser.close();
  }
  return profile;
}

// The browser's own command line prints the page as it opens. Run beside
// this process, whose server answers the browser. It prints when its virtual
// time runs out, which on a busy machine can come before the core has
// compiled: a print with no sheet on it is made again, a few times at most.
async function chromiumPrint(url, profile, pdf) {
  for (let attempt = 1; ; ++attempt) {
    fs.rmSync(pdf, { force: true });
    await run(chromium, ['--headless', ...quietFlags, `--user-data-dir=${profile}`, '--no-pdf-header-footer',
                         '--virtual-time-budget=5000', `--print-to-pdf=${pdf}`, url], { timeout: 120000 });
    if (fs.existsSync(pdf) && inkedPixels(pagePictures(pdf)[0]) > 2000) return pdf;
    assert.ok(attempt < 4, `${url}: chromium printed no sheet`);
    console.log(`# ${path.basename(pdf)}: chromium printed before the sheet was drawn; again`);
  }
}

// What zbarimg reads on each page of the PDF rendered at 150 dpi.
async function scanned(pdf) {
  const stem = pdf.replace(/\.pdf$/, '');
  await run('pdftoppm', ['-r', '150', '-gray', pdf, stem]);
  const dir = path.dirname(pdf);
  // This PDF's own pages only: another file's pictures may share the stem.
  const own = new RegExp(`^${path.basename(stem).replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}-\\d+\\.pgm$`);
  const pages = fs.readdirSync(dir).filter((f) => own.test(f)).sort();
  const { stdout } = await run('zbarimg', ['-q', '--nodbus', '--raw', ...pages.map((p) => path.join(dir, p))]);
  return stdout.split('\n').filter(Boolean);
}

async function pdfText(pdf) {
  return (await run('pdftotext', [pdf, '-'])).stdout;
}

async function desktopTrace(args) {
  const { stdout } = await run(morvela, ['print', ...args, '--trace', '-'], { maxBuffer: 1 << 28 });
  return stdout.split('\n').filter(Boolean).map((l) => JSON.parse(l));
}

// The texts of a trace's first page, and where the desktop's fonts put them.
function firstPage(trace) {
  const end = trace.findIndex((op) => op.op === 'end');
  return trace.slice(0, end);
}
function textsOf(ops) { return ops.filter((op) => op.op === 'text').map((op) => op.text); }
function textMasks(ops) {
  let height = 0;
  const masks = [];
  for (const op of ops) {
    if (op.op === 'font') height = op.height;
    if (op.op === 'text') masks.push(atPictureScale([op.at[0], op.at[1] - height * 0.3, [...op.text].length * height,
                                                     height * 1.6], 3));
  }
  return masks;
}
const isStripText = (text) => /^[\u2460-\u2473\u3251-\u325f\u32b1-\u32bf] ./u.test(text);

// A few at a time: each case starts two browsers.
async function inTurns(cases, each, atOnce = 2) {
  const queue = [...cases];
  await Promise.all(Array.from({ length: atOnce }, async () => {
    while (queue.length > 0) await each(queue.shift());
  }));
}

function kept(paper, problems, answers) {
  return {
    type: 'mixed-by-three', sheets: 1, name: true, answers, problems, paper, keys: false, code: false, heading: false,
    grid: false, numbers: true, qr: true, mono: false, kind: 'add-2-2', level: 'mixed', kindProblems: 20,
  };
}

function assertSamePicture(webPicture, desktopPicture, masks, what) {
  assert.ok(inkedPixels(desktopPicture) > 2000, `the desktop's ${what} has a sheet on it`);
  const found = differences(webPicture, desktopPicture, masks);
  assert.ok(found.length <= 10,
            `${what}: ${found.length} pixels differ from the desktop's, first at ${JSON.stringify(found.slice(0, 5))}`);
}

const everyPaperAndCount = papers.flatMap((paper) => counts.map((problems) => ({ paper, problems })));

describe('the QR code the browser prints', () => {
  test('served, it is the page\'s link to the key, whose code prints this sheet, on every paper and count', async () => {
    const own = `${server.origin}/`;
    await inTurns(everyPaperAndCount, async ({ paper, problems }) => {
      const what = `${paper} at ${problems}`;
      const profile = await profileKeeping(own, kept(paper, problems, false));
      try {
        const pdf = await chromiumPrint(own, profile, path.join(work, `link-${paper}-${problems}.pdf`));
        assert.equal(pageSizes(pdf).length, 1, what);
        const read = await scanned(pdf);
        assert.equal(read.length, 1, `${what}: one QR code`);
        const link = new URL(read[0]);
        assert.equal(`${link.origin}${link.pathname}`, own, `${what}: the page's own address`);
        const params = new URLSearchParams(link.hash.slice(1));
        const code = params.get('code');
        assert.ok(isCode(code) && params.has('key') && link.hash === `#code=${code}&key`, `${what}: ${read[0]}`);
        assert.ok((await pdfText(pdf)).includes(code), `${what}: the code ${code} is printed beside it`);

        // The code prints this very sheet on the desktop, QR code and all.
        const args = ['--reprint', code, '--numbers', '--qr', '--page-url', own];
        const desktop = desktopPdf([...args, '--paper', desktopPaper[paper]], path.join(work, `link-${paper}-${problems}-desktop.pdf`));
        const masks = textMasks(firstPage(await desktopTrace([...args, '--page', areas[paper].join('x')])));
        assertSamePicture(pagePictures(pdf)[0], pagePictures(desktop)[0], masks, what);
      } finally {
        fs.rmSync(profile, { recursive: true, force: true });
      }
    });
  });

  test('opened from a folder, it holds the answers the sheet\'s strip writes, on every paper and count', async () => {
    const fromDisk = `file://${path.join(webDir, 'index.html')}`;
    await inTurns(everyPaperAndCount, async ({ paper, problems }) => {
      const what = `${paper} at ${problems}`;
      const profile = await profileKeeping(fromDisk, kept(paper, problems, true));
      try {
        const pdf = await chromiumPrint(fromDisk, profile, path.join(work, `answers-${paper}-${problems}.pdf`));
        assert.equal(pageSizes(pdf).length, 1, what);
        const read = await scanned(pdf);
        assert.equal(read.length, 1, `${what}: one QR code`);
        const printedText = await pdfText(pdf);
        const code = printedText.match(/\b[0-9A-Z]{12}(?:[0-9A-Z]{2})?\b/)?.[0];
        assert.ok(code, `${what}: the code is printed beside it in ${printedText.slice(-300)}`);

        const args = ['--reprint', code, '--numbers', '--qr'];
        const ops = firstPage(await desktopTrace([...args, '--page', areas[paper].join('x')]));
        const strip = textsOf(ops).filter(isStripText);
        assert.equal(strip.length, problems, `${what}: the strip`);
        assert.equal(read[0], ['こたえ', ...strip].join(' '), what);
        // The strip the browser printed says the same.
        for (const entry of strip) assert.ok(printedText.includes(entry), `${what}: the page's strip has ${entry}`);
        const desktop = desktopPdf([...args, '--paper', desktopPaper[paper]], path.join(work, `answers-${paper}-${problems}-desktop.pdf`));
        assertSamePicture(pagePictures(pdf)[0], pagePictures(desktop)[0], textMasks(ops), what);
      } finally {
        fs.rmSync(profile, { recursive: true, force: true });
      }
    });
  });
});

describe('the page\'s own choices', () => {
  async function freshPage(url = `${server.origin}/`) {
    const context = await chrome.browser.createBrowserContext();
    const opened = await openPage(context, url);
    await sheetsReady(opened.page);
    return { ...opened, context };
  }

  async function setChecked(page, id, checked) {
    if ((await page.$eval(`#${id}`, (e) => e.checked)) === checked) return;
    // The sheets are drawn again within the click, and ready when their pictures are.
    await page.click(`#${id}`);
    await sheetsReady(page);
  }

  // The QR code's modules; a glyph may be a rectangle too.
  const rects = (page) => page.$$eval('section.sheet svg rect:not(.glyph)', (r) => r.length);

  test('答え合わせQRコード and 解答を黒で印刷 start off, change nothing until chosen, and are kept', async () => {
    const { page, context } = await freshPage();
    assert.deepEqual(await page.$$eval('#qr, #mono', (boxes) => boxes.map((b) => [b.checked, b.labels[0].textContent])),
                     [[false, '答え合わせQRコード'], [false, '解答を黒で印刷']]);
    assert.equal(await rects(page), 0, 'no QR code');
    await setChecked(page, 'qr', true);
    assert.ok(await rects(page) > 100, 'the QR code\'s modules');
    await setChecked(page, 'mono', true);
    await page.reload({ waitUntil: 'load' });
    await sheetsReady(page);
    assert.deepEqual(await page.$$eval('#qr, #mono', (boxes) => boxes.map((b) => b.checked)), [true, true]);
    assert.ok(await rects(page) > 100, 'the QR code on the next visit');
    await setChecked(page, 'qr', false);
    assert.equal(await rects(page), 0);
    await context.close();
  });

  test('a key printed in black has no red and is the desktop\'s black key of its code', async () => {
    const { page, context } = await freshPage();
    await setChecked(page, 'keys', true);
    await setChecked(page, 'code', true);
    await setChecked(page, 'mono', true);
    await page.click('#other-kinds summary');
    // The kind pressed makes its sheets; its level chosen makes them again.
    await page.click('#kind button[data-kind="sub-3-3"]');
    await page.waitForSelector('#kind button[data-kind="sub-3-3"][aria-pressed="true"]');
    await sheetsReady(page);
    const before = await page.$eval('#sheets-view', (v) => v.innerHTML);
    await page.select('#level', 'across-zero');
    await page.waitForFunction((b) => document.documentElement.dataset.sheets === 'ready' &&
                                      document.getElementById('sheets-view').innerHTML !== b, {}, before);
    const drawn = await drawnPages(page);
    assert.deepEqual(drawn.map((d) => d.key), [false, true]);
    assert.ok(drawn[1].images.every((i) => !i.glyph.startsWith('red')), 'the key\'s digits in black');
    assert.ok(drawn[1].lines.length > 0);
    const pdf = path.join(work, 'black-key.pdf');
    await page.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
    const [, colourKey] = pagePictures(pdf, { colour: true });
    let red = 0;
    for (let y = 0; y < colourKey.height; ++y) for (let x = 0; x < colourKey.width; ++x) red += isRed(colourKey, x, y);
    assert.equal(red, 0, 'no red on the key');

    const code = drawn[0].code;
    const desktop = desktopPdf(['--reprint', code, '--key', '--mono'], path.join(work, 'black-key-desktop.pdf'));
    const ops = firstPage(await desktopTrace(['--reprint', code, '--key', '--mono', '--page', areas.A4.join('x')]));
    assert.equal(ops[0].mono, true);
    assertSamePicture(pagePictures(pdf)[1], pagePictures(desktop)[0], textMasks(ops), 'the black key');
    await context.close();
  });
});
