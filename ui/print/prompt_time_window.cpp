/*
 * Asks for the values of prompt variables label by label, beside the print status and a picture of
 * the sheet. The logic object owns the rows, captions and visibility. Button and check box
 * handlers, except for cancelling, first copy the grid into the logic, then call it, and show its
 * new state if the window stays open. The logic also sets one-time requests for focus and
 * repainting, which are cleared once served. Image rows get a button that puts a chosen file's
 * path into the value cell.
 */
#include "ui/print/prompt_time_window.h"

#include <cairo.h>
#include <wx/artprov.h>
#include <wx/dcbuffer.h>
#include <wx/filedlg.h>
#include <wx/graphics.h>
#include <wx/grid.h>
#include <wx/renderer.h>
#include <wx/wx.h>

#include <memory>

#include "platform/graphics/graphics.h"
#include "print/prompt_time_dialog.h"
#include "print/sheet_position_preview.h"
#include "resources/strings.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"

namespace zt {

namespace {

constexpr int kRowHeight = 36;

// A push button with an open-folder picture in the image column.
class CGridButtonRenderer : public wxGridCellRenderer {
 public:
  void Draw(wxGrid& grid, wxGridCellAttr&, wxDC& dc, const wxRect& rect, int, int, bool) override {
    dc.SetBrush(wxBrush(grid.GetDefaultCellBackgroundColour()));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
    // The bitmap is centred in what is left after the margin. For a cell of 30 by 36 the button is
    // 26 by 32, and a 20-pixel folder sits 3 pixels from its left and 6 from its top.
    wxRect button = rect;
    button.Deflate(2);
    wxRendererNative::Get().DrawPushButton(&grid, dc, button, 0);
    const wxBitmap folder = wxArtProvider::GetBitmap(wxART_FOLDER_OPEN, wxART_BUTTON, wxSize(20, 20));
    // Without a folder picture from the art provider the cell still shows a plain button.
    if (folder.IsOk())
      dc.DrawBitmap(folder, button.x + (button.width - folder.GetWidth()) / 2,
                    button.y + (button.height - folder.GetHeight()) / 2, true);
  }
  wxSize GetBestSize(wxGrid&, wxGridCellAttr&, wxDC&, int, int) override { return wxSize(30, kRowHeight); }
  wxGridCellRenderer* Clone() const override { return new CGridButtonRenderer; }
};

}  // namespace

CPromptTimeWindow::CPromptTimeWindow(wxWindow* parent, PromptTimeDlg& logic)
    : wxDialog(parent, wxID_ANY, "Initialize Prompt Variables"), m_logic(logic) {
  // Has to come before the rest, as the title, headers and rows are all read from the logic. The
  // window title passed to the base class is replaced right after.
  m_logic.OnInitDialog();
  SetTitle(ToWx(m_logic.Title()));
  m_gridFont = wxFont(wxFontInfo(wxSize(0, 12)).FaceName("Arial"));
  m_valueFont = wxFont(wxFontInfo(wxSize(0, 14)).FaceName("Arial").Bold());

  auto* heading = new wxStaticText(this, PromptTimeDlg::kHeading, "");
  m_grid = new wxGrid(this, PromptTimeDlg::kGrid, wxDefaultPosition, wxSize(360, 200));
  const bool images = m_logic.HasImageColumn();
  // The number of grid rows is fixed here; later calls only refill the cells.
  m_grid->CreateGrid(int(m_logic.Rows().size()), images ? 3 : 2);
  m_grid->SetDefaultCellFont(m_gridFont);
  m_grid->SetLabelFont(m_gridFont);
  m_grid->HideRowLabels();
  m_grid->SetColLabelValue(0, ToWx(m_logic.Header()[0]));
  m_grid->SetColLabelValue(1, ToWx(m_logic.Header()[1]));
  m_grid->SetColSize(0, 120);
  m_grid->SetColSize(1, 180);
  if (images) {
    m_grid->SetColLabelValue(kImageColumn, "");
    m_grid->SetColSize(kImageColumn, 30);
  }
  for (int row = 0; row < m_grid->GetNumberRows(); ++row) {
    m_grid->SetRowSize(row, kRowHeight);
    m_grid->SetCellFont(row, 0, m_valueFont);
    m_grid->SetCellFont(row, 1, m_valueFont);
    m_grid->SetReadOnly(row, 0);
    if (images) {
      m_grid->SetReadOnly(row, kImageColumn);
      // The grid takes ownership of the renderer, so each cell gets a new one and nothing deletes
      // it here. Rows without an image keep the default empty cell.
      if (m_logic.Rows()[size_t(row)].image) m_grid->SetCellRenderer(row, kImageColumn, new CGridButtonRenderer);
    }
  }
  m_grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& event) {
    // A click on a folder button is used up here, so the grid does not move its cursor there. All
    // other clicks are skipped on, which the grid needs for its normal selection and editing.
    if (event.GetCol() == kImageColumn && m_logic.HasImageColumn() && m_logic.Rows()[size_t(event.GetRow())].image) {
      BrowseImagePath(event.GetRow());
      return;
    }
    event.Skip();
  });

  auto* status = new wxStaticBoxSizer(wxVERTICAL, this, "Print Status");
  wxStaticBox* box = status->GetStaticBox();
  // Created empty; ShowLogic finds these texts by id and fills them.
  for (int id : {PromptTimeDlg::kPageInfo, PromptTimeDlg::kLabelInfo, PromptTimeDlg::kCurrentPage,
                 PromptTimeDlg::kCurrentLabel, PromptTimeDlg::kPosition})
    status->Add(new wxStaticText(box, id, ""), 0, wxALL, 3);
  m_picture = new wxWindow(box, PromptTimeDlg::kPicture, wxDefaultPosition, wxSize(170, 200));
  // wxAutoBufferedPaintDC requires this background style, and the paint handler must then draw the
  // whole background itself.
  m_picture->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_picture->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintPicture(); });
  status->Add(m_picture, 1, wxALL | wxEXPAND, 3);

  m_ok = new wxButton(this, wxID_OK, "Next Label");
  m_ok->SetDefault();
  auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
  m_prev = new wxButton(this, PromptTimeDlg::kPrevLabel, "Prev Label");
  m_useForAll = new wxCheckBox(this, PromptTimeDlg::kUseDataForAll, "Use Data For All Remaining Labels");

  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(heading, 0, wxALL, 6);
  left->Add(m_grid, 1, wxALL | wxEXPAND, 6);
  left->Add(m_useForAll, 0, wxALL, 6);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(m_prev, 0, wxALL, 4);
  buttons->AddStretchSpacer();
  buttons->Add(m_ok, 0, wxALL, 4);
  buttons->Add(cancel, 0, wxALL, 4);
  left->Add(buttons, 0, wxALL | wxEXPAND, 2);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(left, 1, wxALL | wxEXPAND, 4);
  sizer->Add(status, 0, wxALL | wxEXPAND, 8);
  SetSizer(sizer);
  ApplyDialogFont(this, m_dialogFont, 13);
  ApplyDialogFont(box, m_dialogFont, 13);
  sizer->Fit(this);
  ShowLogic();

  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // The grid is read first, or the logic would judge the old values. When OnOK returns false
        // the window stays open and shows whatever state the logic has moved to.
        GridToLogic();
        if (m_logic.OnOK())
          EndModal(wxID_OK);
        else
          ShowLogic();
      },
      wxID_OK);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        GridToLogic();
        m_logic.OnPrevLabel();
        ShowLogic();
      },
      PromptTimeDlg::kPrevLabel);
  Bind(
      wxEVT_CHECKBOX,
      [this](wxCommandEvent& event) {
        // Copies the values typed so far, because ShowLogic below overwrites the cells from the
        // logic.
        GridToLogic();
        m_logic.OnUseDataForAll(event.IsChecked());
        ShowLogic();
      },
      PromptTimeDlg::kUseDataForAll);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // The logic may refuse, and then the window stays open. The grid is not copied, since its
        // values are not needed for cancelling.
        if (m_logic.OnCancel()) EndModal(wxID_CANCEL);
      },
      wxID_CANCEL);
  // Closing by the title bar asks the logic just as Cancel does. The event is not skipped, so a
  // refusal really keeps the window open.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
    if (m_logic.OnCancel()) EndModal(wxID_CANCEL);
  });
}

