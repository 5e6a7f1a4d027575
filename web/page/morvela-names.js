'use strict';
// A class's names from a pasted list or a names file, read as the desktop
// program reads its names files: one name a line; of a CSV or tab-separated
// export each line's first field that is no number, a heading line skipped;
// names composed (NFC) and without control characters.
var MorvelaNames = (function () {
  var mostFileBytes = 4 * 1024 * 1024;
  var mostNames = 5000;
  var mostNameCharacters = 40;
  var headingWords = ['氏名', '名前', 'なまえ', '生徒名', '児童名'];

  function NamesError(message) { this.message = message; }

  function splitLines(text) { return text.split(/\r\n|\r|\n/); }

  // Without control characters but the tab that separates a table's fields,
  // and without invisible format characters (a byte-order mark, zero-width
  // spaces, direction overrides that would print a name reversed).
  function cleaned(line) {
    return line.replace(/[\p{Cc}\p{Cf}]/gu, function (c) { return c === '\t' ? c : ''; })
      .normalize('NFC').trim();
  }

  function hasPrintable(text) { return /[^\s\p{C}]/u.test(text); }

  function isNumber(field) { return /^\p{Nd}+$/u.test(field); }

  // The fields of a line; a field in double quotes may hold the separator,
  // and "" for a quote.
  function fieldsOf(line, separator) {
    var fields = [], field = '', quoted = false;
    for (var i = 0; i < line.length; ++i) {
      var c = line[i];
      if (quoted) {
        if (c === '"' && line[i + 1] === '"') { field += c; ++i; }
        else if (c === '"') quoted = false;
        else field += c;
      } else if (c === '"' && field.trim() === '') {
        quoted = true;
        field = '';
      } else if (c === separator) {
        fields.push(field.trim());
        field = '';
      } else {
        field += c;
      }
    }
    fields.push(field.trim());
    return fields;
  }

  // A tab wherever a line has one; a comma when every line with a name has
  // one; none for a plain list, whose names may hold commas.
  function separatorOf(lines) {
    var anyLine = false, everyComma = true;
    for (var i = 0; i < lines.length; ++i) {
      if (lines[i].indexOf('\t') >= 0) return '\t';
      if (!hasPrintable(lines[i])) continue;
      anyLine = true;
      everyComma = everyComma && lines[i].indexOf(',') >= 0;
    }
    return anyLine && everyComma ? ',' : null;
  }

  function hasNumber(fields) { return fields.some(isNumber); }

  function isHeadingWord(field) {
    var lower = field.toLowerCase();
    return headingWords.some(function (w) { return field.indexOf(w) >= 0; }) || lower === 'name' || lower === 'names';
  }

  // The first line of a table whose heading has no word for its names
  // column is its heading when it holds no number where the lines under it
  // are numbered.
  function isUnnamedHeading(fields, next) {
    return !hasNumber(fields) && next !== null && hasNumber(next);
  }

  // A line's fields; a plain list's line is one field, unquoted when it is
  // quoted as a whole.
  function fieldsOrLine(line, separator) { return fieldsOf(line, separator || '\0'); }

  // How many of the first lines may stand above a table's heading.
  var linesBeforeHeading = 3;

  // Where the names begin: after a heading line that names the column among
  // the first lines, with whatever stands above it (a class's title); else
  // at the top.
  function namesStart(lines, separator) {
    var seen = 0;
    for (var i = 0; i < lines.length && seen < linesBeforeHeading; ++i) {
      if (!hasPrintable(lines[i])) continue;
      ++seen;
      if (fieldsOrLine(lines[i], separator).some(isHeadingWord)) return i + 1;
    }
    return 0;
  }

  function nameOf(fields) {
    for (var i = 0; i < fields.length; ++i)
      if (fields[i] !== '' && !isNumber(fields[i])) return fields[i];
    return '';
  }

  // `where` names the list in messages: 「名簿ファイル「x.csv」」 or 「名簿」.
  function fromText(text, where) {
    var lines = splitLines(text).map(cleaned);
    var separator = separatorOf(lines);
    var start = namesStart(lines, separator);
    // A heading found by its words has been skipped; else the first line may
    // still be a heading without one.
    var names = [], first = start === 0;
    for (var i = start; i < lines.length; ++i) {
      if (!hasPrintable(lines[i])) continue;
      var fields = fieldsOrLine(lines[i], separator);
      if (first && separator) {
        first = false;
        var next = null;
        for (var j = i + 1; j < lines.length && next === null; ++j)
          if (hasPrintable(lines[j])) next = fieldsOf(lines[j], separator);
        if (isUnnamedHeading(fields, next)) continue;
      }
      first = false;
      var name = nameOf(fields);
      if (!hasPrintable(name)) continue;
      if (Array.from(name).length > mostNameCharacters)
        throw new NamesError(where + 'の ' + (i + 1) + ' 行目の名前が長すぎます（' + mostNameCharacters +
                             ' 文字まで）。長い名前は小さくなりすぎて読めません。短くしてください。');
      if (names.length === mostNames)
        throw new NamesError(where + 'の名前が多すぎます（' + mostNames + ' 人まで）。分けて作ってください。');
      names.push(name);
    }
    return names;
  }

  function decoded(bytes, encoding) {
    try {
      return new TextDecoder(encoding, { fatal: true }).decode(bytes);
    } catch (e) {
      return null;
    }
  }

  // The line of the first bytes that are neither UTF-8 nor Shift_JIS.
  function badLine(bytes) {
    var line = 1, start = 0;
    for (var i = 0; i <= bytes.length; ++i) {
      if (i < bytes.length && bytes[i] !== 0x0A && bytes[i] !== 0x0D) continue;
      var part = bytes.subarray(start, i);
      if (decoded(part, 'utf-8') === null && decoded(part, 'shift_jis') === null) return line;
      if (bytes[i] === 0x0D && bytes[i + 1] === 0x0A) ++i;
      start = i + 1;
      ++line;
    }
    return line;
  }

  // UTF-8 when it is valid UTF-8; else Shift_JIS as Windows writes it, the
  // usual export of a Japanese spreadsheet.
  function fromBytes(bytes, fileName) {
    var where = '名簿ファイル「' + fileName + '」';
    if (bytes.length > mostFileBytes)
      throw new NamesError(where + 'は大きすぎます（' + mostFileBytes / (1024 * 1024) +
                           ' MB まで）。名前を 1 行に 1 人ずつ書いたテキストファイルを選んでください。');
    var text = decoded(bytes, 'utf-8');
    if (text === null) text = decoded(bytes, 'shift_jis');
    if (text === null)
      throw new NamesError(where + 'の ' + badLine(bytes) + ' 行目は UTF-8 のテキストでもシフト JIS のテキストでもありません。' +
                           'UTF-8 かシフト JIS で保存し直してください。');
    var names = fromText(text, where);
    if (names.length === 0) throw new NamesError(where + 'に名前がありません。1 行に 1 人ずつ名前を書いてください。');
    return names;
  }

  return { fromText: fromText, fromBytes: fromBytes, NamesError: NamesError };
})();
