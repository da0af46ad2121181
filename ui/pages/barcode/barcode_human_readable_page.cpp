/*
 * Builds the barcode Human Readable page: font, text style, placement, offset and format controls,
 * bound to the states of CBarcodeHumanReadablePS. Events go through Changed(), with a handler
 * where the logic reacts to that control in particular. The OCR button takes a longer way: it
 * opens a popup menu, and the chosen entry's id is handed to the logic once the menu has closed.
 */
#include "ui/pages/barcode/barcode_human_readable_page.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "resources/ocr_font_menu.h"
#include "ui/controls/numeric_edit.h"
#include "ui/core/text.h"

namespace zt {

namespace {

// The name is the caption without its mnemonic marks, so "D&isplay Text" is found as "Display
// Text".
wxCheckBox* CheckBox(wxWindow* parent, const char* caption) {
  auto* box = new wxCheckBox(parent, wxID_ANY, caption);
  wxString name(caption);
  name.Replace("&", "");
  box->SetName(name);
  return box;
}

}  // namespace

// The page is kept as a member too, because ShowOcrMenu() needs it long after the constructor has
// ended.
CBarcodeHumanReadableWindow::CBarcodeHumanReadableWindow(wxWindow* parent, CBarcodeHumanReadablePS& page)
    : CShapePageWindow(parent, page), m_page(page) {
  // Creates, hooks and binds the box but does not place it; the caller puts the returned box into
  // a row.
  auto check = [this](const char* caption, PageCheck& state, const std::function<void()>& handler) {
    wxCheckBox* box = CheckBox(this, caption);
    box->Bind(wxEVT_CHECKBOX, [this, handler](wxCommandEvent&) { Changed(handler); });
    m_binder.Bind(state, box);
    return box;
  };

  m_column->Add(Label("Font"), 0, wxLEFT | wxTOP, 8);
  auto* name = new wxComboBox(this, wxID_ANY, "", wxDefaultPosition, wxSize(200, -1), 0, nullptr, wxCB_READONLY);
  name->SetName("Name");
  name->Bind(wxEVT_COMBOBOX, [this, &page](wxCommandEvent&) { Changed([&page] { page.OnFontNameChanged(); }); });
  // Unlike the font name list this one is not read-only, so a size can be typed that the list does
  // not offer. Hence the text and focus events below.
  auto* size = new wxComboBox(this, wxID_ANY, "", wxDefaultPosition, wxSize(70, -1));
  // 70 Windows pixels leave GTK's frame and arrow no room for the number: the box holds three digits whole.
  size->SetMinSize(wxSize(std::max(70, size->GetSizeFromTextSize(size->GetTextExtent("999").x).x), -1));
  size->SetName("Size");
  size->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { Changed(); });
  // Comes with each edit of the text, so no size handler runs here: on the way to 14 the box holds
  // just 1.
  size->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
    event.Skip();
    Changed();
  });
  // The typed size is judged once the user leaves the box; in the GUI test 120 turns into 9 here.
  // Skip() lets the native control handle the loss of focus as well.
  size->Bind(wxEVT_KILL_FOCUS, [this, &page](wxFocusEvent& event) {
    event.Skip();
    Changed([&page] { page.OnSizeKillFocus(); });
  });
  wxChoice* style = Choice();
  style->SetName("Font Style");
  Row({Label("Name"), name, Label("Size"), size, Label("Style"), style});
  m_binder.Bind(page.fontName, name);
  m_binder.Bind(page.fontSize, size);
  m_binder.Bind(page.fontStyle, style);

  wxCheckBox* underline = check("Underline", page.underline, {});
  wxCheckBox* strikeout = check("Strikeout", page.strikeout, {});
  wxCheckBox* printerFonts = check("Use Printer Fonts", page.usePrinterFonts, [&page] { page.OnUsePrinterFonts(); });
  auto* ocr = new wxButton(this, wxID_ANY, "Use OCR Font");
  ocr->SetName("Use OCR Font");
  ocr->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowOcrMenu(); });
  // A button has no value to exchange, so it is bound as a plain window, the way captions are.
  m_binder.Bind(page.useOcrFont, {ocr});
  Row({underline, strikeout, printerFonts, ocr});

  wxChoice* textStyle = Choice([&page] { page.OnStyleChanged(); });
  // Two lists are captioned "Style"; the one for the font is named "Font Style", so that a lookup
  // by name can tell them apart.
  textStyle->SetName("Style");
  wxChoice* placement = Choice();
  placement->SetName("Placement");
  wxChoice* alignment = Choice();
  alignment->SetName("Alignment");
  wxStaticText* textStyleLabel = Label("&Style");
  wxStaticText* placementLabel = Label("&Placement");
  wxStaticText* alignmentLabel = Label("A&lignment");
  Row({textStyleLabel, textStyle, placementLabel, placement, alignmentLabel, alignment});
  m_binder.Bind(page.textStyle, textStyle, {textStyleLabel});
  m_binder.Bind(page.placement, placement, {placementLabel});
  m_binder.Bind(page.alignment, alignment, {alignmentLabel});

  // A braced list is evaluated from left to right, so the boxes are created, and reached with Tab,
  // in the order they are shown.
  Row({check("D&isplay Text", page.displayText, [&page] { page.OnDisplayText(); }),
       check("Chec&k Digit", page.checkDigit, {}), check("S&tart/Stop Characters", page.startStop, {})});

  m_column->Add(Label("Text Offset"), 0, wxLEFT | wxTOP, 8);
  CNumericEdit* horizontal = NumberEdit(3, 3);
  horizontal->SetName("Horizontal");
  CNumericEdit* vertical = NumberEdit(3, 3);
  vertical->SetName("Vertical");
  wxStaticText* horizontalUnit = Label("Inches");
  wxStaticText* verticalUnit = Label("Inches");
  Row({Label("Horizontal"), horizontal, horizontalUnit, Label("Vertical"), vertical, verticalUnit});
  m_binder.Bind(page.offsetX, horizontal);
  m_binder.Bind(page.offsetY, vertical);
  // Both unit labels follow the same state and so cannot show different units.
  m_binder.Bind(page.unitLabel, horizontalUnit);
  m_binder.Bind(page.unitLabel, verticalUnit);

  m_column->Add(Label("Readable Text Format"), 0, wxLEFT | wxTOP, 8);
  wxCheckBox* enable = check("Enable", page.formatEnable, [&page] { page.OnFormatEnable(); });
  auto* mask = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(160, -1));
  mask->SetName("Format");
  mask->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
    event.Skip();
    Changed();
  });
  Row({enable, mask});
  m_binder.Bind(page.formatMask, mask);
}

// Shows the entries of OcrFontMenu() and passes on the id of the chosen one.
void CBarcodeHumanReadableWindow::ShowOcrMenu() {
  const Menu& data = OcrFontMenu();
  wxMenu menu;
  for (const MenuItem& item : data.items) menu.Append(int(item.id), ToWx(std::string(item.text)));
  // 0 stands for a menu closed without a choice, so an entry with the id 0 would be ignored.
  uint32_t chosen = 0;
  // Capturing the local by reference works because PopupMenu() returns only after the menu is
  // closed and its event handled.
  menu.Bind(wxEVT_MENU, [&chosen](wxCommandEvent& event) { chosen = uint32_t(event.GetId()); });
  PopupMenu(&menu);
  // Runs after the menu is gone, so the logic's changes do not happen inside the menu's own event.
  if (chosen) Changed([this, chosen] { m_page.OnOcrFont(chosen); });
}

}  // namespace zt
