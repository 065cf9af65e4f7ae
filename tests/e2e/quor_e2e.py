#!/usr/bin/python3
"""Drives the real quor binary as a user would, through its accessible names over
AT-SPI: open a record file from the command line, query, switch views from the menu and
the shortcut bar, show caps lock in the status bar, export through the save dialog, and
close (Cancel, then OK); then, with a simulated logger, connect from the menu "通讯(&C)",
open the parameter dialog and download the records into the data view (cancelling the
save dialog once, and not giving them up). Screenshots go to the output folder.

Usage: quor_e2e.py QUOR QUORCTL OUTDIR   (inside a D-Bus session with an X display)
"""
import csv
import json
import os
import shutil
import subprocess
import sys
import time

import pyatspi

QUOR, QUORCTL, OUT = sys.argv[1], sys.argv[2], sys.argv[3]
# The longest wait for an event (a window shown, a text appearing); waits end as soon as
# the event is seen, so a loaded machine only makes them longer, not failing.
TIMEOUT = 120


def fail(message):
    print("FAILED: " + message, flush=True)
    print_seen()
    shot("failure")
    sys.exit(1)


def print_seen():
    # What the accessibility bus and the display showed when a wait failed.
    try:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None:
                continue
            print("  application %r (pid %d)" % (app.name, app.get_process_id()), flush=True)
            for i in range(app.childCount):
                w = app.getChildAtIndex(i)
                if w is not None:
                    print("    %s %r%s" % (w.getRoleName(), w.name,
                                         " (shown)" if showing(w) else ""), flush=True)
    except Exception as e:  # the program may be gone or hang
        print("  the accessibility bus did not answer: %s" % e, flush=True)
    windows = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True)
    print("  X windows:\n" + "\n".join(
        "    " + line.strip() for line in windows.stdout.splitlines() if '"' in line), flush=True)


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
    # quor is ready once it is registered on the accessibility bus and its frame is
    # shown (mapped on the display).
    def probe():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                return app
        return None
    app = wait_for("quor on the accessibility bus", probe)
    wait_for("quor's frame shown", lambda: frame_title(app) and showing(frame(app)))
    return app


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
    press_accessible(acc)
    return acc


def press_accessible(acc):
    action = acc.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    preferred = [n for n in ("press", "toggle", "click", "activate") if n in names]
    try:
        action.doAction(names.index(preferred[0]) if preferred else 0)
    except Exception:
        pass  # an action that opens a modal window answers only when it closes


def view_shown(app, name):
    return pyatspi.findDescendant(
        app, lambda a: a is not None and a.name == name and showing(a)
        and a.getRoleName() not in ("check box", "menu item", "push button"))


def frame(app):
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.getRoleName() == "frame":
            return w
    return None


def frame_title(app):
    w = frame(app)
    return w.name if w is not None else ""


def press_shortcut(app, view):
    # The shortcut bar's buttons are marked buttons; pressing one shows its view.
    def probe():
        return pyatspi.findDescendant(
            app, lambda a: a is not None and a.name == view and showing(a)
            and a.getRoleName() in ("check box", "toggle button", "push button"))
    button = wait_for("the shortcut '%s'" % view, probe)
    press_accessible(button)
    wait_for("the view '%s'" % view, lambda: view_shown(app, view))


def status_bar(app):
    # A child of the frame: found without searching the views' tables.
    w = frame(app)
    for i in range(w.childCount):
        c = w.getChildAtIndex(i)
        if c is not None and c.getRoleName() == "status bar":
            return c
    return None


def lock_keys_flow(app):
    # Caps lock turned on shows "大写" in the status bar, and off again hides it.
    subprocess.run(["xdotool", "key", "Caps_Lock"], check=True)
    wait_for("caps lock in the status bar", lambda: text_shown(status_bar(app), "大写"))
    shot("status-bar-lock-keys")
    subprocess.run(["xdotool", "key", "Caps_Lock"], check=True)
    wait_for("caps lock off in the status bar",
             lambda: status_bar(app) and not text_shown(status_bar(app), "大写"))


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
            # A dialog opened again is a new window; the closed one may linger hidden.
            if w is not None and w.getRoleName() == "dialog" and w.name == title and showing(w):
                return w
        return None
    return wait_for("the dialog '%s'" % title, probe)


