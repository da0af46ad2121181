// The selection's settings as the font and property bars show them, and the rich-text reformatting that a
// setting chosen there applies to a text object.
#pragma once

#include <cstdint>
#include <string>

#include "render/richtext/rich_text_buffer.h"

namespace zt {

class CLabelObject;
struct LabelState;

// The settings exchanged with the bars (the kinds of CBarItemInterface).
enum BarSettingKind : int32_t {
  barFace = 0,
  barSize = 1,
  barBorderStyle = 2,
  barBorderWidth = 3,
  barFill = 4,
  barRotation = 5,
  barBold = 6,
  barUnderline = 7,
  barItalic = 8,
  barZoom = 9,
};

// Whether the setting applies to the object; a group when every child that exists does (or it has none).
bool IsBarSettingApplicable(const CLabelObject* object, int32_t kind);

// The object's value of the setting: -1 and an empty text when it has none; a group its children's common one.
void GetObjectBarValue(const CLabelObject& object, int32_t kind, int32_t& value, std::string& text);

// Folds one more (value, text) into a common value; false when the values differ or the new one is empty.
bool MergeBarValue(int32_t& value, std::string& text, int32_t v, const std::string& t);

// The zoom list's entry of the label's zoom: 0 fit width, 1 fit height, 2..11 the percentages, -1 other.
int32_t GetZoomChoice(const LabelState& label);

// The text mode in which fitting manages the size: auto-fit and auto-wrap together.
bool IsFittedWrappedText(const CLabelObject& object);

// Applies only format's masked attributes to all text of the object's body, template and reference rich
// texts, through buffer; everything else in them stays as it was.
void ReformatRichTexts(RichTextBuffer& buffer, CLabelObject& object, const RichCharFormatMasked& format);

}  // namespace zt
