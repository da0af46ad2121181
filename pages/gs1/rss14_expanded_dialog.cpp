#include "pages/gs1/rss14_expanded_dialog.h"

#include <charconv>

#include "barcode/gs1/gs1_check_digits.h"
#include "pages/gs1/ai_table.h"
#include "platform/core/user_messages.h"

int Mod10CheckDigit(std::string_view digits) { return gs1::CalcMod10CheckDigit(digits); }

namespace {

// The builder's own names; lengths and character sets are GS1's dictionary's.
struct ListedAI {
  const char* code;
  const char* name;
  int hasCheckDigit;
  int digitKind;
};

// The AIs that DataBar Expanded's compressed encodations take, with "00" and "10".
const ListedAI kListedAIs[CRSS14ExpandedDlg::kListedAIs] = {
    {"00", "SSCC (Serial Shipping Container Code)", 1, 0},
    {"01", "Global Trade Item Number", 1, 0},
    {"10", "Batch or Lot Number ", 0, 0},
    {"11", "Production Date (YYMMDD)", 0, 0},
    {"13", "Packaging Date (YYMMDD)", 0, 0},
    {"15", "Best Before Date / Sell by Date (YYMMDD)", 0, 0},
    {"17", "Expiration Date (YYMMDD)", 0, 0},
    {"3103", "Product Net weight (Kilograms)", 0, 0},
    {"3202", "Product Net weight (Pounds)", 0, 0},
    {"3203", "Product Net weight (Pounds)", 0, 0},
    {"310x", "Product Net weight (Kilograms)", 0, 1},
    {"320x", "Product Net Weight (Pounds)", 0, 1},
    {"392x", "Price", 0, 1},
    {"393x", "Price (ISO Currency)", 0, 1},
};

// Reads the whole text as a decimal number; an empty text is 0 when `emptyIsZero`.
bool ReadNumber(const std::string& text, bool emptyIsZero, long long& value) {
  if (text.empty()) {
    value = 0;
    return emptyIsZero;
  }
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

struct ValueLimit {
  const char* code;
  bool digitBox;
  long long maximum;
  const char* message;
};

const ValueLimit kLimits[] = {
    {"3103", false, 32767, "Please enter a value between 0 to 32767"},
    {"3202", false, 9999, "Please enter a value between 0 to 9999"},
    {"3203", false, 22767, "Please enter a value between 0 to 22767"},
    {"392x", true, 3, "Please enter a value between 0 to 3 for x"},
    {"393x", true, 3, "Please enter a value between 0 to 3 for x"},
};

}  // namespace

void CRSS14ExpandedDlg::FillAIList() {
  m_count = 0;
  for (const ListedAI& listed : ::kListedAIs) {
    AIInfo info;
    info.hasCheckDigit = listed.hasCheckDigit;
    info.digitKind = listed.digitKind;
    info.code = listed.code;
    info.name = listed.name;
    // An AI GS1 has withdrawn is refused on every road, so it is not offered.
    if (!DictionaryHoldsAI(info)) continue;
    ShapeFromDictionary(info);
    m_list[static_cast<size_t>(m_count++)] = info;
  }
}

void CRSS14ExpandedDlg::OnOpened() {
  m_controls.title = "GS1 DataBar 14 Expanded ";
  m_controls.groupCaption = "GS1 DataBar 14 Expanded commonly used Application Identifers";
  m_controls.note.clear();
}

bool CRSS14ExpandedDlg::OnOK() {
  if (!CUCCEANDlg::OnOK()) return false;
  for (const ValueLimit& limit : kLimits) {
    if (m_controls.aiBox != limit.code) continue;
    long long value = 0;
    // The data is zero-filled, so an empty data box stands for 0; a digit must be given.
    bool read = ReadNumber(limit.digitBox ? DigitBox().GetText() : DataBox().GetText(), !limit.digitBox, value);
    if (!read || value < 0 || value > limit.maximum) {
      zt::ShowUserMessage(limit.message, "Note", zt::MB_OK | zt::MB_ICONEXCLAMATION);
      return false;
    }
  }
  return true;
}
