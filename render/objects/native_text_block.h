// A text object handed to a printer of the program's own family, which prints it in one of its resident
// fonts: its description in the definition pass (1) and its text for the label in the data pass (3).
//
// Object fields: textFont is the printer font (size in points in its height), textFitMode the text style,
// textFontOption the horizontal alignment, the low byte of viewValue2 the printer family.
#pragma once

#include <cstdint>
#include <string>

namespace zt {

class CLabelObject;
class Graphics;
class LabelViewServices;

// The text of the RTF as the printer takes it: plain, with each carriage return a space.
std::string NativePlainText(const CLabelObject& object, const std::string& rtf);

// Whether the label's text goes to the printer cut to what fits its frame in the resident font; otherwise it goes
// whole.
bool NativeTextCutToFrame(const CLabelObject& object);

// Fills and sends one block to the page's escape sink; x, y, w, h is the object's frame (y its lower edge,
// w and h not negative). The view answers how much text fits the frame in the resident font (the object's
// printing view when none is given). Other passes and pages without a sink send nothing.
void SendNativeTextBlock(const CLabelObject& object, const LabelViewServices* view, int32_t originX, int32_t originY,
                         const std::string& rtf, int32_t pass, Graphics& dc, int32_t sequence, int32_t objectCount,
                         int32_t jobValueA, int32_t jobValueB, int32_t x, int32_t y, int32_t w, int32_t h);

}  // namespace zt
