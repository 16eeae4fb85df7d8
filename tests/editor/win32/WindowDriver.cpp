// The window tests' driver for Win32: mouse steps go to the controls as the system's mouse
// messages, and the screen is read from each window's device context.
#include "WindowDriver.h"

#include "Win32TestSupport.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <oleacc.h>
#include <optional>

namespace morvane::test {

namespace {

// Turns the set of held buttons into the MK_ flags a mouse message carries in wParam. Left and
// Right together give MK_LBUTTON | MK_RBUTTON, which is 1 | 2 = 3.
WPARAM keysHeld(int held) {
    return ((held & cases::Left) ? MK_LBUTTON : 0) | ((held & cases::Right) ? MK_RBUTTON : 0) |
           ((held & cases::Middle) ? MK_MBUTTON : 0);
}

// A button that is neither Left nor Right counts as the middle one. Moves leave the switch and
// reach the return at the end, so each path gives a message.
UINT messageFor(const cases::MouseStep& step) {
    switch (step.action) {
    case cases::Action::Press:
        return step.button == cases::Left    ? WM_LBUTTONDOWN
               : step.button == cases::Right ? WM_RBUTTONDOWN
                                             : WM_MBUTTONDOWN;
    case cases::Action::Release:
        return step.button == cases::Left    ? WM_LBUTTONUP
               : step.button == cases::Right ? WM_RBUTTONUP
                                             : WM_MBUTTONUP;
    case cases::Action::Move:
        break;
    }
    return WM_MOUSEMOVE;
}

// Both coordinates must be whole: (8, 8) can travel in a message, (8.5, 8) cannot. mouse() chooses
// its route by this.
bool wholePixels(const cases::MouseStep& step) {
    return std::floor(step.x) == step.x && std::floor(step.y) == step.y;
}

// The system reports whole pixels; a step at a fraction of one can only go to the handlers.
void callHandler(frmMorvane& form, const cases::MouseStep& step) {
    const bool onMap = step.on == cases::Surface::Map;
    switch (step.action) {
    case cases::Action::Press:
        // A press hands over the one button that went down, a move the whole set still held.
        onMap ? form.Map_MouseDown(step.button, 0, step.x, step.y)
              : form.Palet_MouseDown(step.button, 0, step.x, step.y);
        break;
    case cases::Action::Move:
        onMap ? form.Map_MouseMove(step.held, 0, step.x, step.y)
              : form.Palet_MouseMove(step.held, 0, step.x, step.y);
        break;
    // No handler is called for a release, so a release at a fraction of a pixel has no effect.
    case cases::Action::Release:
        break;
    }
}

// The middle of a part of the scroll bar, in its client coordinates.
POINT middleOf(HWND bar, cases::ScrollPart part) {
    SCROLLBARINFO info{};
    // The call fails unless the structure's size is filled in first. OBJID_CLIENT is needed
    // because the bar is a control of its own, not the standard scroll bar of a window.
    info.cbSize = sizeof info;
    GetScrollBarInfo(bar, OBJID_CLIENT, &info);
    RECT client{};
    GetClientRect(bar, &client);
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    const int x = client.right / 2;
    switch (part) {
    case cases::ScrollPart::DownArrow:
        return {x, client.bottom - arrow / 2};
    case cases::ScrollPart::UpArrow:
        return {x, arrow / 2};
    case cases::ScrollPart::TrackBelowThumb:
        // The track below the thumb runs from the thumb's bottom to the top of the down arrow. In
        // a bar 200 high with arrows of 17 and a thumb ending at 57, that is (57 + 183) / 2 = 120.
        // With the thumb at its end no track is left, and the point falls on the edge of the
        // arrow.
        return {x, (info.xyThumbBottom + client.bottom - arrow) / 2};
    case cases::ScrollPart::TrackAboveThumb:
        break;
    }
    // The track above the thumb starts where the up arrow ends, so its middle lies between the
    // arrow's height and the thumb's top.
    return {x, (arrow + info.xyThumbTop) / 2};
}

// Changes Shift in this thread's key table, which GetKeyState reads; 0x80 is the bit for a key
// that is down. The table is read first so that the other keys keep their state.
void setShift(bool down) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

// Counts the moves of a window: the scroll bar's Change handler makes one a value.
class MoveCounter {
public:
    // Puts its own procedure in front of the window's. A window procedure gets no pointer to an
    // object, so it finds this one through the static counter, which allows one live MoveCounter
    // at a time. The counter is set first because the procedure uses it without a check.
    explicit MoveCounter(HWND window) : window(window) {
        counter = this;
        original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
    }
    // The window gets its own procedure back before the counter is cleared; the other way round, a
    // message in between would go through a null pointer. The window must still exist here.
    ~MoveCounter() {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        counter = nullptr;
    }
    MoveCounter(const MoveCounter&) = delete;
    MoveCounter& operator=(const MoveCounter&) = delete;

