// The card games' replies (Ruror12 and QuorloJoker share them), read with their number text.

#include "fuzz_input.h"

#include "core/services/printing/sale_report.h"
#include "core/utils/json_number_text.h"
#include "features/card_games/data/card_records.h"

using namespace tamvi;
using namespace tamvi::cards;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray raw = fuzz::bytes(data, size);
  const QJsonObject twin = jsonNumberTextTwin(raw).toObject();
  const std::optional<QJsonObject> json = fuzz::replyObject(raw);
  if (!json) return 0;
  QString error;
  CardResultModel::fromJson(*json, &error, twin);
  CardHistoryModel::fromJson(*json, &error, twin);
  CardReportModel::fromJson(*json, &error, twin);
  CardUnclaimedModel::fromJson(*json, &error, twin);
  // Read without the written forms (writing keeps the values, not their spelling), a record
  // read, written and read again is the same record.
  if (const auto unclaimed = CardUnclaimedModel::fromJson(*json)) {
    const auto again = CardUnclaimedModel::fromJson(unclaimed->toJson());
    if (!again || !(*again == *unclaimed)) __builtin_trap();
  }
  SaleReportTotals::read(SaleReportRecord::fromJson(json->value("data").toObject()));
  return 0;
}
