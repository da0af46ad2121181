// The 60-byte font description that label records store as it lies in memory.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zt {

class CArchive;

struct LOGFONT {
  int32_t lfHeight = 0;
  int32_t lfWidth = 0;
  int32_t lfEscapement = 0;
  int32_t lfOrientation = 0;
  int32_t lfWeight = 0;
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  uint8_t lfCharSet = 0;
  uint8_t lfOutPrecision = 0;
  uint8_t lfClipPrecision = 0;
  uint8_t lfQuality = 0;
  uint8_t lfPitchAndFamily = 0;
  std::array<char, 32> lfFaceName{};

  // The face up to its terminator (a face that fills the buffer has none).
  std::string FaceName() const;
  // Stores at most 31 characters and the terminator.
  void SetFaceName(const std::string& face);

  bool operator==(const LOGFONT&) const = default;
};
static_assert(sizeof(LOGFONT) == 60, "LOGFONT is stored as its 60 bytes");

// A zero-filled font of the given height and face.
LOGFONT MakeLogFont(int32_t height, const std::string& face);

void WriteLogFont(CArchive& ar, const LOGFONT& font);
LOGFONT ReadLogFont(CArchive& ar);

}  // namespace zt
