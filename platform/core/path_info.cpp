/*
 * Splits a path into folder, title, extension and arguments and puts it together again. SetPath
 * parses into a blank object; the folder names and the argument list are split when first needed
 * and then kept. The argument text and the argument list stand in for each other: a change to the
 * list clears the text, which GetArgument rebuilds for a negative index, and setting the text
 * clears the list. Folders are stored with "/" separators, which the later queries rely on. File
 * information is read anew on each request.
 */
#include "platform/core/path_info.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/core/text.h"

namespace zt {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string Slashes(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

std::string Native(std::string_view text) { return std::string(text); }

bool PathExists(std::string_view path) {
  struct stat st;
  // stat follows symbolic links, so a link whose target is gone counts as absent.
  return !path.empty() && stat(Native(path).c_str(), &st) == 0;
}

// The root of a "/"-separated path ("//", "/" or "") and its names, with "." and ".." resolved by text alone.
struct LexicalPath {
  std::string root;
  std::vector<std::string> names;
  bool trailingSeparator = false;

  // "/a/./b/../c/" gives the root "/", the names a and c and a trailing separator, which Text()
  // writes as "/a/c/".
  explicit LexicalPath(std::string_view text) {
    std::string s = Slashes(text);
    if (s.rfind("//", 0) == 0)
      root = "//";
    else if (s.rfind('/', 0) == 0)
      root = "/";
    trailingSeparator = !s.empty() && s.back() == '/';
    size_t pos = root.size();
    while (pos <= s.size()) {
      size_t end = s.find('/', pos);
      if (end == std::string::npos) end = s.size();
      std::string name = s.substr(pos, end - pos);
      if (name == "..") {
        // A ".." that was kept cannot be cancelled by the next one: "../../x" keeps both.
        if (!names.empty() && names.back() != "..")
          names.pop_back();
        else if (root.empty())
          names.push_back(name);  // above a relative start it stays; above the root there is nothing
      } else if (!name.empty() && name != ".") {
        names.push_back(name);
      }
      pos = end + 1;
    }
  }

  std::string Text() const {
    std::string s = root;
    for (size_t i = 0; i < names.size(); ++i) s += (i ? "/" : "") + names[i];
    // With no names left the root already ends in its separator, and a relative path that cancels
    // out, such as "a/..", becomes ".".
    if (trailingSeparator && !names.empty()) s += "/";
    return s.empty() ? "." : s;
  }
};

// The folder that holds a folder ("/a/b/" gives "/a/").
std::string ParentFolder(std::string_view folder) {
  // The trailing separator goes first; otherwise the search below would find it and return the
  // same folder, and the loop in GetVolumeName that climbs to an existing folder would not end.
  std::string s(folder);
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  size_t slash = s.rfind('/');
  return slash == std::string::npos ? "/" : s.substr(0, slash + 1);
}

// The label of the block device that holds the given device number, as udev names it.
std::string VolumeLabelOf(dev_t device) {
  const char* byLabel = "/dev/disk/by-label";
  DIR* dir = opendir(byLabel);
  if (!dir) return {};
  std::string label;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    struct stat st;
    std::string path = std::string(byLabel) + "/" + entry->d_name;
    // stat follows the link to the device node. st_rdev is the device that node stands for, while
    // st_dev would be the file system the node lies on.
    if (stat(path.c_str(), &st) != 0 || !S_ISBLK(st.st_mode) || st.st_rdev != device) continue;
    // udev writes unsafe characters as \xHH.
    std::string name = entry->d_name;
    for (size_t i = 0; i < name.size(); ++i) {
      // The bound ensures that two digits follow the "x". "My\x20Disk" becomes "My Disk"; the 3
      // added here and the loop's own step pass the four characters.
      if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
        label += static_cast<char>(Strtol(name.substr(i + 2, 2), 16));
        i += 3;
      } else {
        label += name[i];
      }
    }
    break;
  }
  closedir(dir);
  return Left(label, 255);
}

}  // namespace

// ---- CPathArg ----

