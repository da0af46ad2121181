#include "barcode/gs1/gs1_ai.h"

namespace gs1 {

namespace {

struct Predefined {
  char prefix[3];
  int32_t length;
};

// GS1 General Specifications, table of element strings with predefined length (by the first two digits).
constexpr Predefined kPredefined[] = {
    {"00", 20}, {"01", 16}, {"02", 16}, {"03", 16}, {"04", 18}, {"11", 8},  {"12", 8},
    {"13", 8},  {"14", 8},  {"15", 8},  {"16", 8},  {"17", 8},  {"18", 8},  {"19", 8},
    {"20", 4},  {"31", 10}, {"32", 10}, {"33", 10}, {"34", 10}, {"35", 10}, {"36", 10}, {"41", 16},
};

}  // namespace

int32_t PredefinedElementLength(std::string_view aiDigits) {
  if (aiDigits.size() < 2) return 0;
  for (const Predefined& p : kPredefined)
    if (aiDigits[0] == p.prefix[0] && aiDigits[1] == p.prefix[1]) return p.length;
  return 0;
}

}  // namespace gs1
