#include "pages/barcode/barcode_colour_page.h"

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/symbology_default_flags.h"
#include "pages/barcode/colour_ref.h"

namespace zt {

bool CBarcodeColorPS::OnInitDialog() {
  if (!m_object) return true;
  m_initializing = 1;
  barColour.ShowStored(ColourRefOf(m_object->fillColor));
  backColour.ShowStored(ColourRefOf(m_object->backColor));
  textColour.ShowStored(ColourRefOf(m_object->barcodeTextColor));
  transparent.ShowStored(m_object->transparent != 0);
  textDiffers.ShowStored(m_object->textColorDiffers != 0);
  textColour.enabled = m_object->textColorDiffers != 0;
  m_initializing = 0;
  return true;
}

bool CBarcodeColorPS::OnSetActive() {
  transparent.enabled = true;
  // A circular symbol always gets its background painted: the box shows it, and the adjustment after OK stores
  // it when the user turned circular printing on.
  if (m_object && SymbologyCopy(*m_object) == kSymI2OF5 && m_object->circular) {
    if (transparent.checked) transparent.ShowStored(false);
    transparent.enabled = false;
  }
  SetModified();
  return true;
}

void CBarcodeColorPS::OnOK() {
  if (!m_object) return;
  // A colour the user picked is stored opaque; one only shown keeps its stored alpha.
  StoreIfChanged(barColour, m_object->fillColor, OpaqueColourOf(barColour.colorRef));
  StoreIfChanged(backColour, m_object->backColor, OpaqueColourOf(backColour.colorRef));
  StoreIfChanged(transparent, m_object->transparent, transparent.checked ? 1 : 0);
  StoreIfChanged(textColour, m_object->barcodeTextColor, OpaqueColourOf(textColour.colorRef));
  StoreIfChanged(textDiffers, m_object->textColorDiffers, textDiffers.checked ? 1 : 0);
}

void CBarcodeColorPS::OnTextDiffersClicked() {
  if (m_initializing) return;
  textColour.enabled = textDiffers.checked;
}

}  // namespace zt
