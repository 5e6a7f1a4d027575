/*
 * Wraps a QJsonValue for reading: Parse makes the root, and the two operator[] step to a member or
 * an element, each as a new wrapper. A missing one is undefined rather than an error, so lookups
 * can be chained and the result tested afterwards.
 */
#pragma once
// Qt's JSON as the request reader asks for it (web/core/request_reader.h), in
// place of the browser's JSON.parse outside the browser.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <string>
#include <utility>
#include <vector>

namespace morvela {

class QtJson {
public:
  explicit QtJson(QJsonValue value) : value_(std::move(value)) {}
  // The JSON text's value; undefined when it is no JSON.
  static QtJson Parse(const QByteArray& text) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) return QtJson(QJsonValue(QJsonValue::Undefined));
    if (document.isObject()) return QtJson(document.object());
    if (document.isArray()) return QtJson(document.array());
    // Text that parsed but is neither object nor array becomes null, which keeps it apart from the
    // undefined of a failed parse.
    return QtJson(QJsonValue(QJsonValue::Null));
  }

  bool IsUndefined() const { return value_.isUndefined(); }
  bool IsNull() const { return value_.isNull(); }
  bool IsArray() const { return value_.isArray(); }
  bool IsObject() const { return value_.isObject(); }
  bool IsNumber() const { return value_.isDouble(); }
  bool IsString() const { return value_.isString(); }
  bool IsTrue() const { return value_.isBool() && value_.toBool(); }
  bool IsFalse() const { return value_.isBool() && !value_.toBool(); }
  // Gives 0 for a value that is no number, so only IsNumber tells that from a real 0.
  double Number() const { return value_.toDouble(); }
  std::string String() const { return value_.toString().toStdString(); }
  unsigned Length() const { return static_cast<unsigned>(value_.toArray().size()); }
  // Keys come in Qt's sorted order, not the text's; a value that is no object has none.
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const QString& key : value_.toObject().keys()) keys.push_back(key.toStdString());
    return keys;
  }
  QtJson operator[](const char* field) const {
    return QtJson(value_.isObject() ? value_.toObject().value(QLatin1String(field)) : QJsonValue(QJsonValue::Undefined));
  }
  // Index 3 of a three-element array is undefined, as is any index into a value that is no array,
  // since toArray is then empty.
  QtJson operator[](unsigned index) const {
    const QJsonArray array = value_.toArray();
    return QtJson(index < static_cast<unsigned>(array.size()) ? array.at(index) : QJsonValue(QJsonValue::Undefined));
  }

private:
  QJsonValue value_;
};

} // namespace morvela
