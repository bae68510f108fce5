// The main of every test area's executable: `<area executable> <unit> [QTest arguments]` runs the
// test class of tests/<area>/tst_<unit>.cpp. Each unit still runs in a process of its own (CTest
// starts one per unit), so nothing a test leaves behind reaches another.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/build_config.h"
#include "core/utils/module_loader.h"
#include "test_registry.h"

namespace {

std::map<std::string, tamvi::test::TestClassEntry>& registry() {
  static std::map<std::string, tamvi::test::TestClassEntry> classes;
  return classes;
}

// tests/<area>/tst_<unit>.cpp -> <unit>
std::string unitOf(const char* sourceFile) {
  std::string name = sourceFile;
  if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos) {
    name.erase(0, slash + 1);
  }
  if (name.rfind("tst_", 0) == 0) name.erase(0, 4);
  if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace

namespace tamvi::test {

bool registerTestClass(const char* sourceFile, TestClassEntry entry) {
  const std::string unit = unitOf(sourceFile);
  if (!registry().emplace(unit, entry).second) {
    std::fprintf(stderr, "two test classes for the unit %s\n", unit.c_str());
    std::abort();
  }
  return true;
}

}  // namespace tamvi::test

int main(int argc, char* argv[]) {
  const auto found = argc > 1 ? registry().find(argv[1]) : registry().end();
  if (found == registry().end()) {
    std::fprintf(stderr, "usage: %s <unit> [test arguments]\nunits:", argc > 0 ? argv[0] : "");
    for (const auto& [unit, entry] : registry()) std::fprintf(stderr, " %s", unit.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  // argv[0] as the unit's own executable was named (<area>_tst_<unit> beside <area>_tests): the
  // application name, and so the default data folders, stay the unit's own.
  std::string self = argv[0];
  if (const std::string suffix = "_tests";
      self.size() > suffix.size() &&
      self.compare(self.size() - suffix.size(), suffix.size(), suffix) == 0) {
    self.erase(self.size() - suffix.size());
  }
  self += "_tst_" + found->first;
  tamvi::setModuleFolder(QString::fromUtf8(TAMVI_MODULE_DIR));
  std::vector<char*> args{self.data()};
  args.insert(args.end(), argv + 2, argv + argc);
  args.push_back(nullptr);
  return found->second(argc - 1, args.data());
}
