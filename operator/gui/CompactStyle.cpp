/*
 * Installs one GTK style sheet for the whole screen on the first call, and gives each window
 * passed in the widget name its rules select.
 */
#include "operator/gui/CompactStyle.h"

#include <gtk/gtk.h>

#include <wx/window.h>

namespace pp::gui {

namespace {

// Has to match the #ppdriver-dialog selectors in kStyle, or the rules apply to nothing.
constexpr const char* kWindowName = "ppdriver-dialog";

constexpr const char* kStyle =
    "#ppdriver-dialog button { min-height: 0; min-width: 0; padding: 0 2px; }\n"
    "#ppdriver-dialog combobox button { padding: 0 4px; }\n"
    "#ppdriver-dialog entry { min-height: 0; padding-top: 0; padding-bottom: 0; }\n";

}  // namespace

void UseCompactStyle(wxWindow* window) {
  static bool installed = false;
  if (!installed) {
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, kStyle, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The screen holds its own reference to the provider, so ours can go.
    g_object_unref(provider);
    installed = true;
  }
  gtk_widget_set_name(static_cast<GtkWidget*>(window->GetHandle()), kWindowName);
}

}  // namespace pp::gui
