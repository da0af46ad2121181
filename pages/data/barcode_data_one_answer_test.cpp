// The Data page and the print job ask one question of typed barcode data: the page refuses at OK exactly the
// data whose label the job (and with it the preview and image export, which print through it) refuses, naming
// the same reason; it accepts exactly what prints.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/label_state.h"
#include "model/symbology_default_flags.h"
#include "pages/data/barcode_data_check.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "render/label_refusal.h"
#include "render/objects/ean_upc_object_testing.h"

namespace zt {
namespace {

struct Case {
  std::string name;
  int32_t symbology;
  std::string data;  // UTF-8
  std::function<void(CLabelObject&)> setUp = {};
};

std::vector<Case> Cases() {
  std::vector<Case> cases = {
      {"Code 128 letters", kSymCode128, "M\u00FCller 7"},
      {"Code 128 letter beyond Windows-1252", kSymCode128, "Gda\u0144sk"},
      {"Code 128C odd count", kSymCode128C, "12345"},
      {"Code 128A lower case", kSymCode128A, "abc"},
      {"HIBC wrong check character", kSymHIBC, "+A123BJC5D6E71H"},
      {"GS1-128 wrong check digit", kSymGS1_128, "(01)04012345678902", [](CLabelObject& o) { o.aiCode.clear(); }},
      {"GS1-128 valid", kSymGS1_128, "(01)04012345678901(17)260131", [](CLabelObject& o) { o.aiCode.clear(); }},
      {"DataBar Expanded weight after a GTIN beginning with 0", kSymDataBarExpanded, "(01)04012345678901(3103)001750",
       [](CLabelObject& o) { o.aiCode.clear(); }},
      {"DataBar Expanded impossible date", kSymDataBarExpanded, "(01)04012345678901(17)261301",
       [](CLabelObject& o) { o.aiCode.clear(); }},
      {"QR Code letters of any script", kSymQRCode, "\u0141\u00F3d\u017A", [](CLabelObject& o) { o.qrStartMode = 2; }},
      {"QR Code too long", kSymQRCode, std::string(7090, '1'), [](CLabelObject& o) { o.qrStartMode = 2; }},
      {"Micro QR Code euro sign", kSymMicroQR, "5 \u20AC", [](CLabelObject& o) { o.qrStartMode = 2; }},
      {"Data Matrix FNC1", kSymDataMatrix, "[[FNC1]]0104012345678901"},
      {"PDF417 FNC1", kSymPDF417, "A[[FNC1]]B"},
  };
  for (const eanupc::testing::VerdictCase& c : eanupc::testing::AllVerdictCases()) {
    if (!testing::LabelExpresses(c.settings)) continue;
    const eanupc::testing::ReadingSettings s = c.settings;
    cases.push_back({c.dataClass, c.symbology, c.data, [s](CLabelObject& o) { testing::ApplyReadingSettings(s, o); }});
  }
  return cases;
}

TEST(BarcodeDataOneAnswer, TheDataPageRefusesExactlyWhatTheJobRefusesForTheSameReason) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name + " (symbology " + std::to_string(c.symbology) + ") \"" + c.data + "\"");
    LabelState label;
    // A label that holds every symbol here whole: the question is the data's, not the label's size.
    label.stock.ShapeWidth = label.stock.ShapeHeight = 8.0f;
    label.objects.push_back(std::make_unique<CLabelObject>());
    CLabelObject& o = *label.objects.back();
    o.kind = kindBarcode;
    o.left = 144, o.top = -1440, o.width = 3000, o.height = -2880;
    o.symbology = static_cast<uint32_t>(c.symbology);
    SetSymbologyCopy(o, c.symbology);
    o.dataSource = sourceUserInput;
    o.fieldName = "B1";
    o.data = c.data;
    if (c.setUp) c.setUp(o);

    const std::optional<std::string> job = LabelRefusal(label, 1, 1, 0);
    CRecordingMessages messages;
    ScopedUserMessages scoped(messages);
    DataCheckInput input;
    input.enteredText = o.data;
    const int page = CheckBarcodeData(o, c.symbology, input);

    EXPECT_EQ(page == 1, job.has_value()) << (job ? *job : std::string("the job prints it"));
    if (!job || page != 1) continue;
    ASSERT_EQ(messages.shown.size(), 1u);
    // "Label 1, barcode "B1": WHY; the label is not printed." and "This data cannot be printed as it is: WHY."
    const std::string prefix = "Label 1, barcode \"B1\": ", suffix = "; the label is not printed.";
    ASSERT_TRUE(job->starts_with(prefix) && job->ends_with(suffix)) << *job;
    const std::string why = job->substr(prefix.size(), job->size() - prefix.size() - suffix.size());
    EXPECT_EQ(messages.shown[0].text, "This data cannot be printed as it is: " + why + ".");
  }
}

}  // namespace
}  // namespace zt
