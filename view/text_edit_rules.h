// The rules that derive a text object's fields from its others after an edit (its sheet's OK, a font chosen on
// the format bar) and when it is made. Each runs only when a field it reads or writes differs from what the object
// stored before the edit, so that a value another writer stored stays when the user changed something else;
// without a stored form (a new object) every rule runs.
#pragma once

#include "model/label_object.h"

namespace zt {

// True without a stored form, or when one of the fields differs from it.
template <class... Types>
bool EditedAny(const CLabelObject& o, const CLabelObject* stored, Types LabelObjectFields::*... fields) {
  return !stored || ((o.*fields != stored->*fields) || ...);
}

// After a text's sheet, before its layout: fitted text is marked to wrap again, and currency text in words wraps
// and with User Input fits its data.
void SettleFittingAfterSheet(CLabelObject& o, const CLabelObject& stored);
// After a text's sheet and its layout: circles, turns and printer fonts take white on black away, and printer fonts
// on a native design take word wrap away.
void SettleOptionsAfterSheet(CLabelObject& o, const CLabelObject& stored, int nativeDesign);

// Stretched and circular text stands upright.
void StandTextUpright(CLabelObject& o, const CLabelObject* stored);
// Stretched text without "Resize Variable Data" takes its size from its rich text, which becomes the reference
// that resizing scales from; circular text is as high as it is wide.
void SizeTextFromRichText(CLabelObject& o, const CLabelObject* stored, int nativeDesign);

}  // namespace zt
