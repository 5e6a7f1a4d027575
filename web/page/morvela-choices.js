'use strict';
// The page's choices, kept in the browser's local storage between visits,
// and the class list as typed, kept beside them until 名簿を消す: on a
// pupil's or a teacher's own tablet the class comes back with the page.
var MorvelaChoices = (function () {
  var storageKey = 'morvela.choices';
  var namesKey = 'morvela.names';
  // `type` is the kind the sheets are made of: a picture's, or `kind`, the
  // one chosen under ほかの筆算 with its `level`; `problems` is its count.
  var defaults = {
    type: 'one-by-two', sheets: 1, name: true, answers: false, problems: 20,
    paper: 'A4', landscape: false, keys: false, code: false, heading: false, grid: false,
    numbers: false, qr: false, mono: false,
    kind: 'add-2-2', level: 'mixed',
  };
  // The most sheets a run takes, as the core says (limits()).
  var mostSheets = Infinity;

  function setMostSheets(n) { mostSheets = n; }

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
    ['name', 'answers', 'landscape', 'keys', 'code', 'heading', 'grid', 'numbers', 'qr', 'mono'].forEach(function (k) {
      if (typeof kept[k] === 'boolean') c[k] = kept[k];
    });
    if (typeof kept.problems === 'number') c.problems = kept.problems;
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

  // The class list as it was typed or read from a file; its own key, so
  // that a list too large to keep leaves the other choices kept.
  function loadNames() {
    try {
      var text = window.localStorage.getItem(namesKey);
      return typeof text === 'string' ? text : '';
    } catch (e) {
      return '';
    }
  }

  function saveNames(text) {
    try {
      if (text === '') window.localStorage.removeItem(namesKey);
      else window.localStorage.setItem(namesKey, text);
    } catch (e) {
      // Not kept: the list still holds for this visit.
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
    if (!byName.has(c.kind) || byName.get(c.kind).button) c.kind = defaults.kind;
    if (!papers.some(function (p) { return p.name === c.paper; })) c.paper = defaults.paper;
    c.sheets = sheetsIn(c.sheets);
    return fittedToKind(c, core, byName.get(c.kind), byName.get(c.type));
  }

  // The level the core offers for the kind of ほかの筆算, and the count for
  // the kind the sheets are made of, in place of those chosen.
  function fittedToKind(c, core, kind, type) {
    c.level = JSON.parse(core.offered(kind.name, c.level, c.problems)).level;
    c.problems = JSON.parse(core.offered(type.name, c.level, c.problems)).problems;
    return c;
  }

  return {
    load: load, save: save, loadNames: loadNames, saveNames: saveNames, fitted: fitted, fittedToKind: fittedToKind,
    sheetsIn: sheetsIn, setMostSheets: setMostSheets,
  };
})();
