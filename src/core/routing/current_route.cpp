/*
 * Holds one process-wide route name that the setter replaces whole; while it is unset,
 * currentRouteIs answers false whatever names it is given.
 */
#include "core/routing/current_route.h"

namespace tamvi {
namespace {
std::optional<QString> g_currentRouteName;
}

std::optional<QString> currentRouteName() { return g_currentRouteName; }

void setCurrentRouteName(std::optional<QString> name) { g_currentRouteName = std::move(name); }

bool currentRouteIs(std::initializer_list<const char*> names) {
  if (!g_currentRouteName) return false;
  for (const char* name : names) {
    if (*g_currentRouteName == QLatin1String(name)) return true;
  }
  return false;
}

}  // namespace tamvi
