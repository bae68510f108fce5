#pragma once

namespace tamvi {

// Registers the generated images, sounds and fonts under ":/assets/". Safe to call again.
void initAssets();

}  // namespace tamvi
