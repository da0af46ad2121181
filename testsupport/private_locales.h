// Locales compiled with localedef into a private folder that LOCPATH names for the life of the object, so tests
// can run under a locale the machine has not generated.
#pragma once

#include <cstdlib>
#include <string>

#include "testsupport/temp_folder.h"

namespace zt::testing {

class PrivateLocales {
 public:
  PrivateLocales() : m_locPath("LOCPATH", m_folder.path().c_str()) {}

  // Builds a locale named like "de_DE.UTF-8" from its source "de_DE" and charmap "UTF-8"; false on failure.
  bool Make(const std::string& name) {
    size_t dot = name.find('.');
    if (dot == std::string::npos || m_folder.path().empty()) return false;
    std::string command = "localedef -i '" + name.substr(0, dot) + "' -f '" + name.substr(dot + 1) + "' '" +
                          (m_folder / name) + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
  }
  const std::string& path() const { return m_folder.path(); }

 private:
  TempFolder m_folder;
  ScopedEnv m_locPath;
};

}  // namespace zt::testing
