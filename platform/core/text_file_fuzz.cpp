// libFuzzer target: any bytes as a text file whose encoding is to be found, and as text in a named encoding.
// Input: a selector byte (the encoding in its low three bits, the piece size in the rest), then the file. Fed
// piece by piece, the scan and the decoder find what they find of the whole; what they give is valid UTF-8 in
// proportion to the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/text.h"
#include "platform/core/text_file.h"

namespace {

constexpr const char* kCharsets[] = {"UTF-8", "CP1252", "UTF-16LE", "UTF-16BE",
                                     "CP1250", "CP932", "MACCENTRALEUROPE", "CP437"};

void Check(bool holds) {
  if (!holds) abort();
}

void Scan(std::string_view bytes, size_t piece) {
  size_t mark = 0;
  uint64_t bad = 0;
  const zt::FoundEncoding whole = zt::FindTextEncoding(zt::BytesViewOf(bytes), &mark, &bad, 1252);
  zt::TextEncodingScan scan;
  for (size_t at = 0; at < bytes.size(); at += piece) scan.Feed(zt::BytesViewOf(bytes.substr(at, piece)));
  Check(scan.Finish() == whole);
  Check(scan.MarkLength() == mark);
  if (whole == zt::FoundEncoding::mixed) Check(scan.BadOffset() == bad && bad < bytes.size());

  std::string why;
  const std::optional<std::string> text = zt::DecodeTextFile(zt::BytesViewOf(bytes), "fuzz.txt", &why, 1252);
  Check(text.has_value() == (whole != zt::FoundEncoding::mixed));
  if (!text) {
    Check(why.find(std::to_string(bad)) != std::string::npos);
    return;
  }
  Check(text->size() <= 3 * bytes.size());
  if (whole == zt::FoundEncoding::utf8) Check(*text == bytes.substr(mark));
  // UTF-16 keeps an unpaired surrogate out; every other encoding found gives text as it is.
  Check(zt::IsValidUtf8(*text));
}

// In a code page whose letters lie where UTF-8 continues a sequence, and up to the first zero.
void ReadAsThai(std::string_view bytes) {
  std::string reason;
  bool cut = false;
  const std::optional<std::string> text = zt::TextOfBytes(zt::BytesViewOf(bytes), &reason, 874, &cut);
  if (!text) {
    Check(!reason.empty());
    return;
  }
  Check(text->size() <= 3 * bytes.size() && zt::IsValidUtf8(*text));
  Check(!cut || text->find('\0') == std::string::npos);
}

void Decode(std::string_view bytes, const char* charset, size_t piece) {
  zt::TextDecoder whole(charset);
  std::string all;
  const bool wholeOk = whole.Decode(zt::BytesViewOf(bytes), all) && whole.Finish(all);
  zt::TextDecoder pieces(charset);
  std::string joined;
  bool piecesOk = true;
  for (size_t at = 0; at < bytes.size() && piecesOk; at += piece) piecesOk = pieces.Decode(zt::BytesViewOf(bytes.substr(at, piece)), joined);
  piecesOk = piecesOk && pieces.Finish(joined);
  Check(wholeOk == piecesOk);
  if (!wholeOk) {
    Check(whole.BadOffset() == pieces.BadOffset() && whole.BadOffset() <= bytes.size());
    return;
  }
  Check(all == joined);
  Check(all.size() <= 4 * bytes.size());
  Check(zt::IsValidUtf8(all));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t piece = 1 + (data[0] >> 3);
  Scan(bytes, piece);
  ReadAsThai(bytes);
  Decode(bytes, kCharsets[data[0] & 7], piece);
  return 0;
}
