/*
 * Drives scanners through libsane, which is loaded at run time, and turns what they send into a
 * Bitmap. SaneLibrary::Load fills a table of entry points and starts SANE; Open then gives a
 * SaneDevice that table and a handle. Options are found by name and set or read as text, and
 * ScanPicture collects one or more frames into a single picture. A device calls into the loaded
 * module even in its destructor, so it has to be destroyed before its SaneLibrary.
 */
#include "platform/scan/sane_scanner.h"

#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace zt {

// The C interface of libsane, version 1, as far as it is used here.
namespace sane {
using Int = int;
using Status = int;
using Handle = void*;
// The structs in this namespace are shared with libsane in memory, so the order and types of their
// members must stay as the C interface has them.
struct Device {
  const char* name;
  const char* vendor;
  const char* model;
  const char* type;
};
struct Parameters {
  int format;
  int lastFrame;
  Int bytesPerLine;
  Int pixelsPerLine;
  Int lines;
  Int depth;
};
struct Range {
  Int min, max, quant;
};
struct OptionDescriptor {
  const char* name;
  const char* title;
  const char* desc;
  int type;
  int unit;
  Int size;
  Int cap;
  int constraintType;
  const void* constraint;
};
constexpr Status kGood = 0, kCancelled = 2, kEof = 5, kNoDocs = 7;
constexpr int kBool = 0, kInt = 1, kFixed = 2, kString = 3;
constexpr int kGetValue = 0, kSetValue = 1;
// The bit is set when an option is inactive, so SetOption refuses an option that has it.
constexpr int kActive = 32;  // SANE_CAP_INACTIVE
}  // namespace sane

struct SaneApi {
  sane::Status (*init)(sane::Int*, void*) = nullptr;
  void (*exit)() = nullptr;
  sane::Status (*getDevices)(const sane::Device***, int) = nullptr;
  sane::Status (*open)(const char*, sane::Handle*) = nullptr;
  void (*close)(sane::Handle) = nullptr;
  const sane::OptionDescriptor* (*getOptionDescriptor)(sane::Handle, sane::Int) = nullptr;
  sane::Status (*controlOption)(sane::Handle, sane::Int, int, void*, sane::Int*) = nullptr;
  sane::Status (*getParameters)(sane::Handle, sane::Parameters*) = nullptr;
  sane::Status (*start)(sane::Handle) = nullptr;
  sane::Status (*read)(sane::Handle, uint8_t*, sane::Int, sane::Int*) = nullptr;
  void (*cancel)(sane::Handle) = nullptr;
  const char* (*strstatus)(sane::Status) = nullptr;
};

namespace {

// Gives false for a missing symbol, which lets Load chain the lookups with && and stop at the
// first that fails.
template <class F>
bool Resolve(void* module, const char* name, F& target) {
  target = reinterpret_cast<F>(dlsym(module, name));
  return target != nullptr;
}

// Format 1 carries red, green and blue together in each pixel; 0 is gray, and 2 to 4 carry one
// colour per frame, so they have one sample a pixel.
int ChannelsOf(int32_t format) { return format == 1 ? 3 : 1; }

// Rounds up to whole bytes: 10 one-bit gray pixels need (10 + 7) / 8 = 2. The product is taken in
// 64 bits so that a wide line cannot overflow it.
int64_t NeededBytesPerLine(const ScanFrameLayout& l) {
  return (int64_t{l.pixelsPerLine} * ChannelsOf(l.format) * l.depth + 7) / 8;
}

}  // namespace

// Returns an empty string for a layout that can be read, else the reason for refusing it.
// ScanPicture sizes its buffers from these numbers, so the check has to come before them.
std::string CheckScanFrameLayout(const ScanFrameLayout& l) {
  if (l.format < 0 || l.format > 4) return "unknown frame format " + std::to_string(l.format);
  if (l.depth != 1 && l.depth != 8 && l.depth != 16) return "unsupported depth " + std::to_string(l.depth);
  if (l.pixelsPerLine < 1 || l.pixelsPerLine > Bitmap::kMaxSide) return "bad line width";
  // UnpackScanLine reads the samples without checking the length of the line and relies on this.
  // More bytes than needed are allowed, as a device may pad its lines.
  if (l.bytesPerLine < NeededBytesPerLine(l)) return "too few bytes per line for its pixels";
  // A count of -1 means the device does not know the length beforehand; the size check below
  // cannot apply then, and ScanPicture limits the rows while they arrive.
  if (l.lines == 0 || l.lines < -1 || l.lines > Bitmap::kMaxSide) return "bad line count";
  if (l.lines > 0 && int64_t{l.lines} * l.pixelsPerLine > Bitmap::kMaxKeptPixels) return "picture too large";
  return {};
}

