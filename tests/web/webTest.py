#!/usr/bin/python3
"""The editor's page in headless Chromium, where it goes beyond the window's shared test bodies
(windowTests.py): its title, start folder and drawing read back from screenshots, the scroll
bar's own keys and dragging, the page's dialogs and keys, the level files in the origin private
file system across a reload and in an opened folder, import, download, the offline copy, and
crispness at device pixel ratios 1.5 and 2.
Usage: webTest.py SITE_FOLDER"""
import http.server
import os
import shutil
import struct
import sys
import tempfile
import threading
import unittest
import zlib
from functools import partial

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

SITE = None
URL = None

# Each tile's 8 x 8 pattern, rows top to bottom, bit 7 the leftmost pixel, a set bit black;
# every pattern pixel is drawn as 2 x 2 pixels.
TILE_PATTERNS = {
    0: [0x00] * 8,
    1: [0xFF, 0xA7, 0xCD, 0x99, 0xB1, 0xE1, 0xC1, 0xFF],
    2: [0x44, 0x44, 0x44, 0x66, 0xEE, 0xEE, 0xEE, 0xFF],
    3: [0x81, 0xFF, 0xFF, 0x81, 0x81, 0xFF, 0xFF, 0x81],
    4: [0xFF, 0xA9, 0xC9, 0x8F, 0xF8, 0x00, 0x00, 0x00],
    5: [0xFF, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0xFF],
    6: [0xFF, 0xC3, 0x81, 0x81, 0x85, 0x85, 0x81, 0x81],
    7: [0x00] * 8,
}

# Left, top, width, height of each control in the window's client area.
LAYOUT = {
    "Holder": (8, 8, 196, 260),
    "Map": (10, 10, 192, 1024),
    "sel": (-6, 234, 16, 16),
    "ScrollBar": (204, 8, 16, 260),
    "cmdClear": (8, 272, 9, 13),
    "Palet": (40, 272, 132, 20),
    "ShapeSel": (42, 274, 16, 16),
    "lblCoords": (176, 272, 49, 25),
    "cmdLoad": (8, 304, 81, 25),
    "cmdSave": (96, 304, 81, 25),
    "txtLvl": (184, 304, 41, 25),
    "txtDir": (8, 336, 217, 19),
}

EMPTY_LEVEL = ",$F0" * 48 + ",$FF\r\n"
# Tile 1 in column 0 of row 0, tile 2 in column 11 of row 63.
CORNERS_LEVEL = ",$01" + ",$F0" * 47 + ",$D0,$02,$FF\r\n"

# Tile 1 in column 0 of row 0 only.
ORIGIN_LEVEL = ",$01" + ",$F0" * 47 + ",$E0,$FF\r\n"

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


