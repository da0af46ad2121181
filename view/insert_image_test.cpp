/*
 * Drives the image commands and the file step of a new image object through a real design view.
 * Scoped runners take the place of the modal dialogs: they fill in or cancel a dialog and note
 * what it was given, and must be alive while the view is called. The tests then look at the
 * label's objects, the undo history, the modified flag and the recorded messages. Two rules run
 * through them: a refused or cancelled image leaves nothing on the label, and it leaves no undo
 * step behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "model/label_doc.h"
#include "model/label_limits.h"
#include "model/record_testing.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/object_sheet.h"
#include "platform/graphics/metafile_samples_testing.h"
#include "resources/command_ids.h"
#include "testsupport/temp_folder.h"
#include "view/acquire_image_dialog.h"
#include "view/design_view_testing.h"
#include "view/image_open_dialog.h"
#include "view/label_view.h"
#include "view/object_page_setup.h"
#include "view/toolbox_item_rows.h"

namespace zt {
namespace {

using testing::DesignViewFixture;
using testing::ScopedEnv;
using testing::TempFolder;

const ObjectPageSetUp* ImagePage(CObjectSheet& sheet) { return sheet.PageSetUp<ObjectPageSetUp>("CImagePS"); }

// Gives the object being edited, so that a runner can change it as a user would in the sheet. Null
// when the sheet has no image page.
CLabelObject* SheetObject(CObjectSheet& sheet) {
  const ObjectPageSetUp* page = ImagePage(sheet);
  return page ? page->object : nullptr;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A design view in a program folder of its own.
struct ImageFixture {
  // The order of these members matters. The variable needs the folder's path, and the view is
  // built when the program folder already points there. They are destroyed in reverse, so the
  // folder outlives the view.
  TempFolder temp;
  ScopedEnv home{"ZENTAGRA_HOME", temp.path().c_str()};
  DesignViewFixture f;
  // Starts from an unmodified document, so a set flag later on is the doing of the command under
  // test.
  ImageFixture() { f.doc.SetModifiedFlag(false); }
  LabelState& Label() { return f.view.State(); }
};

// ---- Insert > Image From Scanner or Camera, From Database and Prompt at print time.

TEST(InsertImage, CommandsMakeTheirObjectOnlyWhenConfirmed) {
  struct Case {
    const char* name;
    uint32_t command;
    // Numbers the view's random source hands out, first for left, then for top. For the database
    // command 1500 and 20 give 288 + 1500 % 1440 = 348 and -1728 - 20 = -1748; for the prompt,
    // 2880 % 1440 is 0, so top stays at -1440.
    std::vector<int32_t> draws;
    // The scan: width and height put into the dialog; 0 x 0 leaves the placeholder; -1 cancels it.
    int scanWidth, scanHeight;
    bool sheetOk;
    bool added;
    // The scan command chooses no position of its own, only a width of 1440 and a height in the
    // picture's proportion: 300 * 1440 / 400 = 1080 for the 400 x 300 scan, 1440 for the square
    // placeholder.
    int32_t left, top, width, height, keepAspect, dataSource;
    int imageWidth, imageHeight;  // 0: no image
  };
  // clang-format off
  const Case cases[] = {
      {"a 400 x 300 scan", ID_INSERT_IMAGE_FROM_SCANNER, {}, 400, 300, true,
       true, 720, -360, 1440, 1080, 1, 0, 400, 300},
      {"OK without acquiring copies the placeholder", ID_INSERT_IMAGE_FROM_SCANNER, {}, 0, 0, true,
       true, 720, -360, 1440, 1440, 1, 0, 20, 20},
      {"a cancelled scan", ID_INSERT_IMAGE_FROM_SCANNER, {}, -1, -1, true,
       false, 0, 0, 0, 0, 0, 0, 0, 0},
      {"a scan whose sheet is cancelled", ID_INSERT_IMAGE_FROM_SCANNER, {}, 400, 300, false,
       false, 0, 0, 0, 0, 0, 0, 0, 0},
      {"from database", ID_INSERT_IMAGE_FROM_DATABASE, {1500, 20}, 0, 0, true,
       true, 348, -1748, 1440, 1440, 1, 1, 0, 0},
      {"from database at the far ends", ID_INSERT_IMAGE_FROM_DATABASE, {1439, 1439}, 0, 0, true,
       true, 1727, -3167, 1440, 1440, 1, 1, 0, 0},
      {"prompt at print time", ID_INSERT_IMAGE_PROMPT, {1439, 2880}, 0, 0, true,
       true, 1511, -1440, 1440, 1440, 1, 3, 0, 0},
      {"a cancelled prompt sheet", ID_INSERT_IMAGE_PROMPT, {5, 5}, 0, 0, false,
       false, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageFixture x;
    x.f.view.m_random = SequenceRandomSource(c.draws);
    bool scanRan = false, sheetRan = false;
    CScopedDialogRunner<CAcquireImageDlg> scan([&](CAcquireImageDlg& d) {
      scanRan = true;
      // The dialog starts from a 20 x 20 placeholder of its own.
      EXPECT_TRUE(d.GetImage() && d.GetImage()->GetWidth() == 20 && d.GetImage()->GetHeight() == 20);
      if (c.scanWidth > 0) d.ReplaceImage(std::make_unique<Bitmap>(c.scanWidth, c.scanHeight));
      // A width of -1 makes the dialog return false, and the command ends there. A width of 0
      // still confirms, with the placeholder untouched.
      return c.scanWidth >= 0;
    });
    CScopedDialogRunner<CObjectSheet> sheet([&](CObjectSheet& s) {
      sheetRan = true;
      EXPECT_EQ(s.Caption(), "Image Properties");
      const ObjectPageSetUp* page = ImagePage(s);
      EXPECT_TRUE(page && page->flag == 1) << "the data-source choice is hidden";
      if (c.sheetOk) return s.Ok();
      s.Cancel();
      return false;
    });
    EXPECT_TRUE(x.f.view.OnCmdMsg(c.command, nullptr));
    EXPECT_EQ(scanRan, c.command == ID_INSERT_IMAGE_FROM_SCANNER);
    // The sheet follows at once for the database and prompt commands, but after a scan only when
    // the scan was confirmed.
    EXPECT_EQ(sheetRan, c.command != ID_INSERT_IMAGE_FROM_SCANNER || c.scanWidth >= 0);
    LabelState& label = x.Label();
    // The view takes its snapshot only after the sheet is confirmed, so a cancelled command must
    // leave nothing to undo and the document unmodified.
    if (!c.added) {
      EXPECT_TRUE(label.objects.empty());
      EXPECT_FALSE(x.f.view.CanUndo());
      EXPECT_FALSE(x.f.doc.IsModified());
      continue;
    }
    ASSERT_EQ(label.objects.size(), 1u);
    const CLabelObject& o = *label.objects[0];
    EXPECT_EQ(o.kind, kindImage);
    EXPECT_EQ(std::vector<int32_t>({o.left, o.top, o.width, o.height}),
              std::vector<int32_t>({c.left, c.top, c.width, c.height}));
    EXPECT_EQ(o.keepAspect, c.keepAspect);
    EXPECT_EQ(o.dataSource, c.dataSource);
    if (c.imageWidth) {
      ASSERT_TRUE(o.image);
      EXPECT_EQ(o.image->Width(), c.imageWidth);
      EXPECT_EQ(o.image->Height(), c.imageHeight);
    } else {
      EXPECT_FALSE(o.image);
    }
    // The new object becomes the current one and the view goes back to the selection tool, ready
    // to move or size it.
    EXPECT_EQ(label.currentObject, 0);
    EXPECT_EQ(label.currentTool, toolSelect);
    EXPECT_EQ(x.f.view.m_mouseState, 13);
    EXPECT_TRUE(x.f.doc.IsModified());
    // Undo right after the command takes the image away again.
    x.f.view.Undo();
    // The reference taken before Undo is used again here, so the test relies on Undo changing the
    // label's state in place.
    EXPECT_TRUE(label.objects.empty());
  }
}

TEST(InsertImage, CommandsAreAlwaysEnabled) {
  ImageFixture x;
  for (uint32_t id : {ID_INSERT_IMAGE_FROM_SCANNER, ID_INSERT_IMAGE_FROM_DATABASE, ID_INSERT_IMAGE_PROMPT}) {
    CCmdUI ui(id);
    // The flag is set beforehand: the update handlers are empty, and the test sees that they leave
    // it alone.
    ui.m_bEnabled = true;
    EXPECT_TRUE(x.f.view.OnCmdMsg(id, &ui));
    EXPECT_TRUE(ui.m_bEnabled);
  }
}

TEST(InsertImage, PromptNamesCountTheConfirmedPrompts) {
  ImageFixture x;
  x.f.view.m_random = SequenceRandomSource({7});
  bool confirm = true;
  std::vector<int32_t> numbers;
  CScopedDialogRunner<CObjectSheet> sheet([&](CObjectSheet& s) {
    // Noted as each sheet opens, before it is known whether the object will be kept.
    numbers.push_back(ImagePage(s)->promptNumber);
    if (confirm) return s.Ok();
    s.Cancel();
    return false;
  });
  x.f.view.OnInsertImagePrompt();
  confirm = false;
  x.f.view.OnInsertImagePrompt();  // cancelled: not counted
  confirm = true;
  x.f.view.OnInsertImagePrompt();
  // The second sheet is offered number 2 and cancelled. Its object never joins the label, so the
  // third sheet is offered 2 again and the names have no gap.
  EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 2}));
  ASSERT_EQ(x.Label().objects.size(), 2u);
  EXPECT_EQ(x.Label().objects[0]->promptName, "Prompt1");
  EXPECT_EQ(x.Label().objects[1]->promptName, "Prompt2");
}

TEST(InsertImage, ConfirmedDatabaseImageLendsItsConnectionToTheNext) {
  ImageFixture x;
  x.f.view.m_random = SequenceRandomSource({3});
  // What the user does in the sheet. It is replaced before each insertion, while the one runner
  // below calls whatever is current.
  std::function<void(CLabelObject&)> edit;
  CScopedDialogRunner<CObjectSheet> sheet([&](CObjectSheet& s) {
    edit(*SheetObject(s));
    return s.Ok();
  });
  // Without a connection string the label remembers nothing.
  edit = [](CLabelObject& o) { o.connection.tableName = "Parts"; };
  x.f.view.OnInsertImageFromDatabase();
  // A table name alone is not enough for the label to adopt the connection as its default source.
  EXPECT_EQ(x.Label().defaultSourceSwitch, 0);

  edit = [](CLabelObject& o) {
    // Nothing was adopted from the first image, so the second one starts with an empty connection.
    EXPECT_TRUE(o.connection.connectionString.empty());
    o.connection.connectionString = "Driver={SQLite3};Database=/data/parts.db;";
    o.connection.tableName = "Parts";
    // Cleared on purpose: the 1 seen at the third insertion then has to come from the command,
    // which sets the field after copying the label's connection.
    o.connection.fieldTextInUse = 0;
  };
  x.f.view.OnInsertImageFromDatabase();
  EXPECT_EQ(x.Label().defaultSourceSwitch, 1);
  EXPECT_EQ(x.Label().defaultSource.connectionString, "Driver={SQLite3};Database=/data/parts.db;");

  std::optional<CConnectionRecord> seen;
  // Takes a copy, since the connection is examined after the sheet has closed. If the sheet never
  // ran, seen stays empty and the assertion below stops the test.
  edit = [&seen](CLabelObject& o) { seen = o.connection; };
  x.f.view.OnInsertImageFromDatabase();
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->connectionString, "Driver={SQLite3};Database=/data/parts.db;");
  EXPECT_EQ(seen->tableName, "Parts");
  EXPECT_EQ(seen->fieldTextInUse, 1);
  EXPECT_EQ(x.Label().objects.size(), 3u);
}

TEST(InsertImage, CancelledSheetLeavesTheObjectAndHistoryAsTheyWere) {
  ImageFixture x;
  // With one snapshot already in the history, both a snapshot too many and one dropped by mistake
  // would change the count.
  x.f.view.SaveUndoSnapshot(UndoHistory::kViewCurrent);
  const int32_t depth = x.f.view.History().Count();
  CScopedDialogRunner<CObjectSheet> sheet([&](CObjectSheet& s) {
    CLabelObject& o = *SheetObject(s);
    o.width = 99;
    o.promptName = "Edited";
    s.Cancel();
    return false;
  });
  CLabelObject o;
  o.kind = kindImage;
  // 1 means cancelled. A confirmed sheet gives 0, and so does an object that is turned away before
  // any sheet opens.
  EXPECT_EQ(x.f.view.EditNewImageProperties(&o), 1);
  EXPECT_EQ(o.width, 2160);
  // The view fills in a prompt name before the sheet opens, but after it has cloned the backup, so
  // cancelling has to take away that name as well as the user's edits.
  EXPECT_EQ(o.promptName, "");
  EXPECT_EQ(x.f.view.History().Count(), depth);
  // Null and objects that are no image are left alone.
  CLabelObject text;
  text.kind = kindText;
  EXPECT_EQ(x.f.view.EditNewImageProperties(nullptr), 0);
  EXPECT_EQ(x.f.view.EditNewImageProperties(&text), 0);
  EXPECT_EQ(text.promptName, "");
}

// ---- The image step of a new object: the file chosen for it.

// A chosen picture goes in with its whole path and its file's bytes; a metafile keeps its own bytes beside its
// rendering. A file that gives no picture places nothing: the user is told why at once, with the decoder's
// reason, and the creation's snapshot goes.
TEST(InsertImage, ChosenFileFillsTheObjectAndMetafilesKeepTheirBytes) {
  ImageFixture x;
  const std::vector<uint8_t> wmf = testing::SampleWmf(200, 100, 100, 0x00FF00);
  const std::vector<uint8_t> emf = testing::SampleEmf(2540, 1270);
  std::vector<uint8_t> png, jpeg;
  ASSERT_TRUE(Bitmap(4, 3).Encode("image/png", png));
  ASSERT_TRUE(Bitmap(8, 6).Encode("image/jpeg", jpeg));
  WriteFile(x.temp / "logo.wmf", wmf);
  WriteFile(x.temp / "logo.emf", emf);
  WriteFile(x.temp / "photo.png", png);
  WriteFile(x.temp / "photo.jpg", jpeg);
  // Cut after 40 bytes, the file still starts like a JPEG and fails in decoding, while the plain
  // text below is not recognized as a picture at all. The two must give different reasons.
  WriteFile(x.temp / "cut.jpg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 40));
  WriteFile(x.temp / "notes.jpg", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
  // Opening a pipe for reading waits until somebody writes to it, so the test would hang here if
  // the kind of file were not checked first.
  ASSERT_EQ(mkfifo((x.temp / "pipe.wmf").c_str(), 0600), 0);
  {
    // A metafile above 64 MiB: its raw copy would not be kept.
    WriteFile(x.temp / "huge.wmf", wmf);
    // The file keeps its valid metafile start and is stretched to 64 MiB plus one byte, the
    // smallest size over the limit. It is the size that gets it refused, not its content.
    ASSERT_EQ(truncate((x.temp / "huge.wmf").c_str(), (int64_t(64) << 20) + 1), 0);
  }
  struct Case {
    const char* file;
    int32_t kind;
    const std::vector<uint8_t>* raw;  // null: no raw copy
    int imageWidth, imageHeight;      // 0: refused
    const char* why;                  // what the message says after the path
  };
  const Case cases[] = {
      {"logo.wmf", kindImage, &wmf, 144, 72, ""},
      {"logo.emf", kindImage, &emf, 96, 48, ""},
      {"photo.png", kindImage, nullptr, 4, 3, ""},
      {"photo.png", kKindSignHeader, nullptr, 4, 3, ""},
      {"photo.jpg", kindImage, nullptr, 8, 6, ""},
      {"cut.jpg", kindImage, nullptr, 0, 0, ": the picture cannot be decoded ("},
      {"notes.jpg", kindImage, nullptr, 0, 0, ": the file is not a picture."},
      {"pipe.wmf", kindImage, nullptr, 0, 0, ": it is not a file."},
      {"huge.wmf", kindImage, nullptr, 0, 0, ": the metafile is larger than the 64 MB a label keeps."},
  };
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = x.temp / c.file;
    CScopedDialogRunner<CMyOpenDlg> open([&](CMyOpenDlg& d) {
      // Plays the window's part: the path is set before OK is reported, and the view reads it
      // afterwards.
      d.m_pathName = path;
      return true;
    });
    // InsertImageInRect drops the newest snapshot when it fails and does not take one itself. The
    // caller must have saved one just before, or an older undo step would be lost.
    x.f.view.SaveUndoSnapshot(UndoHistory::kViewCurrent);  // the creation's snapshot
    const int32_t depth = x.f.view.History().Count();
    messages.shown.clear();
    CLabelObject o;
    o.kind = c.kind;
    const bool kept = c.imageWidth > 0;
    EXPECT_EQ(x.f.view.InsertImageInRect(o, 1), kept);
    if (!kept) {
      EXPECT_EQ(x.f.view.History().Count(), depth - 1);
      ASSERT_EQ(messages.shown.size(), 1u);
      const std::string text = messages.shown[0].text;
      const std::string head = "Unable to load the image \"" + path + "\"" + c.why;
      // Only the start is compared, because the decoder's own wording follows the bracket in the
      // message for the cut JPEG.
      EXPECT_EQ(text.substr(0, head.size()), head) << text;
      continue;
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(x.f.view.History().Count(), depth);
    // A sign header only decides which folder the dialog opens. Once its picture is in, the object
    // is an ordinary image.
    EXPECT_EQ(o.kind, kindImage);
    EXPECT_EQ(o.imagePath, path);
    EXPECT_EQ(o.rawImage, c.raw ? *c.raw : std::vector<uint8_t>());
    EXPECT_EQ(o.rawImageSize, c.raw ? int32_t(c.raw->size()) : 0);
    ASSERT_TRUE(o.image);
    EXPECT_EQ(o.image->Width(), c.imageWidth);
    EXPECT_EQ(o.image->Height(), c.imageHeight);
    // A picture of pixels keeps the bytes it came as.
    if (!c.raw) {
      EXPECT_EQ(std::vector<uint8_t>(o.image->SourceBytes().begin(), o.image->SourceBytes().end()),
                std::string(c.file).ends_with(".jpg") ? jpeg : png);
    }
    // The label file keeps a metafile's own bytes beside its picture, and only those.
    auto back = testing::LoadObject(testing::StoreObject(o));
    EXPECT_EQ(back->rawImage, c.raw ? *c.raw : std::vector<uint8_t>());
    ASSERT_TRUE(back->image);
    EXPECT_EQ(back->image->StandsInForRawBytes(), c.raw != nullptr);
  }
}

// Pictures add up to what a label holds: a picture file or a scan beyond it is refused where it is chosen, with a
// message, and nothing joins the label.
TEST(InsertImage, PicturesBeyondWhatALabelHoldsAreRefusedWithAMessage) {
  ImageFixture x;
  // Room for 6000 pixels more.
  x.Label().background = CLabelImage::Create(6000, int(LabelFootprint::kMaxPixels / 6000) - 1);
  // The background takes 6000 x 5999 = 35,994,000 of the 36,000,000 pixels. The first file, 100 x
  // 60, uses up the remaining 6000 exactly; the second, 6001 x 1, is one pixel over.
  for (auto [name, w, h] : {std::tuple{"fits.png", 100, 60}, {"over.png", 6001, 1}}) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(Bitmap(w, h).Encode("image/png", png));
    WriteFile(x.temp / name, png);
  }
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  // The refused file comes first: the other one fits only if the refusal has used up no room.
  for (auto [file, kept] : {std::pair{"over.png", false}, {"fits.png", true}}) {
    SCOPED_TRACE(file);
    CScopedDialogRunner<CMyOpenDlg> open([&](CMyOpenDlg& d) {
      d.m_pathName = x.temp / file;
      return true;
    });
    x.f.view.SaveUndoSnapshot(UndoHistory::kViewCurrent);
    const int32_t depth = x.f.view.History().Count();
    CLabelObject o;
    o.kind = kindImage;
    EXPECT_EQ(x.f.view.InsertImageInRect(o, 0), kept);
    EXPECT_EQ(x.f.view.History().Count(), kept ? depth : depth - 1);
    EXPECT_EQ(messages.shown.size(), kept ? 0u : 1u);
    if (!kept) {
      EXPECT_EQ(messages.shown[0].text,
                "The pictures of a label hold at most 36,000,000 pixels together; this would make 36,000,001.");
    }
    // Cleared for each round, so the count above is that of one insertion.
    messages.shown.clear();
  }
  // A scan of one pixel too many.
  CScopedDialogRunner<CAcquireImageDlg> scan([&](CAcquireImageDlg& d) {
    d.ReplaceImage(std::make_unique<Bitmap>(6001, 1));
    return true;
  });
  bool sheetRan = false;
  CScopedDialogRunner<CObjectSheet> sheet([&](CObjectSheet& s) {
    sheetRan = true;
    return s.Ok();
  });
  EXPECT_TRUE(x.f.view.OnCmdMsg(ID_INSERT_IMAGE_FROM_SCANNER, nullptr));
  // The limit is checked before the properties are asked for, so the user does not fill in a sheet
  // for an image that cannot be placed.
  EXPECT_FALSE(sheetRan);
  EXPECT_TRUE(x.Label().objects.empty());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("36,000,000 pixels"), std::string::npos);
}

// One logo placed on 37 objects is one picture: the label keeps and counts it once, so all 37 fit where 37
// pictures of its size would not.
TEST(InsertImage, TheSameFilePlacedManyTimesIsKeptOnce) {
  ImageFixture x;
  std::vector<uint8_t> png;
  // A million pixels each: 37 separate copies would make 37,000,000, over the limit of 36,000,000.
  ASSERT_TRUE(Bitmap(1000, 1000).Encode("image/png", png));
  WriteFile(x.temp / "logo.png", png);
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  CScopedDialogRunner<CMyOpenDlg> open([&](CMyOpenDlg& d) {
    d.m_pathName = x.temp / "logo.png";
    return true;
  });
  for (int i = 0; i < 37; ++i) {
    auto o = std::make_unique<CLabelObject>();
    o->kind = kindImage;
    x.f.view.SaveUndoSnapshot(UndoHistory::kViewCurrent);
    // The call only fills the object. It has to be added to the label before the next round,
    // because the picture is shared with objects already on the label.
    ASSERT_TRUE(x.f.view.InsertImageInRect(*o, 0)) << i;
    x.Label().objects.push_back(std::move(o));
  }
  EXPECT_TRUE(messages.shown.empty());
  // The pixels of one logo, not of 37.
  EXPECT_EQ(LabelFootprint::Of(x.Label()).pixels, 1000000);
  for (const auto& o : x.Label().objects)
    EXPECT_EQ(o->image->SharedPicture(), x.Label().objects.front()->image->SharedPicture());
}

TEST(InsertImage, FileDialogStartsInTheFolderOfTheItem) {
  ImageFixture x;
  struct Case {
    int32_t kind, imageFolder;
    const char* folder;
  };
  // Folder number 2 is looked at before the kind, so even a sign header goes to the RFID logos
  // then. Otherwise the kind decides, and 0 and 1 lead to the same folder.
  const Case cases[] = {{kindImage, 0, "/Images/"},
                        {kindImage, 1, "/Images/"},
                        {kKindSignHeader, 1, "/headers/"},
                        {kindImage, 2, "/Rfidlogos/"},
                        {kKindSignHeader, 2, "/Rfidlogos/"}};
  for (const Case& c : cases) {
    std::string folder;
    CScopedDialogRunner<CMyOpenDlg> open([&](CMyOpenDlg& d) {
      folder = d.m_initialFolder;
      // Cancelling is enough here, since the starting folder has been noted by then.
      return false;
    });
    x.f.view.SaveUndoSnapshot(UndoHistory::kViewCurrent);
    const int32_t depth = x.f.view.History().Count();
    CLabelObject o;
    o.kind = c.kind;
    EXPECT_FALSE(x.f.view.InsertImageInRect(o, c.imageFolder));
    EXPECT_EQ(folder, x.temp.path() + c.folder) << c.kind << " " << c.imageFolder;
    // Cancel drops the creation's snapshot.
    EXPECT_EQ(x.f.view.History().Count(), depth - 1);
  }
  // The dialog itself starts in the Images folder only when asked to.
  EXPECT_EQ(CMyOpenDlg(1).m_initialFolder, x.temp.path() + "/Images");
  EXPECT_EQ(CMyOpenDlg(0).m_initialFolder, "");
}

TEST(InsertImage, ToolboxItemsOpenTheirFolders) {
  ImageFixture x;
  struct Case {
    const char* item;
    const char* folder;
  };
  const Case cases[] = {
      {"Shape:IMAGE;", "/Images/"}, {"Shape:SIGN HEADERS;", "/headers/"}, {"Shape:RFID LOGOS;", "/Rfidlogos/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    std::string folder;
    CScopedDialogRunner<CMyOpenDlg> open([&](CMyOpenDlg& d) {
      folder = d.m_initialFolder;
      return false;
    });
    // A named string, because the span passed to OnDrop only points at its characters and they
    // must last through the call.
    const std::string text = c.item;
    x.f.view.OnDrop(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 200, 200);
    EXPECT_EQ(folder, x.temp.path() + c.folder);
    EXPECT_TRUE(x.Label().objects.empty());
    // The drop's own snapshot has to be gone too, or Undo would offer a step that changes nothing.
    EXPECT_FALSE(x.f.view.CanUndo());
  }
}

TEST(InsertImage, CancelledImageKeepsTheToolArmed) {
  ImageFixture x;
  x.f.view.OnSize(960, 720);
  bool choose = false;
  int asked = 0;
  WriteFile(x.temp / "mark.emf", testing::SampleEmf(1270, 1270));
  CScopedDialogRunner<CMyOpenDlg> open([&](CMyOpenDlg& d) {
    ++asked;
    d.m_pathName = x.temp / "mark.emf";
    // Captured by reference, so the same runner cancels the first drawing and accepts the second.
    return choose;
  });
  // One complete drag with the left button from 100, 100 to 200, 180, which asks for a picture
  // when the button is released or earlier in the gesture.
  auto draw = [&x] {
    x.f.view.OnMouseMove(0, 100, 100);
    x.f.view.OnLButtonDown(0x1, 100, 100);
    x.f.view.OnMouseMove(0x1, 200, 180);
    x.f.view.OnLButtonUp(0, 200, 180);
  };
  x.f.view.OnCmdMsg(ID_TOOL_IMAGE, nullptr);
  draw();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(x.Label().objects.empty());
  // The image tool stays chosen after a cancel, which is why the second draw below works without
  // sending the tool command again.
  EXPECT_EQ(x.Label().currentTool, toolImage);
  EXPECT_FALSE(x.f.view.CanUndo());

  choose = true;
  draw();
  ASSERT_EQ(x.Label().objects.size(), 1u);
  EXPECT_EQ(x.Label().objects[0]->imagePath, x.temp / "mark.emf");
  // Only a placed image ends the tool and leaves a step to undo.
  EXPECT_EQ(x.Label().currentTool, toolSelect);
  EXPECT_TRUE(x.f.view.CanUndo());
}

}  // namespace
}  // namespace zt