// Turns one line into one byte per sample, whatever its depth. The caller provides room for
// pixelsPerLine * channels bytes in out; padding at the end of the line is not read.
void UnpackScanLine(const uint8_t* line, const ScanFrameLayout& l, int channels, uint8_t* out) {
  const int samples = l.pixelsPerLine * channels;
  if (l.depth == 8) {
    std::memcpy(out, line, static_cast<size_t>(samples));
  } else if (l.depth == 16) {
    for (int i = 0; i < samples; ++i) {
      uint16_t v;
      // Samples of 16 bits come in the machine's own byte order, so they are copied into a word
      // and the high byte is kept: 0xABCD gives 0xAB.
      std::memcpy(&v, line + 2 * i, 2);
      out[i] = static_cast<uint8_t>(v >> 8);
    }
  } else {
    const bool gray = channels == 1;
    for (int i = 0; i < samples; ++i) {
      // Bits are taken from the highest down: sample 0 is bit 7 of byte 0, and sample 9 is bit 6
      // of byte 1.
      const bool set = (line[i / 8] >> (7 - i % 8)) & 1;
      out[i] = (set != gray) ? 255 : 0;
    }
  }
}

namespace {

// Linux lists each thread of the process as a directory named by its id here; the dot entries are
// left out.
std::set<int> ThreadsOfThisProcess() {
  std::set<int> ids;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (const dirent* entry = readdir(tasks))
      if (entry->d_name[0] != '.') ids.insert(std::atoi(entry->d_name));
    closedir(tasks);
  }
  return ids;
}

}  // namespace

std::unique_ptr<SaneLibrary> SaneLibrary::Load(std::string_view soname, std::string* error) {
  auto fail = [&](std::string why) -> std::unique_ptr<SaneLibrary> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  // With a slash in it, dlopen would take the name as a path instead of searching the system's
  // library folders.
  if (soname.empty() || soname.find('/') != std::string_view::npos) return fail("not a library name");
  const std::string name(soname);
  void* module = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = dlerror();
    return fail(why ? why : "cannot load " + name);
  }
  std::unique_ptr<SaneLibrary> library(new SaneLibrary);
  library->m_module = module;
  // Taken before sane_init, so that threads started by SANE or its backends count as new when the
  // destructor compares.
  library->m_threadsBefore = ThreadsOfThisProcess();
  library->m_api = std::make_unique<SaneApi>();
  SaneApi& a = *library->m_api;
  const bool resolved = Resolve(module, "sane_init", a.init) && Resolve(module, "sane_exit", a.exit) &&
                        Resolve(module, "sane_get_devices", a.getDevices) && Resolve(module, "sane_open", a.open) &&
                        Resolve(module, "sane_close", a.close) &&
                        Resolve(module, "sane_get_option_descriptor", a.getOptionDescriptor) &&
                        Resolve(module, "sane_control_option", a.controlOption) &&
                        Resolve(module, "sane_get_parameters", a.getParameters) &&
                        Resolve(module, "sane_start", a.start) && Resolve(module, "sane_read", a.read) &&
                        Resolve(module, "sane_cancel", a.cancel) && Resolve(module, "sane_strstatus", a.strstatus);
  if (!resolved) {
    // With the table gone, the destructor leaves out sane_exit but still closes the module.
    library->m_api.reset();  // nothing to exit
    return fail(name + " lacks the SANE entry points");
  }
  sane::Int version = 0;
  const sane::Status status = a.init(&version, nullptr);
  if (status != sane::kGood) {
    // The text is fetched before the table is dropped, because StatusText needs sane_strstatus
    // from it.
    const std::string why = "sane_init: " + library->StatusText(status);
    library->m_api.reset();
    return fail(why);
  }
  return library;
}

