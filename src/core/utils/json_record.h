#pragma once

#include "core/utils/json_list.h"
#include "core/utils/json_read.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// A record names its keys once, in a field list that both reads and writes it:
//
//   constexpr auto kLineFields = [](auto& line, auto& io) {
//     io("ticket_id", line.ticketId, JsonAs::id);
//     io("total_bet", line.totalBet);
//   };
//   readRecord<Line>(JsonRead(json, "ticket line"), kLineFields, error);
//   writeRecord(line, kLineFields);
//
// so a key cannot be read under one spelling and written under another. The member's type says
// how it reads (see JsonFieldReader); JsonAs picks among the readings where a type has several.
namespace tamvi {

enum class JsonAs {
  plain,
  textForm,    // QString: the text form of any value, a number as it was written
  scalarText,  // QString: the text form of a scalar, none for anything else, never a fault
  id,          // QString: a string, or a whole number as its exact digits
  truncated,   // int: any number within int, its fraction dropped
  asSent,      // QJsonValue: as the object holds it, undefined when absent
};

// Reads each field from `read`, keeping its first fault; an absent or null key leaves a plain
// member at its default and an optional one empty.
class JsonFieldReader {
 public:
  explicit JsonFieldReader(JsonRead& read) : read_(read) {}

  void operator()(const char* key, QJsonValue& v, JsonAs as = JsonAs::plain) {
    v = as == JsonAs::asSent ? read_.raw(key) : read_.any(key);
  }
  void operator()(const char* key, SentValue& v) { v = read_.sentOr(key, v); }
  void operator()(const char* key, std::optional<SentValue>& v) { v = read_.sent(key); }
  void operator()(const char* key, qint64& v) { v = read_.whole(key, v); }
  void operator()(const char* key, std::optional<qint64>& v) { v = read_.exactWhole(key); }
  void operator()(const char* key, std::optional<int>& v, JsonAs as = JsonAs::plain) {
    v = as == JsonAs::truncated ? read_.truncated(key) : read_.integer(key);
  }
  void operator()(const char* key, bool& v) { v = read_.booleanOr(key, v); }
  void operator()(const char* key, std::optional<bool>& v) { v = read_.boolean(key); }
  void operator()(const char* key, QString& v, JsonAs as = JsonAs::plain) {
    v = text(key, as).value_or(v);
  }
  void operator()(const char* key, std::optional<QString>& v, JsonAs as = JsonAs::plain) {
    v = text(key, as);
  }

  // A nested record, none when absent or null.
  template <typename T>
  void operator()(const char* key, std::optional<T>& v) {
    const std::optional<QJsonObject> object = read_.object(key);
    v = object ? nested<T>(*object, read_.twinObject(key)) : std::nullopt;
  }
  // A list of records; absent or null reads as empty.
  template <typename T>
  void operator()(const char* key, QList<T>& v) {
    v = list<T>(key).value_or(QList<T>());
  }
  // A list of records that may be missing as a whole.
  template <typename T>
  void operator()(const char* key, std::optional<QList<T>>& v) {
    v = list<T>(key);
  }

 private:
  std::optional<QString> text(const char* key, JsonAs as) {
    switch (as) {
      case JsonAs::textForm:
        return read_.textForm(key);
      case JsonAs::scalarText:
        return jsonScalarText(read_.any(key));
      case JsonAs::id:
        return read_.id(key);
      default:
        return read_.text(key);
    }
  }

  template <typename T>
  std::optional<T> nested(const QJsonObject& json, const QJsonObject& twin) {
    QString fault;
    std::optional<T> value;
    if constexpr (requires { T::fromJson(json, &fault, twin); }) {
      value = T::fromJson(json, &fault, twin);
    } else {
      value = T::fromJson(json, &fault);
    }
    if (!value) read_.fail(fault);
    return value;
  }

  template <typename T>
  std::optional<QList<T>> list(const char* key) {
    const std::optional<QJsonArray> rows = read_.objects(key);
    if (!rows) return std::nullopt;
    const QJsonArray twins = read_.twinArray(key);
    QList<T> out;
    out.reserve(rows->size());
    for (qsizetype i = 0; i < rows->size(); ++i) {
      std::optional<T> entry = nested<T>(rows->at(i).toObject(), twins.at(i).toObject());
      if (!entry) return std::nullopt;
      out.append(std::move(*entry));
    }
    return out;
  }

  JsonRead& read_;
};

// Writes each field back: an empty optional as null, except a nested record or list that is
// missing as a whole, which is left out.
class JsonFieldWriter {
 public:
  template <typename T>
  void operator()(const char* key, const T& value, JsonAs = JsonAs::plain) {
    if constexpr (requires { value.toJson(); }) {
      json_.insert(QLatin1String(key), value.toJson());
    } else if constexpr (requires { jsonArrayOf(value); }) {
      json_.insert(QLatin1String(key), jsonArrayOf(value));
    } else if constexpr (requires { value.has_value(); }) {
      if constexpr (
          requires { value->toJson(); } || requires { jsonArrayOf(*value); }) {
        if (value) (*this)(key, *value);
      } else {
        json_.insert(QLatin1String(key), orNull(value));
      }
    } else {
      json_.insert(QLatin1String(key), orNull(QJsonValue(value)));
    }
  }

  QJsonObject take() { return std::move(json_); }

 private:
  QJsonObject json_;
};

// Reads the fields of a T into `record`; the caller checks `read.ok()` (or ends with readDone).
template <typename T, typename Fields>
void readFields(JsonRead& read, T& record, const Fields& fields) {
  JsonFieldReader io(read);
  fields(record, io);
}

// A record read by its fields: none, with the first fault in `*error`, when one does not read.
template <typename T, typename Fields>
std::optional<T> readRecord(JsonRead read, const Fields& fields, QString* error) {
  T record;
  readFields(read, record, fields);
  return readDone(read, std::move(record), error);
}

template <typename T, typename Fields>
QJsonObject writeRecord(const T& record, const Fields& fields) {
  JsonFieldWriter io;
  fields(record, io);
  return io.take();
}

}  // namespace tamvi