void CPathArg::SetName(std::string_view text) {
  std::string name(text);
  // The mark is kept apart from the name: "/out" is stored as "out" with '/', from which GetText
  // writes " /out". A name with neither mark leaves m_chSwitch as it was.
  if (name.find('/') != std::string::npos) {
    name = Remove(name, '/');
    m_chSwitch = '/';
  }
  if (name.find('-') != std::string::npos) {
    name = Remove(name, '-');
    m_chSwitch = '-';
  }
  m_strName = Remove(name, ' ');
}

std::string CPathArg::GetText() const {
  std::string text;
  // Name and value each bring their own leading space, so that texts of several arguments can
  // simply be joined; GetArgument trims the first one.
  if (!m_strName.empty()) text = Format(" %c%s", m_chSwitch, m_strName.c_str());
  if (!m_strValue.empty())
    text += m_strValue.find(' ') != std::string::npos ? " \"" + m_strValue + "\"" : " " + m_strValue;
  return text;
}

// ---- CPathInfo: parsing ----

CPathInfo::CPathInfo(std::string_view text, bool hasArguments) { SetPath(text, hasArguments); }

CPathInfo::CPathInfo(int source) {
  if (source == CommandLine) {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string line;
    size_t pos = 0;
    // The kernel separates the arguments with NUL bytes. They are joined with spaces here, and one
    // that contains a space is quoted so that SetPath does not split it.
    while (pos < raw.size()) {
      size_t end = raw.find('\0', pos);
      if (end == std::string::npos) end = raw.size();
      std::string arg(raw.substr(pos, end - pos));
      if (!line.empty()) line += ' ';
      line += arg.find(' ') != std::string::npos ? "\"" + arg + "\"" : arg;
      pos = end + 1;
    }
    SetPath(line, true);
  } else if (source == ExecutablePath) {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink writes no terminating NUL, so the length must come from its result.
    if (n > 0) SetPath(std::string(buffer, static_cast<size_t>(n)), false);
  }
}

CPathInfo& CPathInfo::operator=(std::string_view text) {
  // Spaces stay part of the path here; nothing after one is taken for arguments.
  SetPath(text, false);
  return *this;
}

void CPathInfo::SetPath(std::string_view text, bool hasArguments) {
  std::string copy(text);  // the text may point into this object
  // Every part of an earlier parse goes, so that a shorter path leaves nothing behind.
  *this = CPathInfo();
  m_strSource = copy;

  if (hasArguments) {
    bool quoted = false;
    // The first space outside quotes ends the path: "/my dir/a" in quotes followed by -x leaves
    // the quoted path in copy and "-x" as the arguments.
    for (size_t i = 0; i < copy.size(); ++i) {
      if (copy[i] == '"') quoted = !quoted;
      if (copy[i] == ' ' && !quoted) {
        m_strArguments = TrimLeft(copy.substr(i + 1));
        copy = TrimRight(copy.substr(0, i));
        break;
      }
    }
  }
  // The size check keeps a lone quote from counting as both the opening and the closing one.
  if (copy.size() >= 2 && copy.front() == '"' && copy.back() == '"') copy = copy.substr(1, copy.size() - 2);
  if (copy.empty()) return;

  size_t nameStart = 0;
  for (size_t i = 0; i < copy.size(); ++i)
    if (IsSeparator(copy[i])) nameStart = i + 1;
  m_strFolder = Slashes(copy.substr(0, nameStart));
  // A bare file name has no folder and is therefore not marked relative; GetAbsolutePath tests for
  // that case itself.
  m_bRelative = !m_strFolder.empty() && m_strFolder[0] != '/';

  // The extension starts at the last dot, except a leading dot (".profile") or a trailing one ("a.") on
  // POSIX names, which belong to the title so that the rebuilt path names the same file.
  std::string name = copy.substr(nameStart);
  // "archive.tar.gz" gives the title "archive.tar" and the extension "gz".
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) {
    m_strFileTitle = name;
  } else {
    m_strFileTitle = name.substr(0, dot);
    m_strExtension = name.substr(dot + 1);
  }
}

