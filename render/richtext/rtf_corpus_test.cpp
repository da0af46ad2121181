// Replays the RTF fuzzing corpus: every file reads, and what is written of it reads back the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "render/richtext/rich_text.h"
#include "render/richtext/rich_text_buffer.h"

namespace zt {
namespace {

TEST(RtfCorpusTest, EveryFileReadsAndRoundTrips) {
  std::filesystem::path dir = std::filesystem::path(ZENTAGRA_TESTDATA_DIR) / "rtf_corpus";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    SCOPED_TRACE(entry.path().filename().string());
    RichDocument doc = ReadRtf(bytes.str());
    ASSERT_FALSE(doc.paragraphs.empty());
    std::string written = WriteRtf(doc);
    EXPECT_EQ(ReadRtf(written), doc) << written;
    RichTextBuffer buffer;
    buffer.SetRTF(bytes.str());
    EXPECT_EQ(buffer.GetDocument(), doc);
    ++files;
  }
  EXPECT_GE(files, 10);
}

}  // namespace
}  // namespace zt
