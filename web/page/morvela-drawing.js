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

  var svgSpace = 'http://www.w3.org/2000/svg';

  function escaped(text) {
    return String(text).replace(/[&<>"]/g, function (c) {
      return { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' }[c];
    });
  }

  // A glyph's picture stretched over its rectangle: the picture itself, or
  // among many pages a rectangle filled from the glyph's pattern
  // (paintGlyphs), a light element, where a picture of its own would be
  // loaded and laid out again for each of a class set's thousands of digits.
  function glyphImage(op, patterned) {
    var r = op.rect;
    if (!patterned) {
      return '<image href="glyphs/' + escaped(op.glyph) + '.png" x="' + r[0] + '" y="' + r[1] + '" width="' + r[2] +
             '" height="' + r[3] + '" preserveAspectRatio="none"/>';
    }
    return '<rect class="glyph" fill="url(#glyph-' + escaped(op.glyph) + ')" stroke="none" x="' + r[0] + '" y="' + r[1] +
           '" width="' + r[2] + '" height="' + r[3] + '"/>';
  }

  // Pages up to this many draw their glyphs as pictures at once.
  var fewPages = 2;

  // On paper every glyph is its picture itself: a pattern is printed as a
  // picture of itself at a coarse resolution, the picture at the printer's.
  // Done once for the pages in `root`, as they are printed.
  function picturesForPaper(root) {
    Array.prototype.forEach.call(root.querySelectorAll('rect.glyph'), function (rect) {
      var image = document.createElementNS(svgSpace, 'image');
      image.setAttribute('href', 'glyphs/' + rect.getAttribute('fill').replace(/^url\(#glyph-|\)$/g, '') + '.png');
      ['x', 'y', 'width', 'height'].forEach(function (n) { image.setAttribute(n, rect.getAttribute(n)); });
      image.setAttribute('preserveAspectRatio', 'none');
      rect.replaceWith(image);
    });
  }

  // The patterns every page's glyphs are filled from, each the glyph's
  // picture over the whole of the rectangle it fills, made in `where` as they
  // are first asked for. Resolves once the pictures of `names` have loaded,
  // so that a sheet is whole when it is shown and when it is printed; fails
  // with a picture that did not.
  var paints = null;
  var painted = new Map();  // a glyph's name: the promise of its picture
  function paintGlyphs(names, where) {
    if (!paints) {
      var svg = document.createElementNS(svgSpace, 'svg');
      svg.setAttribute('class', 'glyph-paints');
      svg.setAttribute('aria-hidden', 'true');
      svg.setAttribute('width', '0');
      svg.setAttribute('height', '0');
      paints = document.createElementNS(svgSpace, 'defs');
      svg.appendChild(paints);
      where.appendChild(svg);
    }
    return Promise.all(names.map(function (name) {
      if (!painted.has(name)) painted.set(name, paint(name));
      return painted.get(name);
    }));
  }

  // The pictures of `names` loaded, for pages that draw each glyph as its
  // picture (a sheet or two): they need no pattern, and the page is spared
  // the elements that make one. Fails with a picture that did not load.
  var loaded = new Map();  // a glyph's name: the promise of its picture
  function loadPictures(names) {
    return Promise.all(names.map(function (name) {
      if (painted.has(name)) return painted.get(name);
      if (!loaded.has(name)) {
        loaded.set(name, new Promise(function (resolve, reject) {
          var image = new Image();
          image.addEventListener('load', resolve);
          image.addEventListener('error', function () { reject(new Error('glyphs/' + name + '.png')); });
          image.src = 'glyphs/' + name + '.png';
          // A picture the page has loaded before (the first sheet's are
          // preloaded) is there at once: the sheet is whole in the frame
          // that first paints it, not one frame later.
          if (image.complete && image.naturalWidth > 0) resolve();
        }));
      }
      return loaded.get(name);
    }));
  }

  function paint(name) {
    var pattern = document.createElementNS(svgSpace, 'pattern');
    pattern.setAttribute('id', 'glyph-' + name);
    pattern.setAttribute('patternContentUnits', 'objectBoundingBox');
    pattern.setAttribute('width', '1');
    pattern.setAttribute('height', '1');
    var image = document.createElementNS(svgSpace, 'image');
    image.setAttribute('width', '1');
    image.setAttribute('height', '1');
    image.setAttribute('preserveAspectRatio', 'none');
    var loaded = new Promise(function (resolve, reject) {
      image.addEventListener('load', resolve);
      image.addEventListener('error', function () { reject(new Error('glyphs/' + name + '.png')); });
    });
    image.setAttribute('href', 'glyphs/' + name + '.png');
    pattern.appendChild(image);
    paints.appendChild(pattern);
    return loaded;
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

  // The pages of a trace: {sheet, key, area: [w, h], svg: markup, code,
  // glyphs}. `code` is the sheet's code where the page prints one, else '';
  // `glyphs` the names of the glyphs it draws.
  function pagesOf(trace) {
    var pages = [], page = null, parts = null, penWidth = 1, cellHeight = 12, ink = 'black';
    var patterned = (trace.match(/^\{"op":"begin"/gm) || []).length > fewPages;
    var lines = trace.split('\n');
    for (var i = 0; i < lines.length; ++i) {
      if (lines[i] === '') continue;
      var op = JSON.parse(lines[i]);
      switch (op.op) {
        case 'begin':
          page = { sheet: op.sheet, key: op.key === true, mono: op.mono === true, area: op.page, code: '', glyphs: [],
                   patterned: patterned };
          parts = [];
          penWidth = 1;
          ink = 'black';
          break;
        case 'image': {
          var drawn = page.mono ? blackened(op) : op;
          parts.push(glyphImage(drawn, patterned));
          if (page.glyphs.indexOf(drawn.glyph) < 0) page.glyphs.push(drawn.glyph);
          break;
        }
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

  return { pagesOf: pagesOf, outlineOf: outlineOf, paintGlyphs: paintGlyphs, loadPictures: loadPictures,
           picturesForPaper: picturesForPaper };
})();
