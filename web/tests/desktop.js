// The desktop program, whose PDFs the browser's prints are held against.
import { execFileSync } from 'node:child_process';
import path from 'node:path';

export const repository = path.resolve(import.meta.dirname, '../..');
export const webDir = process.env.MORVELA_WEB_DIR ?? path.join(repository, 'build/web');
export const morvela = process.env.MORVELA_BIN ?? path.join(repository, 'build/app/morvela');

export function desktopPdf(args, pdf) {
  execFileSync(morvela, ['print', ...args, '--pdf', pdf], { stdio: ['ignore', 'ignore', 'inherit'] });
  return pdf;
}

// The code the desktop program prints at the foot of a sheet: twelve
// characters for the picture sheets, fourteen for the other kinds.
export function desktopCode(type, seed, more = []) {
  const trace = execFileSync(morvela, ['print', '--type', type, '--seed', String(seed), '--code', ...more, '--trace', '-'],
                             { encoding: 'utf8' });
  return codeOf(trace);
}

export const isCode = (text) => /^[0-9A-Z]{12}([0-9A-Z]{2,3})?$/.test(text);

function codeOf(trace) {
  const texts = trace.split('\n').filter(Boolean).map((l) => JSON.parse(l)).filter((op) => op.op === 'text');
  return texts.map((op) => op.text).find(isCode);
}

// The problems of the desktop's first sheet of a kind at a level from a seed.
export function desktopProblems(type, level, seed, problems) {
  const trace = execFileSync(morvela, ['print', '--type', type, '--level', level, '--seed', String(seed),
                                       '--problems', String(problems), '--trace', '-'], { encoding: 'utf8' });
  return JSON.parse(trace.split('\n')[0]).problems;
}