void CPromptTimeWindow::ShowLogic() {
  for (int id : {PromptTimeDlg::kHeading, PromptTimeDlg::kPageInfo, PromptTimeDlg::kLabelInfo,
                 PromptTimeDlg::kCurrentPage, PromptTimeDlg::kCurrentLabel, PromptTimeDlg::kPosition})
    if (wxWindow* control = FindWindow(id)) control->SetLabel(ToWx(m_logic.Text(id)));
  m_ok->SetLabel(ToWx(m_logic.OkCaption()));
  m_prev->Show(m_logic.IsShown(PromptTimeDlg::kPrevLabel));
  m_useForAll->Show(m_logic.IsShown(PromptTimeDlg::kUseDataForAll));
  const auto& rows = m_logic.Rows();
  // Bounded by both counts, so a logic with more or fewer rows than the grid cannot index past
  // either.
  for (size_t i = 0; i < rows.size() && int(i) < m_grid->GetNumberRows(); ++i) {
    m_grid->SetCellValue(int(i), 0, ToWx(rows[i].name));
    m_grid->SetCellValue(int(i), 1, ToWx(rows[i].value));
  }
  // The flag is cleared once served, so later updates do not take the focus from another control.
  // The cursor goes to the first value cell, as column 0 is read-only.
  if (m_logic.m_focusGrid && m_grid->GetNumberRows() > 0) {
    m_grid->SetFocus();
    m_grid->SetGridCursor(0, 1);
    m_logic.m_focusGrid = false;
  }
  if (m_logic.m_repaint) {
    m_picture->Refresh();
    m_grid->ForceRefresh();
    m_logic.m_repaint = false;
  }
  // Captions and the shown state of two controls may have changed, so the sizers must place
  // everything again.
  Layout();
}