def png_pixels(data):
    """The RGB pixels of an 8-bit RGB or RGBA PNG, as rows of tuples."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    position, idat = 8, b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6)
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                best = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                           (abs(guess - corner), 2, corner))[2]
                line[i] = (line[i] + best) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return rows


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def start_server(folder):
    handler = partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_browser(profile, scale=None):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--user-data-dir=" + profile, "--window-size=600,700"]:
        options.add_argument(argument)
    if scale:
        options.add_argument("--force-device-scale-factor=%s" % scale)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class Page:
    """The editor's page in one browser, with the steps a user takes."""

    def __init__(self, driver):
        self.driver = driver

    def open(self):
        self.driver.get(URL)
        self.idle()

    def idle(self):
        """Waits until the program has started and handled every event sent so far."""
        WebDriverWait(self.driver, 10).until(
            lambda d: d.execute_script("return typeof Morvane !== 'undefined' && "
                                       "Morvane.elements.length > 1"))
        self.driver.execute_async_script("Morvane.whenIdle().then(arguments[0])")

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def js_async(self, script, *args):
        """Runs an async function body; its result comes back."""
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "(async (...args) => {" + script + "})(...arguments).then(done,"
            " (e) => done('error: ' + e.message));", *args)

    def control(self, name):
        return self.driver.find_element(By.CSS_SELECTOR, '#morvane [data-name="%s"]' % name)

    def origin(self):
        return self.js("const r = document.getElementById('morvane').getBoundingClientRect();"
                       "return [r.left, r.top];")

    def rect(self, name):
        left, top = self.origin()
        r = self.js("return arguments[0].getBoundingClientRect().toJSON()", self.control(name))
        return (r["left"] - left, r["top"] - top, r["width"], r["height"])

    def mouse(self, kind, x, y, button="left", buttons=1):
        """A mouse event at (x, y) of the window's client area, as the system sends it."""
        left, top = self.origin()
        self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": kind, "x": left + x, "y": top + y, "button": button, "buttons": buttons,
            "clickCount": 1 if kind != "mouseMoved" else 0})

    def click_at(self, x, y, button="left"):
        bit = {"left": 1, "right": 2, "middle": 4}[button]
        self.mouse("mousePressed", x, y, button, bit)
        self.mouse("mouseReleased", x, y, button, 0)
        self.idle()

    def press(self, name):
        self.control(name).click()
        self.idle()

    def set_field(self, name, text):
        field = self.control(name)
        field.clear()
        field.send_keys(text)

    def answer(self, dialog, key):
        WebDriverWait(self.driver, 5).until(
            lambda d: d.execute_script("return document.getElementById(arguments[0]).open",
                                       dialog))
        self.driver.switch_to.active_element.send_keys(key)
        self.idle()

    def screenshot(self):
        return png_pixels(self.driver.get_screenshot_as_png())

    def file_text(self, path):
        return self.js_async("""
            let folder = await navigator.storage.getDirectory();
            const names = args[0].split('/');
            const name = names.pop();
            try {
              for (const part of names) folder = await folder.getDirectoryHandle(part);
              return await (await (await folder.getFileHandle(name)).getFile()).text();
            } catch (e) { return null; }
            """.replace("args[0]", "arguments[0]"), path)

    def write_file(self, path, text):
        return self.js_async("""
            let folder = await navigator.storage.getDirectory();
            const names = arguments[0].split('/');
            const name = names.pop();
            for (const part of names) folder = await folder.getDirectoryHandle(part, {create: true});
            const stream = await (await folder.getFileHandle(name, {create: true})).createWritable();
            await stream.write(arguments[1]);
            await stream.close();
            return true;
            """, path, text)


def tile_pixels(tile):
    """The 16 x 16 pixels of a tile, from its pattern."""
    rows = []
    for byte in TILE_PATTERNS[tile]:
        row = []
        for bit in range(8):
            row += [BLACK if byte & (0x80 >> bit) else WHITE] * 2
        rows += [row, list(row)]
    return rows


