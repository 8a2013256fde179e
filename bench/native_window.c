// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// The toolkit's own cost: the calculator's window built with GTK 3 alone,
// with no wxWidgets. The menus, status bar, boxes and controls stand at the
// same places. The list is a tree view of four columns. It ends on a close
// request.

#include <gtk/gtk.h>

// Builds the whole widget tree before showing it: main stacks a menu bar, a fixed-position area
// and a status bar in a vertical box, with Menu filling the bar and Box and Place the area. Each
// container takes over the floating reference of a widget put in it, so only the list's model
// needs an explicit unref. The main loop then runs until the window is destroyed.
static GtkWidget* Box(GtkFixed* fixed, const char* label, int x, int y, int width, int height)
{
    GtkWidget* frame = gtk_frame_new(label);
    gtk_widget_set_size_request(frame, width, height);
    gtk_fixed_put(fixed, frame, x, y);
    return frame;
}

// The size is a minimum, so a widget that needs more room grows past it; -1 leaves that dimension
// to the widget.
static void Place(GtkFixed* fixed, GtkWidget* widget, int x, int y, int width, int height)
{
    gtk_widget_set_size_request(widget, width, height);
    gtk_fixed_put(fixed, widget, x, y);
}

// An underscore in the title marks the access key, so "_File" answers to Alt+F; the item's label
// is taken literally.
static void Menu(GtkMenuShell* bar, const char* title, const char* item)
{
    GtkWidget* menu = gtk_menu_new();
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_menu_item_new_with_label(item));
    GtkWidget* top = gtk_menu_item_new_with_mnemonic(title);
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), menu);
    gtk_menu_shell_append(bar, top);
}

int main(int argc, char** argv)
{
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Dad Avov");
    // A window that can't be resized takes the size its content requests, so no window size is
    // set.
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    // An unhandled close request destroys the window; without this handler gtk_main would keep
    // running with no window left.
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);

    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    GtkWidget* bar = gtk_menu_bar_new();
    Menu(GTK_MENU_SHELL(bar), "_File", "Exit");
    Menu(GTK_MENU_SHELL(bar), "_Help", "Help");
    gtk_box_pack_start(GTK_BOX(column), bar, FALSE, FALSE, 0);

    GtkFixed* fixed = GTK_FIXED(gtk_fixed_new());
    // The children's requests reach only 10 + 362 = 372 across and 141 + 372 = 513 down; this
    // keeps the margin beyond them.
    gtk_widget_set_size_request(GTK_WIDGET(fixed), 381, 532);
    Box(fixed, "Bet Amount", 163, 69, 117, 51);
    Box(fixed, NULL, 12, 22, 102, 106);
    Box(fixed, "Propability of completing", 10, 141, 362, 372);
    // NULL starts a new group, whose first button GTK selects; the other two join through it.
    GtkWidget* turn = gtk_radio_button_new_with_label(NULL, "Turn");
    GtkRadioButton* group = GTK_RADIO_BUTTON(turn);
    Place(fixed, turn, 22, 35, 83, 22);
    Place(fixed, gtk_radio_button_new_with_label_from_widget(group, "River"), 21, 65, 83, 22);
    Place(fixed, gtk_radio_button_new_with_label_from_widget(group, "Turn or River"), 20, 93, -1,
          22);
    Place(fixed, gtk_entry_new(), 171, 89, 102, 21);

    GtkListStore* rows = gtk_list_store_new(4, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING,
                                            G_TYPE_STRING);
    GtkWidget* list = gtk_tree_view_new_with_model(GTK_TREE_MODEL(rows));
    // The view holds its own reference, so the model now goes when the view does.
    g_object_unref(rows);
    const char* const headings[] = {"Outs", "Pct.", "Odds", "Pot size should be at least $"};
    // View column i shows the text of store column i; no rows are added, so only headings appear.
    for (int i = 0; i < 4; ++i)
        gtk_tree_view_append_column(GTK_TREE_VIEW(list),
                                    gtk_tree_view_column_new_with_attributes(
                                        headings[i], gtk_cell_renderer_text_new(), "text", i,
                                        NULL));
    GtkWidget* scrolled = gtk_scrolled_window_new(NULL, NULL);
    gtk_container_add(GTK_CONTAINER(scrolled), list);
    Place(fixed, scrolled, 22, 169, 338, 329);

    Place(fixed,
          gtk_link_button_new_with_label("http://www.example.com/ruv-azer-erudivezor.php",
                                         "Quillmark"),
          247, 43, 123, 17);
    GtkWidget* info =
        gtk_label_new("Visit Quillmark for information on using this Dad Avov Calculator");
    // Unwrapped, the label would need its full one-line width and outgrow the 230 pixels.
    gtk_label_set_line_wrap(GTK_LABEL(info), TRUE);
    Place(fixed, info, 135, 9, 230, 34);
    gtk_box_pack_start(GTK_BOX(column), GTK_WIDGET(fixed), TRUE, TRUE, 0);

    gtk_box_pack_start(GTK_BOX(column), gtk_statusbar_new(), FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(window), column);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
