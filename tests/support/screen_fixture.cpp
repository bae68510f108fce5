/*
 * Reads back the message of the current toast, or an empty string without one.
 */
#include "screen_fixture.h"

#include "core/utils/toast_view.h"

namespace tamvi::test {

QString ScreenFixture::toast() {
  auto* view = qobject_cast<ToastView*>(utils().currentToast());
  return view ? view->message() : QString();
}

}  // namespace tamvi::test