    int moves = 0;

private:
    static LRESULT CALLBACK procedure(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
        // A change of size or stacking order alone carries SWP_NOMOVE and is not counted.
        if (message == WM_WINDOWPOSCHANGED &&
            !(reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_NOMOVE)) {
            ++counter->moves;
        }
        // Each message still goes on to the window's own procedure, counted or not, so the window
        // behaves as it did before.
        return CallWindowProcW(counter->original, w, message, wParam, lParam);
    }

    static inline MoveCounter* counter = nullptr;
    HWND window;
    WNDPROC original;
};

// Runs a call while the scroll bar's thumb is dragged: a message posted between the drag's moves
// and its release reaches this window from inside the scroll bar's own tracking.
class DragProbe {
public:
    explicit DragProbe(const std::function<void()>& call) : call(call) {
        WNDCLASSW probeClass{};
        probeClass.lpfnWndProc = procedure;
        probeClass.hInstance = GetModuleHandleW(nullptr);
        probeClass.lpszClassName = L"MorvaneDragProbe";
        // From the second probe in a process on, this fails because the class is already there.
        // The result is not looked at, since the first registration serves the later windows too.
        RegisterClassW(&probeClass);
        // A message-only window is never shown, yet it gets its posted messages from whichever
        // loop is running on this thread, the scroll bar's tracking loop included.
        window = CreateWindowExW(0, L"MorvaneDragProbe", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~DragProbe() { DestroyWindow(window); }
    DragProbe(const DragProbe&) = delete;
    DragProbe& operator=(const DragProbe&) = delete;

    // The message is queued, not sent: a send would run the call at once, before the bar had seen
    // the press that is still waiting in the queue.
    void post() { PostMessageW(window, WM_APP, 0, 0); }

    bool called = false;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* probe = reinterpret_cast<DragProbe*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        // Messages that arrive during creation find no pointer stored yet and take the default
        // path.
        if (message == WM_APP && probe) {
            probe->called = true;
            probe->call();
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    const std::function<void()>& call;
    HWND window;
};

} // namespace

// The state behind one driver: the editor under test, the helpers attached to its window or
// thread, and the system settings to put back.
struct WindowDriver::Session {
    // The helpers go first, while the editor's window still exists; the editor itself is destroyed
    // after this body has run. The wheel and caret settings belong to the user's whole session,
    // not to this process, so they would stay changed after the tests if they were not restored
    // here.
    ~Session() {
        counter.reset();
        answerer.reset();
        if (savedWheelLines) {
            SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, *savedWheelLines, nullptr, 0);
        }
        if (savedBlinkTime) {
            SetCaretBlinkTime(*savedBlinkTime);
        }
    }

    EditorSession editor;
    std::unique_ptr<MoveCounter> counter;
    // The setting as it was before the first change; empty while the driver has not touched it.
    std::optional<UINT> savedWheelLines;
    // Set around the whileHeld call of dragThumb. It tells thumbPosition to read the tracked
    // position in place of the settled one.
    bool thumbDragged = false;
    std::optional<UINT> savedBlinkTime;
    std::unique_ptr<BoxAnswerer> answerer;

    HWND surface(cases::Surface on) {
        return editor.windowOf(on == cases::Surface::Map ? "Map" : "Palet");
    }
};

WindowDriver::WindowDriver() : session(std::make_unique<Session>()) {}
// Defined here because deleting the Session needs its complete type.
WindowDriver::~WindowDriver() = default;

frmMorvane& WindowDriver::open() {
    return session->editor.open();
}
// The window is the active one once shown.
frmMorvane& WindowDriver::openActive() {
    return open();
}
frmMorvane& WindowDriver::form() {
    return session->editor.form();
}
RecordingDialogs& WindowDriver::dialogs() {
    return session->editor.dialogs;
}
// The same string that EditorSession::open gives the form as its start folder: the junk folder
// with a trailing separator.
std::string WindowDriver::startFolder() const {
    return session->editor.junkFolder() + "\\";
}

std::string WindowDriver::junkFolder() const {
    return session->editor.junkFolder();
}
std::string WindowDriver::levelFolder() const {
    return session->editor.levelFolder();
}
std::string WindowDriver::pathIn(const std::string& folder, const std::string& name) const {
    return folder + "\\" + name;
}

std::string WindowDriver::caption() {
    const HWND form = session->editor.formWindow();
    // The length leaves out the terminating null that GetWindowTextW writes, hence the one more.
    // The text is then cut to the number of characters really copied, so an empty caption gives an
    // empty string.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(form)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(form, text.data(), static_cast<int>(text.size()))));
    return utf8Of(text);
}
Bounds WindowDriver::clientArea() {
    RECT client{};
    GetClientRect(session->editor.formWindow(), &client);
    return {client.left, client.top, client.right - client.left, client.bottom - client.top};
}

std::string WindowDriver::parentOf(const char* name) {
    const ControlNative* control = session->editor.control(name);
    const ControlNative* parent = control->parent;
    // A control with a window of its own must sit in its parent's window.
    if (control->window && parent) {
        EXPECT_EQ(GetParent(control->window), parent->window) << name;
    }
    // The form is recognised by its address and reported as "window", whatever its own name is.
    if (parent == &session->editor.formNative()) {
        return "window";
    }
    return parent ? parent->name : "(none)";
}
// A control without a window has no place the system could report, so its own rect() is used; the
// cast throws if it is not an outline shape. Edges become sizes: left 10, top 20, right 110,
// bottom 70 gives {10, 20, 100, 50}.
Bounds WindowDriver::placement(const char* name) {
    ControlNative* control = session->editor.control(name);
    const RECT r = control->window ? session->editor.placement(name)
                                   : dynamic_cast<OutlineShapeNative&>(*control).rect();
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}
bool WindowDriver::visible(const char* name) {
    // The control's own style bit is read, because IsWindowVisible would also depend on its
    // parents being visible.
    const ControlNative* control = session->editor.control(name);
    // A windowless control is drawn whenever its box paints.
    return control->window == nullptr ||
           (GetWindowLongW(control->window, GWL_STYLE) & WS_VISIBLE) != 0;
}

std::string WindowDriver::text(const char* name) {
    return session->editor.text(name);
}
void WindowDriver::setText(const char* name, const std::string& text) {
    session->editor.setText(name, text);
}

void WindowDriver::click(const char* name) {
    session->editor.click(name);
}
void WindowDriver::loadLevel(const std::string& level) {
    session->editor.loadLevel(level);
}
bool WindowDriver::close() {
    SendMessageW(session->editor.formWindow(), WM_CLOSE, 0, 0);
    MSG quit{};
    // Taking WM_QUIT out of the queue shows that the program's loop would end, and keeps the
    // message from reaching whatever loop runs next on this thread.
    const bool loopEnds = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
    return loopEnds && !IsWindowVisible(session->editor.formWindow());
}
// A click as the user makes it: the scroll bar's own tracking reads the press and the release.
void WindowDriver::clickScrollBar(cases::ScrollPart part) {
    const HWND bar = session->editor.windowOf("ScrollBar");
    const POINT at = middleOf(bar, part);
    // Both messages are queued before either is handled. The bar answers a press with a loop of
    // its own that lasts until the release, so sending the press would block here with no release
    // on its way.
    PostMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, pointAt(at.x, at.y));
    PostMessageW(bar, WM_LBUTTONUP, 0, pointAt(at.x, at.y));
    session->editor.pumpAll();
}
int WindowDriver::scrollValue() {
    return GetScrollPos(session->editor.windowOf("ScrollBar"), SB_CTL);
}

// The dialog keys go through the form's child windows in their order; a picture box orders
// its own.
std::vector<std::string> WindowDriver::tabOrder(const std::vector<std::string>&) {
    std::vector<std::string> seen;
    // GW_CHILD starts at the top of the stacking order and GW_HWNDNEXT goes down it, which is also
    // the order the dialog keys follow. Hidden or disabled children are listed as well.
    for (HWND child = GetWindow(session->editor.formWindow(), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        seen.push_back(controlOf(child)->name);
    }
    return seen;
}
bool WindowDriver::inTabOrder(const char* name) {
    // Only a direct child of the form counts; a control inside a picture box does not.
    return GetParent(session->editor.windowOf(name)) == session->editor.formWindow();
}

std::uint32_t WindowDriver::shapeColour(const char* name) {
    const COLORREF colour = session->editor.shape(name).colour;
    // A COLORREF keeps red in its lowest byte, so the parts are taken out one by one and passed on
    // as red, green, blue.
    return rgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}
int WindowDriver::shapeBorder(const char* name) {
    return session->editor.shape(name).borderWidth;
}

// A page a notch is the system's WHEEL_PAGESCROLL, which is -1 as an unsigned number.
bool WindowDriver::setWheelLines(int lines) {
    // Only the first call saves, or a second one would take the test's own value for the user's.
    if (!session->savedWheelLines) {
        // Stays at 3, the system's default, if the query fails.
        UINT saved = 3;
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &saved, 0);
        session->savedWheelLines = saved;
    }
    // The final 0 means that the change is neither written to the user's profile nor announced
    // with WM_SETTINGCHANGE.
    SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, static_cast<UINT>(lines), nullptr, 0);
    return true;
}
// The system sends the wheel to the window with the keyboard, with the pointer's place on the
// screen. The pointer stays put while the map moves under it: over the map is over its view.
void WindowDriver::wheel(const char* pointerOver, int delta) {
    POINT pointer{8, 8};
    ClientToScreen(
        session->editor.windowOf(std::string(pointerOver) == "Map" ? "Holder" : pointerOver),
        &pointer);
    // The turn travels in the high word as a signed 16-bit number: -120 becomes 0xFF88.
    SendMessageW(GetFocus(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)),
                 pointAt(pointer.x, pointer.y));
    session->editor.pumpAll();
}
void WindowDriver::countScrollChanges() {
    session->counter = std::make_unique<MoveCounter>(session->editor.windowOf("Map"));
}
// Gives 0 until countScrollChanges has been called.
int WindowDriver::scrollChanges() {
    return session->counter ? session->counter->moves : 0;
}