def save_as(dialog, target):
    # Types the path into a save dialog and saves once the field holds it (the dialog
    # fills the field itself when it opens).
    field = wait_for("the file name field", lambda: find(dialog, "文件名称(N)：", "text"))
    field.queryEditableText().setTextContents(target)
    wait_for("the path in the file name field",
             lambda: field.queryText().getText(0, -1) == target)
    press(dialog, "保存(S)", "push button")


def export_flow(app, target):
    # The export dialog takes a typed name; the workbook is written and confirmed.
    if os.path.exists(target):
        os.remove(target)
    press(app, "导出(E)...", "menu item")
    save_as(dialog_named(app, "另存为"), target)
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


def text_shown(app, text):
    return pyatspi.findDescendant(
        app, lambda a: a is not None and text in (a.name or "") and showing(a))


def answer(app, text, button="确定"):
    press(dialog_with_text(app, text), button, "push button")


def instrument_flow(env):
    # `quor --simulate 5:2000`: connect, look at the logger and its parameters, download.
    shutil.rmtree(os.path.join(OUT, "config"), ignore_errors=True)
    target = os.path.join(OUT, "e2e download.QuorRec")
    if os.path.exists(target):
        os.remove(target)
    proc = subprocess.Popen([QUOR, "--simulate", "5:2000"], env=env)
    try:
        app = application(proc.pid)
        wait_for("the instrument view", lambda: view_shown(app, "仪器通讯"))
        wait_for("no logger in the status bar", lambda: text_shown(app, "没发现设备"))
        press(app, "连接测试仪(C)", "menu item")
        answer(app, "连接到设备.")
        wait_for("the connected logger in the status bar", lambda: text_shown(app, "连接<联机>"))
        wait_for("the read parameters", lambda: text_shown(app, "采样间隔"))
        time.sleep(1.5)  # a live read or two on the panel
        shot("instrument-view-connected")

        # The logger holds records that a write would clear: asked first, Cancel opens
        # nothing, OK opens the dialog.
        press(app, "设置参数(S)...", "menu item")
        answer(app, "条记录尚未下载，设置参数后这些记录将被清除。", "取消")
        press(app, "设置参数(S)...", "menu item")
        answer(app, "条记录尚未下载，设置参数后这些记录将被清除。")
        dialog = dialog_named(app, "设置仪器参数")
        wait_for("the dialog's fields", lambda: find(dialog, "默认参数", "push button"))
        press(dialog, "取消(C)", "push button")

        # Download: confirm, the progress window steps, then the save dialog, which
        # proposes a name made from the recording.
        press(app, "接收数据(R)", "menu item")
        answer(app, "确定要下载数据吗?")
        dialog = dialog_named(app, "记录文件保存为")
        field = wait_for("the file name field", lambda: find(dialog, "文件名称(N)：", "text"))
        proposed = wait_for("the proposed name",
                            lambda: field.queryText().getText(0, -1) or None)
        if "未命名" in proposed or not proposed.endswith(".QuorRec"):
            fail("the save dialog proposed " + proposed)
        # Cancelling asks before the records are dropped; Cancel there opens it again.
        press(dialog, "取消", "push button")
        answer(app, "数据尚未保存，确定放弃吗?", "取消")
        save_as(dialog_named(app, "记录文件保存为"), target)
        wait_for("the downloaded records in the data view",
                 lambda: "记录查询[e2e download]" in frame_title(app))
        if not os.path.exists(target) or os.path.getsize(target) <= 96:
            fail("the download was not saved: " + target)
        shot("download-data-view")
        close_flow(app, proc)
    finally:
        if proc.poll() is None:
            proc.kill()


