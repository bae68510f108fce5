/*
 * Turns amounts and times from the server into display text while keeping the form they came in.
 * An amount is read into a value and a whole-or-real flag, and that flag later decides whether the
 * printed number must show a fraction. Both time functions first try the text as an ISO date and
 * time, then fall back to splitting it at blanks; a text of one piece that is not ISO comes back
 * unchanged.
 */
#include "features/card_games/presentation/card_text.h"

#include "core/utils/json_text.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace tamvi::cards {

std::optional<CardNumber> parseCardNumber(const SentValue& value) {
  if (value.isDouble() && !value.writtenText().isEmpty()) {
    // The written text goes in as a string, so the second call takes the string branch below and
    // recurses no further.
    return parseCardNumber(QJsonValue(value.writtenText()));
  }
  if (value.isDouble()) {
    const double v = value.toDouble();
    // Qt reads 100.0 as a whole number as well; a number keeps the form it reads back in.
    return CardNumber{v, std::floor(v) != v};
  }
  if (!value.isString()) return std::nullopt;
  const QString text = value.toString().trimmed();
  bool ok = false;
  const double v = text.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  const bool real = text.contains(QLatin1Char('.')) || text.contains(QLatin1Char('e')) ||
                    text.contains(QLatin1Char('E'));
  return CardNumber{v, real};
}

QString plainNumberText(const CardNumber& number) {
  // Below 9.0e15 a double holds whole numbers exactly and the cast to qint64 cannot overflow;
  // larger ones take the decimal path.
  if (!number.real && std::floor(number.value) == number.value &&
      std::fabs(number.value) < 9.0e15) {
    return QString::number(qint64(number.value));
  }
  QString text = QString::number(number.value, 'g', 17);
  // The shortest form that reads back as the same value.
  for (int digits = 1; digits <= 17; ++digits) {
    const QString candidate = QString::number(number.value, 'g', digits);
    if (candidate.toDouble() == number.value) {
      text = candidate;
      break;
    }
  }
  // 100.0 already reads back from one digit as "1e+02"; fixed notation makes that "100.0".
  if (text.contains(QLatin1Char('e'))) text = QString::number(number.value, 'f', 1);
  if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
  return text;
}

QString asReceivedText(const SentValue& value) {
  return jsonText(value).value_or(QStringLiteral("0"));
}

namespace {

std::optional<QDateTime> readDateTime(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  // Only the ISO form: a date with dashes, then a time.
  static const QRegularExpression isoDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}"));
  if (!isoDate.match(t).hasMatch()) return std::nullopt;
  QString iso = t;
  const int blank = iso.indexOf(QLatin1Char(' '));
  // Index 10 directly follows yyyy-MM-dd, so only a blank between date and time becomes the T of
  // the ISO form.
  if (blank == 10) iso[blank] = QLatin1Char('T');
  QDateTime dt = QDateTime::fromString(iso, Qt::ISODateWithMs);
  if (!dt.isValid()) dt = QDateTime::fromString(iso, Qt::ISODate);
  if (!dt.isValid()) {
    const QDate date = QDate::fromString(t, Qt::ISODate);
    if (date.isValid() && t.size() == 10) dt = QDateTime(date, QTime(0, 0));
  }
  if (!dt.isValid()) return std::nullopt;
  return dt;
}

bool isDayHalf(const QString& piece) {
  return piece.compare(QLatin1String("AM"), Qt::CaseInsensitive) == 0 ||
         piece.compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0;
}

QString hms(const QDateTime& dt) { return dt.time().toString(QStringLiteral("HH:mm:ss")); }

}  // namespace

QString stripTimeText(const QString& time) {
  if (auto dt = readDateTime(time)) return hms(*dt);
  const QStringList pieces = time.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (pieces.size() < 2) return time;
  if (isDayHalf(pieces[1])) return pieces[0] + QLatin1Char(' ') + pieces[1];
  const QStringList parts = pieces[1].split(QLatin1Char(':'));
  // At most three colon parts stay: "10:15:30:250" gives "10:15:30", while "10:15" is kept whole.
  QString out = parts.size() >= 3 ? parts.mid(0, 3).join(QLatin1Char(':')) : pieces[1];
  if (pieces.size() >= 3 && isDayHalf(pieces[2])) out += QLatin1Char(' ') + pieces[2];
  return out;
}

QString drawTimeOfDay(const QString& drawtime) {
  if (drawtime.isEmpty()) return {};
  if (auto dt = readDateTime(drawtime)) return hms(*dt);
  const QStringList pieces = drawtime.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (pieces.size() < 2) return drawtime;
  // Counted from the end, so "05-01-2024 10:15 AM" gives "10:15 AM"; the size check above
  // guarantees the piece before the mark.
  if (isDayHalf(pieces.last())) {
    return pieces[pieces.size() - 2] + QLatin1Char(' ') + pieces.last();
  }
  return pieces.last();
}

}  // namespace tamvi::cards
