// The core built for the browser fills and draws exactly what the program
// does: every run below is traced by both, the WebAssembly module under Node
// and `morvela print --trace -`, and the traces must be equal byte for byte:
// the five picture sheets, and every other kind at every one of its levels.
// A run of the keys alone must draw the program's key pages; codes the
// program printed are read back, and printed again by both.
//
//   node web_core_trace_test.mjs MODULE.js MORVELA
//
// Exits 77 (skipped) when the module has not been built.
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import { traceComparison } from './trace_comparison.mjs';

const [modulePath, morvela] = process.argv.slice(2);
if (!existsSync(modulePath)) {
  console.log(`${modulePath} is not built; run scripts/build-web.sh`);
  process.exit(77);
}
const core = await createRequire(import.meta.url)(resolve(modulePath))();

const types = ['one-by-two', 'two-by-two', 'three-by-two', 'mixed-by-two', 'mixed-by-three'];
// The other kinds and their levels by the names scripts use, mixed first.
const addLevels = ['mixed', 'no-carry', 'one-carry', 'carries', 'carry-chain'];
const subLevels = ['mixed', 'no-borrow', 'one-borrow', 'borrows', 'across-zero', 'from-round'];
const divTwoLevels = ['mixed', 'estimate-right', 'down-once', 'down-twice', 'up'];
const kindLevels = {
  'add-2-2': addLevels, 'add-3-3': addLevels, 'add-4-4': addLevels, 'add-3-2': addLevels,
  // Two 2-digit numbers borrow at most once, and never across a 0.
  'sub-2-2': ['mixed', 'no-borrow', 'one-borrow'], 'sub-3-3': subLevels, 'sub-4-4': subLevels,
  'sub-3-2': subLevels,
  // ×1-digit in the textbook's steps.
  'mul-2-1': ['mixed', 'no-carry', 'carry-ones', 'into-hundreds', 'two-carries'],
  'mul-3-1': ['mixed', 'no-carry', 'carry-ones', 'into-hundreds', 'two-carries', 'zero-inside'],
  'div-2-1': ['mixed', 'exact', 'remainder', 'zero-in-quotient'],
  'div-3-1': ['mixed', 'exact', 'remainder', 'tens-start', 'zero-in-quotient'],
  'div-2-2': divTwoLevels, 'div-3-2': [...divTwoLevels, 'two-digit-quotient'],
  'sub-4-3': subLevels, 'add-4-3': addLevels,
  // Decimals.
  'dadd-1': ['mixed', 'no-carry', 'carry-to-ones', 'zero-tenths', 'whole-and-decimal'],
  'dsub-1': ['mixed', 'no-borrow', 'borrow-from-ones', 'zero-tenths', 'whole-and-decimal'],
  'dadd-2': ['mixed', 'same-places', 'ragged-places', 'strike-zeros', 'below-one'],
  'dsub-2': ['mixed', 'same-places', 'ragged-places', 'strike-zeros', 'below-one'],
  'dmul-1': ['mixed', 'plain', 'strike-zeros'], 'dmul-2': ['mixed', 'plain', 'strike-zeros'],
  'ddiv-1': ['mixed', 'exact', 'zero-in-ones', 'divide-on', 'remainder', 'rounded'],
  'ddiv-2': ['mixed', 'exact', 'zero-in-ones', 'divide-on', 'remainder', 'rounded'],
  'dmul-d': ['mixed', 'plain', 'strike-zeros', 'below-one'],
  'ddiv-d': ['mixed', 'exact', 'divide-on', 'remainder', 'rounded'],
};
// Every kind with every level, each run of its own.
const kindRuns = Object.entries(kindLevels).flatMap(([type, levels]) => levels.map((level) => ({ type, level })));
const isCode = (text) => /^[0-9A-Z]{12}([0-9A-Z]{2,3})?$/.test(text);
const scratch = mkdtempSync(join(tmpdir(), 'morvela-web-'));
process.on('exit', () => rmSync(scratch, { recursive: true, force: true }));
const { fail, native, expectSame, firstDifference, failures } = traceComparison(morvela);

