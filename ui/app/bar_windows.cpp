#include "ui/app/bar_windows.h"

#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/combobox.h>
#include <wx/wx.h>

#include <map>
#include <memory>
#include <vector>

#include "app/font_bar.h"
#include "app/prop_bar.h"
#include "resources/toolbar_images.h"
#include "ui/app/main_frame_window.h"
#include "ui/controls/styled_button.h"
#include "ui/core/text.h"
#include "view/bar_sync.h"

namespace zt {

namespace {

// The bar font of the system's major version 6: Verdana, 13 pixels, normal weight (fontconfig picks the
// nearest installed face).
wxFont BarFont() { return wxFont(wxFontInfo(wxSize(0, 13)).FaceName("Verdana")); }

struct Place {
  int left, right;
};

// How a list's field takes text: only by picking an entry; by typing too; or by picking, while it also shows a
// text that no entry has (a face the label uses that this system lacks, drawn in the face fontconfig puts in its
// place).
enum class ListField { picked, typed, pickedShowingAnyText };

// A combo box mirroring one BarList.
class MirroredList {
 public:
  MirroredList(wxWindow* parent, uint32_t id, Place place, ListField field, const BarList& list)
      : m_list(&list),
        m_box(new wxComboBox(parent, static_cast<int>(id), wxString(), wxPoint(place.left, 0),
                             wxSize(place.right - place.left, -1), 0, nullptr,
                             field == ListField::picked ? wxCB_READONLY : wxCB_DROPDOWN)) {
    if (field == ListField::pickedShowingAnyText) m_box->SetEditable(false);
    m_box->SetFont(BarFont());
    m_box->SetToolTip(ToWx(BarToolTip(id)));
  }
  wxComboBox* Box() const { return m_box; }

  void Mirror() {
    if (m_items != m_list->items) {
      m_items = m_list->items;
      wxArrayString texts;
      for (const std::string& item : m_items) texts.Add(ToWx(item));
      m_box->Set(texts);
    }
    if (!m_list->enabled) {
      // A greyed list has nothing to say of the selection: it keeps no value of an object chosen before.
      // A read-only box keeps its text when it loses its selection: the text goes too.
      m_box->SetSelection(wxNOT_FOUND);
      if (!m_box->GetValue().empty()) m_box->ChangeValue(wxString());
    } else if (m_list->selection >= 0 && m_list->selection < static_cast<int32_t>(m_box->GetCount())) {
      if (m_box->GetSelection() != m_list->selection) m_box->SetSelection(m_list->selection);
    } else if (m_box->HasFlag(wxCB_READONLY)) {
      m_box->SetSelection(wxNOT_FOUND);
    } else {
      m_box->ChangeValue(ToWx(m_list->text));
    }
    m_box->Enable(m_list->enabled);
    m_box->Show(m_list->shown);
  }

