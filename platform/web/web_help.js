// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// The page's help panel for the DOM window system (linked with --js-library beside
// web_dom.js, whose ReefwiseDom it uses): the help file's topics, given whole as HTML by the
// shared help code, shown beside the dialog and read back and forth here.

mergeInto(LibraryManager.library, {
  // The help panel: the file's topics, given whole by the C++ side, read back and forth
  // here, as the desktop's help window does.
  $ReefwiseHelp__deps: ['$ReefwiseDom'],
  $ReefwiseHelp: {
    panel: null,
    topics: {},   // context -> {title, html}
    order: [],    // contexts in the file's order, for the contents
    history: [],  // what was read, and where in it the panel is
    at: -1,
    found: null,  // where the last find ended: [text node, offset]
    build: function () {
      const panel = document.createElement('aside');
      panel.className = 'rw-help';
      const bar = document.createElement('div');
      bar.setAttribute('role', 'toolbar');
      bar.setAttribute('aria-label', 'Help');
      const button = (label, name, action) => {
        const b = document.createElement('button');
        b.type = 'button';
        b.textContent = label;
        if (name)
          b.setAttribute('aria-label', name);
        b.addEventListener('click', action);
        bar.append(b);
        return b;
      };
      panel.rwBack = button('Back', null, () => ReefwiseHelp.step(-1));
      panel.rwForward = button('Forward', null, () => ReefwiseHelp.step(1));
      button('Contents', null, () => ReefwiseHelp.go('contents'));
      const find = document.createElement('input');
      find.type = 'search';
      find.setAttribute('aria-label', 'Find in topic');
      find.placeholder = 'Find';
      find.addEventListener('keydown', (event) => {
        if (event.key === 'Enter') {
          event.preventDefault();
          ReefwiseHelp.find(find.value);
        }
      });
      find.addEventListener('input', () => { ReefwiseHelp.found = null; });
      bar.append(find);
      panel.rwFind = find;
      button('\u00d7', 'Close help', () => ReefwiseHelp.close());
      const topic = document.createElement('article');
      topic.setAttribute('role', 'document');
      topic.tabIndex = 0;
      topic.addEventListener('click', (event) => {
        const link = event.target.closest('a');
        if (!link)
          return;
        event.preventDefault();
        const m = /^topic:(\d+)$/.exec(link.getAttribute('href') || '');
        if (m)
          ReefwiseHelp.go(Number(m[1]));
      });
      panel.append(bar, topic);
      panel.addEventListener('keydown', ReefwiseHelp.onKey);
      panel.rwTopic = topic;
      panel.hidden = true;
      ReefwiseDom.root().append(panel);
      return panel;
    },
    onKey: function (event) {
      const typing = event.target.tagName === 'INPUT';
      let done = true;
      if (event.altKey && event.key === 'ArrowLeft')
        ReefwiseHelp.step(-1);
      else if (event.altKey && event.key === 'ArrowRight')
        ReefwiseHelp.step(1);
      else if (event.altKey && event.key === 'Home')
        ReefwiseHelp.go('contents');
      else if (event.ctrlKey && event.key.toLowerCase() === 'f')
        ReefwiseHelp.panel.rwFind.focus();
      else if (event.key === 'F3')
        ReefwiseHelp.find(ReefwiseHelp.panel.rwFind.value);
      else if (event.key === 'Escape')
        ReefwiseHelp.close();
      else if (event.key === 'Backspace' && !typing)
        ReefwiseHelp.step(-1);
      else
        done = false;
      if (done) {
        event.preventDefault();
        event.stopPropagation();
      }
    },
    show: function (context) {
      const panel = ReefwiseHelp.panel;
      const topic = panel.rwTopic;
      ReefwiseHelp.found = null;
      if (context === 'contents') {
        topic.setAttribute('aria-label', 'Contents');
        topic.innerHTML = '';
        const heading = document.createElement('h2');
        heading.textContent = 'Contents';
        const list = document.createElement('ul');
        for (const c of ReefwiseHelp.order) {
          const item = document.createElement('li');
          const link = document.createElement('a');
          link.href = 'topic:' + c;
          link.textContent = ReefwiseHelp.topics[c].title;
          item.append(link);
          list.append(item);
        }
        topic.append(heading, list);
      } else {
        topic.setAttribute('aria-label', ReefwiseHelp.topics[context].title);
        // The shared help code escapes every character of the file: its only markup is its own.
        topic.innerHTML = ReefwiseHelp.topics[context].html;
      }
      panel.rwBack.disabled = ReefwiseHelp.at <= 0;
      panel.rwForward.disabled = ReefwiseHelp.at >= ReefwiseHelp.history.length - 1;
      panel.hidden = false;
      topic.scrollTop = 0;
    },
    go: function (context) {
      if (context !== 'contents' && !(context in ReefwiseHelp.topics))
        return;
      ReefwiseHelp.history.splice(ReefwiseHelp.at + 1);
      ReefwiseHelp.history.push(context);
      ReefwiseHelp.at = ReefwiseHelp.history.length - 1;
      ReefwiseHelp.show(context);
    },
    step: function (by) {
      const at = ReefwiseHelp.at + by;
      if (at < 0 || at >= ReefwiseHelp.history.length)
        return;
      ReefwiseHelp.at = at;
      ReefwiseHelp.show(ReefwiseHelp.history[at]);
    },
    // The next place the topic holds the text, after the last one found, wrapping.
    find: function (text) {
      if (!text)
        return;
      const topic = ReefwiseHelp.panel.rwTopic;
      const nodes = [];
      const walker = document.createTreeWalker(topic, NodeFilter.SHOW_TEXT);
      while (walker.nextNode())
        nodes.push(walker.currentNode);
      const wanted = text.toLowerCase();
      const last = ReefwiseHelp.found;
      let start = last ? nodes.indexOf(last[0]) : 0;
      let from = last ? last[1] : 0;
      for (let pass = 0; pass <= nodes.length; ++pass) {
        const i = (Math.max(start, 0) + pass) % Math.max(nodes.length, 1);
        const node = nodes[i];
        if (!node)
          return;
        const at = node.data.toLowerCase().indexOf(wanted, pass === 0 ? from : 0);
        if (at >= 0) {
          const range = document.createRange();
          range.setStart(node, at);
          range.setEnd(node, at + text.length);
          const selection = getSelection();
          selection.removeAllRanges();
          selection.addRange(range);
          node.parentElement.scrollIntoView({block: 'nearest'});
          ReefwiseHelp.found = [node, at + text.length];
          return;
        }
      }
    },
    close: function () {
      if (ReefwiseHelp.panel)
        ReefwiseHelp.panel.hidden = true;
      const dialog = document.querySelector('.rw-window:not([hidden]):not([inert])');
      // The focus goes back to where it was in the dialog.
      if (dialog && dialog.rwLastFocus)
        dialog.rwLastFocus.focus();
    },
  },

  reefwise_dom_help_open__deps: ['$ReefwiseHelp'],
  reefwise_dom_help_open: function (title) {
    if (!ReefwiseHelp.panel)
      ReefwiseHelp.panel = ReefwiseHelp.build();
    ReefwiseHelp.panel.setAttribute('aria-label', UTF8ToString(title));
    ReefwiseHelp.topics = {};
    ReefwiseHelp.order = [];
  },

  reefwise_dom_help_topic__deps: ['$ReefwiseHelp'],
  reefwise_dom_help_topic: function (context, title, html) {
    context >>>= 0;
    if (!(context in ReefwiseHelp.topics))
      ReefwiseHelp.order.push(context);
    ReefwiseHelp.topics[context] = {title: UTF8ToString(title), html: UTF8ToString(html)};
  },

  reefwise_dom_help_show__deps: ['$ReefwiseHelp'],
  reefwise_dom_help_show: function (context) {
    ReefwiseHelp.go(context >>> 0);
    ReefwiseHelp.panel.rwTopic.focus();
  },

  reefwise_dom_help_quit__deps: ['$ReefwiseHelp'],
  reefwise_dom_help_quit: function () {
    if (ReefwiseHelp.panel) {
      ReefwiseHelp.panel.remove();
      ReefwiseHelp.panel = null;
      ReefwiseHelp.history = [];
      ReefwiseHelp.at = -1;
    }
  },
});
