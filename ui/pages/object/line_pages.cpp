/*
 * Builds the two pages of the line sheet, one with style lists and a colour, the other with the
 * end point coordinates. Each constructor walks a small table of captions and states, creates a
 * row for each entry and binds it, so a new field of the same kind needs only a table entry.
 */
#include "ui/pages/object/line_pages.h"

#include <wx/choice.h>
#include <wx/stattext.h>

#include "ui/controls/colour_picker.h"
#include "ui/controls/numeric_edit.h"

namespace zt {

CLineBorderPageWindow::CLineBorderPageWindow(wxWindow* parent, CLineBorderPS& page) : CShapePageWindow(parent, page) {
  const struct {
    const char* caption;
    PageChoice& state;
  } lists[] = {{"Line Style", page.lineStyle},
               {"Line Thickness", page.thickness},
               {"Line Cap (Start) ", page.startCap},
               {"Line Cap (End)", page.endCap},
               {"Line Direction", page.direction}};
  for (const auto& list : lists) {
    // The state's address tells which list is being built: only the direction list gets a
    // callback, the others an empty function.
    wxChoice* choice =
        Choice(&list.state == &page.direction ? std::function<void()>([&page] { page.OnDirectionChanged(); })
                                              : std::function<void()>());
    choice->SetName(list.caption);
    Row({Label(list.caption), choice});
    m_binder.Bind(list.state, choice);
  }
  CColourPickerButton* colour = ColourButton();
  Row({Label("Line Color"), colour});
  m_binder.Bind(page.colour, colour);
}

CLineDimensionPageWindow::CLineDimensionPageWindow(wxWindow* parent, CLineDimensionPS& page)
    : CShapePageWindow(parent, page) {
  const struct {
    const char* caption;
    PageNumber& state;
  } points[] = {{"X1", page.x1}, {"Y1", page.y1}, {"X2", page.x2}, {"Y2", page.y2}};
  for (const auto& point : points) {
    CNumericEdit* edit = NumberEdit(3, 3);
    edit->SetName(point.caption);
    wxStaticText* unit = Label("Inches");
    Row({Label(point.caption), edit, unit});
    m_binder.Bind(point.state, edit);
    // One unit state drives all four labels, so the coordinates show the same unit.
    m_binder.Bind(page.unitLabel, unit);
  }
}

}  // namespace zt
