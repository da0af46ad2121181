/*
 * Works out where the user's program folder lies, makes it, and fills it with whatever the
 * installed data has and the folder lacks. ProgramFolder takes the path from the environment at
 * each call and runs PrepareProgramFolder the first time the process meets that path. Preparation
 * walks the data folder, copying plain files and building a database from each SQL script; both go
 * through a side file that is moved into place without replacing anything. Existing files
 * therefore win throughout, and preparing a folder again only fills gaps.
 */
#include "platform/core/program_folder.h"

#include <fcntl.h>
#include <glib.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include "platform/core/durable_file.h"
#include "platform/core/text.h"

namespace fs = std::filesystem;

namespace zt {
namespace {

constexpr const char* kSubfolders[] = {"temp", "export", "premade", "Images", "headers"};

// Only an absolute path counts: an unset, empty or relative value gives an empty string, and the
// caller moves on to its next choice.
std::string EnvPath(const char* name) {
  const char* value = std::getenv(name);
  return (value && value[0] == '/') ? value : std::string();
}

// The size check keeps a lone "/" whole, while "/a//" becomes "/a".
std::string StripTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// ZENTAGRA_HOME names the folder itself, while XDG_DATA_HOME names its parent: "/d/" there gives
// "/d/zentagra".
std::string ResolveProgramFolder() {
  std::string home = EnvPath("ZENTAGRA_HOME");
  if (!home.empty()) return StripTrailingSlashes(home);
  std::string data = EnvPath("XDG_DATA_HOME");
  if (data.empty()) {
    const char* userHome = std::getenv("HOME");
    data = std::string((userHome && userHome[0]) ? userHome : g_get_home_dir()) + "/.local/share";
  }
  return StripTrailingSlashes(data) + "/zentagra";
}

// Made beside target and put in place only where nothing is yet (durable_file.h): programs starting at once on one
// folder wait for each other's side file, and the first file in place stays (EEXIST: done).
ReplaceOptions SeedOptions() {
  ReplaceOptions options;
  options.noReplace = true;
  return options;
}

// Reads errno, so call it straight after the failed call, before any cleanup that could change
// errno.
std::string SystemError() { return std::error_code(errno, std::generic_category()).message(); }

// Built aside and moved in place, so that a failure or a start beside it never leaves a half-made database.
bool BuildDatabaseFromScript(const fs::path& script, const fs::path& target, std::string& why) {
  gchar* text = nullptr;
  GError* readError = nullptr;
  if (!g_file_get_contents(script.c_str(), &text, nullptr, &readError)) {
    why = readError->message;
    g_error_free(readError);
    return false;
  }
  FileReplacement replacement;
  if (!replacement.Begin(target, SeedOptions())) {
    why = SystemError();
    g_free(text);
    return false;
  }
  sqlite3* db = nullptr;
  // Without SQLITE_OPEN_CREATE the open needs a file already there, so Begin has to come first.
  bool built = sqlite3_open_v2(replacement.TempPath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
  char* message = nullptr;
  built = built && sqlite3_exec(db, text, nullptr, nullptr, &message) == SQLITE_OK;
  // Both message sources belong to SQLite, so the text is copied into why before the free and the
  // close below. The handle is null only when SQLite could not allocate one.
  if (!built) why = message ? message : (db ? sqlite3_errmsg(db) : "cannot create the database");
  sqlite3_free(message);
  // Closed before Commit, so the database is finished with before its file moves. A handle from a
  // failed open needs closing too, and closing null does nothing.
  sqlite3_close(db);
  g_free(text);
  if (!built) return false;
  if (replacement.Commit() || errno == EEXIST) return true;
  why = SystemError();
  return false;
}

bool CopyIntoPlace(const fs::path& source, const fs::path& target, std::string& why) {
  if (CopyFileDurably(source, target, SeedOptions()) || errno == EEXIST) return true;
  why = SystemError();
  return false;
}

}  // namespace

// Two parent steps lead from the program to its prefix: /usr/bin/x gives /usr, then
// /usr/share/zentagra. A link that cannot be read or a missing folder gives an empty string.
std::string DataFolderBesideProgram() {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec || program.empty()) return {};
  const fs::path data = program.parent_path().parent_path() / "share" / "zentagra";
  return fs::is_directory(data, ec) ? data.string() : std::string();
}

std::string ReadOnlyDataFolder() {
  // An installed program finds its data beside it, under whatever prefix it was installed or moved to.
  if (std::string beside = DataFolderBesideProgram(); !beside.empty()) return beside;
  std::error_code ec;
  if (fs::is_directory(ZENTAGRA_SOURCE_DATA_DIR, ec)) return ZENTAGRA_SOURCE_DATA_DIR;
  return ZENTAGRA_INSTALLED_DATA_DIR;
}

// The first two choices must be readable to be taken; the last is returned unchecked, so the
// caller still has to handle a file that cannot be opened.
std::string InstalledDataFile(const std::string& name, const char* built) {
  if (const std::string beside = DataFolderBesideProgram(); !beside.empty()) {
    const std::string file = beside + "/" + name;
    if (access(file.c_str(), R_OK) == 0) return file;
  }
  if (built && access(built, R_OK) == 0) return built;
  return ReadOnlyDataFolder() + "/" + name;
}

// Stops at the first failure and leaves what was already made; a later call skips those files and
// carries on.
bool PrepareProgramFolder(const std::string& folder, const std::string& dataFolder, std::string* error) {
  auto fail = [&](const std::string& what, const std::error_code& ec) {
    if (error) *error = what + ": " + ec.message();
    return false;
  };
  std::error_code ec;
  fs::path root(folder);
  for (const char* sub : kSubfolders) {
    fs::create_directories(root / sub, ec);
    if (ec) return fail((root / sub).string(), ec);
  }
  // No data folder is not an error: the user still gets the empty subfolders.
  if (dataFolder.empty() || !fs::is_directory(dataFolder, ec)) return true;

  fs::recursive_directory_iterator it(dataFolder, ec), end;
  if (ec) return fail(dataFolder, ec);
  for (; it != end; it.increment(ec)) {
    if (ec) return fail(dataFolder, ec);
    // The path below the data folder is kept, so premade/sub/a.lbx lands at premade/sub/a.lbx
    // under root. The walk yields a folder before its contents, so the target's parent is made
    // first.
    fs::path target = root / fs::relative(it->path(), dataFolder, ec);
    if (ec) return fail(it->path().string(), ec);
    if (it->is_directory(ec)) {
      fs::create_directories(target, ec);
      if (ec) return fail(target.string(), ec);
    } else if (it->is_regular_file(ec) && it->path().extension() == ".sql") {
      // From here on target is the database: Stock.sql is checked for, and built, as Stock.mdb.
      target.replace_extension(".mdb");
      // A seed a kill cut short left its side file.
      RemoveStaleSaveFile(target);
      // symlink_status does not follow links, so even a link pointing nowhere counts as the user's
      // own file and is kept.
      if (fs::exists(fs::symlink_status(target, ec))) continue;
      std::string why;
      if (!BuildDatabaseFromScript(it->path(), target, why)) {
        if (error) *error = target.string() + ": " + why;
        return false;
      }
    } else if (it->is_regular_file(ec)) {
      RemoveStaleSaveFile(target);
      if (fs::exists(fs::symlink_status(target, ec))) continue;
      std::string why;
      if (!CopyIntoPlace(it->path(), target, why)) {
        if (error) *error = target.string() + ": " + why;
        return false;
      }
    }
  }
  return true;
}

std::string ProgramFolder() {
  std::string folder = ResolveProgramFolder();
  // Prepared once per process and folder; a test that points the environment elsewhere gets its own.
  static std::mutex mutex;
  static std::set<std::string> prepared;
  // Held during the preparation as well, so a second thread gets the path only once seeding has
  // ended.
  std::lock_guard lock(mutex);
  // The path is recorded before the work, so a failure is printed once, not retried in this
  // process, and the path is returned all the same.
  if (prepared.insert(folder).second) {
    std::string error;
    if (!PrepareProgramFolder(folder, ReadOnlyDataFolder(), &error))
      std::fprintf(stderr, "Zentagra: cannot prepare the program folder: %s\n", error.c_str());
  }
  return folder;
}

std::string ToNativePath(std::string_view programPath) {
  std::string native(programPath);
  // Working byte by byte is fine for UTF-8, where no byte of a multi-byte character equals a
  // backslash.
  for (char& c : native)
    if (c == '\\') c = '/';
  return native;
}

// Leading separators are dropped, so "\temp\a.lbx" is not taken as an absolute path; an empty name
// or one of slashes alone gives the folder itself.
std::string ProgramFolderPath(std::string_view programName) {
  std::string name = ToNativePath(programName);
  size_t first = name.find_first_not_of('/');
  if (first == std::string::npos) return ProgramFolder();
  return ProgramFolder() + "/" + name.substr(first);
}

bool SeedProgramFile(const std::string& programFolder, const std::string& name, const std::string& installed) {
  std::error_code ec;
  const fs::path target = fs::path(programFolder) / name;
  RemoveStaleSaveFile(target);
  if (fs::exists(target, ec)) return true;
  // EEXIST means another process placed its file after the check above, which serves as well.
  return CopyFileDurably(installed, target, SeedOptions()) || errno == EEXIST;
}

}  // namespace zt
