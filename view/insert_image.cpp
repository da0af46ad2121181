// Images entering a label: the file chosen for a new image object, and Insert > Image From Scanner or Camera,
// From Database and Prompt at print time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/label_image.h"
#include "model/label_limits.h"
#include "platform/core/program_folder.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "render/objects/image_file.h"
#include "resources/command_ids.h"
#include "view/acquire_image_dialog.h"
#include "view/data_link_adoption.h"
#include "view/image_open_dialog.h"
#include "view/label_view.h"
#include "view/toolbox_item_rows.h"

namespace zt {

namespace {

// A picture file is read whole up to the bitmaps' own limit; a metafile is kept with the label only up to
// kMaxRawMetafileBytes, as the raw copy the label file stores.
constexpr uint64_t kMaxImageFileBytes = uint64_t(512) << 20;
constexpr uint64_t kMaxRawMetafileBytes = uint64_t(64) << 20;

const char* ImageFolderName(int32_t kind, int32_t imageFolder) {
  if (imageFolder == 2) return "\\Rfidlogos\\";
  return kind == kKindSignHeader ? "\\headers\\" : "\\Images\\";
}

// An inch-square image object whose picture comes from elsewhere at print time.
std::unique_ptr<CLabelObject> NewSquareImageObject(int32_t left, int32_t top, int32_t dataSource) {
  auto object = std::make_unique<CLabelObject>();
  object->kind = kindImage;
  object->left = left;
  object->top = top;
  object->width = 1440;
  object->height = 1440;
  object->keepAspect = 1;
  object->dataSource = dataSource;
  return object;
}

}  // namespace

void CLabelView::RegisterInsertImageCommands() {
  OnCommand(ID_INSERT_IMAGE_FROM_SCANNER, [this] { OnInsertImageFromScanner(); });
  OnCommand(ID_INSERT_IMAGE_FROM_DATABASE, [this] { OnInsertImageFromDatabase(); });
  OnCommand(ID_INSERT_IMAGE_PROMPT, [this] { OnInsertImagePrompt(); });
  // Always enabled.
  for (uint32_t id : {ID_INSERT_IMAGE_FROM_SCANNER, ID_INSERT_IMAGE_FROM_DATABASE, ID_INSERT_IMAGE_PROMPT})
    OnUpdateCommand(id, [](CCmdUI&) {});
}

bool CLabelView::InsertImageInRect(CLabelObject& object, int32_t imageFolder) {
  CMyOpenDlg dialog(imageFolder != 0 ? 1 : 0);
  dialog.m_initialFolder = ProgramFolderPath(ImageFolderName(object.kind, imageFolder));
  if (!dialog.DoModal()) {
    DropLastUndoSnapshot();
    return false;
  }
  // The whole path: the name alone would not find the file again from another folder.
  object.imagePath = dialog.GetPathName();
  object.image.reset();
  // One read serves the picture and its raw copy, so the two cannot differ. The object is not in the label yet:
  // it comes with its picture, which it shares with the objects that hold the same file's picture.
  std::vector<uint8_t> metafile;
  std::string why;
  std::unique_ptr<CLabelImage> picture =
      ReadChosenPicture(dialog.GetPathName(), kMaxImageFileBytes, metafile, why, State());
  if (picture && metafile.size() > kMaxRawMetafileBytes) {
    picture.reset();
    why = "the metafile is larger than the " + std::to_string(kMaxRawMetafileBytes >> 20) + " MB a label keeps";
  }
  // A file that gives no picture places no empty image: the user learns why at once, not when the label prints.
  if (!picture) {
    ShowUserMessage("Unable to load the image \"" + object.imagePath + "\": " + why + ".", "Note",
                    MB_OK | MB_ICONEXCLAMATION);
    DropLastUndoSnapshot();
    return false;
  }
  LabelFootprint added{1, 0};
  added.AddImage(picture.get());
  if (!LabelTakes(added)) {
    DropLastUndoSnapshot();
    return false;
  }
  if (!metafile.empty()) {
    // The metafile's own bytes are what the label file keeps; the pixels only stand in for them.
    object.rawImage = std::move(metafile);
    object.rawImageSize = static_cast<int32_t>(object.rawImage.size());
  }
  object.image = std::move(picture);
  if (object.kind == kKindSignHeader) object.kind = kindImage;
  return true;
}

void CLabelView::OnInsertImageFromScanner() {
  const Bitmap placeholder(20, 20);
  CAcquireImageDlg dialog;
  dialog.SetImage(&placeholder);
  if (!dialog.DoModal()) return;
  auto object = std::make_unique<CLabelObject>();
  object->kind = kindImage;
  object->width = 1440;
  object->height = 1440;
  if (const Bitmap* picture = dialog.GetImage()) {
    object->image = std::make_unique<CLabelImage>(std::make_unique<Bitmap>(*picture));
    if (picture->GetWidth() > 0) {
      object->height = static_cast<int32_t>(int64_t{picture->GetHeight()} * 1440 / picture->GetWidth());
      object->keepAspect = 1;
    }
  }
  AddNewImageObject(std::move(object));
}

void CLabelView::OnInsertImageFromDatabase() {
  const int32_t r1 = m_random(), r2 = m_random();
  auto object = NewSquareImageObject(288 + r1 % 1440, -1728 - r2 % 1440, sourceDatabase);
  if (const CConnectionRecord* source = LabelDataSource(State())) {
    object->connection.CopyFrom(*source);
    object->connection.fieldTextInUse = 1;
  }
  AddNewImageObject(std::move(object));
}

void CLabelView::OnInsertImagePrompt() {
  const int32_t r1 = m_random(), r2 = m_random();
  auto object = NewSquareImageObject(72 + r1 % 1440, -1440 - r2 % 1440, sourcePrompt);
  AddNewImageObject(std::move(object));
}

void CLabelView::AddNewImageObject(std::unique_ptr<CLabelObject> object) {
  LabelFootprint added;
  added.AddObject(*object);
  if (!LabelTakes(added)) return;
  if (EditNewImageProperties(object.get()) == 1) return;
  SaveUndoSnapshot(UndoHistory::kViewCurrent);
  LabelState& label = State();
  label.objects.push_back(std::move(object));
  label.currentObject = static_cast<int32_t>(label.objects.size()) - 1;
  SelectTool(toolSelect, 13);
  UpdateBarsFromSelection();
}

}  // namespace zt
