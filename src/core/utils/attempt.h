#pragma once

#include <QLoggingCategory>

#include <exception>

namespace tamvi {

// Runs one step of a device operation (sound, speech); a failure ends the step and is only
// logged, at debug level under `category`. Returns whether the step ran to its end.
template <typename F>
bool attempt(const QLoggingCategory& category, const char* what, F&& step) {
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    qCDebug(category) << what << "failed:" << error.what();
  } catch (...) {
    qCDebug(category) << what << "failed";
  }
  return false;
}

}  // namespace tamvi
