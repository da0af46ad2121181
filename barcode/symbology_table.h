// The symbology defaults table: one record per symbology id with the name the user interface shows,
// its texts, and the defaults and entry rules that the design view and the barcode pages apply.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

// Selects the barcode symbology; label files store it, so a stored value may lie outside 0..35.
enum SymbologyId : int32_t {
  kSymEAN13 = 0,
  kSymCodabar = 1,
  kSymCode128 = 2,
  kSymCode128A = 3,
  kSymCode128B = 4,
  kSymCode128C = 5,
  kSymCode93 = 6,
  kSymPDF417 = 7,
  kSymUPCA = 8,
  kSymISSN = 9,
  kSymISBN = 10,
  kSymGS1_128 = 11,
  kSymUPCE = 12,
  kSymUPCExt2 = 13,
  kSymUPCExt5 = 14,
  kSymPostnet = 15,
  kSymCode39ASCII = 16,
  kSymEAN8 = 17,
  kSymS2OF5 = 18,
  kSymI2OF5 = 19,
  kSymCode39 = 20,
  kSymMSI = 21,
  kSymDataBar14 = 22,
  kSymDataBarTruncated = 23,
  kSymDataBarStacked = 24,
  kSymDataBarStackedOmni = 25,
  kSymDataBarLimited = 26,
  kSymDataMatrix = 27,
  kSymQRCode = 28,
  kSymHIBC = 29,
  kSymMicroQR = 30,
  kSymAusPost = 31,
  kSymRoyalMail = 32,
  kSymUSPSOneCode = 33,
  kSymDataBarExpanded = 34,
  kSymMicroPDF417 = 35,
};

constexpr int32_t kSymbologyCount = 36;

inline bool IsSymbologyId(int32_t id) { return id >= 0 && id < kSymbologyCount; }

// Text display options (check digit and start/stop in the human-readable text).
enum TextDisplayOption : int32_t { kTextAlways = 0, kTextNever = 1, kTextOptionalOn = 2, kTextOptionalOff = 3 };
// Check-digit options.
enum CheckDigitOption : int32_t { kCheckAlways = 0, kCheckNever = 1, kCheckOptionalOn = 2, kCheckOptionalOff = 3 };
// Ratio kinds.
enum RatioKind : int32_t { kRatioFixed = 0, kRatioFree = 1, kRatioWhole = 2 };
// Data entry kinds.
enum DataEntryKind : int32_t { kEntryFields = 1, kEntryFreeText = 2, kEntryGS1 = 3, kEntryUPCE = 4 };

struct SymbologyInfo {
  std::string keyName;                // toolbox, shapes grid, Code Type list; carried by a toolbox drag
  int32_t extendedStyle = 0;          // 1: "Extended" offered and the style of a new object
  int32_t placementFixed = 0;         // 1: placement is Bottom and locked
  int32_t defaultPlacement = 0;       // 0 Bottom, 1 Top
  int32_t defaultAlignment = 0;       // 0 Center, 1 Left, 2 Right, 3 Justified
  int32_t alignmentFixedStandard = 0; // 1: alignment locked to the default in "Standard"
  int32_t alignmentFreeExtended = 0;  // 1: alignment may change in "Extended"
  int32_t checkDigitInText = 0;       // TextDisplayOption
  int32_t startStopInText = 0;        // TextDisplayOption
  std::string description;
  int32_t addOnAllowed = 0;
  int32_t checkDigitOption = 0;       // CheckDigitOption
  int32_t ratioKind = 0;              // RatioKind
  double defaultRatio = 0.0;
  int32_t fixedSize = 0;              // 1: bar width set by the postal standard
  int32_t dataEntryKind = 0;          // DataEntryKind
  int32_t checkDigitField = 0;
  int32_t specialCharacters = 0;      // 1: Insert Special Character offered
  std::string codeExplanation;
  std::string checkDigitExplanation;
  int32_t startCharacter = 0;         // 1: chosen by the user, "A" for a new object
  int32_t stopCharacter = 0;
  std::string prefix;
  std::string sampleData;
  int32_t lengthLimit = 0;            // stored negated; 0 means no limit
};

struct SymbologyTable {
  int32_t count = 0;  // 36 once filled
  std::array<SymbologyInfo, kSymbologyCount> records{};

  // The record of an id, or nullptr for an id outside 0..count-1.
  const SymbologyInfo* Find(int32_t id) const;
  // The id whose key name equals the name exactly, or -1.
  int32_t IdOfKeyName(std::string_view keyName) const;
};

// Sets the count to 36 and fills every record, loading the texts from the program's string table.
void FillSymbologyTable(SymbologyTable& table);

// The program-wide table: empty until the main frame's creation fills it, read-only afterwards.
SymbologyTable& ProgramSymbologyTable();

}  // namespace zt
