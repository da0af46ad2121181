#include "pages/barcode/barcode_colour_page.h"

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/symbology_default_flags.h"
#include "pages/barcode/colour_ref.h"

namespace zt {

bool CBarcodeColorPS::OnInitDialog() {
  if (!m_object) return true;
  m_initializing = 1;
  m_bar.SetColour(ColourRefOf(m_object->fillColor));
  m_back.SetColour(ColourRefOf(m_object->backColor));
  m_text.SetColour(ColourRefOf(m_object->barcodeTextColor));
  Ctl(kTransparent).checked = m_object->transparent != 0 ? 1 : 0;
  Ctl(kTextDiffers).checked = m_object->textColorDiffers != 0 ? 1 : 0;
  Ctl(kTextColourLabel).enabled = Ctl(kTextColour).enabled = m_object->textColorDiffers != 0;
  m_initializing = 0;
  return true;
}

bool CBarcodeColorPS::OnSetActive() {
  Ctl(kTransparent).enabled = true;
  // A circular symbol always gets its background painted.
  if (m_object && SymbologyCopy(*m_object) == kSymI2OF5 && m_object->circular) {
    Ctl(kTransparent).checked = 0;
    Ctl(kTransparent).enabled = false;
  }
  SetModified();
  return true;
}

void CBarcodeColorPS::OnOK() {
  if (!m_object) return;
  m_object->fillColor = OpaqueColourOf(m_bar.GetColour());
  m_object->backColor = OpaqueColourOf(m_back.GetColour());
  m_object->transparent = Ctl(kTransparent).checked ? 1 : 0;
  m_object->barcodeTextColor = OpaqueColourOf(m_text.GetColour());
  m_object->textColorDiffers = Ctl(kTextDiffers).checked ? 1 : 0;
}

void CBarcodeColorPS::OnTextDiffersClicked() {
  if (m_initializing) return;
  Ctl(kTextColourLabel).enabled = Ctl(kTextColour).enabled = Ctl(kTextDiffers).checked != 0;
}

}  // namespace zt
