// The program printing labels with pictures on the command line: a picture that is named but cannot be read or
// decoded (missing, no picture at all, cut short) refuses its label with one line naming label or record, picture
// and why, and the job fails; good pictures print, checked in the PDF the job wrote.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/label_pdf_testing.h"
#include "model/hostile_files_testing.h"
#include "model/label_image.h"
#include "model/label_object.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/metafile_samples_testing.h"
#include "print/print_label_testing.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/pdf_info.h"
#include "testsupport/program_run.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::GreyImage;
using testing::TempFolder;

// A dark picture with some texture, so that its compressed data runs through the whole file.
Bitmap DarkPicture() {
  Bitmap b(240, 240, 300, 300);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 240; ++x) b.SetPixel(x, y, Color(uint8_t(x * 7 % 60), uint8_t(y * 5 % 60), uint8_t((x ^ y) % 60)));
  return b;
}

std::vector<uint8_t> Encoded(const char* mime) {
  std::vector<uint8_t> bytes;
  DarkPicture().Encode(mime, bytes);
  return bytes;
}

std::vector<uint8_t> FirstHalf(std::vector<uint8_t> bytes) {
  bytes.resize(bytes.size() / 2);
  return bytes;
}

// An image object of 1.5 x 1.5 in near the label's top left corner.
std::unique_ptr<CLabelObject> ImageObject() {
  auto image = std::make_unique<CLabelObject>();
  image->kind = kindImage;
  image->left = 288, image->top = -288, image->width = 2160, image->height = -2160;
  return image;
}

// Dark pixels of each page of the PDF at 100 dpi: the picture gives about 22,500.
std::vector<long> InkOfPages(const std::string& pdf) {
  std::vector<long> ink;
  for (const GreyImage& page : testing::LabelPdf{.ending = {}, .pdf = pdf}.Pages(100))
    ink.push_back(std::count_if(page.pixels.begin(), page.pixels.end(), [](uint8_t v) { return v < 100; }));
  return ink;
}

class PictureJob : public ::testing::Test {
 protected:
  testing::ProgramEnding Print(std::vector<std::unique_ptr<CLabelObject>> objects, int labels = 1) {
    LabelState label = testing::PromptItemLabel();
    label.objects = std::move(objects);
    label.printOptions.numberOfLabels = labels;
    return testing::PrintLabelToPdf(temp, label, pdf).ending;
  }

  // A Database image whose field Picture gives each record's picture path.
  std::unique_ptr<CLabelObject> BoundImage(const std::vector<std::string>& paths) {
    const std::string database = temp / "pictures.mdb";
    std::string sql = "CREATE TABLE Items (Code TEXT, Picture TEXT);";
    for (size_t i = 0; i < paths.size(); ++i)
      sql += "INSERT INTO Items VALUES ('" + std::to_string(i + 1) + "','" + paths[i] + "');";
    testing::ExecSql(database, sql);
    auto image = ImageObject();
    image->dataSource = sourceDatabase;
    image->connection.connectionString = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + database + ";";
    image->connection.recordSource = 0;
    image->connection.tableName = "Items";
    image->connection.fieldTextInUse = 0;
    image->connection.fieldName = "Picture";
    return image;
  }

  std::string File(const std::string& name, const std::vector<uint8_t>& bytes) {
    testing::WriteBytes(temp / name, bytes);
    return temp / name;
  }

  TempFolder temp;
  std::string pdf = temp / "out.pdf";
};

TEST_F(PictureJob, GoodPicturesPrintAndAnEmptyFieldPrintsNone) {
  std::vector<std::unique_ptr<CLabelObject>> objects;
  // A picture kept in the label, beside one that each record names; the third record names none.
  auto kept = ImageObject();
  kept->left = 2880;
  kept->imagePath = "logo.png";
  kept->image = std::make_unique<CLabelImage>(std::make_unique<Bitmap>(DarkPicture()));
  objects.push_back(std::move(kept));
  objects.push_back(BoundImage({File("a.png", Encoded("image/png")), File("b.jpg", Encoded("image/jpeg")), ""}));
  const auto ending = Print(std::move(objects), 3);
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  EXPECT_EQ(ending.standardError, "");
  const std::vector<long> ink = InkOfPages(pdf);
  ASSERT_EQ(ink.size(), 3u);
  // Both pictures on the first two labels, the kept one alone on the third.
  EXPECT_GT(ink[0], 40000);
  EXPECT_GT(ink[1], 40000);
  EXPECT_GT(ink[2], 20000);
  EXPECT_LT(ink[2], 25000);
}

