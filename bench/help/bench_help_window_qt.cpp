// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// F1 to a topic laid out whole, on the desktop's help window (offscreen): each of the shapes
// that once froze the window, as large as the reader now lets a topic be, beside the
// shipped help's main topic. Run: build/bench/help/bench_help_window_qt
#include "common/help_html.h"
#include "common/help_page.h"
#include "qt/qt_help_window.h"
#include "qt/qt_session.h"
#include "tests/support/help_shapes.h"

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QTextDocument>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

void ShowTopic(benchmark::State& state, const std::string& text, std::uint32_t context)
{
    const platform::HelpParseResult parsed = platform::ParseHelpFile(text);
    if (!parsed.file) {
        state.SkipWithError(parsed.error.c_str());
        return;
    }
    for (auto _ : state) {
        platform::qt::HelpViewer viewer;
        viewer.Open(*parsed.file, context, nullptr);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(viewer.Browser()->document()->documentLayout()->documentSize());
    }
}

// The contents page, which the help window makes from the file's titles.
void ShowContents(benchmark::State& state, const std::string& text)
{
    const platform::HelpParseResult parsed = platform::ParseHelpFile(text);
    const QString html = QString::fromStdString(platform::PageHtml(platform::ContentsPage(*parsed.file)));
    platform::qt::HelpViewer viewer;
    viewer.Open(*parsed.file, 1, nullptr);
    for (auto _ : state) {
        viewer.Browser()->Show(QStringLiteral("Contents"), html);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(viewer.Browser()->document()->documentLayout()->documentSize());
    }
}

std::string ShippedHelp()
{
    std::ifstream in(REEFWISE_HELP_SOURCE, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const platform::qt::QtSession session("bench_help_window_qt", "", nullptr);
    benchmark::RegisterBenchmark("the shipped main topic", ShowTopic, ShippedHelp(), 0x20066u)
        ->Unit(benchmark::kMillisecond);
    for (const help_shapes::Shape& shape : help_shapes::kShapes) {
        const std::string topic = help_shapes::LargestTopic(shape);
        if (platform::ParseHelpFile(topic).file) // links left open are refused: nothing to lay out
            benchmark::RegisterBenchmark(shape.name, ShowTopic, topic, 1u)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("the contents of the most topics", ShowContents, help_shapes::MostTopics())
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
