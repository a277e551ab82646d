// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// A person at the page, for the dialog manager's contract: keys, clicks, picks and pastes as
// the page's elements receive them, dispatched as DOM events into the page the DOM window
// system built. The window system then carries them out when the test asks it to.

mergeInto(LibraryManager.library, {
  $ContractPerson__deps: ['$ReefwiseDom'],
  $ContractPerson: {
    // Where a key goes: the focused element of a window or box, else the dialog itself.
    keyTarget: function () {
      const focused = document.activeElement;
      if (focused && focused.closest('.rw-window, dialog'))
        return focused;
      return document.querySelector('dialog[open]') || document.querySelector('.rw-window:not([hidden])');
    },
  },

  contract_web_key__deps: ['$ContractPerson'],
  contract_web_key: function (key, code, shift, alt) {
    const event = new KeyboardEvent('keydown', {key: UTF8ToString(key), code: UTF8ToString(code),
                                                shiftKey: Boolean(shift), altKey: Boolean(alt),
                                                bubbles: true, cancelable: true});
    const target = ContractPerson.keyTarget();
    // A made-up event does not type: what the browser would insert for a person's key goes
    // in as it would, where nothing claimed the key.
    if (target.dispatchEvent(event) && event.key.length === 1 && !event.altKey &&
        (target.tagName === 'INPUT' && target.type === 'text' || target.tagName === 'TEXTAREA'))
      document.execCommand('insertText', false, event.key);
  },

  contract_web_click__deps: ['$ReefwiseDom'],
  contract_web_click: function (handle) {
    const element = ReefwiseDom.elements[handle];
    (element.rwInput || element).click();
  },

  contract_web_close_box__deps: ['$ReefwiseDom'],
  contract_web_close_box: function (dialog) {
    ReefwiseDom.elements[dialog].querySelector('.rw-close').click();
  },

  contract_web_pick__deps: ['$ReefwiseDom'],
  contract_web_pick: function (handle, index) {
    const list = ReefwiseDom.elements[handle];
    list.focus();
    if (list.selectedIndex === index)
      return; // the browser raises no change for the item already chosen
    list.selectedIndex = index;
    list.dispatchEvent(new Event('change', {bubbles: true}));
  },

  // Over the focused edit's selection, as the keyboard's paste puts text, within its limit.
  // A person's paste asks the box first (beforeinput), which may refuse it; the insertion
  // that follows raises no such question of its own.
  contract_web_paste: function (text) {
    const value = UTF8ToString(text);
    const question = new InputEvent('beforeinput', {inputType: 'insertFromPaste', data: value, bubbles: true,
                                                    cancelable: true});
    if (document.activeElement.dispatchEvent(question))
      document.execCommand('insertText', false, value);
  },
});
