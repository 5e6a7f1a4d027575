// Review sheets (まとめ) in the core built for the browser draw exactly what
// the program does: every ready-made review and random reviews of one to
// six parts, traced by both, the WebAssembly module under Node and
// `morvela print --trace -`, byte for byte; the codes at their feet read
// back by both and printed again, sheet and key, the same; a review file the
// core writes read by the program; and what neither prints refused by both.
//
//   node web_core_review_test.mjs MODULE.js MORVELA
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
const scratch = mkdtempSync(join(tmpdir(), 'morvela-reviews-'));
process.on('exit', () => rmSync(scratch, { recursive: true, force: true }));
const { fail, native, expectSame, failures } = traceComparison(morvela);

// A request's review as the command line asks for it.
function reviewArguments(review) {
  if (review.ready) return ['--review', review.ready, ...(review.largePrint ? ['--large-print'] : [])];
  return review.parts.flatMap(([kind, level, count]) => ['--part', `${kind}:${level}:${count}`]);
}

function argumentsOf(request) {
  const args = ['print', ...reviewArguments(request.review), '--seed', String(request.seed), '--trace', '-'];
  if (request.names) {
    const file = join(scratch, 'names.txt');
    writeFileSync(file, request.names.join('\n') + '\n');
    args.push('--names', file);
  } else {
    args.push('--sheets', String(request.sheets ?? 1));
  }
  if (request.name === false) args.push('--no-name');
  for (const [field, option] of [['answers', '--answers'], ['code', '--code'], ['heading', '--heading'],
                                 ['grid', '--grid'], ['numbers', '--numbers'], ['qr', '--qr'], ['mono', '--mono']])
    if (request[field]) args.push(option);
  if (request.keys === 'after') args.push('--key');
  if (request.pageUrl) args.push('--page-url', request.pageUrl);
  if (request.page) args.push('--page', request.page.join('x'));
  return args;
}

const listed = JSON.parse(core.reviews());
const kinds = JSON.parse(core.sheetTypes());

// Random reviews of one to six parts that the core says can be printed.
let state = 20260101;
const next = (n) => {
  state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
  return state % n;
};
const randomReviews = [];
let tried = 0;
while (randomReviews.length < 150 && tried < 20000) {
  ++tried;
  const parts = [];
  const count = (randomReviews.length % listed.mostParts) + 1;
  for (let i = 0; i < count; ++i) {
    const kind = kinds[next(kinds.length)];
    parts.push([kind.name, kind.levels[next(kind.levels.length)].name, next(6) + 1]);
  }
  if (JSON.parse(core.reviewProblem(JSON.stringify({ parts }))).ok) randomReviews.push({ parts });
}
if (randomReviews.length < 150) fail('random reviews', `  only ${randomReviews.length} of ${tried} can be printed`);
for (let parts = 1; parts <= listed.mostParts; ++parts)
  if (!randomReviews.some((r) => r.parts.length === parts)) fail('random reviews', `  none of ${parts} parts`);

const pages = [[2480, 3508], [4299, 6071], [5100, 6600], [7016, 4960]];
const runs = [
  ...listed.ready.flatMap((ready, i) => [
    { review: { ready: ready.name }, sheets: 3, seed: 10 + i, code: true, keys: 'after', answers: true },
    {
      review: { ready: ready.name, largePrint: true }, sheets: 2, seed: 4294967280 + i, code: true, keys: 'after',
      heading: true, grid: true, numbers: true, page: pages[i % pages.length],
    },
    { review: { ready: ready.name }, seed: 70 + i, name: false, code: true, qr: true, mono: i % 2 === 0,
      keys: 'after', ...(i % 2 === 0 ? { pageUrl: 'https://school.example.jp/kakezan/' } : { answers: true }) },
  ]),
  ...randomReviews.map((review, i) => ({
    review, seed: (977 * i + 5) % 2 ** 32, sheets: 1 + (i % 2), code: true, keys: 'after', answers: i % 2 === 0,
    heading: i % 3 === 0, grid: i % 4 === 0, numbers: i % 5 === 0, page: i % 3 === 0 ? pages[i % pages.length] : undefined,
  })),
  { review: { ready: 'g3-times-2' }, seed: 5, keys: 'after', code: true, names: ['山田 太郎', '佐藤花子', 'Ａｎｎａ'] },
];

