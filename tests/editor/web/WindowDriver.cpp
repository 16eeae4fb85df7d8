// The window tests' driver for the browser. The window is the editor's page itself, in headless
// Chromium. Input the browser acts on (clicks, mouse steps through the window, keys) is trusted
// input from the harness through the DevTools protocol; mouse steps given to a surface's handlers
// and wheel turns are events dispatched to its element, which the page handles as the browser's
// own. What the page passes on to the program is run here, after the input (see driver.js). The
// screen is a screenshot of the page, which shows the canvases with the outlines over them.
#include "WindowDriver.h"

#include "ControlNative.h"
#include "frmMorvane.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <emscripten.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The program's entry points, which the page calls with its events.
extern "C" {
void morvane_mouse(int id, int kind, int button, int shift, float x, float y);
void morvane_click(int id);
void morvane_key(int id, int key);
void morvane_scroll_by(int id, int delta);
void morvane_scroll_drag(int id, int value, int released);
void morvane_wheel(int id, int delta);
}

namespace morvane::test {

namespace {

// The page's side of each step is in driver.js.
EM_JS(int, driverTakeCall, (double* arguments), { return MorvaneDriver.takeCall(arguments); });

// The page passes some events on only once the events before them are done, a step later.
EM_ASYNC_JS(void, driverPageIdle, (), { await Morvane.whenIdle(); });

EM_JS(int, driverControlId, (const char* name), {
    try {
        return MorvaneDriver.control(UTF8ToString(name)).id;
    } catch (error) {
        return 0;
    }
});

EM_JS(char*, driverCaption, (), { return allocateUTF8(MorvaneDriver.caption()); });

EM_JS(void, driverClientArea, (int* size), { HEAP32.set(MorvaneDriver.clientArea(), size >> 2); });

EM_JS(char*, driverParentOf, (const char* name),
      { return allocateUTF8(MorvaneDriver.parentOf(UTF8ToString(name))); });

EM_JS(void, driverPlacement, (const char* name, int* bounds),
      { HEAP32.set(MorvaneDriver.placement(UTF8ToString(name)), bounds >> 2); });

EM_JS(int, driverVisible, (const char* name),
      { return MorvaneDriver.visible(UTF8ToString(name)); });

EM_JS(char*, driverText, (const char* name),
      { return allocateUTF8(MorvaneDriver.text(UTF8ToString(name))); });

EM_JS(int, driverSetText, (const char* name, const char* text),
      { return MorvaneDriver.setText(UTF8ToString(name), UTF8ToString(text)); });

EM_ASYNC_JS(void, driverClick, (const char* name),
            { await MorvaneDriver.click(UTF8ToString(name)); });

EM_ASYNC_JS(void, driverClickScrollBar, (int part), { await MorvaneDriver.clickScrollBar(part); });

EM_JS(char*, driverTabOrder, (const char* names),
      { return allocateUTF8(MorvaneDriver.tabOrder(UTF8ToString(names))); });

EM_JS(int, driverShapeColour, (const char* name),
      { return MorvaneDriver.shapeColour(UTF8ToString(name)); });

EM_JS(int, driverShapeBorder, (const char* name),
      { return MorvaneDriver.shapeBorder(UTF8ToString(name)); });

EM_JS(void, driverWheel, (const char* name, int delta),
      { MorvaneDriver.wheel(UTF8ToString(name), delta); });

EM_JS(void, driverPointer, (const char* name, int action, double x, double y, int button, int held),
      { MorvaneDriver.pointer(UTF8ToString(name), action, x, y, button, held); });

EM_ASYNC_JS(void, driverMouseThroughWindow,
            (const char* name, int action, int x, int y, int button, int held), {
                await MorvaneDriver.mouseThroughWindow(UTF8ToString(name), action, x, y, button,
                                                       held);
            });

EM_ASYNC_JS(void, driverKey, (int key, int modifiers),
            { await MorvaneDriver.key(key, modifiers); });

EM_ASYNC_JS(void, driverCtrlKey, (int letter, int shift, int repeated),
            { await MorvaneDriver.ctrlKey(letter, shift != 0, repeated != 0); });

EM_JS(char*, driverFocused, (), { return allocateUTF8(MorvaneDriver.focused()); });
EM_JS(int, driverFocusInWindow, (),
      { return document.getElementById("morvane").contains(document.activeElement); });

EM_JS(void, driverFocus, (const char* name), { MorvaneDriver.focus(UTF8ToString(name)); });

EM_ASYNC_JS(void, driverSettle, (), { await MorvaneDriver.settle(); });

EM_JS(void, driverRefresh,
      (int id, const void* pixels, int width, int left, int top, int right, int bottom), {
          Morvane.refresh(id, HEAPU8.subarray(pixels, pixels + width * bottom * 4), width, left,
                          top, right, bottom);
      });

// RGBA, its width and height first.
EM_ASYNC_JS(void*, driverScreenshot, (const char* name), {
    const shot = await MorvaneDriver.screenshot(UTF8ToString(name));
    const at = _malloc(8 + shot.data.length);
    HEAP32.set([ shot.width, shot.height ], at >> 2);
    HEAPU8.set(shot.data, at + 8);
    return at;
});

EM_ASYNC_JS(int, driverPutFile, (const char* path, const char* bytes, int length), {
    return await MorvaneDriver.putFile(UTF8ToString(path), HEAPU8.slice(bytes, bytes + length));
});

EM_ASYNC_JS(int, driverMakeFolder, (const char* path),
            { return await MorvaneDriver.makeFolder(UTF8ToString(path)); });

EM_ASYNC_JS(int, driverEntry, (const char* path),
            { return await MorvaneDriver.entry(UTF8ToString(path)); });

// The bytes, their length first.
EM_ASYNC_JS(void*, driverFilesIn, (const char* path),
            { return MorvaneDriver.toHeap(await MorvaneDriver.filesIn(UTF8ToString(path))); });

EM_ASYNC_JS(void, driverRemove, (const char* path),
            { await MorvaneDriver.remove(UTF8ToString(path)); });

EM_ASYNC_JS(void, driverType, (const char* characters),
            { await MorvaneDriver.type(UTF8ToString(characters)); });

EM_JS(void, driverCaretAt, (const char* name, int at),
      { MorvaneDriver.caretAt(UTF8ToString(name), at); });

EM_JS(char*, driverWhatIsCut, (const char* name, const char* text),
      { return allocateUTF8(MorvaneDriver.whatIsCut(UTF8ToString(name), UTF8ToString(text))); });

EM_JS(void, driverScrollBarSettings, (int* settings),
      { HEAP32.set(MorvaneDriver.scrollBarSettings(), settings >> 2); });

EM_JS(int, driverThumbValue, (), { return MorvaneDriver.thumbValue(); });

EM_ASYNC_JS(void, driverThumbDown, (int by), { await MorvaneDriver.thumbDown(by); });

EM_ASYNC_JS(void, driverThumbUp, (), { await MorvaneDriver.thumbUp(); });

EM_ASYNC_JS(char*, driverAccessibleName, (const char* name),
            { return allocateUTF8(await MorvaneDriver.accessibleName(UTF8ToString(name))); });

EM_JS(void, driverAnswerNextBox, (int button), {
    MorvaneDriver.answerNextBox([ "yes", "no", "ok" ][button]);
});

EM_JS(int, driverBoxesAnswered, (), { return MorvaneDriver.boxesAnswered(); });

EM_JS(void, driverForgetBoxes, (), { MorvaneDriver.forgetBoxes(); });

EM_JS(void, driverHideCaret, (int hidden), { MorvaneDriver.hideCaret(hidden != 0); });

std::string taken(char* text) {
    std::string copy = text ? text : "";
    std::free(text);
    return copy;
}

// Runs what the page passed on to the program, in the order it came, in this call; what it
// runs may wait for files in turn.
void runPassedOn() {
    driverPageIdle();
    double arguments[8] = {};
    for (int call = driverTakeCall(arguments); call >= 0; call = driverTakeCall(arguments)) {
        const auto number = [&](int i) { return static_cast<int>(arguments[i]); };
        switch (call) {
        case 0:
            morvane_mouse(number(0), number(1), number(2), number(3),
                          static_cast<float>(arguments[4]), static_cast<float>(arguments[5]));
            break;
        case 1:
            morvane_click(number(0));
            break;
        case 2:
            morvane_key(number(0), number(1));
            break;
        case 3:
            morvane_scroll_by(number(0), number(1));
            break;
        case 4:
            morvane_scroll_drag(number(0), number(1), number(2));
            break;
        case 5:
            morvane_wheel(number(0), number(1));
            break;
        default:
            ADD_FAILURE() << "the page called an entry point the driver does not know";
        }
    }
}

const char* surfaceName(cases::Surface on) {
    return on == cases::Surface::Map ? "Map" : "Palet";
}

// Each test's files lie in a folder of its own at the root of the browser's file system.
std::string newRoot() {
    static int tests = 0;
    return "/test" + std::to_string(++tests);
}

} // namespace

struct WindowDriver::Session {
    Session() : root(newRoot()) {
        EXPECT_TRUE(driverMakeFolder((root + "/levels").c_str()));
        driverForgetBoxes();
    }
    ~Session() {
        window.reset();
        runPassedOn();
        driverHideCaret(0);
        driverRemove(root.c_str());
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    ControlNative* native(const char* name) {
        ControlNative* control = nativeWithId(driverControlId(name));
        EXPECT_NE(control, nullptr) << "no control " << name;
        return control;
    }

    const std::string root;
    RecordingDialogs dialogs;
    std::unique_ptr<frmMorvane> window;
    int changes = 0;
};

WindowDriver::WindowDriver() : session(std::make_unique<Session>()) {}
WindowDriver::~WindowDriver() = default;

frmMorvane& WindowDriver::open() {
    session->window = std::make_unique<frmMorvane>(startFolder(), session->dialogs);
    session->window->show();
    runPassedOn();
    return *session->window;
}
// The page has the keyboard all along in the harness's browser.
frmMorvane& WindowDriver::openActive() {
    return open();
}
frmMorvane& WindowDriver::form() {
    return *session->window;
}
RecordingDialogs& WindowDriver::dialogs() {
    return session->dialogs;
}
std::string WindowDriver::startFolder() const {
    return junkFolder() + "/";
}

std::string WindowDriver::junkFolder() const {
    return session->root + "/start/junk";
}
std::string WindowDriver::levelFolder() const {
    return session->root + "/levels/";
}
std::string WindowDriver::pathIn(const std::string& folder, const std::string& name) const {
    return folder + "/" + name;
}

// The window's caption is the name the page gives its element; the page's own title is fixed.
std::string WindowDriver::caption() {
    return taken(driverCaption());
}
Bounds WindowDriver::clientArea() {
    int size[2] = {};
    driverClientArea(size);
    return {0, 0, size[0], size[1]};
}

std::string WindowDriver::parentOf(const char* name) {
    return taken(driverParentOf(name));
}
Bounds WindowDriver::placement(const char* name) {
    int bounds[4] = {};
    driverPlacement(name, bounds);
    return {bounds[0], bounds[1], bounds[2], bounds[3]};
}
bool WindowDriver::visible(const char* name) {
    return driverVisible(name) != 0;
}

std::string WindowDriver::text(const char* name) {
    return taken(driverText(name));
}
void WindowDriver::setText(const char* name, const std::string& text) {
    EXPECT_TRUE(driverSetText(name, text.c_str())) << name << " is no text field";
}

void WindowDriver::click(const char* name) {
    driverClick(name);
    runPassedOn();
}
void WindowDriver::loadLevel(const std::string& level) {
    setText("txtDir", levelFolder());
    setText("txtLvl", level);
    click("cmdLoad");
}
// The page is the window: closing it is closing the browser's tab, which ends the program with
// no say of its own. The test of closing is left out of the browser's run.
bool WindowDriver::close() {
    return false;
}
void WindowDriver::clickScrollBar(cases::ScrollPart part) {
    driverClickScrollBar(static_cast<int>(part));
    runPassedOn();
}
int WindowDriver::scrollValue() {
    const ControlNative* bar = session->native("ScrollBar");
    return bar ? bar->value : -1;
}

std::vector<std::string> WindowDriver::tabOrder(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : " ") + name;
    }
    const std::string order = taken(driverTabOrder(joined.c_str()));
    std::vector<std::string> seen;
    for (std::size_t start = 0; start < order.size();) {
        const std::size_t end = std::min(order.find(' ', start), order.size());
        seen.push_back(order.substr(start, end - start));
        start = end + 1;
    }
    return seen;
}
bool WindowDriver::inTabOrder(const char*) {
    return true;
}