SaneLibrary::~SaneLibrary() {
  // A backend's reader thread can outlive sane_cancel and sane_close (SANE's test backend leaves one running now
  // and then), and sane_exit unloads the backend's code under it: the program crashed. Wait a little for the
  // threads that came since the library was loaded; one still running keeps the library loaded.
  bool quiet = false;
  // At most 100 rounds of 10 ms, so destruction waits about one second at the longest.
  for (int i = 0; i < 100 && !quiet; ++i) {
    const std::set<int> now = ThreadsOfThisProcess();
    // True when each thread running now was already there at loading; threads that have ended
    // since do not matter. Both sets are sorted, as std::includes requires.
    quiet = std::includes(m_threadsBefore.begin(), m_threadsBefore.end(), now.begin(), now.end());
    if (!quiet) usleep(10000);
  }
  if (!quiet) return;
  // sane_exit is code inside the module, so it has to run before dlclose.
  if (m_api) m_api->exit();
  if (m_module) dlclose(m_module);
}

std::string SaneLibrary::StatusText(int32_t status) const {
  const char* text = m_api ? m_api->strstatus(status) : nullptr;
  return text ? text : "status " + std::to_string(status);
}

// A failed query gives an empty list, the same as no scanners. The 0 asks for network devices as
// well as local ones. The array belongs to libsane and ends with a null pointer, so the texts are
// copied out of it.
std::vector<ScanDevice> SaneLibrary::Devices() const {
  std::vector<ScanDevice> devices;
  const sane::Device** list = nullptr;
  if (m_api->getDevices(&list, 0) != sane::kGood || !list) return devices;
  auto text = [](const char* s) { return std::string(s ? s : ""); };
  for (; *list; ++list)
    devices.push_back({text((*list)->name), text((*list)->vendor), text((*list)->model), text((*list)->type)});
  return devices;
}

std::unique_ptr<SaneDevice> SaneLibrary::Open(const std::string& name, std::string* error) const {
  sane::Handle handle = nullptr;
  const sane::Status status = m_api->open(name.c_str(), &handle);
  if (status != sane::kGood || !handle) {
    if (error) *error = StatusText(status);
    return nullptr;
  }
  return std::make_unique<SaneDevice>(*m_api, handle);
}

// Cancelling first stops a scan that ScanPicture left early, before its handle is closed.
SaneDevice::~SaneDevice() {
  m_api.cancel(m_handle);
  m_api.close(m_handle);
}

int SaneDevice::FindOption(std::string_view name) const {
  sane::Int count = 0;
  // Option 0 holds the number of options, itself included, so the search runs from 1 to count - 1.
  if (m_api.controlOption(m_handle, 0, sane::kGetValue, &count, nullptr) != sane::kGood) return -1;
  for (sane::Int i = 1; i < count; ++i) {
    const sane::OptionDescriptor* d = m_api.getOptionDescriptor(m_handle, i);
    // Options may lack a name, as group headings can, and are then skipped.
    if (d && d->name && name == d->name) return i;
  }
  return -1;
}

