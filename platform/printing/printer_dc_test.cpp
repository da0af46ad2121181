/*
 * Runs PrinterDC through whole documents: written to PDF and PostScript files, kept in memory,
 * aborted, or refused at the start. The results are read back by their first bytes, by their PDF
 * fields, or by rasterising a page and testing single pixels for ink. Drawing is in twips, 1440 to
 * the inch with y up, so places further down the page have a more negative y, while the rasters
 * have 100 pixels to the inch.
 */
#include "platform/printing/printer_dc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "testsupport/free_port.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/pdf_info.h"
#include "testsupport/private_cups.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// Gives at most count bytes from the start of the file. The string is cut to what was really read,
// so a short file gives a shorter string and one that cannot be opened an empty one.
std::string FileHead(const std::string& path, size_t count) {
  std::ifstream in(path, std::ios::binary);
  std::string text(count, '\0');
  in.read(text.data(), std::streamsize(count));
  text.resize(size_t(in.gcount()));
  return text;
}

TEST(PrinterDC, WritesEachPageOfTheDocumentToAPdfFile) {
  testing::TempFolder folder;
  const std::string path = folder / "job.pdf";
  PrinterDC dc(PrinterDC::Kind::Pdf, 8.5, 11.0);
  EXPECT_FALSE(dc.IsPrinting());
  // A page needs an open document; inside the loop a second StartPage is refused as well, because
  // one page is open already.
  EXPECT_LT(dc.StartPage(), 0);
  ASSERT_GT(dc.StartDoc("Labels", path), 0);
  EXPECT_TRUE(dc.IsPrinting());
  for (int page = 0; page < 2; ++page) {
    ASSERT_GT(dc.StartPage(), 0);
    EXPECT_LT(dc.StartPage(), 0);
    ASSERT_NE(dc.PageGraphics(), nullptr);
    // One inch square, one inch from the top-left corner, in twips with y up.
    dc.PageGraphics()->FillRectangle(SolidBrush(Color::Black()), RectF{1440, -2880, 1440, 1440});
    ASSERT_GT(dc.EndPage(), 0);
    EXPECT_EQ(dc.PageGraphics(), nullptr);
  }
  EXPECT_LT(dc.EndPage(), 0);
  ASSERT_GT(dc.EndDoc(), 0);
  EXPECT_FALSE(dc.IsPrinting());
  const std::string info = testing::PdfInfo(path);
  EXPECT_EQ(testing::PdfInfoField(info, "Pages"), "2") << info;
  // 8.5 x 11 inches at 72 points to the inch is 612 x 792. Only the start of the field is
  // compared, so text after the size does not matter.
  EXPECT_EQ(testing::PdfInfoField(info, "Page size").rfind("612 x 792 pts", 0), 0u) << info;
  testing::GreyImage page = testing::RasterisePdf(path, 100, 2);
  ASSERT_EQ(page.width, 850);
  // The square runs from 1 to 2 inches both ways, which is pixels 100 to 200: (150, 150) is inside
  // it and dark, the other two points are outside and stay light.
  EXPECT_LT(page.at(150, 150), 64);
  EXPECT_GT(page.at(50, 50), 192);
  EXPECT_GT(page.at(150, 250), 192);
}

TEST(PrinterDC, NextPageKeepsWhereTheDrawingGoes) {
  testing::TempFolder folder;
  const std::string path = folder / "next.pdf";
  PrinterDC dc(PrinterDC::Kind::Pdf, 4.0, 6.0);
  ASSERT_GT(dc.StartDoc("Labels", path), 0);
  dc.StartPage();
  Graphics& g = *dc.PageGraphics();
  // Moves the origin one inch right and one inch down. The first square then covers pixels 100 to
  // 150 both ways and the second, drawn after NextPage, 150 to 200; had the translation been lost,
  // the second would miss (175, 175).
  g.TranslateTransform(1440, -1440);
  g.FillRectangle(SolidBrush(Color::Black()), RectF{0, -720, 720, 720});
  ASSERT_GT(dc.NextPage(), 0);
  // The graphics object stays the same across NextPage, so a reference taken before it can go on
  // being used.
  EXPECT_EQ(dc.PageGraphics(), &g);
  g.FillRectangle(SolidBrush(Color::Black()), RectF{720, -1440, 720, 720});
  dc.EndPage();
  ASSERT_GT(dc.EndDoc(), 0);
  // NextPage counts the page it ends and EndPage counts the last one, which makes 2.
  EXPECT_EQ(dc.PagesWritten(), 2);
  EXPECT_EQ(testing::PdfInfoField(testing::PdfInfo(path), "Pages"), "2");
  const testing::GreyImage first = testing::RasterisePdf(path, 100, 1), second = testing::RasterisePdf(path, 100, 2);
  ASSERT_EQ(first.width, 400);
  ASSERT_EQ(second.width, 400);
  // The first square on page 1 only; the second, moved by the same translation, on page 2 only.
  EXPECT_LT(testing::GreyImage(first).at(125, 125), 64);
  EXPECT_GT(testing::GreyImage(first).at(175, 175), 192);
  EXPECT_GT(testing::GreyImage(second).at(125, 125), 192);
  EXPECT_LT(testing::GreyImage(second).at(175, 175), 64);
}

