// SPDX-FileCopyrightText: 2027 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

#include "TableHook.h"

namespace
{

// Replaces the accessible-object function in a widget's class with one that first looks for an
// object attached to the widget itself. Give patches the class if needed, keeping the former
// function with the type, and attaches the object; GetAccessible then looks up both. Take removes
// only the widget's object, so the class stays patched.
GQuark GivenQuark()
{
    static const GQuark quark = g_quark_from_static_string("dad-avov-table");
    return quark;
}

// The class's own answer, kept with its type.
GQuark ClassAnswerQuark()
{
    static const GQuark quark = g_quark_from_static_string("dad-avov-class-get-accessible");
    return quark;
}

using GetAccessibleFunction = AtkObject* (*)(GtkWidget*);

AtkObject* GetAccessible(GtkWidget* widget)
{
    if (AtkObject* given = TableHook::Given(widget))
        return given;
    // The nearest patched class: a subclass made later inherits the hook.
    for (GType type = G_OBJECT_TYPE(widget); type; type = g_type_parent(type))
        if (gpointer original = g_type_get_qdata(type, ClassAnswerQuark()))
            return reinterpret_cast<GetAccessibleFunction>(original)(widget);
    return nullptr;
}

} // namespace

namespace TableHook
{

void Give(GtkWidget* widget, AtkObject* accessible)
{
    GtkWidgetClass* klass = GTK_WIDGET_GET_CLASS(widget);
    if (klass->get_accessible != GetAccessible)
    {
        // Saved before the slot is overwritten, as GetAccessible falls back on it.
        g_type_set_qdata(G_OBJECT_TYPE(widget), ClassAnswerQuark(),
                         reinterpret_cast<gpointer>(klass->get_accessible));
        klass->get_accessible = GetAccessible;
    }
    // Takes over the caller's reference and drops it when the object is replaced, taken or the
    // widget is finalized.
    g_object_set_qdata_full(G_OBJECT(widget), GivenQuark(), accessible, g_object_unref);
}

AtkObject* Given(GtkWidget* widget)
{
    return static_cast<AtkObject*>(g_object_get_qdata(G_OBJECT(widget), GivenQuark()));
}

void Take(GtkWidget* widget)
{
    g_object_set_qdata(G_OBJECT(widget), GivenQuark(), nullptr);
}

} // namespace TableHook
