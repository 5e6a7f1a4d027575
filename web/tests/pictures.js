// PDFs read with the readers the desktop tests use: pdfinfo for the pages
// and their size, pdftoppm for their pictures at 100 dpi.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export const dotsPerInch = 100;

// The pages' sizes in points, [[w, h], …].
export function pageSizes(pdf) {
  const info = execFileSync('pdfinfo', ['-f', '1', '-l', '100000', pdf], { encoding: 'utf8' });
  return [...info.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)].map((m) => [Number(m[1]), Number(m[2])]);
}

// Netpbm's binary grey (P5) and colour (P6) pictures.
function readNetpbm(file) {
  const bytes = fs.readFileSync(file);
  const header = [];
  let at = 0;
  while (header.length < 4) {
    while (/\s/.test(String.fromCharCode(bytes[at]))) ++at;
    let word = '';
    while (!/\s/.test(String.fromCharCode(bytes[at]))) word += String.fromCharCode(bytes[at++]);
    header.push(word);
  }
  ++at;
  const [magic, width, height] = [header[0], Number(header[1]), Number(header[2])];
  const channels = magic === 'P6' ? 3 : 1;
  return { width, height, channels, data: bytes.subarray(at, at + width * height * channels) };
}

// Every page of a PDF as a picture at 100 dpi: grey, or in colour.
export function pagePictures(pdf, { colour = false } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'morvela-pictures-'));
  try {
    execFileSync('pdftoppm', ['-r', String(dotsPerInch), ...(colour ? [] : ['-gray']), pdf, path.join(dir, 'p')]);
    return fs.readdirSync(dir).sort().map((name) => readNetpbm(path.join(dir, name)));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// A rectangle of device pixels of a page area at 600 dpi as pixels at 100 dpi,
// widened by `pad` pixels on every side.
export function atPictureScale([x, y, w, h], pad = 0) {
  const s = dotsPerInch / 600;
  return [Math.floor(x * s) - pad, Math.floor(y * s) - pad, Math.ceil(w * s) + 2 * pad, Math.ceil(h * s) + 2 * pad];
}

function inAny(masks, x, y) {
  return masks.some(([mx, my, mw, mh]) => x >= mx && x < mx + mw && y >= my && y < my + mh);
}

// A grey picture's pixel seen a little out of focus: the mean of the 3 x 3
// around it.
function softAt(p, x, y) {
  let sum = 0, n = 0;
  for (let dy = -1; dy <= 1; ++dy)
    for (let dx = -1; dx <= 1; ++dx) {
      const nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= p.width || ny >= p.height) continue;
      sum += p.data[ny * p.width + nx];
      ++n;
    }
  return sum / n;
}

// The pixels where two grey pictures differ by more than `tone` of 255, over
// their common area and outside the masks. Two PDF writers place and smooth
// the same picture a fraction of a pixel apart: a pixel that matches one of
// its neighbours in the other picture does not count, nor does a one-pixel
// stroke that one keeps in a column and the other spreads over two (the
// same seen a little out of focus). A stroke missing or moved still does.
export function differences(a, b, masks = [], tone = 96) {
  const width = Math.min(a.width, b.width), height = Math.min(a.height, b.height);
  const at = (p, x, y) => p.data[y * p.width + x];
  const near = (p, x, y, value) => {
    for (let dy = -1; dy <= 1; ++dy)
      for (let dx = -1; dx <= 1; ++dx) {
        const nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < p.width && ny < p.height && Math.abs(at(p, nx, ny) - value) <= tone)
          return true;
      }
    return false;
  };
  const found = [];
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const va = at(a, x, y), vb = at(b, x, y);
      if (Math.abs(va - vb) <= tone) continue;
      if (near(b, x, y, va) && near(a, x, y, vb)) continue;
      if (Math.abs(softAt(a, x, y) - softAt(b, x, y)) <= tone / 2) continue;
      if (inAny(masks, x, y)) continue;
      found.push([x, y]);
    }
  return found;
}

// The share of a picture's pixels that carry ink (darker than mid-grey).
export function inkedPixels(p) {
  let n = 0;
  for (let i = 0; i < p.width * p.height; ++i) if (p.data[i * p.channels] < 128) ++n;
  return n;
}

// Pixels of the red ink the keys' working is drawn in: at 100 dpi a small
// digit's strokes are thinner than a pixel, so any clear tint of red counts.
export function isRed(p, x, y) {
  const i = (y * p.width + x) * 3;
  return p.data[i] - p.data[i + 1] > 48 && p.data[i] - p.data[i + 2] > 48;
}