class BrowserCase(unittest.TestCase):
    scale = None

    @classmethod
    def setUpClass(cls):
        cls.profile = tempfile.mkdtemp(prefix="morvane-web-")
        cls.driver = start_browser(cls.profile, cls.scale)
        cls.page = Page(cls.driver)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        shutil.rmtree(cls.profile, ignore_errors=True)

    # Each test starts from storage holding only the start folder, cleared before the program
    # can load from it.
    def setUp(self):
        self.driver.get(URL)
        self.page.js_async("""
            const root = await navigator.storage.getDirectory();
            for await (const name of root.keys()) await root.removeEntry(name, {recursive: true});
            await root.getDirectoryHandle('junk', {create: true});""")
        self.page.open()

    def assertTileOnScreen(self, pixels, left, top, tile, scale=1):
        expected = tile_pixels(tile)
        for y in range(16 * scale):
            for x in range(16 * scale):
                want = expected[y // scale][x // scale]
                got = pixels[top + y][left + x]
                if got != want:
                    self.fail("tile %d at (%d, %d): pixel (%d, %d) is %s, not %s"
                              % (tile, left, top, x, y, got, want))

    def map_cell_on_screen(self, column, row, scroll=0, scale=1):
        """Where a cell's top-left corner is in the screenshot."""
        left, top = self.page.origin()
        return (round((left + 10 + 16 * column) * scale),
                round((top + 10 + 16 * row - scroll) * scale))


class WindowTest(BrowserCase):
    def test_title_and_client_area(self):
        self.assertEqual(self.driver.title, "Morvane")
        r = self.page.js("return document.getElementById('morvane').getBoundingClientRect()"
                         ".toJSON()")
        self.assertEqual((r["width"], r["height"]), (230, 363))

    def test_start_shows_empty_map_and_palette(self):
        pixels = self.page.screenshot()
        for column, row in [(0, 0), (11, 0), (5, 7), (11, 15)]:
            self.assertTileOnScreen(pixels, *self.map_cell_on_screen(column, row), 0)
        left, top = self.page.origin()
        for tile in range(1, 8):
            self.assertTileOnScreen(pixels, left + 42 + 16 * tile, top + 274, tile)
        # Tile 0 under the yellow marker: its border at the corner, white inside.
        self.assertEqual(pixels[top + 274][left + 42], (255, 255, 0))
        self.assertEqual(pixels[top + 274 + 3][left + 42 + 3], WHITE)
        self.assertEqual(self.page.control("lblCoords").text, "lblcoords")
        self.assertEqual(self.page.control("txtDir").get_attribute("value"), "/junk/")
        self.assertIsNone(self.page.file_text("junk/map0.z80"))

    def test_paint_draws_each_tile_pattern(self):
        for tile in range(1, 7):
            self.page.click_at(42 + 16 * tile + 5, 280)
            self.page.click_at(10 + 16 * tile + 3, 10 + 4)
        pixels = self.page.screenshot()
        for tile in range(1, 7):
            self.assertTileOnScreen(pixels, *self.map_cell_on_screen(tile, 0), tile)
        self.assertTileOnScreen(pixels, *self.map_cell_on_screen(0, 0), 0)


class ScrollTest(BrowserCase):
    def map_top(self):
        return self.page.rect("Map")[1] - 10

    def test_arrows_track_keys_and_wheel(self):
        steps = [
            (lambda: self.page.click_at(212, 264), -32),  # the down arrow
            (lambda: self.page.click_at(212, 200), -288),  # the track below the thumb
            (lambda: self.page.click_at(212, 12), -256),  # the up arrow
            (lambda: self.page.click_at(212, 30), 0),  # the track above the thumb
        ]
        for step, top in steps:
            step()
            self.assertEqual(self.map_top(), top)
        bar = self.page.control("ScrollBar")
        bar.send_keys(Keys.END)
        self.page.idle()
        self.assertEqual(self.map_top(), -768)
        self.assertEqual(bar.get_attribute("aria-valuenow"), "768")
        bar.send_keys(Keys.PAGE_UP)
        self.page.idle()
        self.assertEqual(self.map_top(), -512)
        left, top = self.page.origin()
        self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": "mouseWheel", "x": left + 100, "y": top + 100, "deltaX": 0, "deltaY": 100})
        self.page.idle()
        self.assertEqual(self.map_top(), -512 - 3 * 32)

    def test_held_arrow_and_track_repeat(self):
        self.page.mouse("mousePressed", 212, 264, "left", 1)  # the down arrow, held
        WebDriverWait(self.driver, 5).until(lambda d: self.map_top() <= -96)
        self.page.mouse("mouseReleased", 212, 264, "left", 0)
        self.page.idle()
        stopped = self.map_top()
        self.driver.execute_async_script("setTimeout(arguments[0], 300)")
        self.page.idle()
        self.assertEqual(self.map_top(), stopped)
        # The track held below the thumb pages until the thumb is under the pointer, then stops.
        self.page.mouse("mousePressed", 212, 250, "left", 1)
        self.driver.execute_async_script("setTimeout(arguments[0], 800)")
        self.page.idle()
        self.assertEqual(self.map_top(), -768)
        self.page.mouse("mouseReleased", 212, 250, "left", 0)
        self.page.mouse("mousePressed", 212, 90, "left", 1)
        self.driver.execute_async_script("setTimeout(arguments[0], 800)")
        self.page.mouse("mouseReleased", 212, 90, "left", 0)
        self.page.idle()
        # Thumb 57 high over 228 pixels of track: at 256 its top is 16 + 256 * 171 / 768 = 73,
        # so the pointer at 82 (90 - 8) is on it.
        self.assertEqual(self.map_top(), -256)

    def test_thumb_drag_and_painting_at_the_bottom(self):
        self.page.mouse("mousePressed", 212, 30, "left", 1)  # on the thumb
        self.page.mouse("mouseMoved", 212, 400, "left", 1)
        self.page.mouse("mouseReleased", 212, 400, "left", 0)
        self.page.idle()
        self.assertEqual(self.map_top(), -768)
        self.page.click_at(42 + 16 * 2 + 1, 280)
        self.page.click_at(10 + 191, 10 + 255)  # cell (11, 63)
        pixels = self.page.screenshot()
        self.assertTileOnScreen(pixels, *self.map_cell_on_screen(11, 63, 768), 2)


class CommandTest(BrowserCase):
    def paint_corners(self):
        self.page.click_at(42 + 16 + 1, 280)
        self.page.click_at(10 + 1, 10 + 1)
        self.page.control("ScrollBar").send_keys(Keys.END)
        self.page.click_at(42 + 32 + 1, 280)
        self.page.click_at(10 + 191, 10 + 255)

    def test_clear_asks_and_empties_on_yes(self):
        self.paint_corners()
        self.page.control("cmdClear").click()
        dialog = self.page.js("const d = document.getElementById('question');"
                              "return [d.open, d.querySelector('.title').textContent,"
                              " d.querySelector('.text').textContent,"
                              " document.activeElement.textContent]")
        self.assertEqual(dialog, [True, "Warning!", "Clear!  Are you sure?", "Yes"])
        self.page.answer("question", Keys.ESCAPE)
        self.page.press("cmdSave")
        self.assertEqual(self.page.file_text("junk/map0.z80"), CORNERS_LEVEL)
        self.page.control("cmdClear").click()
        self.page.answer("question", Keys.ENTER)
        self.page.press("cmdSave")
        self.assertEqual(self.page.file_text("junk/map0.z80"), EMPTY_LEVEL)

    def test_save_reload_and_load(self):
        self.paint_corners()
        self.page.press("cmdSave")
        self.assertEqual(self.page.file_text("junk/map0.z80"), CORNERS_LEVEL)
        self.page.open()  # the page again: level 0 comes back at start
        pixels = self.page.screenshot()
        self.assertTileOnScreen(pixels, *self.map_cell_on_screen(0, 0), 1)
        self.page.set_field("txtLvl", "5")
        self.page.press("cmdLoad")
        self.page.control("ScrollBar").send_keys(Keys.END)
        self.page.idle()
        pixels = self.page.screenshot()
        self.assertTileOnScreen(pixels, *self.map_cell_on_screen(11, 63, 768), 0)
        self.assertIsNone(self.page.file_text("junk/map5.z80"))
        self.page.set_field("txtLvl", "0")
        self.page.press("cmdLoad")
        pixels = self.page.screenshot()
        self.assertTileOnScreen(pixels, *self.map_cell_on_screen(11, 63, 768), 2)

    def test_empty_file_removed_on_load(self):
        self.page.write_file("junk/map7.z80", "")
        self.page.set_field("txtLvl", "7")
        self.page.press("cmdLoad")
        self.assertIsNone(self.page.file_text("junk/map7.z80"))

    def test_backslashes_separate_folders(self):
        self.page.write_file("a/b/map1.z80", ",$01" + ",$F0" * 47 + ",$D0,$FF\r\n")
        self.page.set_field("txtDir", "\\a\\b\\")
        self.page.set_field("txtLvl", "1")
        self.page.press("cmdLoad")
        self.assertTileOnScreen(self.page.screenshot(), *self.map_cell_on_screen(0, 0), 1)

    def test_save_into_missing_folder_fails_and_keeps_level(self):
        self.page.set_field("txtDir", "/nothere/")
        self.page.control("cmdSave").click()
        WebDriverWait(self.driver, 5).until(
            lambda d: d.execute_script("return document.getElementById('error').open"))
        text = self.page.js("return document.querySelector('#error .text').textContent")
        self.assertTrue(text.startswith("Could not save /nothere/map0.z80: "), text)
        self.assertGreater(len(text), len("Could not save /nothere/map0.z80: "))
        self.page.answer("error", Keys.ENTER)
        self.assertIsNone(self.page.file_text("nothere"))

    def error_shown(self):
        WebDriverWait(self.driver, 5).until(
            lambda d: d.execute_script("return document.getElementById('error').open"))
        text = self.page.js("return document.querySelector('#error .text').textContent")
        self.page.answer("error", Keys.ENTER)
        return text

    def test_a_folder_in_the_level_file_place_is_left_alone(self):
        self.page.js_async("""
            const junk = await (await navigator.storage.getDirectory()).getDirectoryHandle('junk');
            const inside = await junk.getDirectoryHandle('map0.z80', {create: true});
            await inside.getFileHandle('kept', {create: true});""")
        for command, verb in [("cmdSave", "save"), ("cmdLoad", "load")]:
            with self.subTest(command):
                self.page.control(command).click()
                self.assertEqual(self.error_shown(),
                                 "Could not %s /junk/map0.z80: Is a directory" % verb)
        self.assertEqual(self.page.file_text("junk/map0.z80/kept"), "")

    def test_what_is_neither_file_nor_folder_is_no_regular_file(self):
        # A folder the user opened may hold such a thing; the browser's own files cannot.
        self.page.js_async("""
            const refused = async () => {
              throw new DOMException('not a file', 'TypeMismatchError');
            };
            const junk = {getFileHandle: refused, getDirectoryHandle: refused};
            Morvane.files.useFolder({name: 'picked', getDirectoryHandle: async () => junk});""")
        for command, verb in [("cmdSave", "save"), ("cmdLoad", "load")]:
            with self.subTest(command):
                self.page.control(command).click()
                self.assertEqual(self.error_shown(), "Could not %s /junk/map0.z80: it is not a "
                                 "regular file" % verb)

    def test_failed_write_keeps_the_old_level(self):
        self.page.write_file("junk/map0.z80", CORNERS_LEVEL)
        self.page.js("FileSystemWritableFileStream.prototype.write = async () => {"
                     " throw new DOMException('The disk is full.', 'QuotaExceededError'); }")
        # Level 0 exists, level 2 is made by the save: neither is left changed or made.
        for level, before in [("0", CORNERS_LEVEL), ("2", None)]:
            with self.subTest(level):
                self.page.set_field("txtLvl", level)
                self.page.control("cmdSave").click()
                self.assertEqual(self.error_shown(),
                                 "Could not save /junk/map%s.z80: The disk is full." % level)
                self.assertEqual(self.page.file_text("junk/map%s.z80" % level), before)

    def test_level_not_a_number(self):
        self.page.set_field("txtLvl", "x")
        self.page.control("cmdSave").click()
        WebDriverWait(self.driver, 5).until(
            lambda d: d.execute_script("return document.getElementById('error').open"))
        self.page.answer("error", Keys.ENTER)
        self.assertIsNone(self.page.file_text("junk/map0.z80"))

    def test_opened_folder_holds_the_levels(self):
        self.page.write_file("picked/junk/map0.z80", CORNERS_LEVEL)
        self.page.js_async("""
            const root = await navigator.storage.getDirectory();
            Morvane.files.useFolder(await root.getDirectoryHandle('picked'));""")
        self.page.press("cmdLoad")
        self.assertTileOnScreen(self.page.screenshot(), *self.map_cell_on_screen(0, 0), 1)
        self.page.control("cmdClear").click()
        self.page.answer("question", Keys.ENTER)
        self.page.press("cmdSave")
        self.assertEqual(self.page.file_text("picked/junk/map0.z80"), EMPTY_LEVEL)
        self.assertIsNone(self.page.file_text("junk/map0.z80"))

    def test_import_copies_into_the_field_folder(self):
        folder = tempfile.mkdtemp(prefix="morvane-import-")
        try:
            path = os.path.join(folder, "map3.z80")
            with open(path, "w", newline="") as level:
                level.write(CORNERS_LEVEL)
            self.driver.find_element(By.ID, "import").send_keys(path)
            WebDriverWait(self.driver, 5).until(
                lambda d: self.page.file_text("junk/map3.z80") is not None)
            self.assertEqual(self.page.file_text("junk/map3.z80"), CORNERS_LEVEL)
        finally:
            shutil.rmtree(folder)

    def test_drop_imports_only_level_files(self):
        self.page.js("""
            const files = new DataTransfer();
            files.items.add(new File([arguments[0]], 'map6.z80'));
            files.items.add(new File(['not a level'], 'notes.txt'));
            document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: files,
                                                               bubbles: true}));""",
                     CORNERS_LEVEL)
        self.page.idle()
        self.assertEqual(self.page.file_text("junk/map6.z80"), CORNERS_LEVEL)
        self.assertIsNone(self.page.file_text("junk/notes.txt"))

    def test_import_into_missing_folder_says_so(self):
        self.page.set_field("txtDir", "/nothere/")
        self.page.js("""
            const files = new DataTransfer();
            files.items.add(new File(['x'], 'map1.z80'));
            document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: files,
                                                               bubbles: true}));""")
        self.assertTrue(self.error_shown().startswith("Could not import /nothere/map1.z80: "))

    def test_download_is_the_saved_file(self):
        folder = tempfile.mkdtemp(prefix="morvane-download-")
        try:
            self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                        {"behavior": "allow", "downloadPath": folder})
            self.paint_corners()
            self.page.set_field("txtLvl", "4")
            self.driver.find_element(By.ID, "download").click()
            path = os.path.join(folder, "map4.z80")
            WebDriverWait(self.driver, 5).until(lambda d: os.path.exists(path))
            with open(path, "rb") as level:
                self.assertEqual(level.read(), CORNERS_LEVEL.encode())
        finally:
            shutil.rmtree(folder)


