/*
 * Drives the image page and the image dimension page without a user: the page tests build a label
 * object in memory, open a page on it, set controls, call the handlers directly and compare the
 * controls and the object. The file and scan dialogs are answered by scoped runners, and messages
 * go to a recorder. A chosen picture or filter is worked on in the page and reaches the object's
 * pictures at OnOK, so several tests look at both sides of that call. Tests about room and sharing
 * use pictures of known pixel counts to come right up to the label's limit.
 */
#include "pages/object/image_page.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/label_image.h"
#include "model/label_limits.h"
#include "model/label_object.h"
#include "model/label_state.h"
#include "pages/object/image_dimension_page.h"
#include "pages/object/image_filters.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "platform/graphics/metafile_samples_testing.h"
#include "testsupport/temp_folder.h"
#include "view/acquire_image_dialog.h"
#include "view/image_open_dialog.h"

namespace zt {
namespace {

// Every pixel has the same colour, so a test may read whichever pixel it likes and still know the
// value a filter started from.
std::unique_ptr<CLabelImage> Picture(int w, int h, Color c) {
  auto bitmap = std::make_unique<Bitmap>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bitmap->SetPixel(x, y, c);
  return std::make_unique<CLabelImage>(std::move(bitmap));
}

// The picture is 4 x 2, and later tests rely on that: a width of 4 means the picture was not
// replaced, and its 8 pixels enter the label's totals. The colour has three different channels,
// with blue at 0 to show clamping.
std::unique_ptr<CLabelObject> ImageObject() {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindImage;
  o->image = Picture(4, 2, Color(200, 100, 0));
  return o;
}

// Opens a page in the order it needs, the object first and then OnInitDialog, which reads it. The
// page works on the caller's object, so the object must outlive this struct. No label is set here;
// tests that need one call SetLabel before they choose a picture.
struct OpenPage {
  explicit OpenPage(CLabelObject& o, int32_t newObject = 0) {
    page.SetObject(&o, 7, newObject);
    page.OnInitDialog();
  }
  CImagePS page;
};

// The third argument of SetObject decides whether the source list is offered. The second page is
// opened on the same object with 0, so the difference can come only from that argument and not
// from the object's data.
TEST(ImagePage, NewObjectHasNoSourceList) {
  const auto made = ImageObject();
  CLabelObject& o = *made;
  OpenPage p(o, 1);
  EXPECT_FALSE(p.page.source.visible);
  EXPECT_FALSE(p.page.sourceLabel.visible);
  EXPECT_EQ(p.page.source.selection, 0);
  EXPECT_TRUE(p.page.fileButton.visible);
  OpenPage existing(o, 0);
  EXPECT_TRUE(existing.page.source.visible);
}

TEST(ImagePage, SourceSwitchesShowTheirGroups) {
  const auto made = ImageObject();
  CLabelObject& o = *made;
  o.dataSource = sourcePrompt;
  OpenPage p(o);
  EXPECT_EQ(p.page.source.selection, 2);
  // Opening shows the user-input group as if it were the previous kind; the window then follows the kind.
  p.page.ShowSourceControls(sourceUserInput);
  EXPECT_TRUE(p.page.promptChild.visible);
  EXPECT_FALSE(p.page.fileButton.visible);
  // The list entries map to kinds as 0 user input, 1 database and 2 prompt. The page opened on
  // entry 2, so the order 1, 0, 2 makes each step a real change and returns to where it began.
  struct Step {
    int entry;
    int32_t kind;
    bool prompt, database, user;
  } steps[] = {{1, sourceDatabase, false, true, false},
               {0, sourceUserInput, false, false, true},
               {2, sourcePrompt, true, false, false}};
  for (const Step& s : steps) {
    p.page.source.Select(s.entry);
    // The handler is called by hand after the selection. The object's dataSource must already hold
    // the new kind afterwards, before any OnOK.
    p.page.OnDataSourceChanged();
    EXPECT_EQ(o.dataSource, s.kind) << "stored at once";
    EXPECT_EQ(p.page.promptChild.visible, s.prompt) << s.entry;
    EXPECT_EQ(p.page.databaseChild.visible, s.database) << s.entry;
    EXPECT_EQ(p.page.fileButton.visible, s.user) << s.entry;
    EXPECT_EQ(p.page.operation.visible, s.user) << s.entry;
    EXPECT_FALSE(p.page.clipartButton.visible);
  }
}

TEST(ImagePage, OperationChoiceResetsValuesAndEnablesItsControls) {
  const auto made = ImageObject();
  CLabelObject& o = *made;
  // Both numbers differ from the 32 and 64 that a choice sets, so the reset in the loop below is
  // visible. Opening alone must show the stored 90.
  o.imageFilterValue = 90;
  o.imageThreshold = 10;
  OpenPage p(o);
  EXPECT_EQ(p.page.value.GetInt(), 90);
  // Entries 2 and 3 take the value with its spin control, entry 4 takes the threshold, and entries
  // 0 and 1 take neither. Both numbers are reset in every case, including where their controls are
  // disabled.
  struct Case {
    int op;
    bool value, threshold;
  } cases[] = {{0, false, false}, {1, false, false}, {2, true, false}, {3, true, false}, {4, false, true}};
  for (const Case& c : cases) {
    p.page.operation.Select(c.op);
    p.page.OnFilterOperationChanged();
    EXPECT_EQ(p.page.value.GetInt(), 32);
    EXPECT_EQ(p.page.threshold.GetInt(), 64);
    EXPECT_EQ(p.page.value.enabled, c.value) << c.op;
    EXPECT_EQ(p.page.valueSpin.enabled, c.value) << c.op;
    EXPECT_EQ(p.page.threshold.enabled, c.threshold) << c.op;
  }
  p.page.operation.Select(filterBrightness);
  p.page.OnFilterOperationChanged();
  const Bitmap* preview = p.page.PreviewImage();
  ASSERT_TRUE(preview);
  // Brightness adds the reset value 32 to each channel: 200, 100, 0 becomes 232, 132, 32.
  EXPECT_EQ(preview->GetPixel(0, 0).GetValue(), Color(232, 132, 32).GetValue());
  // A typed value follows only on Refresh.
  p.page.value.SetInt(-20);
  EXPECT_EQ(p.page.PreviewImage()->GetPixel(0, 0).GetValue(), Color(232, 132, 32).GetValue());
  p.page.OnRefresh();
  // With -20 the channels become 180 and 80, while blue would be -20 and stops at 0.
  EXPECT_EQ(p.page.PreviewImage()->GetPixel(0, 0).GetValue(), Color(180, 80, 0).GetValue());
}

TEST(ImagePage, OkStoresTheFilterAndItsPicture) {
  // Painted says whether the preview was asked for before OK, and filtered whether a second
  // picture is expected. Grayscale has its copy only when the preview was painted; brightness,
  // contrast and edge detection get theirs at OK without it. The original never has one, even
  // after painting.
  struct Case {
    int op;
    bool painted;
    bool filtered;
  } cases[] = {{filterOriginal, true, false},   {filterGrayscale, true, true}, {filterGrayscale, false, false},
               {filterBrightness, false, true}, {filterContrast, false, true}, {filterEdgeDetect, false, true}};
  for (const Case& c : cases) {
    const auto made = ImageObject();
    CLabelObject& o = *made;
    // A leftover 1 x 1 picture stands in the object beforehand. OK must remove or replace it, so a
    // case without a filtered copy expects null here, not the old picture.
    o.secondImage = Picture(1, 1, Color(1, 2, 3));
    // Another filter than the one chosen below, so that the choice is a change.
    o.imageFilter = (c.op + 1) % 5;
    OpenPage p(o);
    p.page.operation.Select(c.op);
    p.page.OnFilterOperationChanged();
    // Called for its effect, not its result: asking for the preview is what painting the page
    // does.
    if (c.painted) p.page.PreviewImage();
    p.page.phantom.checked = true;
    p.page.OnOK();
    EXPECT_EQ(o.imageFilter, c.op);
    EXPECT_EQ(o.phantom, 1);
    ASSERT_EQ(o.secondImage != nullptr, c.filtered) << c.op << " painted " << c.painted;
    if (c.filtered) {
      // 32 and 64 are the numbers that choosing an operation sets, so the expected picture uses
      // them and not anything stored in the object. Pixel (1, 1) lies inside the 4 x 2 picture but
      // outside the leftover one.
      auto expected = ApplyImageFilter(o.image->GetBitmap(), c.op, 32, 64);
      EXPECT_EQ(o.secondImage->Pixel(1, 1).GetValue(), expected->GetPixel(1, 1).GetValue()) << c.op;
    }
  }
}

TEST(ImagePage, TypedValuesAreStoredAsTyped) {
  const auto made = ImageObject();
  CLabelObject& o = *made;
  OpenPage p(o);
  p.page.operation.Select(filterContrast);
  p.page.OnFilterOperationChanged();
  // 300 is stored without being clamped, and a second picture is still made although the contrast
  // filter has no effect at that value.
  p.page.value.SetInt(300);
  p.page.OnOK();
  EXPECT_EQ(o.imageFilterValue, 300);
  // Out of range: the picture drawn over white, unchanged.
  EXPECT_EQ(o.secondImage->Pixel(0, 0).GetValue(), Color(200, 100, 0).GetValue());
}

// Answers the file dialog with the path in chosen and reports OK. The path is read when the dialog
// runs, so Choose has to come before OnSelectImageFromFile and can be called again for the next
// file. The runner is declared last and is therefore destroyed first, before the members it reads.
class ImagePageFiles : public ::testing::Test {
 protected:
  void Choose(const std::string& name) { chosen = folder / name; }
  testing::TempFolder folder;
  std::string chosen;
  CScopedDialogRunner<CMyOpenDlg> open{[this](CMyOpenDlg& d) {
    d.m_pathName = chosen;
    return true;
  }};
};

TEST_F(ImagePageFiles, MetafileBytesStayUntilSaved) {
  const std::vector<uint8_t> emf = testing::SampleEmf(2000, 1000);
  std::ofstream(folder / "logo.emf", std::ios::binary).write(reinterpret_cast<const char*>(emf.data()), emf.size());
  ASSERT_TRUE(Bitmap(3, 5).Save(folder / "photo.png", "image/png"));
  const auto made = ImageObject();
  CLabelObject& o = *made;
  // The rotation of 90 and the Grayscale choice further down are there to be undone: choosing a
  // file sets the rotation to 0 and the operation back to the original.
  o.rotation = 90;
  OpenPage p(o);
  p.page.operation.Select(filterGrayscale);
  Choose("logo.emf");
  p.page.OnSelectImageFromFile();
  EXPECT_EQ(p.page.filename.text, folder / "logo.emf") << "the whole path";
  EXPECT_EQ(p.page.operation.selection, filterOriginal);
  // The metafile's bytes and their size are in the object as soon as the file is chosen, before
  // OnOK. The picture and its path, by contrast, are checked after OnOK.
  EXPECT_EQ(o.rawImage, emf);
  EXPECT_EQ(o.rawImageSize, static_cast<int32_t>(emf.size()));
  EXPECT_EQ(o.rotation, 0);
  EXPECT_EQ(p.page.RememberedFolder(), folder.path() + "/");
  Choose("photo.png");
  p.page.OnSelectImageFromFile();
  EXPECT_EQ(o.rawImage, emf) << "a later picture leaves the bytes";
  p.page.OnOK();
  EXPECT_EQ(o.imagePath, folder / "photo.png");
  ASSERT_TRUE(o.image);
  EXPECT_EQ(o.image->Width(), 3);
}

TEST_F(ImagePageFiles, UndecodablePictureKeepsThePreviousOne) {
  std::ofstream(folder / "broken.jpg") << "no picture here";
  const auto made = ImageObject();
  CLabelObject& o = *made;
  o.imagePath = "old.png";
  OpenPage p(o);
  // The recorder must be in place before the file is chosen, because the failure is reported from
  // inside that handler.
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  Choose("broken.jpg");
  p.page.OnSelectImageFromFile();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "Unable to load the image \"" + (folder / "broken.jpg") + "\": the file is not a picture.");
  EXPECT_EQ(p.page.filename.text, "old.png");
  EXPECT_FALSE(p.page.ImageChanged());
  // OK after a failed choice must not empty the object: the 4 pixel wide picture and the old path
  // both stay.
  p.page.OnOK();
  ASSERT_TRUE(o.image);
  EXPECT_EQ(o.image->Width(), 4);
  EXPECT_EQ(o.imagePath, "old.png");
}

TEST(ImagePage, AcquiredPictureReplacesTheWorkingOne) {
  const auto made = ImageObject();
  CLabelObject& o = *made;
  o.imagePath = "old.png";
  OpenPage p(o);
  int runs = 0;
  int width = 0;
  CScopedDialogRunner<CAcquireImageDlg> scan([&](CAcquireImageDlg& d) {
    ++runs;
    EXPECT_EQ(d.GetImage()->GetWidth(), 4) << "starts from the working picture";
    // While width is 0 the dialog hands over no picture yet still returns true, which tests OK
    // without a scan. The second run gives a 9 x 3 picture. It again starts from the picture 4
    // pixels wide, since the first run changed nothing.
    d.ReplaceImage(width ? std::make_unique<Bitmap>(width, 3) : nullptr);
    return true;
  });
  p.page.OnAcquireImage();  // OK without a picture: nothing changes
  EXPECT_EQ(p.page.filename.text, "old.png");
  EXPECT_FALSE(p.page.ImageChanged());
  width = 9;
  p.page.OnAcquireImage();
  EXPECT_EQ(runs, 2);
  // A scanned picture comes from no file, so the old name is cleared as soon as it is taken, while
  // the object gets the picture at OnOK.
  EXPECT_EQ(p.page.filename.text, "");
  p.page.OnOK();
  EXPECT_EQ(o.image->Width(), 9);
}

// A picture must fit beside the label's other pictures where it is chosen (file, scan, filter), and the message
// names the picture and the filter; what was there stays.
TEST_F(ImagePageFiles, APictureOrFilterBeyondTheLabelsPixelsIsRefusedWhereItIsChosen) {
  // The pictures hold 120 and 80 pixels. The messages' totals follow from them: 35,999,900 + 120 =
  // 36,000,020 for the large one, and 35,999,900 + 2 x 80 = 36,000,060 for the small one with its
  // filtered copy. The 8 pixels of the picture being replaced are not counted.
  ASSERT_TRUE(Bitmap(12, 10).Save(folder / "big.png", "image/png"));
  ASSERT_TRUE(Bitmap(10, 8).Save(folder / "small.png", "image/png"));
  const auto made = ImageObject();
  CLabelObject& o = *made;
  o.imagePath = "old.png";
  OpenPage p(o);
  // Room for 100 pixels more: 120 do not fit, 80 do, but not twice.
  p.page.SetPixelsBesides(LabelFootprint::kMaxPixels - 100);
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  const std::string room = " (the label's other pictures hold 35,999,900).";
  struct Step {
    const char* what;
    std::function<void()> act;
    std::string says;  // empty: taken without a word
    std::string filename;
    int32_t operation;
  };
  CScopedDialogRunner<CAcquireImageDlg> scan([&](CAcquireImageDlg& d) {
    d.ReplaceImage(std::make_unique<Bitmap>(12, 10));
    return true;
  });
  // The steps share one page and build on each other. The refused file and scan must leave
  // old.png, the third step puts small.png in place, and the fourth filters that picture, so the
  // order cannot be changed.
  const Step steps[] = {
      {"a file too large",
       [&] {
         Choose("big.png");
         p.page.OnSelectImageFromFile();
       },
       "Unable to load the image \"" + (folder / "big.png") + "\". The picture \"" + (folder / "big.png") +
           "\" (12 x 10 pixels) does not fit on the label: "
       "the pictures of a label hold at most 36,000,000 pixels together, and with it they would hold 36,000,020" +
           room,
       "old.png", 0},
      {"a scan too large", [&] { p.page.OnAcquireImage(); },
       "The picture (12 x 10 pixels) does not fit on the label: the pictures of a label hold at most 36,000,000 "
       "pixels together, and with it they would hold 36,000,020" +
           room,
       "old.png", 0},
      {"a file that fits",
       [&] {
         Choose("small.png");
         p.page.OnSelectImageFromFile();
       },
       "", folder / "small.png", 0},
      {"a filter whose copy does not fit",
       [&] {
         p.page.operation.Select(filterGrayscale);
         p.page.OnFilterOperationChanged();
       },
       "The picture \"" + (folder / "small.png") +
           "\" (10 x 8 pixels) with the copy that its filter \"Grayscale\" keeps does not fit on "
       "the label: the pictures of a label hold at most 36,000,000 pixels together, and with these they would hold "
       "36,000,060" +
           room,
       folder / "small.png", filterOriginal},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    messages.shown.clear();
    step.act();
    if (step.says.empty()) {
      // The streamed text is evaluated only when the expectation fails, so front() is never called
      // on an empty list.
      EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    } else {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].text, step.says);
    }
    EXPECT_EQ(p.page.filename.text, step.filename);
    EXPECT_EQ(p.page.operation.selection, step.operation);
  }
  // With room for both copies the filter is taken, and OK keeps them.
  p.page.SetPixelsBesides(LabelFootprint::kMaxPixels - 160);
  messages.shown.clear();
  p.page.operation.Select(filterGrayscale);
  p.page.OnFilterOperationChanged();
  EXPECT_TRUE(messages.shown.empty());
  // Grayscale keeps a copy at OK only if the preview was painted, so without this call secondImage
  // would be missing below.
  p.page.PreviewImage();
  p.page.OnOK();
  ASSERT_TRUE(o.image && o.secondImage);
  EXPECT_EQ(o.image->Width(), 10);
}

