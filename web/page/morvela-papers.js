'use strict';
// The papers a sheet is printed on. `area` is the page area the core lays the
// sheet out on, in pixels at 600 dpi: the desktop program's PDF has its paper
// in whole points and the area rounded from them, and a sheet drawn on the
// same area is the same sheet to the pixel. `mm` is the paper the print
// dialog is asked for.
var MorvelaPapers = (function () {
  var dotsPerInch = 600;
  var list = [
    { id: 'A4', mm: [210, 297], area: [4958, 7017] },
    { id: 'B5', mm: [182, 257], area: [4300, 6075] },  // JIS
    { id: 'B4', mm: [257, 364], area: [6075, 8600] },  // JIS
    { id: 'A3', mm: [297, 420], area: [7017, 9925] },
    { id: 'Letter', mm: [215.9, 279.4], area: [5100, 6600] },
  ];

  function byId(id) {
    for (var i = 0; i < list.length; ++i) if (list[i].id === id) return list[i];
    return null;
  }

  // The paper whose page area is `area`, for a sheet drawn on one.
  function byArea(area) {
    for (var i = 0; i < list.length; ++i)
      if (list[i].area[0] === area[0] && list[i].area[1] === area[1]) return list[i];
    return null;
  }

  return { list: list, byId: byId, byArea: byArea, dotsPerInch: dotsPerInch, fallback: list[0] };
})();