bool CPathInfo::IsNetworkPath() const { return m_strFolder.rfind("//", 0) == 0; }

// A network folder starts with '/' too, so it has to be ruled out separately.
bool CPathInfo::IsFullPath() const { return !m_strFolder.empty() && m_strFolder[0] == '/' && !IsNetworkPath(); }

void CPathInfo::SplitFolders() {
  // A filled list is still valid, because SetPath resets the whole object when the folder changes.
  if (m_strFolder.empty() || !m_folderParts.empty()) return;
  // Starts past the root: one character for "/", none for a relative folder, two for "//".
  size_t pos = IsFullPath() ? 1 : m_bRelative ? 0 : 2;
  while (pos < m_strFolder.size()) {
    size_t end = m_strFolder.find('/', pos);
    if (end == std::string::npos) break;  // the text after the last separator is no folder
    // Doubled separators give no empty name.
    if (end > pos) m_folderParts.push_back(m_strFolder.substr(pos, end - pos));
    pos = end + 1;
  }
}

// ---- CPathInfo: queries ----

std::string CPathInfo::GetDotExtension() const { return m_strExtension.empty() ? "" : "." + m_strExtension; }

std::string CPathInfo::GetFullPath(bool withArguments, bool source) {
  // The text as it was given to SetPath, with its quotes and arguments.
  if (source) return m_strSource;
  std::string path = GetFolder() + GetFileName();
  if (withArguments) {
    std::string arguments = GetArgument(-1);
    if (!arguments.empty()) {
      // Quotes are needed only when arguments follow, so that a later parse can tell where the
      // path ends.
      if (path.find(' ') != std::string::npos) path = "\"" + path + "\"";
      path += " " + arguments;
    }
  }
  return path;
}

const char* CPathInfo::GetPath() {
  // The returned pointer refers to m_strPath, so it holds only until the next call or until the
  // object is changed or destroyed.
  m_strPath = GetFullPath();
  return m_strPath.c_str();
}

bool CPathInfo::FileExists() { return HasFileName() && PathExists(GetFullPath()); }

bool CPathInfo::FolderExists() const { return PathExists(GetFolder()); }

std::string CPathInfo::GetAbsolutePath(std::string_view baseFolder) {
  bool bareName = m_strFolder.empty() && HasFileName();
  if (baseFolder.empty() || !(m_bRelative || bareName)) return {};
  // Resolved by text alone: base "/srv/labels" and path "../img/a.png" give "/srv/img/a.png",
  // whether or not these exist.
  return LexicalPath(AppendPathSeparator(Slashes(baseFolder)) + GetFullPath()).Text();
}

std::string CPathInfo::GetRelativePath(std::string_view fromFolder) {
  if (m_bRelative || m_strFolder.empty()) return {};
  LexicalPath from(fromFolder), to(GetFullPath());
  // Without a common root no chain of "../" leads from one to the other.
  if (from.root.empty() || from.root != to.root) return {};
  size_t common = 0;
  while (common < from.names.size() && common < to.names.size() && from.names[common] == to.names[common])
    ++common;
  std::string relative;
  // One step up for each folder left behind, then down the remaining names: from "/a/b" to
  // "/a/c/d.png" gives "../c/d.png".
  for (size_t i = common; i < from.names.size(); ++i) relative += "../";
  for (size_t i = common; i < to.names.size(); ++i) relative += to.names[i] + "/";
  if (relative.empty()) return ".";
  // Each step added a separator, so one is left over at the end.
  relative.pop_back();
  return relative;
}

std::string CPathInfo::GetShortPath() {
  std::string path = GetFullPath();
  // No separate short form exists here: the path itself is returned if it exists, else an empty
  // text.
  return PathExists(path) ? path : std::string();
}

std::string CPathInfo::GetLongPath() { return GetShortPath(); }

