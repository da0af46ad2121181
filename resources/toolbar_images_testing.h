// For tests of toolbar pictures: a button's picture must be 16 x 16, partly see-through and partly drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "resources/toolbar_images.h"

namespace zt::testing {

// The picture's pixels (ARGB), after the checks; empty when it cannot be read or has the wrong size.
inline std::vector<uint32_t> CheckedToolbarPicture(uint32_t id) {
  std::string error;
  std::unique_ptr<Bitmap> image = Bitmap::FromMemory(ToolbarImagePng(id), &error);
  EXPECT_NE(image, nullptr) << error;
  if (!image) return {};
  EXPECT_EQ(image->GetWidth(), 16);
  EXPECT_EQ(image->GetHeight(), 16);
  if (image->GetWidth() != 16 || image->GetHeight() != 16) return {};
  std::vector<uint32_t> pixels;
  int transparent = 0, visible = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const Color c = image->GetPixel(x, y);
      pixels.push_back(c.argb);
      transparent += c.GetA() == 0;
      visible += c.GetA() >= 128;
    }
  EXPECT_GT(transparent, 0);
  EXPECT_GT(visible, 8);
  return pixels;
}

}  // namespace zt::testing
