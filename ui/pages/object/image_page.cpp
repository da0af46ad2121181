/*
 * Builds the image page: a source list, the picture buttons, filter settings, file name and
 * preview, plus prompt and database panels that share one placeholder. Most controls go through
 * the binder, but Mirror itself handles the spin positions, the two panels and the preview. The
 * panels are created late, on the first Mirror after the logic is initialised, so the code that
 * touches them checks for null. ReadBack stores what they hold, and also runs when the page is
 * hidden.
 */
#include "ui/pages/object/image_page.h"

#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/wx.h>

#include <string>

#include "ui/controls/numeric_edit.h"
#include "ui/core/bitmap_image.h"
#include "ui/database/database_field_panel.h"
#include "ui/print/prompt_settings_panel.h"

namespace zt {

namespace {

constexpr int kPreviewSide = 180;

wxButton* NamedButton(wxWindow* parent, const char* text) {
  auto* button = new wxButton(parent, wxID_ANY, text);
  button->SetName(text);
  return button;
}

}  // namespace

CImagePageWindow::CImagePageWindow(wxWindow* parent, CImagePS& page) : CShapePageWindow(parent, page), m_page(page) {
  wxStaticText* sourceLabel = Label("Datasource");
  wxChoice* source = Choice([&page] { page.OnDataSourceChanged(); });
  source->SetName("Datasource");
  Row({sourceLabel, source});
  m_binder.Bind(page.source, source);
  // The label has its own state, so the logic can switch it apart from the list.
  m_binder.Bind(page.sourceLabel, {sourceLabel});

  auto* body = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  wxButton* file = NamedButton(this, "Select Image From File");
  file->Bind(wxEVT_BUTTON, [this, &page](wxCommandEvent&) { Changed([&page] { page.OnSelectImageFromFile(); }); });
  wxButton* acquire = NamedButton(this, "Acquire Image From Scanner or Camera");
  acquire->Bind(wxEVT_BUTTON, [this, &page](wxCommandEvent&) { Changed([&page] { page.OnAcquireImage(); }); });
  // Never shown: there is no clip-art to choose from.
  wxButton* clipart = NamedButton(this, "Select Image From Clipart");
  for (wxWindow* button :
       {static_cast<wxWindow*>(file), static_cast<wxWindow*>(acquire), static_cast<wxWindow*>(clipart)})
    left->Add(button, 0, wxEXPAND | wxBOTTOM, 4);
  m_binder.Bind(page.fileButton, {file});
  m_binder.Bind(page.acquireButton, {acquire});
  m_binder.Bind(page.clipartButton, {clipart});

  auto* filters = new wxStaticBoxSizer(wxVERTICAL, this, "Image Filters");
  m_binder.Bind(page.filterGroup, {filters->GetStaticBox()});
  auto* grid = new wxFlexGridSizer(3, 4, 4);
  wxStaticText* operationLabel = Label("Operation");
  wxChoice* operation = Choice([&page] { page.OnFilterOperationChanged(); });
  operation->SetName("Operation");
  grid->Add(operationLabel, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(operation);
  grid->AddSpacer(1);
  m_binder.Bind(page.operation, operation);
  m_binder.Bind(page.operationLabel, {operationLabel});

  // A spin moves its edit's number; a typed number moves the spin.
  auto spinPair = [this, grid](const char* caption, PageNumber& number, PageRange& range, PageState& label,
                               wxSpinButton*& spin) {
    wxStaticText* text = Label(caption);
    // The captured references name members of the page, so they stay valid after spinPair has
    // returned.
    CNumericEdit* edit = NumberEdit(9, 4, [&number, &range] { range.SetPos(number.GetInt()); });
    edit->SetName(caption);
    // The spin parameter is a reference to a member pointer, so this also sets m_valueSpin or
    // m_thresholdSpin for Mirror to use.
    spin = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
    wxSpinButton* buddy = spin;
    spin->Bind(wxEVT_SPIN, [this, edit, buddy, &range](wxSpinEvent&) {
      // The edit is written first, so both controls agree by the time Changed runs: a spin to 7
      // puts "7" in the edit, then sets the range to 7. ChangeValue sends no text event that would
      // echo back.
      edit->ChangeValue(std::to_string(buddy->GetValue()));
      Changed([&range, buddy] { range.SetPos(buddy->GetValue()); });
    });
    grid->Add(text, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(edit);
    grid->Add(spin, 0, wxEXPAND);
    m_binder.Bind(number, edit);
    // This binding covers only visibility and enabling; Mirror copies the limits and position.
    m_binder.Bind(range, {spin});
    m_binder.Bind(label, {text});
  };
  spinPair("Value", page.value, page.valueSpin, page.valueLabel, m_valueSpin);
  spinPair("Threshold", page.threshold, page.thresholdSpin, page.thresholdLabel, m_thresholdSpin);
  filters->Add(grid, 0, wxALL, 4);
  wxButton* refresh = NamedButton(this, "Refresh");
  refresh->Bind(wxEVT_BUTTON, [this, &page](wxCommandEvent&) { Changed([&page] { page.OnRefresh(); }); });
  filters->Add(refresh, 0, wxALL, 4);
  m_binder.Bind(page.refreshButton, {refresh});
  left->Add(filters, 0, wxEXPAND | wxBOTTOM, 4);

  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  wxStaticText* filenameLabel = Label("Filename");
  auto* filename = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(200, -1), wxTE_READONLY);
  filename->SetName("Filename");
  nameRow->Add(filenameLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  nameRow->Add(filename, 1);
  left->Add(nameRow, 0, wxEXPAND | wxBOTTOM, 4);
  m_binder.Bind(page.filename, filename);
  m_binder.Bind(page.filenameLabel, {filenameLabel});
  wxCheckBox* phantom = Check("Phantom Image");
  left->Add(phantom);
  m_binder.Bind(page.phantom, phantom);

  body->Add(left, 0, wxRIGHT, 10);
  m_preview = new wxWindow(this, kPreviewId, wxDefaultPosition, wxSize(kPreviewSide, kPreviewSide));
  m_preview->SetName("Preview");
  // wxAutoBufferedPaintDC requires this background style, since the paint handler draws the whole
  // surface itself.
  m_preview->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_preview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintPreview(); });
  body->Add(m_preview, 0, wxTOP, 2);
  m_column->Add(body, 0, wxLEFT | wxRIGHT | wxTOP, 8);

  m_placeholder = new wxStaticText(this, kChildPlaceholderId, "");
  m_placeholder->Hide();
  m_column->Add(m_placeholder, 0, wxLEFT | wxTOP, 8);

  // Leaving the page for another tab keeps what the children hold.
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    event.Skip();
    // Only the hiding of this window itself counts, not its being shown.
    if (event.GetEventObject() == this && !event.IsShown()) ReadBack();
  });
}

