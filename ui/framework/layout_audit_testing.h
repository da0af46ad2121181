// For gui tests: the layout audit of a shown dialog or page. Every shown control must lie inside its window and
// its parent, no two shown siblings may overlap (a group box around its members aside), the text of a label,
// button, check box or radio button must fit its control, every item of a drop-down list (of a list of the
// machine's font names: the chosen one and a typical one), the text of a combo box and every value of a spin box
// its field, every column heading its column and tagged text its window, and every button needs a caption or a
// tooltip. Findings come back one per fault, with the control they name.
#pragma once

#include <wx/anybutton.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/graphics/screen_font_names.h"
#include "ui/controls/html_static.h"
#include "ui/core/text.h"

namespace zt::testing {

enum class LayoutFault { kOutsideWindow, kOutsideParent, kOverlap, kCutText, kNoCaption };

struct LayoutFinding {
  LayoutFault fault;
  wxWindow* control;
  wxWindow* other;  // the sibling met, for kOverlap
  std::string text;
};

inline std::string DescribeControl(const wxWindow* w) {
  const wxRect r = w->GetRect();
  std::string label = w->GetLabel().utf8_string();
  if (label.size() > 40) label = label.substr(0, 40) + "...";
  return wxString(w->GetClassInfo()->GetClassName()).utf8_string() + " #" + std::to_string(w->GetId()) + " \"" + label +
         "\" at " + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

enum class TextControl { kStatic, kButton, kCheck, kRadio };

struct TextRule {
  TextControl kind;
  bool (*is)(wxWindow*);
  bool needsCaption;  // a button that shows no text needs a tooltip
};

inline const TextRule kTextRules[] = {
    {TextControl::kStatic, [](wxWindow* w) { return dynamic_cast<wxStaticText*>(w) != nullptr; }, false},
    {TextControl::kCheck, [](wxWindow* w) { return dynamic_cast<wxCheckBox*>(w) != nullptr; }, false},
    {TextControl::kRadio, [](wxWindow* w) { return dynamic_cast<wxRadioButton*>(w) != nullptr; }, false},
    {TextControl::kButton, [](wxWindow* w) { return dynamic_cast<wxAnyButton*>(w) != nullptr; }, true},
};

// What a label's text needs: the toolkit wraps a static text's words at its width, so the lines it breaks into
// must fit its height and no word may be wider than it.
inline wxSize WrappedExtent(wxWindow* control, const wxString& text) {
  wxClientDC dc(control);
  dc.SetFont(control->GetFont());
  const int width = control->GetSize().x, lineHeight = dc.GetCharHeight();
  wxSize need(0, 0);
  wxStringTokenizer paragraphs(text, "\n", wxTOKEN_RET_EMPTY_ALL);
  while (paragraphs.HasMoreTokens()) {
    wxString line;
    int lines = 1;
    wxStringTokenizer words(paragraphs.GetNextToken(), " ");
    while (words.HasMoreTokens()) {
      const wxString word = words.GetNextToken();
      const wxString longer = line.empty() ? word : line + " " + word;
      if (!line.empty() && dc.GetTextExtent(longer).x > width) {
        need.x = std::max(need.x, dc.GetTextExtent(line).x);
        line = word;
        ++lines;
      } else {
        line = longer;
      }
    }
    need.x = std::max(need.x, dc.GetTextExtent(line).x);
    need.y += lines * lineHeight;
  }
  return need;
}

// The size the toolkit gives the control's text and the frame it draws around it (check box, radio circle,
// button padding), measured afresh; a button's as if it fitted its text exactly, without the least width the
// toolkit otherwise gives buttons.
inline wxSize FramedExtent(wxWindow* control) {
  const long style = control->GetWindowStyleFlag();
  const bool button = dynamic_cast<wxAnyButton*>(control) != nullptr;
  if (button) control->SetWindowStyleFlag(style | wxBU_EXACTFIT);
  control->InvalidateBestSize();
  const wxSize need = control->GetBestSize();
  if (button) control->SetWindowStyleFlag(style);
  control->InvalidateBestSize();
  return need;
}

// Windows whose children are the dialog's own controls; others (grids, lists, pickers) are single controls
// whose inner windows are theirs.
inline bool HoldsControls(wxWindow* w) {
  return dynamic_cast<wxPanel*>(w) || dynamic_cast<wxStaticBox*>(w) || dynamic_cast<wxBookCtrlBase*>(w) ||
         dynamic_cast<wxTopLevelWindow*>(w);
}

// Where a child stands in its parent's client area. The toolkit gives a notebook's pages their place in the
// notebook's parent: their place in the notebook comes from the screen.
inline wxPoint PlaceIn(wxWindow* parent, wxWindow* child) {
  if (dynamic_cast<wxBookCtrlBase*>(parent)) return child->GetScreenPosition() - parent->GetScreenPosition();
  return child->GetPosition();
}

inline bool IsEmptyStatic(wxWindow* w) {
  auto* text = dynamic_cast<wxStaticText*>(w);
  return text && text->GetLabel().empty();
}

inline std::vector<wxWindow*> ShownChildren(wxWindow* parent) {
  std::vector<wxWindow*> shown;
  for (wxWindow* child : parent->GetChildren())
    if (child->IsShown() && !child->IsTopLevel()) shown.push_back(child);
  return shown;
}

// A field that shows one of several texts (a drop-down list's items, a spin box's least and greatest values) must
// hold the widest of them, and a combo box that takes typing the text it holds: the toolkit gives the field's size
// for a text's width. A list of the machine's font names is another matter: a machine may have names longer than
// any box, and its open list grows to the longest (the toolkit widens it), so such a list must show the chosen
// name whole and be wide enough to read, holding a typical name (half of them or more) whole; the program's own
// items in it must still fit.
inline void AuditShownValues(wxWindow* control, std::vector<LayoutFinding>& found) {
  wxArrayString texts;
  wxString chosen;
  if (auto* combo = dynamic_cast<wxComboBox*>(control); combo && !combo->HasFlag(wxCB_READONLY)) {
    texts.Add(combo->GetValue());  // what is typed in is what shows
  } else if (auto* choice = dynamic_cast<wxChoice*>(control)) {
    texts = choice->GetStrings();
    chosen = choice->GetStringSelection();
  } else if (auto* list = dynamic_cast<wxComboBox*>(control)) {
    texts = list->GetStrings();
    chosen = list->GetValue();
  } else if (auto* spin = dynamic_cast<wxSpinCtrl*>(control)) {
    texts.Add(wxString::Format("%d", spin->GetMin()));
    texts.Add(wxString::Format("%d", spin->GetMax()));
  } else {
    return;
  }
  wxClientDC dc(control);
  dc.SetFont(control->GetFont());
  const int has = control->GetSize().x;
  auto need = [&](const wxString& text) {
    return static_cast<wxControl*>(control)->GetSizeFromTextSize(dc.GetTextExtent(text).x).x;
  };
  auto cut = [&](const wxString& text, int needed, const std::string& what) {
    found.push_back({LayoutFault::kCutText, control, nullptr,
                     what + "\"" + text.utf8_string() + "\" cut (needs width " + std::to_string(needed) +
                         "): " + DescribeControl(control)});
  };
  const std::vector<std::string>& fonts = ScreenFontNames();
  std::vector<int> machine;  // what the machine's names need
  int widest = 0;
  wxString which;
  for (const wxString& text : texts) {
    if (text.empty()) continue;
    if (std::find(fonts.begin(), fonts.end(), text.utf8_string()) != fonts.end()) {
      machine.push_back(need(text));
    } else if (const int width = need(text); width > widest) {
      widest = width, which = text;
    }
  }
  if (widest > has) {
    cut(which, widest, "");
    return;
  }
  if (!chosen.empty() && need(chosen) > has) {
    cut(chosen, need(chosen), "the chosen name ");
    return;
  }
  if (!machine.empty()) {
    std::nth_element(machine.begin(), machine.begin() + machine.size() / 2, machine.end());
    if (const int typical = machine[machine.size() / 2]; typical > has)
      found.push_back({LayoutFault::kCutText, control, nullptr,
                       "too narrow to read the machine's names: half of them cut (a typical one needs width " +
                           std::to_string(typical) + "): " + DescribeControl(control)});
  }
}

// The header of a report list may keep a font of its own. It is the lower of the list's two windows, above the
// rows.
inline wxFont ListHeadingFont(wxWindow* list) {
  wxWindow* header = nullptr;
  for (wxWindow* child : list->GetChildren())
    if (!header || child->GetSize().y < header->GetSize().y) header = child;
  return header && list->GetChildren().size() == 2 ? header->GetFont() : list->GetFont();
}

// A report list's headings: the toolkit's header leaves 5 pixels each side of the text and cuts what is longer.
inline void AuditColumnHeadings(wxWindow* control, std::vector<LayoutFinding>& found) {
  auto* list = dynamic_cast<wxListCtrl*>(control);
  if (!list || !list->InReportView() || list->HasFlag(wxLC_NO_HEADER)) return;
  constexpr int kHeaderMargin = 5;
  wxClientDC dc(list);
  dc.SetFont(ListHeadingFont(list));
  for (int column = 0; column < list->GetColumnCount(); ++column) {
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    list->GetColumn(column, item);
    const int need = dc.GetTextExtent(item.GetText()).x + 2 * kHeaderMargin;
    if (!item.GetText().empty() && need > list->GetColumnWidth(column))
      found.push_back({LayoutFault::kCutText, control, nullptr,
                       "heading \"" + item.GetText().utf8_string() + "\" cut (needs width " + std::to_string(need) +
                           "): " + DescribeControl(control)});
  }
}

// Tagged text as it was last painted: every run must end inside the window.
inline void AuditTaggedText(wxWindow* control, std::vector<LayoutFinding>& found) {
  auto* html = dynamic_cast<CHtmlStatic*>(control);
  if (!html) return;
  const wxSize client = html->GetClientSize();
  wxClientDC dc(html);
  for (const TaggedTextRun& run : html->Layout().runs) {
    dc.SetFont(ToWxFont(run.font));
    const wxSize extent = dc.GetTextExtent(ToWx(run.text));
    if (run.x + extent.x > client.x || run.y + extent.y > client.y) {
      found.push_back({LayoutFault::kCutText, control, nullptr,
                       "tagged text \"" + run.text + "\" at " +
                           std::to_string(run.x) + "," + std::to_string(run.y) + " cut (ends at " +
                           std::to_string(run.x + extent.x) + "," + std::to_string(run.y + extent.y) +
                           "): " + DescribeControl(control)});
      return;
    }
  }
}

inline void AuditControl(wxWindow* control, std::vector<LayoutFinding>& found) {
  AuditShownValues(control, found);
  AuditColumnHeadings(control, found);
  AuditTaggedText(control, found);

  for (const TextRule& rule : kTextRules) {
    if (!rule.is(control)) continue;
    auto* labelled = dynamic_cast<wxControl*>(control);
    const wxString text = labelled ? labelled->GetLabelText() : wxString();
    if (rule.needsCaption && text.empty() && control->GetToolTipText().empty())
      found.push_back({LayoutFault::kNoCaption, control, nullptr, "button without caption or tooltip: " +
                                                                      DescribeControl(control)});
    if (text.empty()) break;
    const wxSize need = rule.kind == TextControl::kStatic ? WrappedExtent(control, text) : FramedExtent(control);
    const wxSize has = control->GetSize();
    if (need.x > has.x || need.y > has.y)
      found.push_back({LayoutFault::kCutText, control, nullptr,
                       "text cut (needs " + std::to_string(need.x) + "x" + std::to_string(need.y) + "): " +
                           DescribeControl(control)});
    break;
  }
}

// `origin` is where the parent's client area stands in the window's client area.
inline void AuditChildren(wxWindow* parent, const wxPoint& origin, const wxSize& window,
                          std::vector<LayoutFinding>& found) {
  const std::vector<wxWindow*> shown = ShownChildren(parent);
  // Scrolled content lies beyond the visible part by design.
  const bool scrolled = dynamic_cast<wxScrollHelper*>(parent) != nullptr;
  const wxRect inside(wxPoint(0, 0), parent->GetClientSize());
  for (size_t i = 0; i < shown.size(); ++i) {
    wxWindow* a = shown[i];
    const wxRect ra(PlaceIn(parent, a), a->GetSize());
    if (!scrolled) {
      if (!wxRect(wxPoint(0, 0), window).Contains(wxRect(origin + ra.GetPosition(), ra.GetSize())))
        found.push_back({LayoutFault::kOutsideWindow, a, nullptr, "outside its window: " + DescribeControl(a)});
      else if (!inside.Contains(ra))
        found.push_back({LayoutFault::kOutsideParent, a, nullptr,
                         "outside its parent " + DescribeControl(parent) + ": " + DescribeControl(a)});
    }
    for (size_t j = i + 1; j < shown.size(); ++j) {
      wxWindow* b = shown[j];
      const wxRect rb(PlaceIn(parent, b), b->GetSize());
      if (!ra.Intersects(rb)) continue;
      const bool framed = (dynamic_cast<wxStaticBox*>(a) && ra.Contains(rb)) ||
                          (dynamic_cast<wxStaticBox*>(b) && rb.Contains(ra));
      // An empty static text under a window that covers it is the placeholder that window stands on: it draws
      // nothing and only holds the place in the layout.
      const bool placeholder = (IsEmptyStatic(a) && rb.Contains(ra)) || (IsEmptyStatic(b) && ra.Contains(rb));
      if (!framed && !placeholder)
        found.push_back(
            {LayoutFault::kOverlap, a, b, "overlap: " + DescribeControl(a) + " meets " + DescribeControl(b)});
    }
    AuditControl(a, found);
    if (HoldsControls(a)) AuditChildren(a, origin + ra.GetPosition() + a->GetClientAreaOrigin(), window, found);
  }
}

// The findings of the window's shown controls (a property sheet: of the page shown now).
inline std::vector<LayoutFinding> AuditLayout(wxTopLevelWindow& window) {
  std::vector<LayoutFinding> found;
  AuditChildren(&window, wxPoint(0, 0), window.GetClientSize(), found);
  return found;
}

inline std::string Listed(const std::vector<LayoutFinding>& found) {
  std::string all;
  for (const LayoutFinding& f : found) all += f.text + "\n";
  return all;
}

}  // namespace zt::testing