std::string CPathInfo::GetVolumeName(bool serverName) {
  // An empty result is not remembered, so a search that found no label runs again on the next
  // call.
  if (!m_strVolumeName.empty() || m_bRelative) return m_strVolumeName;
  std::string root;
  if (IsNetworkPath()) {
    SplitFolders();
    if (serverName) return m_strVolumeName = GetFolderPart(0);
    // A network volume needs both the server and the share name.
    if (m_folderParts.size() < 2) return m_strVolumeName;
    root = Format("//%s/%s/", m_folderParts[0].c_str(), m_folderParts[1].c_str());
  } else {
    // The volume that holds the folder: that of its nearest existing ancestor.
    root = m_strFolder.empty() ? "/" : m_strFolder;
    while (root.size() > 1 && !PathExists(root)) root = ParentFolder(root);
  }
  struct stat st;
  if (stat(Native(root).c_str(), &st) == 0) m_strVolumeName = VolumeLabelOf(st.st_dev);
  return m_strVolumeName;
}

int CPathInfo::GetFolderCount() {
  SplitFolders();
  return static_cast<int>(m_folderParts.size());
}

std::string CPathInfo::GetFolderPart(int index) {
  // A negative index asks for the whole folder text; one past the end gives an empty text.
  if (index < 0) return GetFolder();
  SplitFolders();
  return index < static_cast<int>(m_folderParts.size()) ? m_folderParts[index] : std::string();
}

// ---- CPathInfo: arguments ----

void CPathInfo::ParseArguments() {
  // With the text empty, the list is the current state and must not be touched; with the list
  // filled, the text is already parsed.
  if (m_strArguments.empty() || !m_arguments.empty()) return;
  // The added space lets the last token end at a mark like the others.
  std::string text = Trim(m_strArguments) + " ";
  CPathArg pending;
  auto complete = [&] {
    // Passing m_strName to its own setter works because SetName copies its argument before
    // changing anything.
    pending.SetName(pending.m_strName);
    m_arguments.push_back(pending);
    pending = CPathArg();
  };
  // Positions in bytes: the marks are ASCII, and never part of a longer letter in UTF-8.
  while (!text.empty()) {
    const size_t pos = text.find_first_of(" \"");
    if (pos == std::string::npos) break;
    std::string rest;
    if (text[pos] == '"') {
      const size_t close = text.find('"', pos + 1);
      // An unclosed quote ends the parse; a switch still waiting for its value is stored after the
      // loop.
      if (close == std::string::npos) break;
      pending.m_strValue = text.substr(pos + 1, close - pos - 1);
      rest = text.substr(close + 1);
    } else {
      std::string token = text.substr(0, pos);
      // For a text of blanks alone the token is empty, and token[0] is then the terminating NUL
      // that std::string provides.
      if (token[0] == '/' || token[0] == '-') {
        // Two switches in a row: the first is stored without a value.
        if (!pending.m_strName.empty()) complete();
        pending.m_strName = token;
      } else {
        pending.m_strValue = token;
      }
      rest = text.substr(pos + 1);
    }
    // A value completes the entry, so one with no switch before it is stored under an empty name.
    if (!pending.m_strValue.empty()) complete();
    text = TrimLeft(rest);
  }
  if (!pending.m_strName.empty()) complete();
}

int CPathInfo::GetArgumentCount() {
  ParseArguments();
  return static_cast<int>(m_arguments.size());
}

std::string CPathInfo::GetArgument(int index, bool nameFlag) {
  if (index < 0) {
    // The text is empty after a change to the list, so it is rebuilt from the list and kept.
    if (m_strArguments.empty()) {
      std::string text;
      for (const CPathArg& arg : m_arguments) text += arg.GetText();
      m_strArguments = TrimLeft(text);
    }
    return m_strArguments;
  }
  ParseArguments();
  if (index >= static_cast<int>(m_arguments.size())) return {};
  return nameFlag ? m_arguments[index].m_strName : m_arguments[index].m_strValue;
}

void CPathInfo::SetArguments(std::string_view text) {
  // The list must be empty for ParseArguments to read the new text.
  m_arguments.clear();
  m_strArguments = std::string(text);
}

