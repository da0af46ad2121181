// The program's catalogue of GS1 application identifiers, one program-wide table.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct AIInfo {
  int32_t hasSecondPart = 0;
  int32_t hasCheckDigit = 0;
  int32_t length = 0;  // n exactly n characters, -n up to n, 0 any text (an AI GS1 has withdrawn)
  int32_t secondLength = 0;  // 6 where there is no second part
  int32_t alphanumeric = 0;
  int32_t secondAlphanumeric = 0;
  int32_t digitKind = 0;  // 0 complete code, 1 trailing "n" (decimals), 2 trailing "x" (length indicator)
  std::string code;
  std::string name;
};

inline constexpr int kAITableSlots = 150;
inline constexpr int kDefinedAIs = 114;
// Record 12 duplicates record 13 and no list shows it.
inline constexpr int kSkippedAIRecord = 12;

std::array<AIInfo, kAITableSlots>& AITable();

// Resets and writes records 0 to 113; names come from the string table at every call, the lengths and character
// sets of the AIs GS1 defines from its dictionary.
void InitAITable();

// The entry boxes' lengths and character sets from GS1's dictionary, for an AI it defines (else unchanged):
// where the record has a second box the first takes the components before it, else the first takes them all.
void ShapeFromDictionary(AIInfo& info);

// Why the text of one entry box cannot be its AI's value, where the box's parts all have fixed lengths and some
// are optional (the repeated country codes of 423 and 425): it takes only the lengths they add up to. Empty when
// it can, and for every other box, whose lengths the mask and the element check hold.
std::string EntryLengthFault(const AIInfo& info, bool second, std::string_view text);

// Whether GS1's dictionary defines the record's AI (records of withdrawn AIs stay for the labels that hold them).
bool DictionaryHoldsAI(const AIInfo& info);

// The caller's last successful lookup.
struct AILookupCache {
  std::string code;
  int index = -1;
};

// Index of the first record whose code equals `code` exactly, or -1.
int FindAI(const std::string& code, AILookupCache& cache);
// The same over a dialog's own list.
int FindAI(std::span<const AIInfo> records, const std::string& code, AILookupCache& cache);

// The listing rule: the records in order, but record 12 and those of AIs GS1 has withdrawn (every road refuses
// them; their records stay for the labels that hold them).
int AIListRowCount();
// The record a row shows, -1 for a row beyond the list; the row that shows a record, -1 for one not listed.
int AIRecordOfListRow(int row);
int AIListRowOfRecord(int record);