class OfflineTest(BrowserCase):
    def test_opens_again_without_the_server(self):
        server = start_server(SITE)
        url = "http://127.0.0.1:%d/" % server.server_address[1]
        # Without the browser's own cache, only the service worker can answer.
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        self.driver.get(url)
        WebDriverWait(self.driver, 10).until(lambda d: d.execute_async_script(
            "navigator.serviceWorker.ready.then(() => arguments[0](true))"))
        self.driver.get(url)  # now through the service worker, which keeps each file it fetches
        self.page.idle()
        server.shutdown()
        server.server_close()
        self.driver.get(url)
        self.page.idle()
        self.assertEqual(self.page.rect("cmdSave"), LAYOUT["cmdSave"])
        self.assertTileOnScreen(self.page.screenshot(), *self.map_cell_on_screen(0, 0), 0)


class KeyboardTest(BrowserCase):
    def test_tab_order(self):
        # The window opens with the focus on the scroll bar, which shows no cue before a key.
        self.assertFalse(self.page.js("return document.activeElement.matches(':focus-visible')"))
        names = []
        for _ in range(9):
            names.append(self.page.js("return document.activeElement.dataset.name ||"
                                      " document.activeElement.id"))
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
        # The picture boxes take no focus; after the window come the page's own controls.
        self.assertEqual(names, ["ScrollBar", "cmdLoad", "cmdSave", "txtLvl", "txtDir",
                                 "cmdClear", "open-folder", "import", "download"])

    def test_enter_and_space_press_buttons_and_ctrl_a_selects(self):
        self.page.write_file("junk/map2.z80", CORNERS_LEVEL)
        self.page.set_field("txtLvl", "2")
        self.page.control("cmdLoad").send_keys(Keys.ENTER)
        self.page.idle()
        self.assertTileOnScreen(self.page.screenshot(), *self.map_cell_on_screen(0, 0), 1)
        self.page.control("cmdClear").send_keys(Keys.SPACE)
        self.page.answer("question", Keys.ENTER)
        self.assertTileOnScreen(self.page.screenshot(), *self.map_cell_on_screen(0, 0), 0)
        field = self.page.control("txtDir")
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys("x")
        self.assertEqual(field.get_attribute("value"), "x")

    def test_window_keys(self):
        self.page.click_at(42 + 16 + 1, 280)
        self.page.click_at(10 + 1, 10 + 1)
        # Ctrl+S saves from a text field, and the browser does not offer to save the page.
        self.page.control("txtLvl").send_keys(Keys.CONTROL, "s")
        self.page.idle()
        self.assertEqual(self.page.file_text("junk/map0.z80"), ORIGIN_LEVEL)
        # Ctrl+Z on the map takes the paint back; in a field it is the field's own.
        ActionChains(self.driver).move_to_element(self.page.control("cmdLoad")).perform()
        self.page.control("cmdLoad").send_keys(Keys.CONTROL, "z")
        self.page.idle()
        self.assertTileOnScreen(self.page.screenshot(), *self.map_cell_on_screen(0, 0), 0)
        self.page.control("cmdLoad").send_keys(Keys.CONTROL, "y")
        self.page.idle()
        self.assertTileOnScreen(self.page.screenshot(), *self.map_cell_on_screen(0, 0), 1)
        self.page.control("txtLvl").send_keys(Keys.CONTROL, "z")
        self.page.idle()
        self.assertTileOnScreen(self.page.screenshot(), *self.map_cell_on_screen(0, 0), 1)
        # Ctrl+O loads: the saved level, so the cell stays painted after a Clear.
        self.page.control("cmdClear").click()
        self.page.answer("question", Keys.ENTER)
        self.page.control("txtDir").send_keys(Keys.CONTROL, "o")
        self.page.idle()
        self.assertTileOnScreen(self.page.screenshot(), *self.map_cell_on_screen(0, 0), 1)

    def test_accessible_names(self):
        for name, label in [("Map", "Map"), ("ScrollBar", "Scroll map"), ("cmdClear", "Clear"),
                            ("Palet", "Palette"), ("txtLvl", "Level"), ("txtDir", "Folder")]:
            with self.subTest(name):
                self.assertEqual(self.page.control(name).get_attribute("aria-label"), label)


