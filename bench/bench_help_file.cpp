// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// What F1 costs in the help file's own code: parsing a file and making the HTML of each of
// its topics, at 64 KiB, 256 KiB and 4 MiB (the largest file read). The hostile shape, a
// topic of "[]" pairs, stands beside the shipped help text repeated to the same size, so the
// two per-byte rates can be compared: a linear parser gives both flat rates.
#include "common/help_file.h"
#include "common/help_html.h"
#include "common/help_page.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Filled(std::string text, const std::string& unit, std::size_t size)
{
    while (text.size() + unit.size() <= size)
        text += unit;
    return text;
}

std::string BracketPairs(std::size_t size) { return Filled("title: t\ntopic 1 T\n", "[]", size); }

// The shipped topics once, then paragraphs of their kind of text to the size.
std::string ShippedShape(std::size_t size)
{
    std::ifstream in(REEFWISE_HELP_SOURCE, std::ios::binary);
    std::stringstream shipped;
    shipped << in.rdbuf();
    return Filled(shipped.str(), "\nA paragraph of **help** text with a [link](0x20066) in it,\nrunning on.\n", size);
}

void Run(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        const platform::HelpParseResult parsed = platform::ParseHelpFile(text);
        std::size_t html = 0;
        if (parsed.file)
            for (const platform::HelpTopic& topic : parsed.file->topics)
                html += platform::PageHtml(platform::TopicPage(topic)).size();
        benchmark::DoNotOptimize(html);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_HelpBracketPairs(benchmark::State& state)
{
    Run(state, BracketPairs(static_cast<std::size_t>(state.range(0))));
}
void BM_HelpShippedShape(benchmark::State& state)
{
    Run(state, ShippedShape(static_cast<std::size_t>(state.range(0))));
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(64 << 10)->Arg(256 << 10)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_HelpBracketPairs)->Apply(Sizes);
BENCHMARK(BM_HelpShippedShape)->Apply(Sizes);
