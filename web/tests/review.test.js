// まとめプリント on the browser page in Debian's chromium: a ready-made review
// and one's own composed with the page's controls, printed as the desktop
// prints the code at their foot; one's own kept in the browser, downloaded
// as a file and opened again, and read by the desktop program; what keeps a
// review from printing said; a review's code brought back by a link.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { drawnPages, sheetsReady } from './browser.js';
import { desktopPdf, morvela } from './desktop.js';
import { atPictureScale, differences, inkedPixels, pagePictures, pageSizes } from './pictures.js';
import { chrome, freshPage, server, servePage, setChecked } from './served_page.js';

const work = servePage('morvela-web-reviews-');


async function openReviews(page) {
  if (!(await page.$eval('#reviews', (d) => d.open))) await page.click('#reviews summary');
}

// Each part as its row shows it: [kind, level, count].
async function partsShown(page) {
  return page.$$eval('#review-parts tr', (rows) => rows.map((row) => {
    const [kind, level] = row.querySelectorAll('select');
    return [kind.value, level.value, Number(row.querySelector('input').value)];
  }));
}

// Part `at` (from 0) set as a teacher sets it: the kind, its level, the count.
async function setPart(page, at, kind, level, count) {
  const row = `#review-parts tr:nth-child(${at + 1})`;
  await page.select(`${row} td:nth-child(2) select`, kind);
  await page.select(`${row} td:nth-child(3) select`, level);
  const input = `${row} input`;
  await page.click(input, { clickCount: 3 });
  await page.keyboard.type(String(count));
  await page.keyboard.press('Tab');
}

async function clickRow(page, at, label) {
  await page.click(`#review-parts tr:nth-child(${at + 1}) button[aria-label$="${label}"]`);
}

async function makeReview(page) {
  const before = await page.$eval('#sheets-view', (v) => v.innerHTML);
  await page.click('#make-review');
  await page.waitForFunction((b) => document.getElementById('message').textContent.includes('作れませんでした') ||
                                    (document.documentElement.dataset.sheets === 'ready' &&
                                     document.getElementById('sheets-view').innerHTML !== b), {}, before);
  const message = await page.$eval('#message', (m) => m.textContent);
  assert.ok(!message.includes('作れませんでした'), message);
}

async function printed(page, name) {
  const pdf = path.join(work, name);
  await page.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
  return pdf;
}

function textMasks(drawn) {
  return drawn.texts.map((t) => {
    const width = Math.max(t.box[2], [...t.text].length * t.size);
    const top = Math.min(t.box[1], t.baseline - t.size);
    return atPictureScale([t.x, top, width, Math.max(t.box[3], t.baseline - top + t.size * 0.3)], 3);
  });
}

function assertSamePicture(webPicture, desktopPicture, masks, what) {
  assert.ok(inkedPixels(desktopPicture) > 2000, `the desktop's ${what} has a sheet on it`);
  const found = differences(webPicture, desktopPicture, masks);
  assert.ok(found.length <= 10,
            `${what}: ${found.length} pixels differ from the desktop's, first at ${JSON.stringify(found.slice(0, 5))}`);
}

// The parts of the desktop's review of the code, as its CSV lists them.
function desktopParts(code) {
  const csv = execFileSync(morvela, ['problems', '--reprint', code], { encoding: 'utf8' }).trim().split('\n').slice(1);
  const parts = [];
  for (const line of csv) {
    const [, , part, kind, level] = line.split(',');
    if (parts.length < Number(part)) parts.push([kind, level, 0]);
    parts[Number(part) - 1][2] += 1;
  }
  return parts;
}

// Each page printed, held against the desktop's page of its code, sheet and key.
function assertDesktopPages(pdf, drawn, what) {
  const pictures = pagePictures(pdf);
  assert.equal(pictures.length, drawn.length);
  drawn.forEach((d, i) => {
    const args = ['--reprint', d.code, ...(d.key ? ['--key'] : [])];
    const desktop = pagePictures(desktopPdf(args, path.join(work, `${what}-${i}.pdf`)))[0];
    assertSamePicture(pictures[i], desktop, textMasks(d), `${what} page ${i + 1} (${d.code}${d.key ? ' key' : ''})`);
  });
}

