// Lengths in the user's unit and in twips (1440 per inch, 25.4 millimetres per inch).
#pragma once

#include <cstdint>

namespace zt {

double UnitsToTwips(int32_t unit, double value);
double TwipsToUnits(int32_t unit, double twips);
// Keeps the stored twips when a value computed from an edit box lies less than 3 twips from them,
// so confirming a dialog never moves an object by rounding.
double KeepNearTwips(double computed, double stored);
double ConvertUnitValue(int32_t from, int32_t to, double value);
// Converts an entered length without drift: the typed value keeps its decimals while it still matches
// the stored twips; otherwise the stored twips are shown.
double ConvertUnitValueExact(int32_t from, int32_t to, double entered, double stored);

}  // namespace zt
