#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "core/utils/json_number_text.h"

#include <optional>

namespace tamvi::cards {

// The strict reader of the card games' records: a present value of the wrong JSON type makes the
// whole record unreadable (the first fault is kept); a missing or null key gives the default.
class CardJsonRead {
 public:
  // `twin` is the same object with its numbers as their written text (jsonNumberTextTwin), so
  // values kept as sent keep that text; empty when not known.
  explicit CardJsonRead(const QJsonObject& object, const QJsonObject& twin = {})
      : object_(object), twin_(twin) {}

  // A JSON integer (a number without a fraction, within 53 bits).
  qint64 whole(const char* key, qint64 fallback = 0);
  QString text(const char* key, const QString& fallback = {});
  bool flag(const char* key, bool fallback = false);
  // The value as it arrived; null for a missing key.
  SentValue asSent(const char* key, const SentValue& fallback = QJsonValue(0)) const;
  // The text form of any value ("" for missing or null).
  QString textForm(const char* key) const;
  // An array whose elements are all objects; empty for missing or null.
  QJsonArray objects(const char* key);

  std::optional<QString> optText(const char* key);
  std::optional<bool> optFlag(const char* key);
  std::optional<SentValue> optAsSent(const char* key) const;
  // The twin of a member that holds an array or an object (empty when not known).
  QJsonArray twinArray(const char* key) const { return twin_.value(QLatin1String(key)).toArray(); }
  QJsonObject twinObject(const char* key) const {
    return twin_.value(QLatin1String(key)).toObject();
  }
  std::optional<QString> optTextForm(const char* key) const;

  bool present(const char* key) const;
  void fail(const QString& what) {
    if (error_.isEmpty()) error_ = what;
  }
  bool ok() const { return error_.isEmpty(); }
  const QString& error() const { return error_; }

  static bool isWhole(const QJsonValue& value);

 private:
  QJsonObject object_;
  QJsonObject twin_;
  QString error_;
};

}  // namespace tamvi::cards