 private:
  const BarList* m_list;
  wxComboBox* m_box;
  std::vector<std::string> m_items;
};

// The toolbar holding one panel in which the controls stand at their places.
wxAuiToolBar* MakeBar(wxWindow* parent, wxControl*& panel, int width) {
  auto* toolbar =
      new wxAuiToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER);
  panel = new wxControl(toolbar, wxID_ANY, wxDefaultPosition, wxSize(width, -1), wxBORDER_NONE);
  return toolbar;
}

// The bars' places are Windows pixels, too narrow for GTK's frame and arrow around the longest items of a list:
// such a list is widened until its widest item shows whole, and what stands right of it moves along, the gaps
// kept. Lists sharing one place widen it by the most any of them needs.
struct PlannedControl {
  wxWindow* window;
  Place place;
  bool fitItems;  // a list of fixed items; the font names are as long as the fonts installed make them
};

struct BarPlan {
  wxAuiToolBar* toolbar;
  wxControl* panel;
  int width;
  std::vector<PlannedControl> controls;
};

// Places the controls; the panel's width comes back.
int PlaceFitted(const BarPlan& plan) {
  std::map<int, int> grow;  // by the right edge of a place
  for (const PlannedControl& c : plan.controls) {
    auto* box = dynamic_cast<wxComboBox*>(c.window);
    if (!box || !c.fitItems) continue;
    int widest = 0;
    for (const wxString& item : box->GetStrings()) widest = std::max(widest, box->GetTextExtent(item).x);
    const int planned = c.place.right - c.place.left;
    const int needed = widest > 0 ? box->GetSizeFromTextSize(widest).x : planned;
    grow[c.place.right] = std::max(grow[c.place.right], needed - planned);
  }
  int total = plan.width;
  for (const auto& [right, more] : grow) total += more;
  for (const PlannedControl& c : plan.controls) {
    int shift = 0;
    for (const auto& [right, more] : grow)
      if (right <= c.place.left) shift += more;
    const auto it = grow.find(c.place.right);
    const int more = dynamic_cast<wxComboBox*>(c.window) && it != grow.end() ? it->second : 0;
    c.window->SetSize(c.place.left + shift, c.window->GetPosition().y, c.place.right - c.place.left + more,
                      c.window->GetSize().y);
  }
  return total;
}

void FinishBar(wxAuiToolBar* toolbar, wxControl* panel, int width) {
  int height = 0;
  for (wxWindow* child : panel->GetChildren()) height = std::max(height, child->GetBestSize().y);
  panel->SetSize(wxSize(width, height));
  panel->SetMinSize(wxSize(width, height));
  toolbar->AddControl(panel);
  toolbar->Realize();
}

// GTK measures a list's frame in full only once the list is on the screen: the bar is fitted when it is made and
// again at its first painting, and its pane given its new size.
void FinishFittedBar(const std::shared_ptr<BarPlan>& plan) {
  FinishBar(plan->toolbar, plan->panel, PlaceFitted(*plan));
  auto refitted = std::make_shared<bool>(false);
  plan->panel->Bind(wxEVT_PAINT, [plan, refitted](wxPaintEvent& event) {
    event.Skip();
    if (*refitted) return;
    *refitted = true;
    plan->panel->CallAfter([plan] {
      const int width = PlaceFitted(*plan);
      wxControl* panel = plan->panel;
      if (width == panel->GetSize().x) return;
      panel->SetSize(wxSize(width, panel->GetSize().y));
      panel->SetMinSize(panel->GetSize());
      if (wxAuiToolBarItem* item = plan->toolbar->FindTool(panel->GetId())) item->SetMinSize(panel->GetSize());
      plan->toolbar->Realize();
      if (wxAuiManager* manager = wxAuiManager::GetManager(plan->toolbar)) {
        wxAuiPaneInfo& pane = manager->GetPane(plan->toolbar);
        if (pane.IsOk()) {
          pane.BestSize(plan->toolbar->GetBestSize());
          manager->Update();
        }
      }
    });
  });
}

}  // namespace

