// libFuzzer target: any bytes read as RTF (whole, and read on from a kept start of them, the first byte saying
// how much), written, and read again; no crash, no unbounded allocation.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "render/richtext/rich_text.h"
#include "render/richtext/rich_text_buffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view rtf(reinterpret_cast<const char*>(data), size);
  zt::RichDocument doc = zt::ReadRtf(rtf);
  // Read on from a start kept for all the texts that share it, the text reads the same.
  if (size > 0 && !(zt::ReadRtfSharing(rtf, size_t(data[0]) * size / 255) == doc)) __builtin_trap();
  std::string written = zt::WriteRtf(doc);
  zt::ReadRtf(written);
  zt::RichTextBuffer buffer;
  buffer.SetRTF(std::string(rtf));
  buffer.SetSel(1, 3);
  buffer.ReplaceSel("a\r\nb");
  buffer.GetRTF();
  return 0;
}
