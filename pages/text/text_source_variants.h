// What the text page offers by kind of text object: the data-source list and how its positions map to the
// DataSourceKind, the international encoding list, and the characters MICR and CMC7 text take from the keyboard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class CLabelObject;

// The variant tests run in this order: MICR, CMC7, currency, international; OCR and RFID objects are plain.
enum class TextVariant : int32_t { kPlain = 0, kMicr, kCmc7, kCurrency, kInternational };
TextVariant TextVariantOf(const CLabelObject& object);

std::vector<std::string> SourceEntries(TextVariant variant);
// No selection, or a position outside 0 to 7, reads as the first entry.
int32_t SourceKindOfIndex(TextVariant variant, int32_t index);
// The position that shows a stored kind when the page opens.
int32_t SourceIndexOfKind(TextVariant variant, int32_t kind);

// The encoding list: "ANSI", then the fourteen code pages.
std::vector<std::string> EncodingEntries();
// Code 0 and 1 are positions 0 and 1, code c of 2 or more is c - 1; position n of 1 to 14 stores n + 1.
int32_t EncodingIndexOfCode(int32_t code);
int32_t EncodingCodeOfIndex(int32_t index);

// Whether a typed 8-bit character reaches the editor of MICR or CMC7 text while the source is User Input.
// Control characters (Backspace, Tab, Enter) are editing keys and always pass.
bool AcceptsTypedCharacter(TextVariant variant, int32_t source, uint8_t character);

// Pixel rectangles the shell reports and applies.
struct PixelRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const PixelRect&) const = default;
};
// MICR and CMC7 editors take the room of the font row: 45 pixels higher, 46 taller, one pixel wider.
PixelRect SpecialTextEditorRect(PixelRect editor);

}  // namespace zt
