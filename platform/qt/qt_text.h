// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include <QString>

#include <string>
#include <string_view>

// The seam's single-byte text as the toolkit's text, by the rules of the text edge
// (edge_text.h).
namespace platform::qt {

QString ToQt(std::string_view bytes);
// Text from outside, a catalogue name, with its bidirectional controls isolated.
QString ToQtIsolated(std::string_view bytes);
std::string FromQt(const QString& text);

// The text as a person reads it: "&&" is "&", a single "&" marks the next letter.
std::string WithoutMnemonic(std::string_view text);

// A multi-line edit shows "\n" line ends; the framework speaks CR LF.
QString ToEditorLines(QString text);

} // namespace platform::qt