// Converts the text to the type the option declares before handing it over. An unknown or inactive
// option, or a value the backend refuses, gives false and a reason in error when the caller passed
// one.
bool SaneDevice::SetOption(std::string_view name, std::string_view value, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  const int index = FindOption(name);
  if (index < 0) return fail("no option " + std::string(name));
  const sane::OptionDescriptor* d = m_api.getOptionDescriptor(m_handle, index);
  if (d->cap & sane::kActive) return fail("option " + std::string(name) + " is inactive");
  const std::string text(value);
  sane::Status status;
  if (d->type == sane::kString) {
    // The backend may use the full declared size, so the buffer has at least that, plus room for a
    // longer text and its ending zero: size 8 and "Color" give 8 + 5 + 1 = 14 bytes.
    std::vector<char> buffer(static_cast<size_t>(std::max<sane::Int>(d->size, 1)) + text.size() + 1, 0);
    std::memcpy(buffer.data(), text.c_str(), text.size());
    status = m_api.controlOption(m_handle, index, sane::kSetValue, buffer.data(), nullptr);
  } else if (d->type == sane::kBool) {
    sane::Int word = text == "yes" || text == "1" || text == "true";
    status = m_api.controlOption(m_handle, index, sane::kSetValue, &word, nullptr);
  } else if (d->type == sane::kInt || d->type == sane::kFixed) {
    const double number = std::strtod(text.c_str(), nullptr);
    // A fixed-point word has 16 bits of fraction, so "1.5" becomes 98304; for a whole-number
    // option the fraction is dropped and "2.9" becomes 2.
    sane::Int word =
        d->type == sane::kFixed ? static_cast<sane::Int>(number * 65536.0) : static_cast<sane::Int>(number);
    // An option of several words takes the value in each.
    std::vector<sane::Int> words(static_cast<size_t>(std::max<sane::Int>(d->size / 4, 1)), word);
    status = m_api.controlOption(m_handle, index, sane::kSetValue, words.data(), nullptr);
  } else {
    // Buttons and group headings end up here.
    return fail("option " + std::string(name) + " takes no value");
  }
  // The last argument of the calls above is null, so a value that the backend rounded is not
  // reported; GetOption reads what it settled on.
  return status == sane::kGood ? true : fail(m_api.strstatus(status));
}

// Gives the value as text, or an empty string when the option is missing, has no value or cannot
// be read. Of an option with several words only the first is returned.
std::string SaneDevice::GetOption(std::string_view name) const {
  const int index = FindOption(name);
  if (index < 0) return {};
  const sane::OptionDescriptor* d = m_api.getOptionDescriptor(m_handle, index);
  if (d->size <= 0 || d->size > (1 << 16)) return {};
  // The extra zero byte ends a string that fills its whole declared size.
  std::vector<uint8_t> buffer(static_cast<size_t>(d->size) + 1, 0);
  if (m_api.controlOption(m_handle, index, sane::kGetValue, buffer.data(), nullptr) != sane::kGood) return {};
  if (d->type == sane::kString) return std::string(reinterpret_cast<const char*>(buffer.data()));
  sane::Int word;
  std::memcpy(&word, buffer.data(), sizeof word);
  if (d->type == sane::kBool) return word ? "yes" : "no";
  // Undoes the scaling of SetOption: 98304 gives "1.500000".
  if (d->type == sane::kFixed) return std::to_string(word / 65536.0);
  return std::to_string(word);
}

void SaneDevice::Cancel() {
  // Set before the call, so that a status which sane_cancel brings about in ScanPicture is already
  // reported as cancelled. ScanPicture does not clear the flag, so a scan begun afterwards ends at
  // once.
  m_cancelled = true;
  m_api.cancel(m_handle);
}

