// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// reefwise-report: the calculator's report, for tanks of many shapes, and the tank catalogue
// from a command line, with the program's own rules for numbers, the catalogue and the report.
// A run is one request: read from the command line, computed, then written.
#include "tools/shell.h"

#include "res/reefwise_resources.h"
#include "tools/computation.h"
#include "tools/failures.h"
#include "tools/request.h"
#include "tools/writers.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace tool {

namespace {

// Runs one request from command line to exit status. Run parses the arguments, has Output compute
// and format the answer, and turns the expected exceptions into a status with a message; it
// returns all text in a RunOutcome and writes to no stream itself. Main supplies standard input
// and does the writing. Because the output is complete before its first byte is written, a request
// that fails halfway prints an error and no partial report.
constexpr char kProgram[] = "reefwise-report";

// Printed whole only for --help, on standard output with status 0. A command line not understood
// gets a one-line hint to that option instead. The exit statuses and defaults described here are a
// promise to scripts, so a change to the options or to Run's statuses needs a change here as well.
constexpr char kUsage[] = "Usage: reefwise-report [OPTION]... (SIZES | --tank ITEM)\n"
                          "       reefwise-report [--catalog FILE] [--units U] [--format F] --list\n"
                          "       reefwise-report [--units U] --length L --width W --height H --catalog-line NAME\n"
                          "       reefwise-report --help | --version\n"
                          "\n"
                          "Prints the calculation report for a tank, lists the tank catalogue, or writes a\n"
                          "catalogue line. Every size is in the length unit of the chosen units.\n"
                          "\n"
                          "  --water W          tropical-freshwater (0, the default), cold-freshwater (1) or\n"
                          "                     tropical-marine (2)\n"
                          "  --units U          imperial (inches, the default) or metric (centimetres)\n"
                          "  --shape S          rectangle (the default), cylinder, half-cylinder, ellipse,\n"
                          "                     bullnose, round-end, bow-front, corner, pentagon, hexagon,\n"
                          "                     octagon or bowl\n"
                          "  SIZES              rectangle, ellipse, bullnose, round-end:\n"
                          "                       --length L --width W --height H\n"
                          "                     bow-front: --length L --width W --centre-width C --height H\n"
                          "                     cylinder, half-cylinder, bowl: --diameter D --height H\n"
                          "                     corner: --radius R --height H\n"
                          "                     pentagon, hexagon, octagon: --side S --height H\n"
                          "                     each read as the calculator's dimension boxes read typed text\n"
                          "  --glass T          the sizes are outside measurements with panes T thick\n"
                          "  --substrate S      a gravel bed S deep\n"
                          "  --freeboard F      the water line F below the rim\n"
                          "  --tank ITEM        the catalogue's tank number ITEM (1 = the first) instead of\n"
                          "                     sizes; under metric units its inches become centimetres\n"
                          "  --catalog FILE     the tank catalogue; - reads standard input. Without it, the\n"
                          "                     first Reefwise.dat in the current folder, in\n"
                          "                     $XDG_DATA_HOME/reefwise (by default ~/.local/share/reefwise)\n"
                          "                     or in the installed catalogue's folder; on Windows, in the\n"
                          "                     current folder or the program's own\n"
                          "  --format F         text (the default), json or csv\n"
                          "  --crlf             end the text report's lines with CR LF, as the calculator does\n"
                          "  --list             print each catalogue tank: number, name, and length, width and\n"
                          "                     height in inches, or in centimetres under metric units\n"
                          "  --catalog-line NAME\n"
                          "                     print a catalogue line for the rectangular size given\n"
                          "  -h, --help         print this help\n"
                          "  --version          print the version\n"
                          "\n"
                          "Options take their value as the next argument or after '=' (--length=24); '--' ends\n"
                          "the options. Exit status: 0 done, 1 input that cannot be used (a catalogue, a tank\n"
                          "or sizes) or a result that is not finite, 2 a command line not understood.\n"
                          "See reefwise-report(1).\n";

// "1.01": the version data's product version, without its quotes.
std::string VersionText()
{
    // Relies on the built-in resources having version data with at least one string table; only
    // the first table is searched.
    const platform::VersionInfo& version = *res::ReefwiseResources().version;
    for (const platform::VersionString& entry : version.stringTables.front().strings) {
        if (std::string_view(entry.key) != "ProductVersion")
            continue;
        std::string text = entry.value;
        // Removes each quote in the value, not just an enclosing pair. It works on a copy, as the
        // resources are shared and constant.
        std::erase(text, '"');
        return text;
    }
    // Without such an entry, --version still succeeds and prints the program's name followed by a
    // space.
    return "";
}

// What the request asks for, written out.
std::string Output(const Request& request, std::FILE* input)
{
    // Help and Version return without touching the input, so they work whatever state the
    // catalogue is in. Report is the one case that leaves the switch, for the return at the end.
    switch (request.command) {
    case Command::Help:
        return kUsage;
    case Command::Version:
        return std::string(kProgram) + " " + VersionText() + "\n";
    case Command::List:
        // Only the format is passed on here: the request's crlf setting affects the text report,
        // not the listing.
        return WriteListing(ComputeListing(request, input), request.format);
    case Command::CatalogueLine:
        // A catalogue line is computed from the request alone, with no input passed, and gets its
        // line end here.
        return ComputeCatalogueLine(request) + '\n';
    case Command::Report:
        break;
    }
    return WriteReport(ComputeReport(request, input), request.format, request.crlf);
}

// Builds the outcome of a failed run: the output stays empty and the message, prefixed with the
// program's name, goes to the error text. The line end is added here, so messages come without
// one.
RunOutcome Failed(int status, const std::string& message)
{
    return {status, {}, std::string(kProgram) + ": " + message + "\n"};
}

} // namespace

