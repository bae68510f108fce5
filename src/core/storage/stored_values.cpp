/*
 * Checks values read back from the preference store against the exact form expected and rejects
 * the rest without trying to convert or repair them. Callers choose what to use instead.
 */
#include "core/storage/stored_values.h"

#include <QUuid>

namespace tamvi {

std::optional<bool> storedSwitch(const QVariant& value) {
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  const QString text = value.toString();
  // Exact and case-sensitive: "True" gives none.
  if (text == QLatin1String("true")) return true;
  if (text == QLatin1String("false")) return false;
  return std::nullopt;
}

bool isDeviceIdForm(const QString& text) {
  constexpr qsizetype kUuidLength = 36;  // 8-4-4-4-12 hex digits
  if (text.size() != kUuidLength) return false;
  const QUuid uuid = QUuid::fromString(text);
  // Parsing also accepts upper case, so the text is compared with the UUID written back, which is
  // lower case.
  return !uuid.isNull() && uuid.version() == QUuid::Random && uuid.variant() == QUuid::DCE &&
         uuid.toString(QUuid::WithoutBraces) == text;
}

std::optional<QString> storedLine(const QVariant& value, qsizetype maxLength) {
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  const QString text = value.toString();
  // The limit is inclusive: with 256, a text of 256 passes and one of 257 does not.
  if (text.size() > maxLength) return std::nullopt;
  for (const QChar c : text) {
    // Tab, carriage return and line feed are control characters; the two Unicode separators have
    // categories of their own and need their own tests.
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator) {
      return std::nullopt;
    }
  }
  return text;
}

}  // namespace tamvi