// One logo chosen on the Image page of 37 objects of a label is one picture: each object shares the picture of
// the file's bytes that the label holds already, so the label keeps and counts 1,000,000 pixels where 37 copies
// would be more than a label's pictures may hold; each keeps the file's bytes as they were. A file of other bytes
// is a picture of its own.
TEST_F(ImagePageFiles, AFileChosenOnTheImagePagesOfManyObjectsIsOnePicture) {
  // The encoded bytes are kept in memory and written to the file unchanged, so that each object's
  // source bytes can be compared with them later.
  std::vector<uint8_t> logo;
  Bitmap drawn(1000, 1000);
  for (int y = 0; y < 1000; ++y)
    for (int x = 0; x < 1000; ++x) drawn.SetPixel(x, y, Color(uint8_t(x * 7 % 60), uint8_t(y * 5 % 60), 0));
  ASSERT_TRUE(drawn.Encode("image/png", logo));
  std::ofstream(folder / "logo.png", std::ios::binary).write(reinterpret_cast<const char*>(logo.data()), logo.size());
  ASSERT_TRUE(Bitmap(30, 20).Save(folder / "other.png", "image/png"));
  LabelState label;
  for (int i = 0; i < 37; ++i) label.objects.push_back(ImageObject());
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  // Each object gets a page of its own that is closed again before the next, so sharing has to be
  // found through the label passed to SetLabel and cannot come from something the page remembers.
  auto chooseOn = [&](CLabelObject& o, const char* file) {
    CImagePS page;
    page.SetObject(&o, 7, 0);
    page.SetLabel(&label);
    page.OnInitDialog();
    Choose(file);
    page.OnSelectImageFromFile();
    page.OnOK();
  };
  for (size_t i = 0; i < label.objects.size(); ++i) {
    SCOPED_TRACE(i);
    chooseOn(*label.objects[i], "logo.png");
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    EXPECT_EQ(label.objects[i]->imagePath, folder / "logo.png");
  }
  // SharedPicture serves as the picture's identity: equal pointers mean one picture in memory,
  // which is stricter than equal pixels.
  const void* picture = label.objects.front()->image->SharedPicture();
  for (const auto& o : label.objects) {
    EXPECT_EQ(o->image->SharedPicture(), picture);
    EXPECT_TRUE(std::ranges::equal(o->image->SourceBytes(), logo)) << "kept as the file gave it";
  }
  EXPECT_EQ(LabelFootprint::Of(label).pixels, 1000000);
  EXPECT_EQ(LabelFootprint::ExcessOf(label), "");

  chooseOn(*label.objects[5], "other.png");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_NE(label.objects[5]->image->SharedPicture(), picture);
  // The other 36 objects still share the logo, which counts once, and the new picture adds 30 x 20
  // = 600.
  EXPECT_EQ(LabelFootprint::Of(label).pixels, 1000000 + 600);
}

