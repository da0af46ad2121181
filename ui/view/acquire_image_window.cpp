/*
 * Puts a modal window over a CAcquireImageDlg, which holds the state and takes the decisions,
 * while the window turns input into calls on it and draws its answers. Menu items and buttons meet
 * in RunCommand and mouse events go straight to the logic; afterwards Sync reads the logic's
 * change flags, clears them and updates the controls. A timer also calls Sync, so changes that
 * come without input are shown too. The logic must get its frame before OnInitDialog, and gets
 * OnDestroy once the modal loop has ended. Two smaller functions wrap the stock choice and file
 * dialogs and write a result back only on OK.
 */
#include "ui/view/acquire_image_window.h"

#include <gtk/gtk.h>

#include <memory>

#include <wx/choicdlg.h>
#include <wx/dcbuffer.h>
#include <wx/filedlg.h>
#include <wx/wx.h>

#include <functional>
#include <map>

#include "platform/graphics/bitmap.h"
#include "ui/controls/styled_button.h"
#include "ui/core/bitmap_image.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"
#include "view/acquire_image_dialog.h"
#include "view/twain_session.h"

namespace zt {

namespace {

// The picture frame: 175 dialog units square.
constexpr int kFrameSide = 262;
// Space left on all four sides of the frame. Mouse positions reach the logic with this margin
// included, while its paint plan counts from the frame's corner, so drawing adds the margin and
// input does not.
constexpr int kMargin = CAcquireImageDlg::kFrameMargin;
// Scanned pictures are looked for this often while the dialog runs.
constexpr int kPollMilliseconds = 40;

// The values count up by one from 2001, which makes idFlipVertical 2011. The constructor binds
// that whole run to RunCommand, so a new command belongs inside it; idFileMenu (2012) and
// idEditMenu (2013) must stay outside, as they open menus instead.
enum Command : int {
  idSelectSource = 2001,
  idAcquire,
  idOpen,
  idSaveAs,
  idExit,
  idCropTool,
  idCrop,
  idRestore,
  idRotate,
  idFlipHorizontal,
  idFlipVertical,
  idFileMenu,
  idEditMenu,
};

// The image buttons' pictures, drawn on white (the buttons' transparent colour).
wxBitmap ButtonPicture(int command) {
  wxBitmap bitmap(16, 16, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  const wxColour ink(40, 40, 40), blue(30, 90, 200);
  dc.SetPen(wxPen(ink, 1));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  switch (command) {
    case idCropTool:
      dc.SetPen(wxPen(blue, 1, wxPENSTYLE_SHORT_DASH));
      dc.DrawRectangle(2, 2, 12, 12);
      dc.SetPen(wxPen(ink, 1));
      dc.SetBrush(wxBrush(wxColour(0, 200, 200)));
      dc.DrawRectangle(6, 0, 4, 4);
      dc.DrawRectangle(6, 12, 4, 4);
      break;
    case idCrop:
      dc.DrawLine(4, 0, 4, 12);
      dc.DrawLine(4, 12, 16, 12);
      dc.DrawLine(0, 4, 12, 4);
      dc.DrawLine(12, 4, 12, 16);
      break;
    case idRestore:
      dc.DrawArc(3, 8, 13, 8, 8, 8);
      dc.DrawLine(3, 8, 1, 5);
      dc.DrawLine(3, 8, 6, 6);
      break;
    case idRotate:
      // DrawArc runs counterclockwise from the first point to the second, so swapping the end
      // points turns the lower half circle of Restore into the upper half.
      dc.DrawArc(13, 8, 3, 8, 8, 8);
      dc.DrawLine(13, 8, 15, 5);
      dc.DrawLine(13, 8, 10, 6);
      break;
    case idFlipVertical: {
      // The two triangles mirror each other about y = 8: base rows 7 and 9, tips at 1 and 15. The
      // filled one against the hollow one suggests the flip.
      const wxPoint up[] = {{3, 7}, {13, 7}, {8, 1}};
      const wxPoint down[] = {{3, 9}, {13, 9}, {8, 15}};
      dc.SetBrush(wxBrush(ink));
      dc.DrawPolygon(3, up);
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.DrawPolygon(3, down);
      break;
    }
    case idFlipHorizontal: {
      const wxPoint left[] = {{7, 3}, {7, 13}, {1, 8}};
      const wxPoint right[] = {{9, 3}, {9, 13}, {15, 8}};
      dc.SetBrush(wxBrush(ink));
      dc.DrawPolygon(3, left);
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.DrawPolygon(3, right);
      break;
    }
    case idSelectSource:
      dc.SetBrush(wxBrush(wxColour(200, 200, 200)));
      dc.DrawRectangle(1, 6, 14, 7);
      dc.SetBrush(wxBrush(blue));
      dc.DrawRectangle(3, 3, 10, 3);
      break;
    default:
      break;
  }
  // The bitmap has to leave the memory DC before it is handed out, because a bitmap still selected
  // into a DC must not be used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

wxCursor DragCursor(int32_t mode) {
  switch (mode) {
    case CAcquireImageDlg::dragTop:
    case CAcquireImageDlg::dragBottom:
      return wxCursor(wxCURSOR_SIZENS);
    case CAcquireImageDlg::dragLeft:
    case CAcquireImageDlg::dragRight:
      return wxCursor(wxCURSOR_SIZEWE);
    case CAcquireImageDlg::dragMove:
      return wxCursor(wxCURSOR_SIZING);
    default:
      // SetCursor takes the null cursor as a return to the window's default pointer, so a position
      // without a drag mode needs no case of its own.
      return wxNullCursor;
  }
}

class AcquireImageWindow : public wxDialog {
 public:
  AcquireImageWindow(wxWindow* parent, CAcquireImageDlg& logic)
      : wxDialog(parent, wxID_ANY, "Acquire Image"), m_logic(logic) {
    auto* column = new wxBoxSizer(wxVERTICAL);

    // The menu bar: a dialog has none of its own, so File and Edit open their menus from a strip.
    auto* menus = new wxBoxSizer(wxHORIZONTAL);
    for (auto [id, text] : {std::pair{idFileMenu, "&File"}, std::pair{idEditMenu, "&Edit"}}) {
      auto* button = new wxButton(this, id, text, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT | wxBORDER_NONE);
      // The name is the label without its mnemonic sign: "&File" becomes "File".
      button->SetName(wxString(text).AfterFirst('&'));
      menus->Add(button, 0, wxRIGHT, 2);
    }
    column->Add(menus, 0, wxLEFT | wxTOP, 4);

    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Acquire");
    wxWindow* box = group->GetStaticBox();
    auto* tools = new wxBoxSizer(wxHORIZONTAL);
    struct Tool {
      int id;
      const char* tip;
      bool check;
    };
    for (const Tool& tool :
         {Tool{idCropTool, "Display Crop Tool", true}, Tool{idCrop, "Crop", false},
          Tool{idRestore, "Restore Image", false}, Tool{idRotate, "Rotate", false},
          Tool{idFlipVertical, "Flip Vertical", false}, Tool{idFlipHorizontal, "Flip Horizontal", false}})
      tools->Add(ImageButton(box, tool.id, tool.tip, tool.check), 0, wxRIGHT, 4);
    group->Add(tools, 0, wxALL, 4);

    m_picture = new wxWindow(box, wxID_ANY, wxDefaultPosition,
                             wxSize(kFrameSide + 2 * kMargin, kFrameSide + 2 * kMargin), wxFULL_REPAINT_ON_RESIZE);
    m_picture->SetName(kAcquirePictureName);
    // wxAutoBufferedPaintDC requires this style. It keeps the system from erasing the background
    // first, which would flicker; in return OnPaintPicture must cover the whole window itself.
    m_picture->SetBackgroundStyle(wxBG_STYLE_PAINT);
    group->Add(m_picture, 0, wxALL, 4);

    auto* sourceRow = new wxBoxSizer(wxHORIZONTAL);
    sourceRow->Add(ImageButton(box, idSelectSource, "Select Source", false), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    sourceRow->Add(new wxStaticText(box, wxID_ANY, "Source:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    // The fixed width with an ellipsis keeps a long source name from changing the layout when Sync
    // sets the label.
    m_source = new wxStaticText(box, wxID_ANY, CAcquireImageDlg::kNoSource, wxDefaultPosition, wxSize(170, -1),
                                wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    m_source->SetName(kAcquireSourceName);
    sourceRow->Add(m_source, 1, wxALIGN_CENTER_VERTICAL);
    group->Add(sourceRow, 0, wxALL | wxEXPAND, 4);
    m_acquire = new wxButton(box, idAcquire, "Acquire Image");
    m_acquire->SetName("Acquire Image");
    group->Add(m_acquire, 0, wxALL | wxEXPAND, 4);
    column->Add(group, 0, wxALL, 6);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, "Update Image");
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 6);
    SetSizerAndFit(column);
    ApplyDialogFont(this, m_font, 13);
    // The sizes were first computed with the default font, so the dialog is fitted once more after
    // the font has been applied.
    Fit();

    // The frame in the picture window's coordinates, which stand in for the dialog's client pixels.
    m_logic.SetFrame({kMargin, kMargin, kMargin + kFrameSide, kMargin + kFrameSide});

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { PopupCommands(idFileMenu); }, idFileMenu);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { PopupCommands(idEditMenu); }, idEditMenu);
    // Each command is bound twice, as a button event and as a menu event, so a button and the menu
    // item with the same id run the same code. Button events from inside the group box travel up
    // to the dialog, which is why binding here is enough.
    for (int id = idSelectSource; id <= idFlipVertical; ++id) {
      Bind(
          wxEVT_BUTTON, [this, id](wxCommandEvent&) { RunCommand(id); }, id);
      Bind(
          wxEVT_MENU, [this, id](wxCommandEvent&) { RunCommand(id); }, id);
    }
    m_picture->Bind(wxEVT_PAINT, &AcquireImageWindow::OnPaintPicture, this);
    m_picture->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
      m_logic.OnLButtonDown(e.GetX(), e.GetY());
      // The pointer changes only when the press has begun a drag; otherwise the one set by the
      // last mouse move stays.
      if (m_logic.DragMode() != CAcquireImageDlg::dragNone) m_picture->SetCursor(DragCursor(m_logic.DragMode()));
      Sync();
    });
    m_picture->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
      // The mode that OnMouseMove returns picks the pointer on every move, with or without a drag,
      // so the move must reach the logic first.
      m_picture->SetCursor(DragCursor(m_logic.OnMouseMove(e.GetX(), e.GetY())));
      Sync();
    });
    m_picture->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
      m_logic.OnLButtonUp(e.GetX(), e.GetY());
      Sync();
    });
    // Scanned pictures arrive through the main loop while the dialog runs.
    m_poll.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Sync(); });
    // A default-constructed wxTimer is its own event owner, hence the handler bound to the timer
    // and not to the dialog. Ticks are delivered by the event loop.
    m_poll.Start(kPollMilliseconds);

    // Needs the frame set above. The Sync that follows brings the controls in line with the state
    // the logic starts in, before the window is shown.
    m_logic.OnInitDialog();
    m_pictureChanged = true;
    Sync();
  }

  // The tick handler uses this window and the logic, so the timer is stopped before any member
  // goes.
  ~AcquireImageWindow() override { m_poll.Stop(); }

 private:
  // Creates a button owned by its parent window and files it in m_buttons under its command id.
  // Sync looks buttons up with operator[], which yields a null pointer for an id that was not
  // filed, so the buttons it uses must be made here before the first Sync. The tip serves as the
  // window's name as well.
  CStyledButtonWindow* ImageButton(wxWindow* parent, int id, const char* tip, bool check) {
    auto* button = new CStyledButtonWindow(parent, id, wxString(), wxDefaultPosition, wxSize(26, 24), check);
    button->SetImage(ButtonPicture(id));
    button->SetTooltipText(tip);
    button->SetName(tip);
    button->Core().SetFlat(false);
    m_buttons[id] = button;
    return button;
  }

  void RunCommand(int id) {
    switch (id) {
      case idSelectSource:
        m_logic.OnSelectSource();
        break;
      case idAcquire:
        m_logic.OnAcquire();
        break;
      case idOpen:
        m_logic.OnOpen();
        break;
      case idSaveAs:
        m_logic.OnSaveAs();
        break;
      case idExit:
        // Exit gives the same answer as Update Image, so the caller sees the picture accepted. It
        // returns at once, as there is nothing left to show.
        EndModal(wxID_OK);
        return;
      case idCropTool:
        m_logic.OnCropTool();
        break;
      case idCrop:
        m_logic.OnCrop();
        break;
      case idRestore:
        m_logic.OnRestore();
        break;
      case idRotate:
        m_logic.OnRotate();
        break;
      case idFlipHorizontal:
        m_logic.OnFlipHorizontal();
        break;
      case idFlipVertical:
        m_logic.OnFlipVertical();
        break;
      default:
        return;
    }
    // Rotations and mirrors change the picture in place.
    m_pictureChanged = true;
    // Shows the effect at once instead of up to 40 ms later, at the next tick.
    Sync();
  }

  // The menu's item states are taken as it opens.
  void PopupCommands(int menuId) {
    // A local menu is enough, since PopupMenu returns only after the menu has been dismissed. The
    // chosen item arrives at this dialog as a wxEVT_MENU and goes on to RunCommand.
    wxMenu menu;
    if (menuId == idFileMenu) {
      menu.Append(idSelectSource, "Select Source");
      menu.Append(idAcquire, "Acquire");
      menu.Append(idOpen, "Open");
      menu.Append(idSaveAs, "Save As");
      menu.AppendSeparator();
      menu.Append(idExit, "Exit");
      menu.Enable(idSelectSource, m_logic.CanSelectSource());
      menu.Enable(idAcquire, m_logic.CanAcquire());
    } else {
      menu.AppendCheckItem(idCropTool, "Crop Tool");
      menu.Append(idCrop, "Crop");
      menu.Append(idRestore, "Restore");
      menu.AppendSeparator();
      menu.Append(idRotate, "Rotate");
      menu.Append(idFlipHorizontal, "Flip Horizontal");
      menu.Append(idFlipVertical, "Flip Vertical");
      menu.Check(idCropTool, m_logic.CropToolOn());
      menu.Enable(idCrop, m_logic.CanCrop());
      menu.Enable(idRestore, m_logic.CanRestore());
    }
    // The strip button carries the same id as its menu. Its position is relative to the dialog,
    // just what PopupMenu expects, so a button at (4, 4) that is 24 high opens its menu at (4,
    // 28).
    wxWindow* strip = FindWindow(menuId);
    PopupMenu(&menu, strip->GetPosition() + wxPoint(0, strip->GetSize().y));
  }

  // Shows what the logic asks for: button states, the source's name, the picture.
  void Sync() {
    // With 25 ticks a second most calls should cost next to nothing, so work is done only when the
    // logic has raised a flag. The flag is cleared before the state is read; a change raised in
    // between is then picked up by the next call.
    if (m_logic.m_buttonsChanged) {
      m_logic.m_buttonsChanged = false;
      m_buttons[idSelectSource]->Enable(m_logic.CanSelectSource());
      m_acquire->Enable(m_logic.CanAcquire());
      m_buttons[idRestore]->Enable(m_logic.CanRestore());
      m_buttons[idCrop]->Enable(m_logic.CanCrop());
      m_buttons[idCropTool]->SetCheck(m_logic.CropToolOn());
      if (m_source->GetLabel() != ToWx(m_logic.SourceName())) m_source->SetLabel(ToWx(m_logic.SourceName()));
    }
    if (m_logic.m_repaint) {
      m_logic.m_repaint = false;
      // No erasing is asked for, as OnPaintPicture clears the window itself.
      m_picture->Refresh(false);
    }
  }

  // Draws from the back to the front: face colour, white ground, scaled picture, black outline,
  // crop rectangle, handles. Without a picture only the face colour remains. The plan is fetched
  // anew for each paint, so nothing about positions is kept here.
  void OnPaintPicture(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(m_picture);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    const CAcquireImageDlg::PaintPlan plan = m_logic.PlanPaint();
    const Bitmap* image = m_logic.GetImage();
    if (!plan.drawImage || !image) return;
    const RectL& area = plan.imageArea;
    // The plan's area counts from the frame's corner: left 0 and top 30 become kMargin and 30 +
    // kMargin in the window.
    const wxRect target(area.left + kMargin, area.top + kMargin, area.Width(), area.Height());
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    // The white ground shows through wherever the picture is transparent, because the bitmap is
    // drawn with its mask.
    dc.DrawRectangle(target);
    // Scaling is too slow to repeat for each mouse move of a crop drag, so the scaled copy is kept
    // until a command has run, the logic holds another bitmap object or the target size differs.
    if (m_pictureChanged || image != m_shownImage || m_scaled.GetSize() != target.GetSize()) {
      wxImage picture = ToWxImage(*image);
      // wxImage::Scale needs positive sides, so an area without width or height is not scaled.
      if (picture.IsOk() && target.width > 0 && target.height > 0)
        m_scaled = wxBitmap(picture.Scale(target.width, target.height, wxIMAGE_QUALITY_NORMAL));
      m_shownImage = image;
      m_pictureChanged = false;
    }
    if (m_scaled.IsOk()) dc.DrawBitmap(m_scaled, target.GetPosition(), true);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // One more in each direction puts the right and bottom lines just outside the picture: at x =
    // 10 and width 100 the picture fills columns 10 to 109 and the outline ends on column 110.
    dc.DrawRectangle(target.x, target.y, target.width + 1, target.height + 1);
    if (!plan.drawCrop) return;
    const RectL& crop = plan.crop;
    dc.SetPen(wxPen(wxColour(0, 0, 255), 1));
    // The brush is still transparent, so the picture stays visible inside. A crop from 20 with
    // width 60 is drawn 61 wide, which puts its lines on columns 20 and 80, before the margin.
    dc.DrawRectangle(crop.left + kMargin, crop.top + kMargin, crop.Width() + 1, crop.Height() + 1);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(wxColour(0, 255, 255)));
    // The handles have fractional positions; the casts cut them towards zero, so 12.5 is drawn at
    // 12.
    for (const RectF& h : plan.handles)
      dc.DrawRectangle(static_cast<int>(h.X) + kMargin, static_cast<int>(h.Y) + kMargin, static_cast<int>(h.Width),
                       static_cast<int>(h.Height));
  }

  // Owned by the caller and used until the destructor has run.
  CAcquireImageDlg& m_logic;
  wxFont m_font;
  wxWindow* m_picture = nullptr;
  wxStaticText* m_source = nullptr;
  wxButton* m_acquire = nullptr;
  std::map<int, CStyledButtonWindow*> m_buttons;
  wxTimer m_poll;
  wxBitmap m_scaled;
  // Serves only for comparison with the logic's current picture and is not dereferenced.
  const Bitmap* m_shownImage = nullptr;
  // Set where the pixels may have changed behind an unchanged pointer, which the comparison with
  // m_shownImage cannot notice; cleared by the paint that rescales.
  bool m_pictureChanged = true;
};

}  // namespace

