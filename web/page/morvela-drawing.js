'use strict';
// Draws the core's trace (JSON lines, see docs/trace.md) as one SVG a page.
// The SVG's user units are the page area's device pixels, so every op is
// drawn with the numbers it carries.
var MorvelaDrawing = (function () {
  // The desktop writes text in DejaVu Sans, its em scaled so that the
  // character cell (ascent + descent) is the op's height; the cell's top is at
  // `at`, the baseline one ascent below it.
  var textFaces = '"DejaVu Sans", "IPAGothic", "IPAPGothic", "Noto Sans CJK JP", sans-serif';
  var cellPerEm = (1901 + 483) / 2048;
  var ascentPerEm = 1901 / 2048;

  function escaped(text) {
    return String(text).replace(/[&<>"]/g, function (c) {
      return { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' }[c];
    });
  }

  function glyphImage(op) {
    var r = op.rect;
    return '<image href="glyphs/' + escaped(op.glyph) + '.png" x="' + r[0] + '" y="' + r[1] + '" width="' + r[2] +
           '" height="' + r[3] + '" preserveAspectRatio="none"/>';
  }

  // The stroke of each `ink` op's colour, as the desktop's PDF strokes it.
  var inks = { black: '#000', red: '#c80000', light: '#b2b2b2' };

  function line(op, penWidth, ink) {
    return '<line x1="' + op.from[0] + '" y1="' + op.from[1] + '" x2="' + op.to[0] + '" y2="' + op.to[1] +
           '" stroke-width="' + penWidth + '"' + (ink === 'black' ? '' : ' stroke="' + inks[ink] + '"') + '/>';
  }

  // A key printed in black draws its red digits and points with the black pictures.
  function blackened(op) {
    return /^red(\d|point)$/.test(op.glyph) ? { glyph: op.glyph.slice(3), rect: op.rect } : op;
  }

  // A run of a QR code's modules, black edge to edge: filled, not outlined,
  // or every module would grow by the stroke.
  function filled(op) {
    var r = op.rect;
    return '<rect x="' + r[0] + '" y="' + r[1] + '" width="' + r[2] + '" height="' + r[3] + '" stroke="none"/>';
  }

  function text(op, cellHeight) {
    var em = cellHeight / cellPerEm;
    return '<text x="' + op.at[0] + '" y="' + (op.at[1] + em * ascentPerEm).toFixed(1) + '" font-size="' +
           em.toFixed(1) + '">' + escaped(op.text) + '</text>';
  }

  // The pages of a trace: {sheet, key, area: [w, h], svg: markup, code}.
  // `code` is the sheet's code where the page prints one, else ''.
  function pagesOf(trace) {
    var pages = [], page = null, parts = null, penWidth = 1, cellHeight = 12, ink = 'black';
    var lines = trace.split('\n');
    for (var i = 0; i < lines.length; ++i) {
      if (lines[i] === '') continue;
      var op = JSON.parse(lines[i]);
      switch (op.op) {
        case 'begin':
          page = { sheet: op.sheet, key: op.key === true, mono: op.mono === true, area: op.page, code: '' };
          parts = [];
          penWidth = 1;
          ink = 'black';
          break;
        case 'image': parts.push(glyphImage(page.mono ? blackened(op) : op)); break;
        case 'pen': penWidth = op.width; break;
        case 'ink': ink = inks[op.color] && !(page.mono && op.color === 'red') ? op.color : 'black'; break;
        case 'fill': parts.push(filled(op)); break;
        case 'line': parts.push(line(op, penWidth, ink)); break;
        case 'font': cellHeight = op.height; break;
        case 'text':
          parts.push(text(op, cellHeight));
          if (/^[0-9A-Z]{12,31}$/.test(op.text)) page.code = op.text;
          break;
        case 'end':
          page.svg = svgOf(page.area, parts.join(''));
          pages.push(page);
          page = null;
          break;
      }
    }
    return pages;
  }

  // The pages of a trace without their drawing: {sheet, key, area, code},
  // for a long run whose pages are drawn only when they are shown.
  function outlineOf(trace) {
    var pages = [], page = null;
    var lines = trace.split('\n');
    for (var i = 0; i < lines.length; ++i) {
      var line = lines[i];
      if (line.lastIndexOf('{"op":"begin"', 0) === 0) {
        var op = JSON.parse(line);
        page = { sheet: op.sheet, key: op.key === true, area: op.page, code: '' };
      } else if (line.lastIndexOf('{"op":"text"', 0) === 0) {
        var text = JSON.parse(line).text;
        if (/^[0-9A-Z]{12}([0-9A-Z]{2})?$/.test(text)) page.code = text;
      } else if (line.lastIndexOf('{"op":"end"', 0) === 0) {
        pages.push(page);
        page = null;
      }
    }
    return pages;
  }

  function svgOf(area, content) {
    return '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ' + area[0] + ' ' + area[1] +
           '" preserveAspectRatio="xMinYMin meet" role="img" aria-hidden="true">' +
           '<g stroke="#000" stroke-linecap="butt" fill="#000" font-family=\'' + textFaces + '\'>' + content +
           '</g></svg>';
  }

  return { pagesOf: pagesOf, outlineOf: outlineOf };
})();
