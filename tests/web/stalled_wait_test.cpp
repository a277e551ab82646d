// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include <emscripten.h>

// A test program whose main waits, through Asyncify, for a promise that nothing settles:
// Node.js runs out of things to do and would end it with status 0. The guard every test
// program under Node.js is linked with must make that a failure; ctest checks that it says
// so.
EM_ASYNC_JS(void, WaitForWhatNeverComes, (), { await new Promise(function(settle){}); });

int main()
{
    WaitForWhatNeverComes();
    return 0;
}
