// SPDX-FileCopyrightText: 2027 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

#ifndef BRIMFOLD_TESTS_NATIVE_TABLE_H
#define BRIMFOLD_TESTS_NATIVE_TABLE_H

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace
{

// GTK's own table of the list's shape, a GtkTreeView in a window of its
// own: the oracle for what the calculator's table answers.
class NativeTable
{
public:
    NativeTable(int rows, int columns) : NativeTable(std::vector<std::string>(columns, "heading"))
    {
        for (int row = 0; row < rows; ++row)
        {
            Insert(row, std::to_string(row));
            for (int column = 1; column < columns; ++column)
                Set(row, column, std::to_string(row));
        }
    }

    explicit NativeTable(const std::vector<std::string>& headings)
    {
        std::vector<GType> types(headings.size(), G_TYPE_STRING);
        store = gtk_list_store_newv(static_cast<gint>(types.size()), types.data());
        tree = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
        g_object_unref(store);
        for (size_t column = 0; column < headings.size(); ++column)
            gtk_tree_view_append_column(
                GTK_TREE_VIEW(tree),
                gtk_tree_view_column_new_with_attributes(headings[column].c_str(),
                                                         gtk_cell_renderer_text_new(), "text",
                                                         static_cast<gint>(column), nullptr));
        // GtkTreeView makes no row lower than its expanders, which the
        // native has none of; some themes draw them taller than the list's
        // rows.
        // The list stands its first row a pixel below its header: so does
        // the native, whose header is made a pixel higher.
        GtkCssProvider* css = gtk_css_provider_new();
        gtk_css_provider_load_from_data(
            css,
            "treeview { -GtkTreeView-expander-size: 8; } "
            "treeview header button { margin-bottom: 1px; }",
            -1, nullptr);
        gtk_style_context_add_provider(gtk_widget_get_style_context(tree),
                                       GTK_STYLE_PROVIDER(css),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        g_object_unref(css);
        // A field before the table, as the calculator's: Tab comes in
        // from it.
        // GtkTreeView animates its scrolling, to a scroll point or to its
        // cursor: the native must stand where it is put when it is asked.
        g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
        entry = gtk_entry_new();
        scrolled = gtk_scrolled_window_new(nullptr, nullptr);
        gtk_container_add(GTK_CONTAINER(scrolled), tree);
        GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        gtk_box_pack_start(GTK_BOX(box), entry, FALSE, FALSE, 0);
        gtk_box_pack_start(GTK_BOX(box), scrolled, TRUE, TRUE, 0);
        window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_container_add(GTK_CONTAINER(window), box);
        gtk_widget_show_all(window);
        accessible = gtk_widget_get_accessible(tree);
    }

    ~NativeTable() { gtk_widget_destroy(window); }

    void Select(int row)
    {
        GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
        gtk_tree_selection_select_path(gtk_tree_view_get_selection(GTK_TREE_VIEW(tree)), path);
        gtk_tree_path_free(path);
    }

    // The model changed as the list's rows do: emptied, a row put in at a
    // place with its first text, as one change, and a text set.
    void Clear() { gtk_list_store_clear(store); }

    void Insert(int row, const std::string& first)
    {
        GtkTreeIter iter;
        gtk_list_store_insert_with_values(store, &iter, row, 0, first.c_str(), -1);
    }

    std::string Text(int row, int column) const
    {
        GtkTreeIter iter;
        gchar* text = nullptr;
        if (gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(store), &iter, nullptr, row))
            gtk_tree_model_get(GTK_TREE_MODEL(store), &iter, column, &text, -1);
        const std::string shown = text ? text : "";
        g_free(text);
        return shown;
    }

    void Set(int row, int column, const std::string& text)
    {
        GtkTreeIter iter;
        if (gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(store), &iter, nullptr, row))
            gtk_list_store_set(store, &iter, column, text.c_str(), -1);
    }

    GtkListStore* store;
    GtkWidget* window;
    GtkWidget* entry;
    GtkWidget* scrolled;
    GtkWidget* tree;
    AtkObject* accessible;
};

} // namespace

#endif
