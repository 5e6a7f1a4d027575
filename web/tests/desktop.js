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

// The code the desktop program prints at the foot of a sheet.
export function desktopCode(type, seed) {
  const trace = execFileSync(morvela, ['print', '--type', type, '--seed', String(seed), '--code', '--trace', '-'],
                             { encoding: 'utf8' });
  const texts = trace.split('\n').filter(Boolean).map((l) => JSON.parse(l)).filter((op) => op.op === 'text');
  return texts.map((op) => op.text).find((t) => /^[0-9A-Z]{12}$/.test(t));
}
