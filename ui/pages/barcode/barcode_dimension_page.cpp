/*
 * Fills the barcode Dimension page row by row with captions, number edits and lists, and binds
 * them to the states of CBarcodeDimensionPS. Lists whose choice affects the logic at once pass it
 * a handler; the handlers hold the page by reference, so it must outlive the window's events.
 */
#include "ui/pages/barcode/barcode_dimension_page.h"

#include <wx/choice.h>
#include <wx/stattext.h>

#include "ui/controls/numeric_edit.h"

namespace zt {

CBarcodeDimensionWindow::CBarcodeDimensionWindow(wxWindow* parent, CBarcodeDimensionPS& page)
    : CShapePageWindow(parent, page) {
  m_column->Add(Label("Dimensions"), 0, wxLEFT | wxTOP, 8);
  // The table holds references to the logic's own states, and its order is the order of the rows.
  const struct {
    const char* caption;
    PageNumber& state;
  } lengths[] = {{"Left", page.left}, {"Top", page.top}, {"Width", page.width}, {"Height", page.height}};
  for (const auto& length : lengths) {
    CNumericEdit* edit = NumberEdit(3, 4);
    // The GUI tests look controls up by these names, so a renamed control is no longer found
    // there.
    edit->SetName(length.caption);
    wxStaticText* unit = Label("Inches");
    Row({Label(length.caption), edit, unit});
    m_binder.Bind(length.state, edit);
    // One state is bound to the unit labels of all four rows, so the logic sets the unit once.
    // "Inches" is just the text they start with.
    m_binder.Bind(page.unitLabel, unit);
  }

  wxChoice* sizing = Choice([&page] { page.OnSelChangeSizing(); });
  sizing->SetName("Sizing");
  Row({Label("Sizing"), sizing});
  m_binder.Bind(page.sizing, sizing);

  wxStaticText* barWidthLabel = Label("Bar Width");
  CNumericEdit* barWidth = NumberEdit(-2, 8);
  barWidth->SetName("Bar Width");
  wxStaticText* barWidthUnit = Label("Inches");
  Row({barWidthLabel, barWidth, barWidthUnit});
  m_binder.Bind(page.barWidth, barWidth);
  // Caption and unit have states of their own here, unlike the ratio below, whose caption is tied
  // to its list.
  m_binder.Bind(page.barWidthLabel, barWidthLabel);
  m_binder.Bind(page.barWidthUnit, barWidthUnit);

  wxStaticText* ratioLabel = Label("Bar Ratio");
  wxChoice* ratio = Choice([&page] { page.OnSelChangeRatio(); });
  ratio->SetName("Bar Ratio");
  Row({ratioLabel, ratio});
  m_binder.Bind(page.ratio, ratio, {ratioLabel});

  wxStaticText* rowHeightLabel = Label("Row Height");
  wxChoice* rowHeight = Choice([&page] { page.OnSelChangeRowHeight(); });
  rowHeight->SetName("Row Height");
  wxChoice* microRowHeight = Choice([&page] { page.OnSelChangeMicroPdfRowHeight(); });
  microRowHeight->SetName("MicroPDF417 Row Height");
  Row({rowHeightLabel, rowHeight, microRowHeight});
  // Two lists share this row and its caption, so the caption follows a separate state and not
  // either list. The columns row below works the same way; with a PDF417 barcode the test expects
  // its MicroPDF417 list to be hidden.
  m_binder.Bind(page.rowHeightLabel, {rowHeightLabel});
  m_binder.Bind(page.rowHeight, rowHeight);
  m_binder.Bind(page.microRowHeight, microRowHeight);

  wxStaticText* columnsLabel = Label("Columns / Rows");
  wxChoice* columns = Choice([&page] { page.OnSelChangeColumns(); });
  columns->SetName("Data Columns");
  wxChoice* microSize = Choice([&page] { page.OnSelChangeMicroPdfSize(); });
  microSize->SetName("MicroPDF417 Size");
  Row({columnsLabel, columns, microSize});
  m_binder.Bind(page.columnsLabel, columnsLabel);
  m_binder.Bind(page.columns, columns);
  m_binder.Bind(page.microSize, microSize);

  wxStaticText* shapeLabel = Label("Shape");
  wxChoice* shape = Choice();
  shape->SetName("Shape");
  Row({shapeLabel, shape});
  m_binder.Bind(page.shape, shape, {shapeLabel});

  wxStaticText* densityLabel = Label("Density");
  wxChoice* density = Choice([&page] { page.OnSelChangeDensity(); });
  density->SetName("Density");
  Row({densityLabel, density});
  m_binder.Bind(page.density, density, {densityLabel});
}

}  // namespace zt