// Both draw every run alike; the codes at the feet of the sheets.
const printed = [];
for (const request of runs) {
  const what = `run ${JSON.stringify(request)}`;
  const want = native(argumentsOf(request));
  expectSame(what, core.run(JSON.stringify(request)), want);
  let key = false;
  for (const line of want.out.split('\n')) {
    if (!line) continue;
    const op = JSON.parse(line);
    if (op.op === 'begin') {
      key = op.key === true;
      if (JSON.stringify(op.parts) !== JSON.stringify(request.review.parts ??
          listed.ready.find((r) => r.name === request.review.ready)[request.review.largePrint ? 'largeParts' : 'parts']))
        fail(what, `  begins with the parts ${JSON.stringify(op.parts)}`);
    }
    if (request.code && op.op === 'text' && !key && /^[45][0-9A-Z]{12,30}$/.test(op.text))
      printed.push({ code: op.text, request });
  }
}
const sheetsWithCodes = runs.reduce((n, r) => n + (r.names?.length ?? r.sheets ?? 1), 0);
if (printed.length !== sheetsWithCodes) fail('codes printed', `  found ${printed.length}, not ${sheetsWithCodes}`);

// Each code read back names its review, and prints its sheet and key again
// in both alike.
for (const [i, { code, request }] of printed.entries()) {
  const decoded = JSON.parse(core.decodeCode(code));
  const review = request.review.ready ? { ready: request.review.ready, largePrint: request.review.largePrint === true }
                                      : request.review;
  if (!decoded.ok || JSON.stringify(decoded.review) !== JSON.stringify(review) || decoded.code !== code ||
      decoded.name !== (request.name !== false) || decoded.answers !== (request.answers === true) ||
      decoded.grid !== (request.grid === true) || decoded.heading !== (request.heading === true))
    fail(`decodeCode ${code}`, `  got ${JSON.stringify(decoded)} for ${JSON.stringify(request)}`);
  // Thirteen characters for a ready-made review; three more a part for one's own.
  if (code.length !== (request.review.ready ? 13 : 13 + 3 * request.review.parts.length))
    fail(`code ${code}`, `  ${code.length} characters for ${JSON.stringify(request.review)}`);
  if (i % 3 !== 0) continue;
  const typed = i % 2 === 0 ? code : code.toLowerCase().replace(/(.{4})/g, '$1-');
  for (const keyOnly of [false, true])
    expectSame(`reprint ${typed}${keyOnly ? ' key' : ''}`, core.reprint(typed, keyOnly, null),
               native(['print', '--reprint', typed, '--trace', '-', ...(keyOnly ? ['--key'] : [])]));
}

// A mistyped code, refused by both.
for (const { code } of printed.slice(0, 8)) {
  const slipped = code.slice(0, 6) + (code[6] === '7' ? '8' : '7') + code.slice(7);
  const decoded = JSON.parse(core.decodeCode(slipped));
  if (decoded.ok !== false || decoded.reason !== 'bad-check') fail(`decodeCode ${slipped}`, `  got ${JSON.stringify(decoded)}`);
  if (native(['print', '--reprint', slipped, '--trace', '-']).status !== 2) fail(`reprint ${slipped}`, '  printed');
}

