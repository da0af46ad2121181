// Data-link files: an "[oledb]" section whose first line that is not a comment is the initialisation string.
#include "platform/core/text.h"
#include "platform/core/text_file.h"
#include "platform/database/ado_errors.h"
#include "platform/database/sources/file_readers.h"

namespace zt {

namespace {

constexpr size_t kMaxDataLinkSize = 1 << 20;

}  // namespace

// Walks the decoded text line by line and returns the first usable line; text that cannot be
// decoded, or that has no such line, ends in CComError.
std::string ReadDataLinkFile(const std::string& path) {
  const Bytes bytes = ReadSourceFile(path, kMaxDataLinkSize);
  std::string why;
  const std::optional<std::string> decoded = DecodeTextFile(bytes, path, &why);
  if (!decoded) throw CComError(kHrFail, why);
  const std::string& text = *decoded;
  bool inSection = false;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string line = Trim(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (!line.empty() && line[0] == '[') {
      // Any line that starts with '[' sets the flag anew, so lines under another section are
      // passed over.
      inSection = EqualsNoCase(line, "[oledb]");
    } else if (inSection && !line.empty() && line[0] != ';') {
      return line;
    }
    // The last line has no newline after it and is examined before the loop ends here.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  throw CComError(kHrFail, "'" + path + "' holds no connection string in its [oledb] section.");
}

}  // namespace zt
