// The Image page: where an image object's picture comes from (the user's own, a database field, a prompt at
// print time), and for the user's own picture its file or scan, a filter with its preview, and the phantom flag.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "database/database_field_dialog.h"
#include "pages/object/page_controls.h"
#include "model/label_image.h"
#include "model/label_limits.h"
#include "platform/framework/property_page.h"
#include "platform/graphics/bitmap.h"
#include "print/prompt_settings_dialog.h"

namespace zt {

class CLabelObject;
struct LabelState;

// Where a picture of w by h pixels is drawn in a W by H box: its aspect kept, touching the top and left edges.
// {0, 0} when there is nothing to draw.
struct PreviewSize {
  int32_t width = 0;
  int32_t height = 0;
};
PreviewSize FitPreview(int64_t w, int64_t h, int64_t W, int64_t H);

class CImagePS : public CPropertyPage {
 public:
  static constexpr int32_t kTemplate = 249;
  // The picture files kept with the label as raw bytes (metafiles) are read only up to this size.
  static constexpr uint64_t kMaxRawMetafileBytes = uint64_t(64) << 20;

  CImagePS() : CPropertyPage("Image") {}

  int32_t SetObject(CLabelObject* object, int32_t nextPromptNumber, int32_t newObject);
  // The label the object is on (or goes on), after SetObject: a file chosen here whose bytes another of its
  // objects holds shares that picture, and a picture chosen here, with the copy its filter keeps, must fit beside
  // the label's other pictures.
  void SetLabel(const LabelState* label);
  // Instead of a label: the pixels its other pictures hold.
  void SetPixelsBesides(int64_t pixels) { m_besides = LabelFootprint(0, pixels); }
  // Empty when picture, kept with the copy that filter (0: none) makes, fits beside the label's other pictures
  // (one of which it may be); else what to tell the user, naming the picture (name: its file, or empty) and the
  // filter.
  std::string PictureDoesNotFit(const std::string& name, const CLabelImage& picture, int32_t filter) const;

  bool OnInitDialog() override;
  void OnOK() override;

  void OnSelectImageFromFile();
  void OnAcquireImage();
  void OnDataSourceChanged();
  void OnFilterOperationChanged();
  void OnRefresh();

  // The kind of the source list's selection (list entry 2 is the Prompt kind 3).
  int32_t SelectedSourceKind() const;
  void ShowSourceControls(int32_t previousKind);
  void EnableFilterControls();

  // What the preview shows: the working picture or its filtered copy (made on demand and cached); null when
  // nothing is drawn.
  const Bitmap* PreviewImage();
  const Bitmap* WorkingImage() const { return m_working ? &m_working->GetBitmap() : nullptr; }
  bool ImageChanged() const { return m_imageChanged; }
  const std::string& RememberedFolder() const { return m_folder; }
  // The prompt child's logic, shown for the Prompt source.
  CPromptDlg& PromptChild() { return m_prompt; }
  // The database child's logic (image-path mode), shown for the Database source.
  CDatabaseDlg& DatabaseChild() { return m_database; }

  // Set when the page must be repainted; the window clears it.
  bool m_repaint = false;

  PageState fileButton, acquireButton, clipartButton, filterGroup, operationLabel, valueLabel, thresholdLabel,
      refreshButton, filenameLabel, sourceLabel, promptChild, databaseChild;
  PageChoice operation;
  PageNumber value{9, 4};
  PageRange valueSpin;
  PageNumber threshold{9, 4};
  PageRange thresholdSpin;
  PageText filename;
  PageCheck phantom;
  PageChoice source;

 private:
  void ShowGroup(int32_t kind, bool show);
  void ResetFilter();
  void SetValue(int v);
  void SetThreshold(int v);
  const LabelState* m_label = nullptr;
  // The pictures of the label but the object's own.
  LabelFootprint m_besides;
  // The filter the list showed before the user's last choice, to go back to when a choice does not fit.
  int32_t m_shownOperation = 0;

  CLabelObject* m_object = nullptr;
  int32_t m_nextPromptNumber = 0;
  int32_t m_newObject = 0;
  std::unique_ptr<CLabelImage> m_working;
  bool m_imageChanged = false;
  std::string m_folder;
  std::unique_ptr<Bitmap> m_cache;
  int32_t m_cacheOperation = -1;
  bool m_refresh = false;
  int32_t m_shownKind = 0;
  bool m_initialising = false;
  CPromptDlg m_prompt;
  CDatabaseDlg m_database;
};

}  // namespace zt
