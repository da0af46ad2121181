// Formats decoded through a GdkPixbuf loader module.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <vector>

#include "platform/graphics/bitmap_codecs.h"

namespace zt {

namespace {

struct SizeGuard {
  bool refused = false;
  std::string message;
};

// A loader module announces the size before it renders: refuse there, before the pixels are allocated. A
// vector format may announce -1 (its own size, not known yet).
void OnSizePrepared(GdkPixbufLoader* loader, gint width, gint height, gpointer data) {
  auto* guard = static_cast<SizeGuard*>(data);
  if (width <= 0 || height <= 0 || BitmapCodecs::CheckSize(width, height, &guard->message)) return;
  guard->refused = true;
  gdk_pixbuf_loader_set_size(loader, 1, 1);
}

}  // namespace

std::unique_ptr<Bitmap> BitmapCodecs::DecodeWithPixbuf(const char* loaderType, const std::string& formatName,
                                                       std::span<const uint8_t> bytes, std::string* error) {
  GError* gerr = nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(loaderType, &gerr);
  if (!loader) {
    Fail(error, "No " + formatName + " decoder: " + (gerr ? gerr->message : ""));
    g_clear_error(&gerr);
    return nullptr;
  }
  SizeGuard guard;
  g_signal_connect(loader, "size-prepared", G_CALLBACK(OnSizePrepared), &guard);
  bool ok = gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), &gerr);
  ok = gdk_pixbuf_loader_close(loader, ok ? &gerr : nullptr) && ok;
  GdkPixbuf* pixbuf = ok && !guard.refused ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  std::unique_ptr<Bitmap> result;
  if (guard.refused) {
    Fail(error, guard.message);
  } else if (!pixbuf) {
    Fail(error, "Damaged " + formatName + " image" + (gerr ? std::string(": ") + gerr->message : ""));
  } else {
    int pw = gdk_pixbuf_get_width(pixbuf), ph = gdk_pixbuf_get_height(pixbuf);
    int channels = gdk_pixbuf_get_n_channels(pixbuf);
    int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    if (CheckSize(pw, ph, error)) {
      std::vector<uint8_t> rgba(size_t(pw) * ph * 4);
      for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
          const guchar* p = pixels + size_t(y) * stride + size_t(x) * channels;
          uint8_t* d = &rgba[(size_t(y) * pw + x) * 4];
          d[0] = p[0];
          d[1] = p[1];
          d[2] = p[2];
          d[3] = channels == 4 ? p[3] : 255;
        }
      result = FromRgba(rgba.data(), pw, ph, size_t(pw) * 4, 96, 96);
    }
  }
  g_clear_error(&gerr);
  g_object_unref(loader);
  return result;
}

}  // namespace zt
