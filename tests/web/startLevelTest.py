#!/usr/bin/python3
"""The level the page starts with, read by the service worker while the page is asked for: with
the worker in control, a saved level 0 shows at the start and an empty one is removed, as when
the page reads it itself.
Usage: startLevelTest.py SITE_FOLDER"""
import sys
import unittest

sys.dont_write_bytecode = True
import webTest  # noqa: E402
from webTest import BrowserCase, CORNERS_LEVEL  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402


class StartLevelTest(BrowserCase):
    def setUp(self):
        super().setUp()
        WebDriverWait(self.driver, 10).until(lambda d: d.execute_async_script(
            "navigator.serviceWorker.ready.then(() => arguments[0](true))"))
        self.page.open()  # from now on the worker controls the page
        self.assertTrue(self.page.js("return navigator.serviceWorker.controller !== null"))

    def worker_answer(self):
        """The status of the worker's answer for the start's level, as the page fetched it."""
        return self.page.js("""
            const entry = performance.getEntriesByType('resource')
                .find((e) => e.name.endsWith('/morvane-start-level'));
            return entry ? entry.responseStatus : null;""")

    def test_a_saved_level_0_shows_at_the_start(self):
        self.page.write_file("junk/map0.z80", CORNERS_LEVEL)
        self.page.open()
        self.assertEqual(self.worker_answer(), 200)
        pixels = self.page.screenshot()
        self.assertTileOnScreen(pixels, *self.map_cell_on_screen(0, 0), 1)
        self.assertTileOnScreen(pixels, *self.map_cell_on_screen(1, 0), 0)
        self.assertEqual(self.page.file_text("junk/map0.z80"), CORNERS_LEVEL)

    def test_an_empty_level_0_is_removed_at_the_start(self):
        self.page.write_file("junk/map0.z80", "")
        self.page.open()
        self.assertEqual(self.worker_answer(), 200)
        self.assertIsNone(self.page.file_text("junk/map0.z80"))

    def test_no_level_0_gives_the_empty_map_and_makes_no_file(self):
        self.page.open()
        self.assertEqual(self.worker_answer(), 404)
        self.assertTileOnScreen(self.page.screenshot(), *self.map_cell_on_screen(0, 0), 0)
        self.assertIsNone(self.page.file_text("junk/map0.z80"))


if __name__ == "__main__":
    webTest.SITE = sys.argv.pop(1)
    server = webTest.start_server(webTest.SITE)
    webTest.URL = "http://127.0.0.1:%d/" % server.server_address[1]
    unittest.main(verbosity=2)