TEST(PrinterDC, ReportsTheDeviceValuesOfItsPage) {
  // The margins are given as left, top, right, bottom. The printable width is (8.5 - 0.25 - 0.25)
  // x 300 = 2400 dots and the height (11 - 0.5 - 0.5) x 300 = 3000.
  PrinterDC dc(PrinterDC::Kind::Pdf, 8.5, 11.0, 300, {0.25, 0.5, 0.25, 0.5});
  EXPECT_EQ(dc.LogPixelsX(), 300);
  EXPECT_EQ(dc.PhysicalWidth(), 2550);
  EXPECT_EQ(dc.PhysicalHeight(), 3300);
  EXPECT_EQ(dc.PhysicalOffsetX(), 75);
  EXPECT_EQ(dc.PhysicalOffsetY(), 150);
  EXPECT_EQ(dc.HorzRes(), 2400);
  EXPECT_EQ(dc.VertRes(), 3000);
  // The printable size is the paper less the margin of each side, equal or not.
  const PrinterDC uneven(PrinterDC::Kind::Pdf, 8.5, 11.0, 300, {0.25, 0.5, 0.5, 0.75});
  EXPECT_EQ(uneven.PhysicalOffsetX(), 75);
  // (8.5 - 0.25 - 0.5) x 300 = 2325; taking the left margin twice would give 2400 and pass only in
  // the even case above.
  EXPECT_EQ(uneven.HorzRes(), 2325);
  EXPECT_EQ(uneven.VertRes(), 2925);
}

TEST(PrinterDC, KeepsADocumentInMemoryAndDropsAnAbortedFile) {
  PrinterDC memory(PrinterDC::Kind::PostScript, 4.0, 6.0);
  ASSERT_GT(memory.StartDoc("Labels", ""), 0);
  // Refused before any state is touched, so the open document can still be finished below.
  EXPECT_LT(memory.StartDoc("Again", ""), 0);
  memory.StartPage();
  memory.EndPage();
  ASSERT_GT(memory.EndDoc(), 0);
  const std::vector<uint8_t> bytes = memory.TakeBytes();
  ASSERT_GT(bytes.size(), 4u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "%!PS");

  testing::TempFolder folder;
  const std::string path = folder / "aborted.pdf";
  PrinterDC dc(PrinterDC::Kind::Pdf, 4.0, 6.0);
  ASSERT_GT(dc.StartDoc("Labels", path), 0);
  dc.StartPage();
  // Aborted with its page still open. The target was never created, as only a successful EndDoc
  // gives the file its name.
  dc.AbortDoc();
  EXPECT_FALSE(dc.IsPrinting());
  EXPECT_FALSE(std::filesystem::exists(path));
  // The device can be used again after an abort; this start fails because the parent folder does
  // not exist, and it must leave a message.
  EXPECT_LT(dc.StartDoc("Labels", folder / "missing/folder/x.pdf"), 0);
  EXPECT_FALSE(dc.LastError().empty());
}

