// What a user reads of a printed PDF whatever fonts the machine has: a colour emoji font draws its letters as
// pictures, of which the PDF keeps no text; such a letter counts as shown where the page shows colour.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/text.h"
#include "testsupport/graphics_capture.h"

namespace zt::testing {

// Letters that a font may draw as a picture (the emoji planes).
inline bool MayBeAPicture(char32_t c) { return c >= 0x1F000 && c <= 0x1FFFF; }

// The runs of letters between such letters, in order.
inline std::vector<std::string> RunsBetweenPictures(const std::string& text, bool* pictures = nullptr) {
  std::vector<std::string> runs(1);
  if (pictures) *pictures = false;
  for (char32_t c : ToCodePoints(text)) {
    if (!MayBeAPicture(c)) {
      runs.back() += FromCodePoints(std::u32string(1, c));
      continue;
    }
    if (pictures) *pictures = true;
    if (!runs.back().empty()) runs.emplace_back();
  }
  if (runs.back().empty() && runs.size() > 1) runs.pop_back();
  return runs;
}

// Whether the PDF shows `expected`: in `text` (what PdfText read of it; the whole of it when `whole`), else with its
// letters that may be pictures left out of the text and drawn in colour within the box (pixels at 300 dpi).
inline ::testing::AssertionResult PdfShows(const std::string& pdf, const std::string& text, const std::string& expected,
                                           bool whole, int left, int top, int width, int height) {
  if (whole ? text == expected : text.find(expected) != std::string::npos) return ::testing::AssertionSuccess();
  bool pictures = false;
  const std::vector<std::string> runs = RunsBetweenPictures(expected, &pictures);
  if (!pictures) return ::testing::AssertionFailure() << "\"" << expected << "\" is not what the PDF reads: " << text;
  std::string letters;
  size_t from = 0;
  for (const std::string& run : runs) {
    letters += run;
    const size_t at = text.find(run, from);
    if (at == std::string::npos)
      return ::testing::AssertionFailure() << "\"" << run << "\" of \"" << expected << "\" is not in the PDF: " << text;
    from = at + run.size();
  }
  if (whole && text != letters)
    return ::testing::AssertionFailure() << "the PDF reads \"" << text << "\" where it shows \"" << expected << "\"";
  const int colour = ColourfulPixels(pdf, 300, left, top, width, height);
  if (colour < 20)
    return ::testing::AssertionFailure() << "\"" << expected << "\" is neither in the PDF's text nor drawn in colour ("
                                         << colour << " pixels of colour): " << text;
  return ::testing::AssertionSuccess();
}

}  // namespace zt::testing