std::uint32_t WindowDriver::shapeColour(const char* name) {
    return static_cast<std::uint32_t>(driverShapeColour(name));
}
int WindowDriver::shapeBorder(const char* name) {
    return driverShapeBorder(name);
}

// The browser does not say how many lines a notch scrolls; the page takes the desktop's
// default, 3, which is all it can be tested with.
bool WindowDriver::setWheelLines(int lines) {
    return lines == 3;
}
// Over the map is over its frame, which the map moves inside.
void WindowDriver::wheel(const char* pointerOver, int delta) {
    driverWheel(std::string(pointerOver) == "Map" ? "Holder" : pointerOver, delta);
    runPassedOn();
}
void WindowDriver::countScrollChanges() {
    ControlNative* bar = session->native("ScrollBar");
    session->changes = 0;
    if (bar == nullptr) {
        return;
    }
    bar->change = [change = bar->change, &changes = session->changes](int value) {
        ++changes;
        change(value);
    };
}
int WindowDriver::scrollChanges() {
    return session->changes;
}

void WindowDriver::mouse(const cases::MouseStep& step) {
    driverPointer(surfaceName(step.on), static_cast<int>(step.action), step.x, step.y, step.button,
                  step.held);
    runPassedOn();
}
void WindowDriver::mouseThroughWindow(const cases::MouseStep& step) {
    driverMouseThroughWindow(surfaceName(step.on), static_cast<int>(step.action),
                             static_cast<int>(step.x), static_cast<int>(step.y), step.button,
                             step.held);
    runPassedOn();
}
// Tab leaves a page's last control for the browser's own and comes back at the first, as in any
// web page, where a desktop window goes round its own controls: Tab and Shift+Tab go on here
// until the focus is back in the window. The page tests check the page's whole order.
void WindowDriver::key(Key key) {
    const bool tab = key == Key::Tab || key == Key::Backtab;
    for (int press = 0; press < 8; ++press) {
        driverKey(static_cast<int>(key), key == Key::Backtab ? 8 : 0);
        runPassedOn();
        if (!tab || driverFocusInWindow()) {
            return;
        }
    }
}
std::string WindowDriver::focused() {
    return taken(driverFocused());
}
void WindowDriver::focus(const char* name) {
    driverFocus(name);
}
void WindowDriver::ctrlKey(char letter, bool shift, bool repeated) {
    driverCtrlKey(letter, shift ? 1 : 0, repeated ? 1 : 0);
    runPassedOn();
}
void WindowDriver::settle() {
    driverSettle();
    runPassedOn();
}