TEST(PrinterDC, AFileAppearsOnlyWhenTheDocumentIsComplete) {
  testing::TempFolder folder;
  const std::string path = folder / "labels.pdf";
  std::ofstream(path) << "previous labels";
  PrinterDC dc(PrinterDC::Kind::Pdf, 4.0, 6.0);
  ASSERT_GT(dc.StartDoc("Labels", path), 0);
  dc.StartPage();
  ASSERT_GT(dc.EndPage(), 0);
  // While the job runs the old file stands and the pages already written go to a file beside it; an aborted
  // job leaves the old file as it was and no temporary file behind.
  EXPECT_EQ(FileHead(path, 15), "previous labels");
  std::vector<std::filesystem::path> beside;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    if (entry.path() != path) beside.push_back(entry.path());
  ASSERT_EQ(beside.size(), 1u);
  // The device holds back its output until the first page has ended. The EndPage above released
  // it, so the temporary file already has content.
  EXPECT_GT(std::filesystem::file_size(beside[0]), 0u);
  dc.AbortDoc();
  EXPECT_EQ(FileHead(path, 15), "previous labels");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

  ASSERT_GT(dc.StartDoc("Labels", path), 0);
  dc.StartPage();
  // EndDoc ends the page left open here, then the finished file takes the place of the old one.
  ASSERT_GT(dc.EndDoc(), 0);
  EXPECT_EQ(FileHead(path, 4), "%PDF");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(PrinterDC, TheFileNameChoosesPostScriptOrPdf) {
  testing::TempFolder folder;
  struct Case {
    PrinterDC::Kind kind;
    const char* name;
    const char* head;
  };
  // The ending wins over the device's kind, whatever its letter case, as b.PS shows; d.prn and e
  // have no ending that decides, so they follow the device.
  for (const Case& c : {Case{PrinterDC::Kind::Pdf, "a.ps", "%!PS"}, Case{PrinterDC::Kind::Pdf, "b.PS", "%!PS"},
                        Case{PrinterDC::Kind::PostScript, "c.pdf", "%PDF"},
                        Case{PrinterDC::Kind::PostScript, "d.prn", "%!PS"}, Case{PrinterDC::Kind::Pdf, "e", "%PDF"}}) {
    PrinterDC dc(c.kind, 4.0, 6.0);
    ASSERT_GT(dc.StartDoc("Labels", folder / c.name), 0) << c.name;
    dc.StartPage();
    ASSERT_GT(dc.EndDoc(), 0) << c.name;
    EXPECT_EQ(FileHead(folder / c.name, 4), c.head) << c.name;
  }
}

TEST(PrinterDC, AFolderInTheWayOfTheFileIsRefused) {
  testing::TempFolder folder;
  // A folder where the file should be: the document could never take its name, so it is not begun.
  const std::string path = folder / "in-the-way.pdf";
  std::filesystem::create_directory(path);
  // Something inside the folder, so that its survival shows the refused start did not clear or
  // replace it.
  std::filesystem::create_directory(path + "/keep");
  PrinterDC dc(PrinterDC::Kind::Pdf, 4.0, 6.0);
  EXPECT_LT(dc.StartDoc("Labels", path), 0);
  EXPECT_EQ(dc.LastError(), "Cannot print to " + path + ": it is a folder");
  EXPECT_TRUE(std::filesystem::is_directory(path + "/keep"));
  // The folder itself is the one entry: no temporary file was left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(PrinterDC, PrintsToAFileWithNoPrintServerAtAll) {
  // Nothing listens where the process looks for CUPS: a file job never asks it.
  testing::PrivateCups::PointProcessAt("127.0.0.1:" + std::to_string(testing::FreeLoopbackPort()));
  testing::TempFolder folder;
  for (const char* name : {"label.pdf", "label.ps"}) {
    // The device is of the PDF kind both times, so the ending .ps alone makes the second file
    // PostScript.
    PrinterDC dc(PrinterDC::Kind::Pdf, 4.0, 6.0);
    EXPECT_EQ(dc.LogPixelsX(), 300);
    ASSERT_GT(dc.StartDoc("Label", folder / name), 0) << dc.LastError();
    for (int page = 0; page < 2; ++page) {
      dc.StartPage();
      dc.PageGraphics()->FillRectangle(SolidBrush(Color::Black()), RectF{1440, -2880, 1440, 1440});
      ASSERT_GT(dc.EndPage(), 0);
    }
    ASSERT_GT(dc.EndDoc(), 0) << dc.LastError();
  }
  const std::string info = testing::PdfInfo(folder / "label.pdf");
  EXPECT_EQ(testing::PdfInfoField(info, "Pages"), "2") << info;
  EXPECT_EQ(testing::PdfInfoField(info, "Page size").rfind("288 x 432 pts", 0), 0u) << info;
  const std::string ps = FileHead(folder / "label.ps", 4000);
  EXPECT_EQ(ps.rfind("%!PS", 0), 0u);
  EXPECT_NE(ps.find("%%Pages: 2"), std::string::npos);
  const size_t media = ps.find("%%DocumentMedia:");
  ASSERT_NE(media, std::string::npos);
  // The search is confined to the %%DocumentMedia line, up to its newline, so the same numbers
  // elsewhere in the header cannot satisfy it. 4 x 6 inches is 288 x 432 points.
  EXPECT_NE(ps.substr(media, ps.find('\n', media) - media).find(" 288 432 "), std::string::npos) << ps.substr(0, 400);
}

}  // namespace
}  // namespace zt