class CrispnessTest(BrowserCase):
    """At a device pixel ratio of 2 each pixel of a tile is a solid 2 x 2 block."""
    scale = 2

    def test_tiles_are_solid_blocks(self):
        for tile in range(1, 7):
            self.page.click_at(42 + 16 * tile + 5, 280)
            self.page.click_at(10 + 16 * tile + 3, 10 + 4)
        pixels = self.page.screenshot()
        for tile in range(1, 7):
            self.assertTileOnScreen(pixels, *self.map_cell_on_screen(tile, 0, scale=2), tile,
                                    scale=2)


class HalfCrispnessTest(BrowserCase):
    """At 1.5 every screen pixel of the map is black or white: nothing is smoothed."""
    scale = 1.5

    def test_no_mixed_pixels(self):
        self.page.click_at(42 + 16 * 1 + 5, 280)
        for column in range(12):
            self.page.click_at(10 + 16 * column + 3, 10 + 4)
        pixels = self.page.screenshot()
        left, top = self.map_cell_on_screen(0, 0, scale=1.5)
        colours = {pixels[top + y][left + x] for y in range(24) for x in range(288)}
        self.assertEqual(colours, {BLACK, WHITE})


if __name__ == "__main__":
    SITE = sys.argv.pop(1)
    server = start_server(SITE)
    URL = "http://127.0.0.1:%d/" % server.server_address[1]
    unittest.main(verbosity=2)
