'use strict';
// The page's choices, kept in the browser's local storage between visits.
// The class list is not kept: a school computer is shared.
var MorvelaChoices = (function () {
  var storageKey = 'morvela.choices';
  // `type` is the kind the sheets are made of: a picture's, or `kind`, the
  // one chosen under ほかの筆算 with its `level` and `kindProblems`.
  var defaults = {
    type: 'one-by-two', sheets: 1, name: true, answers: false, problems: 20,
    paper: 'A4', keys: false, code: false, heading: false, grid: false,
    numbers: false, qr: false, mono: false,
    kind: 'add-2-2', level: 'mixed', kindProblems: 20,
  };
  var mostSheets = 100;

  function sheetsIn(value) {
    var n = Math.floor(Number(value));
    return n >= 1 ? Math.min(n, mostSheets) : 1;
  }

  // Whatever was kept, each value of the right sort: a storage that another
  // version or a person edited gives the defaults for what it spoils. Which
  // kinds, counts and papers there are, the core says (fitted).
  function cleaned(kept) {
    var c = Object.assign({}, defaults);
    if (!kept || typeof kept !== 'object') return c;
    ['type', 'kind', 'level', 'paper'].forEach(function (k) {
      if (typeof kept[k] === 'string') c[k] = kept[k];
    });
    if (kept.sheets !== undefined) c.sheets = sheetsIn(kept.sheets);
    ['name', 'answers', 'keys', 'code', 'heading', 'grid', 'numbers', 'qr', 'mono'].forEach(function (k) {
      if (typeof kept[k] === 'boolean') c[k] = kept[k];
    });
    ['problems', 'kindProblems'].forEach(function (k) {
      if (typeof kept[k] === 'number') c[k] = kept[k];
    });
    return c;
  }

  // Storage may be refused (a private window, a policy): the page works on
  // without keeping anything.
  function load() {
    try {
      return cleaned(JSON.parse(window.localStorage.getItem(storageKey) || 'null'));
    } catch (e) {
      return cleaned(null);
    }
  }

  function save(choices) {
    try {
      window.localStorage.setItem(storageKey, JSON.stringify(choices));
    } catch (e) {
      // Nothing kept; the choices still hold for this visit.
    }
  }

  // The kept choices fitted to what the core offers: its kinds
  // (sheetTypes()) and papers (papers()); a kind, count or paper it does not
  // offer falls back to the default, a kind's level and count to those the
  // core offers instead. A Map, not an object: a kept name such as
  // "constructor" or "__proto__" must find no kind.
  function fitted(c, core, kinds, papers) {
    var byName = new Map();
    kinds.forEach(function (k) { byName.set(k.name, k); });
    if (!byName.has(c.type)) c.type = defaults.type;
    if (!byName.get(c.type).button) c.kind = c.type;
    // The pictures' count, whichever kind is chosen.
    var pictures = byName.get(byName.get(c.type).button ? c.type : defaults.type);
    if (pictures.counts.indexOf(c.problems) < 0) c.problems = defaults.problems;
    if (!byName.has(c.kind) || byName.get(c.kind).button) c.kind = defaults.kind;
    if (!papers.some(function (p) { return p.name === c.paper; })) c.paper = defaults.paper;
    return fittedToKind(c, core, byName.get(c.kind));
  }

  // The level and count the core offers for the kind in place of those chosen.
  function fittedToKind(c, core, kind) {
    var offered = JSON.parse(core.offered(kind.name, c.level, c.kindProblems));
    c.level = offered.level;
    c.kindProblems = offered.problems;
    return c;
  }

  return {
    load: load, save: save, fitted: fitted, fittedToKind: fittedToKind, sheetsIn: sheetsIn,
    mostSheets: mostSheets,
  };
})();
