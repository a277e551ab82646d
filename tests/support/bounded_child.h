// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include <functional>

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

// Runs check in a child process that is killed after `seconds`, and tells whether it returned
// true in time. A call that would block in open() or run on for ever then fails its test
// instead of hanging the test program. The child reports only through its exit status, so
// check must answer with its result rather than with test assertions. Windows and Node.js
// have no fork: there check runs in the test itself, unbounded, and the other systems' runs
// bound it.
inline bool ChildPassesWithin([[maybe_unused]] unsigned seconds, const std::function<bool()>& check)
{
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
    return check();
#else
    const pid_t child = fork();
    if (child == 0) {
        alarm(seconds); // SIGALRM's default action ends the child wherever it is
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
}
