// The browser page in Debian's chromium: what a teacher clicks, what the
// browser prints, held against the desktop program's PDF of the same code.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';
import { promisify } from 'node:util';

import { chromium, drawnPages, freshProfile, openPage, quietFlags, sheetsReady } from './browser.js';
import { desktopCode, desktopPdf, desktopProblems, repository, webDir } from './desktop.js';
import { readKeyPage, textbookRows } from './key_reading.js';
import { atPictureScale, differences, inkedPixels, isRed, pagePictures, pageSizes } from './pictures.js';
import { chrome, freshPage, server, servePage, setChecked } from './served_page.js';

const run = promisify(execFile);
const work = servePage('morvela-web-test-');
const points = (mm) => (mm * 72) / 25.4;
const paperPoints = {
  A4: [points(210), points(297)], B5: [points(182), points(257)], B4: [points(257), points(364)],
  A3: [points(297), points(420)], Letter: [612, 792],
};
const desktopPaper = { A4: 'A4', B5: 'B5', B4: 'B4', A3: 'A3', Letter: 'Letter' };


async function setSheets(page, count) {
  await page.click('#sheets', { clickCount: 3 });
  await page.keyboard.type(String(count));
  await page.keyboard.press('Tab');
}

// Clicks a type's picture and waits for the sheets it makes: every click
// draws new problems.
async function clickType(page, type) {
  const before = await page.$eval('#sheets-view', (v) => v.innerHTML);
  await page.click(`button.type[data-type="${type}"]`);
  await page.waitForFunction((b) => document.documentElement.dataset.sheets === 'ready' &&
                                    document.getElementById('sheets-view').innerHTML !== b, {}, before);
}

// Does what makes new sheets and waits for them, or for the page to say it
// could not.
async function madeBy(page, act) {
  const before = await page.$eval('#sheets-view', (v) => v.innerHTML);
  await act();
  await page.waitForFunction((b) => document.getElementById('message').textContent.includes('作れませんでした') ||
                                    (document.documentElement.dataset.sheets === 'ready' &&
                                     document.getElementById('sheets-view').innerHTML !== b), {}, before);
  const message = await page.$eval('#message', (m) => m.textContent);
  assert.ok(!message.includes('作れませんでした'), message);
}

// Makes sheets of a kind of ほかの筆算 at a level and count, as a teacher
// does: the kind pressed, as a picture is, then its level and the count, each
// making them anew.
async function chooseKind(page, kind, level, problems) {
  if (!(await page.$eval('#other-kinds', (d) => d.open))) await page.click('#other-kinds summary');
  await madeBy(page, () => page.click(`#kind button[data-kind="${kind}"]`));
  if ((await page.$eval('#level', (l) => l.value)) !== level) await madeBy(page, () => page.select('#level', level));
  // The one 題数 shows the kind's own counts.
  const radio = `input[name="problems"][value="${problems}"]`;
  assert.ok(await page.$eval(radio, (r) => r.getClientRects().length > 0), `${kind}: its counts are shown`);
  if (!(await page.$eval(radio, (r) => r.checked))) await madeBy(page, () => page.click(radio));
}

async function printed(page, name) {
  const pdf = path.join(work, name);
  await page.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
  return pdf;
}

// Where the fonts of text differ: every text the page drew, in the cell the
// browser gave it or as wide as its characters at a full em, whichever is wider.
function textMasks(drawn) {
  return drawn.texts.map((t) => {
    const width = Math.max(t.box[2], [...t.text].length * t.size);
    const top = Math.min(t.box[1], t.baseline - t.size);
    return atPictureScale([t.x, top, width, Math.max(t.box[3], t.baseline - top + t.size * 0.3)], 3);
  });
}

function assertPaper(sizes, paper, count) {
  assert.equal(sizes.length, count, `${count} pages`);
  for (const [w, h] of sizes) {
    assert.ok(Math.abs(w - paperPoints[paper][0]) < 1 && Math.abs(h - paperPoints[paper][1]) < 1,
              `a ${paper} page, not ${w} x ${h} pts`);
  }
}

// The red pixels of one colour picture with no red pixel near them in the other.
function redApart(a, b) {
  const redNear = (x, y) => {
    for (let dy = -1; dy <= 1; ++dy)
      for (let dx = -1; dx <= 1; ++dx) {
        const nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < b.width && ny < b.height && isRed(b, nx, ny)) return true;
      }
    return false;
  };
  let apart = 0;
  for (let y = 0; y < a.height; ++y) for (let x = 0; x < a.width; ++x) if (isRed(a, x, y) && !redNear(x, y)) ++apart;
  return apart;
}

