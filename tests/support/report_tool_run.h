// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

// reefwise-report run as a person's shell runs it: arguments, standard input, the working
// folder and the environment in; standard output, standard error and the exit status out.
// The tests that include this define REEFWISE_REPORT, the tool's path.

#include "tests/support/temp_files.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct ToolOutcome {
    int status = -1;
    std::string out;
    std::string err;
};

struct ToolRun {
    std::vector<std::string> args;
    std::string input;               // standard input's bytes, unless inputPath is given
    const char* inputPath = nullptr; // a file to read standard input from instead
    // Variables set (or, without a value, removed) over the test's own environment. HOME is
    // the test's TempDir unless set here, and XDG_DATA_HOME is unset, so no catalogue of the
    // person running the tests is found.
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    std::string program = REEFWISE_REPORT;
    // The folder the run starts in; the test's TempDir when empty.
    std::filesystem::path folder;
    // Address space the run may use, in bytes; 0 for no limit. Not on Windows.
    unsigned long long memoryLimit = 0;
};

inline std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::filesystem::path WorkingFolder(const TempDir& dir, const ToolRun& run)
{
    return run.folder.empty() ? dir.path() : run.folder;
}

#ifdef _WIN32
// One argument as the C runtime's command-line parser reads it back: quoted when it is
// empty or holds blanks or quotes, backslashes doubled only before a quote.
inline std::wstring QuotedArgument(const std::string& arg)
{
    const std::wstring wide(arg.begin(), arg.end()); // ASCII: see ArgumentsReachTheTool
    if (!wide.empty() && wide.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return wide;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : wide) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        quoted.push_back(c);
        backslashes = 0;
    }
    quoted.append(2 * backslashes, L'\\');
    quoted.push_back(L'"');
    return quoted;
}

// Runs the program in dir, its standard input read from the file in, its standard output
// and error on the two files; gives its exit status, or -1 when it could not be run. The
// environment is the test's own: a Windows program looks for no catalogue through it.
inline int RunToolChild(const TempDir& dir, const ToolRun& run, const std::string& in, const std::string& out,
                        const std::string& err)
{
    std::wstring commandLine = QuotedArgument(run.program);
    for (const std::string& arg : run.args)
        commandLine += L' ' + QuotedArgument(arg);
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const auto create = [&](const std::string& path) {
        return CreateFileW(std::filesystem::path(path).wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    const HANDLE inFile = CreateFileW(std::filesystem::path(in).wstring().c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      &inherited, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const HANDLE outFile = create(out);
    const HANDLE errFile = create(err);
    int status = -1;
    if (inFile != INVALID_HANDLE_VALUE && outFile != INVALID_HANDLE_VALUE && errFile != INVALID_HANDLE_VALUE) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = inFile;
        startup.hStdOutput = outFile;
        startup.hStdError = errFile;
        PROCESS_INFORMATION child{};
        if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                           WorkingFolder(dir, run).wstring().c_str(), &startup, &child)) {
            DWORD code = 0;
            if (WaitForSingleObject(child.hProcess, INFINITE) == WAIT_OBJECT_0 &&
                GetExitCodeProcess(child.hProcess, &code))
                status = static_cast<int>(code);
            CloseHandle(child.hThread);
            CloseHandle(child.hProcess);
        }
    }
    for (const HANDLE file : {inFile, outFile, errFile})
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    return status;
}
#else
// The test's environment with the run's changes, as "NAME=value" strings.
inline std::vector<std::string> ToolEnvironment(const TempDir& dir, const ToolRun& run)
{
    std::vector<std::pair<std::string, std::optional<std::string>>> changes = {{"HOME", dir.path().string()},
                                                                               {"XDG_DATA_HOME", std::nullopt}};
    changes.insert(changes.end(), run.environment.begin(), run.environment.end());
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry)
        entries.emplace_back(*entry);
    for (const auto& [name, value] : changes) {
        std::erase_if(entries, [&](const std::string& entry) { return entry.starts_with(name + "="); });
        if (value)
            entries.push_back(name + "=" + *value);
    }
    return entries;
}