void WindowDriver::mouse(const cases::MouseStep& step) {
    if (wholePixels(step)) {
        // Sent, so the window has handled the step when this returns. Paints and posted messages
        // it causes wait for the next pump, such as settle().
        SendMessageW(session->surface(step.on), messageFor(step), keysHeld(step.held),
                     pointAt(static_cast<int>(step.x), static_cast<int>(step.y)));
    } else {
        callHandler(session->editor.form(), step);
    }
}
// The control that took the mouse at a press gets the messages wherever the pointer goes.
void WindowDriver::mouseThroughWindow(const cases::MouseStep& step) {
    // Unlike mouse(), this goes through the window at any position, and the casts drop a fraction:
    // 12.7 arrives as 12.
    SendMessageW(session->surface(step.on), messageFor(step), keysHeld(step.held),
                 pointAt(static_cast<int>(step.x), static_cast<int>(step.y)));
}
// The keypad's Enter is Return with the extended key's bit.
void WindowDriver::key(Key key) {
    // Indexed by the value of Key, so the entries must stay in the order of that enumeration, and
    // a new key needs an entry. Tab and Backtab share VK_TAB and differ only in Shift.
    static constexpr UINT VirtualKeys[] = {VK_TAB,  VK_TAB,  VK_RETURN, VK_RETURN, VK_SPACE,
                                           VK_DOWN, VK_NEXT, VK_PRIOR,  VK_END};
    const UINT virtualKey = VirtualKeys[static_cast<int>(key)];
    const LPARAM extended = key == Key::Enter ? 0x01000000 : 0;
    setShift(key == Key::Backtab);
    PostMessageW(GetFocus(), WM_KEYDOWN, virtualKey, 1 | extended);
    // Bits 30 and 31 mark a key that was down and is now let go; the low word is the repeat count
    // of 1.
    PostMessageW(GetFocus(), WM_KEYUP, virtualKey, static_cast<LPARAM>(0xC0000001) | extended);
    // The keys are handled here, while Shift is still set. Letting go of it before the pump would
    // turn Backtab into Tab.
    session->editor.pumpAll();
    setShift(false);
}
std::string WindowDriver::focused() {
    const ControlNative* control = controlOf(GetFocus());
    return control ? control->name : "(none)";
}
void WindowDriver::focus(const char* name) {
    SetFocus(session->editor.windowOf(name));
}
void WindowDriver::ctrlKey(char letter, bool shift, bool repeated) {
    // Holds Ctrl until the end of the function, so the keys are down while pumpAll handles the
    // messages.
    const HeldKeys held(shift);
    // Bit 30 says the key was already down, which is how the system marks the repeats of a held
    // key.
    PostMessageW(GetFocus(), WM_KEYDOWN, static_cast<WPARAM>(letter), repeated ? 0x40000001 : 1);
    PostMessageW(GetFocus(), WM_KEYUP, static_cast<WPARAM>(letter), 0xC0000001);
    session->editor.pumpAll();
}
void WindowDriver::settle() {
    session->editor.pumpAll();
}

