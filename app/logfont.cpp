#include "app/logfont.h"

#include <algorithm>
#include <cstring>

#include "platform/core/archive.h"

namespace zt {

std::string LOGFONT::FaceName() const {
  auto end = std::find(lfFaceName.begin(), lfFaceName.end(), '\0');
  return std::string(lfFaceName.begin(), end);
}

void LOGFONT::SetFaceName(const std::string& face) {
  lfFaceName.fill('\0');
  std::memcpy(lfFaceName.data(), face.data(), std::min(face.size(), lfFaceName.size() - 1));
}

LOGFONT MakeLogFont(int32_t height, const std::string& face) {
  LOGFONT font;
  font.lfHeight = height;
  font.SetFaceName(face);
  return font;
}

void WriteLogFont(CArchive& ar, const LOGFONT& font) {
  ar << font.lfHeight << font.lfWidth << font.lfEscapement << font.lfOrientation << font.lfWeight;
  ar << font.lfItalic << font.lfUnderline << font.lfStrikeOut << font.lfCharSet << font.lfOutPrecision
     << font.lfClipPrecision << font.lfQuality << font.lfPitchAndFamily;
  ar.Write(font.lfFaceName.data(), font.lfFaceName.size());
}

LOGFONT ReadLogFont(CArchive& ar) {
  LOGFONT font;
  ar >> font.lfHeight >> font.lfWidth >> font.lfEscapement >> font.lfOrientation >> font.lfWeight;
  ar >> font.lfItalic >> font.lfUnderline >> font.lfStrikeOut >> font.lfCharSet >> font.lfOutPrecision >>
      font.lfClipPrecision >> font.lfQuality >> font.lfPitchAndFamily;
  ar.Read(font.lfFaceName.data(), font.lfFaceName.size());
  return font;
}

}  // namespace zt
