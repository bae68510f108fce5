/*
 * Computes the end angles of the card wheel's two rings and the time texts shown with it. A target
 * is a sector's rest angle plus whole turns, and a retarget pushes an existing target further the
 * same way, so a ring never has to reverse. The time texts come from the first source that has
 * one. No state is kept between calls.
 */
#include "features/zodir_idiz_12/presentation/widgets/ruror12_wheel_math.h"

#include "features/zodir_idiz_12/presentation/notifier/ruror_12_result_notifier.h"

#include <QStringList>

#include <algorithm>

namespace tamvi::ruror12::wheel {

double outerRest(int w) { return kTurn - w * kSector; }
double innerRest(int w) { return -mod2pi(w * kSector); }

// Taking mod2pi(current) off current leaves only its whole turns, so the end depends on w alone
// modulo a turn. From 0 to sector 3 this gives 2520 - 90 = 2430 degrees, which is -90 modulo 360.
double outerTarget(double current, int w) {
  return kTurn - w * kSector + 6 * kTurn + (current - mod2pi(current));
}

double innerTarget(double current, int w) {
  return -mod2pi(w * kSector) - 7 * kTurn + (current - mod2pi(current));
}

double outerRetarget(double target, int w) {
  // Clockwise: add the angle from the old sector's rest to the new one's.
  return target + mod2pi(outerRest(w) - target);
}

// From -2970 degrees (sector 3) to sector 5, resting at -150, the remainder is 60 and the new
// target -3030.
double innerRetarget(double target, int w) { return target - mod2pi(target - innerRest(w)); }

int multiplierIndexOfJackpot(qint64 jackpot) {
  if (jackpot < 2) return -1;
  // Clamped as 64 bits before narrowing, so a huge jackpot ends at 8 instead of overflowing int.
  return int(std::clamp<qint64>(jackpot - 2, 0, 8));
}

namespace {

std::optional<QDateTime> readDateTime(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm:ss",
                             "yyyy-MM-ddTHH:mm:ss.zzz"}) {
    const QDateTime dt = QDateTime::fromString(t, QLatin1String(format));
    if (dt.isValid()) return dt;
  }
  // Texts with a zone, such as a trailing Z, miss the fixed formats and are converted to local
  // time here.
  QDateTime iso = QDateTime::fromString(t, Qt::ISODateWithMs);
  if (iso.isValid()) return iso.toLocalTime();
  return std::nullopt;
}

QString hms(const QDateTime& dt) { return dt.toString(QStringLiteral("HH:mm:ss")); }

}  // namespace

QString extractOnlyTime(const QString& text) {
  if (text.isEmpty()) return {};
  if (const auto dt = readDateTime(text)) return hms(*dt);
  const QStringList pieces = text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // "01-05-2024 9:05:30 PM": the time with its AM/PM, not the AM/PM alone.
  if (pieces.size() >= 2) {
    const QString last = pieces.last();
    const bool meridiem = last.compare(QLatin1String("AM"), Qt::CaseInsensitive) == 0 ||
                          last.compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0;
    if (meridiem && pieces.size() >= 2) return pieces[pieces.size() - 2] + QLatin1Char(' ') + last;
    return last;
  }
  return text;
}

QString drawTimeText(const Ruror12ResultState& r, const QDateTime& now) {
  if (!r.historyList.isEmpty() && !r.historyList.first().drawtime.isEmpty()) {
    return extractOnlyTime(r.historyList.first().drawtime);
  }
  if (r.latestRoundResult && !r.latestRoundResult->drawtime.isEmpty()) {
    return extractOnlyTime(r.latestRoundResult->drawtime);
  }
  if (!r.historyList.isEmpty()) {
    const QString time = r.historyList.first().time;
    // A parsed time is moved on by 140 seconds, so 10:00:00 shows as 10:02:20; an unparsed one is
    // shown unshifted.
    if (const auto dt = readDateTime(time)) return hms(dt->addSecs(140));
    return extractOnlyTime(time);
  }
  return hms(now.toLocalTime().addSecs(140));
}

QString clockText(const QDateTime& now) {
  return now.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace tamvi::ruror12::wheel
