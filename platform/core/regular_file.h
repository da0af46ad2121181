// Reading a whole file that names data: only a regular file within a size cap is read, and opening never
// waits for the writer of a pipe, so a folder, a FIFO or /dev/zero named by mistake cannot hang or exhaust
// the program. The kernel's files under /proc and /sys count as no regular file: they are no data, and their sizes
// say nothing of what reading them gives.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/core/bytes.h"

namespace zt {

enum class RegularFileError { none, notFound, accessDenied, notAFile, tooLarge, readFailed };

// path is a system path (UTF-8). On success bytes holds what the file held when it was opened.
RegularFileError ReadRegularFile(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>& bytes);

// Why a file was not read, as the end of a line that names it ("it is a FIFO (named pipe), not a regular file";
// without the path, "it is no regular file").
std::string DescribeReadError(RegularFileError error, uint64_t maxBytes, const std::string& path = {});

// What a path that is no regular file names, as the end of a line that names it ("a FIFO (named pipe)", "a
// folder", "a character device", "a file of the kernel's /proc file system"); empty for a regular file or none.
std::string DescribeFileKind(const std::string& path);

// Whether path names a regular file that may be read, found by opening it without waiting for a pipe's writer:
// for a reader that streams a large file rather than holding it whole. none when it does.
RegularFileError CheckRegularFile(const std::string& path);

// The next piece of at most `size` bytes of a stream opened in binary, as bytes; false (and no bytes) at its end.
bool ReadPiece(std::istream& in, size_t size, Bytes& piece);

// open(2) with flags (O_CREAT among them, and mode then) that never waits for the other end of a pipe and keeps
// only a regular file, found or made: anything else is closed again and -1 returned with errno ENXIO. The
// descriptor blocks as usual from then on.
int OpenRegularFile(const std::string& path, int flags, mode_t mode = 0600);

// Syncs the folder's entries (names made, renamed or removed in it), as a power cut must find them.
bool SyncFolder(const std::string& folder);

}  // namespace zt
