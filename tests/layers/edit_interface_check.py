#!/usr/bin/env python3
"""Fails when the window's shared components or its views hold the application mutably.

Above the application layer, the components and the views change the application only
through the one edit interface (components/workspace_edits.h), which the frame builds and
hands down. A `WorkspaceApp&` or `WorkspaceApp*` that is not const, in a parameter or
anywhere else, is reported unless ALLOWED names its file and function: the interface itself
and the internal steps that only it and the frame call. Test files (`*_test.cpp`, `testing/`
folders) build and own an application of their own and are left out.

  edit_interface_check.py [--root DIR] [--extra-source FILE:LINE]...

--extra-source pretends that FILE ends with LINE (to show that a case is caught).
"""

import os
import re
import sys

sys.dont_write_bytecode = True  # no cache files in the source tree
from include_check import WINDOW_VIEWS, is_test_file, report, tree_arguments

FOLDERS = ["components", *WINDOW_VIEWS]

# file below src/workspace (without its ending) -> (its functions that may hold the
# application mutably, or None for every one; why).
ALLOWED = {
    "components/workspace_edits": (None, "the edit interface holds the application"),
    "components/plan_edit": (None, "the one edit path, which the interface forwards to"),
    "components/edit_submission": (None, "sends the visible plan to the owner for the edit path"),
    "components/undo": (None, "the undo snapshot the edit path takes and the undo step the interface forwards"),
    "components/confirmation_saves": (None, "the purge and restore dialogs: opened through the interface, "
                                            "based, followed and settled by the frame"),
    "components/name_dialog_saves": (None, "the name dialog: opened through the interface, followed and settled "
                                           "by the frame"),
    "components/name_dialog_openers": (None, "the name dialog's openers, forwarded by the interface"),
    "components/editor_base": (None, "the task editor's base and save outcome, followed and settled by the frame"),
    "components/open_drafts": (None, "the frame's update step: every open form follows the confirmed plan"),
    "components/focus_sessions": (None, "counts finished focus sessions and settles their saves for the timer"),
    "components/work_hours_saves": (None, "the work hours form's base and saves, for the interface and the frame"),
    "components/planner_entry": (("open_planner_entry", "save_planner_entry", "settle_planner_entries"),
                                 "the Planner's entry: opened and saved through the interface, settled by the frame"),
    "components/quick_add": (("settle_quick_add",), "settles the quick-add save in the frame's update step"),
    "components/focus_controls": (("start_or_pause_focus_timer", "reset_focus_timer"),
                                  "the focus timer's steps, forwarded by the interface"),
    "components/focus_timer_tick": (("focus_timer_tick",), "the timer's step, run by the frame and the interface"),
    "components/new_task_editor": (("open_new_task_editor",), "forwarded by the interface and the frame's shortcut"),
    "components/project_menu": (("delete_empty_project",), "forwarded by the interface"),
    "components/search_field": (("open_search",), "forwarded by the interface and the frame's shortcut"),
    "components/task_actions": (("run_task_action", "edit_with_undo"), "forwarded by the interface"),
    "components/task_row": (("row_title_clicked",), "forwarded by the interface"),
    "components/completion_toggle": (("toggle_task_completion",), "forwarded by the interface"),
}

MUTABLE_APP = re.compile(r"(?<![\w:])(?<!const )\bWorkspaceApp\s*[&*]")
IDENTIFIER = re.compile(r"([A-Za-z_]\w*)\s*$")


def sources(root):
    for folder in FOLDERS:
        for place, _, names in os.walk(os.path.join(root, "src", "workspace", folder)):
            for name in sorted(names):
                path = os.path.relpath(os.path.join(place, name), root)
                if name.endswith((".h", ".cpp")) and not is_test_file(path):
                    yield path


def without_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group(0)), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def function_at(text, position):
    """The name before the parenthesis around `position`: "" in none, "?" for a lambda's."""
    depth = 0
    for index in range(position - 1, -1, -1):
        char = text[index]
        if char == ")":
            depth += 1
        elif char == "(":
            if depth == 0:
                match = IDENTIFIER.search(text[:index])
                return match.group(1) if match else "?"
            depth -= 1
        elif char in ";{}" and depth == 0:
            return ""
    return ""


def findings(path, text):
    functions, _ = ALLOWED.get(os.path.splitext(os.path.relpath(path, "src/workspace"))[0], ((), ""))
    text = without_comments(text)
    for match in MUTABLE_APP.finditer(text):
        function = function_at(text, match.start())
        if functions is None or function in functions:
            continue
        number = text.count("\n", 0, match.start()) + 1
        where = f"{function} takes" if function else "holds"
        yield f"{path}:{number}: {where} WorkspaceApp mutably; change it through WorkspaceEdits"


def main():
    root, planted = tree_arguments("--extra-source")
    extras = {}
    for extra in planted:
        path, _, line = extra.partition(":")
        extras.setdefault(path, []).append(line)
    paths = sorted(set(sources(root)) | set(extras))
    failures = []
    for path in paths:
        text = ""
        if os.path.isfile(os.path.join(root, path)):
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
                text = source.read()
        text += "".join("\n" + line for line in extras.get(path, []))
        failures.extend(findings(path, text))
    return report(failures, f"edit interface check: {len(failures)} place(s) hold the application mutably",
                  f"edit interface check: {len(paths)} files change the application through WorkspaceEdits")


if __name__ == "__main__":
    sys.exit(main())