Image WindowDriver::backingImage(const char* name) {
    return test::backingImage(session->editor.box(name));
}
// Paints straight into the box's backing bitmap, past the form's handlers. The window is not
// invalidated, so the screen keeps its old picture until something repaints it, such as refresh().
void WindowDriver::fill(const char* name, std::uint32_t colour) {
    PictureBoxNative& box = session->editor.box(name);
    const RECT all{0, 0, box.width, box.height};
    // The colour is 0xRRGGBB: 0x102030 gives red 0x10, green 0x20 and blue 0x30.
    HBRUSH brush = CreateSolidBrush(RGB(colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF));
    FillRect(box.memory, &all, brush);
    DeleteObject(brush);
    // GDI may hold drawing back in a batch, while backingImage reads the bitmap's memory directly;
    // without the flush it could see the old pixels.
    GdiFlush();
}
void WindowDriver::refresh(const char* name) {
    // RDW_UPDATENOW paints before the call returns, so onScreen can follow without a pump.
    RedrawWindow(session->editor.windowOf(name), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}
Image WindowDriver::onScreen(const char* name) {
    return test::onScreen(session->editor.windowOf(name));
}

// The system's own words, which differ between its versions and languages.
std::optional<std::string> WindowDriver::missingFolderReason() const {
    return std::nullopt;
}

// The close button comes with the system menu.
WindowDriver::Frame WindowDriver::frame() {
    const LONG style = GetWindowLongW(session->editor.formWindow(), GWL_STYLE);
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so both are compared; a plain
    // border would pass a test for non-zero.
    return {(style & WS_CAPTION) == WS_CAPTION, (style & WS_SYSMENU) != 0,
            (style & WS_MINIMIZEBOX) != 0, (style & WS_MAXIMIZEBOX) != 0,
            (style & WS_THICKFRAME) != 0};
}
std::string WindowDriver::usersJunkFolder() const {
    return "C:\\junk\\";
}
// A page of the system's own would end the thumb's way that far short of the maximum.
WindowDriver::ScrollBarSettings WindowDriver::scrollBarSettings() {
    const HWND bar = session->editor.windowOf("ScrollBar");
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    EXPECT_TRUE(GetScrollInfo(bar, SB_CTL, &info));
    // Made signed first, because a page of 0 less 1 would wrap round as an unsigned number.
    const int page = static_cast<int>(info.nPage);
    // The fourth value is the furthest position the thumb can reach: a maximum of 100 with a page
    // of 10 gives 91, and a page of 0 or 1 gives the full 100.
    return {(GetWindowLongW(bar, GWL_STYLE) & SBS_VERT) != 0, info.nMin, info.nMax,
            info.nMax - std::max(page - 1, 0), info.nPos};
}

std::string WindowDriver::whatIsCut(const char* name, const std::string& text) {
    return cutOff(session->editor.windowOf(name), text);
}

// The press and the moves go through the scroll bar's own tracking, as the user's do.
void WindowDriver::dragThumb(int by, const std::function<void()>& whileHeld) {
    const HWND bar = session->editor.windowOf("ScrollBar");
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    GetScrollBarInfo(bar, OBJID_CLIENT, &info);
    RECT client{};
    GetClientRect(bar, &client);
    const int x = client.right / 2;
    // A press in the middle of the thumb takes hold of it; one outside would page or step instead.
    const int thumb = (info.xyThumbTop + info.xyThumbBottom) / 2;
    DragProbe probe([&] {
        session->thumbDragged = true;
        whileHeld();
        session->thumbDragged = false;
    });
    // The whole drag is queued before the pump, since the bar's tracking loop keeps control until
    // the release. The probe's message stands after the move and before the release, so the thumb
    // has already moved when its turn comes.
    PostMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, pointAt(x, thumb));
    PostMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, pointAt(x, thumb + by));
    probe.post();
    PostMessageW(bar, WM_LBUTTONUP, 0, pointAt(x, thumb + by));
    session->editor.pumpAll();
    EXPECT_TRUE(probe.called);
}
int WindowDriver::thumbPosition() {
    const HWND bar = session->editor.windowOf("ScrollBar");
    if (!session->thumbDragged) {
        return GetScrollPos(bar, SB_CTL);
    }
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // During a drag the bar's set position can lag behind the thumb; the track position follows
    // the thumb itself.
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(bar, SB_CTL, &info);
    return info.nTrackPos;
}