// A run as the page asks for it, and the same on the command line.
function argumentsOf(request) {
  const args = ['print', '--type', request.type, '--seed', String(request.seed), '--trace', '-'];
  if (request.level) args.push('--level', request.level);
  if (request.names) {
    const file = join(scratch, 'names.txt');
    writeFileSync(file, request.names.join('\n') + '\n');
    args.push('--names', file);
  } else {
    args.push('--sheets', String(request.sheets));
  }
  if (request.problems) args.push('--problems', String(request.problems));
  if (request.name === false) args.push('--no-name');
  if (request.answers) args.push('--answers');
  if (request.keys === 'after') args.push('--key');
  if (request.code) args.push('--code');
  if (request.heading) args.push('--heading');
  if (request.grid) args.push('--grid');
  if (request.numbers) args.push('--numbers');
  if (request.qr) args.push('--qr');
  if (request.pageUrl) args.push('--page-url', request.pageUrl);
  if (request.mono) args.push('--mono');
  if (request.page) args.push('--page', request.page.join('x'));
  return args;
}

// Each type over two thousand seeds with the default options; then each with
// the options on, a problem count and a page of its own; then without the
// name header; then a class set with its keys. The picture sheets in large
// print and with マス目. Every other kind at every level over five hundred
// seeds, each count it offers in turn; then with the options on and マス目,
// and without the name header, on pages of their own. Every kind numbered
// (問題番号) with its strip and key.
const counts = [10, 15, 25, 30, 40];
// The last the thinnest that holds every kind with every option whole.
const pages = [[2480, 3508], [2150, 3035], [2550, 3300], [7016, 4960], [1000, 2250]];
const seeds = [1, 4294966796, 20240401, 7, 3000000000];
const listedKinds = JSON.parse(core.sheetTypes());
const offered = (type) => listedKinds.find((k) => k.name === type)?.counts ?? [20];
const runs = [
  ...types.map((type, i) => ({ type, sheets: 2000, seed: seeds[i] })),
  ...types.map((type, i) => ({
    type, sheets: 200, seed: 1000 + i, problems: counts[i], answers: true, keys: 'after', code: true,
    heading: true, page: pages[i],
  })),
  ...types.map((type, i) => ({
    type, sheets: 100, seed: 99 + i, problems: 40, name: false, answers: true, code: true,
  })),
  {
    type: 'mixed-by-three', seed: 5, keys: 'after', code: true, heading: true,
    names: ['山田 太郎', '佐藤花子', 'Ａｎｎａ', 'Lee Min-jun', '髙橋　𠮷男'],
  },
  ...types.map((type, i) => ({
    type, sheets: 50, seed: 400 + i, problems: [6, 8][i % 2], grid: true, answers: true, keys: 'after', code: true,
  })),
  ...types.map((type, i) => ({ type, sheets: 50, seed: 500 + i, grid: true, page: pages[i] })),
  ...kindRuns.map(({ type, level }, i) => ({
    type, level, sheets: 500, seed: (2 ** 32 - 250 + 977 * i) % 2 ** 32,
    problems: offered(type)[i % offered(type).length],
  })),
  ...kindRuns.map(({ type, level }, i) => ({
    type, level, sheets: 40, seed: 60000 + i, problems: offered(type)[(i + 1) % offered(type).length],
    answers: true, keys: 'after', code: true, heading: true, grid: i % 2 === 0, page: pages[i % pages.length],
  })),
  ...kindRuns.map(({ type, level }, i) => ({
    type, level, sheets: 20, seed: 70000 + i, problems: offered(type)[0], name: false, grid: true, code: true,
  })),
  // 問題番号: every kind numbered, its strip and its key, on pages of their own.
  ...types.map((type, i) => ({
    type, sheets: 30, seed: 800 + i, problems: [6, 8, ...counts][i + 2], numbers: true, answers: true,
    keys: 'after', code: true, grid: i % 2 === 1, page: pages[i],
  })),
  ...Object.keys(kindLevels).map((type, i) => ({
    type, sheets: 20, seed: 900 + i, problems: offered(type)[i % offered(type).length], numbers: true,
    answers: true, keys: 'after', code: true, heading: i % 2 === 0, page: pages[i % pages.length],
  })),
  {
    type: 'div-3-2', level: 'down-once', seed: 11, problems: 6, keys: 'after', code: true, grid: true,
    names: ['山田 太郎', '佐藤花子', 'Ａｎｎａ'],
  },
  // 答え合わせQRコード: the same modules from the same library, the answers or
  // the key's link; and keys printed in black.
  ...types.map((type, i) => ({
    type, sheets: 20, seed: 1200 + i, problems: [6, 8, ...counts][i + 3], qr: true, answers: i % 2 === 0,
    keys: 'after', mono: i % 2 === 1, page: pages[i],
  })),
  ...Object.keys(kindLevels).map((type, i) => ({
    type, sheets: 10, seed: 1300 + i, problems: offered(type)[i % offered(type).length], qr: true,
    ...(i % 2 === 0 ? { pageUrl: 'https://school.example.jp/kakezan/' } : { answers: true }),
    keys: 'after', mono: i % 3 === 0, grid: i % 4 === 0,
  })),
  // No count asked for, of kinds that offer no 20: the program's default,
  // with the code at the foot that names it.
  ...['div-2-1', 'div-3-1', 'div-2-2', 'div-3-2'].map((type, i) => ({
    type, sheets: 3, seed: 1200 + i, answers: true, keys: 'after', code: true,
  })),
];

