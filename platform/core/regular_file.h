// Reading a whole file that names data: only a regular file within a size cap is read, and opening never
// waits for the writer of a pipe, so a folder, a FIFO or /dev/zero named by mistake cannot hang or exhaust
// the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

enum class RegularFileError { none, notFound, accessDenied, notAFile, tooLarge, readFailed };

// path is a system path (UTF-8). On success bytes holds what the file held when it was opened.
RegularFileError ReadRegularFile(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>& bytes);

}  // namespace zt
