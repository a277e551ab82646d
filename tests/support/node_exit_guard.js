// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// Linked into every test program that runs under Node.js. Such a program ends with main's
// status, but Node.js also ends, with status 0, as soon as nothing is left to wait for: so
// does a program whose main is suspended on a wait that nothing will ever finish (a modal
// run whose end never comes). That program has not passed; it fails here.
(function () {
  let ended = false;
  Module['onExit'] = function () {
    ended = true;
  };
  process.on('exit', function (status) {
    if (!ended && status === 0) {
      process.stderr.write('The test program stopped before main returned: it waited for what never came.\n');
      process.exitCode = 1;
    }
  });
})();
