// Data-link files: an "[oledb]" section whose first line that is not a comment is the initialisation string.
#include "platform/core/text.h"
#include "platform/database/ado_errors.h"
#include "platform/database/sources/file_readers.h"

namespace zt {

namespace {

constexpr size_t kMaxDataLinkSize = 1 << 20;

}  // namespace

std::string ReadDataLinkFile(const std::string& path) {
  std::string bytes = ReadWholeFile(path);
  if (bytes.size() > kMaxDataLinkSize)
    throw CComError(kHrFail, "'" + FromUtf8(path) + "' is too large for a data link file.");
  std::string text;
  if (bytes.rfind("\xFF\xFE", 0) == 0) {
    std::u16string wide;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
      wide +=
          static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    text = FromUtf16(wide);
  } else {
    text = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? FromUtf8(bytes.substr(3)) : bytes;
  }
  bool inSection = false;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string line = Trim(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (!line.empty() && line[0] == '[') {
      inSection = EqualsNoCase(line, "[oledb]");
    } else if (inSection && !line.empty() && line[0] != ';') {
      return line;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  throw CComError(kHrFail, "'" + FromUtf8(path) + "' holds no connection string in its [oledb] section.");
}

}  // namespace zt
