/*
 * Couples a single-line text control to an editing core that decides what each input does to the
 * text. The input handlers first copy the window's text, selection and state into the core, then
 * pass the input on; the core answers through the host callbacks, and StateChanged writes its text
 * and selection back. Two flags keep this circle from feeding itself: one silences StateChanged
 * while a program write is checked, the other ignores text events raised by the window's own
 * writes. A concrete control connects the two sides with AttachCore.
 */
#include "ui/controls/format_edit.h"

#include <wx/clipbrd.h>
#include <wx/utils.h>

#include "platform/controls/edit_selection.h"
#include "platform/core/user_messages.h"
#include "platform/framework/win_app.h"
#include "resources/strings.h"
#include "ui/core/text.h"

namespace zt {
namespace {

// Packs red into the low byte: red 255, green 128, blue 0 gives 0x0080FF.
uint32_t ToColorRef(const wxColour& colour) {
  return uint32_t(colour.Red()) | (uint32_t(colour.Green()) << 8) | (uint32_t(colour.Blue()) << 16);
}

wxColour FromColorRef(uint32_t color) { return wxColour(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

}  // namespace

CFormatEditWindow::CFormatEditWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : wxTextCtrl(parent, id, wxEmptyString, pos, size, style & ~long(wxTE_MULTILINE)) {
  Bind(wxEVT_CHAR, &CFormatEditWindow::OnCharEvent, this);
  Bind(wxEVT_KEY_DOWN, &CFormatEditWindow::OnKeyDownEvent, this);
  Bind(wxEVT_KILL_FOCUS, &CFormatEditWindow::OnKillFocusEvent, this);
  Bind(wxEVT_TEXT_PASTE, &CFormatEditWindow::OnPasteEvent, this);
  Bind(wxEVT_TEXT_CUT, &CFormatEditWindow::OnCutEvent, this);
  Bind(wxEVT_LEFT_DOWN, &CFormatEditWindow::OnLeftDownEvent, this);
  Bind(wxEVT_TEXT, &CFormatEditWindow::OnTextEvent, this);
}

CFormatEditWindow::~CFormatEditWindow() {
  // The toolkit's own teardown may still send events; the core is gone by then.
  Unbind(wxEVT_CHAR, &CFormatEditWindow::OnCharEvent, this);
  Unbind(wxEVT_KEY_DOWN, &CFormatEditWindow::OnKeyDownEvent, this);
  Unbind(wxEVT_KILL_FOCUS, &CFormatEditWindow::OnKillFocusEvent, this);
  Unbind(wxEVT_TEXT_PASTE, &CFormatEditWindow::OnPasteEvent, this);
  Unbind(wxEVT_TEXT_CUT, &CFormatEditWindow::OnCutEvent, this);
  Unbind(wxEVT_LEFT_DOWN, &CFormatEditWindow::OnLeftDownEvent, this);
  Unbind(wxEVT_TEXT, &CFormatEditWindow::OnTextEvent, this);
  // Leaves the core without a host, so it cannot call into a window that is being destroyed.
  m_core.Attach(nullptr);
}

void CFormatEditWindow::AttachCore() {
  // Loaded before the core gets its host, so this first copy cannot call back into the window.
  LoadFromWindow();
  m_core.Attach(this);
}

void CFormatEditWindow::DoSetValue(const wxString& value, int flags) {
  // StateChanged is held back during the check, and the checked text is then written once with the
  // caller's flags. ChangeValue therefore stays silent while SetValue still sends its event.
  m_settingValue = true;
  m_core.SetText(FromWx(value));
  m_settingValue = false;
  WriteWindow(ToWx(m_core.GetText()), flags);
}

void CFormatEditWindow::LoadFromWindow() {
  long from = 0, to = 0;
  GetSelection(&from, &to);
  m_core.LoadWindowState(FromWx(GetValue()), static_cast<int>(from), static_cast<int>(to));
  m_core.SetReadOnly(!IsEditable());
  m_core.EnableWindow(IsEnabled());
}

void CFormatEditWindow::ShowCore() {
  wxString text = ToWx(m_core.GetText());
  // An unchanged text is not written again, which would raise a needless text event; only the
  // selection is brought up to date.
  if (GetValue() != text)
    WriteWindow(text, SetValue_SendEvent);
  else
    SetSelection(m_core.GetSelStart(), m_core.GetSelEnd());
}

void CFormatEditWindow::WriteWindow(const wxString& text, int flags) {
  // The former value is restored instead of false: if a listener sets the text during this write,
  // the inner write must not lift the outer one's guard.
  bool writing = m_writing;
  m_writing = true;
  wxTextCtrl::DoSetValue(text, flags);
  // Set after the text, because replacing the text moves the insertion point.
  SetSelection(m_core.GetSelStart(), m_core.GetSelEnd());
  m_writing = writing;
}

void CFormatEditWindow::OnTextEvent(wxCommandEvent& event) {
  event.Skip();
  if (m_writing) return;
  // Text that reached the window past the handlers (a middle-click paste, an input method, WriteText) is
  // corrected as a paste is.
  LoadFromWindow();
  CEditSelection keep(&m_core);
  m_core.TextArrived();
}

void CFormatEditWindow::OnCharEvent(wxKeyEvent& event) {
  wxChar key = event.GetUnicodeKey();
  // Tested before the shortcut branch below, which would hand Ctrl+Z to the toolkit. The key is
  // consumed even when the control is read-only.
  if (event.GetKeyCode() == WXK_CONTROL_Z && event.ControlDown() && !event.AltDown()) {
    // GTK's entry has no undo of its own; the core keeps the last change.
    LoadFromWindow();
    if (!m_core.IsReadOnly()) m_core.Undo();
    return;
  }
  // Shortcuts, Tab, Enter and Escape belong to the toolkit and the dialog.
  if (key == WXK_NONE || event.ControlDown() || event.AltDown() || key == WXK_TAB || key == WXK_RETURN ||
      key == WXK_ESCAPE) {
    event.Skip();
    return;
  }
  // The core takes characters as the toolkit gives them, Unicode code points.
  const unsigned ch = key == WXK_BACK ? VK_BACK : static_cast<unsigned>(key);
  // The event is not skipped, so the toolkit does not insert the character a second time.
  LoadFromWindow();
  m_core.Char(ch);
}

void CFormatEditWindow::OnKeyDownEvent(wxKeyEvent& event) {
  int key = event.GetKeyCode();
  // With a modifier, as in Shift+Delete, the key stays with the toolkit.
  if ((key == WXK_DELETE || key == WXK_NUMPAD_DELETE) && !event.HasAnyModifiers()) {
    LoadFromWindow();
    m_core.KeyDown(VK_DELETE);
    return;
  }
  // Without the skip the toolkit would make no character event from this key, and OnCharEvent
  // would not run.
  event.Skip();
}

void CFormatEditWindow::OnKillFocusEvent(wxFocusEvent& event) {
  event.Skip();
  LoadFromWindow();
  m_core.KillFocus();
}

void CFormatEditWindow::OnPasteEvent(wxClipboardTextEvent&) {
  // Stays empty when the clipboard cannot be opened or holds no text; the core is still called
  // with it.
  std::string text;
  if (wxTheClipboard->Open()) {
    wxTextDataObject data;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
      wxTheClipboard->GetData(data);
      text = FromWx(data.GetText());
    }
    wxTheClipboard->Close();
  }
  LoadFromWindow();
  m_core.Paste(text);
}

void CFormatEditWindow::OnCutEvent(wxClipboardTextEvent&) {
  LoadFromWindow();
  m_core.Cut();
}

void CFormatEditWindow::OnLeftDownEvent(wxMouseEvent& event) {
  LoadFromWindow();
  // A true result means the core has dealt with the click, and the toolkit does not get to place
  // the insertion point.
  if (!m_core.LeftButtonDown(HasFocus())) event.Skip();
}

void CFormatEditWindow::StateChanged() {
  if (!m_settingValue) ShowCore();
}

void CFormatEditWindow::Beep() { wxBell(); }

void CFormatEditWindow::ShowMessage(std::string_view text, unsigned style) {
  CWinApp* app = GetCurrentApp();
  std::string title = app && !app->m_pszAppName.empty() ? app->m_pszAppName : std::string("Zentagra");
  // Not inside the focus change that asked for it: a modal box there would fight the toolkit's focus handling.
  CallAfter([message = std::string(text), title, style] { ShowUserMessage(message, title, style); });
}

void CFormatEditWindow::FocusBack() {
  // Deferred until the current focus change has finished, since moving the focus from inside it is
  // unreliable.
  CallAfter([this] { SetFocus(); });
}

void CFormatEditWindow::CopyToClipboard(std::string_view text) {
  if (wxTheClipboard->Open()) {
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(ToWx(text)));
    wxTheClipboard->Close();
  }
}

uint32_t CFormatEditWindow::DefaultBackgroundColor() const { return ToColorRef(GetBackgroundColour()); }

uint32_t CFormatEditWindow::DefaultTextColor() const { return ToColorRef(GetForegroundColour()); }

void CFormatEditWindow::ColorsChanged() {
  if (!m_core.HasOwnColors()) return;
  SetBackgroundColour(FromColorRef(m_core.GetBackgroundColor()));
  SetForegroundColour(FromColorRef(m_core.GetTextColor()));
  Refresh();
}

std::string CFormatEditWindow::LoadString(uint32_t id) const { return ProgramStrings().Load(id); }

}  // namespace zt
