// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// F1 to a topic laid out whole, on the Windows help window: each of the shapes that once
// froze the window, as large as the reader now lets a topic be, beside the shipped help's
// main topic and the contents of the most topics a file may hold. Each case is shown
// `runs` times (5 by default) in a new window, its messages handled until none is left;
// prints the fastest and the median in milliseconds. Under Wine, with the Windows build
// folder's prefix booted (cmake/wine-prefix boot $PWD/build-windows-x64/wine-prefix):
//   cmake/wine-run $PWD/build-windows-x64/wine-prefix wine
//       build-windows-x64/bench/help/help-window-bench.exe [runs] [help file]
#include "tests/support/help_shapes.h"
#include "win32/win32_help_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

double Now()
{
    LARGE_INTEGER count{}, frequency{};
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Shows the topic, then the contents when asked (by Alt+Home, as a reader would), and
// handles every message that showing it caused.
double ShowOnce(const platform::HelpFile& file, std::uint32_t context, bool contents)
{
    const double start = Now();
    auto window = platform::win32::HelpWindow::Make();
    window->Show(file, context, nullptr);
    if (contents)
        SendMessageW(window->View(), WM_SYSKEYDOWN, VK_HOME, 1 << 29);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    UpdateWindow(window->Window());
    return Now() - start;
}

void Report(const char* name, const std::string& text, std::uint32_t context, bool contents, int runs)
{
    const platform::HelpParseResult parsed = platform::ParseHelpFile(text);
    if (!parsed.file)
        return; // links left open are refused: nothing to lay out
    std::vector<double> times;
    for (int run = 0; run < runs; ++run)
        times.push_back(ShowOnce(*parsed.file, context, contents));
    std::sort(times.begin(), times.end());
    std::printf("%-48s fastest %8.1f ms   median %8.1f ms\n", name, times.front(), times[times.size() / 2]);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    if (argc > 2) {
        std::ifstream in(argv[2], std::ios::binary);
        std::stringstream shipped;
        shipped << in.rdbuf();
        Report("the shipped main topic", shipped.str(), 0x20066, false, runs);
    }
    for (const help_shapes::Shape& shape : help_shapes::kShapes)
        Report(shape.name, help_shapes::LargestTopic(shape), 1, false, runs);
    Report("the contents of the most topics", help_shapes::MostTopics(), 1, true, runs);
    return 0;
}