void WindowDriver::typeInto(const char* field, int at, const std::string& characters) {
    const HWND edit = session->editor.windowOf(field);
    SetFocus(edit);
    // An equal start and end select nothing and put the caret there, so the characters are
    // inserted and replace nothing.
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(at), at);
    for (const wchar_t typed : wideOf(characters)) {
        // Only WM_CHAR is posted, one for each UTF-16 unit, so code that watches for key presses
        // sees none.
        PostMessageW(edit, WM_CHAR, typed, 1);
    }
    session->editor.pumpAll();
}

bool WindowDriver::fieldsRedo() const {
    return false;
}

// Types wherever the focus and the caret are, where typeInto sets both first.
void WindowDriver::type(const std::string& characters) {
    for (const wchar_t typed : wideOf(characters)) {
        PostMessageW(GetFocus(), WM_CHAR, typed, 1);
    }
    session->editor.pumpAll();
}
Image WindowDriver::painted(const char* name) {
    const HWND control = session->editor.windowOf(name);
    // Forces a fresh paint, background included, before the pixels are read; onScreen alone reads
    // whatever is already there.
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return test::onScreen(control);
}
void WindowDriver::holdTheCaretStill() {
    if (!session->savedBlinkTime) {
        session->savedBlinkTime = GetCaretBlinkTime();
    }
    // INFINITE stops the blinking, so two pictures of a field do not differ by the caret's phase.
    SetCaretBlinkTime(INFINITE);
}

