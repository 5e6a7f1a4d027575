// The core built for the browser fills and draws exactly what the program
// does: every run below is traced by both, the WebAssembly module under Node
// and `morvela print --trace -`, and the traces must be equal byte for byte.
// A run of the keys alone must draw the program's key pages; codes the
// program printed are read back, and printed again by both.
//
//   node web_core_trace_test.mjs MODULE.js MORVELA
//
// Exits 77 (skipped) when the module has not been built.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const [modulePath, morvela] = process.argv.slice(2);
if (!existsSync(modulePath)) {
  console.log(`${modulePath} is not built; run scripts/build-web.sh`);
  process.exit(77);
}
const core = await createRequire(import.meta.url)(resolve(modulePath))();

const types = ['one-by-two', 'two-by-two', 'three-by-two', 'mixed-by-two', 'mixed-by-three'];
const scratch = mkdtempSync(join(tmpdir(), 'morvela-web-'));
process.on('exit', () => rmSync(scratch, { recursive: true, force: true }));
let failures = 0;

function fail(what, detail) {
  ++failures;
  console.log(`FAIL ${what}\n${detail}`);
}

function native(args) {
  const run = spawnSync(morvela, args, { maxBuffer: 1 << 30, encoding: 'utf8' });
  if (run.error) throw run.error;
  return { status: run.status, out: run.stdout, err: run.stderr };
}

// Where two traces part, for the failure's message.
function firstDifference(wasm, want) {
  const a = wasm.split('\n');
  const b = want.split('\n');
  for (let i = 0; i < Math.max(a.length, b.length); ++i)
    if (a[i] !== b[i]) return `  line ${i + 1}\n  wasm:   ${a[i]}\n  native: ${b[i]}`;
  return '  (equal lines)';
}

function expectSame(what, wasm, run) {
  if (run.status !== 0) return fail(what, `  morvela exited ${run.status}: ${run.err}`);
  if (run.out.length === 0) return fail(what, '  morvela wrote no trace');
  if (wasm !== run.out) fail(what, firstDifference(wasm, run.out));
}

// A run as the page asks for it, and the same on the command line.
function argumentsOf(request) {
  const args = ['print', '--type', request.type, '--seed', String(request.seed), '--trace', '-'];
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
  if (request.page) args.push('--page', request.page.join('x'));
  return args;
}

// Each type over two thousand seeds with the default options; then each with
// the options on, a problem count and a page of its own; then without the
// name header; then a class set with its keys.
const counts = [10, 15, 25, 30, 40];
const pages = [[2480, 3508], [2150, 3035], [2550, 3300], [7016, 4960], [100, 60000]];
const seeds = [1, 4294966796, 20240401, 7, 3000000000];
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
    if (request.code && op.op === 'text' && !key && /^[0-9A-Z]{12}$/.test(op.text))
      printed.push({ code: op.text, request, seed: (request.seed + sheet - 1) % 2 ** 32 });
  }
  if (request.keys === 'after') {
    const only = { ...request, keys: 'only' };
    expectSame(`run ${JSON.stringify(only)}`, core.run(JSON.stringify(only)), { status: 0, out: keyPages });
  }
}
if (printed.length !== 1505) fail('codes printed', `  found ${printed.length} codes in the traces, not 1505`);

// A code read back names the sheet it was printed on.
for (const { code, request, seed } of printed) {
  const decoded = JSON.parse(core.decodeCode(code));
  const want = { ok: true, type: request.type, problems: request.problems ?? 20, name: request.name !== false,
                 answers: request.answers === true, seed, code };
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

// Requests the core cannot run get an error line, never a trace.
const refused = [
  'not json', '[]', 'null', '{}', '{"type":"four-by-four"}', '{"type":"one-by-two","sheets":0}',
  '{"type":"one-by-two","sheets":1.5}', '{"type":"one-by-two","sheets":5001}', '{"type":"one-by-two","problems":12}',
  '{"type":"one-by-two","keys":true}', '{"type":"one-by-two","seed":-1}', '{"type":"one-by-two","seed":4294967296}',
  '{"type":"one-by-two","page":[99,7016]}', '{"type":"one-by-two","page":[4960]}', '{"type":"one-by-two","answers":1}',
  '{"type":"one-by-two","names":"山田"}', '{"type":"one-by-two","names":[1]}', '{"type":"one-by-two","paper":"A4"}',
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

// The sheet types in the order of the picture buttons.
const listed = JSON.parse(core.sheetTypes());
if (listed.map((t) => t.name).join() !== types.join() || listed[4].notation !== '*～***×***' ||
    listed[0].heading !== 'かけ算の筆算 1けた×2けた')
  fail('sheetTypes', `  got ${core.sheetTypes()}`);

console.log(`${runs.length} runs, ${printed.length} codes read back, ${reprints.length * 2} reprints: ` +
            (failures ? `${failures} failures` : 'the WebAssembly traces equal the program\'s'));
process.exit(failures ? 1 : 0);
