/*
 * Sends one REST request through the container's client and turns its callback into a return value
 * by running the event loop until the answer is in.
 */
#include "rest_fixture.h"

#include <QTest>

namespace tamvi::test {
namespace {

std::optional<ApiResult> wait(const std::shared_ptr<std::optional<ApiResult>>& out) {
  (void)QTest::qWaitFor([&] { return out->has_value(); }, 5000);
  return *out;
}

}  // namespace

RestFixture::RestFixture() {
  container.overrideWithValue(clockProvider, static_cast<Clock&>(clock));
  container.overrideWithValue(connectivityProberProvider, static_cast<ConnectivityProber&>(prober));
  container.overrideWithValue(toasterProvider, static_cast<Toaster&>(toaster));
}

std::optional<ApiResult> RestFixture::get(const QString& url) {
  // The callback shares ownership of the slot, so a reply that comes after the five-second wait
  // still writes to live memory; the caller has got nullopt by then.
  auto out = std::make_shared<std::optional<ApiResult>>();
  api().getGetApiResponse(url, nullptr, [out](const ApiResult& r) { *out = r; });
  return wait(out);
}

std::optional<ApiResult> RestFixture::post(const QString& url, const JsonBody& body) {
  auto out = std::make_shared<std::optional<ApiResult>>();
  api().getPostApiResponse(url, body, nullptr, [out](const ApiResult& r) { *out = r; });
  return wait(out);
}

}  // namespace tamvi::test
