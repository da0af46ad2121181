// Where the Data page's widgets first stand, measured from the widgets themselves and the page's font, so that
// the layout's moves (boxes left to right, legend lines downwards) never make two shown widgets meet.
#pragma once

#include <wx/gdicmn.h>

#include <array>

#include "pages/data/data_panel.h"

class wxWindow;

namespace zt {

struct MeasuredDataDesign {
  DataPanelDesign design{};
  // The data-source list and its caption, which the layout does not move.
  wxRect sourceCaption, sourceList;
  // The smallest page that holds every rectangle.
  wxSize pageSize;
};

// `widgets` are the page's widgets by DataControl (null where there is none); `page` gives the font.
MeasuredDataDesign MeasureDataDesign(wxWindow* page, const std::array<wxWindow*, kDataControlCount>& widgets,
                                     wxWindow* sourceCaption, wxWindow* sourceList);

}  // namespace zt
