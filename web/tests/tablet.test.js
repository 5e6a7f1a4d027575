// The browser page on a pupil's tablet: a key's link opens one problem large,
// its working step by step in the order the key writes it, read back from
// the digits drawn and held against the textbook's working and against the
// desktop's key page of the same code.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { drawnPages, sheetsReady } from './browser.js';
import { desktopCode, desktopPdf, morvela } from './desktop.js';
import { textbookRows } from './key_reading.js';
import { atPictureScale, differences, inkedPixels, pagePictures, pageSizes } from './pictures.js';
import { chrome, server, servePage } from './served_page.js';

const work = servePage('morvela-tablet-test-');
// A4's page area at 600 dpi, as the page lays its sheets out.
const a4Area = [4958, 7017];

async function pageAt(width, height, hash) {
  const context = await chrome.browser.createBrowserContext();
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  await page.setViewport({ width, height, hasTouch: width < 900, isMobile: false });
  await page.goto(`${server.origin}/${hash}`, { waitUntil: 'load' });
  await sheetsReady(page);
  return { page, context, problems };
}

// The desktop's key page of a code: its problems and its red digits.
function desktopKey(code) {
  const trace = execFileSync(morvela, ['print', '--reprint', code, '--key', '--trace', '-', '--page', a4Area.join('x')],
                             { encoding: 'utf8' });
  const ops = trace.split('\n').filter(Boolean).map((l) => JSON.parse(l));
  return {
    problems: ops[0].problems,
    red: ops.filter((op) => op.op === 'image' && /^red\d$/.test(op.glyph)).map((op) => ({ glyph: op.glyph, rect: op.rect })),
  };
}

// The view as drawn: each step's red digits left to right, whether it draws a
// line, and every picture with its place.
async function stage(page) {
  return page.$eval('#key-stage', (s) => {
    const svg = s.querySelector('svg');
    const images = (g) => [...g.querySelectorAll('image')].map((i) => ({
      glyph: i.getAttribute('href').replace(/^glyphs\/|\.png$/g, ''),
      rect: ['x', 'y', 'width', 'height'].map((n) => Number(i.getAttribute(n))),
    }));
    return {
      problem: Number(s.dataset.problem),
      shown: Number(s.dataset.shown),
      viewBox: svg.getAttribute('viewBox').split(' ').map(Number),
      // The problem as large as it is drawn, and the window's size.
      drawn: (() => {
        const r = svg.getBoundingClientRect(), vb = svg.viewBox.baseVal;
        const scale = Math.min(r.width / vb.width, r.height / vb.height);
        return { width: vb.width * scale, height: vb.height * scale, windowWidth: innerWidth, windowHeight: innerHeight };
      })(),
      steps: [...svg.querySelectorAll('g[data-step]')].map((g) => ({
        step: Number(g.dataset.step),
        digits: images(g).filter((i) => /^red\d$/.test(i.glyph)).sort((a, b) => a.rect[0] - b.rect[0])
          .map((i) => i.glyph.slice(3)).join(''),
        lines: g.querySelectorAll('line').length,
        strikes: [...g.querySelectorAll('line')].filter((l) => l.getAttribute('y1') !== l.getAttribute('y2')).length,
        images: images(g),
      })),
      number: document.getElementById('key-number').textContent,
    };
  });
}

// The textbook's steps, worked here from the two numbers: for each step the
// red digits it writes, left to right, and how many digits it strikes.
function multiplicationSteps(a, b) {
  return textbookRows(a, b).map((digits) => ({ digits, strikes: 0 }));
}

// Quotient digit by quotient digit: the digit; unless it is 0, what the
// divisor times it takes away, then what is left with the digits brought down
// beside it up to the next digit that is not 0 (or the remainder).
function divisionSteps(dividend, divisor) {
  const digits = String(dividend).split('').map(Number);
  const quotient = [];
  let left = 0;
  digits.forEach((d, i) => {
    left = left * 10 + d;
    if (quotient.length === 0 && left < divisor && i + 1 < digits.length) return;
    const q = Math.floor(left / divisor);
    quotient.push({ q, before: left });
    left -= q * divisor;
  });
  const steps = [];
  quotient.forEach(({ q }, k) => {
    steps.push({ digits: String(q), strikes: 0 });
    if (q === 0) return;
    steps.push({ digits: String(q * divisor), strikes: 0 });
    const next = quotient.slice(k + 1).find((n) => n.q > 0);
    steps.push({ digits: String(next ? next.before : left), strikes: 0 });
  });
  return steps;
}