bool WindowDriver::focusShownFromTheStart() const {
    return true;
}

// The window is the active one once shown.
frmMorvane& WindowDriver::openWithSystemDialogs() {
    return session->editor.open(systemDialogs());
}
void WindowDriver::answerNextBox(BoxButton button) {
    static constexpr int Buttons[] = {IDYES, IDNO, IDOK};
    // Call this once the window is open, as its handle is taken here, and before the step that
    // opens the box, as the hook waits for the box to be activated.
    session->answerer = std::make_unique<BoxAnswerer>(session->editor.formWindow(),
                                                      Buttons[static_cast<int>(button)]);
}
int WindowDriver::boxesAnswered() {
    return session->answerer ? session->answerer->boxes : 0;
}

// Through Active Accessibility's client object of the control's window. (MinGW's IID_IAccessible
// is the DLL's import thunk, not the interface's id.)
std::string WindowDriver::accessibleName(const char* name) {
    const HWND window = std::string(name) == "frmMorvane" ? session->editor.formWindow()
                                                          : session->editor.windowOf(name);
    CoInitialize(nullptr);
    IAccessible* object = nullptr;
    const HRESULT made =
        AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&object));
    std::string text = "(no object: " + std::to_string(made) + ")";
    if (SUCCEEDED(made)) {
        VARIANT self{};
        // CHILDID_SELF asks for the name of the object itself and not of an element inside it.
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR named = nullptr;
        const HRESULT got = object->get_accName(self, &named);
        object->Release();
        // An object without a name answers S_FALSE, which SUCCEEDED would accept, so the result is
        // compared with S_OK.
        text = got == S_OK && named ? utf8Of(named) : "(no name)";
        SysFreeString(named);
    }
    CoUninitialize();
    return text;
}

