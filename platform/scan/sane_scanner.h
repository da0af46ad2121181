// Scanners and cameras through SANE. libsane is opened at run time by its soname, so the program starts and
// works without it; only scanning needs it. Pictures arrive as upright ARGB bitmaps.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/bitmap.h"

namespace zt {

struct SaneApi;

struct ScanDevice {
  std::string name;
  std::string vendor;
  std::string model;
  std::string type;
};

// One frame's layout as the device announces it (SANE's parameters).
struct ScanFrameLayout {
  int32_t format = 0;  // 0 gray, 1 RGB, 2 red, 3 green, 4 blue
  bool lastFrame = true;
  int32_t bytesPerLine = 0;
  int32_t pixelsPerLine = 0;
  int32_t lines = 0;  // -1: unknown until the data ends
  int32_t depth = 0;
};

// Whether a frame can be taken: a known format, depth 1, 8 or 16, enough bytes per line for its pixels and a
// size the bitmaps accept (an unknown line count is checked when the data ends). Empty when it can; else why not.
std::string CheckScanFrameLayout(const ScanFrameLayout& layout);

// The samples of one line turned into 8-bit values, one per pixel (gray) or three per pixel (RGB). Depth 1:
// leftmost pixel in the highest bit, and for gray 1 is black; depth 16: the high byte of a host-order sample.
void UnpackScanLine(const uint8_t* line, const ScanFrameLayout& layout, int channels, uint8_t* out);

class SaneDevice;

// A loaded libsane with sane_init done; destroying it runs sane_exit and unloads the library.
class SaneLibrary {
 public:
  static constexpr std::string_view kSoname = "libsane.so.1";

  // Loads a library by its soname only (a name with a slash is refused: the loader's search decides where it
  // comes from). Null and the reason in error when it cannot be loaded or initialised.
  static std::unique_ptr<SaneLibrary> Load(std::string_view soname = kSoname, std::string* error = nullptr);
  ~SaneLibrary();
  SaneLibrary(const SaneLibrary&) = delete;
  SaneLibrary& operator=(const SaneLibrary&) = delete;

  std::vector<ScanDevice> Devices() const;
  std::unique_ptr<SaneDevice> Open(const std::string& name, std::string* error = nullptr) const;
  std::string StatusText(int32_t status) const;

 private:
  SaneLibrary() = default;
  void* m_module = nullptr;
  std::set<int> m_threadsBefore;  // the process's threads before the backends started theirs
  std::unique_ptr<SaneApi> m_api;
};

// Outcome of reading one picture.
enum class ScanStatus { ok, cancelled, noDocuments, refused, failed };

struct ScanResult {
  ScanStatus status = ScanStatus::failed;
  std::unique_ptr<Bitmap> picture;
  std::string message;
};

// An open device; closed when destroyed. Scan may run on another thread while Cancel is called.
class SaneDevice {
 public:
  SaneDevice(const SaneApi& api, void* handle) : m_api(api), m_handle(handle) {}
  ~SaneDevice();
  SaneDevice(const SaneDevice&) = delete;
  SaneDevice& operator=(const SaneDevice&) = delete;

  // Sets an option by its name from text: a word list entry or string, a number, "yes"/"no" for a switch.
  bool SetOption(std::string_view name, std::string_view value, std::string* error = nullptr);
  // The option's value as text ("" when the device has no such option).
  std::string GetOption(std::string_view name) const;

  // Reads one picture (all of its frames; blocks). A frame that fails the layout checks ends the scan as
  // refused; the caller then closes the device.
  ScanResult ScanPicture();
  // Stops a scan in progress; safe from another thread. Every later ScanPicture ends at once until Rearm.
  void Cancel();
  void Rearm() { m_cancelled = false; }

 private:
  int FindOption(std::string_view name) const;
  const SaneApi& m_api;
  void* m_handle;
  std::atomic<bool> m_cancelled{false};
};

}  // namespace zt
