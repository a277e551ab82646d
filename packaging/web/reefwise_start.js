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
  // A catalogue of the person's own, opened from their computer, stands in for the site's
  // in this browser until they go back to the site's. It is kept as its bytes, one
  // character each, so that the loader reads exactly what the file held.
  const ownKey = 'reefwise-own-catalogue';
  const own = (() => {
    try {
      return localStorage.getItem(ownKey);
    } catch (error) {
      return null; // storage switched off: the site's catalogue only
    }
  })();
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
      if (own !== null)
        contents[0] = Uint8Array.from(own, (c) => c.charCodeAt(0));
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

  // The choice of catalogue, outside the dialog. A new choice starts the program again on it.
  const offerChoice = () => {
    const picker = document.getElementById('reefwise-own-file');
    const useSite = document.getElementById('reefwise-site-catalogue');
    const state = document.getElementById('reefwise-catalogue-state');
    state.textContent = own !== null ? 'Your own catalogue is in use.' : "The site's catalogue is in use.";
    useSite.hidden = own === null;
    document.getElementById('reefwise-open-own').addEventListener('click', () => picker.click());
    picker.addEventListener('change', () => {
      const file = picker.files[0];
      if (!file)
        return;
      file.arrayBuffer().then((buffer) => {
        const bytes = new Uint8Array(buffer);
        let text = '';
        for (let i = 0; i < bytes.length; i += 8192)
          text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
        try {
          localStorage.setItem(ownKey, text);
        } catch (error) {
          state.textContent = 'This browser cannot keep that file: ' + error.message;
          return;
        }
        location.reload();
      });
    });
    useSite.addEventListener('click', () => {
      localStorage.removeItem(ownKey);
      location.reload();
    });
  };
  if (document.readyState === 'loading')
    addEventListener('DOMContentLoaded', offerChoice);
  else
    offerChoice();
})();