// The codes the program printed at the sheets' feet, with what the runs
// asked for; and a run of the keys alone, which must draw the key pages of
// the program's run, in their order.
const printed = [];
for (const request of runs) {
  const what = `run ${JSON.stringify(request)}`;
  const want = native(argumentsOf(request));
  const wasm = core.run(JSON.stringify(request));
  expectSame(what, wasm, want);
  let sheet = 0;
  let key = false;
  let keyPages = '';
  for (const line of want.out.split('\n')) {
    if (!line) continue;
    const op = JSON.parse(line);
    if (op.op === 'begin') [sheet, key] = [op.sheet, op.key === true];
    if (key) keyPages += `${line}\n`;
    if (request.code && op.op === 'text' && !key && isCode(op.text))
      printed.push({ code: op.text, request, seed: (request.seed + sheet - 1) % 2 ** 32 });
  }
  if (request.keys === 'after') {
    const only = { ...request, keys: 'only' };
    expectSame(`run ${JSON.stringify(only)}`, core.run(JSON.stringify(only)), { status: 0, out: keyPages });
  }
}
const sheetsWithCodes = runs.filter((r) => r.code).reduce((n, r) => n + (r.names?.length ?? r.sheets), 0);
if (printed.length !== sheetsWithCodes)
  fail('codes printed', `  found ${printed.length} codes in the traces, not ${sheetsWithCodes}`);

// A code read back names the sheet it was printed on.
for (const { code, request, seed } of printed) {
  const decoded = JSON.parse(core.decodeCode(code));
  // Without a count asked for, 20, or the kind's largest when it offers no 20 (docs/web.md).
  const standard = offered(request.type).includes(20) ? 20 : Math.max(...offered(request.type));
  const want = { ok: true, type: request.type, level: request.level ?? 'mixed', problems: request.problems ?? standard,
                 name: request.name !== false, answers: request.answers === true, grid: request.grid === true,
                 heading: request.heading === true, seed, code };
  if (JSON.stringify(decoded) !== JSON.stringify(want))
    fail(`decodeCode ${code}`, `  got  ${JSON.stringify(decoded)}\n  want ${JSON.stringify(want)}`);
}

