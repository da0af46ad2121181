/*
 * Registers the two page kinds and makes them through the registry, checking that object and unit
 * reach the page and that a missing object yields no page.
 */
#include "pages/text/text_option_page_kinds.h"

#include <gtest/gtest.h>

#include "model/label_object.h"
#include "pages/text/currency_options_page.h"
#include "pages/text/text_options_page.h"
#include "platform/framework/object_sheet.h"
#include "platform/framework/property_page_registry.h"
#include "view/object_page_setup.h"

namespace zt {
namespace {

TEST(TextOptionPageKinds, MadeFromTheViewsSetUp) {
  CPropertyPageRegistry registry;
  RegisterTextOptionPageKinds(registry);
  CLabelObject o;
  o.kind = kindText;
  o.textLayoutOption1 = 0.1;

  auto options = registry.Make(ObjectSheetPage{"CTextOptionsPS", 0, ObjectPageSetUp{.object = &o, .unit = 2}});
  auto* text = dynamic_cast<CTextOptionsPS*>(options.get());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Caption(), "&Options");
  text->OnInitDialog();
  EXPECT_EQ(text->unitLabel.text, "cm");
  // The object stores 0.1 inch; unit 2 shows centimetres, so 0.1 * 2.54 = 0.254.
  EXPECT_EQ(text->spacingDistance.Text(), "0.254");

  auto currency = registry.Make(ObjectSheetPage{"CCurrencyOptionsPS", 0, ObjectPageSetUp{.object = &o}});
  EXPECT_NE(dynamic_cast<CCurrencyOptionsPS*>(currency.get()), nullptr);

  // Two ways of having no object: a set-up whose object is null, and below it an empty set-up of
  // no type at all.
  EXPECT_EQ(registry.Make(ObjectSheetPage{"CTextOptionsPS", 0, ObjectPageSetUp{}}), nullptr);
  EXPECT_EQ(registry.Make(ObjectSheetPage{"CCurrencyOptionsPS", 0, {}}), nullptr);
}

}  // namespace
}  // namespace zt