// Column by column from the ones: where the top digit is too small, the
// nearest digit on the left that has a ten lends it, struck and written one
// less, and every 0 passed on the way is struck and written 9, the lender
// first; then the column's answer digit.
function subtractionSteps(a, b) {
  const top = String(a).split('').reverse().map(Number);
  const bottom = String(b).split('').reverse().map(Number);
  const answer = String(a - b).split('').reverse();
  const steps = [];
  top.forEach((_, place) => {
    if (top[place] < (bottom[place] ?? 0)) {
      let lender = place + 1;
      while (top[lender] === 0) ++lender;
      for (let at = lender; at > place; --at) {
        top[at] = at === lender ? top[at] - 1 : 9;
        steps.push({ digits: String(top[at]), strikes: 1 });
      }
      top[place] += 10;
    }
    if (place < answer.length) steps.push({ digits: answer[place], strikes: 0 });
  });
  return steps;
}

test('the textbook working of the test itself', () => {
  assert.deepEqual(divisionSteps(612, 3).map((s) => s.digits), ['2', '6', '12', '0', '4', '12', '0']);
  assert.deepEqual(divisionSteps(925, 37).map((s) => s.digits), ['2', '74', '185', '5', '185', '0']);
  assert.deepEqual(divisionSteps(87, 4).map((s) => s.digits), ['2', '8', '7', '1', '4', '3']);
  assert.deepEqual(subtractionSteps(402, 175).map((s) => s.digits), ['3', '9', '7', '2', '2']);
  assert.deepEqual(subtractionSteps(312, 15).map((s) => `${s.digits}${s.strikes ? '/' : ''}`), ['0/', '7', '2/', '9', '2']);
  assert.deepEqual(multiplicationSteps(23, 45).map((s) => s.digits), ['115', '92', '1035']);
});

const textbook = {
  'two-by-two': ([a, b]) => ({ steps: multiplicationSteps(a, b), answer: String(a * b) }),
  'mixed-by-three': ([a, b]) => ({ steps: multiplicationSteps(a, b), answer: String(a * b) }),
  'div-3-1': ([a, b]) => ({ steps: divisionSteps(a, b), answer: `${Math.floor(a / b)}${a % b ? ` あまり ${a % b}` : ''}` }),
  'div-3-2': ([a, b]) => ({ steps: divisionSteps(a, b), answer: `${Math.floor(a / b)}${a % b ? ` あまり ${a % b}` : ''}` }),
  'sub-4-4': ([a, b]) => ({ steps: subtractionSteps(a, b), answer: String(a - b) }),
};

