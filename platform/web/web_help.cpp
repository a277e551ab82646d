// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "web/web_window_system.h"

#include "common/help_file.h"
#include "common/help_html.h"
#include "common/help_page.h"
#include "web/web_dom.h"

#include <string>

namespace platform::web {

// The help window is a panel of the page beside the dialog. The file is read and its topics
// written as HTML by the shared help code; the panel goes back, forward, to the contents and
// finds in a topic on its own, as none of that is the program's business.
bool WebWindowSystem::WinHelp(WindowHandle, std::string_view helpFile, HelpCommand command, std::uint32_t data)
{
    if (command == HelpCommand::Quit) {
        reefwise_dom_help_quit();
        return true;
    }
    const HelpParseResult parsed = ReadHelpFile(std::string(helpFile));
    if (!parsed.file || !parsed.file->Find(data))
        return false;
    reefwise_dom_help_open(parsed.file->title.c_str());
    for (const HelpTopic& topic : parsed.file->topics)
        reefwise_dom_help_topic(topic.context, topic.title.c_str(), PageHtml(TopicPage(topic)).c_str());
    reefwise_dom_help_show(data);
    return true;
}

} // namespace platform::web
