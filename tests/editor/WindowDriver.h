// What the window tests need from a toolkit, so that each behaviour of the window is tested by
// one body compiled into every toolkit's test program: open the window, work its controls as the
// user does, and read back what it holds and shows. Each toolkit's test folder implements it.
#pragma once

#include "Geometry.h"
#include "PixelImage.h"
#include "RecordingDialogs.h"
#include "cases/CommandCases.h"
#include "cases/MouseCases.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace morvane {

class frmMorvane;

namespace test {

// Keys the tests press: Backtab is Shift+Tab, Enter the one on the numeric keypad.
enum class Key { Tab, Backtab, Return, Enter, Space, Down, PageDown, PageUp, End };

class WindowDriver {
public:
    WindowDriver();
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    // Creates the window with a start folder of its own and the recording dialogs, and shows it.
    frmMorvane& open();
    // The same, made the active window, so that it has the keyboard.
    frmMorvane& openActive();
    frmMorvane& form();
    RecordingDialogs& dialogs();
    // The folder the window was given to start in, as the directory field must show it.
    std::string startFolder() const;

    // The folder the start-up load reads from, which does not exist until a test makes it, and
    // a folder of the test's own for level files, with a trailing separator as typed.
    std::string junkFolder() const;
    std::string levelFolder() const;
    // A name in a folder, joined with the system's separator.
    std::string pathIn(const std::string& folder, const std::string& name) const;

    std::string caption();
    // The size of the window's client area.
    Bounds clientArea();
    // "window", or the name of the control whose client area holds the named one.
    std::string parentOf(const char* name);
    // Where the control lies in the client area of its parent.
    Bounds placement(const char* name);
    bool visible(const char* name);
    std::string text(const char* name);
    void setText(const char* name, const std::string& text);
    // A click on a button as the user makes it.
    void click(const char* name);
    // Points the directory field at the level folder and loads a level from there.
    void loadLevel(const std::string& level);
    // Closes the window as its close box does; whether it went and ended the program's loop.
    bool close();
    // A click in the middle of a part of the scroll bar, and the scroll bar's value.
    void clickScrollBar(cases::ScrollPart part);
    int scrollValue();
    // The named controls in the order Tab takes through those the toolkit orders, and whether
    // it orders the named one (a toolkit may order the controls of a picture box on their own).
    std::vector<std::string> tabOrder(const std::vector<std::string>& names);
    bool inTabOrder(const char* name);
    // An outline shape's colour as 0xRRGGBB, and the width of its ring.
    std::uint32_t shapeColour(const char* name);
    int shapeBorder(const char* name);

    // Sets the system's wheel-scroll lines for as long as the driver lives (-1: a page a notch);
    // false where the toolkit has no such setting.
    bool setWheelLines(int lines);
    // A wheel turn of delta 120ths of a notch with the pointer at (8, 8) over the named control.
    void wheel(const char* pointerOver, int delta);
    // Counts from now on the scroll bar's Change events, and how many there were.
    void countScrollChanges();
    int scrollChanges();

    // A mouse step given to the map's or the palette's handlers as the toolkit delivers it,
    // keeping a fraction of a pixel where the step has one.
    void mouse(const cases::MouseStep& step);
    // A mouse step at whole pixels sent through the window system, which picks the receiving
    // control itself and keeps the mouse with a pressed button.
    void mouseThroughWindow(const cases::MouseStep& step);
    // A key pressed and let go where the focus is, as the keyboard sends it.
    void key(Key key);
    // The name of the control with the focus, and the focus given to a control.
    std::string focused();
    void focus(const char* name);
    // Ctrl and a capital letter (with Shift if asked) pressed and let go where the focus is, as
    // the keyboard sends them; repeated, as when the keys are held down.
    void ctrlKey(char letter, bool shift = false, bool repeated = false);
    // Handles whatever the window system has queued, paints included.
    void settle();

    // A picture box's backing image, and what the screen shows of a control's client area.
    Image backingImage(const char* name);
    // Fills a picture box's backing image with one colour (0xRRGGBB), behind the window's back.
    void fill(const char* name, std::uint32_t colour);
    // Shows a picture box's backing image on the screen now, as its Refresh does.
    void refresh(const char* name);
    Image onScreen(const char* name);

    // The reason the system gives for a missing folder, where it is known in advance.
    std::optional<std::string> missingFolderReason() const;

    // ---- What the behaviours once tested for each toolkit alone need --------------------------

    // The window's frame as the system shows it.
    struct Frame {
        bool titleBar;
        bool closeButton;
        bool minimizeButton;
        bool maximizeButton;
        bool resizable;
    };
    Frame frame();
    // The junk folder of this system's user, where a window given no folder starts.
    std::string usersJunkFolder() const;
    // What the system's scroll bar holds; highestValue is the largest value its thumb can reach.
    struct ScrollBarSettings {
        bool vertical;
        int minimum;
        int maximum;
        int highestValue;
        int value;
    };
    ScrollBarSettings scrollBarSettings();
    // What the control cuts off when it shows the text in its font, nothing when it shows it
    // whole on one line.
    std::string whatIsCut(const char* name, const std::string& text);
    // Presses on the middle of the scroll bar's thumb, drags it by so many pixels, calls
    // whileHeld with the button still down, then lets go; and where the thumb stands (its value
    // but while it is dragged).
    void dragThumb(int by, const std::function<void()>& whileHeld);
    int thumbPosition();
    // Gives a text field the focus, puts its caret before the character at, and types the
    // characters there as the keyboard sends them.
    void typeInto(const char* field, int at, const std::string& characters);
    // Whether the system's text fields redo undone typing with Ctrl+Y and Ctrl+Shift+Z, or have
    // one step of undo that Ctrl+Z, with Shift or without, takes back (the Windows edit control).
    bool fieldsRedo() const;
    // Types the characters where the focus is, as the keyboard sends them.
    void type(const std::string& characters);
    // What the screen shows of a control once it has painted itself afresh.
    Image painted(const char* name);
    // Stops the text fields' caret blinking for as long as the driver lives, so that it shows or
    // not as the focus says, whenever the picture is taken.
    void holdTheCaretStill();
    // Whether the scroll bar, which has the focus first, shows it before the keyboard is first
    // used, as the Windows scroll bar does; Qt shows no cue until then.
    bool focusShownFromTheStart() const;
    // Creates the window with the system's own message boxes, shows it and makes it active.
    frmMorvane& openWithSystemDialogs();
    // Answers the next message box the system shows by a click on one of its buttons, and how
    // many boxes were answered so.
    enum class BoxButton { Yes, No, Ok };
    void answerNextBox(BoxButton button);
    int boxesAnswered();
    // The name the system's accessibility interface gives a control, or the window itself
    // ("frmMorvane"), as a screen reader asks it.
    std::string accessibleName(const char* name);
    // The window loses the keyboard and gets it back: another window is made active and goes,
    // or the window is minimized and restored as its title button and the task bar do.
    // whileAway is called before the window comes back.
    enum class Away { AnotherWindow, Minimized };
    void leaveAndComeBack(Away how, const std::function<void()>& whileAway);

private:
    struct Session;
    std::unique_ptr<Session> session;
};

using Files = std::map<std::string, std::string>;

// Files of a test, named in UTF-8.
void putFile(const std::string& path, const std::string& bytes);
void makeFolder(const std::string& path);
bool exists(const std::string& path);
// Names and contents of the files in a folder, with subfolders marked by a trailing "/".
Files filesIn(const std::string& folder);

} // namespace test
} // namespace morvane
