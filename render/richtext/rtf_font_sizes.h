// Rewriting the "\fs" sizes (half-points) of RTF text: every size scaled by one factor or set to one size,
// with the first resulting size reported in points. These belong to the label object; they live beside
// the rich-text engine, which the object's callers reach anyway.
#pragma once

#include <cstdint>
#include <string>

namespace zt {

class CLabelObject;

// The object's reference rich text with its sizes rewritten: set to size points when size is above 0 on
// entry, else scaled by factor. size := the first new size in points, or -1 when no "\fs" has digits.
std::string ScaleRtfFontSizes(const CLabelObject& object, double factor, int32_t& size);

// rtf with its sizes set to explicitSize when that is above 0 (twice that, taken as points, when the object
// both fits variable data and auto-wraps), else scaled by factor. size as above; unchanged for empty rtf.
std::string ScaleRtfText(const CLabelObject& object, double factor, int32_t& size, const std::string& rtf,
                         int32_t explicitSize);

}  // namespace zt
