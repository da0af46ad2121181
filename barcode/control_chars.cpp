/*
 * Fills two kinds of name table from one fixed list and uses the program-wide one to turn names in
 * text into characters. The program-wide table is built once, on first use, with long names from
 * the string resources; a CControlCharTable fills its own from the constants, its mode deciding
 * how far. Text expansion goes from name to character, GetAbbreviation from code to name. Where
 * filled, entries have the same positions in both: 0 to 32 control characters, 33 to 36 FNC1 to
 * FNC4, then the numbered bytes.
 */
#include "barcode/control_chars.h"

#include "platform/core/text.h"
#include "resources/strings.h"

namespace {

struct FixedName {
  const char* abbreviation;
  const char* longName;
};

// Characters 0 to 31, DEL, then FNC1 to FNC4: the 37 fixed entries both tables share.
constexpr FixedName kFixedNames[37] = {
    {"NUL", "Null"}, {"SOH", "Start of Heading"}, {"STX", "Start of Text"}, {"ETX", "End of Text"},
    {"EOT", "End of Transmission"}, {"ENQ", "Enqiury"}, {"ACK", "Acknowledge"}, {"BEL", "Bell"},
    {"BS", "Backspace"}, {"HT", "Horizontal Tab"}, {"LF", "Line Feed, New Line"}, {"VT", "Vertical Tab"},
    {"FF", "Form Feed"}, {"CR", "Carriage Return"}, {"SO", "Shift Out"}, {"SI", "Shift In"},
    {"DLE", "Data Link Escape"}, {"DC1", "Device Control 1 (XON)"}, {"DC2", "Device Control 2"},
    {"DC3", "Device Control 3 (XOFF)"}, {"DC4", "Device Control 4"}, {"NAK", "Negative Acknowledgement"},
    {"SYN", "Synchronous Idle"}, {"ETB", "End of Transmission Block"}, {"CAN", "Cancel"}, {"EM", "End of Medium"},
    {"SUB", "Substitute"}, {"ESC", "Escape"}, {"FS", "File Separator"}, {"GS", "Group Separator"},
    {"RS", "Record Separator"}, {"US", "Unit Separator"}, {"DEL", "Delete"}, {"FNC1", "Function 1"},
    {"FNC2", "Function 2"}, {"FNC3", "Function 3"}, {"FNC4", "Function 4"},
};
constexpr int kDelEntry = 32;
constexpr int kFirstFncEntry = 33;
constexpr int kFirstExtendedEntry = 37;
// Entries 0 to 36 take the string ids 736 to 772; the entries after them share the pattern at 735.
constexpr uint32_t kFirstLongNameId = 736;
constexpr uint32_t kExtendedNameId = 735;

// Entry and code agree for 0 to 31; DEL sits at 32 but is character 127. The FNC entries get their
// codes from the callers.
int32_t FixedCode(int entry) { return entry == kDelEntry ? 127 : entry; }

}  // namespace

void InitControlCharTable(ControlCharNamesTable& table) {
  for (int i = 0; i < kFirstExtendedEntry; ++i) {
    ControlCharEntry& e = table.entries[static_cast<size_t>(i)];
    // The program-wide table gives FNC1 to FNC4 code 0; name expansion maps them to 208 to 211 itself.
    e.code = i >= kFirstFncEntry ? 0 : FixedCode(i);
    e.abbreviation = kFixedNames[i].abbreviation;
    e.longName = LoadProgramString(kFirstLongNameId + static_cast<uint32_t>(i));
  }
  std::string extended = LoadProgramString(kExtendedNameId);
  for (int i = kFirstExtendedEntry; i < kControlCharCount; ++i) {
    ControlCharEntry& e = table.entries[static_cast<size_t>(i)];
    // Entry 37 becomes 128 and entry 164 becomes 255.
    e.code = i + 91;
    e.abbreviation = zt::Format("%d", e.code);
    e.longName = zt::Replace(extended, "%d", zt::Format("%d", e.code));
  }
  table.count = kControlCharCount;
}

const ControlCharNamesTable& ProgramControlCharTable() {
  static const ControlCharNamesTable table = [] {
    ControlCharNamesTable t;
    InitControlCharTable(t);
    return t;
  }();
  return table;
}

std::string ExpandControlCharNames(std::string_view text, const ControlCharNamesTable& table) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  // Keeps the search inside the array whatever count the table states.
  int count = std::min(table.count, kControlCharTableSize);
  while (i < text.size()) {
    if (text.compare(i, 2, "[[") == 0) {
      bool replaced = false;
      for (int e = 0; e < count; ++e) {
        const ControlCharEntry& entry = table.entries[static_cast<size_t>(e)];
        // An empty abbreviation would turn "[[]]" into a name.
        if (entry.abbreviation.empty()) continue;
        std::string name = "[[" + entry.abbreviation + "]]";
        // The comparison stops at the end of the text, so an unfinished "[[CR" is simply unequal.
        if (text.compare(i, name.size(), name) != 0) continue;
        int32_t code = entry.code;
        // Goes by name because the program-wide table has code 0 here, which would give NUL.
        if (entry.abbreviation == "FNC1") code = kFnc1;
        if (entry.abbreviation == "FNC2") code = kFnc2;
        if (entry.abbreviation == "FNC3") code = kFnc3;
        if (entry.abbreviation == "FNC4") code = kFnc4;
        // The letter whose Windows-1252 byte the code is: printer command text goes out in that code page.
        zt::AppendCodePoint(out, zt::Cp1252ToUnicode(static_cast<unsigned char>(code)));
        i += name.size();
        replaced = true;
        break;
      }
      if (replaced) continue;
    }
    out.push_back(text[i]);
    // One character, not two: in "[[[[CR]]" the name is found at the third bracket.
    ++i;
  }
  return out;
}

std::string ExpandControlCharNames(std::string_view text) { return ExpandControlCharNames(text, ProgramControlCharTable()); }

CControlCharTable::CControlCharTable(int mode) {
  // The default code 0 would be NUL's; -1 marks what the mode leaves empty.
  for (auto& e : m_entries) e.code = -1;
  for (int i = 0; i <= kDelEntry; ++i) {
    ControlCharEntry& e = m_entries[static_cast<size_t>(i)];
    e.code = FixedCode(i);
    e.abbreviation = kFixedNames[i].abbreviation;
    e.longName = kFixedNames[i].longName;
  }
  if (mode != fullAsciiMode && mode != code128Mode) return;
  for (int i = kFirstFncEntry; i < kFirstExtendedEntry; ++i) {
    ControlCharEntry& e = m_entries[static_cast<size_t>(i)];
    // Full ASCII mode withholds the codes: these entries come first in the search and would hide
    // the numbered names "208" to "211".
    e.code = mode == code128Mode ? kFnc1 + (i - kFirstFncEntry) : -1;
    e.abbreviation = kFixedNames[i].abbreviation;
    e.longName = kFixedNames[i].longName;
  }
  if (mode != fullAsciiMode) return;
  for (int i = kFirstExtendedEntry; i < kControlCharCount; ++i) {
    ControlCharEntry& e = m_entries[static_cast<size_t>(i)];
    e.code = i + 91;
    e.abbreviation = zt::Format("%d", e.code);
    e.longName = zt::Format("Extended Code %d", e.code);
  }
}

// Searches in entry order, so the first of several entries with one code wins; -1 matches an entry
// without a character.
std::string CControlCharTable::GetAbbreviation(int32_t code) const {
  for (const auto& e : m_entries)
    if (e.code == code) return e.abbreviation;
  return std::string();
}
