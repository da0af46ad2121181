// The program's catalogue of GS1 application identifiers, one program-wide table.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

struct AIInfo {
  int32_t hasSecondPart = 0;
  int32_t hasCheckDigit = 0;
  int32_t length = 0;  // n exactly n characters, -n up to n
  int32_t secondLength = 0;
  int32_t alphanumeric = 0;
  int32_t secondAlphanumeric = 0;
  int32_t digitKind = 0;  // 0 complete code, 1 trailing "n" (decimals), 2 trailing "x" (length indicator)
  std::string code;
  std::string name;
};

inline constexpr int kAITableSlots = 150;
inline constexpr int kDefinedAIs = 114;
// Record 12 duplicates record 13 and no list shows it.
inline constexpr int kAIListRows = 113;
inline constexpr int kSkippedAIRecord = 12;

std::array<AIInfo, kAITableSlots>& AITable();

// Resets and writes records 0 to 113; names come from the string table at every call.
void InitAITable();

// The caller's last successful lookup.
struct AILookupCache {
  std::string code;
  int index = -1;
};

// Index of the first record whose code equals `code` exactly, or -1.
int FindAI(const std::string& code, AILookupCache& cache);
// The same over a dialog's own list.
int FindAI(std::span<const AIInfo> records, const std::string& code, AILookupCache& cache);

// The listing rule: row r shows record r below 12, record r + 1 from there on.
inline int AIRecordOfListRow(int row) { return row < kSkippedAIRecord ? row : row + 1; }
inline int AIListRowOfRecord(int record) { return record <= kSkippedAIRecord ? record : record - 1; }
