// The Tool Box: the tree of everything that can be dragged onto a label (object kinds, pictures, MICR and OCR
// text, every symbology, named barcode applications and the fields of the active label's databases), and the
// text a drag carries. The tree window shows this model and asks it for the drag text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/toolbox_view.h"

namespace zt {

struct SymbologyTable;

// Images of the tree's 16 x 16 strip, by position.
enum ToolboxImage : int32_t {
  imageGroup = 1,
  imageEllipse = 2,
  imageLine = 3,
  imageBarcode = 4,
  image2dBarcode = 5,
  imagePicture = 6,
  imageDatabaseField = 7,
  imageText = 8,
  imageRectangle = 9,
  imageRoundRectangle = 10,
  imagePolygon = 11,
  imageMicr = 12,
  imageOcr = 13,
  imageArrow = 14,
};
inline constexpr int32_t kToolboxImageCount = 15;

// The drag text is cut to this many bytes.
inline constexpr size_t kToolboxPayloadLength = 99;

struct ToolboxNode {
  std::string text;
  int32_t image = imageGroup;
  // -1 groups and MICR/OCR fonts, 0 applications and pictures, a symbology id, 36 shapes and texts, or a
  // database field's link index x 65536 + field index.
  int32_t data = -1;
  bool expanded = false;
  ToolboxNode* parent = nullptr;
  std::vector<std::unique_ptr<ToolboxNode>> children;

  ToolboxNode* Add(std::string childText, int32_t childImage, int32_t childData);
  // Inserts a child at a position.
  ToolboxNode* Insert(size_t position, std::string childText, int32_t childImage, int32_t childData);
  // Sorts the children by text, ignoring ASCII case.
  void SortChildren();
};

// What the tree window does for the model.
class IToolboxTreeShell {
 public:
  virtual ~IToolboxTreeShell() = default;
  // The whole tree was built.
  virtual void TreeBuilt() = 0;
  // The "Database" group was replaced (or removed).
  virtual void DatabaseGroupChanged() = 0;
  virtual void RepaintTree() = 0;
};

class CMyTreeView : public CToolboxView {
 public:
  CMyTreeView();
  ~CMyTreeView() override;

  void SetShell(IToolboxTreeShell* shell) { m_shell = shell; }

  // Builds the tree from the symbology table and registers the tree as the program's toolbox view.
  void OnInitialUpdate(const SymbologyTable& symbologies);

  // CToolboxView.
  void Repaint() override { Refresh(0); }
  void ShowDatabaseFields(CLabelView* view, int force) override;

  // Repaints the whole tree; the mode is not looked at. Returns 0.
  int Refresh(int mode);

  // The drag text of the selected item (null: nothing selected).
  std::string DragPayload(const ToolboxNode* selected) const;

  // Popup 327's commands: Setup Database Connection posts the File command to the main window.
  void OnSetupDatabaseConnection();

  const ToolboxNode& Root() const { return m_root; }
  ToolboxNode* Shapes() const { return m_shapes; }
  ToolboxNode* Database() const { return m_database; }
  CLabelView* ShownView() const { return m_view; }

 private:
  ToolboxNode m_root;
  ToolboxNode* m_shapes = nullptr;
  ToolboxNode* m_text = nullptr;
  ToolboxNode* m_micr = nullptr;
  ToolboxNode* m_ocr = nullptr;
  ToolboxNode* m_2d = nullptr;
  ToolboxNode* m_database = nullptr;
  CLabelView* m_view = nullptr;
  IToolboxTreeShell* m_shell = nullptr;
  bool m_registered = false;
};

}  // namespace zt