// As the system does it: the other window takes the keyboard; the minimize button, the task bar
// or the window manager ask for the minimizing and the restoring.
void WindowDriver::leaveAndComeBack(Away how, const std::function<void()>& whileAway) {
    const HWND form = session->editor.formWindow();
    // Handles what is still waiting, so that whileAway sees only the effects of leaving.
    session->editor.pumpAll();
    if (how == Away::AnotherWindow) {
        const HWND other =
            CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
        // Both calls notify the form by sent messages, so it has lost activation and focus before
        // whileAway runs, without a pump.
        SetActiveWindow(other);
        SetFocus(other);
        whileAway();
        DestroyWindow(other);
        SetActiveWindow(form);
    } else {
        SendMessageW(form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        whileAway();
        SendMessageW(form, WM_SYSCOMMAND, SC_RESTORE, 0);
    }
    session->editor.pumpAll();
}

// Replaces a file that is already there. Its folder must exist, since opening a file creates none.
void putFile(const std::string& path, const std::string& bytes) {
    writeFile(path, bytes);
}
void makeFolder(const std::string& path) {
    std::error_code error;
    // Makes missing parents too, and a folder that already exists is no error. The error code
    // keeps a failure from throwing, so the assertion can name the path.
    std::filesystem::create_directories(pathOf(path), error);
    ASSERT_FALSE(error) << path;
}
bool exists(const std::string& path) {
    return std::filesystem::exists(pathOf(path));
}
// A folder that does not exist gives an empty result, the same as an empty one.
Files filesIn(const std::string& folder) {
    return folderContents(folder);
}

} // namespace morvane::test
