// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// reefwise-report's whole run on any argument vector. The input's NUL-separated pieces are
// the arguments, its last piece standard input's bytes (read for "--catalog -"). Whatever
// they are, the run ends in status 0, 1 or 2; a failure writes nothing to standard output
// and one message, under the program's name, to standard error; a success writes nothing
// to standard error; and no message carries a control byte or a bidirectional control
// from the input, which it repeats escaped.
#include "tools/shell.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool holds, const char* what, const std::vector<std::string>& args)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s; arguments:", what);
    for (const std::string& arg : args)
        std::fprintf(stderr, " [%s]", arg.c_str());
    std::fprintf(stderr, "\n");
    std::abort();
}

// A message is plain text: its line ends, and no other control character (C0, DEL, C1 as
// UTF-8) nor a bidirectional control as UTF-8.
bool IsPlainMessage(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F)
            return false;
        const std::string_view rest = text.substr(i);
        if (byte == 0xC2 && rest.size() >= 2 && static_cast<unsigned char>(rest[1]) >= 0x80 &&
            static_cast<unsigned char>(rest[1]) <= 0x9F)
            return false;
        for (const std::string_view bidi :
             {"\xd8\x9c", "\xe2\x80\x8e", "\xe2\x80\x8f", "\xe2\x80\xaa", "\xe2\x80\xab", "\xe2\x80\xac",
              "\xe2\x80\xad", "\xe2\x80\xae", "\xe2\x81\xa6", "\xe2\x81\xa7", "\xe2\x81\xa8", "\xe2\x81\xa9"})
            if (rest.starts_with(bidi))
                return false;
    }
    return true;
}

int Setup()
{
    // No catalogue of the person running the fuzzer is found: the run's folder holds none,
    // and neither does the user folder the environment would name.
    setenv("HOME", "/nonexistent", 1);
    unsetenv("XDG_DATA_HOME");
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const int setup = Setup();
    (void)setup;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args{"reefwise-report"};
    std::size_t start = 0;
    for (std::size_t nul; (nul = bytes.find('\0', start)) != std::string_view::npos; start = nul + 1)
        args.emplace_back(bytes.substr(start, nul - start));
    std::string input(bytes.substr(start));
    std::vector<const char*> argv;
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    argv.push_back(nullptr);

    std::FILE* stdinBytes = fmemopen(input.data(), input.size(), "rb");
    if (!stdinBytes) // fmemopen refuses an empty buffer on some C libraries
        stdinBytes = std::fopen("/dev/null", "rb");
    const tool::RunOutcome outcome = tool::Run(static_cast<int>(args.size()), argv.data(), stdinBytes);
    std::fclose(stdinBytes);

    Check(outcome.status == tool::kExitSuccess || outcome.status == tool::kExitFailure ||
              outcome.status == tool::kExitUsage,
          "the status is 0, 1 or 2", args);
    if (outcome.status == tool::kExitSuccess) {
        Check(outcome.err.empty(), "a success writes no message", args);
        return 0;
    }
    Check(outcome.out.empty(), "a failure writes nothing to standard output", args);
    Check(outcome.err.starts_with("reefwise-report: ") && outcome.err.ends_with("\n"),
          "a failure's message is under the program's name", args);
    Check(IsPlainMessage(outcome.err), "a message repeats the input escaped", args);
    return 0;
}
