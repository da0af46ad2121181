// The window system's logical font as label files store it: a fixed 60-byte record.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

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
  // As the record holds it: Windows-1252 bytes, NUL-terminated within the 32 bytes (what follows the
  // terminator is kept, so that a record is written back as it was read).
  std::array<char, kFaceSize> faceName{};

  // The face name up to its terminator, as text. SetFaceName takes the letters that Windows-1252 holds (the
  // fonts offered are those whose names it can hold) and cuts to 31 bytes.
  std::string GetFaceName() const;
  void SetFaceName(const std::string& name);

  std::array<uint8_t, kRecordSize> ToRecord() const;
  // The record's bytes, little-endian; a face without terminator is cut at 31 bytes.
  static LogFont FromRecord(std::span<const uint8_t, kRecordSize> bytes);
  bool operator==(const LogFont&) const = default;
};

}  // namespace zt
