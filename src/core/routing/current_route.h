#pragma once

#include <QString>

#include <optional>

namespace tamvi {

// The name of the last route the root navigator generated (unset at start). Popping a route
// leaves it unchanged. The shell's lifecycle, the connection overlay and the game engines read it.
std::optional<QString> currentRouteName();
void setCurrentRouteName(std::optional<QString> name);
// True when the name is set and equals one of `names`.
bool currentRouteIs(std::initializer_list<const char*> names);

}  // namespace tamvi
