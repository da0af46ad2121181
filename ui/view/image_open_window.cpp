/*
 * Runs the file chooser for pictures and hands the chosen path to a CMyOpenDlg. RunImageOpenDialog
 * builds the dialog, DressChooser swaps its filters and adds a preview pane to the GTK chooser
 * underneath, and GTK then signals UpdatePreview as the cursor moves. Two globals hold the dialog
 * and its pane while it is shown, so that the query functions can answer from within the modal
 * loop.
 */
#include "ui/view/image_open_window.h"

#include <gtk/gtk.h>
#include <wx/filedlg.h>
#include <wx/wx.h>

#include "platform/core/c_callback.h"
#include "platform/core/regular_file.h"
#include "ui/core/text.h"
#include "view/image_open_dialog.h"

namespace zt {
namespace {
// Set just around ShowModal; it points at a local of RunImageOpenDialog and must not be kept
// beyond that.
wxFileDialog* g_shown = nullptr;
GtkWidget* g_preview = nullptr;

constexpr int kPreviewSize = 160;

// The picture under the chooser's cursor, scaled into the preview pane; other files hide the pane.
void ShowPreview(GtkFileChooser* chooser, GtkWidget* preview) {
  gchar* file = gtk_file_chooser_get_preview_filename(chooser);
  // A FIFO under the cursor would hold the chooser until something writes to it.
  const bool regular = file && CheckRegularFile(file) == RegularFileError::none;
  // The size is a bounding box and the proportions are kept: 400 by 200 becomes 160 by 80. A file
  // that cannot be decoded gives null, which hides the pane.
  GdkPixbuf* picture = regular ? gdk_pixbuf_new_from_file_at_size(file, kPreviewSize, kPreviewSize, nullptr) : nullptr;
  g_free(file);
  gtk_image_set_from_pixbuf(GTK_IMAGE(preview), picture);
  if (picture) g_object_unref(picture);
  gtk_file_chooser_set_preview_widget_active(chooser, picture != nullptr);
}

void UpdatePreview(GtkFileChooser* chooser, gpointer data) {
  RunCallback(MainLoopFaults(), 0, [&] {
    ShowPreview(chooser, GTK_WIDGET(data));
    return 0;
  });
}

// The one file type, matching the extensions in any letter case, and the preview pane.
void DressChooser(wxFileDialog& dialog) {
  GtkWidget* widget = dialog.GetHandle();
  // Without a GTK chooser underneath, the dialog keeps the filter given to its constructor and has
  // no preview.
  if (!widget || !GTK_IS_FILE_CHOOSER(widget)) return;
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(widget);
  GSList* filters = gtk_file_chooser_list_filters(chooser);
  // The list is a copy and stays intact while filters are removed; the filters belong to the
  // chooser, so the list alone is freed.
  for (GSList* f = filters; f; f = f->next) gtk_file_chooser_remove_filter(chooser, GTK_FILE_FILTER(f->data));
  g_slist_free(filters);
  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, CMyOpenDlg::kFilterDescription);
  for (const std::string& pattern : CMyOpenDlg::AnyCasePatterns()) gtk_file_filter_add_pattern(filter, pattern.c_str());
  gtk_file_chooser_add_filter(chooser, filter);
  gtk_file_chooser_set_filter(chooser, filter);

  g_preview = gtk_image_new();
  gtk_widget_set_size_request(g_preview, kPreviewSize, kPreviewSize);
  gtk_file_chooser_set_preview_widget(chooser, g_preview);
  gtk_file_chooser_set_use_preview_label(chooser, FALSE);
  g_signal_connect(chooser, "update-preview", G_CALLBACK(UpdatePreview), g_preview);
}
}  // namespace

wxFileDialog* ShownImageOpenDialog() { return g_shown; }

bool ImageOpenPreviewShowing() {
  if (!g_shown || !g_preview) return false;
  GtkWidget* widget = g_shown->GetHandle();
  return widget && GTK_IS_FILE_CHOOSER(widget) &&
         gtk_file_chooser_get_preview_widget_active(GTK_FILE_CHOOSER(widget)) &&
         gtk_image_get_pixbuf(GTK_IMAGE(g_preview)) != nullptr;
}

bool RunImageOpenDialog(CMyOpenDlg& logic) {
  const wxString filter =
      wxString::FromUTF8(CMyOpenDlg::kFilterDescription) + "|" + wxString::FromUTF8(CMyOpenDlg::kFilterPattern);
  wxFileDialog dialog(wxTheApp->GetTopWindow(), "Open", ToWx(logic.m_initialFolder), wxEmptyString, filter,
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  DressChooser(dialog);
  g_shown = &dialog;
  const int answer = dialog.ShowModal();
  g_shown = nullptr;
  g_preview = nullptr;
  // On cancel m_pathName keeps its former value.
  if (answer != wxID_OK) return false;
  logic.m_pathName = FromWx(dialog.GetPath());
  return !logic.m_pathName.empty();
}

}  // namespace zt
