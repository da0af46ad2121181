/*
 * Adds the aspect-ratio box to the shared dimension page, handing each event on to CDimensionPS so
 * that position and size keep their common handling.
 */
#include "pages/object/image_dimension_page.h"

#include "model/label_object.h"

namespace zt {

bool CImagePropertiesPS::OnInitDialog() {
  const bool result = CDimensionPS::OnInitDialog();
  keepAspect.ShowStored(m_object->keepAspect != 0);
  return result;
}

bool CImagePropertiesPS::OnSetActive() {
  keepAspect.enabled = m_object->rotationChoice == 0;
  return CDimensionPS::OnSetActive();
}

void CImagePropertiesPS::OnOK() {
  StoreIfChanged(keepAspect, m_object->keepAspect, keepAspect.checked ? 1 : 0);
  CDimensionPS::OnOK();
}

void CImagePropertiesPS::OnAngleChanged() {
  // With m_rotationOwnPage set, angle changes stop here and never reach the base page.
  if (m_rotationOwnPage) return;
  CDimensionPS::OnAngleChanged();
}

}  // namespace zt