// The image's words are RGBA in memory order.
Image WindowDriver::backingImage(const char* name) {
    const ControlNative* box = session->native(name);
    if (box == nullptr) {
        return {};
    }
    const BackingImage& backing = box->image;
    Image image(backing.width, backing.height, 0);
    for (std::size_t i = 0; i < backing.pixels.size(); ++i) {
        const std::uint32_t word = backing.pixels[i];
        image.pixels[i] = rgb(word & 0xFF, word >> 8 & 0xFF, word >> 16 & 0xFF);
    }
    return image;
}
void WindowDriver::fill(const char* name, std::uint32_t colour) {
    if (ControlNative* box = session->native(name)) {
        box->image.fill({static_cast<std::uint8_t>(colour >> 16),
                         static_cast<std::uint8_t>(colour >> 8),
                         static_cast<std::uint8_t>(colour)});
    }
}
void WindowDriver::refresh(const char* name) {
    ControlNative* box = session->native(name);
    if (box == nullptr) {
        return;
    }
    const ChangedRect changed = box->image.takeChanged();
    if (!changed.empty()) {
        driverRefresh(box->id, box->image.pixels.data(), box->image.width, changed.left,
                      changed.top, changed.right, changed.bottom);
    }
}
Image WindowDriver::onScreen(const char* name) {
    auto* shot = static_cast<std::uint8_t*>(driverScreenshot(name));
    int size[2] = {};
    std::memcpy(size, shot, sizeof size);
    const std::uint8_t* pixels = shot + sizeof size;
    Image image(size[0], size[1], 0);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        image.pixels[i] = rgb(pixels[4 * i], pixels[4 * i + 1], pixels[4 * i + 2]);
    }
    std::free(shot);
    return image;
}

