// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt_windows.h"

#include "qt_widgets.h"

#include <QAccessibleWidget>

namespace platform::qt {

namespace {

// A dialog window is read as a dialog: a plain top-level widget would be a "filler".
QAccessibleInterface* DialogAccessible(const QString& /*className*/, QObject* object)
{
    if (auto* dialog = dynamic_cast<DialogWidget*>(object))
        return new QAccessibleWidget(dialog, QAccessible::Dialog);
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    QAccessible::installFactory(DialogAccessible); // once: the toolkit keeps each factory once
}

} // namespace platform::qt
