/*
 * Converts lengths between inches, millimetres, centimetres and twips, and decides when an edited
 * value gives way to the stored one. The two twips converters treat an unknown unit as inches,
 * whereas ConvertUnitValue returns the value unchanged.
 */
#include "model/units.h"

#include <cmath>

#include "model/label_types.h"

namespace zt {

double UnitsToTwips(int32_t unit, double value) {
  switch (unit) {
    case unitMillimetre: return value / 25.4 * 1440.0;
    case unitCentimetre: return value / 2.54 * 1440.0;
    default: return value * 1440.0;
  }
}

double TwipsToUnits(int32_t unit, double twips) {
  const double inches = twips / 1440.0;
  switch (unit) {
    case unitMillimetre: return inches * 25.4;
    case unitCentimetre: return inches * 2.54;
    default: return inches;
  }
}

// The limit is strict: against a stored 1440, 1442.9 gives 1440 but 1443 stays 1443.
double KeepNearTwips(double computed, double stored) { return std::fabs(computed - stored) < 3.0 ? stored : computed; }

double ConvertUnitValue(int32_t from, int32_t to, double value) {
  // Once these codes are ruled out, the default case below can only mean centimetres.
  if (from == to || from < unitInch || from > unitCentimetre || to < unitInch || to > unitCentimetre) return value;
  switch (from) {
    case unitInch: return to == unitMillimetre ? value * 25.4 : value * 2.54;
    case unitMillimetre: return to == unitInch ? value / 25.4 : value / 10.0;
    default: return to == unitInch ? value / 2.54 : value * 10.0;
  }
}

double ConvertUnitValueExact(int32_t from, int32_t to, double entered, double stored) {
  double enteredTwips = 0.0;
  switch (from) {
    case unitInch: enteredTwips = entered * 1440.0; break;
    case unitMillimetre: enteredTwips = entered / 25.4 * 1440.0; break;
    case unitCentimetre: enteredTwips = entered / 2.54 * 1440.0; break;
    default: break;
  }
  // 2.5 cm is 1417.32 twips; a stored 1417.9 truncates to 1417, so the entry matches and is
  // converted directly. An unknown source unit compares as 0 twips.
  if (std::fabs(enteredTwips - std::trunc(stored)) < 1.0) return ConvertUnitValue(from, to, entered);
  switch (to) {
    case unitMillimetre: return stored * 25.4 / 1440.0;
    case unitCentimetre: return stored * 2.54 / 1440.0;
    default: return stored / 1440.0;
  }
}

}  // namespace zt
