// A path, optionally followed by command-line arguments, split once into its parts. Both "\" and "/" are
// read as separators; the parts are kept and rebuilt with "/". POSIX paths have no drive letters, so the
// drive part is always empty; a path that begins with two separators is a network-style path
// ("//server/share/..."). Texts are the program's UTF-8, which file system calls receive as they are.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

class CPathArg {
 public:
  CPathArg() = default;
  virtual ~CPathArg() = default;

  // Every "/" removed (the switch character becomes "/"), then every "-" (it becomes "-"), then every blank.
  void SetName(std::string_view text);
  // " /name" with its value after a blank, the value quoted when it holds a blank.
  std::string GetText() const;

  char m_chSwitch = '/';
  std::string m_strName;
  std::string m_strValue;
};

class CPathInfo {
 public:
  enum Source { CommandLine = 0, ExecutablePath = 1 };

  CPathInfo() = default;
  CPathInfo(std::string_view text, bool hasArguments);
  // The process's command line with its arguments, or the executable's path; other values leave it empty.
  explicit CPathInfo(int source);
  virtual ~CPathInfo() = default;
  CPathInfo(const CPathInfo&) = default;
  CPathInfo& operator=(const CPathInfo&) = default;
  // Parses the text without arguments.
  CPathInfo& operator=(std::string_view text);

  void SetPath(std::string_view text, bool hasArguments);

  std::string GetDrive() const { return m_strDrive; }
  std::string GetFolder() const { return m_strDrive + m_strFolder; }
  std::string GetFileTitle() const { return m_strFileTitle; }
  std::string GetExtension() const { return m_strExtension; }
  std::string GetDotExtension() const;
  std::string GetFileName() const { return m_strFileTitle + GetDotExtension(); }
  std::string GetFullPath(bool withArguments = false, bool source = false);
  // The full path without arguments; valid until the next call or the end of the object.
  const char* GetPath();

  bool IsRelative() const { return m_bRelative; }
  // An absolute path that is not network-style.
  bool IsFullPath() const;
  bool HasFileName() const { return !m_strFileTitle.empty(); }
  bool FileExists();
  bool FolderExists() const;

  // This relative path (or bare file name) below the base folder, "." and ".." resolved; empty for an
  // absolute path or an empty base.
  std::string GetAbsolutePath(std::string_view baseFolder);
  // This absolute path seen from the folder, without a leading "./"; empty for a relative path or a
  // folder that is not absolute.
  std::string GetRelativePath(std::string_view fromFolder);
  // POSIX has no 8.3 names: both are the full path while it exists, else empty.
  std::string GetShortPath();
  std::string GetLongPath();
  // The label of the file system holding the folder (from /dev/disk/by-label), or with serverName the
  // server of a network-style path; empty when there is none. Cached until the next parse.
  std::string GetVolumeName(bool serverName = false);

  int GetFolderCount();
  // Below 0: the whole folder.
  std::string GetFolderPart(int index);

  int GetArgumentCount();
  // Index 0 or more: that argument's value (its name with nameFlag). Below 0: the arguments text,
  // rebuilt from the list when it is empty.
  std::string GetArgument(int index = -1, bool nameFlag = false);
  void SetArguments(std::string_view text);
  void SetArgument(std::string_view name, std::string_view value);
  void RemoveArgument(int index);
  int FindArgument(std::string_view name);

  // False when the path names no readable file (a folder is no file); size 0 then.
  bool GetFileSize(uint64_t& size);
  // which 0: creation (where the file system records it), 2: last write, else last access. The time is
  // 0 for a date before 1900. False when the file or that time cannot be read.
  bool GetFileTime(time_t& time, int which);

 private:
  // What the file system tells of the file: the part of a by-handle information record with a POSIX meaning.
  struct FileInformation {
    uint32_t mode = 0;
    bool hasCreationTime = false;
    time_t creationTime = 0;
    time_t lastAccessTime = 0;
    time_t lastWriteTime = 0;
    uint64_t device = 0;
    uint64_t size = 0;
    uint64_t links = 0;
    uint64_t fileIndex = 0;
  };

  void SplitFolders();
  void ParseArguments();
  bool ReadFileInformation();
  bool IsNetworkPath() const;

  std::string m_strSource;
  std::string m_strDrive;
  std::string m_strVolumeName;
  std::vector<std::string> m_folderParts;
  std::string m_strFolder;
  std::string m_strFileTitle;
  std::string m_strExtension;
  std::string m_strArguments;
  std::vector<CPathArg> m_arguments;
  bool m_bRelative = false;
  FileInformation m_fileInformation;
  std::string m_strPath;
};

// The text with "/" appended (a backslash with backslash set) unless it is empty or ends in a separator.
std::string AppendPathSeparator(std::string_view text, bool backslash = false);
// The text without a last "\" or "/"; the root "/" stays.
std::string RemovePathSeparator(std::string_view text);

}  // namespace zt
