// The one place new label objects are made, and two questions about the objects a label already holds.
//
// Fields: lineColor is the border colour, borderOn the border flag, transparent clear an opaque background; the
// connection record's recordSource is its third integer setting and fieldTextInUse its fourth; the label's
// data source is LabelDataSource (data_link_adoption.h).
#include <algorithm>

#include "model/label_doc.h"
#include "platform/core/user_messages.h"
#include "view/data_link_adoption.h"
#include "view/design_colours.h"
#include "view/label_view.h"
#include "view/toolbox_item_rows.h"
#include "view/undo_history.h"

namespace zt {

bool CLabelView::LabelTakes(const LabelFootprint& added) {
  const std::string excess = (LabelFootprint::Of(State()) + added).Excess();
  if (excess.empty()) return true;
  ShowUserMessage(excess, "Note", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

std::unique_ptr<CLabelObject> CLabelView::CreateObjectInRect(const LabelRect& box, int32_t fillStyle, Color lineColour,
                                                             int32_t kind, Color backColour, int32_t imageFolder) {
  SaveUndoSnapshot(UndoHistory::kViewCurrent);
  auto object = std::make_unique<CLabelObject>();
  CLabelObject& o = *object;
  const LabelState& s = State();

  if (kind == kindBarcode || kind == kindText) {
    if (const CConnectionRecord* source = LabelDataSource(s)) {
      o.connection.CopyFrom(*source);
      o.connection.fieldTextInUse = 1;
      if (kind == kindBarcode) o.connection.fieldText.clear();
    }
  }

  if (kind == kindLine) {
    LabelRect r = box;
    if (r.left > r.right) std::swap(r.left, r.right), std::swap(r.top, r.bottom);
    o.left = r.left, o.top = r.top;
    o.width = r.right - r.left + 1;
    o.height = r.bottom - r.top + 1;
  } else {
    o.left = std::min(box.left, box.right);
    o.top = std::min(box.top, box.bottom);
    o.width = std::max(box.left, box.right) - o.left;
    o.height = std::max(box.top, box.bottom) - o.top;
  }
  o.fillStyle = fillStyle;
  o.lineColor = o.fillColor = lineColour;
  o.kind = kind;
  // The background takes a colour but stays transparent until the user paints it.
  if (kind == kindBarcode && !(backColour.GetR() == 255 && backColour.GetG() == 255 && backColour.GetB() == 255))
    o.backColor = backColour;

  if ((kind == kindImage || kind == kKindSignHeader) && !InsertImageInRect(o, imageFolder)) return nullptr;
  return object;
}

// The object of an insert tool in the box its drag drew, with only the tool's own extras.
void CLabelView::CreateToolObject() {
  LabelState& s = State();
  int32_t kind = kindRectangle;
  switch (s.currentTool) {
    case toolEllipse:
      kind = kindEllipse;
      break;
    case toolLine:
      kind = kindLine;
      break;
    case toolBarcode:
      kind = kindBarcode;
      break;
    case toolText:
      kind = kindText;
      break;
    case toolImage:
      kind = kindImage;
      break;
    case toolRfid:
      kind = kindRfid;
      break;
    default:
      break;
  }
  if (!LabelTakes({1, 0})) return;
  const Color back = kind == kindBarcode ? CurrentDesignColours().background : Color(255, 255, 255);
  const LabelRect box{m_dragStart.x, m_dragStart.y, m_dragEnd.x, m_dragEnd.y};
  std::unique_ptr<CLabelObject> made = CreateObjectInRect(box, 1, CurrentDesignColours().foreground, kind, back, 0);
  if (!made) return;
  if (kind == kindText) made->wordWrap = 1;
  if (s.currentTool == toolRoundRect) made->cornerWidth = made->cornerHeight = 0.5;
  if (kind == kindRfid) made->textFitMode = 0;
  AddCreatedObject(std::move(made));
  Invalidate();
  UpdateBarsFromSelection();
}

void CLabelView::AddCreatedObject(std::unique_ptr<CLabelObject> object) {
  LabelState& s = State();
  s.objects.push_back(std::move(object));
  const int32_t index = int32_t(s.objects.size()) - 1;
  s.selection = {index};
  s.currentObject = index;
  m_mouseState = 13;
  s.currentTool = toolSelect;
}

int32_t CLabelView::HasRfidObject() const {
  for (const auto& o : State().objects)
    if (o && o->ContainsRfid()) return 1;
  return 0;
}

int32_t CLabelView::GetNextPromptNumber() const {
  const auto& objects = State().objects;
  return 1 + int32_t(std::count_if(objects.begin(), objects.end(),
                                   [](const auto& o) { return o && o->dataSource == sourcePrompt; }));
}

}  // namespace zt