// A stock whose background picture lies in a folder named with a letter beyond Windows-1252, and a text whose
// font's face is named so: the label file keeps both, and the job prints the picture and the text in that face.
TEST_F(PictureJob, TheStocksPictureAndATextsFaceNamedBeyondWindows1252Print) {
  std::filesystem::create_directory(temp / "\u0142ukasz");
  const std::string picture = File("\u0142ukasz/logo.png", Encoded("image/png"));
  LabelState label = testing::PromptItemLabel();
  label.stock.HasBackground = 2;
  label.stock.SetBackgroundImageText(picture);
  label.objects.clear();
  auto text = std::make_unique<CLabelObject>();
  text->kind = kindText;
  // Turned about its corner, low enough that its letters stay on the label: the label's edge would cut them.
  text->left = 144, text->top = -500, text->width = 4000, text->height = -400;
  text->textFitMode = 1;
  text->text = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs24 Gothic\\par}";
  text->plainText = "Gothic";
  text->rotation = 180;  // turned text is drawn from its plain text in the text font
  text->textFont.SetFaceName("IPA\u30B4\u30B7\u30C3\u30AF");
  label.objects.push_back(std::move(text));
  const auto ending = testing::PrintLabelToPdf(temp, label, pdf).ending;
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  EXPECT_EQ(ending.standardError, "");
  const std::vector<long> ink = InkOfPages(pdf);
  ASSERT_EQ(ink.size(), 1u);
  EXPECT_GT(ink[0], 200000) << "the picture stretched over the 4 x 6 in label";
  const std::string fonts = testing::PdfFonts(pdf);
  EXPECT_NE(fonts.find("IPAGothic"), std::string::npos) << fonts;
}

TEST_F(PictureJob, APictureThatCannotBeReadOrDecodedRefusesItsLabel) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool written;
    std::string why;
  } cases[] = {
      {"cut.jpg", FirstHalf(Encoded("image/jpeg")), true,
       "the picture cannot be decoded (damaged JPEG image: Premature end of JPEG file)"},
      {"cut.png", FirstHalf(Encoded("image/png")), true, "the picture cannot be decoded (damaged PNG image:"},
      {"notes.jpg", {'S', 'K', 'U', ' ', '4', '2', '\n'}, true, "the file is not a picture"},
      {"empty.png", {}, true, "the file is empty"},
      {"gone.png", {}, false, "the file does not exist"},
  };
  for (const Case& c : cases) {
    const std::string path = temp / c.name;
    if (c.written) File(c.name, c.bytes);
    std::filesystem::remove(temp / "pictures.mdb");
    std::vector<std::unique_ptr<CLabelObject>> objects;
    objects.push_back(BoundImage({path}));
    const auto ending = Print(std::move(objects));
    EXPECT_EQ(ending.exitCode, 1) << c.name;
    const std::string line = "Zentagra: Nothing was printed: Record 1, field \"Picture\", picture \"" + path +
                             "\": " + c.why;
    EXPECT_EQ(ending.standardError.substr(0, line.size()), line) << c.name;
    EXPECT_EQ(ending.standardError.find('\n'), ending.standardError.size() - 1) << ending.standardError;
    EXPECT_NE(ending.standardError.find("; the label is not printed."), std::string::npos) << ending.standardError;
    EXPECT_FALSE(std::filesystem::exists(pdf)) << c.name;
  }
}

