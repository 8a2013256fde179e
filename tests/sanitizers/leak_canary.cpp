// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// A leak made inside a GTK callback, as the accessible table's callbacks
// are called: from GTK's and GObject's frames. Built only for the sanitizer
// part, where LeakSanitizer must still report it with the toolkit's leaks
// suppressed (lsan.supp).

#include <gtk/gtk.h>

#include <cstdio>

namespace
{

// Its only pointer lives in its own frame, gone once it returns.
__attribute__((noinline)) void LeakFromGtkCallback(GtkWidget*, gpointer)
{
    char* volatile made = new char[64];
    std::snprintf(made, 64, "made in a GTK callback");
}

} // namespace

int main(int argc, char** argv)
{
    if (!gtk_init_check(&argc, &argv))
        return 2;
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    g_signal_connect(window, "realize", G_CALLBACK(LeakFromGtkCallback), nullptr);
    gtk_widget_realize(window);
    gtk_widget_destroy(window);
    return 0;
}
