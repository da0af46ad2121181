/*
 * Turns reads and writes by numeric id into calls on wxWidgets controls. A call looks its id up in
 * m_controls and picks the behaviour by the control's actual class; an unknown id reads as empty,
 * 0 or -1, and a write to it does nothing. Writes of text, selections and items hold a WriteScope,
 * so handlers that ask Writing() can tell the logic's changes from the user's. Drawing runs the
 * other way: RedrawPreview only marks the panel, and the later paint event calls the draw
 * function.
 */
#include "ui/stock/stock_dialog_window.h"

#include <cairo.h>
#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/wx.h>

#include <memory>

#include "platform/core/user_messages.h"
#include "platform/graphics/graphics.h"
#include "ui/controls/colour_picker.h"
#include "ui/core/text.h"

namespace zt {

namespace {

// Counts a write of the logic so that the change events it raises are ignored.
struct WriteScope {
  // A count rather than a flag lets scopes nest: an inner write takes the depth from 1 to 2 and
  // back to 1, so events stay ignored until the outermost scope ends.
  explicit WriteScope(int& depth) : m_depth(depth) { ++m_depth; }
  ~WriteScope() { --m_depth; }
  int& m_depth;
};

}  // namespace

CStockDialogWindow::CStockDialogWindow(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {}

wxWindow* CStockDialogWindow::Control(int32_t id) const {
  auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

std::string CStockDialogWindow::GetText(int32_t id) {
  wxWindow* w = Control(id);
  if (auto* text = dynamic_cast<wxTextCtrl*>(w)) return FromWx(text->GetValue());
  return w ? FromWx(w->GetLabel()) : std::string();
}

void CStockDialogWindow::SetText(int32_t id, const std::string& text) {
  WriteScope scope(m_writing);
  wxWindow* w = Control(id);
  if (auto* edit = dynamic_cast<wxTextCtrl*>(w)) {
    // ChangeValue sends no text event, which SetValue would. Equal text is left alone so that the
    // caret does not move for nothing.
    if (edit->GetValue() != ToWx(text)) edit->ChangeValue(ToWx(text));
  } else if (w) {
    w->SetLabel(ToWx(text));
  }
}

void CStockDialogWindow::Enable(int32_t id, bool enable) {
  if (wxWindow* w = Control(id)) w->Enable(enable);
}

void CStockDialogWindow::Show(int32_t id, bool show) {
  if (wxWindow* w = Control(id)) {
    w->Show(show);
    // Showing or hiding changes the room the sizer hands out, so the siblings have to be placed
    // again.
    if (w->GetContainingSizer()) w->GetParent()->Layout();
  }
}

void CStockDialogWindow::SetFocus(int32_t id) {
  if (wxWindow* w = Control(id)) w->SetFocus();
}

int32_t CStockDialogWindow::GetSelection(int32_t id) {
  wxWindow* w = Control(id);
  if (auto* choice = dynamic_cast<wxChoice*>(w)) return choice->GetSelection();
  if (auto* book = dynamic_cast<wxNotebook*>(w)) return book->GetSelection();
  // Starting at -1 includes row 0 in the search. With no row selected the result is -1, the same
  // as for an empty choice.
  if (auto* list = dynamic_cast<wxListCtrl*>(w))
    return int32_t(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
  return -1;
}

void CStockDialogWindow::SetSelection(int32_t id, int32_t index) {
  WriteScope scope(m_writing);
  wxWindow* w = Control(id);
  if (auto* choice = dynamic_cast<wxChoice*>(w)) {
    // An index out of range leaves the choice as it was, so -1 does not clear it. In a list, -1
    // clears every row.
    if (index >= 0 && index < int32_t(choice->GetCount())) choice->SetSelection(index);
  } else if (auto* book = dynamic_cast<wxNotebook*>(w)) {
    // ChangeSelection turns the page without the page events that SetSelection would send.
    if (index >= 0 && index < int32_t(book->GetPageCount())) book->ChangeSelection(size_t(index));
  } else if (auto* list = dynamic_cast<wxListCtrl*>(w)) {
    // Walks all rows so that the old selection goes too: index 2 of 4 rows selects row 2 and
    // clears 0, 1 and 3. Setting a state raises the list's selection event, which the scope above
    // lets handlers ignore.
    for (long i = 0; i < list->GetItemCount(); ++i)
      list->SetItemState(i, i == index ? wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED : 0,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    if (index >= 0 && index < list->GetItemCount()) list->EnsureVisible(index);
  }
}

void CStockDialogWindow::SetItems(int32_t id, const std::vector<std::string>& items) {
  WriteScope scope(m_writing);
  wxWindow* w = Control(id);
  if (auto* choice = dynamic_cast<wxChoice*>(w)) {
    // Clearing also loses the selection, so a caller that wants one must set it again after the
    // items.
    choice->Clear();
    for (const std::string& item : items) choice->Append(ToWx(item));
  } else if (auto* list = dynamic_cast<wxListCtrl*>(w)) {
    list->DeleteAllItems();
    for (size_t i = 0; i < items.size(); ++i) list->InsertItem(long(i), ToWx(items[i]));
  }
  // Tabs are made with their pages by the window.
}

void CStockDialogWindow::InsertItem(int32_t id, int32_t index, const std::string& text) {
  WriteScope scope(m_writing);
  if (auto* list = dynamic_cast<wxListCtrl*>(Control(id))) list->InsertItem(index, ToWx(text));
}

void CStockDialogWindow::DeleteItem(int32_t id, int32_t index) {
  WriteScope scope(m_writing);
  if (auto* list = dynamic_cast<wxListCtrl*>(Control(id)); list && index >= 0 && index < list->GetItemCount())
    list->DeleteItem(index);
}

int32_t CStockDialogWindow::GetItemCount(int32_t id) {
  wxWindow* w = Control(id);
  if (auto* list = dynamic_cast<wxListCtrl*>(w)) return int32_t(list->GetItemCount());
  if (auto* choice = dynamic_cast<wxChoice*>(w)) return int32_t(choice->GetCount());
  return 0;
}

std::string CStockDialogWindow::GetItemText(int32_t id, int32_t index) {
  if (auto* list = dynamic_cast<wxListCtrl*>(Control(id)); list && index >= 0 && index < list->GetItemCount())
    return FromWx(list->GetItemText(index));
  return {};
}

uint32_t CStockDialogWindow::GetColour(int32_t id) {
  auto* button = dynamic_cast<CColourPickerButton*>(Control(id));
  return button ? button->GetColour() : 0;
}

void CStockDialogWindow::SetColour(int32_t id, uint32_t colour) {
  if (auto* button = dynamic_cast<CColourPickerButton*>(Control(id))) {
    button->SetColour(colour);
    button->Refresh();
  }
}

void CStockDialogWindow::RedrawPreview() {
  if (m_preview) m_preview->Refresh();
}

// Any result but IDOK ends the dialog as cancelled.
void CStockDialogWindow::EndDialog(int32_t result) { EndModal(result == IDOK ? wxID_OK : wxID_CANCEL); }

wxPanel* CStockDialogWindow::MakePreview(wxWindow* parent, const wxSize& size,
                                         std::function<void(Graphics&, LabelRect)> draw) {
  m_preview = new wxPanel(parent, wxID_ANY, wxDefaultPosition, size);
  // wxAutoBufferedPaintDC requires this style; the paint handler then has to fill the whole
  // background itself, as it does with Clear.
  m_preview->SetBackgroundStyle(wxBG_STYLE_PAINT);
  // The draw function is copied into the handler, since it is called long after MakePreview has
  // returned.
  m_preview->Bind(wxEVT_PAINT, [panel = m_preview, draw](wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(panel);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    // The cairo context belongs to gc, so gc is declared before the Graphics that draws with it
    // and is destroyed after it. Without a native context the panel shows only its background.
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    auto* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    if (!cr) return;
    Graphics graphics(cr, 96, 96);
    const wxSize client = panel->GetClientSize();
    // Leaves 5 pixels on each side: a client area of 220 by 200 gives 5, 5, 215, 195.
    draw(graphics, LabelRect{5, 5, client.x - 5, client.y - 5});
  });
  return m_preview;
}

}  // namespace zt
