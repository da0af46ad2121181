// Tests: SANE's test backend in a private config folder (the system's leaves it off), scanimage's PNM output
// read back as 8-bit samples for comparison.
#pragma once

#include <stdio.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/machine_slowness.h"
#include "testsupport/temp_folder.h"

namespace zt::testing {

struct PnmImage {
  int width = 0;
  int height = 0;
  int channels = 0;           // 1 gray or bitmap, 3 colour
  std::vector<uint8_t> data;  // 8-bit samples; 16-bit ones keep their high byte, bitmap 1 becomes 0 (black)
};

// Reads P4, P5 and P6 (maxval 255 or 65535). Empty image on anything else.
inline PnmImage ReadPnm(const std::vector<uint8_t>& bytes) {
  PnmImage image;
  size_t at = 0;
  auto skipSpace = [&] {
    for (;;) {
      while (at < bytes.size() && isspace(bytes[at])) ++at;
      if (at < bytes.size() && bytes[at] == '#') {
        while (at < bytes.size() && bytes[at] != '\n') ++at;
      } else {
        return;
      }
    }
  };
  auto number = [&] {
    skipSpace();
    long value = 0;
    while (at < bytes.size() && isdigit(bytes[at])) value = value * 10 + (bytes[at++] - '0');
    return value;
  };
  if (bytes.size() < 2 || bytes[0] != 'P') return image;
  const char kind = static_cast<char>(bytes[1]);
  at = 2;
  const long w = number(), h = number();
  const long maxval = kind == '4' ? 1 : number();
  ++at;  // the one whitespace byte before the samples
  image.channels = kind == '6' ? 3 : 1;
  const size_t samples = static_cast<size_t>(w * h * image.channels);
  if (kind == '4') {
    const size_t rowBytes = static_cast<size_t>((w + 7) / 8);
    if (bytes.size() < at + rowBytes * h) return {};
    for (long y = 0; y < h; ++y)
      for (long x = 0; x < w; ++x) {
        const bool black = (bytes[at + y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
        image.data.push_back(black ? 0 : 255);
      }
  } else if (kind == '5' || kind == '6') {
    const size_t size = maxval > 255 ? 2 : 1;
    if (bytes.size() < at + samples * size) return {};
    for (size_t i = 0; i < samples; ++i) image.data.push_back(bytes[at + i * size]);
  } else {
    return {};
  }
  image.width = static_cast<int>(w);
  image.height = static_cast<int>(h);
  return image;
}

class PrivateSane {
 public:
  PrivateSane() {
    const std::string folder = m_folder / "sane";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/dll.conf") << "test\n";
    std::error_code ec;
    std::filesystem::copy_file("/etc/sane.d/test.conf", folder + "/test.conf", ec);
    m_env = std::make_unique<ScopedEnv>("SANE_CONFIG_DIR", folder.c_str());
  }
  static bool Installed() {
    return std::filesystem::exists("/etc/sane.d/test.conf") && system("command -v scanimage >/dev/null 2>&1") == 0;
  }
  const std::string& Folder() const { return m_folder.path(); }

  // scanimage's PNM for the device and options ("--mode Color ..."); empty on failure. scanimage now and then
  // hangs in its exit after writing the whole image (a lock in dlclose): it is stopped, and an image read whole
  // is its scan.
  PnmImage Scan(const std::string& device, const std::string& options) const {
    const std::string out = m_folder / "scan.pnm";
    const std::string command = "timeout -s KILL " + std::to_string(static_cast<int>(Budget(120))) +
                                " scanimage -d '" + device + "' --format=pnm " + options + " > '" + out +
                                "' 2>/dev/null";
    const int status = system(command.c_str());
    if (status != 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 137)) return {};
    std::ifstream in(out, std::ios::binary);
    return ReadPnm(std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  }

 private:
  TempFolder m_folder;
  std::unique_ptr<ScopedEnv> m_env;
};

}  // namespace zt::testing
