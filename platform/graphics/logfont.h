// The window system's logical font as label files store it: a fixed 60-byte record.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/fixed_text.h"

namespace zt {

struct LogFont {
  static constexpr size_t kRecordSize = 60;
  static constexpr size_t kFaceSize = 32;

  int32_t height = 0;  // negative: character (em) height; positive: cell height
  int32_t width = 0;
  int32_t escapement = 0;
  int32_t orientation = 0;
  int32_t weight = 0;  // 400 normal, 700 bold
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strikeOut = 0;
  uint8_t charSet = 0;
  uint8_t outPrecision = 0;
  uint8_t clipPrecision = 0;
  uint8_t quality = 0;
  uint8_t pitchAndFamily = 0;
  // The face name as text; the record holds it as fixed_text.h says. SetFaceName keeps the name whole: one the
  // record has no room for (FaceNameDoesNotFit) is refused where it is chosen, or by the save, never cut.
  FixedText faceName;

  std::string GetFaceName() const { return faceName.Text(); }
  void SetFaceName(const std::string& name);
  // Why the record cannot hold this face name, in a user's words; empty when it can.
  static std::string FaceNameDoesNotFit(const std::string& name);

  // Raises TextDoesNotFitError, naming the face, when the record cannot hold its name.
  std::array<uint8_t, kRecordSize> ToRecord() const;
  // The record's bytes, little-endian; a face without terminator is cut at 31 bytes.
  static LogFont FromRecord(std::span<const uint8_t, kRecordSize> bytes);
  bool operator==(const LogFont&) const = default;
};

}  // namespace zt