// Runs the program in dir, its standard input read from the file in, its standard output
// and error on the two files; gives its exit status, or -1 when it could not be run or was
// ended by a signal.
inline int RunToolChild(const TempDir& dir, const ToolRun& run, const std::string& in, const std::string& out,
                        const std::string& err)
{
    std::vector<char*> argv{const_cast<char*>(run.program.c_str())};
    for (const std::string& arg : run.args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> environment = ToolEnvironment(dir, run);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int inFd = open(in.c_str(), O_RDONLY);
        if (chdir(WorkingFolder(dir, run).c_str()) != 0 || outFd < 0 || errFd < 0 || inFd < 0 ||
            dup2(outFd, STDOUT_FILENO) < 0 || dup2(errFd, STDERR_FILENO) < 0 || dup2(inFd, STDIN_FILENO) < 0)
            _exit(127);
        if (run.memoryLimit != 0) {
            const rlimit limit{run.memoryLimit, run.memoryLimit};
            if (setrlimit(RLIMIT_AS, &limit) != 0)
                _exit(127);
        }
        alarm(10); // kept across exec: a run that blocks or reads for ever fails, not hangs
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int wstatus = 0;
    if (child > 0 && waitpid(child, &wstatus, 0) == child && WIFEXITED(wstatus))
        return WEXITSTATUS(wstatus);
    return -1;
}
#endif

// Runs the program in dir; its output goes to files in dir, or to outPath.
inline ToolOutcome RunTool(const TempDir& dir, const ToolRun& run, const char* outPath = nullptr)
{
    const std::string in = run.inputPath ? std::string(run.inputPath) : dir.Write("stdin", run.input);
    const std::string out = outPath ? outPath : (dir.path() / "stdout").string();
    const std::string err = (dir.path() / "stderr").string();
    ToolOutcome outcome;
    outcome.status = RunToolChild(dir, run, in, out, err);
    if (!outPath)
        outcome.out = ReadWholeFile(out);
    outcome.err = ReadWholeFile(err);
    return outcome;
}

// Whether the arguments reach the tool as their bytes. A Windows program gets its arguments
// in the system's code page, which holds no character beyond ASCII for certain, so there
// only ASCII arguments do.
inline bool ArgumentsReachTheTool([[maybe_unused]] const std::vector<std::string>& args)
{
#ifdef _WIN32
    for (const std::string& arg : args)
        for (const char c : arg)
            if (static_cast<unsigned char>(c) >= 0x80)
                return false;
#endif
    return true;
}

// A refusal's messages exactly as the tool writes them: a command line not understood, and
// a problem of the data.
inline std::string UsageMessage(const std::string& message)
{
    return "reefwise-report: " + message + "\nTry 'reefwise-report --help'.\n";
}

inline std::string DataMessage(const std::string& message) { return "reefwise-report: " + message + "\n"; }

// Runs the tool with args and input in a fresh folder that holds catalogue as its
// Reefwise.dat (none when null), and expects exactly the status and the two outputs.
inline void ExpectRunGives(const std::vector<std::string>& args, const std::string& input, const char* catalogue,
                           int status, const std::string& out, const std::string& err)
{
    if (!ArgumentsReachTheTool(args))
        GTEST_SKIP() << "an argument beyond ASCII does not reach a Windows program as its bytes";
    TempDir dir;
    if (catalogue)
        dir.Write("Reefwise.dat", catalogue);
    ToolRun run;
    run.args = args;
    run.input = input;
    const ToolOutcome outcome = RunTool(dir, run);
    EXPECT_EQ(outcome.status, status);
    EXPECT_EQ(outcome.out, out);
    EXPECT_EQ(outcome.err, err);
}
