/*
 * Turns the restart state into bytes and back, and carries those bytes through a file.
 * SaveRestartStateFile writes and syncs what WriteRestartState builds. TakeRestartStateFile checks
 * the opened file, reads it, removes it and hands the bytes to ReadRestartState. Failures come
 * back as text in error, and the caller's state changes only after everything has been read.
 */
#include "automation/restart_state.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/core/durable_file.h"

namespace zt {
namespace {

// A first line naming the format, a line of the two switches, then the configuration as a .lbi file holds it.
constexpr std::string_view kMagic = "zentagra restart state 1\n";
// Bounds the buffer that TakeRestartStateFile allocates from the file's size.
constexpr size_t kMaxStateBytes = 16 * 1024 * 1024;

// Call it straight after the failing call, before another one can change errno.
std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

std::vector<uint8_t> WriteRestartState(const RestartState& state) {
  // Any non-zero switch is written as 1. With scanning off and auto-restart on, the second line is
  // "1 0".
  const std::string head =
      std::string(kMagic) + (state.autoRestart ? "1" : "0") + " " + (state.emailScanning ? "1" : "0") + "\n";
  std::vector<uint8_t> bytes(head.begin(), head.end());
  const std::vector<uint8_t> configuration = WriteScanConfiguration(state.configuration);
  bytes.insert(bytes.end(), configuration.begin(), configuration.end());
  return bytes;
}

bool ReadRestartState(std::span<const uint8_t> bytes, RestartState* state, std::string* error) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!text.starts_with(kMagic)) {
    *error = "not a restart state";
    return false;
  }
  // kMagic is 25 bytes long, so the switches are bytes 25 to 28 and the configuration starts at
  // 29. The length is tested first, because the characters are indexed next.
  const std::string_view flags = text.substr(kMagic.size(), 4);
  if (flags.size() != 4 || (flags[0] != '0' && flags[0] != '1') || flags[1] != ' ' ||
      (flags[2] != '0' && flags[2] != '1') || flags[3] != '\n') {
    *error = "the switches are damaged";
    return false;
  }
  // Filled apart from *state, so that a damaged configuration leaves the caller's state as it was.
  RestartState read;
  if (!ReadScanConfiguration(bytes.subspan(kMagic.size() + 4), &read.configuration, error)) return false;
  read.autoRestart = flags[0] - '0';
  read.emailScanning = flags[2] - '0';
  *state = std::move(read);
  return true;
}

std::string SaveRestartStateFile(const RestartState& state, const std::string& folder, std::string* error) {
  std::string path = folder + "/zentagra-restart-XXXXXX";
  // mkostemp replaces the X's inside path, which from here on is the real file name.
  const int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) {
    *error = SystemError(folder);
    return {};
  }
  const std::vector<uint8_t> bytes = WriteRestartState(state);
  // The mode is set before the first byte is written.
  const bool written = fchmod(fd, 0600) == 0 &&
                       WriteSynced(fd, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!written) *error = SystemError(path);
  // A write error may show only at close, so its result counts too; an earlier error text is kept.
  const bool closed = close(fd) == 0;
  if (!closed && written) *error = SystemError(path);
  if (!written || !closed) {
    unlink(path.c_str());
    return {};
  }
  return path;
}

bool TakeRestartStateFile(const std::string& path, RestartState* state, std::string* error) {
  // O_NOFOLLOW makes a symbolic link fail to open, and O_NONBLOCK keeps a FIFO without a writer
  // from hanging the open. The checks below use the descriptor, so they hold for the very file
  // that is read.
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    *error = SystemError(path);
    return false;
  }
  struct stat st {};
  bool ok = fstat(fd, &st) == 0;
  if (!ok) {
    *error = SystemError(path);
  } else if (!S_ISREG(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0 ||
             static_cast<uint64_t>(st.st_size) > kMaxStateBytes) {
    *error = path + ": not a private file of this user";
    ok = false;
  }
  std::vector<uint8_t> bytes;
  if (ok) {
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (ok && done < bytes.size()) {
      const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      // A read of 0 means the file shrank after fstat.
      if (n <= 0) {
        *error = n < 0 ? SystemError(path) : path + ": shorter than it was";
        ok = false;
      } else {
        done += static_cast<size_t>(n);
      }
    }
  }
  close(fd);
  if (!ok) return false;
  // Read once: a state is never taken twice, even when it turns out damaged.
  unlink(path.c_str());
  return ReadRestartState(bytes, state, error);
}

}  // namespace zt
