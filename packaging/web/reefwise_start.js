// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// How the page starts the program (linked in before the program's own start-up code). The
// program reads its catalogue, Reefwise.dat, from the folder it starts in, and its help
// file from beside its own file, as on the desktop: both are fetched from beside the page
// and written there before main runs. A file the site does not have, or that cannot be
// fetched, is left out, and the program finds it missing as it would on the desktop.

(function () {
  const folder = '/reefwise';
  const files = ['Reefwise.dat', 'reefwise.HLP'];
  // Asked for at once, while the program's code is still on its way.
  const fetched = files.map((name) =>
    fetch(name).then((response) => (response.ok ? response.arrayBuffer() : null), () => null));

  // The program file's path names the help file: reefwise.HLP beside it.
  Module['thisProgram'] = folder + '/reefwise';
  Module['preRun'] = [function () {
    addRunDependency('reefwise-files');
    Promise.all(fetched).then((contents) => {
      FS.mkdir(folder);
      FS.chdir(folder);
      contents.forEach((bytes, i) => {
        if (bytes)
          FS.writeFile(files[i], new Uint8Array(bytes));
      });
      removeRunDependency('reefwise-files');
    });
  }];
  // A program that stops on an error says so on the page, where a person sees it.
  Module['onAbort'] = function (what) {
    const notice = document.createElement('p');
    notice.setAttribute('role', 'alert');
    notice.textContent = 'Reefwise stopped: ' + what;
    document.body.append(notice);
  };
})();
