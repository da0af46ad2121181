/*
 * Both public functions pass their text to Rewrite, which replaces each \fs number through a
 * callback that picks the new half-point size. They differ in which text they take and in what a
 * given size means: points in ScaleRtfFontSizes, half-points in ScaleRtfText unless the object
 * fits and wraps.
 */
#include "render/richtext/rtf_font_sizes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#include "model/label_object.h"
#include "platform/core/mul_div.h"

namespace zt {
namespace {

// Replaces the digits after each "\fs" by newSize(old); size := the first new size / 2, or -1.
std::string Rewrite(const std::string& rtf, int32_t& size, const std::function<int32_t(int32_t)>& newSize) {
  std::string out = rtf;
  size = -1;
  bool first = true;
  size_t pos = 0;
  while ((pos = out.find("\\fs", pos)) != std::string::npos) {
    size_t digits = pos + 3;
    size_t end = digits;
    long long old = 0;
    // Every digit belongs to the number: a size of four digits is read whole.
    while (end < out.size() && out[end] >= '0' && out[end] <= '9') {
      // Stops at INT_MAX, so a number of any length cannot overflow.
      old = std::min<long long>(old * 10 + (out[end] - '0'), INT_MAX);
      ++end;
    }
    // \fswiss or a bare \fs has no digits: it stays as it is and does not set size.
    if (end > digits) {
      int32_t n = newSize(int32_t(old));
      out.replace(digits, end - digits, std::to_string(n));
      if (first) {
        size = n / 2;
        first = false;
      }
    }
    // Moves past this match, or the search would find it forever.
    pos += 2;
  }
  return out;
}

}  // namespace

std::string ScaleRtfFontSizes(const CLabelObject& object, double factor, int32_t& size) {
  if (object.rtfSizing.empty()) return {};
  // Copied first, because Rewrite sets size to -1 before it asks for a new size.
  int32_t entry = size;
  return Rewrite(object.rtfSizing, size, [&](int32_t old) {
    return entry > 0 ? int32_t(std::min<int64_t>(int64_t(entry) * 2, INT_MAX)) : TruncateClampedToInt32(old * factor);
  });
}

std::string ScaleRtfText(const CLabelObject& object, double factor, int32_t& size, const std::string& rtf,
                         int32_t explicitSize) {
  if (rtf.empty()) return {};
  bool fitAndWrap = object.fitVariableData != 0 && object.autoFit != 0;
  return Rewrite(rtf, size, [&](int32_t old) {
    int32_t n = explicitSize > 0 ? explicitSize : TruncateClampedToInt32(old * factor);
    if (fitAndWrap && explicitSize > 0) n = int32_t(std::min<int64_t>(int64_t(explicitSize) * 2, INT_MAX));
    return n;
  });
}

}  // namespace zt