// The browser's page against the desktop's, outside the texts.
function assertSamePicture(webPicture, desktopPicture, masks, what) {
  assert.ok(inkedPixels(desktopPicture) > 2000, `the desktop's ${what} has a sheet on it`);
  const found = differences(webPicture, desktopPicture, masks);
  assert.ok(found.length <= 10,
            `${what}: ${found.length} pixels differ from the desktop's, first at ${JSON.stringify(found.slice(0, 5))}`);
}

describe('sheets made by a click', () => {
  test('a type clicked with a count prints one A4 page a sheet, each the desktop sheet of its code', async () => {
    const { page, context } = await freshPage();
    await setSheets(page, 3);
    await setChecked(page, 'code', true);
    await setChecked(page, 'answers', true);
    await clickType(page, 'two-by-two');
    const drawn = await drawnPages(page);
    assert.equal(drawn.length, 3);
    const codes = drawn.map((d) => d.code);
    assert.equal(new Set(codes).size, 3, `three different sheets: ${codes}`);

    const pdf = await printed(page, 'three.pdf');
    assertPaper(pageSizes(pdf), 'A4', 3);
    const pictures = pagePictures(pdf);
    drawn.forEach((d, i) => {
      const desktop = pagePictures(desktopPdf(['--reprint', d.code, '--code'], path.join(work, `three-${i}.pdf`)))[0];
      assertSamePicture(pictures[i], desktop, textMasks(d), `sheet ${i + 1} (${d.code})`);
    });
    await context.close();
  });

  test('each paper prints at its size, the same sheet as the desktop prints on it', async () => {
    const { page, context } = await freshPage();
    await setChecked(page, 'code', true);
    for (const paper of ['B5', 'B4', 'A3', 'Letter']) {
      await page.select('#paper', paper);
      await clickType(page, 'mixed-by-two');
      const [drawn] = await drawnPages(page);
      const pdf = await printed(page, `${paper}.pdf`);
      assertPaper(pageSizes(pdf), paper, 1);
      const desktop = desktopPdf(['--reprint', drawn.code, '--code', '--paper', desktopPaper[paper]],
                                 path.join(work, `${paper}-desktop.pdf`));
      assertSamePicture(pagePictures(pdf)[0], pagePictures(desktop)[0], textMasks(drawn), `the ${paper} sheet`);
    }
    await context.close();
  });

  test('a key page follows its sheet; its red rows are the textbook working of the problems it shows', async () => {
    const { page, context } = await freshPage();
    await setChecked(page, 'keys', true);
    await setChecked(page, 'code', true);
    await page.click('input[name="problems"][value="40"]');
    await clickType(page, 'mixed-by-three');
    const drawn = await drawnPages(page);
    assert.deepEqual(drawn.map((d) => d.key), [false, true]);

    const problems = readKeyPage(drawn[1]);
    assert.equal(problems.length, 40);
    for (const { multiplicand, multiplier, working } of problems) {
      const what = `${multiplicand} × ${multiplier}`;
      assert.deepEqual(working.map((r) => r.digits), textbookRows(multiplicand, multiplier), what);
      // Each partial row ends one column left of the one above; the product
      // ends where the first row does.
      for (let k = 1; k < working.length - 1; ++k) assert.ok(working[k].right < working[k - 1].right, what);
      if (working.length > 1) assert.ok(Math.abs(working.at(-1).right - working[0].right) <= 2, what);
    }

    const pdf = await printed(page, 'key.pdf');
    assertPaper(pageSizes(pdf), 'A4', 2);
    // The red ink is where the page put the red digits, and nowhere else.
    const colour = pagePictures(pdf, { colour: true })[1];
    const redRects = drawn[1].images.filter((i) => i.glyph.startsWith('red')).map((i) => atPictureScale(i.rect));
    for (const [x, y, w, h] of redRects) {
      let red = 0;
      for (let yy = y; yy < y + h; ++yy) for (let xx = x; xx < x + w; ++xx) if (isRed(colour, xx, yy)) ++red;
      assert.ok(red > 0, `red ink in ${[x, y, w, h]}`);
    }
    let stray = 0;
    const masks = redRects.map(([x, y, w, h]) => [x - 1, y - 1, w + 2, h + 2]);
    for (let y = 0; y < colour.height; ++y)
      for (let x = 0; x < colour.width; ++x)
        if (isRed(colour, x, y) && !masks.some(([mx, my, mw, mh]) => x >= mx && x < mx + mw && y >= my && y < my + mh))
          ++stray;
    assert.equal(stray, 0, 'no red outside the red digits');

    // The desktop draws a code's sheet, and with --key its key alone.
    const code = drawn[0].code;
    const [webSheet, webKey] = pagePictures(pdf);
    const [desktopSheet] = pagePictures(desktopPdf(['--reprint', code, '--code'], path.join(work, 'key-sheet.pdf')));
    const [desktopKey] = pagePictures(desktopPdf(['--reprint', code, '--code', '--key'], path.join(work, 'key-key.pdf')));
    assertSamePicture(webSheet, desktopSheet, textMasks(drawn[0]), 'the sheet');
    assertSamePicture(webKey, desktopKey, textMasks(drawn[1]), 'the key page');
    await context.close();
  });
});

