// Walks over a label's object trees: every operation treats a group by walking into its children.
#include <algorithm>

#include "model/label_object.h"
#include "model/label_view_services.h"

namespace zt {

// Moves everything below this object but not the object itself. Positions are absolute at every
// depth, so each level gets the same shift; a leaf has no children and nothing happens.
void CLabelObject::OffsetChildren(int32_t dx, int32_t dy) {
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    CLabelObject* child = it->get();
    if (!child) continue;
    child->left += dx;
    child->top += dy;
    child->OffsetChildren(dx, dy);
  }
}

// Rebuilds absolute positions from the stored offsets. A child group is placed before its own
// children, which take its new position as origin: origin 1000 and offset 100 give 1100, and a
// grandchild at offset 10 gets 1110.
void CLabelObject::PlaceChildren(int32_t originX, int32_t originY) {
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    CLabelObject* child = it->get();
    if (!child) continue;
    child->left = child->childOffsetX + originX;
    child->top = child->childOffsetY + originY;
    if (child->kind == kindGroup) child->PlaceChildren(child->left, child->top);
  }
}

// Derives offsets, sizes and positions from the relative fractions, which stay unchanged, so
// repeated resizing does not pile up rounding errors.
void CLabelObject::ResizeChildren(int32_t originX, int32_t originY, int32_t newWidth, int32_t newHeight) {
  // Products are truncated toward zero; values outside int32 saturate instead of overflowing.
  auto scaled = [](int32_t length, double fraction) {
    double v = static_cast<double>(length) * fraction;
    // The negated comparison also catches NaN, which would otherwise reach a cast that is
    // undefined for it.
    if (!(v > INT32_MIN)) return INT32_MIN;
    if (!(v < INT32_MAX)) return INT32_MAX;
    return static_cast<int32_t>(v);
  };
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    CLabelObject* child = it->get();
    if (!child) continue;
    child->childOffsetX = scaled(newWidth, child->relativeLeft);
    child->childOffsetY = scaled(newHeight, child->relativeTop);
    child->width = scaled(newWidth, child->relativeWidth);
    child->height = scaled(newHeight, child->relativeHeight);
    // The sum is formed in 64 bits because a saturated offset plus the origin can exceed int32.
    child->left = static_cast<int32_t>(static_cast<int64_t>(originX) + child->childOffsetX);
    child->top = static_cast<int32_t>(static_cast<int64_t>(originY) + child->childOffsetY);
    // The child's box must be final here, as its own children are scaled from it.
    if (child->kind == kindGroup) child->ResizeChildren(child->left, child->top, child->width, child->height);
  }
}

// Clears the flags of the leaves and tells whether one was set. A group's own flag is neither read
// nor cleared.
int32_t CLabelObject::ResetPrintFlag() {
  if (kind != kindGroup) {
    int32_t wasSet = printedFlag != 0 ? 1 : 0;
    printedFlag = 0;
    return wasSet;
  }
  int32_t any = 0;
  // The loop must not stop at the first set flag, or later children would keep theirs.
  for (auto& child : children)
    if (child && child->ResetPrintFlag()) any = 1;
  return any;
}

int32_t CLabelObject::GetRecordGroupIndex(int32_t record) const {
  if (!printView || printView->RecordGrouping() != 1) return 1;
  // The boundaries are running totals of the records' quantities: the group is the first whose total reaches
  // the record, found by halving, as every label asks.
  const auto& bounds = printView->RecordGroupBoundaries();
  // Needs ascending totals. With 0, 10, 25, 40, record 10 finds index 1 and record 11 finds index
  // 2. Equal totals give the first of them, so groups without labels are passed over. Records up
  // to the first total or beyond the last give 1.
  const auto reached = std::lower_bound(bounds.begin(), bounds.end(), record);
  if (reached == bounds.begin() || reached == bounds.end()) return 1;
  return static_cast<int32_t>(reached - bounds.begin());
}