describe('a pupil checks a sheet on a tablet', () => {
  const sheets = [
    ['two-by-two', 4401, []],
    ['div-3-1', 4402, ['--level', 'zero-in-quotient', '--problems', '10']],
    ['sub-4-4', 4403, ['--level', 'across-zero', '--problems', '10']],
    ['div-3-2', 4404, ['--level', 'down-twice', '--problems', '8', '--grid']],
  ];

  test('at 768×1024 a key link opens one problem large, stepping through it in the order the key writes it',
       async () => {
    for (const [type, seed, more] of sheets) {
      const code = desktopCode(type, seed, more);
      const desktop = desktopKey(code);
      const { page, context, problems } = await pageAt(768, 1024, `#code=${code}&key`);
      await page.waitForSelector('#key-view:not([hidden])');
      // The key page is there beneath the view, to be printed.
      assert.equal(await page.$$eval('section.sheet[data-key]', (s) => s.length), 1, type);

      const answers = await page.$$eval('#key-answers button.answer', (bs) => bs.map((b) => b.textContent));
      assert.equal(answers.length, desktop.problems.length, type);
      for (const [i, numbers] of desktop.problems.entries()) {
        const want = textbook[type](numbers);
        assert.equal(answers[i].replace(/^\S+\s/, ''), want.answer, `${type} ${numbers}: the answer listed`);
        let view = await stage(page);
        assert.equal(view.problem, i, `${type}: problem ${i + 1} shown`);
        assert.equal(view.shown, 0, `${type} ${numbers}: the problem alone first`);
        assert.equal(view.steps.length, 1);
        assert.equal(view.steps[0].digits, '', 'no red digit before the first step');
        // Large: the problem fills most of the window's width, or half its height.
        const { drawn } = view;
        assert.ok(drawn.width >= 0.6 * drawn.windowWidth || drawn.height >= 0.45 * drawn.windowHeight,
                  `${type}: drawn ${drawn.width} x ${drawn.height} px`);
        const read = [];
        for (let k = 1; k <= want.steps.length; ++k) {
          await page.click('#key-next');
          view = await stage(page);
          assert.equal(view.shown, k, `${type} ${numbers}: step ${k}`);
          const newest = view.steps.at(-1);
          read.push({ digits: newest.digits, strikes: newest.strikes });
          // Every step before stays as it was written.
          assert.equal(view.steps.length, k + 1);
        }
        assert.deepEqual(read, want.steps, `${type} ${numbers}: the steps in the key's order`);
        // All the steps together are the desktop's key of this problem, to the pixel.
        const [x, y, w, h] = view.viewBox;
        const inside = (r) => r[0] >= x && r[1] >= y && r[0] + r[2] <= x + w && r[1] + r[3] <= y + h;
        const key = (images) => images.filter((m) => /^red\d$/.test(m.glyph)).map((m) => `${m.glyph}@${m.rect}`).sort();
        assert.deepEqual(key(view.steps.flatMap((s) => s.images)), key(desktop.red.filter((m) => inside(m.rect))),
                         `${type} ${numbers}: the desktop's key drawn`);
        if (i + 1 < desktop.problems.length) await page.click('#key-next');
      }
      // At the end 次へ does nothing more; もどる goes back step by step,
      // across into the problem before.
      assert.equal(await page.$eval('#key-next', (b) => b.disabled), true);
      const last = await stage(page);
      await page.click('#key-back');
      assert.equal((await stage(page)).shown, last.shown - 1);
      assert.deepEqual(problems, []);
      await context.close();
    }
  });

  test('a swipe steps on and back, a tapped answer shows its problem, and an answer can be ticked', async () => {
    const code = desktopCode('two-by-two', 4405);
    const { page, context } = await pageAt(768, 1024, `#code=${code}&key`);
    await page.waitForSelector('#key-view:not([hidden])');
    const swipe = async (dx) => {
      const box = await page.$eval('#key-stage', (s) => { const r = s.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; });
      const [cx, cy] = [box[0] + box[2] / 2, box[1] + box[3] / 2];
      await page.mouse.move(cx, cy);
      await page.mouse.down();
      await page.mouse.move(cx + dx / 2, cy, { steps: 4 });
      await page.mouse.move(cx + dx, cy, { steps: 4 });
      await page.mouse.up();
    };
    await swipe(-200);
    assert.equal((await stage(page)).shown, 1, 'a swipe to the left is 次へ');
    await swipe(-200);
    assert.equal((await stage(page)).shown, 2);
    await swipe(200);
    assert.equal((await stage(page)).shown, 1, 'a swipe to the right is もどる');

    await page.click('#key-answers li:nth-child(7) button.answer');
    const view = await stage(page);
    assert.equal(view.problem, 6);
    assert.equal(view.shown, 0);
    assert.equal(view.number, '⑦');
    await page.click('#key-answers li:nth-child(7) label.tick');
    assert.equal(await page.$eval('#key-answers li:nth-child(7) input', (i) => i.checked), true);
    await context.close();
  });

  test('on a large screen a key link shows the key page, and a button opens the view and closes it', async () => {
    const code = desktopCode('div-3-1', 4406, ['--problems', '6']);
    const { page, context } = await pageAt(1280, 1024, `#code=${code}&key`);
    assert.equal(await page.$eval('#key-view', (v) => v.hidden), true);
    assert.equal(await page.$$eval('section.sheet[data-key]', (s) => s.length), 1);
    await page.click('#key-view-open');
    await page.waitForSelector('#key-view:not([hidden])');
    assert.equal((await stage(page)).number, '①');
    const pdf = path.join(work, 'from-view.pdf');
    await page.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
    // Printed from the view, the key page prints as it is.
    assert.equal(pageSizes(pdf).length, 1);
    assert.ok(inkedPixels(pagePictures(pdf)[0]) > 2000);
    await page.click('#key-view-close');
    assert.equal(await page.$eval('#key-view', (v) => v.hidden), true);
    assert.equal(await page.$eval('#sheets-view', (v) => v.getBoundingClientRect().height > 0), true);
    // A sheet's own link, or a run, offers no view of a key.
    await page.evaluate((c) => { window.location.hash = `#code=${c}`; }, code);
    await page.waitForFunction(() => document.querySelector('section.sheet:not([data-key])'));
    assert.equal(await page.$eval('#key-view-open', (b) => b.hidden), true);
    await context.close();
  });
});

