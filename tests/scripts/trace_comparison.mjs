// What the comparisons of the browser's core with the program share: the
// program run, and each failure counted and said with the first line where
// two traces part.
import { spawnSync } from 'node:child_process';

export function traceComparison(morvela) {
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

  return { fail, native, expectSame, firstDifference, failures: () => failures };
}
