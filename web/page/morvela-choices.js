'use strict';
// The page's choices, kept in the browser's local storage between visits.
// The class list is not kept: a school computer is shared.
var MorvelaChoices = (function () {
  var storageKey = 'morvela.choices';
  var problemCounts = [10, 15, 20, 25, 30, 40];
  var defaults = {
    type: 'one-by-two', sheets: 1, name: true, answers: false, problems: 20,
    paper: 'A4', keys: false, code: false, heading: false,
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
    if (typeof kept.type === 'string') c.type = kept.type;
    if (kept.sheets !== undefined) c.sheets = sheetsIn(kept.sheets);
    ['name', 'answers', 'keys', 'code', 'heading'].forEach(function (k) {
      if (typeof kept[k] === 'boolean') c[k] = kept[k];
    });
    if (problemCounts.indexOf(kept.problems) >= 0) c.problems = kept.problems;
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

  return { load: load, save: save, sheetsIn: sheetsIn, mostSheets: mostSheets, problemCounts: problemCounts };
})();
