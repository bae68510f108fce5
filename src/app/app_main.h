#pragma once

namespace tamvi {

// The process entry: binds Qt, runs the start-up order and the event loop.
int runApplication(int argc, char** argv);

}  // namespace tamvi
