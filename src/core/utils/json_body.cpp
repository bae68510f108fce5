/*
 * Builds JSON text whose members keep the order they were inserted in, which a QJsonObject does
 * not. Each value holds both its QJsonValue and its finished text, made once at construction, so
 * writing a body only joins texts and turning it into an object only gathers values. Nested data
 * recurses: jsonWritten() hands an object to JsonBody, whose members come back through
 * jsonWritten().
 */
#include "core/utils/json_body.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tamvi {
namespace {

// The two-character escape of a byte, when JSON has one.
const char* shortEscape(unsigned char byte) {
  switch (byte) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\b':
      return "\\b";
    case '\f':
      return "\\f";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      return nullptr;
  }
}

// Escaped byte by byte: every byte JSON wants escaped is ASCII, and no byte of a multi-byte
// UTF-8 sequence is.
QByteArray quoted(const QString& text) {
  static const char kHex[] = "0123456789abcdef";
  const QByteArray utf8 = text.toUtf8();
  QByteArray out;
  out.reserve(utf8.size() + 2);
  out += '"';
  for (const char c : utf8) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass the test below
    // 0x20; unsigned, it is 195 and is copied.
    const auto byte = static_cast<unsigned char>(c);
    if (const char* escape = shortEscape(byte)) {
      out += escape;
    } else if (byte < 0x20) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

QByteArray number(const QJsonValue& value) {
  // JSON has no NaN nor infinity (and toInteger would make a number of them).
  const double d = value.toDouble();
  if (!std::isfinite(d)) return QByteArrayLiteral("null");
  // The reader and the integer constructors keep integers as qint64: their digits are taken
  // from there, since a double drops those above 2^53 (ids). A whole double in range converts
  // exactly as well.
  const qint64 whole = value.toInteger(0);
  // Two defaults tell a true zero from a failed conversion: 0.5 gives 0 and then 1, so it goes on
  // to the decimal forms, while 0 gives 0 both times and is written here.
  if (whole != 0 || value.toInteger(1) == 0) return QByteArray::number(whole);
  // Never an exponent: a server may read only plain decimals.
  if (d == std::trunc(d)) return QByteArray::number(d, 'f', 0);
  // The shortest digits that read back as the same double: 0.1 stays 0.1, and 1e-7 becomes
  // 0.0000001.
  return QByteArray::number(d, 'f', QLocale::FloatingPointShortest);
}

QByteArray members(const std::vector<std::pair<QString, JsonBody::Value>>& list) {
  QByteArray out = "{";
  for (const auto& [key, value] : list) {
    // A size above 1 means a member already follows the opening brace, so an empty list gives {}
    // and no comma trails.
    if (out.size() > 1) out += ',';
    out += quoted(key);
    out += ':';
    out += value.text();
  }
  out += '}';
  return out;
}

}  // namespace

QByteArray jsonWritten(const QJsonValue& value) {
  switch (value.type()) {
    case QJsonValue::Bool:
      return value.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    case QJsonValue::Double:
      return number(value);
    case QJsonValue::String:
      return quoted(value.toString());
    case QJsonValue::Array: {
      QByteArray out = "[";
      for (const QJsonValue& item : value.toArray()) {
        if (out.size() > 1) out += ',';
        out += jsonWritten(item);
      }
      out += ']';
      return out;
    }
    // Members come out in the order the QJsonObject iterates them, as its insertion order is not
    // known here.
    case QJsonValue::Object:
      return JsonBody(value.toObject()).toJson();
    case QJsonValue::Null:
    case QJsonValue::Undefined:
      break;
  }
  return QByteArrayLiteral("null");
}

JsonBody::Value::Value(std::nullptr_t) : Value(QJsonValue(QJsonValue::Null)) {}
JsonBody::Value::Value(bool flag) : Value(QJsonValue(flag)) {}
JsonBody::Value::Value(double number) : Value(QJsonValue(number)) {}
// Without this overload a string literal would convert to bool and be written as true.
JsonBody::Value::Value(const char* text) : Value(QJsonValue(QString::fromUtf8(text))) {}
JsonBody::Value::Value(const QString& text) : Value(QJsonValue(text)) {}
// The constructors for plain values all end here, so their text is made by the same rules.
JsonBody::Value::Value(const QJsonValue& value) : Value(value, jsonWritten(value)) {}
JsonBody::Value::Value(const QJsonObject& object) : Value(QJsonValue(object)) {}
JsonBody::Value::Value(const QJsonArray& array) : Value(QJsonValue(array)) {}
// Takes the body's own text; writing it again from toObject() would lose the member order.
JsonBody::Value::Value(const JsonBody& body) : Value(body.toObject(), body.toJson()) {}

// Text and array are built side by side, for the same reason: each body's order survives only in
// its text.
JsonBody::Value::Value(const QList<JsonBody>& bodies) {
  QJsonArray array;
  text_ = "[";
  for (const JsonBody& body : bodies) {
    if (text_.size() > 1) text_ += ',';
    text_ += body.toJson();
    array.append(body.toObject());
  }
  text_ += ']';
  json_ = array;
}

JsonBody::JsonBody(std::initializer_list<std::pair<QString, Value>> members) {
  for (const auto& [key, value] : members) insert(key, value);
}

JsonBody::JsonBody(const QJsonObject& object) {
  for (auto it = object.begin(); it != object.end(); ++it) insert(it.key(), QJsonValue(*it));
}

// A key already present keeps its place and takes the new value: a=1, b=2, then a=3 is written as
// a=3, b=2. The initializer list goes through here too, so its duplicates end the same way.
void JsonBody::insert(const QString& key, const Value& value) {
  const auto it = std::find_if(members_.begin(), members_.end(),
                               [&key](const auto& member) { return member.first == key; });
  if (it != members_.end()) {
    it->second = value;
  } else {
    members_.emplace_back(key, value);
  }
}

QJsonValue JsonBody::value(const QString& key) const {
  for (const auto& [name, value] : members_) {
    if (name == key) return value.json();
  }
  // Undefined marks a missing key, apart from a key that holds null.
  return QJsonValue(QJsonValue::Undefined);
}

QStringList JsonBody::keys() const {
  QStringList out;
  for (const auto& member : members_) out << member.first;
  return out;
}

// For callers that need Qt's type; the insertion order is lost in it.
QJsonObject JsonBody::toObject() const {
  QJsonObject out;
  for (const auto& [key, value] : members_) out.insert(key, value.json());
  return out;
}

QByteArray JsonBody::toJson() const { return members(members_); }

}  // namespace tamvi
