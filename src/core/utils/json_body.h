#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace tamvi {

// A request body: a JSON object that keeps its members in the order they are given, since the
// server documents each body's key order and QJsonObject sorts its keys. Written compact.
class JsonBody {
 public:
  // A member's value, written once when it is made.
  class Value {
   public:
    Value(std::nullptr_t);  // NOLINT: a value reads as what it holds
    Value(bool flag);       // NOLINT
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T number)
        : Value(QJsonValue(qint64(number))) {}  // NOLINT
    Value(double number);                       // NOLINT
    Value(const char* text);                    // NOLINT
    Value(const QString& text);                 // NOLINT
    Value(const QJsonValue& value);             // NOLINT
    Value(const QJsonObject& object);           // NOLINT: in Qt's key order
    Value(const QJsonArray& array);             // NOLINT
    Value(const JsonBody& body);                // NOLINT
    Value(const QList<JsonBody>& bodies);       // NOLINT: an array of objects

    const QJsonValue& json() const { return json_; }
    const QByteArray& text() const { return text_; }

   private:
    Value(QJsonValue json, QByteArray text) : json_(std::move(json)), text_(std::move(text)) {}
    QJsonValue json_;
    QByteArray text_;
  };

  JsonBody() = default;
  JsonBody(std::initializer_list<std::pair<QString, Value>> members);
  JsonBody(const QJsonObject& object);  // NOLINT: in Qt's key order

  // Appends the member; a key already there keeps its place and takes the new value.
  void insert(const QString& key, const Value& value);
  // Undefined when the body has no such member.
  QJsonValue value(const QString& key) const;
  QStringList keys() const;
  bool isEmpty() const { return members_.empty(); }
  // The members for a reader; their order is lost.
  QJsonObject toObject() const;
  // The body as it is sent: compact JSON in the members' order, UTF-8.
  QByteArray toJson() const;

 private:
  std::vector<std::pair<QString, Value>> members_;
};

// Each record of `list` as its toBody() writes it.
template <typename T>
QList<JsonBody> jsonBodiesOf(const QList<T>& list) {
  QList<JsonBody> out;
  out.reserve(list.size());
  for (const T& entry : list) out.append(entry.toBody());
  return out;
}

// The JSON text of a value: strings escaped as JSON requires (quote, backslash and the control
// characters, nothing else), integers with every digit, whole doubles without a fraction or an
// exponent, other numbers in their shortest fixed form, and null for what JSON cannot hold
// (NaN, infinities, undefined). Objects in Qt's key order.
QByteArray jsonWritten(const QJsonValue& value);

}  // namespace tamvi
