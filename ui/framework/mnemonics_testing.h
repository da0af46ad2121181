// For gui tests: the letters that Alt presses in a window, as GTK reads them from its labels (its own stock
// buttons, OK and Cancel, among them), and those that more than one shown label claims: Alt and such a letter
// only moves the focus from one to the next, and a user presses it again and again to reach the one meant.
#pragma once

#include <gtk/gtk.h>
#include <wx/window.h>

#include <map>
#include <string>
#include <vector>

namespace zt::testing {

// Each mnemonic letter of the shown labels under the window, with the labels' texts.
inline std::map<guint, std::vector<std::string>> Mnemonics(wxWindow& window) {
  std::map<guint, std::vector<std::string>> found;
  struct Walk {
    static void Visit(GtkWidget* widget, gpointer data) {
      auto& found = *static_cast<std::map<guint, std::vector<std::string>>*>(data);
      if (!gtk_widget_get_mapped(widget)) return;
      if (GTK_IS_LABEL(widget) && gtk_label_get_use_underline(GTK_LABEL(widget))) {
        const guint key = gdk_keyval_to_lower(gtk_label_get_mnemonic_keyval(GTK_LABEL(widget)));
        if (key != GDK_KEY_VoidSymbol) found[key].push_back(gtk_label_get_label(GTK_LABEL(widget)));
      }
      if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), &Walk::Visit, data);
    }
  };
  Walk::Visit(window.GetHandle(), &found);
  return found;
}

// The letters claimed twice or more, one line each ("o: C_ollate, _Options, _OK"); empty when each is one's own.
inline std::string SharedMnemonics(wxWindow& window) {
  std::string lines;
  for (const auto& [key, labels] : Mnemonics(window)) {
    if (labels.size() < 2) continue;
    lines += gdk_keyval_name(key) + std::string(":");
    for (const std::string& label : labels) lines += " " + label;
    lines += "\n";
  }
  return lines;
}

}  // namespace zt::testing
