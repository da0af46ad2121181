// The label document: reads and writes the label file through its first view, which holds the label.
#pragma once

#include <cstdint>

#include "platform/framework/document.h"

namespace zt {

class CLabelView;
struct LabelViewState;

// "Note" text for labels whose regions use the cutout letters of older releases.
inline constexpr char kOldCutoutNote[] =
    "The document you are opening contains cutout shapes that may be incompatible with this version of "
    "Zentagra. Please check and edit its regions and cutouts (File->Page Setup) if necessary.";

class CLabelDoc : public CDocument {
 public:
  CLabelDoc() = default;

  void Serialize(CArchive& ar) override;
  bool OnNewDocument() override;
  bool OnOpenDocument(const std::string& path) override;
  void OnCloseDocument() override;
  void ReportSaveLoadException(const std::string& path, const std::exception* error, bool saving,
                               uint32_t defaultMessageId) override;
  // Leaves the view with the state of a new view.
  void DeleteContents() override;

  CLabelView* GetLabelView() const;

  int32_t m_bLoadRefused = 0;

 private:
  void Load(CArchive& ar, CLabelView& view);
};

}  // namespace zt
