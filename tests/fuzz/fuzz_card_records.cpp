// The card games' replies (Ruror12 and QuorloJoker share them), read with their number text.

#include "fuzz_input.h"

#include "core/services/printing/sale_report.h"
#include "core/utils/json_number_text.h"
#include "features/card_games/data/card_records.h"

using namespace tamvi;
using namespace tamvi::cards;

namespace {

// Read without the written forms (writing keeps the values, not their spelling), a record read,
// written and read again is the same record.
template <typename Record>
void sameWrittenAndRead(const QJsonObject& json) {
  const std::optional<Record> record = Record::fromJson(json);
  if (!record) return;
  const std::optional<Record> again = Record::fromJson(record->toJson());
  if (!again || !(*again == *record)) __builtin_trap();
}

}  // namespace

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
  sameWrittenAndRead<CardResultModel>(*json);
  sameWrittenAndRead<CardHistoryModel>(*json);
  sameWrittenAndRead<CardReportModel>(*json);
  sameWrittenAndRead<CardUnclaimedModel>(*json);
  SaleReportTotals::read(SaleReportRecord::fromJson(json->value("data").toObject()));
  return 0;
}
