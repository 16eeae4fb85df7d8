#!/usr/bin/python3
"""The browser build against a floor page that draws the same picture from plain JavaScript, in
headless Chromium: page load to the first frame with the map drawn (medians of 21 loads of each,
in turn) and the paint step (a move with the left button onto a new cell, to the step's end;
the mean of 201 steps in a row, 5 times, and the median of those). Usage: webLoad.py SITE_FOLDER [LOADS]"""
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "web"))
import webTest  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

PAINT_STEPS = 201

PAINT = """
const done = arguments[0];
const target = document.querySelector('#morvane [data-name="Map"]') ||
               document.getElementById('morvane');
const area = target.getBoundingClientRect();
(async () => {
  const start = performance.now();
  for (let step = 0; step < %d; ++step) {
    const x = area.left + 10 + 16 * (step %% 12) + (target.tagName === 'CANVAS' ? 10 : 0);
    const y = area.top + 10 + 16 * ((step / 12 | 0) %% 16) + (target.tagName === 'CANVAS' ? 10 : 0);
    target.dispatchEvent(new PointerEvent('pointermove', {clientX: x, clientY: y, buttons: 1,
                                                          bubbles: true}));
    await Morvane.whenIdle();
  }
  done((performance.now() - start) / %d);
})();
""" % (PAINT_STEPS, PAINT_STEPS)


def first_frame(driver, url):
    driver.get(url)
    WebDriverWait(driver, 10).until(lambda d: d.execute_script(
        "return performance.getEntriesByName('morvane-drawn').length > 0"))
    return driver.execute_script(
        "return performance.getEntriesByName('morvane-drawn')[0].startTime")


def main():
    site, loads = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 21
    folder = tempfile.mkdtemp(prefix="morvane-bench-")
    profile = tempfile.mkdtemp(prefix="morvane-bench-profile-")
    try:
        shutil.copytree(site, folder, dirs_exist_ok=True)
        shutil.copy(os.path.join(os.path.dirname(__file__), "floor.html"), folder)
        server = webTest.start_server(folder)
        base = "http://127.0.0.1:%d/" % server.server_address[1]
        driver = webTest.start_browser(profile)
        try:
            # One load of each first, so both come from the same warm caches.
            first_frame(driver, base)
            first_frame(driver, base + "floor.html")
            editor, floor = [], []
            for _ in range(loads):
                editor.append(first_frame(driver, base))
                floor.append(first_frame(driver, base + "floor.html"))
            driver.get(base)
            webTest.Page(driver).idle()
            editor_paint = statistics.median(driver.execute_async_script(PAINT) for _ in range(5))
            driver.get(base + "floor.html")
            floor_paint = statistics.median(driver.execute_async_script(PAINT) for _ in range(5))
        finally:
            driver.quit()
            server.shutdown()
    finally:
        shutil.rmtree(folder)
        shutil.rmtree(profile, ignore_errors=True)
    load_ratio = statistics.median(editor) / statistics.median(floor)
    paint_ratio = editor_paint / floor_paint
    print("%-34s floor %8.2f ms   subject %8.2f ms   ratio %6.2f   target <= 1.50   %s" % (
        "Page load to the map drawn", statistics.median(floor), statistics.median(editor),
        load_ratio, "met" if load_ratio <= 1.5 else "NOT MET"))
    print("%-34s floor %8.3f ms   subject %8.3f ms   ratio %6.2f   target <= 2.00   %s" % (
        "Paint step", floor_paint, editor_paint, paint_ratio,
        "met" if paint_ratio <= 2 else "NOT MET"))


if __name__ == "__main__":
    main()
