// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// The help file's parser on any bytes, and the HTML of every topic it accepts. Neither may
// crash; an accepted file's topics have titles and contexts of their own, each found by its
// context; every link in the HTML goes to a topic of the file, and the only markup in it is
// the viewer's own tags, so no character of the file is taken as markup.
#include "common/help_file.h"
#include "common/help_html.h"
#include "common/help_page.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

namespace {

void Check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// The tags PageHtml writes; a link's tag ends at its closing quote, checked on its own.
constexpr std::string_view kTags[] = {"<h2>", "</h2>", "<h3>",   "</h3>", "<p>",  "<p class=\"bullet\">",
                                      "</p>", "<pre>", "</pre>", "<b>",   "</b>", "</a>"};
constexpr std::string_view kLink = "<a href=\"topic:";

void CheckHtml(std::string_view html, const std::set<std::uint32_t>& contexts)
{
    for (std::size_t at = html.find_first_of("<>\""); at != std::string_view::npos;
         at = html.find_first_of("<>\"", at)) {
        const std::string_view rest = html.substr(at);
        std::size_t length = 0;
        for (const std::string_view tag : kTags)
            if (rest.starts_with(tag))
                length = tag.size();
        if (length == 0 && rest.starts_with(kLink)) {
            const std::size_t quote = rest.find("\">", kLink.size());
            Check(quote != std::string_view::npos, "a link's tag is closed");
            const std::string digits(rest.substr(kLink.size(), quote - kLink.size()));
            Check(!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos,
                  "a link goes to a decimal context");
            Check(contexts.count(static_cast<std::uint32_t>(std::stoull(digits))) != 0,
                  "a link goes to a topic of the file");
            length = quote + 2;
        }
        Check(length != 0, "every '<', '>' and '\"' of the text is escaped");
        at += length;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const platform::HelpParseResult parsed = platform::ParseHelpFile(text);
    if (!parsed.file) {
        Check(!parsed.error.empty(), "a refused file says why");
        return 0;
    }
    std::set<std::uint32_t> contexts;
    for (const platform::HelpTopic& topic : parsed.file->topics) {
        Check(!topic.title.empty(), "a topic has a title");
        Check(contexts.insert(topic.context).second, "a context has one topic");
    }
    for (const platform::HelpTopic& topic : parsed.file->topics) {
        Check(parsed.file->Find(topic.context) == &topic, "a topic is found by its context");
        CheckHtml(platform::PageHtml(platform::TopicPage(topic)), contexts);
    }
    return 0;
}
