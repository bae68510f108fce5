#pragma once

#include <QFile>
#include <QStringList>

#ifdef __linux__
#include <elf.h>
#endif

#include <cstring>
#include <vector>

namespace tamvi::test {

#ifdef __linux__
// The libraries an ELF program names to the dynamic loader (its DT_NEEDED entries): what is
// mapped before its main runs. Empty when the file does not read as a 64-bit ELF.
inline QStringList neededLibraries(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  const auto at = [&bytes](quint64 offset, quint64 size) {
    return offset + size <= quint64(bytes.size()) ? bytes.constData() + offset : nullptr;
  };
  Elf64_Ehdr header;
  if (!at(0, sizeof header)) return {};
  std::memcpy(&header, bytes.constData(), sizeof header);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) {
    return {};
  }
  std::vector<Elf64_Phdr> segments(header.e_phnum);
  for (int i = 0; i < header.e_phnum; ++i) {
    const char* p = at(header.e_phoff + quint64(i) * header.e_phentsize, sizeof(Elf64_Phdr));
    if (!p) return {};
    std::memcpy(&segments[i], p, sizeof(Elf64_Phdr));
  }
  // The dynamic section names its string table by address: find the file offset of that address.
  const auto offsetOf = [&segments](quint64 address) -> quint64 {
    for (const Elf64_Phdr& s : segments) {
      if (s.p_type == PT_LOAD && address >= s.p_vaddr && address < s.p_vaddr + s.p_filesz) {
        return address - s.p_vaddr + s.p_offset;
      }
    }
    return ~quint64(0);
  };
  std::vector<Elf64_Dyn> entries;
  for (const Elf64_Phdr& s : segments) {
    if (s.p_type != PT_DYNAMIC) continue;
    for (quint64 i = 0; i * sizeof(Elf64_Dyn) < s.p_filesz; ++i) {
      const char* p = at(s.p_offset + i * sizeof(Elf64_Dyn), sizeof(Elf64_Dyn));
      if (!p) return {};
      Elf64_Dyn entry;
      std::memcpy(&entry, p, sizeof entry);
      if (entry.d_tag == DT_NULL) break;
      entries.push_back(entry);
    }
  }
  quint64 strings = ~quint64(0);
  for (const Elf64_Dyn& e : entries) {
    if (e.d_tag == DT_STRTAB) strings = offsetOf(e.d_un.d_ptr);
  }
  QStringList needed;
  for (const Elf64_Dyn& e : entries) {
    if (e.d_tag != DT_NEEDED) continue;
    const char* name = at(strings + e.d_un.d_val, 1);
    if (!name) return {};
    needed << QString::fromUtf8(name, int(qstrnlen(name, bytes.constData() + bytes.size() - name)));
  }
  return needed;
}
#else
inline QStringList neededLibraries(const QString&) { return {}; }
#endif

// The libraries the terminal's program (`program`, in the build) names, for a test that it names
// none of a module's; empty, with `why` set, where that cannot be read (off Linux) or tells
// nothing: GCC links the sanitizers' runtimes with --no-as-needed, and a sanitized program then
// names every library on its link line, used or not (the shipped build is not sanitized).
inline QStringList programLibraries([[maybe_unused]] const QString& program,
                                    [[maybe_unused]] QString* why) {
#if !defined(__linux__)
  *why = QStringLiteral("reads the program's ELF headers");
  return {};
#elif defined(__SANITIZE_ADDRESS__)
  *why = QStringLiteral("a sanitized program names every library it is linked with");
  return {};
#else
  return neededLibraries(program);
#endif
}

}  // namespace tamvi::test
