// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

class QComboBox;
class QString;
class QWidget;

// What a screen reader is told as it happens, where the toolkit's own events leave it
// silent (qt_accessible.cpp).
namespace platform::qt {

class HelpBrowser;

// A closed list's new selection, made from the keyboard: read as the row of its list.
void TellListSelection(QComboBox* list);

// A text the window shows without the focus going to it, as the report a button writes or
// the topic a link opens: read out once, as a notification of the window.
void Announce(QWidget* window, const QString& text);

// The link of the topic that the keyboard has just selected, read as the focus.
void TellSelectedLink(HelpBrowser* browser);

} // namespace platform::qt