// Printed again, the sheet and its key, from the code as printed and as a
// person types it (lower case, hyphens, full width), on the default page
// and on one of their own.
const fullWidth = (text) => [...text].map((c) => String.fromCharCode(c.charCodeAt(0) + 0xfee0)).join('');
const reprints = printed.filter((_, i) => i % 30 === 0);
for (const [i, { code }] of reprints.entries()) {
  const hyphenated = `${code.slice(0, 4)}-${code.slice(4, 8)}-${code.slice(8)}`;
  const typed = [code, code.toLowerCase(), hyphenated, fullWidth(code)][i % 4];
  for (const key of [false, true]) {
    const page = [undefined, [3508, 4961], null][i % 3];
    const args = ['print', '--reprint', typed, '--trace', '-', ...(key ? ['--key'] : []),
                  ...(page ? ['--page', page.join('x')] : [])];
    expectSame(`reprint ${typed}${key ? ' key' : ''}`, core.reprint(typed, key, page), native(args));
  }
}

// A mistyped code is refused by both, for the same reason.
for (const { code } of reprints.slice(0, 5)) {
  const swapped = code.slice(0, 3) + code[4] + code[3] + code.slice(5);
  if (swapped === code) continue;
  const decoded = JSON.parse(core.decodeCode(swapped));
  if (decoded.ok !== false || decoded.reason !== 'bad-check')
    fail(`decodeCode ${swapped}`, `  got ${JSON.stringify(decoded)}`);
  const error = JSON.parse(core.reprint(swapped, false, undefined)).error;
  const want = native(['print', '--reprint', swapped, '--trace', '-']);
  if (want.status === 0 || !error || !want.err.includes(error))
    fail(`reprint ${swapped}`, `  wasm: ${error}\n  native (${want.status}): ${want.err}`);
}

// A level or a count the kind does not offer, refused by both.
const kindsRefused = [
  '{"type":"add-2-2","level":"exact"}', '{"type":"sub-2-2","level":"from-round"}',
  '{"type":"sub-2-2","level":"borrows"}', '{"type":"mul-2-1","level":"zero-inside"}',
  '{"type":"div-2-1","level":"tens-start"}', '{"type":"div-2-2","level":"two-digit-quotient"}',
  '{"type":"one-by-two","level":"no-carry"}',
  '{"type":"div-3-2","problems":20}', '{"type":"add-2-2","problems":25}', '{"type":"sub-3-3","problems":40}',
];
for (const request of kindsRefused) {
  const want = native(argumentsOf({ seed: 1, sheets: 1, ...JSON.parse(request) }));
  if (want.status === 0) fail(`refused ${request}`, '  morvela printed it');
}

// A page too small or too thin for the sheet is refused by both, in the
// same words, before anything is drawn.
const tooSmall = [
  { type: 'one-by-two', heading: true, page: [1000, 4000] },
  { type: 'one-by-two', heading: true, code: true, page: [100, 60000] },
  { type: 'div-3-1', problems: 10, name: false, page: [100, 100] },
  { type: 'add-2-2', keys: 'after', page: [100, 100] },
];
for (const request of tooSmall) {
  const out = core.run(JSON.stringify({ seed: 1, sheets: 1, ...request }));
  const error = out.startsWith('{"error"') ? JSON.parse(out).error : null;
  const want = native(argumentsOf({ seed: 1, sheets: 1, ...request }));
  if (!error || !error.includes(`the page of ${request.page.join('x')} pixels is too small`) || want.status !== 2 ||
      !want.err.includes(error))
    fail(`too small ${JSON.stringify(request)}`, `  wasm: ${out.slice(0, 200)}\n  native (${want.status}): ${want.err}`);
}

// A run asked for a part at a time, as the page asks for a long one, gives
// the whole run's pages, its keys after all its sheets included.
{
  const pupils = Array.from({ length: 7 }, (_, i) => `せいと ${i + 1}`);
  const request = { type: 'mixed-by-three', keys: 'after', names: pupils, seed: 77, code: true, answers: true };
  const whole = core.run(JSON.stringify(request));
  let joined = '';
  for (let from = 0; from < 14; from += 3) joined += core.run(JSON.stringify({ ...request, from, pages: Math.min(3, 14 - from) }));
  if (joined !== whole) fail('a run in parts', `  ${firstDifference(joined, whole)}`);
  const tail = core.run(JSON.stringify({ ...request, from: 12 }));
  if (!whole.endsWith(tail) || tail.split('\n').filter((l) => l.startsWith('{"op":"begin"')).length !== 2)
    fail('the last pages of a run', `  got ${tail.slice(0, 120)}`);
}

