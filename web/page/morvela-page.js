'use strict';
// The page: its controls, the core's runs drawn as sheets, printing.
(function () {
  var glyphNames = ['0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'times', 'name', 'open', 'close',
                    'red0', 'red1', 'red2', 'red3', 'red4', 'red5', 'red6', 'red7', 'red8', 'red9',
                    'plus', 'minus', 'bracket', 'point', 'redpoint'];
  // A run of more than 50 pages is made a part at a time, with its progress
  // and 中止 on screen, and each of its pages drawn only while it is near the
  // view or printed: the page's memory stays that of a few sheets however
  // long the run. Shorter runs are drawn whole at once.
  var drawnAtOnce = 50;
  var partPages = 50;     // pages the core makes in one step of a long run
  // The most pages printed at once: the browser lays out every page it
  // prints before it prints, as many drawn sheets as that.
  var printPart = 200;

  var view = document.getElementById('sheets-view');
  var messageLine = document.getElementById('message');
  var controls = {
    sheets: document.getElementById('sheets'),
    name: document.getElementById('name'),
    answers: document.getElementById('answers'),
    paper: document.getElementById('paper'),
    landscape: document.getElementById('landscape'),
    problems: document.getElementById('problems'),
    keys: document.getElementById('keys'),
    code: document.getElementById('code'),
    heading: document.getElementById('heading'),
    grid: document.getElementById('grid'),
    numbers: document.getElementById('numbers'),
    qr: document.getElementById('qr'),
    mono: document.getElementById('mono'),
    otherKinds: document.getElementById('other-kinds'),
    kind: document.getElementById('kind'),
    level: document.getElementById('level'),
    kindSample: document.getElementById('kind-sample'),
    names: document.getElementById('names'),
    namesFile: document.getElementById('names-file'),
    namesCount: document.getElementById('names-count'),
    reprintCode: document.getElementById('reprint-code'),
    progress: document.getElementById('run-progress'),
    progressBar: document.getElementById('run-progress-bar'),
    progressText: document.getElementById('run-progress-text'),
    stop: document.getElementById('run-stop'),
    printPart: document.getElementById('print-part'),
    printPartField: document.getElementById('print-part-field'),
  };
  var typeButtons = Array.prototype.slice.call(document.querySelectorAll('button.type'));
  var kindButtons = [];  // ほかの筆算's kinds, once the core has listed them

  // The one 題数 choice: the counts of the kind the sheets are made of.
  function problemRadios() {
    return Array.prototype.slice.call(controls.problems.querySelectorAll('input[name="problems"]'));
  }

  var choices = MorvelaChoices.load();
  var names = [];        // the class list; empty for sheets by 枚数
  // What the sheets on screen are: {kind: 'run', seed}, with `review` for a
  // review sheet's, or {kind: 'code', code, key}.
  var shown = null;
  var drawing = 0;       // the number of the latest drawing, so that an older one stops
  var drawingPending = false;
  var core = null;
  var kinds = [];        // the core's sheetTypes(): every kind, the pictures' five first
  var reviewSection = null;  // まとめプリント, once the core has come
  var papers = null;     // the core's papers(): each paper with its page area
  // The long run on screen: {request, pages: its outline, built, parts}; its
  // sections are drawn by `nearView` as they come near the view.
  var longRun = null;
  var stopAsked = false;
  var nearView = null;

  function say(text) { messageLine.textContent = text; }

  // ---- The choices on the controls and back.

  function showChoices() {
    controls.sheets.value = choices.sheets;
    controls.name.checked = choices.name;
    controls.answers.checked = choices.answers;
    controls.paper.value = choices.paper;
    controls.landscape.checked = choices.landscape;
    controls.keys.checked = choices.keys;
    controls.code.checked = choices.code;
    controls.heading.checked = choices.heading;
    controls.grid.checked = choices.grid;
    controls.numbers.checked = choices.numbers;
    controls.qr.checked = choices.qr;
    controls.mono.checked = choices.mono;
    problemRadios().forEach(function (r) { r.checked = Number(r.value) === choices.problems; });
    showChosenType();
  }

  // The chosen picture is pressed, or the chosen kind of ほかの筆算.
  function showChosenType() {
    typeButtons.forEach(function (b) { pressButton(b, b.dataset.type === choices.type); });
    var review = !!(shown && shown.review);
    typeButtons.forEach(function (b) { if (review) pressButton(b, false); });
    kindButtons.forEach(function (b) {
      b.setAttribute('aria-pressed', !review && b.dataset.kind === choices.type ? 'true' : 'false');
      b.setAttribute('aria-current', b.dataset.kind === choices.kind ? 'true' : 'false');
    });
    if (reviewSection) reviewSection.button.setAttribute('aria-pressed', review ? 'true' : 'false');
  }

  function readChoices() {
    choices.sheets = MorvelaChoices.sheetsIn(controls.sheets.value);
    controls.sheets.value = choices.sheets;
    choices.name = controls.name.checked;
    choices.answers = controls.answers.checked;
    // The papers are listed once the core has come.
    choices.paper = controls.paper.value || choices.paper;
    choices.landscape = controls.landscape.checked;
    choices.keys = controls.keys.checked;
    choices.code = controls.code.checked;
    choices.heading = controls.heading.checked;
    choices.grid = controls.grid.checked;
    choices.numbers = controls.numbers.checked;
    choices.qr = controls.qr.checked;
    choices.mono = controls.mono.checked;
    problemRadios().forEach(function (r) { if (r.checked) choices.problems = Number(r.value); });
    MorvelaChoices.save(choices);
  }

  // The chosen type shows its button's pressed picture, as the window's
  // button shows it while it is pressed.
  function pressButton(button, pressed) {
    button.setAttribute('aria-pressed', pressed ? 'true' : 'false');
    button.querySelector('img').src = 'buttons/' + button.dataset.type + (pressed ? '-pressed' : '') + '.png';
  }

  // The chosen paper, upright or on its side (横向き), as the core gives it.
  function paper() {
    var p = papers.papers.filter(function (q) { return q.name === choices.paper; })[0] || papers.papers[0];
    return choices.landscape ? p.landscape : p;
  }

  // The papers the core offers, in its words.
  function fillPaperList() {
    controls.paper.replaceChildren.apply(controls.paper, papers.papers.map(function (p) {
      return option(p.name, p.words);
    }));
  }

  // The print dialog's paper, and the sheets' size on paper. Set on the
  // sheets alone, and the rule only when it changes: a new rule, or a size
  // set on the whole page, would lay out every control again.
  function applyPaper() {
    if (!papers) return;
    var p = paper(), mm = p.millimetres, dpi = papers.dotsPerInch;
    var rule = document.getElementById('paper-rule');
    var pageRule = '@page { size: ' + mm[0] + 'mm ' + mm[1] + 'mm; margin: 0; }';
    if (rule.textContent !== pageRule) rule.textContent = pageRule;
    var style = view.style;
    style.setProperty('--paper-width', mm[0] + 'mm');
    style.setProperty('--paper-height', mm[1] + 'mm');
    style.setProperty('--paper-ratio', mm[0] + ' / ' + mm[1]);
    // The page area's share of the paper.
    var inch = 25.4 / dpi;
    style.setProperty('--area-width', (100 * p.area[0] * inch / mm[0]) + '%');
    style.setProperty('--area-height', (100 * p.area[1] * inch / mm[1]) + '%');
    // On paper the area is given in inches: a share of the paper's width is
    // rounded to the layout's sixty-fourths of a pixel, and the sheet's far
    // side would move by a fraction of a pixel.
    style.setProperty('--area-print-width', (p.area[0] / dpi) + 'in');
    style.setProperty('--area-print-height', (p.area[1] / dpi) + 'in');
  }

  // ---- ほかの筆算: the kinds beyond the pictures, as the core's table lists them.

  function kindNamed(name) {
    return kinds.filter(function (k) { return k.name === name; })[0] || null;
  }

  function isButtonType(name) {
    var kind = kindNamed(name);
    return !kind || kind.button;
  }

  function option(value, text) {
    var o = document.createElement('option');
    o.value = value;
    o.textContent = text;
    return o;
  }

  // The kinds beyond the pictures under their operations, in the order the
  // core offers them, each a button, as the pictures are: pressed, it makes
  // its sheets.
  function fillKindList(operations) {
    operations.forEach(function (operation) {
      var group = document.createElement('fieldset');
      group.className = 'kind-group';
      var legend = document.createElement('legend');
      legend.textContent = operation.words;
      group.appendChild(legend);
      operation.kinds.map(kindNamed).filter(function (k) { return !k.button; }).forEach(function (k) {
        var b = document.createElement('button');
        b.type = 'button';
        b.className = 'kind';
        b.dataset.kind = k.name;
        b.textContent = k.label;
        b.title = k.heading;
        b.addEventListener('click', function () { chooseKind(k.name); });
        group.appendChild(b);
        kindButtons.push(b);
      });
      if (kindButtons.length > 0 && group.querySelector('button')) controls.kind.appendChild(group);
    });
  }

  // The chosen kind's levels and sample on the controls.
  function showKind() {
    var kind = kindNamed(choices.kind);
    controls.level.replaceChildren.apply(controls.level, kind.levels.map(function (l) {
      return option(l.name, l.words);
    }));
    controls.level.value = choices.level;
    // The sample is filled when the section is open to show it: the first
    // fill of a kind takes a while, and the first sheet need not wait for it.
    if (controls.otherKinds.open) showSample(kind);
    showChosenType();
  }

  // 題数: the counts of the kind the sheets are made of, in the core's words.
  function showCounts() {
    var kind = kindNamed(choices.type);
    var radios = kind.counts.map(function (n, i) {
      var label = document.createElement('label');
      var radio = document.createElement('input');
      radio.type = 'radio';
      radio.name = 'problems';
      radio.value = String(n);
      radio.checked = n === choices.problems;
      radio.addEventListener('change', function () { readChoices(); redraw(); });
      label.appendChild(radio);
      label.appendChild(document.createTextNode(kind.countLabels[i]));
      return label;
    });
    // The legend stays; only the counts are made afresh.
    Array.prototype.slice.call(controls.problems.querySelectorAll('label')).forEach(function (l) { l.remove(); });
    radios.forEach(function (l) { controls.problems.appendChild(l); });
  }

  // A problem of the kind at the level, filled by the core.
  function showSample(kind) {
    var answer = coreText('sample', [kind.name, choices.level]);
    try {
      failed(answer);
      var sample = JSON.parse(answer);
      controls.kindSample.textContent = sample.text;
    } catch (e) {
      controls.kindSample.textContent = '';
    }
  }

  // The sheets are made of another kind: its level and count as the core
  // offers them in place of those chosen.
  function takeType(type) {
    choices.type = type;
    if (!isButtonType(type)) choices.kind = type;
    MorvelaChoices.fittedToKind(choices, core, kindNamed(choices.kind), kindNamed(choices.type));
    MorvelaChoices.save(choices);
    showKind();
    showCounts();
  }

  // A kind of ほかの筆算 pressed makes its sheets, as a picture does.
  function chooseKind(name) {
    if (core) chooseType(name);
  }

  // A level chosen makes the sheets of its kind at that level.
  function levelChanged() {
    choices.level = controls.level.value;
    chooseType(choices.kind);
  }

  // ---- The core.

  function coreText(name, args) {
    var result = core[name].apply(core, args);
    return typeof result === 'string' ? result : String(result);
  }

  // The core's answer, or an Error with its own words.
  function coreRun(request) {
    var trace = coreText('run', [JSON.stringify(request)]);
    failed(trace);
    return trace;
  }

  // The core answers a request it cannot draw with {"error": "..."}.
  function failed(answer) {
    if (/^\{\s*"error"/.test(answer)) throw new Error(JSON.parse(answer).error);
  }

  function newSeed() {
    var seed = new Uint32Array(1);
    window.crypto.getRandomValues(seed);
    return seed[0];
  }

  // The page's own address, for the QR codes' links to the keys; none when
  // the page is opened from a folder, which a tablet cannot reach: the QR
  // codes then hold the answers.
  function ownAddress() {
    var here = window.location;
    if (here.protocol !== 'http:' && here.protocol !== 'https:') return null;
    return here.origin + here.pathname + here.search;
  }

  // With a review, a review sheet of its parts (まとめプリント).
  function runRequest(seed, review) {
    var request = {
      type: choices.type,
      sheets: names.length > 0 ? names.length : choices.sheets,
      problems: choices.problems,
      name: choices.name,
      answers: choices.answers,
      keys: choices.keys ? 'after' : 'none',
      code: choices.code,
      heading: choices.heading,
      seed: seed,
      page: paper().area,
    };
    // A kind of ほかの筆算 is the kind chosen there, with its level; known
    // before the core's table of kinds has been read.
    if (choices.type === choices.kind) request.level = choices.level;
    if (review) {
      delete request.type;
      delete request.problems;
      delete request.level;
      request.review = review;
    }
    if (choices.grid) request.grid = true;
    // Off, the request is as it always was.
    if (choices.numbers) request.numbers = true;
    if (choices.qr) {
      request.qr = true;
      var address = ownAddress();
      if (address) request.pageUrl = address;
    }
    if (choices.mono) request.mono = true;
    if (names.length > 0) request.names = names;
    return request;
  }

  // ---- Drawing the sheets.

  function pageLabel(page) {
    return page.sheet + ' 枚目' + (page.key ? 'の解答ページ' : '');
  }

  function sheetMarkup(page) {
    return '<section class="sheet" data-sheet="' + page.sheet + '"' + (page.key ? ' data-key=""' : '') +
           (page.code ? ' data-code="' + page.code + '"' : '') + ' aria-label="' + pageLabel(page) + '">' +
           page.svg + '</section>';
  }

  // The glyphs the pages draw (every glyph for a long run's, drawn later),
  // their pictures loaded, so that a sheet is whole when it is shown and when
  // it is printed.
  function loadGlyphs(pages) {
    var names = pages ? [] : glyphNames;
    (pages || []).forEach(function (p) {
      p.glyphs.forEach(function (g) { if (names.indexOf(g) < 0) names.push(g); });
    });
    var patterned = !pages || pages.some(function (p) { return p.patterned; });
    return patterned ? MorvelaDrawing.paintGlyphs(names, document.body) : MorvelaDrawing.loadPictures(names);
  }

  // The page says when its sheets are drawn and their pictures loaded
  // ("ready"), and before that when the first of them is on screen with its
  // pictures ("shown"); a test or a script that prints the page waits for
  // "ready".
  function setReady(ready) {
    drawingPending = !ready;
    document.documentElement.dataset.sheets = ready ? 'ready' : 'drawing';
  }

  // What went wrong is said; the sheets shown stay as they were.
  function fail(text) {
    say(text);
    if (drawingPending && view.children.length === 0) setReady(true);
  }

  // Once this frame is on screen: a task queued from a frame's callbacks
  // runs after the frame has been painted.
  function afterPaint() {
    return new Promise(function (resolve) {
      window.requestAnimationFrame(function () { window.setTimeout(resolve, 0); });
    });
  }

  // The first sheet at once, the rest in the next frame: the first is on
  // screen while the others are laid out.
  function showPages(pages) {
    var mine = ++drawing;
    setReady(false);
    endLongRun();
    var glyphs = loadGlyphs(pages);
    glyphs.catch(function () {});  // said once the drawing has come to it
    view.innerHTML = pages.length > 0 ? sheetMarkup(pages[0]) : '';
    // The first sheet is on screen with its pictures: the page says so as
    // soon as they are there, most often in the frame that paints it.
    glyphs.then(function () {
      if (mine === drawing) document.documentElement.dataset.sheets = 'shown';
    }, function () {});
    return new Promise(function (resolve) {
      window.requestAnimationFrame(function () {
        if (mine !== drawing) return resolve(false);
        view.insertAdjacentHTML('beforeend', pages.slice(1).map(sheetMarkup).join(''));
        resolve(true);
      });
    }).then(function (current) {
      if (!current) return false;
      // The first time, the rest of the controls are filled once the sheets
      // are painted, and the page is ready once the controls are.
      return glyphs.then(function () {
        if (!setUp) return afterPaint().then(setUpOnce);
      }).then(function () {
        if (mine === drawing) {
          setReady(true);
          readyForPaper(mine);
        }
        return mine === drawing;
      });
    });
  }

  // Once many sheets are shown, their glyphs become the pictures they print
  // as (a sheet or two are drawn with them), a few sheets at a time while the
  // page is idle, so that a print finds them so; what a print comes to
  // before then it changes itself (beforeprint).
  function readyForPaper(mine) {
    var idle = window.requestIdleCallback || function (f) { return window.setTimeout(f, 1); };
    var sheets = Array.prototype.slice.call(view.children);
    var next = 0;
    (function some() {
      if (mine !== drawing || next >= sheets.length) return;
      idle(function () {
        if (mine !== drawing) return;
        sheets.slice(next, next + 4).forEach(MorvelaDrawing.picturesForPaper);
        next += 4;
        some();
      });
    })();
  }

  function countText(pages) {
    var keys = pages.filter(function (p) { return p.key; }).length;
    var sheets = pages.length - keys;
    return sheets + ' 枚' + (keys > 0 ? '（解答ページ ' + keys + ' 枚）' : '');
  }

  // How many pages the request makes, as the core counts them, and whether
  // they are so many that the page asks first.
  function pagesOf(request) { return JSON.parse(coreText('pages', [JSON.stringify(request)])); }

  function draw(trace, done) {
    var pages = MorvelaDrawing.pagesOf(trace);
    return showPages(pages).then(function (current) {
      if (current) say(done(pages));
    }, function (error) {
      fail('数字の絵（' + error.message + '）を読み込めません。ページのファイルがそろっているかお確かめください。');
    });
  }

  function showRun(seed, review) {
    var request = runRequest(seed, review);
    var pages = pagesOf(request);
    if (pages.ask && !window.confirm(pages.pages + ' 枚作ります。よろしいですか？')) {
      // The sheets shown no longer match the choices: none are kept, so that
      // 印刷 never prints what the controls do not describe.
      shown = null;
      showKeyViewButton();
      ++drawing;
      endLongRun();
      view.innerHTML = '';
      setReady(true);
      say(pages.pages + ' 枚は作りませんでした。枚数を確かめてから、もう一度プリントの絵を押してください。');
      return Promise.resolve();
    }
    if (pages.pages > drawnAtOnce) return buildLongRun(request, pages.pages, seed, review);
    var trace;
    try {
      trace = coreRun(request);
    } catch (e) {
      // Choices kept by another version, fitted to what the core offers first.
      if (!setUp) {
        setUpOnce();
        return showRun(seed, review);
      }
      fail('プリントを作れませんでした。（' + e.message + '）');
      return Promise.resolve();
    }
    shown = review ? { kind: 'run', seed: seed, review: review } : { kind: 'run', seed: seed };
    showKeyViewButton();
    if (keyView.isOpen()) keyView.close();
    showChosenType();
    return draw(trace, function (pages) {
      return countText(pages) + 'のプリントです。「印刷」で印刷します。';
    });
  }

  // ---- A long run: made in steps, drawn as it is shown or printed.

  function placeMarkup(page, index) {
    return '<section class="sheet" data-page="' + index + '" data-sheet="' + page.sheet + '"' +
           (page.key ? ' data-key=""' : '') + (page.code ? ' data-code="' + page.code + '"' : '') +
           ' aria-label="' + pageLabel(page) + '"></section>';
  }

  function showProgress(made, count) {
    controls.progress.hidden = false;
    controls.progressBar.max = count;
    controls.progressBar.value = made;
    controls.progressText.textContent = made + ' / ' + count + ' 枚を作りました';
  }

  // The pages of the run from `from`, `count` of them, as the core makes them.
  function partOf(request, from, count) {
    var trace = coreText('run', [JSON.stringify(Object.assign({}, request, { from: from, pages: count }))]);
    failed(trace);
    return trace;
  }

  // The pages' places first, a step of the core at a time, each step after
  // the page has had its turn: the progress moves and 中止 is heard.
  function buildLongRun(request, pageCount, seed, review) {
    var mine = ++drawing;
    setReady(false);
    endLongRun();
    view.innerHTML = '';
    shown = null;
    stopAsked = false;
    var run = { request: request, pages: [], built: false, parts: Math.ceil(pageCount / printPart) };
    longRun = run;
    nearView = new IntersectionObserver(function (entries) {
      entries.forEach(function (entry) {
        if (entry.isIntersecting) drawPlace(entry.target); else if (!run.printing) entry.target.replaceChildren();
      });
    }, { rootMargin: '100% 0px' });
    showProgress(0, pageCount);
    say('プリントを作っています。');
    return new Promise(function (resolve) {
      function step() {
        if (mine !== drawing) return resolve();
        var from = run.pages.length;
        if (stopAsked) {
          endLongRun();
          view.innerHTML = '';
          setReady(true);
          say('プリントを作るのを中止しました（' + pageCount + ' 枚のうち ' + from + ' 枚を作ったところでした）。');
          return resolve();
        }
        var made;
        try {
          made = MorvelaDrawing.outlineOf(partOf(request, from, Math.min(partPages, pageCount - from)));
        } catch (e) {
          endLongRun();
          view.innerHTML = '';
          fail('プリントを作れませんでした。（' + e.message + '）');
          return resolve();
        }
        view.insertAdjacentHTML('beforeend', made.map(function (page, k) { return placeMarkup(page, from + k); }).join(''));
        for (var place = view.children[from]; place; place = place.nextElementSibling) nearView.observe(place);
        run.pages = run.pages.concat(made);
        showProgress(run.pages.length, pageCount);
        if (run.pages.length < pageCount) return window.setTimeout(step, 0);
        run.built = true;
        controls.progress.hidden = true;
        shown = review ? { kind: 'run', seed: seed, review: review } : { kind: 'run', seed: seed };
        offerPrintParts(run);
        loadGlyphs().then(function () {
          if (mine !== drawing) return;
          setReady(true);
          say(countText(run.pages) + 'のプリントです。' + (run.parts > 1
              ? '印刷は 1 回に ' + printPart + ' 枚までです。「印刷する範囲」を選んで「印刷」を押してください。'
              : '「印刷」で印刷します。'));
        }, function (error) {
          fail('数字の絵（' + error.message + '）を読み込めません。ページのファイルがそろっているかお確かめください。');
        }).then(resolve);
      }
      // The progress is on screen before the first step.
      window.setTimeout(step, 0);
    });
  }

  // A place drawn by the core again: the same page, from the run's seed.
  function drawPlace(place) {
    if (!longRun || place.firstChild) return;
    try {
      var pages = MorvelaDrawing.pagesOf(partOf(longRun.request, Number(place.dataset.page), 1));
      place.innerHTML = pages[0].svg;
    } catch (e) {
      say('プリントを作れませんでした。（' + e.message + '）');
    }
  }

  function endLongRun() {
    if (nearView) nearView.disconnect();
    nearView = null;
    longRun = null;
    controls.progress.hidden = true;
    controls.printPartField.hidden = true;
    controls.printPart.replaceChildren();
  }

  function offerPrintParts(run) {
    if (run.parts < 2) return;
    for (var part = 0; part < run.parts; ++part) {
      var first = part * printPart;
      var last = Math.min(first + printPart, run.pages.length);
      controls.printPart.appendChild(option(String(part), (first + 1) + '〜' + last + ' 枚目'));
    }
    controls.printPartField.hidden = false;
  }

  // The pages of the part to print drawn, the others left off the paper.
  function prepareLongRunPrint() {
    var run = longRun;
    if (!run || !run.built || run.printing) return;
    run.printing = true;
    var part = run.parts > 1 ? Number(controls.printPart.value) : 0;
    var first = part * printPart, last = Math.min(first + printPart, run.pages.length);
    Array.prototype.forEach.call(view.children, function (place, index) {
      var printed = index >= first && index < last;
      place.classList.toggle('unprinted', !printed);
      place.classList.toggle('last-printed', index === last - 1);
      if (printed) drawPlace(place);
    });
  }

  // After printing: the pages out of view are dropped again, and the next
  // part is offered.
  function endLongRunPrint() {
    var run = longRun;
    if (!run || !run.printing) return;
    run.printing = false;
    var near = window.innerHeight;
    Array.prototype.forEach.call(view.children, function (place) {
      place.classList.remove('unprinted', 'last-printed');
      var box = place.getBoundingClientRect();
      if (box.bottom < -near || box.top > 2 * near) place.replaceChildren();
    });
    var next = Number(controls.printPart.value) + 1;
    if (run.parts > 1 && next < run.parts) controls.printPart.value = String(next);
  }

  // ---- Sheets from a code.

  var codeProblems = {
    'wrong-length': 'シート番号は英数字 12 文字か 14 文字です（- や空白は数えません）。' +
                    'まとめプリントのシート番号は 13 文字か、16・19・22・25・28・31 文字です。',
    'bad-character': 'シート番号に使われない文字が入っています。使う文字は 0〜9 と、I・L・O・U を除く A〜Z です。',
    'bad-check': 'どこかに打ち間違いがあるようです。シートの下の番号と 1 文字ずつ見比べてください。',
    'unknown-version': '別の版の Morvela が作ったシート番号で、この版では印刷できません。',
    'out-of-range': 'この番号の示すシートはありません。',
  };

  // ---- 答え合わせ: a key link opens the pupil's view on a tablet or a
  // phone; on a large screen the page shows the key page, with a button to
  // the view.

  var keyView = new MorvelaKeyView.View({
    root: document.getElementById('key-view'),
    code: document.getElementById('key-code'),
    number: document.getElementById('key-number'),
    progress: document.getElementById('key-progress'),
    stage: document.getElementById('key-stage'),
    caption: document.getElementById('key-caption'),
    back: document.getElementById('key-back'),
    next: document.getElementById('key-next'),
    close: document.getElementById('key-view-close'),
    answers: document.getElementById('key-answers'),
  }, say);
  var keyViewButton = document.getElementById('key-view-open');
  var smallScreen = window.matchMedia('(max-width: 900px), (max-height: 700px)');

  function showKeyViewButton() {
    keyViewButton.hidden = !(shown && shown.kind === 'code' && shown.key);
  }

  function openKeyView() {
    if (!shown || shown.kind !== 'code') return;
    var answer = coreText('keySteps', [shown.code, paper().area]);
    try {
      failed(answer);
      keyView.open(JSON.parse(answer));
    } catch (e) {
      say('答え合わせの画面を作れませんでした。（' + e.message + '）');
    }
  }

  keyView.onClose = function () { keyViewButton.focus(); };

  function codeProblem(typed, reason) {
    var words = codeProblems[reason] || codeProblems['bad-check'];
    return '「' + typed + '」はシート番号として読めません。' + words;
  }

  function showCode(typed, key) {
    var decoded = JSON.parse(coreText('decodeCode', [typed]));
    if (!decoded.ok) {
      fail(codeProblem(typed, decoded.reason));
      return Promise.resolve();
    }
    var trace;
    try {
      trace = coreText('reprint', [decoded.code, key, paper().area]);
      failed(trace);
    } catch (e) {
      fail('プリントを作れませんでした。（' + e.message + '）');
      return Promise.resolve();
    }
    shown = { kind: 'code', code: decoded.code, key: key };
    controls.reprintCode.value = decoded.code;
    showKeyViewButton();
    if (keyView.isOpen() && !key) keyView.close();
    return draw(trace, function () {
      return 'シート番号 ' + decoded.code + ' の' + (key ? '解答ページ' : 'プリント') + 'です。「印刷」で印刷します。';
    });
  }

  // A link carries a sheet: #code=CODE, and #code=CODE&key for its key.
  function linkedCode() {
    var params = new URLSearchParams(window.location.hash.replace(/^#/, ''));
    var code = params.get('code');
    return code ? { code: code, key: params.has('key') } : null;
  }

  // A key's link on a tablet or a phone opens the pupil's view over the key page.
  function showLinked(linked) {
    return showCode(linked.code, linked.key).then(function () {
      if (linked.key && shown && shown.kind === 'code' && shown.key && smallScreen.matches) openKeyView();
    });
  }

  function setLink(code, key) {
    var hash = code ? '#code=' + encodeURIComponent(code) + (key ? '&key' : '') : '';
    window.history.replaceState(null, '', window.location.pathname + window.location.search + hash);
  }

  // ---- What the controls do.

  function redraw() {
    if (!core || !shown) return Promise.resolve();
    if (shown.kind === 'code') return showCode(shown.code, shown.key);
    return showRun(shown.seed, shown.review);
  }

  function chooseType(type) {
    if (core) {
      setUpOnce();
      takeType(type);
    }
    readChoices();
    if (shown) shown.review = null;
    showChosenType();
    setLink(null);
    if (!core) return Promise.resolve();
    return showRun(newSeed());
  }

  // Read once the core has come: a list typed before waits for it.
  function readNames(text, where) {
    if (!core) return false;
    try {
      names = MorvelaNames.fromText(core, text, where);
      controls.namesCount.textContent = names.length > 0 ? names.length + ' 人' : '';
      return true;
    } catch (e) {
      names = [];
      controls.namesCount.textContent = '';
      say(e.message);
      return false;
    }
  }

  function readNamesFile(file) {
    if (!core) return;
    file.arrayBuffer().then(function (buffer) {
      var list;
      try {
        list = MorvelaNames.fromBytes(core, new Uint8Array(buffer), file.name);
      } catch (e) {
        say(e.message);
        return;
      }
      controls.names.value = list.join('\n');
      MorvelaChoices.saveNames(controls.names.value);
      if (readNames(controls.names.value, '名簿')) {
        say('名簿ファイル「' + file.name + '」から ' + list.length + ' 人の名前を読みました。絵を押すと 1 人 1 枚ずつ作ります。');
      }
    }, function () {
      say('名簿ファイル「' + file.name + '」を読めませんでした。');
    });
  }

  function reprintFromField(key) {
    var typed = controls.reprintCode.value.trim();
    if (typed === '') {
      say('シート番号を入れてください。プリントの下に印刷された英数字 12 文字か 14 文字（まとめプリントは 13 文字以上）です。');
      controls.reprintCode.focus();
      return;
    }
    if (!core) return;
    showCode(typed, key).then(function () {
      if (shown && shown.kind === 'code') setLink(shown.code, shown.key);
    });
  }

  function printSheets() {
    if (longRun && !longRun.built) {
      say('まだプリントを作っています。できあがってから「印刷」を押してください。');
      return;
    }
    if (view.children.length === 0) {
      say('印刷するプリントがありません。上の絵を押してプリントを作ってください。');
      return;
    }
    prepareLongRunPrint();
    window.print();
  }

  function wire() {
    typeButtons.forEach(function (b) {
      b.addEventListener('click', function () { chooseType(b.dataset.type); });
    });
    // The counts written in the page, until the core's take their place.
    [controls.sheets, controls.name, controls.answers, controls.keys, controls.code, controls.heading, controls.grid,
     controls.numbers, controls.qr, controls.mono]
        .concat(problemRadios()).forEach(function (c) {
          c.addEventListener('change', function () { readChoices(); redraw(); });
        });
    [controls.paper, controls.landscape].forEach(function (c) {
      c.addEventListener('change', function () { readChoices(); applyPaper(); redraw(); });
    });
    controls.names.addEventListener('change', function () {
      MorvelaChoices.saveNames(controls.names.value);
      if (readNames(controls.names.value, '名簿') && shown && shown.kind === 'run') redraw();
    });
    controls.namesFile.addEventListener('change', function () {
      if (controls.namesFile.files.length > 0) readNamesFile(controls.namesFile.files[0]);
    });
    document.getElementById('names-clear').addEventListener('click', function () {
      controls.names.value = '';
      MorvelaChoices.saveNames('');
      controls.namesFile.value = '';
      readNames('', '名簿');
      say('名簿を消しました。絵を押すと「枚数」の数だけ作ります。');
    });
    document.getElementById('reprint-sheet').addEventListener('click', function () { reprintFromField(false); });
    document.getElementById('reprint-key').addEventListener('click', function () { reprintFromField(true); });
    controls.reprintCode.addEventListener('keydown', function (e) {
      if (e.key === 'Enter') reprintFromField(false);
    });
    document.getElementById('print').addEventListener('click', printSheets);
    controls.stop.addEventListener('click', function () { stopAsked = true; });
    // Printed from the browser's own menu too: a long run's part is drawn first.
    window.addEventListener('beforeprint', prepareLongRunPrint);
    window.addEventListener('afterprint', endLongRunPrint);
    controls.level.addEventListener('change', levelChanged);
    controls.otherKinds.addEventListener('toggle', function () {
      if (controls.otherKinds.open && setUp) showSample(kindNamed(choices.kind));
    });
    // Printed, from 印刷 or the browser's own menu, the glyphs are pictures.
    window.addEventListener('beforeprint', function () { MorvelaDrawing.picturesForPaper(view); });
    window.addEventListener('hashchange', function () {
      var linked = linkedCode();
      if (linked && core) showLinked(linked);
    });
    keyViewButton.addEventListener('click', openKeyView);
  }

  // Each picture's words, as the core names its sheet type, shown when the
  // pointer rests on it.
  function nameButtons() {
    kinds.forEach(function (type) {
      typeButtons.forEach(function (b) { if (b.dataset.type === type.name) b.title = type.heading; });
    });
  }

  // The core's kinds on the page, and the kept choices fitted to them. The
  // sheets of a kind of ほかの筆算 open its section.
  function offerKinds() {
    kinds = JSON.parse(coreText('sheetTypes', []));
    var limits = JSON.parse(coreText('limits', []));
    MorvelaChoices.setMostSheets(limits.sheets);
    controls.sheets.max = String(limits.sheets);
    MorvelaChoices.fitted(choices, core, kinds, papers.papers);
    MorvelaChoices.save(choices);
    nameButtons();
    var operations = JSON.parse(coreText('operations', []));
    fillKindList(operations);
    reviewSection = MorvelaReviews.attach(core, kinds, operations, function (review) {
      readChoices();
      setLink(null);
      showRun(newSeed(), review);
    });
    fillPaperList();
    showKind();
    showCounts();
    showChoices();
    applyPaper();
    if (!isButtonType(choices.type)) controls.otherKinds.open = true;
  }

  // The controls the core fills (its kinds, papers, counts and levels), and
  // the kept choices fitted to them: once, after the first sheet.
  var setUp = false;
  function setUpOnce() {
    if (setUp) return;
    setUp = true;
    offerKinds();
  }

  // ---- Offline: once the first sheets are drawn, the browser is asked to
  // keep every file of the page (service-worker.js), so that from then on it
  // opens, prints and shows a key with no network. A folder opened from disk
  // needs none.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !/^https?:$/.test(window.location.protocol)) return;
    navigator.serviceWorker.register('service-worker.js').catch(function () {
      // Refused (a policy, a private window): the page works on line as before.
    });
  }

  // ---- Start.

  // The core, started by its own script as soon as it has run
  // (window.morvelaCore); a script not run yet is waited for, until the
  // page has loaded. Fails with null when there is none.
  function coreComing() {
    if (window.morvelaCore) return window.morvelaCore;
    var script = document.querySelector('script[src="morvela-core.js"]');
    return new Promise(function (resolve, reject) {
      var settled = function () {
        if (window.morvelaCore) resolve(window.morvelaCore);
        else reject(null);
      };
      if (script) {
        script.addEventListener('load', settled);
        script.addEventListener('error', settled);
      }
      window.addEventListener('load', settled);
    });
  }

  function start() {
    controls.names.value = MorvelaChoices.loadNames();
    showChoices();
    wire();
    setReady(false);
    coreComing().then(firstSheet, function (error) {
      if (error === null) fail('ページのファイル（morvela-core.js）が見つかりません。ページのフォルダーをまるごと置いてください。');
      else fail('このブラウザーではプリントを作れません。（' + error + '）');
    }).then(keepForOffline);
  }

  // The first sheet as soon as the core has come.
  function firstSheet(module) {
    core = module;
    // The first sheet as the choices were kept, on its paper; the rest of
    // the page once it is on screen (setUpOnce).
    papers = JSON.parse(coreText('papers', []));
    applyPaper();
    // The class list kept from before.
    if (controls.names.value !== '') readNames(controls.names.value, '名簿');
    var linked = linkedCode();
    return linked ? showLinked(linked) : showRun(newSeed());
  }

  start();
})();