// A label file keeps its pictures as PNG files: a JPEG chosen again after the label was saved and opened is the
// picture the label holds of it all the same; another JPEG is a picture of its own.
TEST_F(ImagePageFiles, AJpegWhosePictureTheLabelHoldsAsPngIsThatPicture) {
  // The blue channel is the only difference between the two photos. The red and green ramps end at
  // 178 and 177, so they do not wrap around in a byte.
  auto jpeg = [](uint8_t blue) {
    Bitmap b(90, 60);
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 90; ++x) b.SetPixel(x, y, Color(uint8_t(x * 2), uint8_t(y * 3), blue));
    std::vector<uint8_t> bytes;
    b.Encode("image/jpeg", bytes);
    return bytes;
  };
  const std::vector<uint8_t> photo = jpeg(0), other = jpeg(200);
  std::ofstream(folder / "photo.jpg", std::ios::binary).write(reinterpret_cast<const char*>(photo.data()), photo.size());
  std::ofstream(folder / "other.jpg", std::ios::binary).write(reinterpret_cast<const char*>(other.data()), other.size());
  const auto decoded = CLabelImage::Decode(std::span<const uint8_t>(photo));
  ASSERT_TRUE(decoded);
  // PNG loses nothing, so the label's picture has the very pixels the JPEG decodes to although the
  // files' bytes differ. A comparison of file bytes alone could not find the match expected below.
  const std::optional<std::vector<uint8_t>> png = decoded->EncodePng();
  ASSERT_TRUE(png);
  LabelState label;
  label.objects.push_back(ImageObject());
  label.objects.back()->image = CLabelImage::Decode(std::span<const uint8_t>(*png));
  label.objects.push_back(ImageObject());
  CLabelObject& chosen = *label.objects.back();
  const struct {
    const char* file;
    bool shared;
  } cases[] = {{"photo.jpg", true}, {"other.jpg", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    OpenPage p(chosen);
    p.page.SetLabel(&label);
    Choose(c.file);
    p.page.OnSelectImageFromFile();
    p.page.OnOK();
    ASSERT_TRUE(chosen.image);
    EXPECT_EQ(chosen.image->SharedPicture() == label.objects.front()->image->SharedPicture(), c.shared);
    // A shared picture counts 90 x 60 = 5,400 pixels once; two separate ones make 10,800. The
    // second case starts with the object still sharing the first photo, so it also shows that
    // choosing another file ends the sharing.
    EXPECT_EQ(LabelFootprint::Of(label).pixels, c.shared ? 90 * 60 : 2 * 90 * 60);
  }
}

