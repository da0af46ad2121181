#include "platform/database/sqlite_read.h"

#include <glib.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "platform/database/ado_errors.h"

namespace zt {

namespace {

// The path a "file:" URI names, its authority and parameters left out and escapes undone.
std::string UriPath(const std::string& uri) {
  std::string rest = uri.substr(5);
  if (rest.rfind("//", 0) == 0) {
    const size_t slash = rest.find('/', 2);
    rest = slash == std::string::npos ? std::string() : rest.substr(slash);
  }
  rest = rest.substr(0, rest.find_first_of("?#"));
  std::string path;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '%' && i + 2 < rest.size() && g_ascii_isxdigit(rest[i + 1]) && g_ascii_isxdigit(rest[i + 2])) {
      path += static_cast<char>(g_ascii_xdigit_value(rest[i + 1]) * 16 + g_ascii_xdigit_value(rest[i + 2]));
      i += 2;
    } else {
      path += rest[i];
    }
  }
  return path;
}

std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  gchar* here = g_get_current_dir();
  const std::string absolute = std::string(here) + "/" + path;
  g_free(here);
  return absolute;
}

// -1 when the file is not there, else its size.
long long FileSize(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// Whether the file's header says WAL (its read and write versions 2); a file that is no database says no, and
// SQLite reports it as it opens it.
bool IsWalDatabase(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char header[20] = {};
  return in.read(header, sizeof header) && header[18] == 2 && header[19] == 2;
}

std::string ReadMode(const std::string& path) {
  if (!IsWalDatabase(path)) return "mode=ro";
  const long long wal = FileSize(path + "-wal"), shm = FileSize(path + "-shm");
  if (wal >= 0 && shm >= 0) return "mode=ro";
  if (wal <= 0) return "immutable=1";
  throw CComError(kHrFail, "'" + path + "' cannot be read without making a file beside it: its write-ahead log '" +
                               path + "-wal' holds changes, and the index of them ('" + path +
                               "-shm') is not there. Opening the database once in the program that writes it takes "
                               "them in.");
}

}  // namespace

std::string SqliteReadUri(const std::string& database) {
  if (database.rfind("file:", 0) == 0)
    return database + (database.find('?') == std::string::npos ? "?" : "&") + ReadMode(AbsolutePath(UriPath(database)));
  const std::string path = AbsolutePath(database);
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?" + ReadMode(path);
}

}  // namespace zt
