// Watching folders for new files: inotify, delivered on the GLib main context, so handlers run on the main
// thread between other events. A file counts as new when its writer closes it or when it is moved into the
// folder; what matches the watch's mask and is no folder is reported with its full path (a link or a pipe too:
// the handler decides what to make of it).
#pragma once

#include <functional>
#include <map>
#include <string>

namespace zt {

class CDirectoryWatcher {
 public:
  using Handler = std::function<void(const std::string& path)>;

  CDirectoryWatcher();
  ~CDirectoryWatcher();
  CDirectoryWatcher(const CDirectoryWatcher&) = delete;
  CDirectoryWatcher& operator=(const CDirectoryWatcher&) = delete;

  // Starts watching folder (not its subfolders); false when it cannot be watched. Watching the same folder
  // again replaces its mask and handler.
  bool Watch(const std::string& folder, const std::string& mask, Handler handler);
  void UnwatchAll();
  bool IsWatching() const { return !m_watches.empty(); }

 private:
  struct Folder {
    std::string folder, mask;
    Handler handler;
  };
  static int OnReadable(int fd, unsigned condition, void* self);
  void ReadEvents();

  int m_fd = -1;
  unsigned m_source = 0;
  std::map<int, Folder> m_watches;  // by inotify watch descriptor
};

}  // namespace zt