wxAuiToolBar* CreateFontBarWindow(wxWindow* parent, CFontBar& bar) {
  constexpr int kWidth = 376;
  wxControl* panel = nullptr;
  wxAuiToolBar* toolbar = MakeBar(parent, panel, kWidth);
  auto faces = std::make_shared<MirroredList>(panel, kFaceListId, Place{5, 230}, ListField::pickedShowingAnyText,
                                              bar.FaceList());
  auto printerFaces =
      std::make_shared<MirroredList>(panel, kPrinterFaceListId, Place{5, 230}, ListField::pickedShowingAnyText,
                                     bar.PrinterFaceList());
  auto sizes = std::make_shared<MirroredList>(panel, kSizeListId, Place{235, 290}, ListField::typed, bar.SizeList());
  struct Style {
    int32_t kind;
    uint32_t id, icon;
    int left;
  };
  const Style styles[] = {{barBold, kBoldButtonId, kBoldIcon, 300},
                          {barItalic, kItalicButtonId, kItalicIcon, 325},
                          {barUnderline, kUnderlineButtonId, kUnderlineIcon, 350}};
  auto buttons = std::make_shared<std::map<int32_t, CStyledButtonWindow*>>();
  const int buttonHeight = sizes->Box()->GetBestSize().y;
  for (const Style& style : styles) {
    auto* button = new CStyledButtonWindow(panel, static_cast<int>(style.id), wxString(), wxPoint(style.left, 0),
                                           wxSize(22, buttonHeight), true);
    button->SetImage(ToolbarBitmap(style.icon));
    button->SetTooltipText(ToWx(BarToolTip(style.id)));
    button->Bind(wxEVT_BUTTON, [&bar, kind = style.kind](wxCommandEvent&) { bar.OnStyleButton(kind); });
    (*buttons)[style.kind] = button;
  }
  faces->Box()->Bind(wxEVT_COMBOBOX, [&bar](wxCommandEvent& e) { bar.OnFaceSelected(false, e.GetSelection()); });
  printerFaces->Box()->Bind(wxEVT_COMBOBOX, [&bar](wxCommandEvent& e) { bar.OnFaceSelected(true, e.GetSelection()); });
  sizes->Box()->Bind(wxEVT_COMBOBOX, [&bar](wxCommandEvent& e) { bar.OnSizeSelected(e.GetSelection()); });
  sizes->Box()->Bind(wxEVT_KILL_FOCUS, [&bar, box = sizes->Box()](wxFocusEvent& e) {
    bar.OnSizeFocusLost(FromWx(box->GetValue()));
    e.Skip();
  });

  auto mirror = [&bar, faces, printerFaces, sizes, buttons](int32_t kind) {
    if (kind == barFace) {
      faces->Mirror();
      printerFaces->Mirror();
    } else if (kind == barSize) {
      sizes->Mirror();
    } else if (buttons->count(kind)) {
      CStyledButtonWindow* button = (*buttons)[kind];
      button->Enable(bar.IsButtonEnabled(kind));
      button->SetCheck(bar.IsButtonShownSet(kind));
    }
  };
  bar.SetChangeObserver(mirror);
  for (int32_t kind : {barFace, barSize, barBold, barItalic, barUnderline}) mirror(kind);
  // The core must not call into a destroyed window, nor a late-destroyed window into a gone core.
  toolbar->Bind(wxEVT_DESTROY, [&bar, toolbar, alive = bar.Lifetime()](wxWindowDestroyEvent& e) {
    if (e.GetEventObject() == toolbar && !alive.expired()) bar.SetChangeObserver(nullptr);
    e.Skip();
  });
  auto plan = std::make_shared<BarPlan>(BarPlan{toolbar, panel, kWidth, {}});
  plan->controls.push_back({faces->Box(), Place{5, 230}, false});
  plan->controls.push_back({printerFaces->Box(), Place{5, 230}, false});
  plan->controls.push_back({sizes->Box(), Place{235, 290}, true});
  for (const Style& style : styles)
    plan->controls.push_back({(*buttons)[style.kind], Place{style.left, style.left + 22}, false});
  FinishFittedBar(plan);
  return toolbar;
}

wxAuiToolBar* CreateApplyBarWindow(wxWindow* parent, CPropBar& bar) {
  constexpr int kWidth = 564;
  wxControl* panel = nullptr;
  wxAuiToolBar* toolbar = MakeBar(parent, panel, kWidth);
  struct Row {
    int32_t kind;
    uint32_t id;
    Place place;
  };
  const Row rows[] = {{barBorderStyle, kStyleListId, {5, 110}},
                      {barBorderWidth, kWidthListId, {115, 210}},
                      {barFill, kFillListId, {215, 420}},
                      {barRotation, kRotationListId, {425, 480}},
                      {barZoom, kZoomListId, {488, 560}}};
  auto lists = std::make_shared<std::map<int32_t, std::shared_ptr<MirroredList>>>();
  for (const Row& row : rows) {
    auto list = std::make_shared<MirroredList>(panel, row.id, row.place, ListField::picked, *bar.List(row.kind));
    list->Box()->Bind(wxEVT_COMBOBOX,
                      [&bar, kind = row.kind](wxCommandEvent& e) { bar.OnSelected(kind, e.GetSelection()); });
    (*lists)[row.kind] = list;
  }
  auto mirror = [lists](int32_t kind) {
    auto it = lists->find(kind);
    if (it != lists->end()) it->second->Mirror();
  };
  bar.SetChangeObserver(mirror);
  for (const Row& row : rows) mirror(row.kind);
  toolbar->Bind(wxEVT_DESTROY, [&bar, toolbar, alive = bar.Lifetime()](wxWindowDestroyEvent& e) {
    if (e.GetEventObject() == toolbar && !alive.expired()) bar.SetChangeObserver(nullptr);
    e.Skip();
  });
  auto plan = std::make_shared<BarPlan>(BarPlan{toolbar, panel, kWidth, {}});
  for (const Row& row : rows) plan->controls.push_back({(*lists)[row.kind]->Box(), row.place, true});
  FinishFittedBar(plan);
  return toolbar;
}

}  // namespace zt