// Where the label's other pictures leave no room, the picture another object holds can still be chosen, but not a
// filter's copy of it; a picture of its own does not fit.
TEST_F(ImagePageFiles, APictureTheLabelHoldsAlreadyTakesNoRoomButItsFiltersCopyDoes) {
  std::vector<uint8_t> png;
  ASSERT_TRUE(Bitmap(10, 10).Encode("image/png", png));
  std::ofstream(folder / "held.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  ASSERT_TRUE(Bitmap(10, 11).Save(folder / "new.png", "image/png"));
  LabelState label;
  label.objects.push_back(ImageObject());
  label.objects.back()->image = CLabelImage::Decode(std::span<const uint8_t>(png));
  // A picture filling the label's pixels but for the 100 of the one above and the 8 of the object edited below.
  auto filler = std::make_unique<CLabelObject>();
  filler->kind = kindImage;
  // 5016 x 7177 is 35,999,832 pixels. With the held picture's 100 the other objects have
  // 35,999,932, which leaves 68. Neither the 110 pixels of new.png nor a 100 pixel filtered copy
  // fits, whereas sharing the held picture adds nothing.
  filler->image = CLabelImage::Create(5016, 7177);
  ASSERT_TRUE(filler->image);
  label.objects.push_back(std::move(filler));
  label.objects.push_back(ImageObject());
  CLabelObject& edited = *label.objects.back();
  ASSERT_LE(LabelFootprint::Of(label).pixels, LabelFootprint::kMaxPixels);
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  OpenPage p(edited);
  p.page.SetLabel(&label);
  struct Step {
    const char* file;  // chosen, or null for Grayscale on what was chosen
    bool taken;
  } steps[] = {{"new.png", false}, {"held.png", true}, {nullptr, false}};
  // The filter step must follow held.png: it tests a copy of the picture that was just taken for
  // free. Its refusal sets the operation back to the original and keeps the shared picture.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.file ? step.file : "Grayscale");
    messages.shown.clear();
    if (step.file) {
      Choose(step.file);
      p.page.OnSelectImageFromFile();
      EXPECT_EQ(p.page.filename.text == folder / step.file, step.taken);
    } else {
      p.page.operation.Select(filterGrayscale);
      p.page.OnFilterOperationChanged();
      EXPECT_EQ(p.page.operation.selection, step.taken ? filterGrayscale : filterOriginal);
    }
    EXPECT_EQ(messages.shown.empty(), step.taken);
    // The second condition matters when the expectation above has failed: it did not stop the
    // test, and front() on an empty list would be undefined.
    if (!step.taken && !messages.shown.empty()) {
      EXPECT_NE(messages.shown.front().text.find("does not fit on the label"), std::string::npos)
          << messages.shown.front().text;
    }
  }
  p.page.OnOK();
  EXPECT_EQ(edited.image->SharedPicture(), label.objects.front()->image->SharedPicture());
  EXPECT_EQ(LabelFootprint::ExcessOf(label), "");
}

