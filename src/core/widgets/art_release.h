#pragma once

#include <string_view>

namespace tamvi {

// What a screen that closes does with its art: drops every decoded image, drawn-size copy and
// animation frame whose path starts with `prefix` ("assets/rerura_zodaru/"), and gives the
// freed memory back to the system: at once, and again once the events in hand (the closed
// screen's own deletion among them) have run. The allocator keeps freed memory for later use, so a
// closed game's megabytes would otherwise stay with the process. GUI thread only.
void releaseArtUnder(std::string_view prefix);

// Has the allocator map blocks of a full-screen picture's size (a decoded background, a layer)
// on their own, so that each goes back to the system the moment it is freed. Called once, first
// thing; nothing where the allocator has no such setting.
void mapLargeBlocksApart();

// Gives the memory the allocator holds free back to the system; nothing where it cannot.
void returnFreedMemory();
// The same once the events in hand have run (a closing widget's children go after it), once
// however often it is asked for meanwhile. GUI thread only.
void returnFreedMemorySoon();

}  // namespace tamvi
