// A small tmpfs of a test's own, to fill to its last byte: mounted in a mount namespace of the test process's
// own (gone with it), so root only; the caller skips where it cannot be had.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace zt::testing {

// Mounts a tmpfs of the given size ("2m") at folder; false where that cannot be done here.
inline bool MountSmallFileSystem(const std::string& folder, const std::string& size = "2m") {
  if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0) return false;
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  return mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + size + ",mode=0755").c_str()) == 0;
}

// Unmounts it when it goes.
struct SmallFileSystemMount {
  std::string folder;
  ~SmallFileSystemMount() { umount2(folder.c_str(), MNT_DETACH); }
};

// Fills the file system of folder to its last byte; the filling file's path, to remove for space to return.
inline std::string FillFileSystem(const std::string& folder) {
  const std::string path = folder + "/filler";
  std::ofstream out(path, std::ios::binary);
  const std::string block(4096, 'x');
  while (out.write(block.data(), block.size())) out.flush();
  out.close();
  // The last partial block too.
  std::ofstream tail(path, std::ios::binary | std::ios::app);
  while (tail.put('x')) tail.flush();
  return path;
}

}  // namespace zt::testing