// The browser's own words, which differ between browsers and their versions.
std::optional<std::string> WindowDriver::missingFolderReason() const {
    return std::nullopt;
}

void putFile(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(driverPutFile(path.c_str(), bytes.data(), static_cast<int>(bytes.size()))) << path;
}
void makeFolder(const std::string& path) {
    ASSERT_TRUE(driverMakeFolder(path.c_str())) << path;
}
bool exists(const std::string& path) {
    return driverEntry(path.c_str()) != 0;
}
Files filesIn(const std::string& folder) {
    char* all = static_cast<char*>(driverFilesIn(folder.c_str()));
    int size = 0;
    std::memcpy(&size, all, sizeof size);
    const std::string listed(all + sizeof size, static_cast<std::size_t>(size));
    std::free(all);
    Files files;
    for (std::size_t at = 0; at < listed.size();) {
        const std::size_t nameEnd = listed.find('\0', at);
        const std::size_t lengthEnd = listed.find('\0', nameEnd + 1);
        const std::string name = listed.substr(at, nameEnd - at);
        const bool isFolder = listed[nameEnd + 1] == 'd';
        const auto length = static_cast<std::size_t>(
            std::stoul(listed.substr(nameEnd + 2, lengthEnd - nameEnd - 2)));
        files[isFolder ? name + "/" : name] = listed.substr(lengthEnd + 1, length);
        at = lengthEnd + 1 + length;
    }
    return files;
}

