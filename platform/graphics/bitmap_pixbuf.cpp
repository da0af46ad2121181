// Formats decoded through a GdkPixbuf loader module.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cairo.h>

#include <vector>

#include "platform/core/c_callback.h"
#include "platform/graphics/bitmap_codecs.h"

namespace zt {

namespace {

// Carries a refusal out of the signal handler. It lives on the stack of DecodeWithPixbuf and must
// outlast the loader's write and close, which emit the signal.
struct SizeGuard {
  bool refused = false;
  std::string message;
};

// A loader module announces the size before it renders: refuse there, before the pixels are allocated. A
// vector format may announce -1 (its own size, not known yet).
void OnSizePrepared(GdkPixbufLoader* loader, gint width, gint height, gpointer data) {
  auto* guard = static_cast<SizeGuard*>(data);
  CallbackFault fault;
  // No C++ exception may unwind through the C frames of GdkPixbuf, so the check runs inside
  // RunCallback, with false, a refusal, as its fallback.
  const bool allowed = RunCallback(fault, false, [&] {
    return width <= 0 || height <= 0 || BitmapCodecs::CheckSize(width, height, &guard->message);
  });
  if (allowed) return;
  guard->refused = true;
  // The signal has no return value to stop the load with, so the size is cut to one pixel and
  // DecodeWithPixbuf discards the result.
  gdk_pixbuf_loader_set_size(loader, 1, 1);
}

// Cairo identifies user data by the address of the key; its content does not matter.
const cairo_user_data_key_t kPixbufKey{};

void ReleasePixbuf(void* pixbuf) { g_object_unref(pixbuf); }

}  // namespace

// The pixbuf's pixels become the bitmap's: four-channel rows of the bitmap's own stride are turned into
// premultiplied ARGB words where they lie and kept with the pixbuf's memory; other rows are copied once.
std::unique_ptr<Bitmap> BitmapCodecs::FromPixbuf(GdkPixbuf* pixbuf) {
  const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
  if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < 3) return nullptr;
  // Without padding the rows form one run of w * h words, which the loop below relies on.
  if (channels == 4 && stride == cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w) && stride == w * 4) {
    guchar* bytes = gdk_pixbuf_get_pixels(pixbuf);
    auto* words = reinterpret_cast<uint32_t*>(bytes);
    for (size_t i = 0, n = size_t(w) * h; i < n; ++i) {
      const guchar* p = bytes + 4 * i;
      const uint32_t a = p[3];
      // Rounds to nearest: c = 200 with a = 128 gives (25600 + 127) / 255 = 100. With a = 0 the
      // result is 0, as premultiplied pixels require.
      auto pm = [a](uint32_t c) { return a == 255 ? c : (c * a + 127) / 255; };
      // All four bytes are read before the word is stored over them. From here on the pixbuf no
      // longer holds straight RGBA.
      words[i] = a << 24 | pm(p[0]) << 16 | pm(p[1]) << 8 | pm(p[2]);
    }
    cairo_surface_t* s = cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, w, h, stride);
    // The surface takes its own reference to the pixbuf, so the pixels stay valid after the loader
    // is released and go when the surface does.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(s, &kPixbufKey, g_object_ref(pixbuf), ReleasePixbuf) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      return nullptr;
    }
    return std::unique_ptr<Bitmap>(new Bitmap(s, 96, 96));
  }
  std::unique_ptr<Bitmap> bitmap = NewPixels(w, h, 96, 96);
  if (!bitmap) return nullptr;
  const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
  uint32_t* dst = Pixels(*bitmap);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Source rows may be padded, for example 15 bytes of RGB in a stride of 16, so each is found
      // by its stride, while dst runs straight on.
      const guchar* p = pixels + size_t(y) * stride + size_t(x) * channels;
      const uint32_t a = channels == 4 ? p[3] : 255;
      auto pm = [a](uint32_t c) { return a == 255 ? c : (c * a + 127) / 255; };
      *dst++ = a << 24 | pm(p[0]) << 16 | pm(p[1]) << 8 | pm(p[2]);
    }
  PixelsWritten(*bitmap);
  return bitmap;
}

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
  // Close runs even after a failed write, because a loader must be closed before its last
  // reference goes. It then gets no error pointer, since gerr already holds the first error.
  ok = gdk_pixbuf_loader_close(loader, ok ? &gerr : nullptr) && ok;
  // The loader owns this pixbuf, so it has to be converted before the loader is released below.
  GdkPixbuf* pixbuf = ok && !guard.refused ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  std::unique_ptr<Bitmap> result;
  // Tested first, so that a refused size is reported as such and not as damage.
  if (guard.refused) {
    Fail(error, guard.message);
  } else if (!pixbuf) {
    Fail(error, "Damaged " + formatName + " image" + (gerr ? std::string(": ") + gerr->message : ""));
  } else {
    // The announced size may have been -1 or differ from the rendered one, so the real size is
    // checked too.
    if (CheckSize(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf), error)) {
      result = FromPixbuf(pixbuf);
      if (!result) Fail(error, "Not enough memory for the image");
    }
  }
  g_clear_error(&gerr);
  g_object_unref(loader);
  return result;
}

}  // namespace zt
