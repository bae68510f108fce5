#pragma once

#include "core/utils/json_number_text.h"

#include <QJsonValue>
#include <QString>

#include <optional>

namespace tamvi::cards {

// A number read from an amount as the server sent it; `real` when its text had a fraction or an
// exponent (the text "150.00" is real, 150 is whole).
struct CardNumber {
  double value = 0;
  bool real = false;
  bool operator==(const CardNumber&) const = default;
};

// A JSON number, or a text that reads as one; none otherwise. A number whose written text is
// known is read from that text, so 100.0 stays real.
std::optional<CardNumber> parseCardNumber(const SentValue& value);
// Whole: its digits; real: its shortest decimal form with at least one fraction digit
// (12.5, 100.0).
QString plainNumberText(const CardNumber& number);
// An amount in the form in which it arrived: a number as the server wrote it (else in its
// shortest form), a text unchanged, "0" for none.
QString asReceivedText(const SentValue& value);

// The time of day of a round's "time" on the result strip: an ISO date and time gives
// hh:mm:ss; other texts give their time piece, keeping an AM/PM mark that follows it.
QString stripTimeText(const QString& time);
// The time of day of a draw time: as the strip's for a date and time; otherwise the last
// blank-separated piece, with the piece before it when the last one is an AM/PM mark.
QString drawTimeOfDay(const QString& drawtime);

}  // namespace tamvi::cards
