// The contents of the application identifier table, names apart.
#pragma once

#include <array>
#include <cstdint>

#include "pages/gs1/ai_table.h"

struct AIRecordData {
  int32_t hasSecondPart;
  int32_t hasCheckDigit;
  int32_t digitKind;
  const char* code;
};

extern const std::array<AIRecordData, kDefinedAIs> kAIRecords;

// String-table id of record i's name is kFirstAINameId + i.
inline constexpr uint32_t kFirstAINameId = 2300;
