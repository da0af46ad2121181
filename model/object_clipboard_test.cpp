/*
 * Walks one clipboard through its states in turn: not yet set, an empty array, an array with just
 * a null entry, one real object, then cleared.
 */
#include "model/object_clipboard.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(ObjectClipboard, HoldsObjectsOnlyWhenAnEntryIsAnObject) {
  ObjectClipboard clipboard;
  EXPECT_EQ(clipboard.Get(), nullptr);
  EXPECT_FALSE(clipboard.HasObjects());

  // A copy of nothing makes the clipboard exist, empty.
  clipboard.Set(std::make_unique<LabelObjectArray>());
  ASSERT_NE(clipboard.Get(), nullptr);
  EXPECT_FALSE(clipboard.HasObjects());

  // An array of size 1 whose single slot is null still counts as holding nothing, because
  // HasObjects tests the entries and not the size.
  auto objects = std::make_unique<LabelObjectArray>();
  objects->push_back(nullptr);
  clipboard.Set(std::move(objects));
  EXPECT_FALSE(clipboard.HasObjects());

  objects = std::make_unique<LabelObjectArray>();
  objects->push_back(std::make_unique<CLabelObject>());
  objects->back()->fieldName = "Serial";
  clipboard.Set(std::move(objects));
  ASSERT_TRUE(clipboard.HasObjects());
  EXPECT_EQ(clipboard.Get()->front()->fieldName, "Serial");

  clipboard.Clear();
  EXPECT_EQ(clipboard.Get(), nullptr);
}

}  // namespace
}  // namespace zt
