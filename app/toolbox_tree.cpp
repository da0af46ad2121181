/*
 * Builds the toolbox tree of draggable label items and turns a selected node into the text payload
 * of a drag. OnInitialUpdate fills the fixed groups from the tables below and from the symbology
 * table, then registers the view with the application globals; ShowDatabaseFields later adds or
 * replaces the Database group for a label view. The root node owns the whole tree, and the group
 * members are plain pointers into it, so they must be reset or replaced when their nodes go. The
 * tree is held as data, and the optional shell is told when to display changes.
 */
#include "app/toolbox_tree.h"

#include <algorithm>

#include "app/app_globals.h"
#include "app/main_frame.h"
#include "barcode/symbology_table.h"
#include "database/database_field_tree.h"
#include "platform/core/text.h"
#include "resources/command_ids.h"
#include "resources/strings.h"
#include "view/label_view.h"

namespace zt {

namespace {

// One past the last symbology id, so a node carrying this value can't be mistaken for one of the
// ids 0 to kSymbologyCount - 1.
constexpr int32_t kShapeData = kSymbologyCount;

// The label's database fields as nodes of the tree's "Database" group.
class ToolboxFieldTree : public IFieldTreeBuilder {
 public:
  // The parent must be a ToolboxNode. The new node is returned as the item, so a caller can pass
  // it back as the parent of a deeper level.
  Item AddChild(Item parent, const std::string& text, int32_t image, int32_t data) override {
    return static_cast<ToolboxNode*>(parent)->Add(text, image, data);
  }
};
constexpr uint32_t kShapesString = 490, kBarcodesString = 491, k2dBarcodeString = 492, kPictogramsString = 850,
                   kTextString = 903, kDatabaseString = 211, kMicrString = 885, kOcrString = 889;

struct ItemRow {
  // When this is 0, text must not be null, because AddRows builds a std::string from it.
  uint32_t string;  // 0: text below
  const char* text;
  int32_t image;
  int32_t data;
};

constexpr ItemRow kShapeRows[] = {
    {476, nullptr, imageRectangle, kShapeData},
    {482, nullptr, imageRoundRectangle, kShapeData},
    {477, nullptr, imageEllipse, kShapeData},
    {882, nullptr, imagePolygon, kShapeData},
    {478, nullptr, imageLine, kShapeData},
    {485, nullptr, imageLine, kShapeData},
    {881, nullptr, imageLine, kShapeData},
    {486, nullptr, imageText, kShapeData},
    {888, nullptr, imageText, kShapeData},
    {883, nullptr, imageText, kShapeData},
    {887, nullptr, imageText, kShapeData},
    {488, nullptr, imageText, 0},
    {489, nullptr, imageBarcode, 0},
};
constexpr ItemRow kTextRows[] = {
    {479, nullptr, imageText, kShapeData},           {870, nullptr, imageText, kShapeData},
    {0, "TEXT WITH BORDERS", imageText, kShapeData}, {480, nullptr, imageText, kShapeData},
    {481, nullptr, imageText, kShapeData},           {483, nullptr, imageText, kShapeData},
    {484, nullptr, imageText, kShapeData},           {487, nullptr, imageText, kShapeData},
};
constexpr ItemRow kPictogramRows[] = {
    {851, nullptr, imagePicture, 0}, {904, nullptr, imagePicture, 0}, {902, nullptr, imageArrow, kShapeData}};
constexpr ItemRow kMicrRows[] = {{886, nullptr, imageMicr, -1}, {900, nullptr, imageMicr, -1}};
constexpr ItemRow kOcrRows[] = {{892, nullptr, imageOcr, -1}, {894, nullptr, imageOcr, -1},
                                {895, nullptr, imageOcr, -1}, {896, nullptr, imageOcr, -1},
                                {897, nullptr, imageOcr, -1}, {898, nullptr, imageOcr, -1}};
constexpr const char* kApplications[] = {"ITF14",   "SCC-14",     "SCC-14 (EAN128)",     "SCC-14 (ITF)",
                                         "SSCC-18", "EAN-UCC 14", "EAN-UCC 14 (EAN128)", "EAN-UCC 14 (ITF)",
                                         "EAN99",   "ISMN"};
constexpr const char* kFims[] = {"FIM A", "FIM B", "FIM C", "FIM D"};

// Decides the group in OnInitialUpdate: these five ids go under the 2D group, and every other id
// found in the table goes under the barcodes.
bool Is2dSymbology(int32_t id) {
  return id == kSymPDF417 || id == kSymDataMatrix || id == kSymQRCode || id == kSymMicroQR || id == kSymMicroPDF417;
}

ToolboxNode* AddGroup(ToolboxNode& parent, uint32_t string) {
  return parent.Add(LoadProgramString(string), imageGroup, -1);
}

void AddRows(ToolboxNode& group, std::span<const ItemRow> rows) {
  for (const ItemRow& row : rows)
    group.Add(row.string ? LoadProgramString(row.string) : std::string(row.text), row.image, row.data);
}

}  // namespace

ToolboxNode* ToolboxNode::Add(std::string childText, int32_t childImage, int32_t childData) {
  return Insert(children.size(), std::move(childText), childImage, childData);
}

// A position past the end is clamped, so the node is appended. The returned pointer is owned by
// children and stays valid when siblings are added or sorted, since only the unique_ptr moves, not
// the node.
ToolboxNode* ToolboxNode::Insert(size_t position, std::string childText, int32_t childImage, int32_t childData) {
  auto node = std::make_unique<ToolboxNode>();
  node->text = std::move(childText);
  node->image = childImage;
  node->data = childData;
  node->parent = this;
  position = std::min(position, children.size());
  return children.insert(children.begin() + static_cast<std::ptrdiff_t>(position), std::move(node))->get();
}

// Orders direct children only, ignoring case; names that compare equal keep their insertion order.
void ToolboxNode::SortChildren() {
  std::stable_sort(children.begin(), children.end(),
                   [](const auto& a, const auto& b) { return CompareNoCase(a->text, b->text) < 0; });
}

CMyTreeView::CMyTreeView() = default;

CMyTreeView::~CMyTreeView() {
  // Only a view that registered itself has anything to undo, and the check below leaves the entry
  // alone if another view has since replaced this one.
  if (!m_registered) return;
  if (CAppGlobals* globals = CAppGlobals::PeekInstance())
    if (globals->GetToolboxView() == this) globals->SetToolboxView(nullptr);
}

void CMyTreeView::OnInitialUpdate(const SymbologyTable& symbologies) {
  // Destroys every node, so the pointers into the old tree die here. Clearing m_view as well makes
  // the next ShowDatabaseFields call rebuild the Database group even for the same view.
  m_root.children.clear();
  m_database = nullptr;
  m_view = nullptr;

  m_shapes = AddGroup(m_root, kShapesString);
  AddRows(*m_shapes, kShapeRows);
  m_text = AddGroup(m_root, kTextString);
  AddRows(*m_text, kTextRows);
  ToolboxNode* pictograms = AddGroup(m_root, kPictogramsString);
  AddRows(*pictograms, kPictogramRows);
  m_micr = AddGroup(m_root, kMicrString);
  AddRows(*m_micr, kMicrRows);
  m_ocr = AddGroup(m_root, kOcrString);
  AddRows(*m_ocr, kOcrRows);
  ToolboxNode* barcodes = AddGroup(m_root, kBarcodesString);
  for (const char* name : kApplications) barcodes->Add(name, imageBarcode, 0);
  ToolboxNode* circular = m_root.Add("Circular Barcode", imageGroup, -1);
  circular->Add("CIRCULAR I2OF5", imageBarcode, 0);
  circular->expanded = true;
  m_2d = AddGroup(m_root, k2dBarcodeString);
  for (int32_t id = 0; id < kSymbologyCount; ++id) {
    const SymbologyInfo* row = symbologies.Find(id);
    // Ids without a table entry get no node.
    if (!row) continue;
    if (Is2dSymbology(id))
      m_2d->Add(row->keyName, image2dBarcode, id);
    else
      barcodes->Add(row->keyName, imageBarcode, id);
  }
  barcodes->SortChildren();
  m_2d->SortChildren();
  for (ToolboxNode* group : {barcodes, m_2d, m_shapes, m_text}) group->expanded = true;
  // After the sort, so that they stay last.
  for (const char* name : kFims) barcodes->Add(name, imageBarcode, 0);

  CAppGlobals::GetInstance()->SetToolboxView(this);
  m_registered = true;
  if (m_shell) m_shell->TreeBuilt();
}

int CMyTreeView::Refresh(int /*mode*/) {
  if (m_shell) m_shell->RepaintTree();
  return 0;
}

void CMyTreeView::ShowDatabaseFields(CLabelView* view, int force) {
  // The same view is skipped unless force is nonzero, which rebuilds its fields.
  if (view == m_view && force == 0) return;
  // A null view only repaints: the previous fields and m_view stay as they were.
  if (!view) {
    Refresh(0);
    return;
  }
  m_view = view;
  if (m_database) {
    auto& roots = m_root.children;
    // Erasing the owning pointer frees the old group with all its fields; m_database dangles until
    // it is reassigned below.
    roots.erase(std::remove_if(roots.begin(), roots.end(), [this](const auto& n) { return n.get() == m_database; }),
                roots.end());
  }
  // Searched after the erase, since removal shifts indexes. With Shapes at index 0 this gives 1,
  // directly below it; if Shapes isn't found, the group goes first.
  size_t afterShapes = 0;
  for (size_t i = 0; i < m_root.children.size(); ++i)
    if (m_root.children[i].get() == m_shapes) afterShapes = i + 1;
  m_database = m_root.Insert(afterShapes, LoadProgramString(kDatabaseString), imageGroup, -1);
  ToolboxFieldTree fields;
  view->FillDatabaseFieldTree(&fields, m_database, force);
  if (m_shell) m_shell->DatabaseGroupChanged();
  Refresh(0);
}

std::string CMyTreeView::DragPayload(const ToolboxNode* selected) const {
  std::string payload;
  // The great-grandparent is Database only for nodes exactly three levels below it. Such a node
  // with data 7 yields "Shape:Database>7;", while anything else is sent by its text, and no
  // selection gives "Shape:;".
  const ToolboxNode* link =
      selected && selected->parent && selected->parent->parent ? selected->parent->parent->parent : nullptr;
  if (link && link == m_database)
    payload = Format("Shape:Database>%d;", selected->data);
  else
    payload = "Shape:" + (selected ? selected->text : std::string()) + ";";
  // The limit counts bytes, so an overlong text also loses its closing semicolon.
  payload = std::string(LeftBytes(payload, kToolboxPayloadLength));
  return payload;
}

// Posts the command to the main frame's shell, and does nothing when the frame or its shell is
// absent.
void CMyTreeView::OnSetupDatabaseConnection() {
  if (CMainFrame* frame = GetMainFrame())
    if (IMainFrameShell* shell = frame->GetShell()) shell->PostCommand(ID_FILE_SETUP_DATABASE_CONNECTION);
}

}  // namespace zt