// Requests the core cannot run get an error line, never a trace.
const refused = [
  'not json', '[]', 'null', '{}', '{"type":"four-by-four"}', '{"type":"one-by-two","sheets":0}',
  '{"type":"one-by-two","sheets":1.5}', '{"type":"one-by-two","sheets":5001}', '{"type":"one-by-two","problems":12}',
  '{"type":"one-by-two","keys":true}', '{"type":"one-by-two","seed":-1}', '{"type":"one-by-two","seed":4294967296}',
  '{"type":"one-by-two","page":[99,7016]}', '{"type":"one-by-two","page":[4960]}', '{"type":"one-by-two","answers":1}',
  '{"type":"one-by-two","names":"山田"}', '{"type":"one-by-two","names":[1]}', '{"type":"one-by-two","paper":"A4"}',
  '{"type":"add-2-2","level":3}', '{"type":"add-2-2","level":"sideways"}', '{"type":"one-by-two","grid":"yes"}',
  '{"type":"one-by-two","from":0}', '{"type":"one-by-two","seed":1,"from":1}', '{"type":"one-by-two","seed":1,"pages":0}',
  '{"type":"one-by-two","seed":1,"sheets":2,"pages":3}', '{"type":"one-by-two","seed":1,"from":-1}',
  ...kindsRefused,
];
for (const request of refused) {
  const out = core.run(request);
  const lines = out.trimEnd().split('\n');
  if (lines.length !== 1 || typeof JSON.parse(lines[0]).error !== 'string')
    fail(`refused ${request}`, `  got ${out.slice(0, 200)}`);
}

// Without a seed, the clock's: still a whole run, a key after each sheet.
const clocked = core.run(JSON.stringify({ type: 'two-by-two', sheets: 3, keys: 'after' }));
const begins = clocked.split('\n').filter((l) => l.startsWith('{"op":"begin"')).map((l) => JSON.parse(l));
if (begins.map((b) => `${b.sheet}${b.key ? 'k' : ''}`).join(' ') !== '1 1k 2 2k 3 3k')
  fail('run with the clock\'s seed', `  pages ${begins.map((b) => JSON.stringify(b).slice(0, 60)).join('\n')}`);

// The kinds: the picture sheets in the order of their buttons, then the
// others, each with its levels in Japanese.
const listed = listedKinds;
const kindNames = Object.keys(kindLevels);
if (listed.map((t) => t.name).join() !== [...types, ...kindNames].join() || listed[4].notation !== '*～***×***' ||
    listed[0].heading !== 'かけ算の筆算 1けた×2けた' || listed.some((t, i) => t.button !== i < types.length))
  fail('sheetTypes', `  got ${core.sheetTypes()}`);
const operationOf = {
  add: 'add', sub: 'subtract', mul: 'multiply', div: 'divide',
  dadd: 'add', dsub: 'subtract', dmul: 'multiply', ddiv: 'divide',
};
for (const kind of listed) {
  const levels = kindLevels[kind.name] ?? ['mixed'];
  const words = kind.levels.map((l) => l.words);
  const operation = operationOf[kind.name.split('-')[0]] ?? 'multiply';
  // Decimal division, whose workings are long, comes in large print only.
  const tenOffered = kind.counts.includes(10) || kind.name.startsWith('ddiv-');
  if (kind.levels.map((l) => l.name).join() !== levels.join() || kind.operation !== operation ||
      words.some((w) => !/^[\p{Script=Han}\p{Script=Hiragana}\p{Script=Katakana}0-9・ー/]+$/u.test(w)) ||
      new Set(words).size !== words.length || kind.largePrint.join() !== '6,8' ||
      !tenOffered || kind.counts.some((n, i) => i > 0 && n <= kind.counts[i - 1]))
    fail(`sheetTypes ${kind.name}`, `  got ${JSON.stringify(kind)}`);
}

