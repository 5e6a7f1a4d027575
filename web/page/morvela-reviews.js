'use strict';
// まとめプリント on the page: a ready-made review of the core's, or one's own
// composed part by part (大問: a kind, a level, a count; added, removed,
// moved), kept in the browser's local storage under a name and as a file to
// download and open again. Which reviews there are, what a file holds and
// what keeps a review from printing, the core says; here are only the
// page's words.
var MorvelaReviews = (function () {
  var chosenKey = 'morvela.review';   // the review chosen last: {ready, largePrint} or {own: {name, parts}}
  var keptKey = 'morvela.reviews';    // one's own reviews kept by name: {NAME: [[kind, level, count], …]}
  var newPart = ['add-3-3', 'mixed', 4];

  // What keeps a review from printing, in the page's words, by the core's reason.
  function problemText(problem, kindLabel) {
    switch (problem.reason) {
      case 'no-parts': return '大問を 1 つ以上加えてください。';
      case 'too-many-parts': return '大問は ' + problem.most + ' つまでです。';
      case 'no-such-kind':
      case 'no-such-level': return '大問 ' + (problem.part + 1) + ' のレベルは、その筆算にはありません。';
      case 'part-count': return '大問 ' + (problem.part + 1) + ' の題数は 1〜' + problem.most + ' 題です。';
      case 'too-many-problems':
        if (problem.most === 40) return '問題は合わせて ' + problem.most + ' 題までです。';
        return kindLabel(problem.kind) + ' の入るまとめは、1 枚のプリントと同じく合わせて ' + problem.most + ' 題までです。';
      case 'no-room':
        return '大問が多く、B5 の用紙ではマス目が ' + (problem.cell / 10).toFixed(1) +
               ' mm と小さくなりすぎます（6 mm 以上がいります）。大問か題数を減らしてください。';
      default: return 'このまとめは印刷できません。';
    }
  }

  function readStorage(key, fallback) {
    try {
      var value = JSON.parse(window.localStorage.getItem(key) || 'null');
      return value && typeof value === 'object' ? value : fallback;
    } catch (e) {
      return fallback;
    }
  }

  // Storage may be refused: the page works on without keeping anything.
  function writeStorage(key, value) {
    try {
      window.localStorage.setItem(key, JSON.stringify(value));
    } catch (e) {
      // Nothing is kept.
    }
  }

  function isPart(part) {
    return Array.isArray(part) && part.length === 3 && typeof part[0] === 'string' && typeof part[1] === 'string' &&
           typeof part[2] === 'number';
  }

  function option(value, text) {
    var o = document.createElement('option');
    o.value = value;
    o.textContent = text;
    return o;
  }

  function button(text, label, act) {
    var b = document.createElement('button');
    b.type = 'button';
    b.textContent = text;
    b.setAttribute('aria-label', label);
    b.addEventListener('click', act);
    return b;
  }

  // Wires the section's controls. `make(review)` makes the sheets of a
  // review as a request's `review` says it.
  function attach(core, kinds, operations, make) {
    var section = {
      review: document.getElementById('review'),
      large: document.getElementById('review-large'),
      parts: document.getElementById('review-parts'),
      add: document.getElementById('review-add'),
      name: document.getElementById('review-name'),
      keep: document.getElementById('review-keep'),
      download: document.getElementById('review-download'),
      kept: document.getElementById('review-kept'),
      forget: document.getElementById('review-forget'),
      file: document.getElementById('review-file'),
      problem: document.getElementById('review-problem'),
      make: document.getElementById('make-review'),
    };
    var reviews = JSON.parse(core.reviews());
    var own = { name: '', parts: [newPart.slice()] };
    var chosen = readStorage(chosenKey, {});
    if (chosen.own && Array.isArray(chosen.own.parts) && chosen.own.parts.every(isPart)) {
      own = { name: typeof chosen.own.name === 'string' ? chosen.own.name : '', parts: chosen.own.parts };
    }

    function kindNamed(name) { return kinds.filter(function (k) { return k.name === name; })[0] || null; }
    function kindLabel(name) {
      var kind = kindNamed(name);
      if (!kind) return name;
      // Under the group that lists it: たし算, or 小数のたし算.
      var group = operations.filter(function (o) { return o.kinds.indexOf(name) >= 0; })[0];
      return (group ? group.words + '　' : '') + kind.label;
    }
    function readyNamed(name) { return reviews.ready.filter(function (r) { return r.name === name; })[0] || null; }

    // The review shown: a ready-made one, or one's own.
    function current() {
      var ready = readyNamed(section.review.value);
      if (ready) return { ready: ready.name, largePrint: section.large.checked };
      return { parts: own.parts };
    }

    function partsShown() {
      var ready = readyNamed(section.review.value);
      if (ready) return section.large.checked ? ready.largeParts : ready.parts;
      return own.parts;
    }

    function remember() {
      var review = current();
      writeStorage(chosenKey, review.ready ? { ready: review.ready, largePrint: review.largePrint, own: own }
                                           : { own: own });
    }

    // A change of a ready-made review's parts makes them one's own.
    function edited(parts) {
      own.parts = parts;
      section.review.value = '';
      showReview();
    }

    function kindSelect(part, at, parts) {
      var select = document.createElement('select');
      select.setAttribute('aria-label', '大問 ' + (at + 1) + ' の種類');
      operations.forEach(function (operation) {
        var group = document.createElement('optgroup');
        group.label = operation.words;
        operation.kinds.forEach(function (name) { group.appendChild(option(name, kindNamed(name).label)); });
        select.appendChild(group);
      });
      select.value = part[0];
      select.addEventListener('change', function () {
        var copy = parts.map(function (p) { return p.slice(); });
        copy[at][0] = select.value;
        // The level kept where the new kind has it.
        copy[at][1] = JSON.parse(core.offered(select.value, part[1], part[2])).level;
        edited(copy);
      });
      return select;
    }

    function levelSelect(part, at, parts) {
      var select = document.createElement('select');
      select.setAttribute('aria-label', '大問 ' + (at + 1) + ' のレベル');
      (kindNamed(part[0]) || { levels: [] }).levels.forEach(function (l) { select.appendChild(option(l.name, l.words)); });
      select.value = part[1];
      select.addEventListener('change', function () {
        var copy = parts.map(function (p) { return p.slice(); });
        copy[at][1] = select.value;
        edited(copy);
      });
      return select;
    }

    function countInput(part, at, parts) {
      var input = document.createElement('input');
      input.type = 'number';
      input.min = '1';
      input.max = String(reviews.mostPartProblems);
      input.step = '1';
      input.value = String(part[2]);
      input.setAttribute('aria-label', '大問 ' + (at + 1) + ' の題数');
      input.addEventListener('change', function () {
        var copy = parts.map(function (p) { return p.slice(); });
        copy[at][2] = Math.floor(Number(input.value)) || 0;
        edited(copy);
      });
      return input;
    }

    function partRow(part, at, parts) {
      var row = document.createElement('tr');
      var cells = [document.createTextNode(String(at + 1)), kindSelect(part, at, parts), levelSelect(part, at, parts),
                   countInput(part, at, parts)];
      var move = document.createElement('span');
      var moved = function (by) {
        return function () {
          var copy = parts.map(function (p) { return p.slice(); });
          var other = copy[at + by];
          copy[at + by] = copy[at];
          copy[at] = other;
          edited(copy);
        };
      };
      var up = button('上へ', '大問 ' + (at + 1) + ' を上へ', moved(-1));
      var down = button('下へ', '大問 ' + (at + 1) + ' を下へ', moved(1));
      var remove = button('けす', '大問 ' + (at + 1) + ' をけす', function () {
        edited(parts.filter(function (p, i) { return i !== at; }).map(function (p) { return p.slice(); }));
      });
      up.disabled = at === 0;
      down.disabled = at + 1 === parts.length;
      remove.disabled = parts.length === 1;
      [up, down, remove].forEach(function (b) { move.appendChild(b); });
      cells.push(move);
      cells.forEach(function (c) {
        var cell = document.createElement('td');
        cell.appendChild(c);
        row.appendChild(cell);
      });
      return row;
    }

    function showProblem() {
      var problem = JSON.parse(core.reviewProblem(JSON.stringify(current())));
      var text = problem.ok ? '' : problemText(problem, kindLabel);
      section.problem.textContent = text;
      section.make.disabled = text !== '';
      return text;
    }

    function showReview() {
      var ready = readyNamed(section.review.value);
      section.large.disabled = !ready;
      if (!ready) section.large.checked = false;
      section.name.disabled = !!ready;
      section.name.value = ready ? '' : own.name;
      var parts = partsShown();
      section.parts.replaceChildren.apply(section.parts, parts.map(function (part, at) { return partRow(part, at, parts); }));
      section.add.disabled = parts.length >= reviews.mostParts;
      showProblem();
      remember();
    }

    function showKept() {
      var kept = readStorage(keptKey, {});
      var listed = [option('', kept && Object.keys(kept).length > 0 ? '（選んでください）' : '（まだありません）')];
      Object.keys(kept).sort().forEach(function (name) { listed.push(option(name, name)); });
      section.kept.replaceChildren.apply(section.kept, listed);
      section.forget.disabled = true;
    }

    function say(text) { section.problem.textContent = text; }

    function openOwn(review) {
      own = { name: review.name, parts: review.parts };
      section.review.value = '';
      showReview();
    }

    // ---- The controls.

    section.review.replaceChildren.apply(section.review, reviews.ready.map(function (r) {
      return option(r.name, r.words);
    }).concat([option('', '自分で作る')]));
    section.review.value = chosen.own && !chosen.ready ? '' : (readyNamed(chosen.ready) ? chosen.ready : reviews.ready[0].name);
    section.large.checked = chosen.largePrint === true && !!readyNamed(section.review.value);
    section.review.addEventListener('change', showReview);
    section.large.addEventListener('change', showReview);
    section.add.addEventListener('click', function () {
      edited(partsShown().map(function (p) { return p.slice(); }).concat([newPart.slice()]));
    });
    section.name.addEventListener('input', function () {
      own.name = section.name.value;
      remember();
    });
    section.keep.addEventListener('click', function () {
      var name = section.name.value.trim();
      if (!readyNamed(section.review.value) && name === '') {
        say('保存するまとめの名前を入れてください。');
        section.name.focus();
        return;
      }
      var parts = partsShown();
      if (readyNamed(section.review.value)) name = readyNamed(section.review.value).words;
      var kept = readStorage(keptKey, {});
      kept[name] = parts;
      writeStorage(keptKey, kept);
      showKept();
      say('まとめ「' + name + '」をこのブラウザーに保存しました。');
    });
    section.kept.addEventListener('change', function () {
      var kept = readStorage(keptKey, {});
      var parts = kept[section.kept.value];
      section.forget.disabled = !parts;
      if (Array.isArray(parts) && parts.every(isPart)) openOwn({ name: section.kept.value, parts: parts });
    });
    section.forget.addEventListener('click', function () {
      var kept = readStorage(keptKey, {});
      var name = section.kept.value;
      delete kept[name];
      writeStorage(keptKey, kept);
      showKept();
      say('保存したまとめ「' + name + '」を消しました。');
    });
    section.download.addEventListener('click', function () {
      var name = readyNamed(section.review.value) ? readyNamed(section.review.value).words : own.name;
      var written = JSON.parse(core.writeReviewFile(JSON.stringify({ name: name, parts: partsShown() })));
      if (written.error) {
        say('このまとめはファイルに保存できません。' + (showProblem() || ''));
        return;
      }
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([written.text], { type: 'text/plain;charset=utf-8' }));
      link.download = (name || 'まとめ') + '.txt';
      link.id = 'review-downloaded';
      link.hidden = true;
      var before = document.getElementById('review-downloaded');
      if (before) before.remove();
      document.body.appendChild(link);
      link.click();
    });
    section.file.addEventListener('change', function () {
      var file = section.file.files[0];
      if (!file) return;
      file.text().then(function (text) {
        var read = JSON.parse(core.readReviewFile(text));
        if (read.error) {
          say('まとめファイル「' + file.name + '」を読めませんでした。' +
              (read.line > 0 ? read.line + ' 行目が読めません。' : 'まとめプリントで保存したファイルを選んでください。'));
          return;
        }
        openOwn(read);
        say('まとめファイル「' + file.name + '」を開きました。');
      }, function () {
        say('まとめファイル「' + file.name + '」を読めませんでした。');
      });
    });
    section.make.addEventListener('click', function () {
      if (showProblem() === '') make(current());
    });
    showKept();
    showReview();
    return { current: current, button: section.make };
  }

  return { attach: attach, problemText: problemText };
})();
