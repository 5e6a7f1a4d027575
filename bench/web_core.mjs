// The core built for the browser beside the program: the time to start the
// module, and to trace 40 and 1000 sheets in it under Node, against
// `morvela print --trace -` of the same runs (its process start included).
// Interleaved rounds, medians with min..max.
//
//   node bench/web_core.mjs [--rounds N] [MODULE.js [MORVELA]]
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';

const args = process.argv.slice(2);
let rounds = 5;
const roundsAt = args.indexOf('--rounds');
if (roundsAt >= 0) rounds = Number(args.splice(roundsAt, 2)[1]);
const [modulePath = 'build/web/morvela-core.js', morvela = 'build/app/morvela'] = args;

const create = createRequire(import.meta.url)(resolve(modulePath));
const runs = [
  ['40 two-by-two sheets', { type: 'two-by-two', sheets: 40, seed: 1 }, ['--type', 'two-by-two', '--sheets', '40']],
  ['1000 mixed-by-three sheets', { type: 'mixed-by-three', sheets: 1000, seed: 1 },
   ['--type', 'mixed-by-three', '--sheets', '1000']],
  ['1000 with keys, answers, codes',
   { type: 'mixed-by-three', sheets: 1000, seed: 1, keys: 'after', answers: true, code: true },
   ['--type', 'mixed-by-three', '--sheets', '1000', '--key', '--answers', '--code']],
];

const times = { start: [] };
for (const [label] of runs) times[label] = { wasm: [], native: [] };
const timed = (work) => {
  const start = performance.now();
  work();
  return performance.now() - start;
};

for (let round = 0; round < rounds; ++round) {
  const start = performance.now();
  const core = await create();
  times.start.push(performance.now() - start);
  for (const [label, request, options] of runs) {
    const json = JSON.stringify(request);
    times[label].wasm.push(timed(() => core.run(json)));
    times[label].native.push(timed(() => spawnSync(morvela, ['print', ...options, '--seed', '1', '--trace', '-'],
                                                   { maxBuffer: 1 << 30 })));
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const figure = (values) =>
  `${median(values).toFixed(1)} ms (${Math.min(...values).toFixed(1)}..${Math.max(...values).toFixed(1)})`;
console.log(`${rounds} rounds`);
console.log(`module start: ${figure(times.start)}`);
for (const [label] of runs) {
  const { wasm, native } = times[label];
  console.log(`${label}: wasm ${figure(wasm)}, native ${figure(native)}, ` +
              `wasm / native ${(median(wasm) / median(native)).toFixed(2)}`);
}