// Every control that shows, with the box a finger taps: its own, or for a
// box to tick the label that reaches over it.
async function tapTargets(page) {
  return page.$$eval('input, select, textarea, button, summary', (all) => all
    .filter((c) => c.getClientRects().length > 0 && getComputedStyle(c).visibility !== 'hidden')
    .map((c) => {
      const own = c.getBoundingClientRect();
      let box = own;
      if (c.type === 'checkbox' || c.type === 'radio') {
        const centre = [own.x + own.width / 2, own.y + own.height / 2];
        for (const label of c.labels ?? []) {
          const l = label.getBoundingClientRect();
          const over = centre[0] >= l.left && centre[0] <= l.right && centre[1] >= l.top && centre[1] <= l.bottom;
          if (over && l.width * l.height > box.width * box.height) box = l;
        }
      }
      return { what: c.id || c.name || c.dataset.kind || c.dataset.type || c.textContent.trim().slice(0, 20) || c.outerHTML.slice(0, 60),
               width: Math.round(box.width * 10) / 10, height: Math.round(box.height * 10) / 10 };
    }));
}

const tooSmall = (targets) => targets.filter((t) => t.width < 44 || t.height < 44);

// The browser's page against the desktop's, outside the texts, whose fonts differ.
function textMasks(drawn) {
  return drawn.texts.map((t) => {
    const width = Math.max(t.box[2], [...t.text].length * t.size);
    const top = Math.min(t.box[1], t.baseline - t.size);
    return atPictureScale([t.x, top, width, Math.max(t.box[3], t.baseline - top + t.size * 0.3)], 3);
  });
}

const points = (mm) => (mm * 72) / 25.4;

