#include "platform/graphics/machine_fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>
#include <sys/stat.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

namespace zt {

namespace {

std::atomic<uint64_t> g_generation{0};

// What fontconfig reads, as the file system shows it now: each configuration file and font folder with its
// change time and size, folded into one number.
size_t Fingerprint() {
  size_t print = 0;
  auto fold = [&print](const FcChar8* path) {
    struct stat st{};
    const std::string name(reinterpret_cast<const char*>(path));
    size_t seen = std::hash<std::string>{}(name);
    if (stat(name.c_str(), &st) == 0)
      seen ^= std::hash<long long>{}(static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec) +
              0x9e3779b97f4a7c15ULL + (static_cast<size_t>(st.st_size) << 7) + st.st_ino;
    print = print * 1099511628211ULL + seen;
  };
  FcConfig* config = FcConfigGetCurrent();
  for (FcStrList* list : {FcConfigGetConfigFiles(config), FcConfigGetFontDirs(config)}) {
    if (!list) continue;
    while (const FcChar8* path = FcStrListNext(list)) fold(path);
    FcStrListDone(list);
  }
  return print;
}

}  // namespace

uint64_t LookForFontChanges() {
  static std::mutex lock;
  static bool looked = false;
  static size_t last = 0;
  const std::lock_guard<std::mutex> hold(lock);
  const size_t now = Fingerprint();
  if (looked && now != last) {
    FcInitReinitialize();
    // What the new configuration reads is what the next look compares with.
    last = Fingerprint();
    g_generation.fetch_add(1);
  } else {
    last = now;
  }
  looked = true;
  return g_generation.load();
}

uint64_t MachineFontsGeneration() { return g_generation.load(); }

void KeepFontMapCurrent(PangoFontMap* map) {
  if (!map || !PANGO_IS_FC_FONT_MAP(map)) return;
  static const GQuark seenQuark = g_quark_from_static_string("zentagra-fonts-generation");
  const uint64_t now = g_generation.load();
  // The generation this map last caught up with, one above it so that a map never told reads as 0.
  const auto seen = reinterpret_cast<uintptr_t>(g_object_get_qdata(G_OBJECT(map), seenQuark));
  if (seen == now + 1) return;
  if (seen != 0 || now != 0) pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(map));
  g_object_set_qdata(G_OBJECT(map), seenQuark, reinterpret_cast<void*>(static_cast<uintptr_t>(now + 1)));
}

}  // namespace zt
