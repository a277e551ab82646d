// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt/qt_workings.h"

#include "qt/qt_text.h"

#include <QApplication>
#include <QMessageBox>

namespace platform::qt {

int QtWorkings::MessageBox(WindowHandle owner, std::string_view text, std::string_view caption, MessageBoxIcon icon,
                           MessageBoxButtons buttons)
{
    const auto* ownerWindow = FindDialog(m_table.DialogOf(owner));
    QMessageBox box(ownerWindow ? ownerWindow->native.widget.data() : nullptr);
    box.setTextFormat(Qt::PlainText); // the text is shown as it stands, never as markup
    box.setWindowTitle(ToQt(caption));
    box.setText(ToQt(text));
    switch (icon) {
    case MessageBoxIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MessageBoxIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageBoxIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageBoxIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageBoxIcon::Stop:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    switch (buttons) {
    case MessageBoxButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageBoxButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageBoxButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageBoxButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    box.setWindowModality(ownerWindow ? Qt::WindowModal : Qt::ApplicationModal);
    // A screen reader announces a window that opens by its name and description: the
    // caption, then the text.
    box.setAccessibleDescription(ToQt(text));
    AskForFixedSize(&box, false);
    // The box takes the focus while it is open and gives it back when it closes, to the
    // control of its owner (or of the window active before it) that had it; a window
    // manager may or may not activate the owner again by itself.
    const QPointer<QWidget> giveBackTo = ownerWindow ? ownerWindow->native.widget.data() : QApplication::activeWindow();
    m_boxes.push_back({&box, owner});
    const int answer = box.exec();
    m_boxes.pop_back();
    if (giveBackTo && giveBackTo->isVisible())
        giveBackTo->activateWindow();
    switch (answer) {
    case QMessageBox::Cancel:
        return kIdCancel;
    case QMessageBox::Yes:
        return kIdYes;
    case QMessageBox::No:
        return kIdNo;
    case QMessageBox::Ok:
        return kIdOk;
    default:
        return dialog_manager::BoxCloseAnswer(buttons); // closed without a button
    }
}

QWidget* QtWorkings::OpenMessageBox() const { return m_boxes.empty() ? nullptr : m_boxes.back().box; }

} // namespace platform::qt