// Maps the ways a run can end to the exit statuses: 0 for a result, 2 for a command line not
// understood, 1 for input that cannot be used or memory running out. Exceptions of other kinds
// pass through to the caller.
RunOutcome Run(int argc, const char* const* argv, std::FILE* input)
{
    try {
        // ParseRequest finishes before Output starts, so a faulty command line is refused before
        // the input is read.
        return {kExitSuccess, Output(ParseRequest(argc, argv), input), {}};
    } catch (const UsageError& error) {
        RunOutcome outcome = Failed(kExitUsage, error.message);
        // Added to the message rather than replacing it, so the user sees two lines: what was
        // wrong, then where to look.
        outcome.err += "Try '" + std::string(kProgram) + " --help'.\n";
        return outcome;
    } catch (const InputError& error) {
        return Failed(kExitFailure, error.message);
    } catch (const std::bad_alloc&) {
        return Failed(kExitFailure, "not enough memory");
    } catch (const std::length_error&) {
        // A string past the most memory can hold.
        return Failed(kExitFailure, "not enough memory");
    }
}

// Ties a run to the process's own streams and returns the exit status. On Windows the stream modes
// must be set before Run, which may read standard input, and before the first write.
int Main(int argc, const char* const* argv)
{
#ifdef _WIN32
    // The bytes as they are: text mode would turn each LF into CR LF, and --crlf's CR LF
    // into CR CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // A catalogue on standard input is read by the catalogue's own rules for CR LF and
    // Ctrl-Z, not the C library's.
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    const RunOutcome outcome = Run(argc, argv, stdin);
    // The count written is not checked here, because a failed write sets the stream's error flag,
    // which is tested below. After a failed run the text is empty and this writes nothing.
    std::fwrite(outcome.out.data(), 1, outcome.out.size(), stdout);
    // Output that did not arrive is a failure, not a success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        // This status replaces the run's own, so a report cut short by a full disk ends with 1
        // even though computing it succeeded.
        std::fprintf(stderr, "%s: cannot write the output: %s\n", kProgram, std::strerror(errno));
        return kExitFailure;
    }
    // Empty after a successful run. Written after standard output has been flushed, so the two
    // keep their order where both go to one terminal.
    std::fwrite(outcome.err.data(), 1, outcome.err.size(), stderr);
    return outcome.status;
}

} // namespace tool