describe('the page on a tablet', () => {
  test('every control is at least 44 × 44 px to tap, upright and on its side, and in the pupil\'s view', async () => {
    for (const [width, height] of [[768, 1024], [1024, 768], [1280, 800]]) {
      const { page, context } = await pageAt(width, height, '');
      for (const id of ['other-kinds', 'reviews', 'class-set', 'reprint'])
        if (!(await page.$eval(`#${id}`, (d) => d.open))) await page.click(`#${id} summary`);
      const targets = await tapTargets(page);
      assert.ok(targets.length > 40, `${targets.length} controls measured`);
      assert.deepEqual(tooSmall(targets), [], `at ${width} × ${height}`);
      await context.close();
    }
    const code = desktopCode('div-3-1', 4407, ['--problems', '6']);
    const { page, context } = await pageAt(768, 1024, `#code=${code}&key`);
    await page.waitForSelector('#key-view:not([hidden])');
    const inView = (await tapTargets(page)).filter((t) => t.what !== '');
    assert.deepEqual(tooSmall(inView), [], 'in the pupil\'s view');
    await context.close();
  });

  test('one 題数 and one way to make and print, with the window\'s defaults', async () => {
    const { page, context, problems } = await pageAt(768, 1024, '');
    // At the first visit: one sheet, the name header, no answers, 20 problems.
    assert.deepEqual(await page.evaluate(() => ({
      sheets: document.getElementById('sheets').value,
      name: document.getElementById('name').checked,
      answers: document.getElementById('answers').checked,
      problems: document.querySelector('input[name="problems"]:checked').value,
    })), { sheets: '1', name: true, answers: false, problems: '20' });
    assert.equal(await page.$$eval('fieldset', (fs) => fs.filter((f) => f.querySelector('input[type="radio"]')).length), 1,
                 'one 題数');
    // Besides まとめプリント, whose parts are composed before they are made.
    const makers = await page.$$eval('button', (bs) => bs.filter((b) => /作る|印刷/.test(b.textContent) &&
                                                                       !b.closest('#reviews'))
      .map((b) => b.textContent.trim()));
    assert.deepEqual(makers, ['印刷'], 'one button prints; no other makes');

    // A kind of ほかの筆算 pressed makes its sheets, as a picture does, and 題数
    // is its own counts; a picture pressed after gets its own back.
    await page.click('#other-kinds summary');
    await page.click('#kind button[data-kind="div-2-2"]');
    await page.waitForSelector('#kind button[data-kind="div-2-2"][aria-pressed="true"]');
    await sheetsReady(page);
    assert.ok((await drawnPages(page))[0].images.some((i) => i.glyph === 'bracket'));
    const counts = async () => page.$$eval('input[name="problems"]', (rs) => rs.map((r) => r.value + (r.checked ? '*' : '')));
    assert.deepEqual(await counts(), ['6', '8', '10', '15*']);
    await page.click('button.type[data-type="three-by-two"]');
    await page.waitForSelector('button.type[data-type="three-by-two"][aria-pressed="true"]');
    await sheetsReady(page);
    assert.deepEqual(await counts(), ['6', '8', '10', '15*', '20', '25', '30', '40']);
    assert.equal(await page.$$eval('#kind button[aria-pressed="true"]', (b) => b.length), 0);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('the class list is kept like the other choices, until 名簿を消す', async () => {
    const context = await chrome.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 768, height: 1024 });
    await page.goto(`${server.origin}/`, { waitUntil: 'load' });
    await sheetsReady(page);
    await page.click('#class-set summary');
    await page.type('#names', '山田 太郎\n佐藤 花子\n');
    await page.keyboard.press('Tab');
    await page.waitForFunction(() => document.getElementById('names-count').textContent === '2 人');
    await page.reload({ waitUntil: 'load' });
    await sheetsReady(page);
    assert.equal(await page.$eval('#names', (t) => t.value), '山田 太郎\n佐藤 花子\n');
    await page.waitForFunction(() => document.getElementById('names-count').textContent === '2 人');
    await page.click('button.type[data-type="two-by-two"]');
    await page.waitForFunction(() => document.querySelectorAll('section.sheet').length === 2);
    await sheetsReady(page);
    const names = (await drawnPages(page)).map((d) => d.texts.map((t) => t.text));
    assert.deepEqual(names, [['山田 太郎'], ['佐藤 花子']]);

    if (!(await page.$eval('#class-set', (d) => d.open))) await page.click('#class-set summary');
    await page.click('#names-clear');
    await page.reload({ waitUntil: 'load' });
    await sheetsReady(page);
    assert.equal(await page.$eval('#names', (t) => t.value), '');
    await context.close();
  });

  test('枚数 goes up to the most sheets a run takes, as on the desktop with a class of 5000', async () => {
    const { page, context } = await pageAt(768, 1024, '');
    page.on('dialog', (dialog) => dialog.dismiss());
    for (const [typed, kept] of [['5000', '5000'], ['7000', '5000'], ['250', '250']]) {
      await page.click('#sheets', { clickCount: 3 });
      await page.keyboard.type(typed);
      await page.keyboard.press('Tab');
      // So many are asked about first; declined, none are made.
      await page.click('button.type[data-type="one-by-two"]');
      await page.waitForFunction((n) => document.getElementById('message').textContent.includes(`${n} 枚は作りませんでした`),
                                 {}, kept);
      assert.equal(await page.$eval('#sheets', (i) => i.value), kept, typed);
    }
    await context.close();
  });

  test('on its side and on ISO B5 a sheet prints at that size, as the desktop prints it', async () => {
    const { page, context } = await pageAt(1024, 768, '');
    const check = async (id, on) => {
      if ((await page.$eval(`#${id}`, (e) => e.checked)) !== on) await page.click(`#${id}`);
    };
    await check('code', true);
    const cases = [['A4', true, [297, 210], 'A4'], ['ISO-B5', false, [176, 250], 'ISO-B5'],
                   ['ISO-B5', true, [250, 176], 'ISO-B5'], ['B4', true, [364, 257], 'B4']];
    for (const [paper, landscape, mm, desktopPaper] of cases) {
      await page.select('#paper', paper);
      await check('landscape', landscape);
      const before = await page.$eval('#sheets-view', (v) => v.innerHTML);
      await page.click('button.type[data-type="mixed-by-two"]');
      await page.waitForFunction((b) => document.documentElement.dataset.sheets === 'ready' &&
                                        document.getElementById('sheets-view').innerHTML !== b, {}, before);
      const [drawn] = await drawnPages(page);
      const what = `${paper}${landscape ? ' on its side' : ''}`;
      const pdf = path.join(work, `${paper}-${landscape}.pdf`);
      await page.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
      const [[w, h], ...more] = pageSizes(pdf);
      assert.equal(more.length, 0, what);
      assert.ok(Math.abs(w - points(mm[0])) < 1 && Math.abs(h - points(mm[1])) < 1, `${what}: ${w} x ${h} pts`);
      const desktop = desktopPdf(['--reprint', drawn.code, '--code', '--paper', desktopPaper,
                                  ...(landscape ? ['--landscape'] : [])], path.join(work, `${paper}-${landscape}-desktop.pdf`));
      const [web] = pagePictures(pdf);
      const [want] = pagePictures(desktop);
      assert.ok(inkedPixels(want) > 2000, what);
      const found = differences(web, want, textMasks(drawn));
      assert.ok(found.length <= 10, `${what}: ${found.length} pixels differ from the desktop's, first at ${JSON.stringify(found.slice(0, 5))}`);
    }
    await context.close();
  });
});
