#include <gtest/gtest.h>

#include <vector>

#include "platform/framework/dialog_runner.h"
#include "platform/printing/printer_list.h"
#include "print/print_job_host.h"
#include "resources/command_ids.h"
#include "view/design_view_testing.h"
#include "view/set_rtf_dialog.h"

namespace zt {
namespace {

using testing::DesignViewFixture;

class RecordingHost : public PrintJobHost {
 public:
  PrintJobOptions JobOptions() const override { return {}; }
  int32_t SelectJobPrinter(int32_t index, CPrinterList* list) override {
    chosen.push_back(index);
    withList.push_back(list != nullptr);
    return 1;
  }
  bool CurrentPrinterDefaults(PrinterSettings*) override { return false; }
  std::vector<int32_t> chosen;
  std::vector<bool> withList;
};

TEST(PrintSetupCommands, ThePrinterChosenByIndexBecomesTheApplicationsPrinterOnlyOnOk) {
  for (bool ok : {true, false}) {
    DesignViewFixture f;
    RecordingHost host;
    ScopedPrintJobHost scopedHost(host);
    CScopedDialogRunner<CTempDialog> dialog([&](CTempDialog& dlg) {
      dlg.m_nIndex = 2;
      return ok;
    });
    EXPECT_TRUE(f.view.OnCmdMsg(ID_SELECT_PRINTER_BY_INDEX, nullptr));
    if (ok) {
      EXPECT_EQ(host.chosen, std::vector<int32_t>{2});
      EXPECT_EQ(host.withList, std::vector<bool>{true});
    } else {
      EXPECT_TRUE(host.chosen.empty());
    }
  }
}

TEST(PrintSetupCommands, TheCommandsWithoutMenuEntriesAreTheViewsAndChangeNothingWithoutAnApplication) {
  DesignViewFixture f;
  RecordingHost host;
  ScopedPrintJobHost scopedHost(host);
  for (uint32_t id : {ID_PRINT_SETUP_DIALOG, ID_PRINTER_SETUP, ID_PRINTER_NO_OPERATION}) {
    EXPECT_TRUE(f.view.OnCmdMsg(id, nullptr)) << id;
  }
  EXPECT_TRUE(host.chosen.empty());
}

}  // namespace
}  // namespace zt