TEST_F(PictureJob, ARecordWhosePictureIsDamagedFailsTheJobNamingTheRecord) {
  const std::string good = File("good.jpg", Encoded("image/jpeg"));
  const std::string cut = File("cut.jpg", FirstHalf(Encoded("image/jpeg")));
  std::vector<std::unique_ptr<CLabelObject>> objects;
  objects.push_back(BoundImage({good, cut, good}));
  const auto ending = Print(std::move(objects), 3);
  EXPECT_EQ(ending.exitCode, 1);
  EXPECT_EQ(ending.standardError, "Zentagra: Nothing was printed: Record 2, field \"Picture\", picture \"" + cut +
                                      "\": the picture cannot be decoded (damaged JPEG image: Premature end of JPEG "
                                      "file); the label is not printed.\n");
  // Nothing of the job reached the file: no label went out without its picture.
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

// The check that refuses a label keeps the picture it decoded for the drawing: each label reads its picture once.
TEST_F(PictureJob, EachLabelReadsItsPictureOnce) {
  const std::string good = File("good.jpg", Encoded("image/jpeg"));
  std::vector<std::unique_ptr<CLabelObject>> objects;
  objects.push_back(BoundImage({good, good, good}));
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // Closes come between the opens, which the kernel would otherwise fold into one event.
  ASSERT_GE(inotify_add_watch(watch, good.c_str(), IN_OPEN | IN_CLOSE_NOWRITE), 0);
  const auto ending = Print(std::move(objects), 3);
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  int opened = 0;
  alignas(inotify_event) char buffer[4096];
  for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;)
    for (char* at = buffer; at < buffer + n; at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len)
      if (reinterpret_cast<inotify_event*>(at)->mask & IN_OPEN) ++opened;
  close(watch);
  EXPECT_EQ(opened, 3);
  EXPECT_EQ(InkOfPages(pdf).size(), 3u);
}

