/*
 * Works out which variant of text an object is and, from that, which data sources are offered and
 * which typed characters are accepted. An entry's position in SourceEntries is the index that the
 * two source mapping functions translate, so a change to a list must be matched in both. The
 * encoding list has its own pair of mappings.
 */
#include "pages/text/text_source_variants.h"

#include "model/label_object.h"
#include "model/label_types.h"
#include "model/special_text.h"

namespace zt {

// The order decides when several conditions hold: MICR and CMC-7 win over the flags, and currency
// over international.
TextVariant TextVariantOf(const CLabelObject& object) {
  if (IsMicrText(object)) return TextVariant::kMicr;
  if (IsCmc7Text(object)) return TextVariant::kCmc7;
  if (object.textVariant) return TextVariant::kCurrency;
  if (object.textKindOption) return TextVariant::kInternational;
  return TextVariant::kPlain;
}

std::vector<std::string> SourceEntries(TextVariant variant) {
  switch (variant) {
    case TextVariant::kMicr:
    case TextVariant::kCmc7:
      return {"User Input", "Database", "Counter", "Prompt"};
    case TextVariant::kCurrency:
      return {"User Input", "Database", "Counter", "Prompt", "Linked Field"};
    case TextVariant::kInternational:
      return {"User Input", "Database", "Prompt"};
    case TextVariant::kPlain:
      break;
  }
  return {"User Input", "Database", "Counter", "Prompt", "Date", "Time", "Linked Field", "Pick List"};
}

// Plain positions equal the source kinds. Shorter lists close gaps: international index 2 is
// Prompt, which sits at 3 in the plain list.
int32_t SourceKindOfIndex(TextVariant variant, int32_t index) {
  if (index < 0 || index > 7) index = 0;
  if (variant == TextVariant::kCurrency && index == 4) return sourceLinkedField;
  if (variant == TextVariant::kInternational && index == 2) return sourcePrompt;
  return index;
}

int32_t SourceIndexOfKind(TextVariant variant, int32_t kind) {
  switch (variant) {
    case TextVariant::kCurrency:
      // Must precede the next line, which turns kinds above 4 into 0.
      if (kind == sourceLinkedField) return 4;
      return kind > 4 ? 0 : kind;
    case TextVariant::kInternational:
      if (kind == sourceUserInput || kind == sourceDatabase) return kind;
      return kind == sourcePrompt ? 2 : 0;
    case TextVariant::kMicr:
    case TextVariant::kCmc7:
      return kind;
    case TextVariant::kPlain:
      break;
  }
  return kind >= 0 && kind <= 7 ? kind : 0;
}

std::vector<std::string> EncodingEntries() {
  return {"ANSI",
          "(Japanese Shift-JIS) 932",
          "(Simplified Chinese GBK) 936",
          "(Traditional Chinese Big5) 950",
          "(Korean) 949",
          "(Thai) 874",
          "(Central Europe) 1250",
          "(Cyrillic) 1251",
          "(Latin I) 1252",
          "(Greek) 1253",
          "(Turkish) 1254",
          "(Hebrew) 1255",
          "(Arabic) 1256",
          "(Baltic) 1257",
          "(Vietnam) 1258"};
}

// The stored codes skip 1, so code 2 is index 1 and code 15 is index 14, the last entry.
int32_t EncodingIndexOfCode(int32_t code) { return code >= 2 ? code - 1 : code; }

// A negative index, as with no selection, gives 0, ANSI.
int32_t EncodingCodeOfIndex(int32_t index) { return index >= 1 ? index + 1 : 0; }

bool AcceptsTypedCharacter(TextVariant variant, int32_t source, uint8_t c) {
  // Control characters pass so that editing keys such as Backspace keep working.
  if (source != sourceUserInput || c < 0x20 || c == 0x7F) return true;
  const bool digit = c >= '0' && c <= '9';
  const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  switch (variant) {
    case TextVariant::kMicr:
      return digit || c == ' ' || c == '!' || c == '@' || c == '#' || c == '$';
    case TextVariant::kCmc7:
      return digit || letter || c == ' ' || c == '!' || c == '"' || c == '#' || c == '$' || c == '%';
    default:
      return true;
  }
}

PixelRect SpecialTextEditorRect(PixelRect editor) {
  // For example, {10, 100, 200, 120} becomes {10, 55, 201, 121}.
  return {editor.left, editor.top - 45, editor.right + 1, editor.bottom + 1};
}

}  // namespace zt
