/*
 * Builds fonts and moves them through an archive as fixed-size records, so a read asks for exactly
 * as many bytes as a write produced.
 */
#include "model/logfont_archive.h"

#include "platform/core/archive.h"

namespace zt {

LogFont MakeLogFont(int32_t height, const std::string& face) {
  LogFont font;
  font.height = height;
  font.SetFaceName(face);
  return font;
}

void WriteLogFont(CArchive& ar, const LogFont& font) {
  const auto record = font.ToRecord();
  ar.Write(record.data(), record.size());
}

LogFont ReadLogFont(CArchive& ar) {
  std::array<uint8_t, LogFont::kRecordSize> record;
  ar.Read(record.data(), record.size());
  return LogFont::FromRecord(record);
}

}  // namespace zt
