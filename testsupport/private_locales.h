// Locales compiled with localedef into a private folder that LOCPATH names for the life of the object, so tests
// can run under a locale the machine has not generated.
#pragma once

#include <gnu/libc-version.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "testsupport/temp_folder.h"

namespace zt::testing {

class PrivateLocales {
 public:
  PrivateLocales() : m_locPath("LOCPATH", m_folder.path().c_str()) {}

  // Builds a locale named like "de_DE.UTF-8" from its source "de_DE" and charmap "UTF-8"; false on failure.
  bool Make(const std::string& name) {
    if (name.find('.') == std::string::npos || m_folder.path().empty()) return false;
    return CopyCompiled(name, m_folder / name);
  }
  const std::string& path() const { return m_folder.path(); }

  // Compiles the locale once into a folder that the tests of a build share (localedef takes seconds a locale, and
  // every test runs in a process of its own), then copies it to target. Without that folder (a test built outside
  // the project's CMake files) it compiles in place.
  static bool CopyCompiled(const std::string& name, const std::string& target) {
#ifndef ZENTAGRA_TEST_CACHE_DIR
    return Compile(name, target);
#else
    const char* cache = ZENTAGRA_TEST_CACHE_DIR;
    namespace fs = std::filesystem;
    // Compiled locales hold the layout of the C library that wrote them.
    const fs::path shared = fs::path(cache) / (std::string("locales-glibc-") + gnu_get_libc_version()) / name;
    std::error_code ec;
    if (!fs::exists(shared / "LC_CTYPE")) {
      fs::create_directories(shared.parent_path(), ec);
      // Compiled aside and renamed into place: a test beside this one sees all of it or nothing.
      std::string pattern = (shared.parent_path() / ".making-XXXXXX").string();
      if (!mkdtemp(pattern.data())) return Compile(name, target);
      const bool made = Compile(name, pattern + "/" + name);
      if (made) fs::rename(pattern + "/" + name, shared, ec);
      fs::remove_all(pattern, ec);
      if (!made) return false;
    }
    ec.clear();
    fs::copy(shared, target, fs::copy_options::recursive, ec);
    return !ec;
#endif
  }

 private:
  static bool Compile(const std::string& name, const std::string& target) {
    const size_t dot = name.find('.');
    if (dot == std::string::npos) return false;
    const std::string command = "localedef -i '" + name.substr(0, dot) + "' -f '" + name.substr(dot + 1) + "' '" +
                                target + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
  }

  TempFolder m_folder;
  ScopedEnv m_locPath;
};

}  // namespace zt::testing
