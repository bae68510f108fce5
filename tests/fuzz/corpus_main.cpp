// A fuzz target's reader as a plain program: every file named, or found in a folder named, is one
// input, run in name order. Builds with any compiler, so the targets keep compiling where
// libFuzzer is missing and every seed and saved crash stays a regression test. A folder that does
// not exist is skipped (the crash folders are empty until a crash is kept); finding no input at
// all fails. `-runs=N` runs the inputs N times over, as a long fuzzing run keeps its state.
// A target that runs on Qt ends its world before main returns, and a thread still running then
// fails the run at once, by name: left to the exit, such a thread met the sanitizers' exit
// checks now and then and hung the run.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" __attribute__((weak)) void tamviFuzzEnd();

namespace fs = std::filesystem;

namespace {

// The names of the process's threads other than the calling one.
std::vector<std::string> otherThreads() {
  std::vector<std::string> names;
  std::error_code error;
  const std::string self = std::to_string(gettid());
  for (const auto& task : fs::directory_iterator("/proc/self/task", error)) {
    if (task.path().filename() == self) continue;
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    names.push_back(name);
  }
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  long runs = 1;
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("-runs=", 0) == 0) {
      runs = std::max(1L, std::strtol(arg.c_str() + 6, nullptr, 10));
    } else if (fs::is_directory(arg)) {
      std::vector<fs::path> found;
      for (const auto& entry : fs::directory_iterator(arg)) {
        if (entry.is_regular_file()) found.push_back(entry.path());
      }
      std::sort(found.begin(), found.end());
      inputs.insert(inputs.end(), found.begin(), found.end());
    } else if (fs::is_regular_file(arg)) {
      inputs.emplace_back(arg);
    }
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "no input found\n");
    return 1;
  }
  std::vector<std::vector<uint8_t>> contents;
  for (const fs::path& path : inputs) {
    std::ifstream file(path, std::ios::binary);
    contents.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  for (long run = 0; run < runs; ++run) {
    for (size_t i = 0; i < inputs.size(); ++i) {
      if (run == 0) std::fprintf(stderr, "%s\n", inputs[i].c_str());
      LLVMFuzzerTestOneInput(contents[i].data(), contents[i].size());
    }
  }
  if (tamviFuzzEnd) tamviFuzzEnd();
  const std::vector<std::string> left = otherThreads();
  for (const std::string& name : left) {
    std::fprintf(stderr, "thread still running: %s\n", name.c_str());
  }
  if (!left.empty()) return 1;
  std::fprintf(stderr, "%zu inputs, %ld runs: passed\n", inputs.size(), runs);
  return 0;
}
