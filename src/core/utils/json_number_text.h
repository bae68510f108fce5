#pragma once

#include "core/utils/json_text.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace tamvi {

// A JSON value as it arrived: the value, and for a number the text it was written with, since
// QJsonDocument reads 100.0 as the integer 100. Reads as the QJsonValue it is everywhere else.
class SentValue : public QJsonValue {
 public:
  using QJsonValue::QJsonValue;
  SentValue(const QJsonValue& value) : QJsonValue(value) {}  // NOLINT: reads as its value
  SentValue(const QJsonValue& value, QString written)
      : QJsonValue(value), written_(std::move(written)) {}

  // The number's text as the server wrote it; "" when not known or not a number.
  const QString& writtenText() const { return written_; }
  bool operator==(const SentValue&) const = default;

 private:
  QString written_;
};

// The text form of a value as it arrived: a number as it was written when that is known.
std::optional<QString> jsonText(const SentValue& value);

// The JSON text `raw` read with every number replaced by the string of its literal ("100.0"
// stays "100.0"): the twin of the document's reading, to look the written form of a number up
// by the same keys and indices. Null when `raw` is not JSON.
QJsonValue jsonNumberTextTwin(const QByteArray& raw);

// `value` as it arrived, with its written text from `twin` (the same place in the twin).
SentValue sentValue(const QJsonValue& value, const QJsonValue& twin);

}  // namespace tamvi
