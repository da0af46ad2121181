// File > Print Preference: whether a job asks its prompts for all labels first or label by label; label by
// label only fits a sheet of one cell.
#include "platform/framework/cmd_target.h"
#include "resources/command_ids.h"
#include "view/label_view.h"

namespace zt {

void CLabelView::RegisterPromptCommands() {
  OnCommand(ID_FILE_PROMPT_ONE_LABEL, [this] { State().printPreference = 1; });
  OnUpdateCommand(ID_FILE_PROMPT_ONE_LABEL, [this](CCmdUI& ui) {
    const CLabelStockTemplate& stock = State().stock;
    ui.Enable(stock.NumberOfColumns * stock.NumberOfRows == 1);
    ui.SetCheck(State().printPreference == 1 ? 1 : 0);
  });
  OnCommand(ID_FILE_PROMPT_ALL_LABELS, [this] { State().printPreference = 0; });
  OnUpdateCommand(ID_FILE_PROMPT_ALL_LABELS, [this](CCmdUI& ui) {
    ui.Enable(true);
    ui.SetCheck(State().printPreference == 0 ? 1 : 0);
  });
}

}  // namespace zt
