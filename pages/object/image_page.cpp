/*
 * Lets the user choose an image object's source and, for their own picture, load or scan it,
 * filter it and preview it. SetObject comes first, then SetLabel, then OnInitDialog. A chosen
 * picture lives in m_working, PreviewImage derives the filtered copy in m_cache on demand, and
 * OnOK hands both to the object. Some choices reach the object before OnOK: the data source, and
 * for a file the raw metafile bytes and the rotation. Each new picture or filter is tested against
 * the pixels of the label's other pictures before it replaces the current one.
 */
#include "pages/object/image_page.h"

#include <algorithm>
#include <vector>

#include "model/label_image.h"
#include "model/label_limits.h"
#include "model/label_object.h"
#include "model/label_state.h"
#include "pages/object/image_filters.h"
#include "platform/core/path_info.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "render/objects/image_file.h"
#include "view/acquire_image_dialog.h"
#include "view/image_open_dialog.h"

namespace zt {

namespace {

// Picture files are read whole up to this size; the bitmaps refuse larger pictures anyway.
constexpr uint64_t kMaxPictureFileBytes = uint64_t(512) << 20;

// List entries and kinds differ for Prompt, which is entry 2. Any other kind is clamped to entry 0
// or 1, so an unknown stored number still selects something.
int32_t SourceEntryOfKind(int32_t kind) { return kind == sourcePrompt ? 2 : std::clamp(kind, 0, 1); }

// Keeps the trailing slash; a path without one gives an empty string, which OnSelectImageFromFile
// takes as no remembered folder.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

PreviewSize FitPreview(int64_t w, int64_t h, int64_t W, int64_t H) {
  if (w < 1 || h < 1) return {};
  // Tries the full height first and uses the full width if that would be too wide. In a 100 by 100
  // box, a 100 by 200 picture gives byHeight 50 and is drawn 50 by 100; a 200 by 100 picture gives
  // 200 and is drawn 100 by 50.
  const int64_t byHeight = H * w / h;
  if (byHeight < W) return {static_cast<int32_t>(byHeight), static_cast<int32_t>(H)};
  return {static_cast<int32_t>(W), static_cast<int32_t>(W * h / w)};
}

int32_t CImagePS::SetObject(CLabelObject* object, int32_t nextPromptNumber, int32_t newObject) {
  m_object = object;
  m_nextPromptNumber = nextPromptNumber;
  m_newObject = newObject;
  // The page works on a copy that shares the picture: nothing is copied until a filter makes one.
  m_working = object && object->image ? object->image->Clone() : nullptr;
  return 0;
}

void CImagePS::SetLabel(const LabelState* label) {
  m_label = label;
  // m_object is what gets left out of the footprint, which is why SetObject has to run before
  // this.
  m_besides = label ? FootprintBesides(*label, m_object) : LabelFootprint();
}

bool CImagePS::OnInitDialog() {
  // While this is set, OnDataSourceChanged and OnFilterOperationChanged return at once, so filling
  // the lists cannot overwrite the object's source or reset the filter numbers.
  m_initialising = true;
  if (m_newObject == 1) source.visible = sourceLabel.visible = false;
  m_prompt.SetDocumentContext(m_object, m_nextPromptNumber, 1);
  m_prompt.OnInitDialog();
  promptChild.visible = false;
  m_database.SetObject(m_object, CDatabaseDlg::kImagePath, 0);
  m_database.OnInitDialog();
  databaseChild.visible = false;
  source.items = {"User Input", "Database", "Prompt"};
  operation.items = {"Original", "Grayscale", "Brightness", "Contrast", "Edge Detect"};
  source.ShowStored(SourceEntryOfKind(m_object->dataSource));
  operation.ShowStored(m_object->imageFilter);
  m_shownOperation = operation.selection;
  filename.ShowStored(m_object->imagePath);
  filename.enabled = false;
  clipartButton.visible = false;
  valueSpin.SetRange(-127, 127);
  SetValue(m_object->imageFilterValue);
  thresholdSpin.SetRange(5, 127);
  SetThreshold(m_object->imageThreshold);
  // The numbers are recorded as they now stand in the boxes, after SetValue and SetThreshold, so
  // OnOK looks for changes from what the user was shown.
  value.ShowStoredInt(value.GetInt());
  threshold.ShowStoredInt(threshold.GetInt());
  // Everything starts hidden but the user-input group, which the call below shows for kind 0.
  ShowSourceControls(0);
  phantom.ShowStored(m_object->phantom != 0);
  m_initialising = false;
  return true;
}

void CImagePS::SetValue(int v) {
  valueSpin.SetPos(v);
  // The text is taken from the spin's position rather than from v, so the two cannot disagree.
  value.SetInt(valueSpin.position);
}

void CImagePS::SetThreshold(int v) {
  thresholdSpin.SetPos(v);
  threshold.SetInt(thresholdSpin.position);
}

int32_t CImagePS::SelectedSourceKind() const {
  switch (source.selection) {
    case 1:
      return sourceDatabase;
    case 2:
      return sourcePrompt;
    // Entry 0 and an empty selection both count as the user's own picture.
    default:
      return sourceUserInput;
  }
}

void CImagePS::ShowGroup(int32_t kind, bool show) {
  if (kind == sourceDatabase) {
    databaseChild.visible = show;
  } else if (kind == sourcePrompt) {
    promptChild.visible = show;
  } else if (kind == sourceUserInput) {
    for (PageState* s : {&fileButton, &acquireButton, &filterGroup, &operationLabel, &valueLabel, &thresholdLabel,
                         &refreshButton, &filenameLabel, static_cast<PageState*>(&operation),
                         static_cast<PageState*>(&value), static_cast<PageState*>(&valueSpin),
                         static_cast<PageState*>(&threshold), static_cast<PageState*>(&thresholdSpin),
                         static_cast<PageState*>(&filename), static_cast<PageState*>(&phantom)})
      s->visible = show;
    // The clipart button is hidden with the group, but showing the group does not bring it back.
    if (!show) clipartButton.visible = false;
  }
}

void CImagePS::ShowSourceControls(int32_t previousKind) {
  const int32_t kind = SelectedSourceKind();
  // Hiding comes before showing, because both kinds can be the same, as in the call from
  // OnInitDialog; the other order would leave the group hidden.
  ShowGroup(previousKind, false);
  ShowGroup(kind, true);
  if (kind == sourceUserInput) EnableFilterControls();
  m_shownKind = kind;
  m_repaint = true;
  NotifyChanged();
}

void CImagePS::OnDataSourceChanged() {
  if (m_initialising) return;
  // Stored at once instead of in OnOK, because PreviewImage looks at the object's dataSource, not
  // at the list.
  m_object->dataSource = SelectedSourceKind();
  ShowSourceControls(m_shownKind);
}

void CImagePS::EnableFilterControls() {
  const int op = operation.selection;
  const bool valueOn = op == filterBrightness || op == filterContrast;
  const bool thresholdOn = op == filterEdgeDetect;
  value.enabled = valueLabel.enabled = valueSpin.enabled = valueOn;
  threshold.enabled = thresholdLabel.enabled = thresholdSpin.enabled = thresholdOn;
}

void CImagePS::OnFilterOperationChanged() {
  if (m_initialising) return;
  // Original keeps no second picture, so only a real filter can make the label too large.
  if (operation.selection > 0 && m_working) {
    const std::string why = PictureDoesNotFit(filename.text, *m_working, operation.selection);
    if (!why.empty()) {
      ShowUserMessage(why, "Note", MB_OK | MB_ICONEXCLAMATION);
      // m_shownOperation still holds the last accepted filter, since it is updated only after this
      // check. The numbers have not been touched yet either, so the page returns to its former
      // state.
      operation.Select(m_shownOperation);
      EnableFilterControls();
      return;
    }
  }
  m_shownOperation = operation.selection;
  // Each accepted filter starts from 32 and 64; numbers typed for the previous one are dropped.
  SetValue(32);
  SetThreshold(64);
  EnableFilterControls();
  m_repaint = true;
  NotifyChanged();
}

void CImagePS::OnRefresh() {
  // The cache is matched by operation only, so without this flag newly typed numbers would leave
  // the same filter's old picture on show.
  m_refresh = true;
  m_repaint = true;
  NotifyChanged();
}

void CImagePS::ResetFilter() {
  // The cache does not record which picture it was made from, so it must go whenever the picture
  // is replaced.
  m_cache.reset();
  m_cacheOperation = -1;
  operation.Select(filterOriginal);
  m_shownOperation = operation.selection;
  EnableFilterControls();
}

void CImagePS::OnSelectImageFromFile() {
  CMyOpenDlg dialog(0);
  if (!m_folder.empty()) dialog.m_initialFolder = m_folder;
  if (!dialog.DoModal()) return;
  const std::string path = dialog.GetPathName();
  // The whole path: the name alone would not find the file again from another folder.
  const std::string name = path;
  m_folder = FolderOf(path);
  // A picture that cannot be read or decoded leaves the previous one and its name in place.
  std::vector<uint8_t> metafile;
  std::string why;
  // An empty label stands in when SetLabel has supplied none.
  const LabelState none;
  std::unique_ptr<CLabelImage> picture =
      ReadChosenPicture(path, kMaxPictureFileBytes, metafile, why, m_label ? *m_label : none);
  // Chosen, it goes in without a filter.
  if (picture) {
    // Tested with filter 0 because ResetFilter below returns the list to Original.
    why = PictureDoesNotFit(name, *picture, 0);
    if (!why.empty()) {
      ShowUserMessage("Unable to load the image \"" + name + "\". " + why, "Note", MB_OK | MB_ICONEXCLAMATION);
      return;
    }
  }
  if (!picture) {
    ShowUserMessage("Unable to load the image \"" + name + "\": " + why + ".", "Note", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  m_working = std::move(picture);
  filename.text = name;
  ResetFilter();
  if (!metafile.empty()) {
    // Its bytes go into the label file; one too large to keep counts as a file that cannot be opened.
    if (metafile.size() > kMaxRawMetafileBytes) {
      m_repaint = true;
      NotifyChanged();
      return;
    }
    m_object->rawImage = std::move(metafile);
    // The size is read from the object's vector, because metafile has been moved from by now.
    m_object->rawImageSize = static_cast<int32_t>(m_object->rawImage.size());
  }
  m_imageChanged = true;
  m_object->rotation = 0;
  m_repaint = true;
  NotifyChanged();
}

void CImagePS::OnAcquireImage() {
  CAcquireImageDlg dialog;
  dialog.SetImage(m_working ? &m_working->GetBitmap() : nullptr);
  if (!dialog.DoModal()) return;
  // Ended with OK but holding no picture: nothing to take.
  if (!dialog.GetImage()) return;
  // The bitmap is copied because the dialog and the picture it holds end with this function.
  auto scanned = std::make_unique<CLabelImage>(std::make_unique<Bitmap>(*dialog.GetImage()));
  const std::string why = PictureDoesNotFit("", *scanned, 0);
  if (!why.empty()) {
    ShowUserMessage(why, "Note", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // A scan has no file, so the name of the previous picture must not stay beside it.
  filename.text.clear();
  ResetFilter();
  m_working = std::move(scanned);
  m_imageChanged = true;
  m_repaint = true;
  NotifyChanged();
}

std::string CImagePS::PictureDoesNotFit(const std::string& name, const CLabelImage& picture, int32_t filter) const {
  // The zt:: prefix is needed: inside the class the member's name hides the free function. The
  // last argument tells whether another object of the label already holds this very picture.
  return zt::PictureDoesNotFit(name, picture.Width(), picture.Height(), filter, m_besides.pixels,
                               m_besides.pictures.contains(picture.SharedPicture()));
}

const Bitmap* CImagePS::PreviewImage() {
  if (!m_object || m_object->dataSource != sourceUserInput || !m_working) return nullptr;
  const int op = operation.selection;
  if (op <= 0) return &m_working->GetBitmap();
  if (!m_cache || m_cacheOperation != op || m_refresh) {
    // Typed numbers may lie outside the spin ranges, so they are limited here for the preview. The
    // page owns the returned bitmap, and the pointer goes stale when the cache or the working
    // picture is replaced.
    const int v = std::clamp(value.GetInt(), -127, 127);
    const int t = std::clamp(threshold.GetInt(), 5, 127);
    m_cache = ApplyImageFilter(m_working->GetBitmap(), op, v, t);
    m_cacheOperation = op;
  }
  return m_cache.get();
}

void CImagePS::OnOK() {
  CLabelObject& o = *m_object;
  StoreIfChanged(source, o.dataSource, SelectedSourceKind());
  // An empty selection is negative and is stored as 0, Original.
  StoreIfChanged(operation, o.imageFilter, std::max(operation.selection, 0));
  StoreIfChanged(filename, o.imagePath, filename.text);
  StoreIfChanged(value, o.imageFilterValue, value.GetInt());
  StoreIfChanged(threshold, o.imageThreshold, threshold.GetInt());
  m_prompt.SaveSettings();
  m_database.SaveToObject();
  if (m_imageChanged && m_working) {
    // The picture as it was chosen, its file's bytes with it, shared with the page.
    o.image = m_working->Clone();
    // A metafile's pixels only stand in for the bytes the label file keeps.
    o.image->SetStandsInForRawBytes(m_working->GetBitmap().GetType() == ImageType::Metafile && o.rawImageSize > 0);
  }
  // The filtered picture is made again only when the picture or its filter changed: one the label holds,
  // perhaps made by another program, stays.
  const bool filterChanged = m_imageChanged || operation.Changed() || value.Changed() || threshold.Changed();
  if (filterChanged) o.secondImage.reset();
  if (filterChanged && o.imageFilter > 0 && o.image) {
    // The other filters are run again because their numbers may have changed since the preview was
    // made. Grayscale has no numbers, so its cached picture is still right.
    if (o.imageFilter != filterGrayscale) {
      m_cache = ApplyImageFilter(o.image->GetBitmap(), o.imageFilter, o.imageFilterValue, o.imageThreshold);
      m_cacheOperation = o.imageFilter;
    }
    // Grayscale takes the preview's picture, when the preview made one for it.
    if (m_cache && m_cacheOperation == o.imageFilter)
      o.secondImage = std::make_unique<CLabelImage>(std::make_unique<Bitmap>(*m_cache));
  }
  StoreIfChanged(phantom, o.phantom, phantom.checked ? 1 : 0);
}

}  // namespace zt
