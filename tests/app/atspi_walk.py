#!/usr/bin/python3
# Walks a running program's accessibility tree over AT-SPI, as a screen reader does, and writes
# what it finds as JSON: for each object its role, name, description, text, whether it is shown,
# the names of the objects that label it, and its parent's place in the list.
#   atspi_walk.py PID OUTPUT.json [PANEL]
# With PANEL, only the panel of that name and what lies in it.
import json
import sys
import time

import pyatspi


def find_application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(200):
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                pass
        time.sleep(0.1)
    return None


def text_of(obj):
    try:
        text = obj.queryText()
        return text.getText(0, min(text.characterCount, 400))
    except NotImplementedError:
        return None


def labels_of(obj):
    names = []
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def walk(root):
    found = []
    pending = [(root, -1)]
    while pending:
        obj, parent = pending.pop()
        if obj is None:
            continue
        index = len(found)
        states = obj.getState()
        found.append({
            "parent": parent,
            "role": obj.getRoleName(),
            "name": obj.name,
            "description": obj.description,
            "text": text_of(obj),
            "showing": states.contains(pyatspi.STATE_SHOWING),
            "labelledBy": labels_of(obj),
        })
        pending += [(obj.getChildAtIndex(i), index) for i in range(obj.childCount)]
    return found


def find_panel(root, name):
    pending = [root]
    while pending:
        obj = pending.pop()
        if obj is None:
            continue
        if obj.name == name and obj.getRoleName() in ("panel", "filler"):
            return obj
        pending += [obj.getChildAtIndex(i) for i in range(obj.childCount)]
    return None


def main():
    pid, output = int(sys.argv[1]), sys.argv[2]
    app = find_application(pid)
    if app is None:
        sys.exit("the program does not show on the accessibility bus")
    root = app
    if len(sys.argv) > 3:
        root = find_panel(app, sys.argv[3])
        if root is None:
            sys.exit("no panel named " + sys.argv[3])
    with open(output, "w", encoding="utf-8") as out:
        json.dump(walk(root), out, ensure_ascii=False)


main()
