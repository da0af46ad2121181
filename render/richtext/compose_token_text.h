// The rich text of a text object drawn into its box: composed from tokens (screen) or the evaluated value
// (print), handed to the printer as a native block in the printer passes, wrapped and fitted, then drawn.
// A member of the label object by meaning; here beside the rich-text engine that it drives.
//
// Object fields: textFitMode is the layout mode, fitVariableData "Resize Variable Data To Fit Into Bounding
// Box", autoFit "Auto Wrap", textOption10 the fitted-at-minimum flag, textOption11 the re-wrap mark,
// textOption13 the wrap alignment, textVariant the currency flag, usePrinterFont the printer-resident font
// flag with textFont as the printer font, viewValue4 the view's printer-native design mode, nativeMode the
// native print mode, nativeValue the native sequence number, jobValue1 the native object count, jobValue2 and
// jobValue3 the job values A and B; a pick list keeps its entries in fieldList, the selected entry in
// tokenOption2 and its behaviour in tokenOption1.
#pragma once

#include <cstdint>
#include <string>

#include "render/richtext/rich_text_layout.h"

namespace zt {

class CLabelObject;
class Graphics;
class LabelViewServices;

// The screen token of a variable source ("[[Counter]]", "[[" + prompt name + "]]", ...).
inline constexpr const char* kCounterToken = "[[Counter]]";
inline constexpr const char* kDateToken = "[[Date]]";
inline constexpr const char* kTimeToken = "[[Time]]";
inline constexpr const char* kLinkedFieldToken = "[[Linked Field]]";
inline constexpr const char* kPickListToken = "[[Pick List]]";

// The RTF to show: on the screen variable sources as their token in the rich-text template, printed the
// value evaluated for the label; typed-in text (as currency when flagged) either way.
std::string ComposeRichText(const CLabelObject& object, bool printing);

// The value a pick list shows on the screen in place of its token, or the token itself.
std::string PickListScreenValue(const CLabelObject& object);

// Draws the object's rich text into its frame (x, y lower-left, w and h not negative, twips with y up), or in
// the printer passes 1 and 3 sends it as a native text block. text, when not empty, replaces the
// composition. The view may be null. Returns 0.
int32_t ComposeTokenText(CLabelObject& object, const LabelViewServices* view, int32_t originX, int32_t originY,
                         const std::string& text, Graphics& dc, int32_t printing, int32_t x, int32_t y, int32_t w,
                         int32_t h, int32_t pass);

// How the printed rich text of an object laid out in a frame w x h twips with word wrap on fills the box that
// ComposeTokenText draws it into, for text that nothing fits or re-wraps (wrapped to its box, neither auto-fit
// nor auto-wrapped, no printer font); plain is the text without its formatting.
struct WrappedTextFit {
  RichTextLineFit lines;
  std::u32string plain;
};
// printing false: the text the design view shows (a field's or a prompt's name where the print has its value).
WrappedTextFit PrintedWrappedTextFit(const CLabelObject& object, int32_t w, int32_t h, bool printing = true);

}  // namespace zt
