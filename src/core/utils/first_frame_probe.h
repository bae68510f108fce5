#pragma once

#include <functional>

namespace tamvi {

// Runs `work` once, on the event loop, as soon as the first window has been painted: for start-up
// work the first frame does not need.
void runAfterFirstFrame(std::function<void()> work);

// For the start-up benchmark (bench/startup.sh): when TAMVI_FIRST_FRAME_PROBE is set, writes
// "first-frame" and the CPU milliseconds spent so far (all threads; where the system tells) to
// standard output as soon as the first window has been painted, and quits.
// Does nothing otherwise.
void installFirstFrameProbe();

}  // namespace tamvi
