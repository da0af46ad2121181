#include "pages/object/image_page.h"

#include <algorithm>
#include <vector>

#include "model/label_image.h"
#include "model/label_limits.h"
#include "model/label_object.h"
#include "pages/object/image_filters.h"
#include "platform/core/path_info.h"
#include "platform/core/regular_file.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "view/acquire_image_dialog.h"
#include "view/image_open_dialog.h"

namespace zt {

namespace {

// Picture files are read whole up to this size; the bitmaps refuse larger pictures anyway.
constexpr uint64_t kMaxPictureFileBytes = uint64_t(512) << 20;

int32_t SourceEntryOfKind(int32_t kind) { return kind == sourcePrompt ? 2 : std::clamp(kind, 0, 1); }

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

PreviewSize FitPreview(int64_t w, int64_t h, int64_t W, int64_t H) {
  if (w < 1 || h < 1) return {};
  const int64_t byHeight = H * w / h;
  if (byHeight < W) return {static_cast<int32_t>(byHeight), static_cast<int32_t>(H)};
  return {static_cast<int32_t>(W), static_cast<int32_t>(W * h / w)};
}

int32_t CImagePS::SetObject(CLabelObject* object, int32_t nextPromptNumber, int32_t newObject) {
  m_object = object;
  m_nextPromptNumber = nextPromptNumber;
  m_newObject = newObject;
  m_working = object && object->image ? std::make_unique<Bitmap>(object->image->GetBitmap()) : nullptr;
  return 0;
}

bool CImagePS::OnInitDialog() {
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
  source.Select(SourceEntryOfKind(m_object->dataSource));
  operation.Select(m_object->imageFilter);
  m_shownOperation = operation.selection;
  filename.text = m_object->imagePath;
  filename.enabled = false;
  clipartButton.visible = false;
  valueSpin.SetRange(-127, 127);
  SetValue(m_object->imageFilterValue);
  thresholdSpin.SetRange(5, 127);
  SetThreshold(m_object->imageThreshold);
  // Everything starts hidden but the user-input group, which the call below shows for kind 0.
  ShowSourceControls(0);
  phantom.checked = m_object->phantom != 0;
  m_initialising = false;
  return true;
}

void CImagePS::SetValue(int v) {
  valueSpin.SetPos(v);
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
    if (!show) clipartButton.visible = false;
  }
}

void CImagePS::ShowSourceControls(int32_t previousKind) {
  const int32_t kind = SelectedSourceKind();
  ShowGroup(previousKind, false);
  ShowGroup(kind, true);
  if (kind == sourceUserInput) EnableFilterControls();
  m_shownKind = kind;
  m_repaint = true;
  NotifyChanged();
}

void CImagePS::OnDataSourceChanged() {
  if (m_initialising) return;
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
  if (operation.selection > 0 && m_working) {
    const std::string why = PictureDoesNotFit(filename.text, *m_working, operation.selection);
    if (!why.empty()) {
      ShowUserMessage(why, "Note", MB_OK | MB_ICONEXCLAMATION);
      operation.Select(m_shownOperation);
      EnableFilterControls();
      return;
    }
  }
  m_shownOperation = operation.selection;
  SetValue(32);
  SetThreshold(64);
  EnableFilterControls();
  m_repaint = true;
  NotifyChanged();
}

void CImagePS::OnRefresh() {
  m_refresh = true;
  m_repaint = true;
  NotifyChanged();
}

void CImagePS::ResetFilter() {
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
  const std::string name = dialog.GetFileName();
  m_folder = FolderOf(path);
  // A picture that cannot be read or decoded leaves the previous one and its name in place.
  std::vector<uint8_t> bytes;
  std::unique_ptr<Bitmap> picture;
  std::string why;
  const RegularFileError read = ReadRegularFile(path, kMaxPictureFileBytes, bytes);
  if (read == RegularFileError::none) picture = Bitmap::FromMemory(bytes, &why);
  // Chosen, it goes in without a filter.
  if (picture) {
    why = PictureDoesNotFit(name, *picture, 0);
    if (!why.empty()) picture.reset();
  }
  if (!picture) {
    ShowUserMessage("Unable to load the image \"" + name + "\"." + (why.empty() ? "" : " " + why), "Note",
                    MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  m_working = std::move(picture);
  filename.text = name;
  ResetFilter();
  if (m_working->GetType() == ImageType::Metafile) {
    // Its bytes go into the label file; one too large to keep counts as a file that cannot be opened.
    if (bytes.size() > kMaxRawMetafileBytes) {
      m_repaint = true;
      NotifyChanged();
      return;
    }
    m_object->rawImage = std::move(bytes);
    m_object->rawImageSize = static_cast<int32_t>(m_object->rawImage.size());
  }
  m_imageChanged = true;
  m_object->rotation = 0;
  m_repaint = true;
  NotifyChanged();
}

void CImagePS::OnAcquireImage() {
  CAcquireImageDlg dialog;
  dialog.SetImage(m_working.get());
  if (!dialog.DoModal()) return;
  // Ended with OK but holding no picture: nothing to take.
  if (!dialog.GetImage()) return;
  const std::string why = PictureDoesNotFit("", *dialog.GetImage(), 0);
  if (!why.empty()) {
    ShowUserMessage(why, "Note", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  filename.text.clear();
  ResetFilter();
  m_working = std::make_unique<Bitmap>(*dialog.GetImage());
  m_imageChanged = true;
  m_repaint = true;
  NotifyChanged();
}

std::string CImagePS::PictureDoesNotFit(const std::string& name, const Bitmap& picture, int32_t filter) const {
  const int64_t own = int64_t{picture.GetWidth()} * picture.GetHeight() * (filter > 0 ? 2 : 1);
  const int64_t total = m_pixelsBesides + own;
  if (total <= LabelFootprint::kMaxPixels) return {};
  const std::string which = (name.empty() ? std::string("The picture") : "The picture \"" + name + "\"") + " (" +
                            std::to_string(picture.GetWidth()) + " x " + std::to_string(picture.GetHeight()) +
                            " pixels)";
  const std::string filterName = ImageFilterName(filter);
  std::string why = filter > 0 ? which + " with the copy that its filter \"" + filterName + "\" keeps"
                               : which;
  why += " does not fit on the label: the pictures of a label hold at most " +
         Thousands(LabelFootprint::kMaxPixels) + " pixels together, and with " +
         (filter > 0 ? std::string("these") : std::string("it")) + " they would hold " + Thousands(total);
  if (m_pixelsBesides > 0) why += " (the label's other pictures hold " + Thousands(m_pixelsBesides) + ")";
  return why + ".";
}

const Bitmap* CImagePS::PreviewImage() {
  if (!m_object || m_object->dataSource != sourceUserInput || !m_working) return nullptr;
  const int op = operation.selection;
  if (op <= 0) return m_working.get();
  if (!m_cache || m_cacheOperation != op || m_refresh) {
    const int v = std::clamp(value.GetInt(), -127, 127);
    const int t = std::clamp(threshold.GetInt(), 5, 127);
    m_cache = ApplyImageFilter(*m_working, op, v, t);
    m_cacheOperation = op;
  }
  return m_cache.get();
}

void CImagePS::OnOK() {
  CLabelObject& o = *m_object;
  o.dataSource = SelectedSourceKind();
  o.imageFilter = std::max(operation.selection, 0);
  o.imagePath = filename.text;
  o.imageFilterValue = value.GetInt();
  o.imageThreshold = threshold.GetInt();
  m_prompt.SaveSettings();
  m_database.SaveToObject();
  if (m_imageChanged && m_working) {
    o.image = std::make_unique<CLabelImage>(std::make_unique<Bitmap>(*m_working));
    // A metafile's pixels only stand in for the bytes the label file keeps.
    if (m_working->GetType() == ImageType::Metafile && o.rawImageSize > 0) o.image->SetStandsInForRawBytes(true);
  }
  o.secondImage.reset();
  if (o.imageFilter > 0 && o.image) {
    if (o.imageFilter != filterGrayscale) {
      m_cache = ApplyImageFilter(o.image->GetBitmap(), o.imageFilter, o.imageFilterValue, o.imageThreshold);
      m_cacheOperation = o.imageFilter;
    }
    // Grayscale takes the preview's picture, when the preview made one for it.
    if (m_cache && m_cacheOperation == o.imageFilter)
      o.secondImage = std::make_unique<CLabelImage>(std::make_unique<Bitmap>(*m_cache));
  }
  o.phantom = phantom.checked ? 1 : 0;
}

}  // namespace zt