bool RunAcquireImageDialog(CAcquireImageDlg& logic) {
  // Looking for scanners may take seconds (network backends): the pointer says that the program is at work.
  auto busy = std::make_unique<wxBusyCursor>();
  // No event loop runs while the window is being built, so the pointer change is pushed to the
  // display by hand; otherwise it might not show until the wait is over.
  if (GdkDisplay* display = gdk_display_get_default()) gdk_display_flush(display);
  AcquireImageWindow window(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, logic);
  // The slow start happens in the window's constructor. The busy pointer must go before ShowModal,
  // or it would stay for as long as the dialog is open.
  busy.reset();
  const int answer = window.ShowModal();
  // Called for every answer, Cancel included, and while the window still exists.
  logic.OnDestroy();
  return answer == wxID_OK;
}

bool RunSelectSourceDialog(CSelectSourceDlg& logic) {
  wxArrayString names;
  for (const std::string& name : logic.names) names.Add(ToWx(name));
  wxSingleChoiceDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, "Sources:", "Select Source", names);
  // The selection is an index into names, so three names allow 0 to 2; any other value leaves the
  // dialog's own default. On Cancel the caller's selection stays as it was.
  if (logic.selection >= 0 && logic.selection < static_cast<int32_t>(names.size()))
    dialog.SetSelection(logic.selection);
  if (dialog.ShowModal() != wxID_OK) return false;
  logic.selection = dialog.GetSelection();
  return logic.selection >= 0;
}

bool RunImageSaveDialog(CImageSaveDlg& logic) {
  const wxString pattern = CImageSaveDlg::kFilterPattern;
  // The filter is a description and a pattern parted by a bar, with the pattern repeated in the
  // description for the user to read. An existing file is accepted only after a question.
  wxFileDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, "Save As", wxEmptyString, wxEmptyString,
                      "Image Files (" + pattern + ")|" + pattern, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() != wxID_OK) return false;
  logic.m_pathName = FromWx(dialog.GetPath());
  return !logic.m_pathName.empty();
}

}  // namespace zt