void CPathInfo::SetArgument(std::string_view name, std::string_view value) {
  // This also parses text not yet split. Without that, clearing the text below would lose the
  // arguments that were never moved into the list.
  int index = FindArgument(name);
  if (index >= 0) {
    m_arguments[index].m_strValue = std::string(value);
  } else {
    CPathArg arg;
    arg.SetName(name);
    arg.m_strValue = std::string(value);
    m_arguments.push_back(arg);
  }
  // Rebuilt from the list on the next read, also after a changed value.
  m_strArguments.clear();
}

void CPathInfo::RemoveArgument(int index) {
  ParseArguments();
  if (index < 0 || index >= static_cast<int>(m_arguments.size())) return;
  m_arguments.erase(m_arguments.begin() + index);
  // The old text still holds the removed argument, and GetArgument would go on returning it.
  m_strArguments.clear();
}

int CPathInfo::FindArgument(std::string_view name) {
  ParseArguments();
  CPathArg wanted;
  // The wanted name goes through the same stripping as the stored ones, so "-out" finds "/OUT".
  wanted.SetName(name);
  // An empty name would otherwise match a value stored without a switch.
  if (wanted.m_strName.empty()) return -1;
  for (size_t i = 0; i < m_arguments.size(); ++i)
    if (EqualsNoCase(m_arguments[i].m_strName, wanted.m_strName)) return static_cast<int>(i);
  return -1;
}

// ---- CPathInfo: file information ----

bool CPathInfo::ReadFileInformation() {
  // Cleared first, so that a failed read leaves no values of an earlier one.
  m_fileInformation = FileInformation();
  // Opened as the program opens a file to read it: a folder or an unreadable file gives nothing.
  int fd = open(Native(GetFullPath()).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct statx stx;
  // The empty path with AT_EMPTY_PATH asks about the open descriptor, so the values belong to the
  // file just opened even if its name changes meanwhile. A folder can be opened read-only, hence
  // the test for one.
  bool ok = statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &stx) == 0 && !S_ISDIR(stx.stx_mode);
  close(fd);
  if (!ok) return false;
  FileInformation& info = m_fileInformation;
  info.mode = stx.stx_mode;
  // Not every file system records a creation time; the returned mask says whether this one did.
  info.hasCreationTime = (stx.stx_mask & STATX_BTIME) != 0;
  info.creationTime = info.hasCreationTime ? static_cast<time_t>(stx.stx_btime.tv_sec) : 0;
  info.lastAccessTime = static_cast<time_t>(stx.stx_atime.tv_sec);
  info.lastWriteTime = static_cast<time_t>(stx.stx_mtime.tv_sec);
  info.device = makedev(stx.stx_dev_major, stx.stx_dev_minor);
  info.size = stx.stx_size;
  info.links = stx.stx_nlink;
  info.fileIndex = stx.stx_ino;
  return true;
}

bool CPathInfo::GetFileSize(uint64_t& size) {
  bool ok = ReadFileInformation();
  // Written on failure too, then from the cleared information.
  size = m_fileInformation.size;
  return ok;
}

bool CPathInfo::GetFileTime(time_t& time, int which) {
  if (!ReadFileInformation()) return false;
  const FileInformation& info = m_fileInformation;
  if (which == 0 && !info.hasCreationTime) return false;
  // 0 selects the creation time, 2 the last write, and any other value the last access.
  time_t t = which == 0 ? info.creationTime : which == 2 ? info.lastWriteTime : info.lastAccessTime;
  struct tm local;
  if (!localtime_r(&t, &local)) return false;
  // tm_year counts from 1900, so a negative one is a date before that year and is given as 0.
  time = local.tm_year < 0 ? 0 : t;
  return true;
}

// ---- separators ----

std::string AppendPathSeparator(std::string_view text, bool backslash) {
  std::string s(text);
  // An empty text stays empty; a separator added to it would turn "no folder" into the root.
  if (!s.empty() && !IsSeparator(s.back())) s += backslash ? '\\' : '/';
  return s;
}

std::string RemovePathSeparator(std::string_view text) {
  std::string s(text);
  // A lone separator stays, since it is the root itself.
  if (s.size() > 1 && IsSeparator(s.back())) s.pop_back();
  return s;
}

}  // namespace zt
