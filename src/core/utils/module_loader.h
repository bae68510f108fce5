#pragma once

#include <QString>

#include <functional>

namespace tamvi {

// Libraries that the first frame does not show (sound, printing, the credential store) are linked
// into modules beside the program and loaded at their first use, so that start-up neither maps
// nor binds them. A module is loaded only from the program's own folder, by its absolute file
// name, never through the dynamic loader's search path, and is never unloaded (what it made may
// live until the program ends).

// The folder modules load from: the program's own, unless set.
QString moduleFolder();
// For a program that does not sit beside the modules (a test, a benchmark in the build): the
// build's module folder. An absolute path; a relative one is refused.
void setModuleFolder(const QString& absoluteFolder);
// The absolute file of module `name` ("tamvi_sound": <folder>/libtamvi_sound.so on Linux).
QString moduleFile(const QString& name);

// Loads module `name` and resolves its entry `symbol`; null when either fails, with the reason in
// `error`. Safe from any thread.
QFunctionPointer moduleEntry(const QString& name, const char* symbol, QString* error = nullptr);

// The table of entries that module `name` answers from `symbol` (a function taking nothing and
// returning `const Entries*`), loaded once for the process: null when that failed, with the
// reason in `error` at every call. Safe from any thread (a static's first use is).
template <typename Entries>
const Entries* moduleEntries(const QString& name, const char* symbol, QString* error = nullptr) {
  static QString loadError;
  static const Entries* const entries = [&] {
    const auto entry =
        reinterpret_cast<const Entries* (*)()>(moduleEntry(name, symbol, &loadError));
    return entry ? entry() : nullptr;
  }();
  if (!entries && error) *error = loadError;
  return entries;
}

}  // namespace tamvi
