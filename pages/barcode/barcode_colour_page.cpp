#include "pages/barcode/barcode_colour_page.h"

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/symbology_default_flags.h"
#include "pages/barcode/colour_ref.h"

namespace zt {

bool CBarcodeColorPS::OnInitDialog() {
  if (!m_object) return true;
  m_initializing = 1;
  barColour.colorRef = ColourRefOf(m_object->fillColor);
  backColour.colorRef = ColourRefOf(m_object->backColor);
  textColour.colorRef = ColourRefOf(m_object->barcodeTextColor);
  transparent.checked = m_object->transparent != 0;
  textDiffers.checked = m_object->textColorDiffers != 0;
  textColour.enabled = m_object->textColorDiffers != 0;
  m_initializing = 0;
  return true;
}

bool CBarcodeColorPS::OnSetActive() {
  transparent.enabled = true;
  // A circular symbol always gets its background painted.
  if (m_object && SymbologyCopy(*m_object) == kSymI2OF5 && m_object->circular) {
    transparent.checked = false;
    transparent.enabled = false;
  }
  SetModified();
  return true;
}

void CBarcodeColorPS::OnOK() {
  if (!m_object) return;
  m_object->fillColor = OpaqueColourOf(barColour.colorRef);
  m_object->backColor = OpaqueColourOf(backColour.colorRef);
  m_object->transparent = transparent.checked ? 1 : 0;
  m_object->barcodeTextColor = OpaqueColourOf(textColour.colorRef);
  m_object->textColorDiffers = textDiffers.checked ? 1 : 0;
}

void CBarcodeColorPS::OnTextDiffersClicked() {
  if (m_initializing) return;
  textColour.enabled = textDiffers.checked;
}

}  // namespace zt