describe('the other kinds', () => {
  // One kind of each operation, at a level of its own, with its sign's picture.
  const chosen = [
    { kind: 'add-3-2', level: 'carry-chain', problems: 10, sign: 'plus' },
    { kind: 'sub-3-3', level: 'across-zero', problems: 8, sign: 'minus' },
    { kind: 'mul-3-1', level: 'zero-inside', problems: 15, sign: 'times' },
    { kind: 'div-3-2', level: 'down-once', problems: 6, sign: 'bracket' },
  ];

  test('a kind and level chosen under ほかの筆算 print as the desktop prints their code, sheet and key', async () => {
    const { page, problems, context } = await freshPage();
    await setChecked(page, 'keys', true);
    await setChecked(page, 'code', true);
    await setChecked(page, 'grid', true);
    for (const { kind, level, problems: count, sign } of chosen) {
      await chooseKind(page, kind, level, count);
      const drawn = await drawnPages(page);
      assert.deepEqual(drawn.map((d) => d.key), [false, true], kind);
      const code = drawn[0].code;
      assert.match(code, /^[0-9A-Z]{14}$/, `${kind}: a code of the other kinds`);
      assert.ok(drawn[0].images.some((i) => i.glyph === sign), `${kind} draws its ${sign}`);
      assert.equal(await page.$$eval('button.type[aria-pressed="true"]', (b) => b.length), 0, 'no picture pressed');

      const pdf = await printed(page, `${kind}.pdf`);
      assertPaper(pageSizes(pdf), 'A4', 2);
      const [webSheet, webKey] = pagePictures(pdf);
      const [desktopSheet] = pagePictures(desktopPdf(['--reprint', code, '--code'], path.join(work, `${kind}-sheet.pdf`)));
      const [desktopKey] = pagePictures(desktopPdf(['--reprint', code, '--code', '--key'], path.join(work, `${kind}-key.pdf`)));
      assertSamePicture(webSheet, desktopSheet, textMasks(drawn[0]), `the ${kind} ${level} sheet`);
      assertSamePicture(webKey, desktopKey, textMasks(drawn[1]), `the ${kind} ${level} key page`);
      // The key's red is where the desktop puts it: the grey pictures above
      // do not tell the colours apart.
      const [webColour, desktopColour] = [pdf, path.join(work, `${kind}-key.pdf`)]
        .map((file) => pagePictures(file, { colour: true }).at(-1));
      assert.ok(redApart(webColour, desktopColour) <= 10 && redApart(desktopColour, webColour) <= 10,
                `${kind}: the key's red ink differs from the desktop's`);
    }
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('the kinds are offered by operation with their levels, counts and a sample from the core', async () => {
    const { page, context } = await freshPage();
    await page.click('#other-kinds summary');
    const groups = await page.$$eval('#kind fieldset', (gs) => gs.map((g) => [
      g.querySelector('legend').textContent, [...g.querySelectorAll('button')].map((b) => b.dataset.kind)]));
    // In the order the window lists them, the order a school year meets them.
    assert.deepEqual(groups, [
      ['たし算', ['add-2-2', 'add-3-2', 'add-3-3', 'add-4-3', 'add-4-4']],
      ['ひき算', ['sub-2-2', 'sub-3-2', 'sub-3-3', 'sub-4-3', 'sub-4-4']],
      ['かけ算', ['mul-2-1', 'mul-3-1']],
      ['わり算', ['div-2-1', 'div-3-1', 'div-2-2', 'div-3-2']],
      ['小数のたし算', ['dadd-1', 'dadd-2']],
      ['小数のひき算', ['dsub-1', 'dsub-2']],
      ['小数のかけ算', ['dmul-1', 'dmul-2', 'dmul-d']],
      ['小数のわり算', ['ddiv-1', 'ddiv-2', 'ddiv-d']],
    ]);
    assert.deepEqual(await page.$$eval('#kind fieldset:first-child button', (bs) => bs.map((b) => b.textContent)),
                     ['2けた＋2けた', '3けた＋2けた', '3けた＋3けた', '4けた＋3けた', '4けた＋4けた']);
    await madeBy(page, () => page.click('#kind button[data-kind="div-3-1"]'));
    const levels = await page.$$eval('#level option', (os) => os.map((o) => [o.value, o.textContent]));
    assert.deepEqual(levels.map(([v]) => v), ['mixed', 'exact', 'remainder', 'tens-start', 'zero-in-quotient']);
    assert.equal(levels[0][1], 'いろいろ');
    assert.ok(levels.every(([, words]) => /^[^a-z]+$/.test(words)), `levels in Japanese: ${levels}`);
    const counts = await page.$$eval('#problems label', (ls) => ls.map((l) => l.textContent));
    assert.deepEqual(counts, ['6題（大きな字）', '8題（大きな字）', '10題', '15題']);

    // The sample is the first problem of the desktop's sheet from seed 1228.
    for (const level of ['tens-start', 'zero-in-quotient']) {
      await madeBy(page, () => page.select('#level', level));
      const [first, second] = desktopProblems('div-3-1', level, 1228, 6)[0];
      assert.equal(await page.$eval('#kind-sample', (s) => s.textContent), `${first}÷${second}`, level);
    }
    // A decimal division's sample says how far it asks for the quotient.
    await madeBy(page, () => page.click('#kind button[data-kind="ddiv-1"]'));
    await madeBy(page, () => page.select('#level', 'remainder'));
    const [first, second] = desktopProblems('ddiv-1', 'remainder', 1228, 6)[0];
    assert.match(await page.$eval('#kind-sample', (s) => s.textContent),
                 new RegExp(`^${String(first).replace('.', '\\.')}÷${String(second).replace('.', '\\.')}（商は(一|1/10)の位まで、あまりも出す）$`));
    // A level or a count the next kind does not offer falls to one it does.
    await madeBy(page, () => page.click('#kind button[data-kind="add-4-4"]'));
    assert.equal(await page.$eval('#level', (l) => l.value), 'mixed');
    await madeBy(page, () => page.click('input[name="problems"][value="25"]'));
    await madeBy(page, () => page.click('#kind button[data-kind="div-2-2"]'));
    assert.equal(await page.$eval('input[name="problems"]:checked', (r) => r.value), '15');
    await context.close();
  });

  test('the kind, level, count and マス目 are kept for the next visit, which shows that kind', async () => {
    const { page, context } = await freshPage();
    await setChecked(page, 'grid', true);
    await chooseKind(page, 'sub-4-4', 'from-round', 25);
    await page.reload({ waitUntil: 'load' });
    await sheetsReady(page);
    const kept = await page.evaluate(() => ({
      open: document.getElementById('other-kinds').open,
      kind: document.querySelector('#kind button[aria-current="true"]').dataset.kind,
      level: document.getElementById('level').value,
      problems: document.querySelector('input[name="problems"]:checked').value,
      grid: document.getElementById('grid').checked,
      pressed: document.querySelectorAll('button.type[aria-pressed="true"]').length,
    }));
    assert.deepEqual(kept, { open: true, kind: 'sub-4-4', level: 'from-round', problems: '25', grid: true, pressed: 0 });
    const [drawn] = await drawnPages(page);
    assert.ok(drawn.images.some((i) => i.glyph === 'minus'), 'a subtraction sheet is shown');

    // A picture clicked makes its own sheets again, with the one count.
    await clickType(page, 'two-by-two');
    assert.equal(await page.$eval('button.type[aria-pressed="true"]', (b) => b.dataset.type), 'two-by-two');
    assert.equal((await drawnPages(page))[0].images.filter((i) => i.glyph === 'times').length, 25);
    await context.close();
  });
});

describe('a link carries a sheet', () => {
  // The browser's own command line, as a teacher's machine would print a
  // link. Run beside this process, whose server answers the browser.
  async function chromiumPrint(url, pdf) {
    const profile = freshProfile();
    try {
      await run(chromium, ['--headless', ...quietFlags, `--user-data-dir=${profile}`, '--no-pdf-header-footer',
                           '--virtual-time-budget=5000', `--print-to-pdf=${pdf}`, url], { timeout: 120000 });
    } finally {
      // The browser's last writes (the page's offline files among them) may
      // still be landing as it exits.
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
    }
    return pdf;
  }

  test('#code=CODE prints the desktop sheet of that code, and #code=CODE&key its key page', async () => {
    const code = desktopCode('three-by-two', 31337);
    assert.match(code, /^[0-9A-Z]{12}$/);
    const other = desktopCode('div-2-2', 31337, ['--level', 'up', '--problems', '8', '--grid']);
    assert.match(other, /^[0-9A-Z]{14}$/);
    const context = await chrome.browser.createBrowserContext();
    const links = [[`#code=${code}`, false], [`#code=${code}&key`, true], [`#code=${other}&key`, true]];
    for (const [i, [hash, key]] of links.entries()) {
      const { page } = await openPage(context, `${server.origin}/${hash}`);
      await sheetsReady(page);
      const [drawn, ...more] = await drawnPages(page);
      assert.equal(more.length, 0, 'one page');
      assert.equal(drawn.key, key);

      const pdf = await chromiumPrint(`${server.origin}/${hash}`, path.join(work, `link-${i}.pdf`));
      assertPaper(pageSizes(pdf), 'A4', 1);
      const desktopArgs = ['--reprint', new URLSearchParams(hash.slice(1)).get('code'), ...(key ? ['--key'] : [])];
      const desktop = desktopPdf(desktopArgs, path.join(work, `link-desktop-${i}.pdf`));
      assertSamePicture(pagePictures(pdf)[0], pagePictures(desktop)[0], textMasks(drawn), hash);
    }
    await context.close();
  });

  test('a code typed in full-width characters shows its sheet and puts it in the link', async () => {
    const code = desktopCode('one-by-two', 2024);
    const wide = [...code].map((c) => String.fromCharCode(c.charCodeAt(0) + 0xfee0)).join('');
    const { page, context } = await freshPage();
    await page.click('#reprint summary');
    await page.type('#reprint-code', wide);
    await page.click('#reprint-key');
    await page.waitForFunction((c) => window.location.hash === `#code=${c}&key`, {}, code);
    await sheetsReady(page);
    const drawn = await drawnPages(page);
    assert.deepEqual(drawn.map((d) => d.key), [true]);
    await context.close();
  });

  test('a mistyped code is said in Japanese and draws nothing new', async () => {
    const code = desktopCode('one-by-two', 77);
    const mistyped = code.slice(0, 5) + (code[5] === '7' ? '8' : '7') + code.slice(6);
    for (const [typed, words] of [[mistyped, '打ち間違い'], ['ABC', '12 文字'], ['ABCDEFGHJK!M', '使われない文字']]) {
      const { page, context } = await freshPage(`#code=${encodeURIComponent(typed)}`);
      await page.waitForFunction(() => document.getElementById('message').textContent !== '');
      const message = await page.$eval('#message', (m) => m.textContent);
      assert.match(message, /シート番号として読めません/, typed);
      assert.ok(message.includes(words), `${typed}: ${message}`);
      await context.close();
    }
  });
});

describe('a class set', () => {
  test('a Shift_JIS CSV with a heading line gives one sheet a name, each name in its header', async () => {
    const csv = path.join(work, 'class.csv');
    // 番号,氏名 / 1,山田 太郎 / 2,佐藤 花子, as a spreadsheet on Windows writes it.
    fs.writeFileSync(csv, Buffer.from(
        '94d48d862c8e8196bc0d0a' + '312c8e52936320' + '91be98590d0a' + '322c8db293a120' + '89d48e710d0a', 'hex'));
    const { page, context } = await freshPage();
    await page.click('#class-set summary');
    const input = await page.$('#names-file');
    await input.uploadFile(csv);
    await page.waitForFunction(() => document.getElementById('names-count').textContent === '2 人');
    assert.equal(await page.$eval('#names', (t) => t.value), '山田 太郎\n佐藤 花子');
    await clickType(page, 'three-by-two');
    const drawn = await drawnPages(page);
    assert.deepEqual(drawn.map((d) => d.texts.map((t) => t.text).filter((t) => !/^[0-9A-Z]+$/.test(t))),
                     [['山田 太郎'], ['佐藤 花子']]);
    await context.close();
  });

  test('a pasted list with a class title and a heading above the names gives only the pupils', async () => {
    const { page, context } = await freshPage();
    await page.click('#class-set summary');
    await page.type('#names', '1年2組,,\n番号,氏名\n1,山田\u202e太郎\n2,佐藤花子\n');
    await page.keyboard.press('Tab');
    await page.waitForFunction(() => document.getElementById('names-count').textContent === '2 人');
    await context.close();
  });

  // The table of cases the desktop's names_file_test reads: each list's bytes
  // read by the page's core with the browser's decoder, as a file and, when
  // it is text, as a list typed; refused in the page's words at its line.
  test('the table of names lists reads in the page as on the desktop', async () => {
    const cases = JSON.parse(fs.readFileSync(path.join(repository, 'tests/data/names_cases.json'), 'utf8'));
    assert.ok(cases.length > 0);
    const { page, context } = await freshPage();
    const failures = await page.evaluate(async (all) => {
      const core = await createMorvelaCore();
      const fromHex = (hex) => new Uint8Array(hex.match(/../g).map((h) => parseInt(h, 16)));
      const found = [];
      for (const c of all) {
        const repeat = c.repeat ?? 1;
        const once = c.hex !== undefined ? fromHex(c.hex) : new TextEncoder().encode(c.text);
        const bytes = new Uint8Array(once.length * repeat);
        for (let i = 0; i < repeat; ++i) bytes.set(once, i * once.length);
        const want = c.refused !== undefined ? `${c.refused} at ${c.line}`
                                             : JSON.stringify(Array.from({ length: repeat }, () => c.names).flat());
        const outcome = (read) => (read.names ? JSON.stringify(read.names) : `${read.reason} at ${read.line}`);
        const read = JSON.parse(core.namesFromBytes(bytes));
        if (outcome(read) !== want) found.push(`${c.what}: ${outcome(read).slice(0, 200)}, not ${want.slice(0, 200)}`);
        if (c.text !== undefined) {
          const typed = JSON.parse(core.namesFromText(c.text.repeat(repeat)));
          if (outcome(typed) !== want) found.push(`${c.what}, typed: ${outcome(typed).slice(0, 200)}, not ${want.slice(0, 200)}`);
        }
        if (c.refused === undefined) continue;
        try {
          MorvelaNames.fromBytes(core, bytes, 'class.csv');
          found.push(`${c.what}: read by the page`);
        } catch (error) {
          const words = error.message ?? '';
          const atLine = ['not-text', 'name-too-long'].includes(c.refused) ? `${c.line} 行目` : '';
          if (!words.startsWith('名簿ファイル「class.csv」') || !words.includes(atLine) || read.most && !words.includes(read.most))
            found.push(`${c.what}: said as ${words}`);
        }
      }
      return found;
    }, cases);
    assert.deepEqual(failures, []);
    await context.close();
  });

  test('a pasted list with a name too long is refused in Japanese', async () => {
    const { page, context } = await freshPage();
    await page.click('#class-set summary');
    await page.type('#names', `山田\n${'あ'.repeat(41)}\n`);
    await page.keyboard.press('Tab');
    await page.waitForFunction(() => document.getElementById('message').textContent.includes('2 行目'));
    assert.equal(await page.$eval('#names-count', (c) => c.textContent), '');
    await context.close();
  });
});

// A class list of n pupils, as a teacher pastes it.
const pupils = (n) => Array.from({ length: n }, (_, i) => `せいと ${i + 1}`);

async function pasteNames(page, names) {
  await page.click('#class-set summary');
  await page.$eval('#names', (t, text) => { t.value = text; t.dispatchEvent(new Event('change')); }, names.join('\n'));
  await page.waitForFunction((n) => document.getElementById('names-count').textContent === `${n} 人`, {}, names.length);
}

// Every text the progress line showed, as the page wrote it.
async function watchProgress(page) {
  await page.evaluate(() => {
    window.progressSeen = [];
    const text = document.getElementById('run-progress-text');
    new MutationObserver(() => window.progressSeen.push(text.textContent))
        .observe(text, { childList: true, characterData: true, subtree: true });
  });
}

const drawnPlaces = (page) => page.$$eval('section.sheet', (s) => s.filter((e) => e.querySelector('svg'))
    .map((e) => Number(e.dataset.page)));

describe('a long run', () => {
  test('more than 50 pages are made in steps with their progress, each page drawn only near the view', async () => {
    const { page, context } = await freshPage();
    page.on('dialog', (dialog) => dialog.accept());
    await setChecked(page, 'keys', true);
    await setChecked(page, 'code', true);
    await pasteNames(page, pupils(60));
    await watchProgress(page);
    await clickType(page, 'two-by-two');
    // The 120 pages come in steps: the progress says each one.
    assert.deepEqual(await page.evaluate(() => window.progressSeen),
                     ['0 / 120 枚を作りました', '50 / 120 枚を作りました', '100 / 120 枚を作りました',
                      '120 / 120 枚を作りました']);
    assert.equal(await page.$eval('#run-progress', (p) => p.hidden), true);
    const places = await page.$$eval('section.sheet', (s) => s.map((e) => [e.dataset.sheet, 'key' in e.dataset]));
    assert.equal(places.length, 120);
    // All the pupils' sheets, then all their keys.
    assert.deepEqual(places[0], ['1', false]);
    assert.deepEqual(places[59], ['60', false]);
    assert.deepEqual(places[60], ['1', true]);
    const first = await drawnPlaces(page);
    assert.ok(first.length >= 1 && first.length <= 4 && first.includes(0), `only the pages in view are drawn: ${first}`);

    // Scrolled to the key of pupil 30: it is drawn, with its name and its
    // sheet's code; the first page, far off, is dropped.
    await page.$eval('section[data-page="89"]', (s) => s.scrollIntoView());
    await page.waitForFunction(() => document.querySelector('section[data-page="89"] svg') !== null &&
                                     document.querySelector('section[data-page="0"] svg') === null);
    const key = (await drawnPages(page, 'section.sheet:has(svg)')).find((d) => d.sheet === 30 && d.key);
    const texts = key.texts.map((t) => t.text);
    assert.ok(texts.includes('せいと 30') && texts.includes('こたえ'), `the key of pupil 30: ${texts}`);
    const placeCode = await page.$eval('section[data-page="89"]', (s) => s.dataset.code);
    assert.ok(texts.includes(placeCode), `its code ${placeCode} is the one made for its place`);
    const markup = await page.$eval('section[data-page="89"]', (s) => s.innerHTML);
    // Scrolled away and back, the page is drawn again the same.
    await page.$eval('section[data-page="0"]', (s) => s.scrollIntoView());
    await page.waitForFunction(() => document.querySelector('section[data-page="89"] svg') === null);
    await page.$eval('section[data-page="89"]', (s) => s.scrollIntoView());
    await page.waitForFunction(() => document.querySelector('section[data-page="89"] svg') !== null);
    assert.equal(await page.$eval('section[data-page="89"]', (s) => s.innerHTML), markup);
    await context.close();
  });

  test('中止 ends a long run between two steps and leaves nothing to print', async () => {
    const { page, context } = await freshPage();
    page.on('dialog', (dialog) => dialog.accept());
    await setChecked(page, 'keys', true);
    await pasteNames(page, pupils(3000));
    await page.click('button.type[data-type="one-by-two"]');
    await page.waitForFunction(() => document.getElementById('run-progress-bar').value >= 50);
    await page.click('#run-stop');
    await page.waitForFunction(() => document.getElementById('message').textContent.includes('中止しました') &&
                                     document.documentElement.dataset.sheets === 'ready');
    const message = await page.$eval('#message', (m) => m.textContent);
    assert.match(message, /6000 枚のうち \d+ 枚を作ったところでした/);
    assert.equal(await page.$$eval('section.sheet', (s) => s.length), 0);
    assert.equal(await page.$eval('#run-progress', (p) => p.hidden), true);
    await page.click('#print');
    await page.waitForFunction(() => document.getElementById('message').textContent.includes('印刷するプリントがありません'));
    await context.close();
  });

  test('a long run prints at most 200 pages at a time, the part chosen, each page its pupil\'s sheet', async () => {
    const { page, context } = await freshPage();
    page.on('dialog', (dialog) => dialog.accept());
    await setChecked(page, 'code', true);
    await pasteNames(page, pupils(210));
    await clickType(page, 'three-by-two');
    assert.match(await page.$eval('#message', (m) => m.textContent), /印刷は 1 回に 200 枚までです/);
    assert.equal(await page.$eval('#print-part-field', (f) => f.hidden), false);
    assert.deepEqual(await page.$$eval('#print-part option', (o) => o.map((e) => e.textContent)),
                     ['1〜200 枚目', '201〜210 枚目']);
    await page.select('#print-part', '1');
    const codes = await page.$$eval('section.sheet', (s) => s.slice(200).map((e) => e.dataset.code));
    const pdf = await printed(page, 'part.pdf');
    assertPaper(pageSizes(pdf), 'A4', 10);
    const { stdout } = await run('pdftotext', ['-layout', pdf, '-']);
    const pages = stdout.split('\f').filter((p) => p.trim() !== '');
    assert.equal(pages.length, 10);
    pages.forEach((text, i) => {
      assert.ok(text.includes(`せいと ${201 + i}`), `page ${i + 1} is pupil ${201 + i}'s: ${text.slice(0, 80)}`);
      assert.ok(text.includes(codes[i]), `page ${i + 1} prints its code ${codes[i]}`);
    });
    // Printed, the pages out of view are dropped again.
    const drawn = await drawnPlaces(page);
    assert.ok(drawn.length <= 4, `${drawn.length} pages left drawn`);
    await context.close();
  });
});

describe('the page itself', () => {
  test('many sheets declined leave no sheets to print and say so', async () => {
    const { page, context } = await freshPage();
    await clickType(page, 'one-by-two');
    page.once('dialog', (dialog) => dialog.dismiss());
    await setSheets(page, 60);
    await page.waitForFunction(() => document.getElementById('message').textContent.includes('作りませんでした'));
    assert.equal(await page.$$eval('section.sheet', (s) => s.length), 0);
    await page.click('#print');
    await page.waitForFunction(() => document.getElementById('message').textContent.includes('印刷するプリントがありません'));
    await context.close();
  });


  test('the choices are kept for the next visit', async () => {
    const { page, context } = await freshPage();
    await setSheets(page, 2);
    await setChecked(page, 'name', false);
    await setChecked(page, 'heading', true);
    await setChecked(page, 'numbers', true);
    await page.click('input[name="problems"][value="30"]');
    await page.select('#paper', 'B4');
    await clickType(page, 'mixed-by-two');
    await page.reload({ waitUntil: 'load' });
    await sheetsReady(page);
    const kept = await page.evaluate(() => ({
      sheets: document.getElementById('sheets').value,
      name: document.getElementById('name').checked,
      heading: document.getElementById('heading').checked,
      numbers: document.getElementById('numbers').checked,
      problems: document.querySelector('input[name="problems"]:checked').value,
      paper: document.getElementById('paper').value,
      type: document.querySelector('button.type[aria-pressed="true"]').dataset.type,
      sheetsShown: document.querySelectorAll('section.sheet').length,
    }));
    assert.deepEqual(kept, { sheets: '2', name: false, heading: true, numbers: true, problems: '30', paper: 'B4',
                             type: 'mixed-by-two', sheetsShown: 2 });
    await context.close();
  });

  test('a kept choice named like a property of every object falls back to its default', async () => {
    const context = await chrome.browser.createBrowserContext();
    const { page: keeper } = await openPage(context, `${server.origin}/`);
    await sheetsReady(keeper);
    const code = desktopCode('one-by-two', 5);
    const cases = [];
    for (const choice of ['type', 'kind', 'level', 'paper'])
      for (const value of ['constructor', 'toString', 'hasOwnProperty', '__proto__', 'valueOf'])
        cases.push([choice, value, '']);
    cases.push(['type', 'constructor', `#code=${code}`], ['kind', '__proto__', `#code=${code}`]);
    for (const [choice, value, hash] of cases) {
      const what = `${choice}: ${value}${hash ? ' with a link' : ''}`;
      await keeper.evaluate((c, v) => window.localStorage.setItem('morvela.choices', JSON.stringify({ [c]: v })),
                            choice, value);
      const { page, problems } = await openPage(context, `${server.origin}/${hash}`);
      // An error that stops the page leaves it blank: said at once, not by the wait's timeout.
      const stopped = new Promise((resolve) => {
        if (problems.length > 0) resolve();
        page.once('pageerror', resolve);
      });
      await Promise.race([sheetsReady(page), stopped]);
      assert.deepEqual(problems, [], what);
      const drawn = await drawnPages(page);
      assert.equal(drawn.length, 1, what);
      if (hash) assert.equal(drawn[0].code, code, what);
      const shown = await page.evaluate(() => ({
        paper: document.getElementById('paper').value,
        kind: document.querySelector('#kind button[aria-current="true"]')?.dataset.kind,
        level: document.getElementById('level').value,
      }));
      assert.notEqual(shown[choice] ?? '', value, what);
      await page.close();
    }
    await context.close();
  });

  test('every control has a label, and the keyboard alone makes sheets', async () => {
    const { page, context } = await freshPage();
    const unlabelled = await page.$$eval('input, select, textarea, button', (controls) => controls
      .filter((c) => !(c.getAttribute('aria-label') || (c.labels && c.labels.length > 0) || c.textContent.trim()))
      .map((c) => c.outerHTML));
    assert.deepEqual(unlabelled, []);
    assert.equal(await page.$eval('html', (h) => h.lang), 'ja');

    await setChecked(page, 'code', true);
    await page.focus('button.type[data-type="one-by-two"]');
    for (let i = 0; i < 4; ++i) await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.dataset.type), 'mixed-by-three');
    await page.keyboard.press('Enter');
    await page.waitForSelector('button.type[data-type="mixed-by-three"][aria-pressed="true"]');
    await sheetsReady(page);
    assert.equal((await drawnPages(page)).length, 1);
    await context.close();
  });

  test('served or opened from disk, the page asks nothing of any other place', async () => {
    const { asked, problems, context } = await freshPage();
    assert.ok(asked.length > 0);
    const elsewhere = (url, place) => !url.startsWith(place) && !url.startsWith('data:');
    assert.deepEqual(asked.filter((url) => elsewhere(url, server.origin + '/')), []);
    assert.deepEqual(problems, []);
    await context.close();

    const diskContext = await chrome.browser.createBrowserContext();
    const disk = await openPage(diskContext, `file://${webDir}/index.html`);
    await sheetsReady(disk.page);
    assert.equal((await drawnPages(disk.page)).length, 1);
    assert.deepEqual(disk.asked.filter((url) => elsewhere(url, `file://${webDir}/`)), []);
    assert.deepEqual(disk.problems, []);
    await diskContext.close();
  });
});
