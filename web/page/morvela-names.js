'use strict';
// A class's names from a pasted list or a names file, read by the core's
// names reader (the desktop program's own) with the browser's decoder; here
// only what the page says when a list gives no names.
var MorvelaNames = (function () {
  function NamesError(message) { this.message = message; }

  // `where` names the list: 「名簿ファイル「x.csv」」 or 「名簿」.
  var problems = {
    'too-large': function (a, where) {
      return where + 'は大きすぎます（' + a.most + ' MB まで）。名前を 1 行に 1 人ずつ書いたテキストファイルを選んでください。';
    },
    'not-text': function (a, where) {
      return where + 'の ' + a.line + ' 行目は UTF-8 のテキストでもシフト JIS のテキストでもありません。' +
             'UTF-8 かシフト JIS で保存し直してください。';
    },
    'too-many-names': function (a, where) {
      return where + 'の名前が多すぎます（' + a.most + ' 人まで）。分けて作ってください。';
    },
    'name-too-long': function (a, where) {
      return where + 'の ' + a.line + ' 行目の名前が長すぎます（' + a.most +
             ' 文字まで）。長い名前は小さくなりすぎて読めません。短くしてください。';
    },
    'no-names': function (a, where) { return where + 'に名前がありません。1 行に 1 人ずつ名前を書いてください。'; },
  };

  // The core's answer: its names, or a NamesError in the page's words.
  function namesOf(read, where) {
    if (read.names) return read.names;
    var said = problems[read.reason];
    throw new NamesError(said ? said(read, where) : where + 'を読めませんでした。（' + read.error + '）');
  }

  // A list typed or pasted; an empty list is no class set.
  function fromText(core, text, where) {
    var read = JSON.parse(core.namesFromText(text));
    if (read.reason === 'no-names') return [];
    return namesOf(read, where);
  }

  // A names file's bytes, UTF-8 or Shift_JIS.
  function fromBytes(core, bytes, fileName) {
    return namesOf(JSON.parse(core.namesFromBytes(bytes)), '名簿ファイル「' + fileName + '」');
  }

  return { fromText: fromText, fromBytes: fromBytes, NamesError: NamesError };
})();
