// Helpers of fuzz targets whose reader takes files: a scratch folder of the process (removed when it ends), and
// one input split into the several files a reader takes together.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zt::testing {

// Between the parts of an input that several files make up (a CSV file and its schema.ini, a table and its memo).
inline constexpr std::string_view kFuzzPartSeparator = "\n--8<--\n";

inline std::vector<std::string_view> SplitFuzzInput(std::span<const uint8_t> data, size_t parts) {
  std::string_view rest(reinterpret_cast<const char*>(data.data()), data.size());
  std::vector<std::string_view> out;
  while (out.size() + 1 < parts) {
    const size_t at = rest.find(kFuzzPartSeparator);
    if (at == rest.npos) break;
    out.push_back(rest.substr(0, at));
    rest.remove_prefix(at + kFuzzPartSeparator.size());
  }
  out.push_back(rest);
  out.resize(parts);
  return out;
}

inline void WriteFuzzFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) abort();
}

// A folder of this process's own, emptied for every input.
class FuzzScratch {
 public:
  FuzzScratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zentagra-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    m_path = pattern;
  }
  ~FuzzScratch() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  FuzzScratch(const FuzzScratch&) = delete;
  FuzzScratch& operator=(const FuzzScratch&) = delete;

  const std::string& path() const { return m_path; }
  std::string operator/(const std::string& name) const { return m_path + "/" + name; }

  void Clear() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m_path, ec))
      std::filesystem::remove_all(entry.path(), ec);
  }
  std::string Write(const std::string& name, std::string_view bytes) const {
    const std::string file = *this / name;
    WriteFuzzFile(file, bytes);
    return file;
  }

 private:
  std::string m_path;
};

// The scratch folder of the process: a static, so that it goes when the fuzzer ends.
inline const FuzzScratch& Scratch() {
  static const FuzzScratch scratch;
  return scratch;
}

}  // namespace zt::testing
