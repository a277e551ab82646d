// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// Until the page has a window system for the dialog, the program writes lines of text:
// they go into the page's main element. When main has returned the page is as usable as it
// gets, and says so with the performance mark "reefwise-usable", which the start-up
// benchmark reads.

Module['print'] = function (line) {
  document.getElementById('reefwise').textContent += line + '\n';
};
Module['postRun'] = [function () {
  performance.mark('reefwise-usable');
}];