TEST(ImagePage, PreviewKeepsTheAspectTouchingTopAndLeft) {
  // The side that meets the box first sets the scale: 200 x 100 in a square of 100 is halved to
  // 100 x 50. A picture without width gives 0 x 0 and no division by zero. In the last case the
  // height is 100000 / 30000 = 3.33 and becomes 3.
  struct Case {
    int w, h, W, H, outW, outH;
  } cases[] = {{200, 100, 100, 100, 100, 50},
               {100, 200, 100, 100, 50, 100},
               {0, 5, 10, 10, 0, 0},
               {30000, 1, 100000, 100000, 100000, 3}};
  for (const Case& c : cases) {
    const PreviewSize s = FitPreview(c.w, c.h, c.W, c.H);
    EXPECT_EQ(s.width, c.outW);
    EXPECT_EQ(s.height, c.outH);
  }
}

TEST(ImageDimensionPage, AspectBoxFollowsTheRotationAndIsStoredAnyway) {
  const auto made = ImageObject();
  CLabelObject& o = *made;
  o.width = 1440;
  o.height = -720;
  o.keepAspect = 1;
  CImagePropertiesPS page;
  page.SetObject(&o, 0, 0);
  // Set between SetObject and OnInitDialog, as the registered page maker does, so that opening can
  // already hide the rotation controls.
  page.m_rotationOwnPage = 1;
  page.OnInitDialog();
  EXPECT_FALSE(page.rotation.visible);
  EXPECT_TRUE(page.keepAspect.checked);
  o.rotationChoice = 90;
  // The rotation is changed behind this page's back, as another page would do it. OnSetActive has
  // to read rotationChoice again each time the page is shown: 90 disables the box, and 0 enables
  // it again.
  page.OnSetActive();
  EXPECT_FALSE(page.keepAspect.enabled);
  page.keepAspect.checked = false;
  page.OnOK();
  EXPECT_EQ(o.keepAspect, 0) << "stored while disabled";
  o.rotationChoice = 0;
  page.OnSetActive();
  EXPECT_TRUE(page.keepAspect.enabled);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// The database child in image-path mode lists the table's fields and writes the chosen one at OK.
TEST(ImagePage, DatabaseChildWritesTheChosenFieldAsThePath) {
  testing::TempFolder folder;
  const std::string path = folder / "pictures.mdb";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE Pics (Code TEXT, Picture TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
  // The table is complete and the handle closed before the page opens the same file through its
  // connection string.
  sqlite3_close(db);
  const auto made = ImageObject();
  CLabelObject& o = *made;
  o.dataSource = sourceDatabase;
  o.connection.connectionString = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path;
  o.connection.tableName = "Pics";
  o.connection.fieldTextInUse = 0;  // a single field
  OpenPage p(o);
  EXPECT_TRUE(p.page.databaseChild.visible);
  EXPECT_FALSE(p.page.promptChild.visible);
  CDatabaseDlg& child = p.page.DatabaseChild();
  EXPECT_EQ(child.Mode(), CDatabaseDlg::kImagePath);
  ASSERT_EQ(child.FieldRows(), (std::vector<std::string>{"Code", "Picture"}));
  // Rows count from 0 in the order of the table's columns, so 1 is Picture. The choice stays in
  // the child until the page's own OnOK stores the name, the bracketed field text and the flag
  // that this text is in use.
  child.SelectRow(1);
  p.page.OnOK();
  EXPECT_EQ(o.dataSource, sourceDatabase);
  EXPECT_EQ(o.connection.fieldName, "Picture");
  EXPECT_EQ(o.connection.fieldText, "[[Picture]]");
  EXPECT_EQ(o.connection.fieldTextInUse, 1);
}

}  // namespace
}  // namespace zt
