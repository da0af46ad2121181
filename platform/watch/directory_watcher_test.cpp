/*
 * Runs the watcher on real temporary folders and collects the paths its handler receives. Events
 * are delivered only while the GLib main context runs, so a test changes files first, then pumps
 * the loop for a while and looks at what arrived. Covered are the mask, moved files, stopping, a
 * full event queue and folders that cannot be watched.
 */
#include "platform/watch/directory_watcher.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// Serves the default main context for the given time. The iterations do not block, so the short
// sleep keeps the wait from spinning.
void Pump(int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) {
    while (g_main_context_iteration(nullptr, false)) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST(DirectoryWatcherTest, ReportsFilesClosedOrMovedInThatMatch) {
  testing::TempFolder temp;
  std::filesystem::create_directory(temp / "in");
  CDirectoryWatcher watcher;
  std::vector<std::string> seen;
  ASSERT_TRUE(watcher.Watch(temp / "in", "*.dft", [&](const std::string& path) { seen.push_back(path); }));
  EXPECT_TRUE(watcher.IsWatching());
  std::ofstream(temp / "in/a.dft") << "x";
  std::ofstream(temp / "in/b.txt") << "x";
  // Written outside the watched folder and then moved in, so only the move can report it.
  std::ofstream(temp / "c.dft") << "x";
  std::filesystem::rename(temp / "c.dft", temp / "in/c.dft");
  // The name matches the mask, but a folder must not be reported.
  std::filesystem::create_directory(temp / "in/d.dft");
  Pump(100);
  EXPECT_EQ(seen, (std::vector<std::string>{temp / "in/a.dft", temp / "in/c.dft"}));

  watcher.UnwatchAll();
  EXPECT_FALSE(watcher.IsWatching());
  std::ofstream(temp / "in/e.dft") << "x";
  Pump(50);
  EXPECT_EQ(seen.size(), 2u);
}

// More new files than the kernel queues events for: the lost events become a new look at the folder.
TEST(DirectoryWatcherTest, AnOverflowedEventQueueReportsEveryFileAgain) {
  // Stays at 16384 when the file cannot be opened.
  int queued = 16384;
  std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> queued;
  const int files = queued + 100;
  testing::TempFolder temp;
  std::filesystem::create_directory(temp / "in");
  CDirectoryWatcher watcher;
  // A set, because a file may be reported more than once after an overflow.
  std::set<std::string> seen;
  ASSERT_TRUE(watcher.Watch(temp / "in", "*.dft", [&](const std::string& path) { seen.insert(path); }));
  // Written while the loop does not run, as a burst arrives while a job prints.
  for (int i = 0; i < files; ++i) std::ofstream(temp / ("in/" + std::to_string(i) + ".dft")) << "x";
  Pump(200);
  EXPECT_EQ(seen.size(), size_t(files));
  // The file written last came after the queue was full, so only the new listing can have found
  // it.
  EXPECT_EQ(seen.count(temp / ("in/" + std::to_string(files - 1) + ".dft")), 1u);
}

TEST(DirectoryWatcherTest, AFolderThatCannotBeWatchedIsRefused) {
  testing::TempFolder temp;
  CDirectoryWatcher watcher;
  EXPECT_FALSE(watcher.Watch(temp / "missing", "*", [](const std::string&) {}));
  // A plain file exists but is no folder, which IN_ONLYDIR makes inotify refuse.
  std::ofstream(temp / "file") << "x";
  EXPECT_FALSE(watcher.Watch(temp / "file", "*", [](const std::string&) {}));
  EXPECT_FALSE(watcher.IsWatching());
}

}  // namespace
}  // namespace zt