def library_flow(env):
    # The instrument flow's download is in the run's own library: the library window,
    # opened from the File menu, finds it by its instrument number typed into the search
    # box, and a double click on its row opens its records in the data view.
    def quorctl(*args):
        return subprocess.run([QUORCTL] + list(args), env=env, capture_output=True,
                              text=True, check=True).stdout
    entries = [line.split(",") for line in
               quorctl("library", "list", "--format", "csv").splitlines()[1:]]
    downloads = [e for e in entries if "downloaded " + os.path.join(OUT, "e2e download.QuorRec")
                 in quorctl("library", "show", e[0])]
    if len(downloads) != 1:
        fail("the library holds %d entries of the download" % len(downloads))
    entry_id, number = downloads[0][0], downloads[0][1]
    # The search matches the number in any entry's texts.
    expected = len([e for e in entries if number in ",".join(e[1:4] + e[9:])])

    def library_shot(name):
        # xwd draws the library window black; ImageMagick's import takes it as shown.
        subprocess.run(["import", "-window", "root", os.path.join(OUT, name + ".png")])
    proc = subprocess.Popen([QUOR], env=env)
    try:
        app = application(proc.pid)
        press(app, "记录库(L)...", "menu item")

        def library_window():
            for i in range(app.childCount):
                w = app.getChildAtIndex(i)
                if (w is not None and w.getRoleName() == "dialog" and showing(w)
                        and (w.name or "").startswith("记录库 - ")):
                    return w
            return None
        window = wait_for("the library window", library_window)
        search = wait_for("the search box", lambda: find(window, "搜索", "text"))
        search.queryEditableText().setTextContents(number)
        table = wait_for("the entry list", lambda: find(window, "记录库", "table")).queryTable()
        wait_for("the entries of %s" % number, lambda: table.nRows == expected)

        def download_cell():
            # Read afresh each time: the list is read again as the search changes.
            for row in range(table.nRows):
                if table.getAccessibleAt(row, 0).name == entry_id:
                    box = table.getAccessibleAt(row, 1).queryComponent().getExtents(
                        pyatspi.DESKTOP_COORDS)
                    return box if box.width > 0 and box.height > 0 else None
            return None
        box = wait_for("the download's row", download_cell)
        library_shot("library-window")
        subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2),
                        str(box.y + box.height // 2), "click", "--repeat", "2", "1"], check=True)
        wait_for("the entry in the data view",
                 lambda: "记录查询[e2e download]" in frame_title(app))
        records = wait_for("the data list", lambda: find(app, "数据列表", "table")).queryTable()
        wait_for("the entry's records in the data list", lambda: records.nRows > 0)
        press(window, "关闭", "push button")
        wait_for("the library window closed", lambda: not library_window())
        library_shot("library-entry-data-view")
        close_flow(app, proc)
    finally:
        if proc.poll() is None:
            proc.kill()


def english_flow(record, env):
    # With QUOR_LANG unset quor speaks its system's language: English under
    # LANG=en_US.UTF-8 (menus, the records table's headers and an exported text file),
    # Chinese under zh_CN.UTF-8 and under C (menus and headers). A locale the system lacks is
    # made with localedef (package locales) into the output folder, named by LOCPATH.
    base = {k: v for k, v in env.items()
            if k not in ("QUOR_LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LOCPATH")}
    base["XDG_CONFIG_HOME"] = os.path.join(OUT, "config-english")
    shutil.rmtree(base["XDG_CONFIG_HOME"], ignore_errors=True)
    known = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()

    def start(locale):
        name = locale.replace("UTF-8", "utf8")
        run_env = dict(base, LANG=locale)
        if locale != "C" and name not in known:
            folder = os.path.join(OUT, "locales")
            if not os.path.isdir(os.path.join(folder, locale)):
                os.makedirs(folder, exist_ok=True)
                subprocess.run(["localedef", "-i", locale.split(".")[0], "-f", "UTF-8",
                                os.path.join(folder, locale)], stdout=subprocess.DEVNULL)
                if not os.path.isdir(os.path.join(folder, locale)):
                    fail("localedef could not make the locale " + locale)
            run_env["LOCPATH"] = folder
        proc = subprocess.Popen([QUOR, record], env=run_env)
        return proc, application(proc.pid)

    def menu_bar(app):
        w = frame(app)
        for i in range(w.childCount):
            c = w.getChildAtIndex(i)
            if c is not None and c.getRoleName() == "menu bar":
                return [c.getChildAtIndex(k).name for k in range(c.childCount)]
        return None

    def records_headers(acc):
        # The headers of the shown table whose first column is the record number; the
        # search does not enter tables, whose cells are many.
        for i in range(acc.childCount):
            c = acc.getChildAtIndex(i)
            if c is None or not showing(c):
                continue
            if c.getRoleName() != "table":
                found = records_headers(c)
                if found:
                    return found
                continue
            t = c.queryTable()
            headers = [t.getColumnDescription(k) for k in range(t.nColumns)]
            if headers[:1] in (["Record"], ["记录"]):
                return headers
        return None

    target = os.path.join(OUT, "e2e english.txt")
    if os.path.exists(target):
        os.remove(target)
    # The action that opens the (modal) save dialog answers only when it closes, and
    # main() lets a program's calls go without a time limit in its first 15 s: here the
    # limit holds from the start (main's setting comes back at the end).
    pyatspi.setTimeout(1000, 0)
    proc, app = start("en_US.UTF-8")
    try:
        english = ["File", "Communication", "View", "Help"]
        wait_for("the English menu bar", lambda: menu_bar(app) == english)
        wait_for("the data view", lambda: find(app, "Query", "push button"))
        shown = wait_for("the records table", lambda: records_headers(frame(app)))
        expected = ["Record", "Time", "Temp.(℃)", "Humidity(%RH)", "Dew point(℃)"]
        if shown[:5] != expected or not shown[5].startswith("Pressure("):
            fail("the records table's headers are %r" % shown)
        shot("english-data-view")
        press(app, "Export...", "menu item")
        dialog = dialog_named(app, "Save As")
        field = wait_for("the file name field", lambda: find(dialog, "File name:", "text"))
        field.queryEditableText().setTextContents(target)
        wait_for("the path in the file name field",
                 lambda: field.queryText().getText(0, -1) == target)
        press(dialog, "Save", "push button")
        press(dialog_with_text(app, "exported."), "OK", "push button")
        with open(target, "rb") as f:
            rows = list(csv.reader(f.read().decode("utf-16").splitlines()))
        if shown not in rows:
            fail("the exported file has no row %r" % shown)
    finally:
        proc.kill()
        proc.wait()
    for locale in ("zh_CN.UTF-8", "C"):
        proc, app = start(locale)
        try:
            chinese = ["文件(F)", "通讯(C)", "视图(V)", "帮助(H)"]
            wait_for("the Chinese menu bar under " + locale, lambda: menu_bar(app) == chinese)
            shown = wait_for("the records table", lambda: records_headers(frame(app)))
            if shown[:5] != ["记录", "时间", "温度(℃)", "湿度(%RH)", "露点(℃)"]:
                fail("the records table's headers under %s are %r" % (locale, shown))
        finally:
            proc.kill()
            proc.wait()
    pyatspi.setTimeout(1000, 15000)


def stats_pane_flow(app, record):
    # The View menu's "统计" shows the statistics pane; its tables read as quorctl stats
    # computes the same file: per channel the count, the extremes with the decimals of the
    # data list (one more for the mean) and the number of excursions, and the list of them.
    press(app, "统计(J)", "menu item")
    table = wait_for("the statistics table", lambda: find(app, "统计表", "table"))
    cells = table.queryTable()
    wait_for("the statistics rows", lambda: cells.nRows > 0)
    header = [cells.getColumnDescription(c) or cells.getColumnHeader(c).name
              for c in range(cells.nColumns)]
    rows = [{header[c]: cells.getAccessibleAt(r, c).name for c in range(cells.nColumns)}
            for r in range(cells.nRows)]
    out = subprocess.run([QUORCTL, "stats", record, "--excursions", "--format", "json"],
                         check=True, capture_output=True, text=True).stdout
    stats = json.loads(out)
    channels = stats["channels"]
    if len(rows) != len(channels):
        fail("the pane shows %d channels, quorctl %d" % (len(rows), len(channels)))
    # The data list writes these channels' values with one decimal.
    decimals = {"temp": 1, "rh": 1, "dew": 1, "pressure": 1}
    for row, channel in zip(rows, channels):
        name = "%s(%s)" % (channel["label"], channel["unit"])
        if row["通道"] != name:
            fail("the pane's channel %r is quorctl's %r" % (row["通道"], name))
        if row["记录数"] != str(channel["count"]):
            fail("%s: count %r, quorctl %d" % (name, row["记录数"], channel["count"]))
        places = decimals[channel["channel"]]
        for column, key, digits in (("最小值", "min", places), ("最大值", "max", places),
                                    ("平均值", "mean", places + 1)):
            text = row[column]
            if len(text.partition(".")[2]) != digits:
                fail("%s: %s %r has not %d decimals" % (name, column, text, digits))
            # quorctl gives three decimals: equal once both are rounded alike.
            if abs(float(text) - channel[key]) > 0.5 * 10 ** -digits + 0.0005:
                fail("%s: %s %r, quorctl %s" % (name, column, text, channel[key]))
        excursions = "" if channel["excursions"] is None else str(channel["excursions"])
        if row["超限次数"] != excursions:
            fail("%s: %r excursions, quorctl %r" % (name, row["超限次数"], excursions))
    if not any(row["超限次数"] not in ("", "0") for row in rows):
        fail("the recording has no excursions to show")
    # The list of excursions holds every one quorctl lists.
    listed = find(app, "超限记录", "table").queryTable().nRows
    if listed != len(stats["excursions"]):
        fail("the pane lists %d excursions, quorctl %d" % (listed, len(stats["excursions"])))
    shot("stats-pane")


def main():
    os.makedirs(OUT, exist_ok=True)
    shutil.rmtree(os.path.join(OUT, "config"), ignore_errors=True)  # settings of an earlier run
    # The run's own record library, never the user's, empty at the start.
    library = os.path.join(OUT, "library.sqlite")
    for suffix in ("", "-wal", "-shm"):
        if os.path.exists(library + suffix):
            os.remove(library + suffix)
    record = os.path.join(OUT, "e2e log.QuorRec")
    subprocess.run([QUORCTL, "generate", "--type", "5", "--records", "500",
                    "--start", "2024-03-01T00:00:00", "--interval", "60", "-o", record], check=True)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
               QT_QPA_PLATFORMTHEME="", XDG_CONFIG_HOME=os.path.join(OUT, "config"),
               XDG_DATA_HOME=os.path.join(OUT, "data"), XDG_CACHE_HOME=os.path.join(OUT, "cache"),
               QUOR_LIBRARY=library)
    proc = subprocess.Popen([QUOR, record], env=env)
    pyatspi.setTimeout(1000, 15000)  # actions that open a modal window answer late
    try:
        app = application(proc.pid)
        # The file named on the command line opens in the data view.
        wait_for("the data view titled with the file",
                 lambda: "记录查询[e2e log]" in frame_title(app))
        wait_for("the data view", lambda: find(app, "查询", "push button"))
        shot("data-view")

        # A query over all records keeps the title; the other views switch in and out,
        # by the menu and by the shortcut bar.
        press(app, "查询", "push button")
        press(app, "操作说明(3)", "menu item")
        wait_for("the help view", lambda: view_shown(app, "操作说明"))
        shot("help-view")
        press_shortcut(app, "仪器通讯")
        shot("instrument-view")
        press_shortcut(app, "操作说明")
        press(app, "仪器通讯(1)", "menu item")
        wait_for("the instrument view", lambda: view_shown(app, "仪器通讯"))
        press_shortcut(app, "记录查询")
        lock_keys_flow(app)
        stats_pane_flow(app, record)

        export_flow(app, os.path.join(OUT, "e2e export.xlsx"))
        close_flow(app, proc)
    finally:
        if proc.poll() is None:
            proc.kill()
    instrument_flow(env)
    library_flow(env)
    english_flow(record, env)
    print("quor end to end: 4 passed, 0 failed", flush=True)


if __name__ == "__main__":
    main()
