/*
 * Looks up data sources and drivers in the ODBC ini files, with environment variables able to
 * change where those are. A driver's library is found in two steps: data source to driver, then
 * driver to library.
 */
#include "platform/database/odbc_profile.h"

#include <glib.h>

#include <vector>

#include "platform/core/private_profile.h"
#include "platform/core/text.h"

namespace zt {

std::string OdbcProfileValue(const std::string& section, const char* key, bool driver) {
  const char* systemFolder = g_getenv("ODBCSYSINI");
  const std::string system = systemFolder && *systemFolder ? systemFolder : "/etc";
  std::vector<std::string> files;
  if (driver) {
    const char* name = g_getenv("ODBCINSTINI");
    files.push_back(system + "/" + (name && *name ? name : "odbcinst.ini"));
  } else {
    const char* user = g_getenv("ODBCINI");
    files.push_back(user && *user ? user : std::string(g_get_home_dir()) + "/.odbc.ini");
    files.push_back(system + "/odbc.ini");
  }
  for (const std::string& file : files) {
    const CPrivateProfile profile(file);
    // The first file with the section decides, even if the key is missing there: a user's section
    // hides the system's of the same name.
    if (profile.HasSection(section)) return profile.GetString(section, key);
  }
  return {};
}

bool OdbcDataSourceDefined(const std::string& dsn) { return !Trim(OdbcProfileValue(dsn, "Driver", false)).empty(); }

std::string OdbcDriverLibrary(const ConnectionAttributes& attrs) {
  const std::string dsn = FindConnectionValue(attrs, "DSN");
  std::string driver = FindConnectionValue(attrs, "Driver");
  if (driver.empty() && !dsn.empty()) driver = OdbcProfileValue(dsn, "Driver", false);
  if (driver.size() >= 2 && driver.front() == '{' && driver.back() == '}') driver = driver.substr(1, driver.size() - 2);
  // A driver with a slash is already a path; otherwise it is a name to look up, and is itself used
  // if nothing is found.
  std::string library = driver.find('/') == std::string::npos ? OdbcProfileValue(driver, "Driver", true) : driver;
  if (library.empty()) library = driver;
  const size_t slash = library.rfind('/');
  return MakeLower(library.substr(slash == std::string::npos ? 0 : slash + 1));
}

}  // namespace zt
