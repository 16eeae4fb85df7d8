#!/usr/bin/python3
"""The window's shared test bodies on the browser: the test program (tests/editor/web/) runs in
the editor's page in headless Chromium, served on 127.0.0.1. The program asks this harness over
HTTP for what only the browser's DevTools protocol does: trusted mouse and key input, which the
browser acts on as on a user's (focus, Tab, Enter and Space on a button), and screenshots. Its
GoogleTest output comes back the same way; the exit status is the program's.
Usage: windowTests.py TEST_SITE_FOLDER [GOOGLETEST_FLAG...]"""
import http.server
import json
import shutil
import sys
import tempfile
import threading
import urllib.parse
import urllib.request

import websocket

# The page tests' browser set-up, imported without leaving compiled files in the source tree.
sys.dont_write_bytecode = True
from webTest import start_browser  # noqa: E402

# The longest one run of the program may take before it counts as failed.
TIMEOUT_SECONDS = 300

# What the browser has no such thing as: left out of the run.
ABSENT = {
    "WindowTest.FixedFrameAndTitleButtons":
        "the page is the window's only frame: no title bar or title buttons of its own",
    "WindowCommandsTest.ClosingTheWindowAfterEditsAsksNothingAndWritesNothing":
        "the page is the window: closing it closes the browser's tab, the program with it",
}

# Where the browser's window does not yet behave as the desktop's: left out of the run, then
# run on their own to show they still fail; one that passes must leave this table.
DIFFERENCES = {}


class DevTools:
    """The page's DevTools protocol, spoken directly: one command at a time, in order."""

    def __init__(self, address):
        with urllib.request.urlopen("http://%s/json" % address) as answer:
            targets = json.load(answer)
        page = next(target for target in targets if target["type"] == "page")
        # The browser takes connections without an Origin from any local program.
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"],
                                                  suppress_origin=True)
        self.lock = threading.Lock()
        self.last = 0

    def command(self, method, params):
        with self.lock:
            self.last += 1
            self.socket.send(json.dumps({"id": self.last, "method": method, "params": params}))
            while True:
                message = json.loads(self.socket.recv())
                if message.get("id") == self.last:
                    break
        if "error" in message:
            raise RuntimeError("%s: %s" % (method, message["error"].get("message")))
        return message["result"]


class Run:
    def __init__(self):
        self.devtools = None
        self.status = None
        self.finished = threading.Event()
        self.quiet = False

    def show(self, lines):
        for line in [] if self.quiet else lines:
            print(line, flush=True)


def handler_for(run, folder):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=folder, **kwargs)

        def log_message(self, *args):
            pass

        def answer(self, code, body):
            data = json.dumps(body).encode()
            self.send_response(code)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def do_POST(self):
            request = json.loads(self.rfile.read(int(self.headers["Content-Length"])))
            run.show(request.get("output", []))
            if self.path == "/driver":
                try:
                    results = [run.devtools.command(method, params)
                               for method, params in request["commands"]]
                except Exception as problem:  # the program sees the failure and stops
                    print("The harness could not run %s: %s" % (request["commands"], problem),
                          flush=True)
                    self.answer(500, {"error": str(problem)})
                    return
                self.answer(200, results)
            elif self.path == "/done":
                self.answer(200, {})
                run.status = request.get("status")
                run.finished.set()
            else:
                self.answer(404, {})

    return Handler


def run_program(driver, server, run, flags):
    """One run of the test program in the page, with these GoogleTest flags; its status."""
    run.status = None
    run.finished.clear()
    query = "&".join(urllib.parse.quote(flag, safe="=-_*:./") for flag in flags)
    driver.get("http://127.0.0.1:%d/?%s" % (server.server_address[1], query))
    if not run.finished.wait(TIMEOUT_SECONDS):
        print("The window tests did not finish within %d s" % TIMEOUT_SECONDS, flush=True)
        return None
    return run.status


def main():
    folder = sys.argv[1]
    flags = sys.argv[2:]
    run = Run()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler_for(run, folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    profile = tempfile.mkdtemp(prefix="morvane-window-tests-")
    driver = start_browser(profile)
    try:
        run.devtools = DevTools(driver.capabilities["goog:chromeOptions"]["debuggerAddress"])
        # The page keeps the keyboard focus, as the active window does, whatever else the
        # machine's display has.
        run.devtools.command("Emulation.setFocusEmulationEnabled", {"enabled": True})
        if any(flag.startswith("--gtest_filter=") for flag in flags):
            return 0 if run_program(driver, server, run, flags) == 0 else 1
        print("Left out on the browser, which has no such thing:")
        for name, why in ABSENT.items():
            print("  %s: %s" % (name, why))
        print("Left out on the browser, where its window differs from the desktop's:")
        for name, why in DIFFERENCES.items():
            print("  %s: %s" % (name, why))
        print(flush=True)
        left_out = list(ABSENT) + list(DIFFERENCES)
        passed = run_program(driver, server, run,
                             flags + ["--gtest_filter=-" + ":".join(left_out)]) == 0
        print("\nThe differences, each run on its own to show it still fails:", flush=True)
        run.quiet = True
        for name in DIFFERENCES:
            status = run_program(driver, server, run, ["--gtest_filter=" + name])
            if status == 1:
                print("  %s: still differs" % name, flush=True)
            else:
                print("  %s: %s" % (name, "passes now: take it out of DIFFERENCES" if status == 0
                                    else "did not run to its end"), flush=True)
                passed = False
        return 0 if passed else 1
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