// Each kind's label is its heading's words after the operation, and each count
// has its words; the operations list every kind once, under its own.
for (const kind of listed) {
  if (!kind.heading.endsWith(` ${kind.label}`) || kind.countLabels.length !== kind.counts.length ||
      kind.counts.some((n, i) => !kind.countLabels[i].startsWith(`${n}題`) ||
                                 kind.countLabels[i].includes('大きな字') !== kind.largePrint.includes(n)))
    fail(`sheetTypes ${kind.name} words`, `  got ${JSON.stringify(kind)}`);
}
const operations = JSON.parse(core.operations());
const underOperations = operations.flatMap((o) => o.kinds.map((name) => [o.name, name]));
if (underOperations.length !== listed.length ||
    underOperations.some(([operation, name]) => listed.find((k) => k.name === name)?.operation !== operation) ||
    operations.map((o) => o.words).join() !==
      'たし算,ひき算,かけ算,わり算,小数のたし算,小数のひき算,小数のかけ算,小数のわり算' ||
    operations.some((o) => o.decimals !== o.words.startsWith('小数の')))
  fail('operations', `  got ${core.operations()}`);

// The pages a request makes are the pages its run draws; more than fifty are
// asked about first.
for (const request of [
  { type: 'two-by-two', sheets: 50, seed: 3 }, { type: 'two-by-two', sheets: 26, seed: 3, keys: 'after' },
  { type: 'div-2-1', sheets: 51, seed: 3, keys: 'only' }, { type: 'add-2-2', seed: 3, keys: 'after', names: ['山田', '佐藤'] },
]) {
  const pages = JSON.parse(core.pages(JSON.stringify(request)));
  const drawn = core.run(JSON.stringify(request)).split('\n').filter((l) => l.startsWith('{"op":"begin"')).length;
  if (pages.pages !== drawn || pages.ask !== drawn > 50)
    fail(`pages ${JSON.stringify(request)}`, `  got ${JSON.stringify(pages)}, the run drew ${drawn} pages`);
}
if (typeof JSON.parse(core.pages('{"type":"four-by-four"}')).error !== 'string') fail('pages of no kind', '  no error');

// A kind's sample is the first problem of its sheet of seed 1228 at that level.
for (const { type, level } of kindRuns) {
  const sample = JSON.parse(core.sample(type, level));
  const trace = native(argumentsOf({ type, level, seed: 1228, sheets: 1, problems: offered(type)[0] }));
  const first = trace.status === 0 ? JSON.parse(trace.out.split('\n')[0]).problems[0] : null;
  const sign = { add: '＋', subtract: '－', multiply: '×', divide: '÷' }[listed.find((k) => k.name === type).operation];
  // A number with a point comes in figures, a whole one as a number; what a
  // decimal division asks follows its text.
  const text = `${sample.first}${sign}${sample.second}`;
  if (JSON.stringify([sample.first, sample.second].map(Number)) !== JSON.stringify(first) ||
      !(sample.text === text || /^（[^）]+）$/.test(sample.text.slice(text.length)) && sample.text.startsWith(text)))
    fail(`sample ${type} ${level}`, `  got ${JSON.stringify(sample)}, the program's sheet begins ${JSON.stringify(first)}`);
}
for (const [type, level] of [['add-2-2', 'exact'], ['four-by-four', 'mixed'], ['div-2-1', 'sideways']]) {
  if (typeof JSON.parse(core.sample(type, level)).error !== 'string') fail(`sample ${type} ${level}`, '  no error');
}

console.log(`${runs.length} runs, ${printed.length} codes read back, ${reprints.length * 2} reprints: ` +
            (failures() ? `${failures()} failures` : 'the WebAssembly traces equal the program\'s'));
process.exit(failures() ? 1 : 0);
