// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// The page's side of the DOM window system (linked with --js-library): it builds the
// windows as elements of the page, shows what the C++ side tells it to and queues what a
// person does. The C++ side keeps every window's state and decides what each action means;
// nothing here calls into the program. A queued action is handed over only when the
// program's modal run asks for the next one (reefwise_dom_next_event, which waits with
// Asyncify), so nested runs are nested loops on the program's own stack.
//
// Text crosses as UTF-16 in the program's memory. An element's own changes (value set from
// here) raise no DOM events, which keeps the rule that the layer's own calls raise none.

mergeInto(LibraryManager.library, {
  $ReefwiseDom: {
    elements: {},  // handle -> the element that stands for the window or control
    queue: [],     // actions a person did, oldest first
    wake: null,    // the sleeping modal run's resume, while it waits
    box: null,     // the open message box, at most one at a time
    baseUnits: null,
    usable: false,
    // Kinds as the C++ side numbers them (seam ControlKind).
    kinds: ['static', 'icon', 'group', 'edit', 'multiline', 'list', 'button', 'default', 'radio'],
    // What a person did, as the C++ side reads it: [type, handle, a, b, c].
    push: function (type, handle, a, b, c) {
      ReefwiseDom.queue.push([type, handle, a | 0, b | 0, c | 0]);
      if (ReefwiseDom.wake) {
        const wake = ReefwiseDom.wake;
        ReefwiseDom.wake = null;
        wake();
      }
    },
    text: function (pointer) { return UTF16ToString(pointer); },
    root: function () { return document.getElementById('reefwise') || document.body; },
    // A caption with its "&" mnemonic underlined, "&&" shown as "&".
    showCaption: function (element, caption, noPrefix) {
      element.textContent = '';
      if (noPrefix) {
        element.textContent = caption;
        return;
      }
      for (let i = 0; i < caption.length; ++i) {
        if (caption[i] === '&' && i + 1 < caption.length) {
          ++i;
          if (caption[i] !== '&') {
            const u = document.createElement('u');
            u.textContent = caption[i];
            element.append(u);
            continue;
          }
        }
        element.append(caption[i]);
      }
    },
    plain: function (caption) { return caption.replace(/&(.)/g, '$1'); },
    // Keys as key_dispatch numbers them: Tab, Enter, Escape, Up, Down, Left, Right, Space, F1,
    // F4, Character, Other.
    keyCode: function (event) {
      const named = {Tab: 0, Enter: 1, Escape: 2, ArrowUp: 3, ArrowDown: 4, ArrowLeft: 5, ArrowRight: 6, ' ': 7,
                     F1: 8, F4: 9};
      if (event.key in named)
        return named[event.key];
      if (/^Key[A-Z]$|^Digit[0-9]$/.test(event.code))
        return 10;
      return 11;
    },
    character: function (event) {
      const m = /^Key([A-Z])$|^Digit([0-9])$/.exec(event.code);
      return m ? (m[1] || m[2]).toLowerCase().charCodeAt(0) : 0;
    },
    modifiers: function (event) { return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0); },
    handleOf: function (element) {
      for (let e = element; e; e = e.parentElement) {
        if (e.dataset && e.dataset.handle)
          return Number(e.dataset.handle);
      }
      return 0;
    },
    // Whether the dialog manager may have a key: those it always answers, and the arrows and
    // plain letters on a button or a frame, which read neither. Any other key stays the focused
    // element's, as the browser does it.
    claimed: function (event, element) {
      const code = ReefwiseDom.keyCode(event);
      if (code === 0 || code === 2 || code === 8 || event.altKey)
        return true;
      if (code === 1)
        return !(element && element.tagName === 'TEXTAREA' && element.dataset.wantReturn);
      const button = Boolean(element && (element.type === 'radio' || element.tagName === 'BUTTON' ||
                                         element.getAttribute('role') === 'group'));
      if (code >= 3 && code <= 6)
        return button;
      if (code === 10)
        return button && !event.ctrlKey && !event.metaKey;
      return false;
    },
    // Up, Down, Home and End change a closed list's selection at once, as on the desktop, and
    // a letter chooses the next item it starts.
    listKey: function (event, select) {
      const count = select.options.length;
      let index = select.selectedIndex;
      if (event.altKey || event.ctrlKey || count === 0)
        return false;
      if (event.key === 'ArrowDown' || event.key === 'ArrowRight')
        index = Math.min(count - 1, index + 1);
      else if (event.key === 'ArrowUp' || event.key === 'ArrowLeft')
        index = Math.max(0, index - 1);
      else if (event.key === 'Home')
        index = 0;
      else if (event.key === 'End')
        index = count - 1;
      else if (event.key.length === 1 && !event.metaKey) {
        const letter = event.key.toLowerCase();
        const next = [...Array(count).keys()].map((step) => (index + 1 + step) % count)
                         .find((i) => select.options[i].text.toLowerCase().startsWith(letter));
        if (next === undefined) {
          event.preventDefault();
          return true;
        }
        index = next;
      } else
        return false;
      event.preventDefault();
      if (index !== select.selectedIndex) {
        select.selectedIndex = index;
        ReefwiseDom.push(3, ReefwiseDom.handleOf(select), index);
      }
      return true;
    },
    onKey: function (event) {
      const element = event.target;
      if (ReefwiseDom.box) {
        // A message box keeps the keyboard: its own buttons, Tab among them, Escape and F1.
        const code = ReefwiseDom.keyCode(event);
        if (code === 0) {
          event.preventDefault();
          const buttons = Array.from(ReefwiseDom.box.element.querySelectorAll('button'));
          const at = buttons.indexOf(document.activeElement);
          const step = event.shiftKey ? buttons.length - 1 : 1;
          buttons[(Math.max(at, 0) + step) % buttons.length].focus();
        } else if (code === 2 || code === 8) {
          event.preventDefault();
          ReefwiseDom.push(4, 0, code, 0, ReefwiseDom.modifiers(event));
        }
        return;
      }
      if (element.tagName === 'SELECT' && ReefwiseDom.listKey(event, element))
        return;
      const menu = document.querySelector('.rw-menu:not([hidden])');
      if (menu)
        return;
      if (!ReefwiseDom.claimed(event, element))
        return;
      event.preventDefault();
      event.stopPropagation();
      ReefwiseDom.push(4, ReefwiseDom.handleOf(element), ReefwiseDom.keyCode(event), ReefwiseDom.character(event),
                       ReefwiseDom.modifiers(event));
    },
    // The dialog's system menu, a menu of the page opened under the pointer or, from the
    // keyboard, at the window's corner on its first item.
    openMenu: function (dialog, x, y) {
      const menu = dialog.querySelector('.rw-menu');
      menu.hidden = false;
      menu.style.left = x + 'px';
      menu.style.top = y + 'px';
      const first = menu.querySelector('[role=menuitem]');
      if (first)
        first.focus();
    },
    menuItem: function (menu, handle, command, text, dialog) {
      const item = document.createElement('div');
      item.setAttribute('role', 'menuitem');
      item.tabIndex = -1;
      ReefwiseDom.showCaption(item, text.split('\t')[0], false);
      item.addEventListener('click', () => {
        ReefwiseDom.closeMenu(menu, dialog.rwFocusBeforeMenu);
        ReefwiseDom.push(5, handle, command);
      });
      menu.append(item);
    },
    closeMenu: function (menu, refocus) {
      menu.hidden = true;
      if (refocus)
        refocus.focus();
    },
    menuKey: function (event, menu, refocus) {
      const items = Array.from(menu.querySelectorAll('[role=menuitem]'));
      const at = items.indexOf(document.activeElement);
      event.stopPropagation();
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        event.preventDefault();
        const step = event.key === 'ArrowDown' ? 1 : items.length - 1;
        items[(at + step) % items.length].focus();
      } else if (event.key === 'Escape' || event.key === 'Tab') {
        event.preventDefault();
        ReefwiseDom.closeMenu(menu, refocus);
      } else if (event.key === 'Enter' || event.key === ' ') {
        event.preventDefault();
        if (at >= 0)
          items[at].click();
      }
    },
    // Dialog units to pixels from the page's font: a quarter of the average width of the
    // letters, an eighth of the line's height.
    measure: function () {
      if (ReefwiseDom.baseUnits)
        return ReefwiseDom.baseUnits;
      const probe = document.createElement('span');
      probe.className = 'rw-window';
      probe.style.cssText = 'position:absolute;visibility:hidden;white-space:pre;line-height:normal';
      probe.textContent = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz';
      document.body.append(probe);
      const box = probe.getBoundingClientRect();
      probe.remove();
      ReefwiseDom.baseUnits = [Math.round(box.width / 52) || 6, Math.round(box.height) || 13];
      return ReefwiseDom.baseUnits;
    },
    // A narrow screen shows the controls one under another, in template order.
    arrange: function (dialog) {
      const client = dialog.querySelector('.rw-client');
      const width = Number(client.dataset.width);
      const narrow = document.documentElement.clientWidth < width + 16;
      dialog.classList.toggle('rw-column', narrow);
    },
  },

  reefwise_dom_base_units__deps: ['$ReefwiseDom'],
  reefwise_dom_base_units: function (out) {
    const units = ReefwiseDom.measure();
    HEAP32[out >> 2] = units[0];
    HEAP32[(out >> 2) + 1] = units[1];
  },

  reefwise_dom_create_dialog__deps: ['$ReefwiseDom'],
  reefwise_dom_create_dialog: function (handle, caption, width, height, sysMenu) {
    const dialog = document.createElement('section');
    dialog.className = 'rw-window';
    dialog.dataset.handle = handle;
    dialog.setAttribute('role', 'dialog');
    dialog.hidden = true;
    const title = document.createElement('div');
    title.className = 'rw-title';
    const name = document.createElement('h1');
    name.id = 'rw-caption-' + handle;
    name.textContent = ReefwiseDom.text(caption);
    dialog.setAttribute('aria-labelledby', name.id);
    title.append(name);
    const client = document.createElement('div');
    client.className = 'rw-client';
    client.dataset.width = width;
    client.style.width = width + 'px';
    client.style.height = height + 'px';
    dialog.append(title, client);
    if (sysMenu) {
      const close = document.createElement('button');
      close.className = 'rw-close';
      close.setAttribute('aria-label', 'Close');
      close.tabIndex = -1;
      close.textContent = '\u00d7';
      close.addEventListener('click', () => ReefwiseDom.push(5, handle, 0xF060));
      title.append(close);
      const menu = document.createElement('div');
      menu.className = 'rw-menu';
      menu.setAttribute('role', 'menu');
      menu.setAttribute('aria-label', 'System');
      menu.hidden = true;
      dialog.append(menu);
      menu.addEventListener('keydown', (event) => ReefwiseDom.menuKey(event, menu, dialog.rwFocusBeforeMenu));
      menu.addEventListener('focusout', (event) => {
        if (!menu.contains(event.relatedTarget))
          menu.hidden = true;
      });
      ReefwiseDom.menuItem(menu, handle, 0xF060, 'Close', dialog);
      const opener = (x, y) => {
        dialog.rwFocusBeforeMenu = document.activeElement;
        ReefwiseDom.openMenu(dialog, x, y);
      };
      dialog.rwOpenMenu = opener;
      client.addEventListener('contextmenu', (event) => {
        if (ReefwiseDom.box || event.target.closest('input,select,textarea,button'))
          return;
        event.preventDefault();
        const box = dialog.getBoundingClientRect();
        opener(event.clientX - box.left, event.clientY - box.top);
      });
    }
    dialog.addEventListener('keydown', ReefwiseDom.onKey);
    ReefwiseDom.elements[handle] = dialog;
    ReefwiseDom.root().append(dialog);
  },

  reefwise_dom_menu_item__deps: ['$ReefwiseDom'],
  reefwise_dom_menu_item: function (handle, command, text) {
    const dialog = ReefwiseDom.elements[handle];
    const menu = dialog && dialog.querySelector('.rw-menu');
    if (!menu)
      return;
    if (command === 0) {
      const line = document.createElement('div');
      line.setAttribute('role', 'separator');
      menu.append(line);
      return;
    }
    ReefwiseDom.menuItem(menu, handle, command, ReefwiseDom.text(text), dialog);
  },

  reefwise_dom_open_menu__deps: ['$ReefwiseDom'],
  reefwise_dom_open_menu: function (handle) {
    const dialog = ReefwiseDom.elements[handle];
    if (dialog && dialog.rwOpenMenu)
      dialog.rwOpenMenu(0, dialog.querySelector('.rw-title').offsetHeight);
  },

  reefwise_dom_create_control__deps: ['$ReefwiseDom'],
  reefwise_dom_create_control: function (dialogHandle, handle, kind, text, label, x, y, width, height, flags, inside) {
    const dialog = ReefwiseDom.elements[dialogHandle];
    const parent = inside ? ReefwiseDom.elements[inside] : dialog.querySelector('.rw-client');
    const caption = ReefwiseDom.text(text);
    const name = ReefwiseDom.text(label);
    const noPrefix = (flags & 8) !== 0;
    let element;
    switch (ReefwiseDom.kinds[kind]) {
    case 'static':
      element = document.createElement('div');
      ReefwiseDom.showCaption(element, caption, noPrefix);
      break;
    case 'icon':
      element = document.createElement('div');
      element.setAttribute('role', 'img');
      element.setAttribute('aria-label', 'Reefwise');
      break;
    case 'group':
      element = document.createElement('div');
      element.setAttribute('role', 'group');
      element.tabIndex = -1; // the arrow keys of its group reach it, as on the desktop
      element.setAttribute('aria-label', ReefwiseDom.plain(caption));
      const legend = document.createElement('span');
      legend.className = 'rw-legend';
      legend.setAttribute('aria-hidden', 'true');
      ReefwiseDom.showCaption(legend, caption, false);
      element.append(legend);
      break;
    case 'edit':
      element = document.createElement('input');
      element.type = 'text';
      element.maxLength = 32767;
      element.value = caption;
      // The browser cuts an insertion at the limit, and what is left may read as another
      // number: one that does not fit is refused whole, and the box keeps its text.
      element.addEventListener('beforeinput', (event) => {
        const input = event.target;
        const data = event.data ?? (event.dataTransfer ? event.dataTransfer.getData('text/plain') : '');
        const kept = input.value.length - (input.selectionEnd - input.selectionStart);
        if (data && kept + data.length > input.maxLength)
          event.preventDefault();
      });
      element.addEventListener('input', () => ReefwiseDom.push(2, handle));
      break;
    case 'multiline':
      element = document.createElement('textarea');
      element.value = caption;
      element.readOnly = (flags & 4) !== 0;
      element.spellcheck = false;
      element.wrap = 'off';
      if (flags & 16)
        element.dataset.wantReturn = '1';
      element.addEventListener('input', () => ReefwiseDom.push(2, handle));
      break;
    case 'list':
      element = document.createElement('select');
      element.addEventListener('change', () => ReefwiseDom.push(3, handle, element.selectedIndex));
      break;
    case 'radio':
      element = document.createElement('label');
      const radio = document.createElement('input');
      radio.type = 'radio';
      radio.dataset.handle = handle;
      const span = document.createElement('span');
      ReefwiseDom.showCaption(span, caption, false);
      element.append(radio, span);
      // The C++ side checks it and unchecks the rest of its group.
      radio.addEventListener('click', (event) => {
        event.preventDefault();
        ReefwiseDom.push(1, handle);
      });
      element.rwInput = radio;
      break;
    default:
      element = document.createElement('button');
      element.type = 'button';
      if (ReefwiseDom.kinds[kind] === 'default')
        element.classList.add('rw-default');
      ReefwiseDom.showCaption(element, caption, false);
      element.addEventListener('click', () => ReefwiseDom.push(1, handle));
    }
    const focusable = element.rwInput || element;
    if (name && focusable !== element.rwInput && ['INPUT', 'SELECT', 'TEXTAREA'].includes(focusable.tagName))
      focusable.setAttribute('aria-label', name);
    element.classList.add('rw-control', 'rw-' + ReefwiseDom.kinds[kind]);
    element.dataset.handle = handle;
    element.style.left = x + 'px';
    element.style.top = y + 'px';
    element.style.width = width + 'px';
    element.style.height = height + 'px';
    if (!(flags & 1))
      element.hidden = true;
    if (flags & 2)
      focusable.disabled = true;
    // Tab moves as the dialog manager says, not in the page's order.
    if (focusable.tabIndex >= 0)
      focusable.tabIndex = -1;
    ReefwiseDom.elements[handle] = element;
    parent.append(element);
  },

  reefwise_dom_destroy__deps: ['$ReefwiseDom'],
  reefwise_dom_destroy: function (handle) {
    const element = ReefwiseDom.elements[handle];
    if (element)
      element.remove();
    delete ReefwiseDom.elements[handle];
  },

  reefwise_dom_show__deps: ['$ReefwiseDom'],
  reefwise_dom_show: function (handle, visible, modal) {
    const element = ReefwiseDom.elements[handle];
    if (!element)
      return;
    element.hidden = !visible;
    if (element.classList.contains('rw-window')) {
      element.classList.toggle('rw-owned', Boolean(modal));
      // While a modal dialog shows, the windows under it take no input.
      for (const other of document.querySelectorAll('.rw-window')) {
        if (other !== element)
          other.inert = Boolean(visible && modal);
      }
      if (visible)
        ReefwiseDom.arrange(element);
    }
  },

  reefwise_dom_enable__deps: ['$ReefwiseDom'],
  reefwise_dom_enable: function (handle, enabled) {
    const element = ReefwiseDom.elements[handle];
    if (element)
      (element.rwInput || element).disabled = !enabled;
  },

  reefwise_dom_focus__deps: ['$ReefwiseDom'],
  reefwise_dom_focus: function (handle, selectAll) {
    const element = ReefwiseDom.elements[handle];
    if (!element)
      return;
    const target = element.rwInput || element;
    target.focus();
    const dialog = element.closest('.rw-window');
    if (dialog)
      dialog.rwLastFocus = target;
    if (selectAll && target.select)
      target.select();
    // The page is usable once the first dialog shows with the focus in it.
    if (!ReefwiseDom.usable && !element.closest('[hidden]')) {
      ReefwiseDom.usable = true;
      performance.mark('reefwise-usable');
    }
  },

  reefwise_dom_focused__deps: ['$ReefwiseDom'],
  reefwise_dom_focused: function () {
    const element = document.activeElement;
    return element && element !== document.body ? ReefwiseDom.handleOf(element) : 0;
  },

  reefwise_dom_set_text__deps: ['$ReefwiseDom'],
  reefwise_dom_set_text: function (handle, text) {
    const element = ReefwiseDom.elements[handle];
    if (!element)
      return;
    const value = ReefwiseDom.text(text);
    if (element.classList.contains('rw-window')) {
      element.querySelector('h1').textContent = value;
    } else if (element.tagName === 'INPUT' || element.tagName === 'TEXTAREA') {
      element.value = value;
      element.setSelectionRange(0, 0);
    } else if (element.rwInput) {
      ReefwiseDom.showCaption(element.lastChild, value, false);
    } else if (element.classList.contains('rw-group')) {
      ReefwiseDom.showCaption(element.firstChild, value, false);
      element.setAttribute('aria-label', ReefwiseDom.plain(value));
    } else {
      ReefwiseDom.showCaption(element, value, false);
    }
  },

  // The text a person may have changed, in out (UTF-16, at most capacity units); its
  // length, which may be more than capacity.
  reefwise_dom_get_text__deps: ['$ReefwiseDom'],
  reefwise_dom_get_text: function (handle, out, capacity) {
    const element = ReefwiseDom.elements[handle];
    const value = element && 'value' in element ? element.value : '';
    const count = Math.min(value.length, capacity);
    for (let i = 0; i < count; ++i)
      HEAP16[(out >> 1) + i] = value.charCodeAt(i);
    return value.length;
  },

  reefwise_dom_select_all__deps: ['$ReefwiseDom'],
  reefwise_dom_select_all: function (handle) {
    const element = ReefwiseDom.elements[handle];
    if (element && element.select)
      element.select();
  },

  reefwise_dom_list_add__deps: ['$ReefwiseDom'],
  reefwise_dom_list_add: function (handle, text) {
    const element = ReefwiseDom.elements[handle];
    if (element)
      element.add(new Option(ReefwiseDom.text(text)));
  },

  reefwise_dom_list_select__deps: ['$ReefwiseDom'],
  reefwise_dom_list_select: function (handle, index) {
    const element = ReefwiseDom.elements[handle];
    if (element)
      element.selectedIndex = index;
  },

  reefwise_dom_set_checked__deps: ['$ReefwiseDom'],
  reefwise_dom_set_checked: function (handle, checked) {
    const element = ReefwiseDom.elements[handle];
    if (element && element.rwInput)
      element.rwInput.checked = Boolean(checked);
  },

  reefwise_dom_wait_cursor: function (on) {
    document.documentElement.classList.toggle('rw-wait', Boolean(on));
  },

  // A modal message box: an alert dialog of the page that keeps the focus until a button
  // answers it. The answer comes back as an action.
  reefwise_dom_message_box__deps: ['$ReefwiseDom'],
  reefwise_dom_message_box: function (text, caption, icon, buttons) {
    const box = document.createElement('dialog');
    box.className = 'rw-box';
    box.setAttribute('role', 'alertdialog');
    const title = document.createElement('h1');
    title.id = 'rw-box-caption';
    title.textContent = ReefwiseDom.text(caption);
    const message = document.createElement('p');
    message.id = 'rw-box-text';
    message.className = 'rw-box-icon-' + ['none', 'exclamation', 'information', 'question', 'stop'][icon];
    message.textContent = ReefwiseDom.text(text);
    box.setAttribute('aria-labelledby', title.id);
    box.setAttribute('aria-describedby', message.id);
    const row = document.createElement('div');
    row.className = 'rw-box-buttons';
    const sets = [[[1, 'OK']], [[1, 'OK'], [2, 'Cancel']], [[6, '&Yes'], [7, '&No']],
                  [[6, '&Yes'], [7, '&No'], [2, 'Cancel']]];
    // The minifier of this emscripten cannot read a destructuring loop variable.
    for (const choice of sets[buttons]) {
      const id = choice[0];
      const label = choice[1];
      const button = document.createElement('button');
      button.type = 'button';
      ReefwiseDom.showCaption(button, label, false);
      button.addEventListener('click', () => ReefwiseDom.push(6, 0, id));
      row.append(button);
    }
    box.append(title, message, row);
    box.addEventListener('keydown', ReefwiseDom.onKey);
    box.addEventListener('cancel', (event) => event.preventDefault());
    // A click beside the box, on the page it covers, leaves the focus in the box.
    box.addEventListener('mousedown', (event) => {
      if (event.target === box)
        event.preventDefault();
    });
    ReefwiseDom.box = {element: box, focus: document.activeElement};
    document.body.append(box);
    box.showModal();
    row.firstChild.focus();
  },

  reefwise_dom_close_message_box__deps: ['$ReefwiseDom'],
  reefwise_dom_close_message_box: function () {
    const box = ReefwiseDom.box;
    if (!box)
      return;
    ReefwiseDom.box = null;
    box.element.close();
    box.element.remove();
  },

  // The next thing a person did, into out as [type, handle, a, b, c]; waits for one.
  reefwise_dom_next_event__deps: ['$ReefwiseDom'],
  reefwise_dom_next_event: function (out) {
    return Asyncify.handleSleep((wakeUp) => {
      const give = () => {
        const event = ReefwiseDom.queue.shift();
        for (let i = 0; i < 5; ++i)
          HEAP32[(out >> 2) + i] = event[i];
        wakeUp();
      };
      if (ReefwiseDom.queue.length)
        give();
      else
        ReefwiseDom.wake = give;
    });
  },

  reefwise_dom_take_event__deps: ['$ReefwiseDom'],
  reefwise_dom_take_event: function (out) {
    const event = ReefwiseDom.queue.shift();
    if (!event)
      return 0;
    for (let i = 0; i < 5; ++i)
      HEAP32[(out >> 2) + i] = event[i];
    return 1;
  },

  // The program has ended: its windows have left the page, which says so.
  reefwise_dom_ended__deps: ['$ReefwiseDom'],
  reefwise_dom_ended: function () {
    const notice = document.createElement('p');
    notice.className = 'rw-ended';
    notice.setAttribute('role', 'status');
    notice.textContent = 'Reefwise has ended. Reload the page to start it again.';
    ReefwiseDom.root().append(notice);
  },
});
