#include "platform/watch/directory_watcher.h"

#include <glib-unix.h>
#include <glib.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/core/c_callback.h"
#include "platform/watch/file_mask.h"

namespace zt {

CDirectoryWatcher::CDirectoryWatcher() = default;

CDirectoryWatcher::~CDirectoryWatcher() {
  UnwatchAll();
  if (m_source) g_source_remove(m_source);
  if (m_fd >= 0) close(m_fd);
}

bool CDirectoryWatcher::Watch(const std::string& folder, const std::string& mask, Handler handler) {
  if (folder.empty() || !handler) return false;
  if (m_fd < 0) {
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0) return false;
    m_source = g_unix_fd_add(m_fd, G_IO_IN, reinterpret_cast<GUnixFDSourceFunc>(&CDirectoryWatcher::OnReadable), this);
  }
  const int wd = inotify_add_watch(m_fd, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_ONLYDIR);
  if (wd < 0) return false;
  m_watches[wd] = Folder{folder, mask, std::move(handler)};
  return true;
}

void CDirectoryWatcher::UnwatchAll() {
  for (const auto& [wd, watch] : m_watches) inotify_rm_watch(m_fd, wd);
  m_watches.clear();
}

int CDirectoryWatcher::OnReadable(int, unsigned, void* self) {
  return RunCallback(MainLoopFaults(), G_SOURCE_CONTINUE, [&] {
    static_cast<CDirectoryWatcher*>(self)->ReadEvents();
    return G_SOURCE_CONTINUE;
  });
}

void CDirectoryWatcher::ReadEvents() {
  alignas(inotify_event) char buffer[16 * 1024];
  // Handlers may print and pump the loop; collect first, then report, so the watch table may change meanwhile.
  std::vector<std::pair<int, std::string>> added;
  bool overflowed = false;
  for (;;) {
    const ssize_t n = read(m_fd, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW) overflowed = true;
      if (event->len == 0 || (event->mask & IN_ISDIR)) continue;
      if (event->mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) added.emplace_back(event->wd, event->name);
    }
  }
  // Events were lost: every matching file of every folder is reported again, so none waits for the next start.
  if (overflowed) {
    added.clear();
    for (const auto& [wd, watch] : m_watches)
      for (const std::string& path : ListMatchingFiles(watch.folder, watch.mask)) {
        const size_t slash = path.rfind('/');
        added.emplace_back(wd, slash == std::string::npos ? path : path.substr(slash + 1));
      }
  }
  for (const auto& [wd, name] : added) {
    auto it = m_watches.find(wd);
    if (it == m_watches.end() || !MatchesFileMask(name, it->second.mask)) continue;
    const std::string path = (it->second.folder.ends_with('/') ? it->second.folder : it->second.folder + "/") + name;
    // A folder is none of the handler's business; anything else new is, so that what cannot print is said.
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    Handler handler = it->second.handler;
    handler(path);
  }
}

}  // namespace zt
