// Names of control and function characters, written between "[[" and "]]" in texts and barcode data.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct ControlCharEntry {
  int32_t code = 0;  // -1: no character
  std::string abbreviation;
  std::string longName;
};

constexpr int kControlCharTableSize = 255;
// Entries the name lookups of the program-wide table search.
constexpr int kControlCharCount = 165;
// Function characters inside barcode data.
constexpr unsigned char kFnc1 = 208, kFnc2 = 209, kFnc3 = 210, kFnc4 = 211;

// The program-wide table: entries 0 to 164 filled by InitControlCharTable, the rest empty with code 0.
struct ControlCharNamesTable {
  std::array<ControlCharEntry, kControlCharTableSize> entries{};
  int count = kControlCharCount;
};

// Fills entries 0 to 164 (long names from the program's string table).
void InitControlCharTable(ControlCharNamesTable& table);
// The table of this process, filled on first use.
const ControlCharNamesTable& ProgramControlCharTable();

// Printer command text (which goes out as Windows-1252): replaces each "[[NAME]]" whose name is an entry's
// abbreviation (case matters) by the letter whose Windows-1252 byte is that entry's code, FNC1 to FNC4 by those
// of 208 to 211. Unknown names stay as typed. Barcode data reads its names as units (program_text_units.h).
std::string ExpandControlCharNames(std::string_view text, const ControlCharNamesTable& table);
std::string ExpandControlCharNames(std::string_view text);

// An encoder's own table for turning characters of its data back into names.
class CControlCharTable {
 public:
  enum Mode { fullAsciiMode = 0, code128Mode = 1 };
  explicit CControlCharTable(int mode);
  // The abbreviation of the first entry with this code, or empty.
  std::string GetAbbreviation(int32_t code) const;
  const ControlCharEntry& GetEntry(int index) const { return m_entries.at(static_cast<size_t>(index)); }

 private:
  std::array<ControlCharEntry, kControlCharTableSize> m_entries;
};
