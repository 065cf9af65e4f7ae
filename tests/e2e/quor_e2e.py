#!/usr/bin/python3
"""Drives the real quor binary as a user would, through its accessible names over
AT-SPI: open a record file from the command line, query, switch views from the menu,
export through the save dialog, and close (Cancel, then OK). Screenshots go to the
output folder.

Usage: quor_e2e.py QUOR QUORCTL OUTDIR   (inside a D-Bus session with an X display)
"""
import os
import shutil
import subprocess
import sys
import time

import pyatspi

QUOR, QUORCTL, OUT = sys.argv[1], sys.argv[2], sys.argv[3]
TIMEOUT = 20


def fail(message):
    print("FAILED: " + message, flush=True)
    shot("failure")
    sys.exit(1)


def shot(name):
    path = os.path.join(OUT, name + ".png")
    xwd = subprocess.run(["xwd", "-root", "-silent"], capture_output=True)
    if xwd.returncode == 0:
        subprocess.run(["convert", "xwd:-", "png:" + path], input=xwd.stdout)


def wait_for(what, probe, timeout=TIMEOUT):
    end = time.time() + timeout
    while time.time() < end:
        try:
            found = probe()
        except Exception:  # objects vanish while windows change
            found = None
        if found:
            return found
        time.sleep(0.2)
    fail("timed out waiting for " + what)


def application(pid):
    def probe():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                return app
        return None
    return wait_for("quor on the accessibility bus", probe)


def find(root, name, role=None):
    # Menu entries are found closed: their actions run without opening the menu.
    return pyatspi.findDescendant(
        root, lambda a: a is not None and a.name == name
        and (role is None or a.getRoleName() == role)
        and (role == "menu item" or showing(a)))


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def press(root, name, role=None):
    acc = wait_for("'%s'" % name, lambda: find(root, name, role))
    action = acc.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    preferred = [n for n in ("press", "toggle", "click", "activate") if n in names]
    try:
        action.doAction(names.index(preferred[0]) if preferred else 0)
    except Exception:
        pass  # an action that opens a modal window answers only when it closes
    return acc


def view_shown(app, name):
    return pyatspi.findDescendant(
        app, lambda a: a is not None and a.name == name and showing(a)
        and a.getRoleName() not in ("check box", "menu item", "push button"))


def frame_title(app):
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.getRoleName() == "frame":
            return w.name
    return ""


def dialog_with_text(app, text):
    def probe():
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            # Closed dialogs stay on the bus hidden; only shown ones count. The frame is
            # left out: its tables make a search of its tree slow.
            if w is None or w.getRoleName() not in ("dialog", "alert") or not showing(w):
                continue
            if pyatspi.findDescendant(w, lambda a: a is not None and text in (a.name or "")):
                return w
            if text in (w.name or ""):
                return w
        return None
    return wait_for("a window saying '%s'" % text, probe)


def dialog_named(app, title):
    def probe():
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and w.getRoleName() == "dialog" and w.name == title:
                return w
        return None
    return wait_for("the dialog '%s'" % title, probe)


def export_flow(app, target):
    # The export dialog takes a typed name; the workbook is written and confirmed.
    if os.path.exists(target):
        os.remove(target)
    press(app, "导出(E)...", "menu item")
    dialog = dialog_named(app, "另存为")
    field = wait_for("the file name field", lambda: find(dialog, "文件名称(N)：", "text"))
    field.queryEditableText().setTextContents(target)
    press(dialog, "保存(S)", "push button")
    box = dialog_with_text(app, "导出成功!")
    if not os.path.exists(target) or os.path.getsize(target) == 0:
        fail("the workbook was not written: " + target)
    with open(target, "rb") as f:
        if f.read(2) != b"PK":
            fail("the export is not a workbook")
    press(box, "确定", "push button")


def close_flow(app, proc):
    # Closing asks first: Cancel keeps the program running, OK ends it.
    press(app, "退出(X)", "menu item")
    box = dialog_with_text(app, "确定退出吗?")
    press(box, "取消", "push button")
    time.sleep(1)
    if proc.poll() is not None:
        fail("quor ended although the close was cancelled")
    press(app, "退出(X)", "menu item")
    press(dialog_with_text(app, "确定退出吗?"), "确定", "push button")
    try:
        code = proc.wait(TIMEOUT)
    except subprocess.TimeoutExpired:
        fail("quor did not end after the close was confirmed")
    if code != 0:
        fail("quor ended with status %d" % code)
    if not os.path.exists(os.path.join(OUT, "config", "Pellam", "Quor_CHN.conf")):
        fail("the settings were not written at exit")


def main():
    os.makedirs(OUT, exist_ok=True)
    shutil.rmtree(os.path.join(OUT, "config"), ignore_errors=True)  # settings of an earlier run
    record = os.path.join(OUT, "e2e log.QuorRec")
    subprocess.run([QUORCTL, "generate", "--type", "5", "--records", "500",
                    "--start", "2024-03-01T00:00:00", "--interval", "60", "-o", record], check=True)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
               QT_QPA_PLATFORMTHEME="", XDG_CONFIG_HOME=os.path.join(OUT, "config"),
               XDG_DATA_HOME=os.path.join(OUT, "data"))
    proc = subprocess.Popen([QUOR, record], env=env)
    pyatspi.setTimeout(1000, 15000)  # actions that open a modal window answer late
    try:
        app = application(proc.pid)
        # The file named on the command line opens in the data view.
        wait_for("the data view titled with the file",
                 lambda: "记录查询[e2e log]" in frame_title(app))
        wait_for("the data view", lambda: find(app, "查询", "push button"))
        shot("data-view")

        # A query over all records keeps the title; the other views switch in and out.
        press(app, "查询", "push button")
        press(app, "操作说明(3)", "menu item")
        wait_for("the help view", lambda: view_shown(app, "操作说明"))
        shot("help-view")
        press(app, "仪器通讯(1)", "menu item")
        wait_for("the instrument view", lambda: view_shown(app, "仪器通讯"))
        shot("instrument-view")
        press(app, "记录查询(2)", "menu item")
        wait_for("the data view again", lambda: view_shown(app, "记录查询"))

        export_flow(app, os.path.join(OUT, "e2e export.xlsx"))
        close_flow(app, proc)
        print("quor end to end: 1 passed, 0 failed", flush=True)
    finally:
        if proc.poll() is None:
            proc.kill()


if __name__ == "__main__":
    main()