// Each round of the outer loop takes one frame: start, read its parameters, check them, then read
// until the end of the frame. Gray and RGB pictures usually need one frame, while separate colour
// frames are laid over each other in rgb. Failures leave through end, which drops the picture.
ScanResult SaneDevice::ScanPicture() {
  ScanResult result;
  auto end = [&](ScanStatus status, std::string message) {
    result.status = status;
    result.message = std::move(message);
    result.picture.reset();
    return std::move(result);
  };
  auto statusOf = [&](sane::Status s) {
    // Once Cancel was called, a failing status of whatever kind counts as cancelled and not as a
    // fault of the device.
    if (s == sane::kCancelled || m_cancelled) return ScanStatus::cancelled;
    return s == sane::kNoDocs ? ScanStatus::noDocuments : ScanStatus::failed;
  };
  int width = 0;
  int rows = 0;
  // Three bytes a pixel (red, green, blue), rows growing as they arrive.
  std::vector<uint8_t> rgb;
  bool last = false;
  while (!last) {
    if (m_cancelled) return end(ScanStatus::cancelled, "cancelled");
    const sane::Status started = m_api.start(m_handle);
    if (started != sane::kGood) return end(statusOf(started), m_api.strstatus(started));
    sane::Parameters p{};
    // SANE guarantees exact parameters only after sane_start, so they are asked for anew with each
    // frame.
    const sane::Status got = m_api.getParameters(m_handle, &p);
    if (got != sane::kGood) return end(statusOf(got), m_api.strstatus(got));
    const ScanFrameLayout layout{p.format, p.lastFrame != 0, p.bytesPerLine, p.pixelsPerLine, p.lines, p.depth};
    if (std::string why = CheckScanFrameLayout(layout); !why.empty()) return end(ScanStatus::refused, why);
    // The frames share one buffer whose row length comes from the width, so a frame of another
    // width would land on the wrong pixels.
    if (width != 0 && layout.pixelsPerLine != width) return end(ScanStatus::refused, "frames of unequal width");
    width = layout.pixelsPerLine;
    last = layout.lastFrame;
    const int channels = ChannelsOf(layout.format);
    // Bounds the rows by height and by total pixels, which is what limits a frame that announced
    // -1 lines.
    const int maxRows = static_cast<int>(std::min<int64_t>(Bitmap::kMaxSide, Bitmap::kMaxKeptPixels / width));
    std::vector<uint8_t> line(static_cast<size_t>(layout.bytesPerLine));
    std::vector<uint8_t> samples(static_cast<size_t>(width) * channels);
    size_t filled = 0;
    int row = 0;
    std::vector<uint8_t> chunk(32768);
    for (;;) {
      sane::Int length = 0;
      const sane::Status read = m_api.read(m_handle, chunk.data(), static_cast<sane::Int>(chunk.size()), &length);
      if (read == sane::kEof) break;
      if (read != sane::kGood) return end(statusOf(read), m_api.strstatus(read));
      // The length comes from the backend and is checked before it is used to copy out of the
      // chunk.
      if (length < 0 || length > static_cast<sane::Int>(chunk.size())) return end(ScanStatus::refused, "bad read");
      for (sane::Int at = 0; at < length;) {
        // Reads need not end where lines do. With lines of 300 bytes, a read of 1000 gives three
        // lines and leaves 100 bytes in line for the next read to complete.
        const size_t take = std::min(line.size() - filled, static_cast<size_t>(length - at));
        std::memcpy(line.data() + filled, chunk.data() + at, take);
        filled += take;
        at += static_cast<sane::Int>(take);
        // An unfinished line waits here for more data; if the frame ends first, it is left out of
        // the picture.
        if (filled < line.size()) continue;
        filled = 0;
        if (row >= maxRows || (layout.lines > 0 && row >= layout.lines)) {
          return end(ScanStatus::refused, "more lines than announced or than a picture may have");
        }
        UnpackScanLine(line.data(), layout, channels, samples.data());
        // The buffer grows only for a row that no earlier frame reached, so colours already stored
        // stay. New rows start at zero, which is also the value of a colour whose frame turns out
        // shorter.
        if (row >= rows) {
          rows = row + 1;
          rgb.resize(static_cast<size_t>(rows) * width * 3, 0);
        }
        uint8_t* target = rgb.data() + static_cast<size_t>(row) * width * 3;
        for (int x = 0; x < width; ++x) {
          if (layout.format == 1) {
            std::memcpy(target + 3 * x, samples.data() + 3 * x, 3);
          } else if (layout.format == 0) {
            std::memset(target + 3 * x, samples[x], 3);
          } else {
            // Formats 2, 3 and 4 fill byte 0, 1 or 2 of the pixel, which are red, green and blue,
            // and leave the other two alone.
            target[3 * x + (layout.format - 2)] = samples[x];
          }
        }
        ++row;
      }
    }
  }
  if (rows == 0) return end(ScanStatus::refused, "no lines");
  auto picture = std::make_unique<Bitmap>(width, rows);
  for (int y = 0; y < rows; ++y) {
    const uint8_t* p = rgb.data() + static_cast<size_t>(y) * width * 3;
    // The first argument is the alpha value: scanned pixels are fully opaque.
    for (int x = 0; x < width; ++x) picture->SetPixel(x, y, Color(255, p[3 * x], p[3 * x + 1], p[3 * x + 2]));
  }
  result.status = ScanStatus::ok;
  result.picture = std::move(picture);
  return result;
}

}  // namespace zt
