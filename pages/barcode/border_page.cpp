/*
 * Fills the style and thickness lists, shows the object's border in them and on OK writes back
 * only the controls that changed. List positions are the stored values: the selected index goes
 * straight into lineStyle or lineThicknessIndex, so reordering a list would change what existing
 * objects mean. The lists are filled even when there is no object.
 */
#include "pages/barcode/border_page.h"

#include "model/label_object.h"
#include "pages/barcode/colour_ref.h"
#include "resources/strings.h"

namespace zt {

namespace {

constexpr uint32_t kNoBorderString = 376;  // to 381 "Dash Dot Dot"
constexpr uint32_t kHairlineString = 382;
const char* const kThicknesses[] = {"Hairline", "0.5 pt", "0.75 pt", "1 pt",  "2 pt",  "4 pt",  "5 pt", "6 pt",
                                    "8 pt",     "10 pt",  "12 pt",   "14 pt", "16 pt", "18 pt", "20 pt"};

}  // namespace

bool CBorderPS::OnInitDialog() {
  style.items.clear();
  for (uint32_t id = kNoBorderString; id <= kNoBorderString + 5; ++id) style.items.push_back(LoadProgramString(id));
  thickness.items.assign(std::begin(kThicknesses), std::end(kThicknesses));
  // Replaced in place so that the loaded text keeps index 0 and the point sizes keep theirs.
  thickness.items[0] = LoadProgramString(kHairlineString);
  if (!m_object) return true;
  colour.ShowStored(ColourRefOf(m_object->lineColor));
  // A border that is off shows as entry 0 whatever lineStyle holds; picking entry 0 turns borderOn
  // off in OnOK.
  style.ShowStored(m_object->borderOn ? int(m_object->lineStyle) : 0);
  thickness.ShowStored(int(m_object->lineThicknessIndex));
  return true;
}

bool CBorderPS::OnSetActive() {
  SetModified();
  return true;
}

void CBorderPS::OnOK() {
  if (!m_object) return;
  if (colour.Changed()) m_object->lineColor = OpaqueColourOf(colour.colorRef);
  // A style or thickness that the file held but the lists lack stays as it was.
  if (style.Changed() && style.selection >= 0) {
    m_object->lineStyle = style.selection;
    m_object->borderOn = m_object->lineStyle != 0 ? 1 : 0;
  }
  if (thickness.Changed() && thickness.selection >= 0) m_object->lineThicknessIndex = thickness.selection;
}

}  // namespace zt
