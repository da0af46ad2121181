/*
 * Ties the logic classes of the text pages and pickers to the windows that show them, so that
 * running a logic object opens its window. It has to be called before such a page or dialog is
 * first shown.
 */
#include "ui/pages/text/text_option_windows.h"

#include "model/insert_variables_dlg.h"
#include "pages/text/number_words_dlg.h"
#include "pages/text/symbol_dlg.h"
#include "platform/framework/dialog_runner.h"
#include "ui/controls/text_clipboard.h"
#include "ui/model/insert_variables_window.h"
#include "ui/pages/text/currency_options_page.h"
#include "ui/pages/text/number_words_window.h"
#include "ui/pages/text/symbol_window.h"
#include "ui/pages/text/text_options_page.h"
#include "ui/pages/text/text_text_page_window.h"

namespace zt {

void RegisterTextOptionWindows(CDialogRegistry& registry) {
  RegisterPageWindow<CTextOptionsPS, CTextOptionsPageWindow>();
  RegisterPageWindow<CCurrencyOptionsPS, CCurrencyOptionsPageWindow>();
  RegisterTextTextPageWindow();
  // Pickers go into the registry passed in, each with a function that runs its window modally; the
  // page windows above are registered without it.
  registry.Register<CSymbolDlg>(RunSymbolDialog);
  registry.Register<CInsertVariablesDlg>(RunInsertVariablesDialog);
  registry.Register<CNumberWordsDlg>(RunNumberWordsDialog);
  InstallTextClipboard();
}

}  // namespace zt