void CPromptTimeWindow::GridToLogic() {
  // Text in an open cell editor is not yet in the table, and GetCellValue would return the old
  // value without this.
  if (m_grid->IsCellEditControlEnabled()) m_grid->SaveEditControlValue();
  auto& rows = m_logic.Rows();
  for (size_t i = 0; i < rows.size() && int(i) < m_grid->GetNumberRows(); ++i)
    rows[i].value = FromWx(m_grid->GetCellValue(int(i), 1));
}

void CPromptTimeWindow::BrowseImagePath(int row) {
  if (row < 0) return;
  // wxWidgets expects a description and a pattern list separated by a bar; the patterns are
  // repeated in the description only for display.
  const wxString filter =
      ToWx(LoadProgramString(773)) +
      " (*.jpg;*.png;*.gif;*.bmp;*.wmf;*.emf;*.tif;*.jpeg;*.tiff)|*.jpg;*.png;*.gif;*.bmp;*.wmf;*.emf;*.tif;*.jpeg;"
      "*.tiff";
  wxFileDialog chooser(m_grid, wxFileSelectorPromptStr, "", "", filter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (chooser.ShowModal() != wxID_OK) return;
  // Only the cell changes here. The path reaches the logic with the next GridToLogic, like typed
  // text.
  m_grid->SetCellValue(row, 1, chooser.GetPath());
  m_grid->ForceRefresh();
}

void CPromptTimeWindow::PaintPicture() {
  wxAutoBufferedPaintDC dc(m_picture);
  dc.SetBackground(wxBrush(m_picture->GetParent()->GetBackgroundColour()));
  dc.Clear();
  // Declared after the paint DC, so it is destroyed first and its drawing is finished before the
  // buffer is copied to the screen.
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  // The cast holds only where wxGraphicsContext is backed by Cairo, as it is under GTK. With no
  // context the cleared background is all that is painted.
  auto* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
  if (!cr) return;
  const wxSize dpi = dc.GetPPI();
  // Falls back to 96 dots per inch when the DC reports no usable resolution.
  Graphics graphics(cr, dpi.x > 0 ? dpi.x : 96, dpi.y > 0 ? dpi.y : 96);
  const wxSize size = m_picture->GetClientSize();
  DrawSheetPositionPreview(m_logic.m_reverseOrder, graphics, m_logic.SheetTemplate(), m_logic.PictureOptions(),
                           LabelRect{0, 0, size.x, size.y}, 16.0, Color(0, 0, 0), 0);
}

// The window's constructor calls OnInitDialog itself, so it must not be called here as well.
// Returns true only when the logic accepted OK and ended the dialog.
bool RunPromptTimeDialog(PromptTimeDlg& logic) {
  CPromptTimeWindow window(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, logic);
  return window.ShowModal() == wxID_OK;
}

}  // namespace zt
