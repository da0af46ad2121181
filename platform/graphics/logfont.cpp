/*
 * Converts a LogFont to and from its fixed record, byte by byte, so the result does not depend on
 * the machine's byte order. ToRecord and FromRecord must agree on each offset: five integers,
 * eight single bytes from 20, then the face name from 28.
 */
#include "platform/graphics/logfont.h"

#include <cstring>

#include "platform/core/text.h"

namespace zt {

namespace {
void PutInt(uint8_t* p, int32_t v) {
  // Unsigned shifts carry the sign bits as they are: -12 is stored as F4 FF FF FF, and GetInt
  // turns it back into -12.
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}
int32_t GetInt(const uint8_t* p) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= uint32_t(p[i]) << (8 * i);
  return static_cast<int32_t>(u);
}
}  // namespace

void LogFont::SetFaceName(const std::string& name) { faceName.SetText(name); }

std::string LogFont::FaceNameDoesNotFit(const std::string& name) { return FixedText(name).DoesNotFit(kFaceSize); }

std::array<uint8_t, LogFont::kRecordSize> LogFont::ToRecord() const {
  std::array<uint8_t, kRecordSize> r{};
  PutInt(&r[0], height);
  PutInt(&r[4], width);
  PutInt(&r[8], escapement);
  PutInt(&r[12], orientation);
  PutInt(&r[16], weight);
  const uint8_t bytes[8] = {italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily};
  std::memcpy(&r[20], bytes, 8);
  // A name that does not fit raises here, so the caller gets no partly filled record.
  const Bytes face = FixedFieldOrRefuse(faceName, kFaceSize, "The font name");
  std::memcpy(&r[28], face.data(), kFaceSize);
  return r;
}

LogFont LogFont::FromRecord(std::span<const uint8_t, kRecordSize> b) {
  LogFont lf;
  lf.height = GetInt(&b[0]);
  lf.width = GetInt(&b[4]);
  lf.escapement = GetInt(&b[8]);
  lf.orientation = GetInt(&b[12]);
  lf.weight = GetInt(&b[16]);
  lf.italic = b[20];
  lf.underline = b[21];
  lf.strikeOut = b[22];
  lf.charSet = b[23];
  lf.outPrecision = b[24];
  lf.clipPrecision = b[25];
  lf.quality = b[26];
  lf.pitchAndFamily = b[27];
  lf.faceName = FixedText::FromField(b.subspan<28, kFaceSize>());
  return lf;
}

}  // namespace zt