// Called from every Mirror but does its work once. Both panels are made together, so a set
// m_promptPanel means that m_databasePanel is set too.
void CImagePageWindow::CreateChildren() {
  if (m_promptPanel || !Logic().IsInitialized()) return;
  // The page's initialisation gave the children their object; creating them runs theirs.
  m_promptPanel = new CPromptSettingsPanel(m_page.PromptChild());
  m_promptPanel->CreateAtPlaceholder(this, kChildPlaceholderId);
  m_databasePanel = new CDatabaseFieldPanel(m_page.DatabaseChild());
  m_databasePanel->CreateAtPlaceholder(this, kChildPlaceholderId);
  // Room for the larger child.
  const wxSize room(std::max(m_promptPanel->GetSize().x, m_databasePanel->GetSize().x),
                    std::max(m_promptPanel->GetSize().y, m_databasePanel->GetSize().y));
  // Width and height are taken separately: panels of 300 by 120 and 260 by 200 reserve 300 by 200.
  m_placeholder->SetMinSize(room);
  m_placeholder->SetSize(room);
}

// The panels are created first so that the same pass can already show or hide them.
void CImagePageWindow::Mirror() {
  CreateChildren();
  CShapePageWindow::Mirror();
  // The range is set before the value, so that the position is judged against the new limits.
  m_valueSpin->SetRange(m_page.valueSpin.minimum, m_page.valueSpin.maximum);
  m_valueSpin->SetValue(m_page.valueSpin.position);
  m_thresholdSpin->SetRange(m_page.thresholdSpin.minimum, m_page.thresholdSpin.maximum);
  m_thresholdSpin->SetValue(m_page.thresholdSpin.position);
  if (m_promptPanel) {
    m_promptPanel->Show(m_page.promptChild.visible);
    m_databasePanel->Show(m_page.databaseChild.visible);
    // The placeholder takes up room in the sizer only while one of the panels is visible.
    m_placeholder->Show(m_page.promptChild.visible || m_page.databaseChild.visible);
  }
  // The logic raises this flag to ask for a redraw; clearing it makes each request count once. The
  // background is not erased because PaintPreview clears it.
  if (m_page.m_repaint) {
    m_page.m_repaint = false;
    m_preview->Refresh(false);
  }
  // Showing or hiding controls changes the room the sizers must share out.
  Layout();
}

// Covers only the two panels, and does nothing before they exist.
void CImagePageWindow::ReadBack() {
  if (m_promptPanel) m_promptPanel->ToLogic();
  if (m_databasePanel) m_databasePanel->SaveToObject();
}

void CImagePageWindow::PaintPreview() {
  // The DC is created before any early return, because a paint handler must always make one or the
  // area stays invalid.
  wxAutoBufferedPaintDC dc(m_preview);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  const Bitmap* image = m_page.PreviewImage();
  if (!image) return;
  const wxSize box = m_preview->GetClientSize();
  const PreviewSize size = FitPreview(image->GetWidth(), image->GetHeight(), box.x, box.y);
  // Scaling needs at least one pixel each way. A picture of 4000 by 10 shrunk in proportion to 180
  // wide would be under half a pixel high.
  if (size.width < 1 || size.height < 1) return;
  wxImage picture = ToWxImage(*image);
  if (!picture.IsOk()) return;
  dc.DrawBitmap(wxBitmap(picture.Scale(size.width, size.height, wxIMAGE_QUALITY_NORMAL)), 0, 0, true);
}

}  // namespace zt
