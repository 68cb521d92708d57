"""The walk of a screen-reader user: everything is found in the program's
accessibility tree by its role and spoken name, and pressed through it; text
goes in as typed keys into the box the tree gave the focus to.

    accessible_walk.py <program pid> <stack folder> <settings file>

With WALK_DUMP=1 a failing step prints the tree as it was.
"""

import os
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

PID = int(sys.argv[1])
STACKS = sys.argv[2]
SETTINGS = sys.argv[3]
STEP = "start"


def dump(node, depth=0):
    try:
        print("  " * depth + f"{node.get_role_name()} '{node.get_name()}' showing={showing(node)}",
              file=sys.stderr)
        for i in range(node.get_child_count()):
            dump(node.get_child_at_index(i), depth + 1)
    except gi.repository.GLib.Error:
        pass


def fail(message):
    if os.environ.get("WALK_DUMP") and program():
        dump(program())
    sys.exit(f"accessible-walk: {STEP}: {message}")


def program():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        try:
            if app is not None and app.get_process_id() == PID:
                return app
        except gi.repository.GLib.Error:
            continue
    return None


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def search(node, role, name, found):
    try:
        if not showing(node) and node.get_role() != Atspi.Role.APPLICATION:
            return
        if node.get_role_name() == role and (node.get_name() or "").startswith(name):
            found.append(node)
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None:
                search(child, role, name, found)
    except gi.repository.GLib.Error:
        pass  # a window closed while it was read


def window(name, role="dialog"):
    """The top-level window `name` once it is on screen."""
    return wait(lambda: top(role, name), f"no {role} '{name}'")


def top(role, name):
    app = program()
    if app is None:
        return None
    for i in range(app.get_child_count()):
        node = app.get_child_at_index(i)
        try:
            if node is not None and node.get_role_name() == role and node.get_name() == name \
                    and showing(node):
                return node
        except gi.repository.GLib.Error:
            pass
    return None


def wait(probe, message, seconds=15):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        result = probe()
        if result:
            return result
        time.sleep(0.1)
    fail(message)


def control(within, role, name):
    def probe():
        found = []
        search(within, role, name, found)
        return found[0] if found else None

    return wait(probe, f"'{within.get_name()}' has no {role} named '{name}'")


def press(within, role, name):
    node = control(within, role, name)
    action = node.get_action_iface()
    names = [action.get_action_name(i) for i in range(action.get_n_actions())] if action else []
    for wanted in ("Press", "Toggle", "Click", "ShowMenu"):
        if wanted in names:
            do(action, names.index(wanted))
            return
    fail(f"{role} '{name}' cannot be pressed (actions {names})")


def do(action, index):
    """Runs an action. A menu item that opens a modal window answers only once
    the window has closed: what the press did is checked by what comes next."""
    Atspi.set_timeout(1000, -1)
    try:
        action.do_action(index)
    except gi.repository.GLib.Error as error:
        if "Did not receive a reply" not in str(error):
            raise
    finally:
        Atspi.set_timeout(-1, -1)


def type_into(within, role, name, text):
    node = control(within, role, name)
    if not node.get_component_iface().grab_focus():
        fail(f"{role} '{name}' takes no focus")
    wait(lambda: node.get_state_set().contains(Atspi.StateType.FOCUSED),
         f"{role} '{name}' did not get the focus")
    Atspi.generate_keyboard_event(0, text, Atspi.KeySynthType.STRING)
    wait(lambda: text in (node.get_text_iface().get_text(0, -1) or ""),
         f"'{text}' did not arrive in {role} '{name}'")


def enabled(node):
    return node.get_state_set().contains(Atspi.StateType.ENABLED)


def gone(node):
    def probe():
        try:
            return not showing(node)
        except gi.repository.GLib.Error:
            return True

    wait(probe, f"'{node.get_name()}' stayed open")