// ---- What the behaviours once tested for each toolkit alone need --------------------------------

// The page is the window's only frame: no title bar or title buttons of its own, and its size is
// the page's to keep. The test of the desktop's frame is left out of the browser's run.
WindowDriver::Frame WindowDriver::frame() {
    return {false, false, false, false, false};
}
std::string WindowDriver::usersJunkFolder() const {
    return "/junk/";
}
WindowDriver::ScrollBarSettings WindowDriver::scrollBarSettings() {
    int settings[5] = {};
    driverScrollBarSettings(settings);
    return {settings[0] != 0, settings[1], settings[2], settings[3], settings[4]};
}
std::string WindowDriver::whatIsCut(const char* name, const std::string& text) {
    return taken(driverWhatIsCut(name, text.c_str()));
}
void WindowDriver::dragThumb(int by, const std::function<void()>& whileHeld) {
    driverThumbDown(by);
    runPassedOn();
    whileHeld();
    driverThumbUp();
    runPassedOn();
}
int WindowDriver::thumbPosition() {
    return driverThumbValue();
}
void WindowDriver::typeInto(const char* field, int at, const std::string& characters) {
    driverCaretAt(field, at);
    type(characters);
}
// Chromium's fields redo with Ctrl+Y and with Ctrl+Shift+Z.
bool WindowDriver::fieldsRedo() const {
    return true;
}
void WindowDriver::type(const std::string& characters) {
    driverType(characters.c_str());
    runPassedOn();
}
// The page paints a control whenever it changes; a screenshot takes a frame of its own.
Image WindowDriver::painted(const char* name) {
    return onScreen(name);
}
void WindowDriver::holdTheCaretStill() {
    driverHideCaret(1);
}
// The page shows the focus by the keyboard's cue only.
bool WindowDriver::focusShownFromTheStart() const {
    return false;
}
frmMorvane& WindowDriver::openWithSystemDialogs() {
    session->window = std::make_unique<frmMorvane>(startFolder(), systemDialogs());
    session->window->show();
    runPassedOn();
    return *session->window;
}
void WindowDriver::answerNextBox(BoxButton button) {
    driverAnswerNextBox(static_cast<int>(button));
}
int WindowDriver::boxesAnswered() {
    return driverBoxesAnswered();
}
std::string WindowDriver::accessibleName(const char* name) {
    return taken(driverAccessibleName(name));
}
// A page has no window of its own to leave or minimize; the browser keeps its focused element
// when its tab or window goes and comes back.
void WindowDriver::leaveAndComeBack(Away, const std::function<void()>&) {
    GTEST_SKIP() << "the page has no window of its own to leave or minimize";
}

} // namespace morvane::test
