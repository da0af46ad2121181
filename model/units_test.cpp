/*
 * Checks the unit conversions with tables of inputs and expected results. The rows favour the
 * edges: unknown unit codes, differences exactly on a limit, and stored twips with a fraction.
 */
#include "model/units.h"

#include <gtest/gtest.h>

#include "model/label_types.h"

namespace zt {
namespace {

// Each row is converted both ways. Unit 7 is no known code and is read as inches, so 2.0 gives
// 2880 twips and comes back as 2.0.
TEST(Units, ToAndFromTwips) {
  struct Case {
    int32_t unit;
    double value, twips;
  } cases[] = {{unitInch, 1.0, 1440.0},       {unitMillimetre, 25.4, 1440.0}, {unitCentimetre, 2.54, 1440.0},
               {unitCentimetre, 1.0, 1440 / 2.54}, {unitMillimetre, 10.0, 14400 / 25.4}, {7, 2.0, 2880.0}};
  for (const auto& c : cases) {
    EXPECT_NEAR(UnitsToTwips(c.unit, c.value), c.twips, 1e-3) << c.unit;
    EXPECT_NEAR(TwipsToUnits(c.unit, c.twips), c.unit == 7 ? c.twips / 1440.0 : c.value, 1e-6) << c.unit;
  }
}

// Rows stand just inside and exactly on the limit on both sides of 1440. Exact comparison works
// because the function returns one of its two arguments unchanged.
TEST(Units, ThreeTwipRule) {
  struct Case {
    double computed, stored, result;
  } cases[] = {{1442.9, 1440, 1440}, {1443, 1440, 1443}, {1437.1, 1440, 1440}, {1437, 1440, 1437}, {1440, 1440, 1440}};
  for (const auto& c : cases) EXPECT_EQ(KeepNearTwips(c.computed, c.stored), c.result) << c.computed;
}

// The rows with codes 7 and -1 expect the value back untouched.
TEST(Units, ConvertUnitValue) {
  struct Case {
    int32_t from, to;
    double value, result;
  } cases[] = {
      {unitInch, unitMillimetre, 1.0, 25.4},  {unitInch, unitCentimetre, 1.0, 2.54},
      {unitMillimetre, unitInch, 25.4, 1.0},  {unitMillimetre, unitCentimetre, 25.4, 2.54},
      {unitCentimetre, unitInch, 2.54, 1.0},  {unitCentimetre, unitMillimetre, 2.5, 25.0},
      {unitInch, 7, 3.0, 3.0},                {-1, unitMillimetre, 3.0, 3.0},
      {unitMillimetre, unitMillimetre, 4.2, 4.2},
  };
  for (const auto& c : cases) EXPECT_NEAR(ConvertUnitValue(c.from, c.to, c.value), c.result, 1e-12) << c.from << c.to;
}

// 2.5 cm is about 1417.32 twips, which matches a stored 1417 but not 1500.
TEST(Units, ConvertEnteredValueWithoutDrift) {
  struct Case {
    int32_t from, to;
    double entered, stored, result;
  } cases[] = {
      {unitCentimetre, unitMillimetre, 2.5, 1417, 25.0},        // typed value still matches: keeps decimals
      {unitCentimetre, unitMillimetre, 2.5, 1500, 1500 * 25.4 / 1440},  // moved since: the stored twips
      {unitCentimetre, unitInch, 2.5, 1417.9, 2.5 / 2.54},     // stored twips are truncated before comparing
      {unitInch, unitCentimetre, 1.0, 1440.9, 2.54},
      {unitInch, unitCentimetre, 1.0, 1441, 1441 * 2.54 / 1440},  // exactly one twip apart
      {5, unitInch, 1.0, 0.5, 1.0},                             // unknown unit: 0 twips, within 1 of 0
  };
  for (const auto& c : cases)
    EXPECT_NEAR(ConvertUnitValueExact(c.from, c.to, c.entered, c.stored), c.result, 1e-9) << c.stored;
  // The row with 1500 twips again, as a plain number and not a formula.
  EXPECT_NEAR(ConvertUnitValueExact(unitCentimetre, unitMillimetre, 2.5, 1500), 26.458, 1e-3);
}

}  // namespace
}  // namespace zt
