// A key page read back from the digits it draws: each problem from its black
// digits, its working from the red ones, row by row.

const digitOf = (glyph) => (/^red\d$/.test(glyph) ? Number(glyph.slice(3)) : /^\d$/.test(glyph) ? Number(glyph) : null);
const centreX = (r) => r[0] + r[2] / 2;

// The rows of digits, top first; each row's digits left to right as a string,
// with its right edge.
function rowsOf(images) {
  const rows = new Map();
  for (const image of images) {
    const y = image.rect[1];
    if (!rows.has(y)) rows.set(y, []);
    rows.get(y).push(image);
  }
  return [...rows.entries()].sort((a, b) => a[0] - b[0]).map(([y, row]) => {
    row.sort((a, b) => a.rect[0] - b.rect[0]);
    const last = row[row.length - 1].rect;
    return { y, digits: row.map((i) => digitOf(i.glyph)).join(''), right: last[0] + last[2] };
  });
}

// Each problem's slot is found by its × sign; its rule is the first line under
// the sign that spans it. Black digits over the rule are the problem. A red
// digit under a rule belongs to the slot of that band whose rule ends first
// at or right of it: a working may reach left of its rule, never right.
export function readKeyPage(drawn) {
  const slots = drawn.images.filter((i) => i.glyph === 'times').map((sign) => {
    const [sx, sy] = sign.rect;
    const rule = drawn.lines
      .filter(([x1, y1, x2, y2]) => y1 === y2 && y1 > sy && Math.min(x1, x2) <= sx && Math.max(x1, x2) >= sx)
      .sort((a, b) => a[1] - b[1])[0];
    return { sign, ruleY: rule[1], left: Math.min(rule[0], rule[2]), right: Math.max(rule[0], rule[2]) };
  });
  const slotOf = (image) => {
    const y = image.rect[1], x = centreX(image.rect);
    const band = slots.filter((s) => s.ruleY < y).map((s) => s.ruleY);
    if (band.length === 0) return null;
    const ruleY = Math.max(...band);
    const row = slots.filter((s) => s.ruleY === ruleY && s.right >= x).sort((a, b) => a.right - b.right);
    return row[0] ?? null;
  };
  return slots.map((slot) => {
    const height = slot.sign.rect[3];
    const black = drawn.images.filter((i) => /^\d$/.test(i.glyph) && i.rect[1] < slot.ruleY &&
                                             i.rect[1] > slot.sign.rect[1] - 3 * height &&
                                             centreX(i.rect) >= slot.left && centreX(i.rect) <= slot.right);
    const [multiplicand, multiplier] = rowsOf(black).map((r) => Number(r.digits));
    const red = drawn.images.filter((i) => /^red\d$/.test(i.glyph) && slotOf(i) === slot);
    return { multiplicand, multiplier, working: rowsOf(red) };
  });
}

// The working as a textbook writes it, worked out here from the two numbers:
// a row for each non-zero digit of the multiplier, ones first; the first row
// carries the multiplier's trailing zeros, later rows no shift zeros; then the
// product under a second rule when there is more than one row.
export function textbookRows(multiplicand, multiplier) {
  const digits = String(multiplier).split('').reverse().map(Number);
  const rows = [];
  digits.forEach((d, place) => {
    if (d === 0) return;
    rows.push(String(rows.length === 0 ? multiplicand * d * 10 ** place : multiplicand * d));
  });
  if (rows.length > 1) rows.push(String(multiplicand * multiplier));
  return rows;
}