// A long run drawn a part at a time: each part the pages of the whole run.
{
  const request = { review: { ready: 'g4-divide-1' }, sheets: 6, seed: 44, keys: 'after', code: true };
  const pagesOf = (trace) => trace.split(/(?=\{"op":"begin")/).filter(Boolean);
  const whole = pagesOf(core.run(JSON.stringify(request)));
  for (const [from, pages] of [[0, 5], [5, 4], [9, 3]]) {
    const part = core.run(JSON.stringify({ ...request, from, pages }));
    if (part !== whole.slice(from, from + pages).join('')) fail(`pages ${from} to ${from + pages - 1}`, `  ${part.slice(0, 200)}`);
  }
}

// A review file the core writes is read by the core and by the program.
for (const [i, review] of randomReviews.slice(0, 20).entries()) {
  const named = { name: `${i + 1}学期のまとめ`, parts: review.parts };
  const written = JSON.parse(core.writeReviewFile(JSON.stringify(named)));
  const read = JSON.parse(core.readReviewFile(written.text ?? ''));
  if (JSON.stringify(read) !== JSON.stringify(named)) fail(`review file ${i}`, `  ${JSON.stringify(written)} read as ${JSON.stringify(read)}`);
  const file = join(scratch, `review${i}.txt`);
  writeFileSync(file, written.text);
  const request = { review, seed: 300 + i, code: true };
  const args = ['print', '--review-file', file, '--seed', String(request.seed), '--sheets', '1', '--code', '--trace', '-'];
  expectSame(`--review-file ${i}`, core.run(JSON.stringify(request)), native(args));
}
const badFile = JSON.parse(core.readReviewFile('morvela-review 1\npart add-3-3:across-zero:4\n'));
if (badFile.line !== 2 || typeof badFile.error !== 'string') fail('a bad review file', `  got ${JSON.stringify(badFile)}`);

// What neither prints: refused by the core with an error line, by the
// program with 2; said by reviewProblem for the page to word.
const refused = [
  [{ parts: [] }, 'no-parts'],
  [{ parts: Array(7).fill(['add-2-2', 'mixed', 1]) }, 'too-many-parts'],
  [{ parts: [['sub-2-2', 'across-zero', 4]] }, 'no-such-level'],
  [{ parts: [['add-3-3', 'mixed', 17]] }, 'part-count'],
  [{ parts: [['div-2-1', 'mixed', 8], ['one-by-two', 'mixed', 8]] }, 'too-many-problems'],
  [{ parts: [['div-3-2', 'mixed', 2], ['div-3-1', 'mixed', 2], ['mixed-by-three', 'mixed', 1], ['div-2-2', 'mixed', 2],
             ['div-2-1', 'mixed', 2], ['add-3-3', 'mixed', 2]] }, 'no-room'],
];
for (const [review, reason] of refused) {
  const problem = JSON.parse(core.reviewProblem(JSON.stringify(review)));
  if (problem.ok !== false || problem.reason !== reason)
    fail(`reviewProblem ${JSON.stringify(review)}`, `  got ${JSON.stringify(problem)}, want ${reason}`);
  const out = core.run(JSON.stringify({ review, seed: 1 }));
  if (out.trimEnd().split('\n').length !== 1 || typeof JSON.parse(out).error !== 'string')
    fail(`run ${JSON.stringify(review)}`, `  got ${out.slice(0, 200)}`);
  if (review.parts.length > 0 && native(argumentsOf({ review, seed: 1 })).status !== 2)
    fail(`print ${JSON.stringify(review)}`, '  printed');
}
for (const request of [
  { review: { ready: 'g9-nothing' } }, { review: { ready: 'g3-times-2' }, type: 'add-3-3' },
  { review: { ready: 'g3-times-2' }, problems: 20 }, { review: { parts: [['add-3-3', 'mixed', 4]], largePrint: true } },
  { review: { ready: 'g3-times-2', parts: [] } }, { review: 'g3-times-2' }, { review: { parts: [['add-3-3', 4]] } },
]) {
  const out = core.run(JSON.stringify(request));
  if (out.trimEnd().split('\n').length !== 1 || typeof JSON.parse(out).error !== 'string')
    fail(`run ${JSON.stringify(request)}`, `  got ${out.slice(0, 200)}`);
}

console.log(`${runs.length} runs, ${printed.length} codes read back: ` +
            (failures() ? `${failures()} failures` : 'the WebAssembly traces equal the program\'s'));
process.exit(failures() ? 1 : 0);