// The excepted object is recognised by address and its whole subtree is left out. The comparison
// is case-sensitive, and an empty name matches an object without one.
int32_t CLabelObject::FindByFieldName(const std::string& name, const CLabelObject* except) const {
  if (this == except) return 0;
  if (fieldName == name) return 1;
  if (kind == kindGroup)
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if (*it && (*it)->FindByFieldName(name, except)) return 1;
  return 0;
}

// Appends without clearing the list, each object before its children. Empty names are left out,
// and the return value is always 0.
int32_t CLabelObject::CollectFieldNames(std::vector<std::string>* names, const CLabelObject* except) const {
  if (this == except) return 0;
  if (!fieldName.empty() && names) names->push_back(fieldName);
  if (kind == kindGroup)
    for (const auto& child : children)
      if (child) child->CollectFieldNames(names, except);
  return 0;
}

namespace {
// The object itself first, then a group's children from first to last.
template <class Test>
int32_t AnyInTree(const CLabelObject& object, Test test) {
  // A group is tested like any other object, and the walk ends at the first match.
  if (test(object)) return 1;
  if (object.kind == kindGroup)
    for (const auto& child : object.children)
      if (child && AnyInTree(*child, test)) return 1;
  return 0;
}
}  // namespace

int32_t CLabelObject::HasLinkedField() const {
  return AnyInTree(*this, [](const CLabelObject& o) { return o.dataSource == sourceLinkedField; });
}

// All three conditions must hold on the same object, not spread over the tree.
int32_t CLabelObject::HasFlaggedDatabaseField() const {
  return AnyInTree(*this, [](const CLabelObject& o) {
    return o.dataSource == sourceDatabase && o.databaseOption != 0 && o.connection.recordSource == 1;
  });
}

int32_t CLabelObject::ContainsRfid() const {
  return AnyInTree(*this, [](const CLabelObject& o) { return o.kind == kindRfid; });
}

// A group needs the user input source itself as well as in all its children; with no children its
// own source decides.
int32_t CLabelObject::IsAllUserInput() const {
  if (dataSource != sourceUserInput) return 0;
  if (kind != kindGroup) return 1;
  for (const auto& child : children)
    if (child && !child->IsAllUserInput()) return 0;
  return 1;
}

// Any non-zero answer from the view clears the name. Without a view all names stay.
int32_t CLabelObject::ClearConflictingFieldName(const LabelViewServices* view) {
  if (!fieldName.empty() && view && view->CheckFieldName(nullptr, fieldName) != 0) fieldName.clear();
  if (kind == kindGroup)
    for (auto& child : children)
      if (child) child->ClearConflictingFieldName(view);
  return 0;
}

int32_t CLabelObject::SetPrintJobContext(int32_t value1, int32_t value2, int32_t value3,
                                         const LabelViewServices* view) {
  jobValue1 = value1;
  jobValue2 = value2;
  jobValue3 = value3;
  // Without a view the printer values of an earlier call remain, while the job values are still
  // replaced.
  if (view) {
    viewFlags = view->PrinterFlags();
    viewValue2 = view->PrinterValue2();
    viewValue3 = view->PrinterValue3();
    viewValue4 = view->OwnDriverFamily();
  }
  if (kind == kindGroup)
    for (auto& child : children)
      if (child) child->SetPrintJobContext(value1, value2, value3, view);
  return 0;
}

// Returns how many counters moved on. For a group only the children count, and markModified runs
// once per counter advanced, not once per call.
int32_t CLabelObject::AdvanceCounterStart(const std::function<void()>& markModified) {
  if (kind == kindGroup) {
    int32_t advanced = 0;
    for (auto& child : children)
      if (child) advanced += child->AdvanceCounterStart(markModified);
    return advanced;
  }
  if (dataSource != sourceCounter || continueNumbering == 0) return 0;
  // The next label is counted from the old start: start 1, step 1 and next label 11 give 11.
  // nextLabelNumber is not reset here, so a second call would advance the start again.
  counterStartText = GetCounterValueText(nextLabelNumber);
  if (markModified) markModified();
  return 1;
}

}  // namespace zt
