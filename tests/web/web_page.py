# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
"""Reefwise's page as the end-to-end scenarios see it: its dialog, message box, system menu
and help panel found as a person and a screen reader find them (by caption, label and
role), and keys, clicks and taps sent as Chromium's own input, not as script events."""
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.interaction import POINTER_TOUCH
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.keys import Keys
from web_session import Failure

NAMED_KEYS = {"up": Keys.UP, "down": Keys.DOWN, "left": Keys.LEFT, "right": Keys.RIGHT, "home": Keys.HOME,
              "end": Keys.END, "enter": Keys.ENTER, "escape": Keys.ESCAPE, "tab": Keys.TAB, "space": Keys.SPACE,
              "f1": Keys.F1, "f3": Keys.F3}
MODIFIERS = {"alt": Keys.ALT, "ctrl": Keys.CONTROL, "shift": Keys.SHIFT}


def expect_equal(what, expected, actual):
    if expected != actual:
        raise Failure(f"{what}:\n  expected {expected!r}\n  got      {actual!r}")


class ReefwisePage:
    def __init__(self, session, mobile=False):
        self.session = session
        session.mobile = mobile

    @property
    def driver(self):
        return self.session.driver

    def script(self, code, *args):
        return self.session.script(code, *args)

    def wait_for(self, what, condition):
        return self.session.wait_for(what, condition)

    def page_text(self):
        return self.session.page_text()

    def open(self):
        self.session.open()

    def usable(self):
        return self.script("return performance.getEntriesByName('reefwise-usable').length > 0")

    def wait_usable(self):
        self.wait_for("the dialog to be usable", self.usable)

    def start(self):
        self.open()
        self.wait_usable()
        return self

    # --- input ---------------------------------------------------------------------------
    def keys(self, *chords):
        """Each chord as "alt+w", "ctrl+a", "Down" or "F1", pressed and released in turn."""
        for chord in chords:
            *held, key = chord.lower().split("+")
            actions = ActionChains(self.driver)
            for modifier in held:
                actions.key_down(MODIFIERS[modifier])
            actions.send_keys(NAMED_KEYS.get(key, key))
            for modifier in reversed(held):
                actions.key_up(MODIFIERS[modifier])
            actions.perform()

    def type(self, text):
        ActionChains(self.driver).send_keys(text).perform()

    def control(self, name):
        """The dialog's control a person knows by name: a button's caption or a box's label."""
        element = self.script("""
            const name = arguments[0];
            const all = [...document.querySelectorAll('.rw-window:not([hidden]) .rw-control')];
            return all.find((e) => e.getAttribute('aria-label') === name ||
                                   (e.tagName === 'BUTTON' && e.textContent === name)) || null;
        """, name)
        if element is None:
            raise Failure(f"the dialog has no control named {name!r}")
        return element

    def click(self, element):
        ActionChains(self.driver).move_to_element(element).click().perform()

    def click_control(self, name, expect_blocked=False):
        """A click where the control shows; with expect_blocked, one a modal box must stop."""
        before = self.results()
        ActionChains(self.driver).move_to_element(self.control(name)).click().perform()
        if expect_blocked and self.results() != before:
            raise Failure(f"a click on {name!r} under the message box reached it")

    def tap_control(self, name):
        element = self.control(name)
        self.script("arguments[0].scrollIntoView({block: 'center'})", element)
        touch = PointerInput(POINTER_TOUCH, "finger")
        actions = ActionBuilder(self.driver, mouse=touch)
        actions.pointer_action.move_to(element).pointer_down().pointer_up()
        actions.perform()

    def click_close_box(self):
        button = self.driver.find_element("css selector", ".rw-window .rw-title button[aria-label=Close]")
        ActionChains(self.driver).move_to_element(button).click().perform()

    def right_click_background(self):
        """A right click on the dialog's background, in its corner below the buttons."""
        client = self.driver.find_element("css selector", ".rw-window .rw-client")
        size = client.size
        ActionChains(self.driver).move_to_element_with_offset(
            client, size["width"] // 2 - 6, -size["height"] // 2 + 150).context_click().perform()

    # --- what the page shows ---------------------------------------------------------------
    def results(self):
        """The report in the results box, its line ends as the text area gives them."""
        return self.script("return document.querySelector('.rw-window textarea').value").encode()

    def accessible_nodes(self):
        """Every node of Chromium's accessibility tree that a reader announces, as (role, name)."""
        tree = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})
        return [(node["role"]["value"], node.get("name", {}).get("value", "")) for node in tree["nodes"]
                if not node.get("ignored") and "role" in node]

    def focused_value(self):
        return self.script("return document.activeElement.value")

    def selected_text(self):
        return self.script("const e = document.activeElement;"
                           "return e.value.substring(e.selectionStart, e.selectionEnd)")

    def focused_label(self):
        return self.script("return document.activeElement.getAttribute('aria-label')")

    def tanks(self):
        return self.script("return [...document.querySelector('select[aria-label=\"Tank Type:\"]').options]"
                           ".map((o) => o.text)")

    def expect_running(self, what):
        if self.script("return document.querySelectorAll('.rw-window:not([hidden])').length") == 0:
            raise Failure(f"{what}: the dialog is no longer on the page")

    def box(self):
        """The open message box as (caption, text), or None: an alert dialog named by its
        caption and described by its text."""
        box = self.script("""
            const box = document.querySelector('dialog[open][role=alertdialog]');
            if (!box)
              return null;
            const part = (attribute) => document.getElementById(box.getAttribute(attribute)).textContent;
            return [part('aria-labelledby'), part('aria-describedby')];
        """)
        return tuple(box) if box else None

    def message_box(self):
        return self.wait_for("a message box", self.box)

    def window_named(self, caption):
        return self.script("""
            return [...document.querySelectorAll('.rw-window[role=dialog]:not([hidden])')].some((w) =>
              document.getElementById(w.getAttribute('aria-labelledby')).textContent === arguments[0]);
        """, caption)

    def close_about(self, how):
        self.wait_for(f"About Reefwise from {how}", lambda: self.window_named("About Reefwise"))
        self.keys("Enter")
        self.wait_for(f"About Reefwise from {how} to close", lambda: not self.window_named("About Reefwise"))

    def choose_menu_item(self, text, keyboard):
        item = self.wait_for("the system menu", lambda: self.script("""
            const items = [...document.querySelectorAll('.rw-menu:not([hidden]) [role=menuitem]')];
            return items.find((i) => i.textContent === arguments[0]) || null;
        """, text))
        if not keyboard:
            ActionChains(self.driver).move_to_element(item).click().perform()
            return
        for _ in range(10):
            if self.script("return document.activeElement.textContent") == text:
                self.keys("Enter")
                return
            self.keys("Down")
        raise Failure(f"Down never reached {text!r} in the system menu")

    def help_topic(self):
        """The title of the topic the help panel shows, as a reader hears the document."""
        return self.wait_for("the help panel", lambda: self.script("""
            const panel = document.querySelector('.rw-help:not([hidden])');
            return panel && panel.querySelector('article[role=document]').getAttribute('aria-label');
        """))

    def click_help_button(self, name):
        button = self.script("""
            return [...document.querySelectorAll('.rw-help button')].find((b) =>
              (b.getAttribute('aria-label') || b.textContent) === arguments[0]) || null;
        """, name)
        if button is None:
            raise Failure(f"the help panel has no button {name!r}")
        ActionChains(self.driver).move_to_element(button).click().perform()
