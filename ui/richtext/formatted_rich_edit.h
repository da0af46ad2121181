// The rich-edit control's window: a wxRichTextCtrl showing a CFormattedRichEdit's buffer. Around each
// operation the window's content and selection go to the buffer and the result comes back, so typing in the
// window and the program's operations act on one text.
#pragma once

#include <wx/richtext/richtextctrl.h>

#include <optional>
#include <string>

#include "render/richtext/formatted_rich_edit.h"

namespace zt {

class CFormattedRichEditWindow : public wxRichTextCtrl {
 public:
  CFormattedRichEditWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxRE_MULTILINE);

  // The core with the window's present content and selection; call Show() after changing it.
  CFormattedRichEdit& Edit();
  // Shows the core's content and selection.
  void Show();

  std::string GetRTF() { return Edit().GetRTF(); }
  void SetRTF(const std::string& rtf);
  CFormattedRichEdit::UnicodeText GetUnicodeText() { return Edit().GetUnicodeText(); }

  // The page buttons' operations: each reads the window, acts on the core and shows the result.
  void ToggleBold() { Act(&CFormattedRichEdit::ToggleBold); }
  void ToggleItalic() { Act(&CFormattedRichEdit::ToggleItalic); }
  void ToggleUnderline() { Act(&CFormattedRichEdit::ToggleUnderline); }
  void ToggleBullet() { Act(&CFormattedRichEdit::ToggleBullet); }
  void SetParagraphLeft() { Act(&CFormattedRichEdit::SetParagraphLeft); }
  void SetParagraphCenter() { Act(&CFormattedRichEdit::SetParagraphCenter); }
  void SetParagraphRight() { Act(&CFormattedRichEdit::SetParagraphRight); }
  void ChooseSelectionColor() { Act(&CFormattedRichEdit::ChooseSelectionColor); }

  // Paste (Ctrl+V, Shift+Insert, the context menu) is the control's own; plain text then takes the face, size and
  // style where it lands (the selection's start, else the letter before the caret), as typed letters do: over the
  // whole text it keeps the text's face. The caret stays where the paste left it.
  void Paste() override;

  // Left and Right move over whole clusters (a letter with its marks, a conjunct) and in the direction the text
  // shows, as Pango's cursor positions give them: in Arabic Left goes on through the text.
  bool MoveRight(int noPositions = 1, int flags = 0) override;
  bool MoveLeft(int noPositions = 1, int flags = 0) override;
  // The caret stands where Pango puts the insertion point on its line: in right-to-left text Home is at the
  // right end.
  void PositionCaret(wxRichTextParagraphLayoutBox* container = nullptr) override;
  // The place in the text where Pango's hit test of the line drawn at the client point puts the caret; none
  // below or above every line.
  std::optional<long> PositionAtPoint(const wxPoint& client);

  // Where Pango's hit test of a drawn line puts the pointer, in the window's text: the caret position, the letter
  // under it and its word, and the line's letters. A point above or below every line (a drag out of the window)
  // takes the nearest line when nearest is set.
  struct PointerHit {
    long caret = 0;
    long letter = 0;
    long wordFrom = 0, wordTo = 0;
    long lineFrom = 0, lineTo = 0;
  };
  std::optional<PointerHit> HitAtPoint(const wxPoint& client, bool nearest = false);

 protected:
  // A right-to-left line of several styles shows its runs in the order the label draws them.
  void PaintAboveContent(wxDC& dc) override;
  // Each line is at least as tall as Pango lays out its text (the window measures a line by its fonts' Latin
  // letters, far lower than a face such as Nastaliq), with what follows moved down; drawing, the caret and
  // clicks all go by these lines.
  void DoLayoutBuffer(wxRichTextBuffer& buffer, wxDC& dc, wxRichTextDrawingContext& context, const wxRect& rect,
                      const wxRect& parentRect, int flags) override;

 private:
  void Act(void (CFormattedRichEdit::*operation)()) {
    (Edit().*operation)();
    Show();
  }
  void ReadWindow();
  // The character style a letter put at the place takes: that of the letter there when replacing a selection,
  // else of the letter before the place in its paragraph (of the one after it at a paragraph's start).
  wxRichTextAttr LandingStyle(long at, bool replacing);
  // Every press, drag and double-click takes its place from the line as Pango draws it, not from the window's
  // own run-by-run measure: on a right-to-left line those are mirrored, in Thai they split clusters.
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnDoubleClick(wxMouseEvent& event);
  // The selection from the anchor to the place, the caret at the place, as Shift+click and a drag leave it.
  void SelectFrom(long anchor, long to);
  // A press soon after a double-click and near it.
  bool ThirdClick(const wxMouseEvent& event) const;
  // The move from the insertion point one cursor position to the right (direction 1) or left (-1), in characters
  // (negative: back through the text); none where Pango cannot tell (an empty paragraph).
  std::optional<long> VisualStep(int direction);
  bool Step(int direction, int flags);

  wxDECLARE_EVENT_TABLE();

 private:
  CFormattedRichEdit m_edit;
  bool m_shown = false;  // the window shows the core (nothing typed since)
  wxLongLong m_doubleClickTime = 0;  // of the last double-click, for a third
  wxPoint m_doubleClickAt;
};

}  // namespace zt
