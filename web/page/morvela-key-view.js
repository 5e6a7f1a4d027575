'use strict';
// 答え合わせ: a pupil's view of a sheet's key on a tablet or a phone. One
// problem at a time, large, its working step by step as the key writes it;
// the problems, their working, the order of the steps and the answers all
// come from the core (keySteps), drawn here with the pictures and lines it
// gives; a list of the answers to tick.
var MorvelaKeyView = (function () {
  var placeWords = ['一', '十', '百', '千', '万', '十万', '百万'];
  var inks = { black: '#000', red: '#c80000' };

  function escaped(text) {
    return String(text).replace(/[&<>"]/g, function (c) {
      return { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' }[c];
    });
  }

  function markSvg(mark) {
    if (mark.glyph !== undefined) {
      var r = mark.rect;
      return '<image href="glyphs/' + escaped(mark.glyph) + '.png" x="' + r[0] + '" y="' + r[1] + '" width="' + r[2] +
             '" height="' + r[3] + '" preserveAspectRatio="none"/>';
    }
    return '<line x1="' + mark.from[0] + '" y1="' + mark.from[1] + '" x2="' + mark.to[0] + '" y2="' + mark.to[1] +
           '" stroke-width="' + mark.width + '" stroke="' + (inks[mark.color] || inks.black) + '"/>';
  }

  // Where a step's marks are, to ring the newest.
  function extentOf(marks) {
    var left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity;
    marks.forEach(function (m) {
      var xs = m.rect ? [m.rect[0], m.rect[0] + m.rect[2]] : [m.from[0], m.to[0]];
      var ys = m.rect ? [m.rect[1], m.rect[1] + m.rect[3]] : [m.from[1], m.to[1]];
      left = Math.min(left, xs[0], xs[1]);
      right = Math.max(right, xs[0], xs[1]);
      top = Math.min(top, ys[0], ys[1]);
      bottom = Math.max(bottom, ys[0], ys[1]);
    });
    return [left, top, right - left, bottom - top];
  }

  // The problem with its first `shown` steps, on a little room round its box.
  function problemSvg(problem, shown) {
    var box = problem.box, room = Math.round(Math.max(box[2], box[3]) * 0.08);
    var parts = ['<g data-step="0">' + problem.problem.map(markSvg).join('') + '</g>'];
    for (var k = 0; k < shown; ++k) {
      var marks = problem.steps[k].marks;
      if (k === shown - 1) {
        var e = extentOf(marks), pad = Math.round(room / 3);
        parts.push('<rect class="newest" x="' + (e[0] - pad) + '" y="' + (e[1] - pad) + '" width="' + (e[2] + 2 * pad) +
                   '" height="' + (e[3] + 2 * pad) + '" rx="' + pad + '" stroke-width="' + Math.max(1, Math.round(pad / 3)) +
                   '"/>');
      }
      parts.push('<g data-step="' + (k + 1) + '">' + marks.map(markSvg).join('') + '</g>');
    }
    return '<svg xmlns="http://www.w3.org/2000/svg" viewBox="' + (box[0] - room) + ' ' + (box[1] - room) + ' ' +
           (box[2] + 2 * room) + ' ' + (box[3] + 2 * room) + '" role="img" aria-hidden="true">' +
           '<g stroke-linecap="butt">' + parts.join('') + '</g></svg>';
  }

  function placeWord(place) { return (placeWords[place] || '') + 'の位'; }

  // What a step does, in the words of a lesson.
  function stepWords(problem, k) {
    var step = problem.steps[k], last = k === problem.steps.length - 1;
    var multiplies = problem.steps.some(function (s) { return s.role === 'partial'; });
    switch (step.role) {
      case 'carry': return placeWord(step.place) + 'へ くり上がり';
      case 'lending': return placeWord(step.place) + 'から 1 かりる';
      case 'partial': return 'かける数の' + placeWord(step.step) + 'を かける';
      case 'answer':
        if (multiplies) return 'たして 答え';
        return problem.steps.length === 1 || step.place === undefined ? '答え' : placeWord(step.place) + 'の答え';
      case 'quotient': return placeWord(step.place) + 'に 商をたてる';
      case 'step-product': return 'かける';
      case 'step-rest': return last ? 'ひく（あまり）' : 'ひいて おろす';
      case 'added': return '0 を書きたす';
      case 'moved-points': return '小数点をうつす';
    }
    return '';
  }

  function View(elements, say) {
    this.el = elements;
    this.say = say;
    this.key = null;      // the core's keySteps()
    this.problem = 0;
    this.shown = 0;       // steps shown of the problem
    this.onClose = null;
    this.wire();
  }

  View.prototype.wire = function () {
    var self = this, el = this.el;
    el.next.addEventListener('click', function () { self.next(); });
    el.back.addEventListener('click', function () { self.back(); });
    el.close.addEventListener('click', function () { self.close(); });
    el.root.addEventListener('keydown', function (e) {
      if (e.key === 'ArrowRight') self.next();
      if (e.key === 'ArrowLeft') self.back();
    });
    // A swipe to the left is 次へ, to the right もどる.
    var from = null;
    el.stage.addEventListener('pointerdown', function (e) { from = { x: e.clientX, y: e.clientY }; });
    el.stage.addEventListener('pointerup', function (e) {
      if (!from) return;
      var dx = e.clientX - from.x, dy = e.clientY - from.y;
      from = null;
      if (Math.abs(dx) < 40 || Math.abs(dx) < Math.abs(dy)) return;
      if (dx < 0) self.next(); else self.back();
    });
    el.stage.addEventListener('pointercancel', function () { from = null; });
  };

  // Opens the key the core gives; false when it gives none.
  View.prototype.open = function (key) {
    if (!key || !key.problems || key.problems.length === 0) return false;
    this.key = key;
    this.problem = 0;
    this.shown = 0;
    this.el.code.textContent = key.code;
    this.fillAnswers();
    this.el.root.hidden = false;
    document.body.classList.add('key-view-open');
    this.show();
    this.el.next.focus();
    return true;
  };

  View.prototype.isOpen = function () { return !this.el.root.hidden; };

  View.prototype.close = function () {
    this.el.root.hidden = true;
    document.body.classList.remove('key-view-open');
    if (this.onClose) this.onClose();
  };

  View.prototype.fillAnswers = function () {
    var self = this;
    var items = this.key.problems.map(function (p, i) {
      var item = document.createElement('li');
      var tick = document.createElement('label');
      tick.className = 'tick';
      var box = document.createElement('input');
      box.type = 'checkbox';
      box.setAttribute('aria-label', p.number + ' あっていた');
      tick.appendChild(box);
      var go = document.createElement('button');
      go.type = 'button';
      go.className = 'answer';
      go.dataset.problem = String(i);
      go.innerHTML = '<span class="number">' + escaped(p.number) + '</span> ' + escaped(p.answer);
      go.addEventListener('click', function () { self.goTo(i, 0); });
      item.appendChild(tick);
      item.appendChild(go);
      return item;
    });
    this.el.answers.replaceChildren.apply(this.el.answers, items);
  };

  View.prototype.goTo = function (problem, shown) {
    this.problem = problem;
    this.shown = shown;
    this.show();
  };

  View.prototype.current = function () { return this.key.problems[this.problem]; };

  // A step further: the next step, or the next problem from its start.
  View.prototype.next = function () {
    if (!this.key) return;
    if (this.shown < this.current().steps.length) this.goTo(this.problem, this.shown + 1);
    else if (this.problem + 1 < this.key.problems.length) this.goTo(this.problem + 1, 0);
  };

  // A step back: the step before, or the end of the problem before.
  View.prototype.back = function () {
    if (!this.key) return;
    if (this.shown > 0) this.goTo(this.problem, this.shown - 1);
    else if (this.problem > 0) this.goTo(this.problem - 1, this.key.problems[this.problem - 1].steps.length);
  };

  View.prototype.show = function () {
    var p = this.current(), el = this.el, count = p.steps.length;
    el.stage.innerHTML = problemSvg(p, this.shown);
    el.stage.dataset.problem = String(this.problem);
    el.stage.dataset.shown = String(this.shown);
    el.number.textContent = p.number;
    el.progress.textContent = this.shown + ' / ' + count;
    el.caption.textContent = this.shown === 0 ? '「次へ」で 1 つずつ書いていきます。'
                           : this.shown === count ? stepWords(p, this.shown - 1) + '。 答え ' + p.answer
                           : stepWords(p, this.shown - 1);
    el.back.disabled = this.problem === 0 && this.shown === 0;
    el.next.disabled = this.problem === this.key.problems.length - 1 && this.shown === count;
    Array.prototype.forEach.call(el.answers.querySelectorAll('button.answer'), function (b, i) {
      b.setAttribute('aria-current', i === this.problem ? 'true' : 'false');
    }, this);
  };

  return { View: View };
})();
