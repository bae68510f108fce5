// Rerura Zodaru's replies: results, bet history, unclaimed tickets and the sale report.

#include "fuzz_input.h"

#include "core/services/printing/sale_report.h"
#include "features/rerura_zodaru/data/rerura_zodaru_records.h"

using namespace tamvi;
using namespace tamvi::rerura;

namespace {

// A record that reads must read again, as the same record, from what it writes.
template <typename T>
void readTwice(const QJsonObject& json) {
  const std::optional<T> record = T::fromJson(json);
  if (!record) return;
  const std::optional<T> again = T::fromJson(record->toJson());
  if (!again || !(*again == *record)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<QJsonObject> json = fuzz::replyObject(fuzz::bytes(data, size));
  if (!json) return 0;
  readTwice<ReruraZodaruResultModel>(*json);
  readTwice<ReruraZodaruHistoryModel>(*json);
  readTwice<TCUnclaimedModel>(*json);
  readTwice<TcReportDetailsModel>(*json);
  if (const auto result = ReruraZodaruResultModel::fromJson(*json)) {
    for (const ResultReruraZodaru& row :
         result->resultReruraZodaru.value_or(QList<ResultReruraZodaru>{}))
      row.idNumber();
  }
  SaleReportTotals::read(SaleReportRecord::fromJson(json->value("data").toObject()));
  return 0;
}