def active(node):
    wait(lambda: node.get_state_set().contains(Atspi.StateType.ACTIVE),
         f"'{node.get_name()}' is not active again")


def question(text, answer):
    box = wait(lambda: any_alert(text), f"no question '{text}'")
    press(box, "push button", answer)
    gone(box)


def any_alert(text):
    app = program()
    for i in range(app.get_child_count() if app else 0):
        node = app.get_child_at_index(i)
        try:
            if node is not None and node.get_role_name() == "alert" and showing(node):
                found = []
                search(node, "label", text, found)
                if found:
                    return node
        except gi.repository.GLib.Error:
            pass
    return None


def top_caption(study):
    """The caption of the asked side's panel: the first panel of the window."""
    found = []
    search(study, "frame", "", found)
    named = [node.get_name() for node in found if node.get_name() in ("Front", "Back")]
    return named[0] if named else None


def menu(main, *path):
    for item in path:
        press(main, "menu item", item)


wait(program, "the program is not in the accessibility tree", seconds=20)

STEP = "first start: the stack's Topic is new"
question("French is not a configured Topic.  Add it?", "Yes")
topic = window("Add Topic")
press(topic, "push button", "Continue")
fonts = window("Zerrow 5.50 (French)")
press(fonts, "push button", "OK")
keys = window("Key Assignments - French")
press(keys, "push button", "Done")
question("Add French and keys to File?", "Yes")
main = window("Zerrow 5.50", "frame")
active(main)
with open(SETTINGS, encoding="cp1252") as settings:
    if "1=French" not in settings.read():
        fail("the Topic was not stored")

for mode, item in (("Flasher", "Flasher..."), ("Chooser", "Chooser...")):
    STEP = mode
    menu(main, "Run", item)
    timer = window("Set Timer")
    press(timer, "push button", "OK")
    study = window(f"{mode} - French (French)", "frame")
    if mode == "Flasher":
        # The asked side turned round: the back is asked first.
        press(study, "radio button", "Back -> Front")
        wait(lambda: control(study, "frame", "Back").get_state_set().contains(
            Atspi.StateType.SHOWING) and top_caption(study) == "Back", "the sides did not turn")
    for _ in range(60):
        if any_alert("No more cards - Restart?"):
            break
        if enabled(control(study, "push button", "Next")):
            press(study, "push button", "Next")
            time.sleep(0.25)  # a press is an animated click: one at a time
        if mode == "Chooser":
            # A wrong choice leaves the right one enabled; the right one ends the card.
            for choice in "1234":
                option = control(study, "radio button", choice + " ")
                if enabled(option):
                    press(study, "radio button", choice + " ")
                    time.sleep(0.25)
    question("No more cards - Restart?", "No")
    gone(study)
    active(main)

STEP = "Create Cards"
menu(main, "File", "Create Cards...")
create = window("Create Cards - French")
type_into(create, "text", "Front", "the sun")
type_into(create, "text", "Back", "le soleil")
press(create, "push button", "Continue")
press(create, "push button", "Save/End")
save = window("Save Stack of Cards")
type_into(save, "text", "Save File", "heard.zrc")
press(save, "push button", "OK")
description = window("Enter File Description")
press(description, "push button", "OK")
gone(create)
active(main)
path = os.path.join(STACKS, "heard.zrc")
if not os.path.exists(path) or b"le soleil" not in open(path, "rb").read():
    fail("the new stack was not written")

STEP = "Print Cards"
menu(main, "File", "Print Cards...")
printing = window("Zerrow 5.50 - Heard")
press(printing, "push button", "OK")
pdf = window("No printer is set up: print the cards to a PDF file")
press(pdf, "push button", "Save")
gone(printing)
active(main)
if not os.path.exists(os.path.join(STACKS, "Heard.pdf")):
    fail("no PDF file")

STEP = "Exit"
menu(main, "File", "Exit")
print("accessible-walk: every step done through the accessibility tree")
