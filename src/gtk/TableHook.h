// SPDX-FileCopyrightText: 2027 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// GTK 3 asks a widget's class for its accessible object. The class of the
// list's keyboard window is shared by every wx window, so the hook answers
// for the widgets given an accessible object here, and leaves the others
// to their class's own answer.

#ifndef BRIMFOLD_GTK_TABLEHOOK_H
#define BRIMFOLD_GTK_TABLEHOOK_H

#include <gtk/gtk.h>

namespace TableHook
{

// `widget` answers with `accessible` from now on, and holds a reference.
void Give(GtkWidget* widget, AtkObject* accessible);

// What `widget` was given, or null.
AtkObject* Given(GtkWidget* widget);

// `widget` lets go of what it was given.
void Take(GtkWidget* widget);

} // namespace TableHook

#endif