describe('review sheets', () => {
  test('the ready-made reviews are listed with their parts, and one prints as the desktop prints its code', async () => {
    const { page, context, problems } = await freshPage();
    await openReviews(page);
    const listed = await page.$$eval('#review option', (options) => options.map((o) => o.textContent));
    assert.deepEqual(listed, ['2年 たし算とひき算のまとめ', '3年 大きい数のたし算とひき算', '3年 かけ算(1けた)',
                              '3年 かけ算(2けた)', '4年 わり算(1けた)', '4年 わり算(2けた)', '4年 小数',
                              '5年 小数のかけ算とわり算', '自分で作る']);
    await page.select('#review', 'g3-times-2');
    assert.deepEqual(await partsShown(page), [['one-by-two', 'mixed', 3], ['two-by-two', 'mixed', 4],
                                              ['three-by-two', 'mixed', 4]]);
    await setChecked(page, 'review-large', true);
    assert.deepEqual((await partsShown(page)).map((p) => p[2]), [2, 2, 2]);
    await setChecked(page, 'review-large', false);
    await setChecked(page, 'code', true);
    await setChecked(page, 'keys', true);
    await setChecked(page, 'answers', true);
    await makeReview(page);
    const drawn = await drawnPages(page);
    assert.deepEqual(drawn.map((d) => d.key), [false, true]);
    assert.equal(drawn[0].code.length, 13, drawn[0].code);
    assert.equal(drawn[1].code, drawn[0].code, 'the key carries its sheet\'s code');
    assert.deepEqual(desktopParts(drawn[0].code), [['one-by-two', 'mixed', 3], ['two-by-two', 'mixed', 4],
                                                   ['three-by-two', 'mixed', 4]]);
    const headings = drawn[0].texts.map((t) => t.text).filter((t) => /^[１-９]　/.test(t));
    assert.deepEqual(headings, ['１　かけ算の筆算　1けた×2けた', '２　かけ算の筆算　2けた×2けた', '３　かけ算の筆算　3けた×2けた']);
    const pdf = await printed(page, 'ready.pdf');
    assert.equal(pageSizes(pdf).length, 2);
    assertDesktopPages(pdf, drawn, 'ready');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('one\'s own is composed part by part, and prints as the desktop prints its code', async () => {
    const { page, context } = await freshPage();
    await openReviews(page);
    await page.select('#review', '');
    assert.equal((await partsShown(page)).length, 1, 'one\'s own begins with a part');
    await setPart(page, 0, 'add-3-3', 'one-carry', 4);
    await page.click('#review-add');
    await setPart(page, 1, 'div-2-1', 'remainder', 3);
    await page.click('#review-add');
    await setPart(page, 2, 'sub-4-4', 'across-zero', 5);
    await page.click('#review-add');
    await setPart(page, 3, 'three-by-two', 'mixed', 2);
    await clickRow(page, 1, 'をけす');
    await clickRow(page, 1, 'を上へ');
    await clickRow(page, 0, 'を下へ');
    await clickRow(page, 1, 'を上へ');
    const composed = [['sub-4-4', 'across-zero', 5], ['add-3-3', 'one-carry', 4], ['three-by-two', 'mixed', 2]];
    assert.deepEqual(await partsShown(page), composed);
    await setChecked(page, 'code', true);
    await setChecked(page, 'heading', true);
    await page.select('#paper', 'B5');
    await makeReview(page);
    const drawn = await drawnPages(page);
    assert.equal(drawn.length, 1);
    assert.equal(drawn[0].code.length, 22, drawn[0].code);
    assert.deepEqual(desktopParts(drawn[0].code), composed);
    const pdf = await printed(page, 'own.pdf');
    const pictures = pagePictures(pdf);
    const desktop = pagePictures(desktopPdf(['--reprint', drawn[0].code, '--paper', 'B5'], path.join(work, 'own-b5.pdf')))[0];
    assertSamePicture(pictures[0], desktop, textMasks(drawn[0]), 'one\'s own on B5');
    await context.close();
  });

  test('a ready-made review changed becomes one\'s own; what keeps it from printing is said', async () => {
    const { page, context } = await freshPage();
    await openReviews(page);
    await page.select('#review', 'g4-divide-1');
    await setPart(page, 0, 'div-2-1', 'mixed', 8);
    assert.equal(await page.$eval('#review', (s) => s.value), '', 'the changed parts are one\'s own');
    const said = await page.$eval('#review-problem', (p) => p.textContent);
    assert.ok(said.includes('合わせて 15 題まで'), said);
    assert.ok(await page.$eval('#make-review', (b) => b.disabled));
    await setPart(page, 0, 'div-2-1', 'mixed', 3);
    assert.equal(await page.$eval('#review-problem', (p) => p.textContent), '');
    assert.ok(!(await page.$eval('#make-review', (b) => b.disabled)));
    await context.close();
  });

  test('one\'s own is kept in the browser under its name, downloaded as a file, opened again, and read by the desktop', async () => {
    const { page, context } = await freshPage();
    await openReviews(page);
    await page.select('#review', '');
    await setPart(page, 0, 'add-4-4', 'carry-chain', 3);
    await page.click('#review-add');
    await setPart(page, 1, 'div-3-1', 'zero-in-quotient', 2);
    await page.type('#review-name', '2学期のまとめ');
    await page.click('#review-keep');
    // Kept: a new page of the same browser lists it, and shows the review chosen last.
    await page.reload({ waitUntil: 'load' });
    await sheetsReady(page);
    await openReviews(page);
    assert.equal(await page.$eval('#review-name', (n) => n.value), '2学期のまとめ');
    const kept = await page.$$eval('#review-kept option', (o) => o.map((x) => x.value));
    assert.ok(kept.includes('2学期のまとめ'), kept.join());
    await page.select('#review', 'g2-add-sub');
    await page.select('#review-kept', '2学期のまとめ');
    const own = [['add-4-4', 'carry-chain', 3], ['div-3-1', 'zero-in-quotient', 2]];
    assert.deepEqual(await partsShown(page), own);

    // The file it downloads is the desktop's review file.
    await page.click('#review-download');
    const text = await page.$eval('#review-downloaded', (a) => fetch(a.href).then((r) => r.text()));
    assert.equal(await page.$eval('#review-downloaded', (a) => a.download), '2学期のまとめ.txt');
    assert.equal(text, 'morvela-review 1\nname 2学期のまとめ\npart add-4-4:carry-chain:3\npart div-3-1:zero-in-quotient:2\n');
    const file = path.join(work, 'review.txt');
    fs.writeFileSync(file, text);
    const trace = execFileSync(morvela, ['print', '--review-file', file, '--seed', '7', '--trace', '-'], { encoding: 'utf8' });
    assert.equal(JSON.stringify(JSON.parse(trace.split('\n')[0]).parts), JSON.stringify(own));

    // Opened from the file on another page.
    await page.select('#review', 'g3-times-1');
    const input = await page.$('#review-file');
    await input.uploadFile(file);
    await page.waitForFunction(() => document.getElementById('review').value === '');
    assert.deepEqual(await partsShown(page), own);
    assert.equal(await page.$eval('#review-name', (n) => n.value), '2学期のまとめ');
    // A file that holds no review is said.
    const names = path.join(work, '名簿.txt');
    fs.writeFileSync(names, 'あおい\nけんた\n');
    await input.uploadFile(names);
    await page.waitForFunction(() => document.getElementById('review-problem').textContent.includes('読めませんでした'));
    assert.ok((await page.$eval('#review-problem', (p) => p.textContent)).includes('1 行目'));
    await context.close();
  });

  test('a review\'s code brings its sheet and key back, from the field and from a link', async () => {
    const trace = execFileSync(morvela, ['print', '--review', 'g4-divide-2', '--seed', '99', '--code', '--answers',
                                         '--trace', '-'], { encoding: 'utf8' });
    const code = trace.split('\n').filter(Boolean).map((l) => JSON.parse(l)).filter((o) => o.op === 'text').at(-1).text;
    assert.equal(code.length, 13);
    const { page, context } = await freshPage(`#code=${code}&key`);
    let drawn = await drawnPages(page);
    assert.deepEqual(drawn.map((d) => [d.code, d.key]), [[code, true]]);
    assertDesktopPages(await printed(page, 'link.pdf'), drawn, 'link');
    if (!(await page.$eval('#reprint', (d) => d.open))) await page.click('#reprint summary');
    await page.click('#reprint-code', { clickCount: 3 });
    await page.keyboard.type(code.toLowerCase());
    await page.click('#reprint-sheet');
    await page.waitForFunction(() => !document.querySelector('section.sheet[data-key]'));
    await sheetsReady(page);
    drawn = await drawnPages(page);
    assert.deepEqual(drawn.map((d) => [d.code, d.key]), [[code, false]]);
    assertDesktopPages(await printed(page, 'field.pdf'), drawn, 'field');
    await context.close();
  });
});