// The pictures a label's data names are held to the label's pixels, as its own pictures are: one larger than what
// they may hold is refused from the size its header declares, before it takes any memory, naming record, field
// and why; the records before it printed nothing either.
TEST_F(PictureJob, APictureNamedByDataBeyondTheLabelsPixelsIsRefusedFromItsHeader) {
  const std::string good = File("good.jpg", Encoded("image/jpeg"));
  const std::string huge = File("huge.png", testing::BlankPng(8192, 8192));
  std::vector<std::unique_ptr<CLabelObject>> objects;
  objects.push_back(BoundImage({good, huge}));
  const auto ending = Print(std::move(objects), 2);
  EXPECT_EQ(ending.exitCode, 1);
  EXPECT_EQ(ending.standardError,
            "Zentagra: Nothing was printed: Record 2, field \"Picture\", picture \"" + huge +
                "\": the picture of 8192 x 8192 pixels holds 67,108,864 pixels, more than the 36,000,000 that the "
                "pictures of a label may hold together; the label is not printed.\n");
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

// A picture placed from a file that could not be decoded leaves the label only its name.
TEST_F(PictureJob, APlacedPictureTheLabelHoldsNoCopyOfRefusesTheLabel) {
  std::vector<std::unique_ptr<CLabelObject>> objects;
  auto placed = ImageObject();
  placed->imagePath = "logo.jpg";
  objects.push_back(std::move(placed));
  // An image with no picture and no name prints nothing, as before.
  objects.push_back(ImageObject());
  const auto ending = Print(std::move(objects));
  EXPECT_EQ(ending.exitCode, 1);
  EXPECT_EQ(ending.standardError,
            "Zentagra: Nothing was printed: Label 1, picture \"logo.jpg\": the label holds no picture of it that can "
            "be decoded; the label is not printed.\n");
  EXPECT_FALSE(std::filesystem::exists(pdf));

  std::vector<std::unique_ptr<CLabelObject>> unnamed;
  unnamed.push_back(ImageObject());
  const auto blank = Print(std::move(unnamed));
  EXPECT_EQ(blank.exitCode, 0) << blank.standardError;
  EXPECT_EQ(InkOfPages(pdf), std::vector<long>{0});
}

// A picture the label file holds that does not decode would print as a blank where the picture belongs.
TEST_F(PictureJob, AStoredPictureThatCannotBeDecodedRefusesTheLabel) {
  std::vector<std::unique_ptr<CLabelObject>> objects;
  auto stored = ImageObject();
  stored->rawImage = FirstHalf(Encoded("image/png"));
  stored->rawImageSize = static_cast<int32_t>(stored->rawImage.size());
  objects.push_back(std::move(stored));
  const auto ending = Print(std::move(objects));
  EXPECT_EQ(ending.exitCode, 1);
  EXPECT_EQ(ending.standardError,
            "Zentagra: Nothing was printed: Label 1: the picture the label holds cannot be decoded; the label is not "
            "printed.\n");
  EXPECT_FALSE(std::filesystem::exists(pdf));

  // The same picture whole prints.
  std::vector<std::unique_ptr<CLabelObject>> whole;
  auto good = ImageObject();
  good->rawImage = Encoded("image/png");
  good->rawImageSize = static_cast<int32_t>(good->rawImage.size());
  whole.push_back(std::move(good));
  const auto printed = Print(std::move(whole));
  EXPECT_EQ(printed.exitCode, 0) << printed.standardError;
  EXPECT_GT(InkOfPages(pdf).at(0), 10000);
}

// A picture the label file holds only as metafile bytes (EMF, WMF), with no rendering of it beside them, would
// print as a blank where the picture belongs: the label is refused.
TEST_F(PictureJob, AStoredMetafileWithoutItsRenderingRefusesTheLabel) {
  for (const auto& [name, bytes] : {std::pair("EMF", testing::SampleEmf(2000, 2000)),
                                    std::pair("WMF", testing::SampleWmf(10, 10, 100, 0))}) {
    SCOPED_TRACE(name);
    std::vector<std::unique_ptr<CLabelObject>> objects;
    auto stored = ImageObject();
    stored->rawImage = bytes;
    stored->rawImageSize = static_cast<int32_t>(stored->rawImage.size());
    objects.push_back(std::move(stored));
    const auto ending = Print(std::move(objects));
    EXPECT_EQ(ending.exitCode, 1);
    EXPECT_EQ(ending.standardError,
              "Zentagra: Nothing was printed: Label 1: the picture the label holds cannot be decoded; the label is "
              "not printed.\n");
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
}

// A dark logo of 1000 x 1000 pixels; a different one for each variant.
std::vector<uint8_t> Logo(int variant) {
  Bitmap b(1000, 1000, 300, 300);
  for (int y = 0; y < 1000; ++y)
    for (int x = 0; x < 1000; ++x) b.SetPixel(x, y, Color(uint8_t(x * 7 % 60), uint8_t(y * 5 % 60), uint8_t(variant)));
  std::vector<uint8_t> bytes;
  b.Encode("image/png", bytes);
  return bytes;
}

// The 37 objects of a sheet of small logos, 7 to a row.
constexpr int kLogos = 37;
void PlaceAsLogo(CLabelObject& object, int i) {
  object.left = 144 + (i % 7) * 780, object.top = -144 - (i / 7) * 780;
  object.width = 600, object.height = -600;
}

// One logo on 37 objects is one picture of 1,000,000 pixels, however its objects hold it: the label keeps and
// counts it once, so it prints, while 37 different ones hold more than the pictures of a label may.
TEST_F(PictureJob, APictureManyObjectsShareIsCountedOnce) {
  const std::vector<uint8_t> logo = Logo(0);
  const std::string file = File("logo.png", logo);
  const struct {
    const char* what;
    // the next object, given the first one made
    std::function<std::unique_ptr<CLabelObject>(const CLabelObject*)> object;
  } cases[] = {
      {"kept in the label by each object",
       [&](const CLabelObject*) {
         auto image = ImageObject();
         image->imagePath = "logo.png";
         image->image = CLabelImage::Decode(std::span<const uint8_t>(logo));
         return image;
       }},
      {"named by the field of each object",
       [&](const CLabelObject* first) { return first ? first->Clone() : BoundImage({file}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(temp / "pictures.mdb");
    std::filesystem::remove(pdf);
    std::vector<std::unique_ptr<CLabelObject>> objects;
    for (int i = 0; i < kLogos; ++i) {
      objects.push_back(c.object(objects.empty() ? nullptr : objects.front().get()));
      PlaceAsLogo(*objects.back(), i);
    }
    const auto ending = Print(std::move(objects));
    ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
    EXPECT_EQ(ending.standardError, "");
    // each logo of about 40 x 40 dots at 100 dpi is dark all over
    const std::vector<long> ink = InkOfPages(pdf);
    ASSERT_EQ(ink.size(), 1u);
    EXPECT_GT(ink[0], kLogos * 1200L);
  }
}

TEST_F(PictureJob, DifferentPicturesStillCountEach) {
  std::vector<std::unique_ptr<CLabelObject>> objects;
  for (int i = 0; i < kLogos; ++i) {
    auto image = ImageObject();
    image->image = CLabelImage::Decode(Logo(i));
    ASSERT_TRUE(image->image);
    PlaceAsLogo(*image, i);
    objects.push_back(std::move(image));
  }
  const auto ending = Print(std::move(objects));
  EXPECT_EQ(ending.exitCode, 1);
  EXPECT_NE(ending.standardError.find("more than the 36,000,000 a label may hold"), std::string::npos)
      << ending.standardError;
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

}  // namespace
}  // namespace zt
