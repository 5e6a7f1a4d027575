'use strict';
// The page's choices, kept in the browser's local storage between visits.
// The class list is not kept: a school computer is shared.
var MorvelaChoices = (function () {
  var storageKey = 'morvela.choices';
  // Every count a kind may offer; which of them a kind offers, the core says.
  var problemCounts = [6, 8, 10, 15, 20, 25, 30, 40];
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

  // Whatever was kept, each value checked: a storage that another version or
  // a person edited gives the defaults for what it spoils.
  function cleaned(kept) {
    var c = Object.assign({}, defaults);
    if (!kept || typeof kept !== 'object') return c;
    ['type', 'kind', 'level'].forEach(function (k) {
      if (typeof kept[k] === 'string') c[k] = kept[k];
    });
    if (kept.sheets !== undefined) c.sheets = sheetsIn(kept.sheets);
    ['name', 'answers', 'keys', 'code', 'heading', 'grid', 'numbers', 'qr', 'mono'].forEach(function (k) {
      if (typeof kept[k] === 'boolean') c[k] = kept[k];
    });
    if (problemCounts.indexOf(kept.problems) >= 0) c.problems = kept.problems;
    if (problemCounts.indexOf(kept.kindProblems) >= 0) c.kindProblems = kept.kindProblems;
    if (typeof kept.paper === 'string' && MorvelaPapers.byId(kept.paper)) c.paper = kept.paper;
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

  // The kept choices fitted to the kinds the core offers (its sheetTypes()):
  // a kind, level or count it does not offer falls back to one it does.
  // A Map, not an object: a kept name such as "constructor" or "__proto__"
  // must find no kind.
  function fitted(c, kinds) {
    var byName = new Map();
    kinds.forEach(function (k) { byName.set(k.name, k); });
    if (!byName.has(c.type)) c.type = defaults.type;
    if (byName.get(c.type).button) {
      if (byName.get(c.type).counts.indexOf(c.problems) < 0) c.problems = defaults.problems;
    } else {
      c.kind = c.type;
    }
    if (!byName.has(c.kind) || byName.get(c.kind).button) c.kind = defaults.kind;
    return fittedToKind(c, byName.get(c.kind));
  }

  // A level the kind has, else いろいろ; a count it offers, else the
  // largest it offers below the one chosen (its smallest if none is).
  function fittedToKind(c, kind) {
    if (!kind.levels.some(function (l) { return l.name === c.level; })) c.level = kind.levels[0].name;
    if (kind.counts.indexOf(c.kindProblems) < 0) {
      var below = kind.counts.filter(function (n) { return n < c.kindProblems; });
      c.kindProblems = below.length > 0 ? below[below.length - 1] : kind.counts[0];
    }
    return c;
  }

  return {
    load: load, save: save, fitted: fitted, fittedToKind: fittedToKind, sheetsIn: sheetsIn,
    mostSheets: mostSheets, problemCounts: problemCounts,
  };
})();
