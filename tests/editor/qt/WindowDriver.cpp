// The window tests' driver for Qt: mouse steps go to the controls as Qt mouse events, and the
// screen is read from the window's backing store.
#include "WindowDriver.h"

#include "TextInk.h"
#include "WindowTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <memory>
#include <optional>

namespace morvane::test {

namespace {

// Each bit of the mask is tested on its own, so Left and Right together give both Qt flags, and 0
// gives Qt::NoButton.
Qt::MouseButtons qtButtons(int buttons) {
    return ((buttons & cases::Left) ? Qt::LeftButton : Qt::NoButton) |
           ((buttons & cases::Right) ? Qt::RightButton : Qt::NoButton) |
           ((buttons & cases::Middle) ? Qt::MiddleButton : Qt::NoButton);
}

// Takes the one button that changed, not a mask of held ones: two bits would be cast to a value
// that names no single Qt::MouseButton. 0 becomes Qt::NoButton, which a move needs, as no button
// changes in it.
Qt::MouseButton qtButton(int button) {
    return static_cast<Qt::MouseButton>(qtButtons(button).toInt());
}

QEvent::Type eventType(cases::Action action) {
    switch (action) {
    case cases::Action::Press:
        return QEvent::MouseButtonPress;
    case cases::Action::Release:
        return QEvent::MouseButtonRelease;
    case cases::Action::Move:
        break;
    }
    // A move leaves the switch and ends here, so the function returns a value on every path
    // without a default label that would hide an action added later.
    return QEvent::MouseMove;
}

// Where a part of the scroll bar lies, as its style draws it.
QRect scrollBarPart(const QScrollBar* bar, QStyle::SubControl part) {
    // QScrollBar keeps its own initStyleOption protected, so the option is filled by hand. The
    // style works out the thumb's place from the range, page step and position, so one left out
    // would put the parts elsewhere than on the screen.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    // The position is where the thumb is drawn and the value is what the bar reports; they differ
    // while the thumb is held on a bar without tracking.
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

QStyle::SubControl subControlOf(cases::ScrollPart part) {
    switch (part) {
    case cases::ScrollPart::DownArrow:
        return QStyle::SC_ScrollBarAddLine;
    case cases::ScrollPart::UpArrow:
        return QStyle::SC_ScrollBarSubLine;
    case cases::ScrollPart::TrackBelowThumb:
        return QStyle::SC_ScrollBarAddPage;
    case cases::ScrollPart::TrackAboveThumb:
        break;
    }
    return QStyle::SC_ScrollBarSubPage;
}

// The ink the control shows of the text against the ink its font draws with room all round. A
// pixel either way is the smoothing of a glyph placed at another fraction of a pixel.
template <typename Control> std::string cutOf(Control* control, const QString& text) {
    // An empty result means that the text shows whole; otherwise the result says what is wrong,
    // ready for a test's failure message.
    const QRect free = freeInk(control->font(), text);
    const QRect shown = shownInk(control, text);
    // This comes before the look at the shown ink: a text of spaces has no ink in any case, and
    // would otherwise be reported as not shown.
    if (free.isEmpty()) {
        return "the font draws no ink";
    }
    if (shown.isEmpty()) {
        return "no text shown";
    }
    std::string cut;
    // With 14 rows of free ink, 13 to 15 shown rows pass and 12 give "12 rows shown of 14". Too
    // much ink is reported as well as too little.
    if (std::abs(shown.height() - free.height()) > 1) {
        cut += std::to_string(shown.height()) + " rows shown of " + std::to_string(free.height());
    }
    if (std::abs(shown.width() - free.width()) > 1) {
        cut += (cut.empty() ? "" : ", ") + std::to_string(shown.width()) + " columns shown of " +
               std::to_string(free.width());
    }
    return cut;
}

Bounds boundsOf(const QRect& r) {
    return {r.left(), r.top(), r.width(), r.height()};
}

} // namespace

// What one driver holds: the window and the application-wide settings it has changed. The
// destructor puts those settings back for the next test; its body runs before the members go, so
// the window still exists then.
struct WindowDriver::Session {
    ~Session() {
        if (savedWheelLines) {
            QApplication::setWheelScrollLines(*savedWheelLines);
        }
        if (savedFlashTime) {
            QApplication::setCursorFlashTime(*savedFlashTime);
        }
    }

    EditorSession editor;
    // Declared after the editor and so destroyed before it, while the scroll bar it listens to is
    // still there. Null until countScrollChanges is called.
    std::unique_ptr<QSignalSpy> changes;
    // Empty as long as the setting is untouched, in which case the destructor leaves it alone.
    std::optional<int> savedWheelLines;
    std::optional<int> savedFlashTime;
    int boxesAnswered = 0;

    // The widget that gets the mouse and shows the picture: a picture box's client area.
    QWidget* surface(const char* name) {
        // Mouse events and screen pictures need the inner widget of a picture box. Any other
        // control, such as a button, is its own surface.
        QWidget* widget = editor.control(name);
        if (auto* box = qobject_cast<PictureBoxNative*>(widget)) {
            return box->clientArea();
        }
        return widget;
    }
    QWidget* surface(cases::Surface on) {
        return surface(on == cases::Surface::Map ? "Map" : "Palet");
    }
};

WindowDriver::WindowDriver() : session(std::make_unique<Session>()) {}
// Defined here and not in the header, because unique_ptr can delete a Session only where the type
// is complete.
WindowDriver::~WindowDriver() = default;

frmMorvane& WindowDriver::open() {
    return session->editor.open();
}
frmMorvane& WindowDriver::openActive() {
    frmMorvane& form = open();
    QWidget* window = session->editor.windowWidget();
    window->activateWindow();
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value. If the
    // window does not become active the test fails but still goes on with the form.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    return form;
}
frmMorvane& WindowDriver::form() {
    return session->editor.form();
}
RecordingDialogs& WindowDriver::dialogs() {
    return session->editor.dialogs;
}
// Ends in a separator, which junkFolder leaves out, and uses the platform's own kind of separator.
std::string WindowDriver::startFolder() const {
    return toUtf8(QDir::toNativeSeparators(session->editor.junkFolder() + QStringLiteral("/")));
}

std::string WindowDriver::junkFolder() const {
    return toUtf8(session->editor.junkFolder());
}
std::string WindowDriver::levelFolder() const {
    return toUtf8(session->editor.levelFolder());
}
std::string WindowDriver::pathIn(const std::string& folder, const std::string& name) const {
    return folder + "/" + name;
}

std::string WindowDriver::caption() {
    return toUtf8(session->editor.windowWidget()->windowTitle());
}
Bounds WindowDriver::clientArea() {
    // A widget's size leaves out the frame and title bar, so for a window it is the client area.
    return boundsOf(QRect(QPoint(0, 0), session->editor.windowWidget()->size()));
}

std::string WindowDriver::parentOf(const char* name) {
    QWidget* parent = session->editor.control(name)->parentWidget();
    if (parent == session->editor.windowWidget()) {
        return "window";
    }
    // The Qt parent of a control inside a picture box is the box's client area, not the box. The
    // boxes are searched for the one that owns this area, and its name is the answer.
    for (const PictureBoxNative* box :
         session->editor.windowWidget()->findChildren<PictureBoxNative*>()) {
        if (box->clientArea() == parent) {
            return box->objectName().toStdString();
        }
    }
    return "(a widget that is no control's client area)";
}
Bounds WindowDriver::placement(const char* name) {
    return boundsOf(session->editor.control(name)->geometry());
}
bool WindowDriver::visible(const char* name) {
    // Asks whether the control would show if the window did, so a control counts as visible even
    // before the window itself is on the screen.
    return session->editor.control(name)->isVisibleTo(session->editor.windowWidget());
}

std::string WindowDriver::text(const char* name) {
    QWidget* control = session->editor.control(name);
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        return toUtf8(button->text());
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return toUtf8(label->text());
    }
    if (auto* field = qobject_cast<QLineEdit*>(control)) {
        return toUtf8(field->text());
    }
    ADD_FAILURE() << "no text to read on " << name;
    return {};
}
void WindowDriver::setText(const char* name, const std::string& text) {
    // QLineEdit::setText also clears the field's undo history. A test of undo in a field must type
    // its text with typeInto instead.
    session->editor.control<QLineEdit>(name)->setText(toQString(text));
}

void WindowDriver::click(const char* name) {
    QTest::mouseClick(session->editor.control<QPushButton>(name), Qt::LeftButton);
}
void WindowDriver::loadLevel(const std::string& level) {
    setText("txtDir", levelFolder());
    setText("txtLvl", level);
    click("cmdLoad");
}
bool WindowDriver::close() {
    // True only if the window accepted the close and is still hidden once the waiting events have
    // run.
    const bool closed = session->editor.windowWidget()->close();
    QCoreApplication::processEvents();
    return closed && !session->editor.windowWidget()->isVisible();
}
void WindowDriver::clickScrollBar(cases::ScrollPart part) {
    auto* bar = session->editor.control<QScrollBar>("ScrollBar");
    const QRect rect = scrollBarPart(bar, subControlOf(part));
    // A part can have no area, as when no track is left on one side of the thumb. The centre of an
    // empty rectangle would then put the click on a neighbouring part.
    ASSERT_FALSE(rect.isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, {}, rect.center());
}
int WindowDriver::scrollValue() {
    return session->editor.control<QScrollBar>("ScrollBar")->value();
}

std::vector<std::string> WindowDriver::tabOrder(const std::vector<std::string>& names) {
    std::vector<std::string> seen;
    // The walk starts at the first name, so the list must not be empty, and the result begins with
    // that control wherever it stands in the window's order.
    QWidget* const first = session->editor.control(names.front().c_str());
    QWidget* widget = first;
    do {
        const std::string name = widget->objectName().toStdString();
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            seen.push_back(name);
        }
        // The focus chain is a ring that also holds widgets outside the list, which are passed
        // over. The walk normally ends back at the first control; the limit on the count ends it
        // if the ring never returns there: with 3 names it stops once 4 have been seen.
        widget = widget->nextInFocusChain();
    } while (widget != first && widget != nullptr && seen.size() <= names.size());
    return seen;
}
bool WindowDriver::inTabOrder(const char*) {
    return true;
}

std::uint32_t WindowDriver::shapeColour(const char* name) {
    // The mask takes off the alpha byte, so opaque red, 0xFFFF0000, compares as 0xFF0000.
    return session->editor.shape(name)->colour().rgb() & RGB_MASK;
}
int WindowDriver::shapeBorder(const char* name) {
    return session->editor.shape(name)->borderWidth();
}

bool WindowDriver::setWheelLines(int lines) {
    // A negative count stands for a page a notch, which Qt's setting cannot express. False tells
    // the caller so, and the setting stays as it was.
    if (lines < 0) {
        return false;
    }
    // Saved on the first call only. If the system has 3 and a test sets 5 and then 1, the
    // destructor must put back 3; saving each time would leave 5.
    if (!session->savedWheelLines) {
        session->savedWheelLines = QApplication::wheelScrollLines();
    }
    QApplication::setWheelScrollLines(lines);
    return true;
}
// Qt passes only the system's own wheel events on to a parent, so the ones over the map go to
// its frame here; the real-input test sends them to the map itself.
void WindowDriver::wheel(const char* pointerOver, int delta) {
    QWidget* under =
        session->editor.control(std::string(pointerOver) == "Map" ? "Holder" : pointerOver);
    const QPointF at(8, 8);
    // The delta goes in as the angle, in eighths of a degree, so 120 is one notch of a common
    // wheel. The pixel delta stays empty, as for a wheel that reports only angles.
    QWheelEvent event(at, under->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent returns after the event is handled, so scrollValue and scrollChanges can be read
    // straight after this call.
    QApplication::sendEvent(under, &event);
}
void WindowDriver::countScrollChanges() {
    // A new spy replaces the old one, so each call starts the count again from 0.
    session->changes = std::make_unique<QSignalSpy>(
        session->editor.control<QScrollBar>("ScrollBar"), &QScrollBar::valueChanged);
}
int WindowDriver::scrollChanges() {
    return session->changes ? static_cast<int>(session->changes->count()) : 0;
}

void WindowDriver::mouse(const cases::MouseStep& step) {
    sendToWidget(session->surface(step.on), eventType(step.action), QPointF(step.x, step.y),
                 qtButton(step.button), qtButtons(step.held));
}
void WindowDriver::mouseThroughWindow(const cases::MouseStep& step) {
    QWidget* window = session->editor.windowWidget();
    // The fraction is cut off towards zero, so 8.75 becomes 8. A test that depends on fractions
    // must use mouse, which keeps them.
    const QPoint at = session->surface(step.on)->mapTo(
        window, QPoint(static_cast<int>(step.x), static_cast<int>(step.y)));
    sendToWindow(window, eventType(step.action), QPointF(at), qtButton(step.button),
                 qtButtons(step.held));
}
void WindowDriver::key(Key key) {
    // Indexed by the value of Key, so the entries must stand in the order of its enumerators. A
    // key added there needs its entry at the same place here.
    static constexpr Qt::Key QtKeys[] = {Qt::Key_Tab,      Qt::Key_Backtab, Qt::Key_Return,
                                         Qt::Key_Enter,    Qt::Key_Space,   Qt::Key_Down,
                                         Qt::Key_PageDown, Qt::Key_PageUp,  Qt::Key_End};
    // Sent to the window's handle and not to a control, so Qt itself finds the focused widget and
    // handles Tab. Shift goes with Backtab because that is how Qt reports Shift+Tab.
    QTest::keyClick(session->editor.windowWidget()->windowHandle(), QtKeys[static_cast<int>(key)],
                    key == Key::Backtab ? Qt::ShiftModifier : Qt::NoModifier);
}
std::string WindowDriver::focused() {
    const QWidget* widget = QApplication::focusWidget();
    return widget ? widget->objectName().toStdString() : "(none)";
}
void WindowDriver::focus(const char* name) {
    session->editor.control(name)->setFocus(Qt::TabFocusReason);
}
void WindowDriver::ctrlKey(char letter, bool shift, bool repeated) {
    QWindow* window = session->editor.windowWidget()->windowHandle();
    // Qt's letter keys follow one another like the capitals, so 'Z' gives Key_A + 25, which is
    // Key_Z. A small letter would give some other key.
    const auto key = static_cast<Qt::Key>(Qt::Key_A + (letter - 'A'));
    const Qt::KeyboardModifiers modifiers =
        shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
    if (repeated) {
        // keyClick cannot mark a press as coming from a key held down. The press is therefore
        // simulated with the repeat flag set, and the release that follows is an ordinary one.
        QTest::simulateEvent(window, true, key, modifiers, {}, true);
        QTest::simulateEvent(window, false, key, modifiers, {}, false);
    } else {
        QTest::keyClick(window, key, modifiers);
    }
}
void WindowDriver::settle() {
    QCoreApplication::processEvents();
}

Image WindowDriver::backingImage(const char* name) {
    return imageOf(session->editor.box(name)->hdc().image());
}
void WindowDriver::fill(const char* name, std::uint32_t colour) {
    // fromRgb ignores the top byte and makes the colour opaque, so 0x00FF00 is a solid green and
    // not a transparent one.
    session->editor.box(name)->hdc().fill(QColor::fromRgb(colour));
}
void WindowDriver::refresh(const char* name) {
    session->editor.box(name)->refresh();
}
Image WindowDriver::onScreen(const char* name) {
    // The qualifier is needed: inside the class, the plain name would find this method and not the
    // free function.
    return imageOf(test::onScreen(session->surface(name)));
}

std::optional<std::string> WindowDriver::missingFolderReason() const {
    return "No such file or directory";
}

WindowDriver::Frame WindowDriver::frame() {
    const QWidget* form = session->editor.windowWidget();
    const Qt::WindowFlags flags = form->windowFlags();
    // A window whose smallest and largest sizes are equal cannot be resized, so the last value is
    // false for one fixed at 230 by 363.
    return {flags.testFlag(Qt::WindowTitleHint), flags.testFlag(Qt::WindowCloseButtonHint),
            flags.testFlag(Qt::WindowMinimizeButtonHint),
            flags.testFlag(Qt::WindowMaximizeButtonHint),
            form->minimumSize() != form->maximumSize()};
}
// "C:\junk\" names no folder here: the junk folder is the one in the user's home.
std::string WindowDriver::usersJunkFolder() const {
    return toUtf8(QDir::homePath() + QStringLiteral("/junk/"));
}
WindowDriver::ScrollBarSettings WindowDriver::scrollBarSettings() {
    auto* bar = session->editor.control<QScrollBar>("ScrollBar");
    return {bar->orientation() == Qt::Vertical, bar->minimum(), bar->maximum(), bar->maximum(),
            bar->value()};
}

std::string WindowDriver::whatIsCut(const char* name, const std::string& text) {
    QWidget* control = session->editor.control(name);
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        return cutOf(button, toQString(text));
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return cutOf(label, toQString(text));
    }
    if (auto* field = qobject_cast<QLineEdit*>(control)) {
        return cutOf(field, toQString(text));
    }
    // A control of another kind gives a text and not an empty result, which would read as nothing
    // cut.
    return "no text to show on " + std::string(name);
}

void WindowDriver::dragThumb(int by, const std::function<void()>& whileHeld) {
    auto* bar = session->editor.control<QScrollBar>("ScrollBar");
    // Found once, before the press: the move and the release are measured from where the thumb was
    // taken, not from where it has gone since.
    const QPoint thumb = scrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
    sendToWidget(bar, QEvent::MouseButtonPress, thumb, Qt::LeftButton, Qt::LeftButton);
    sendToWidget(bar, QEvent::MouseMove, thumb + QPoint(0, by), Qt::NoButton, Qt::LeftButton);
    // Runs with the button still down. As the bar has no tracking, thumbPosition already shows the
    // drag here while scrollValue changes only on release.
    whileHeld();
    sendToWidget(bar, QEvent::MouseButtonRelease, thumb + QPoint(0, by), Qt::LeftButton,
                 Qt::NoButton);
}
int WindowDriver::thumbPosition() {
    return session->editor.control<QScrollBar>("ScrollBar")->sliderPosition();
}

// A click would put the caret where it lands; a Tab would select the whole text.
void WindowDriver::typeInto(const char* field, int at, const std::string& characters) {
    auto* edit = session->editor.control<QLineEdit>(field);
    edit->setFocus(Qt::MouseFocusReason);
    // After the focus, so that nothing done on taking it can move the caret again. With "0" in the
    // field, typing "25" at 1 gives "025".
    edit->setCursorPosition(at);
    QTest::keyClicks(edit, toQString(characters));
}

bool WindowDriver::fieldsRedo() const {
    return true;
}

void WindowDriver::type(const std::string& characters) {
    // Goes to whatever has the focus, so some control must have it before the call.
    QTest::keyClicks(QApplication::focusWidget(), toQString(characters));
}
Image WindowDriver::painted(const char* name) {
    QWidget* control = session->editor.control(name);
    // repaint draws at once, where update would only ask for it later and the picture could show
    // an earlier state.
    control->repaint();
    return imageOf(test::onScreen(control));
}
void WindowDriver::holdTheCaretStill() {
    if (!session->savedFlashTime) {
        session->savedFlashTime = QApplication::cursorFlashTime();
    }
    // A flash time of 0 stops the blinking. Otherwise two pictures of the same field could differ
    // by the caret alone, depending on when they were taken.
    QApplication::setCursorFlashTime(0);
}

bool WindowDriver::focusShownFromTheStart() const {
    return false;
}

frmMorvane& WindowDriver::openWithSystemDialogs() {
    frmMorvane& form = session->editor.open(systemDialogs());
    QWidget* window = session->editor.windowWidget();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    return form;
}
void WindowDriver::answerNextBox(BoxButton button) {
    // In the order of BoxButton, whose value is the index.
    static constexpr QMessageBox::StandardButton Buttons[] = {QMessageBox::Yes, QMessageBox::No,
                                                              QMessageBox::Ok};
    // Call this before the action that opens the box, because a modal box holds up the code that
    // opened it. The count rises only when a box has really come, so a test can tell that none
    // did. The callback uses this driver, which must still exist then.
    test::answerNextBox(Buttons[static_cast<int>(button)],
                        [this](QMessageBox*) { ++session->boxesAnswered; });
}
int WindowDriver::boxesAnswered() {
    return session->boxesAnswered;
}

std::string WindowDriver::accessibleName(const char* name) {
    // The form's name stands for the window itself, which is not looked up among its controls.
    QWidget* widget = std::string(name) == "frmMorvane" ? session->editor.windowWidget()
                                                        : session->editor.control(name);
    // Null if Qt has no accessible object for the widget. Qt owns the object, so it is not deleted
    // here.
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(widget);
    return object ? toUtf8(object->text(QAccessible::Name)) : "(no object)";
}

void WindowDriver::leaveAndComeBack(Away how, const std::function<void()>& whileAway) {
    QWidget* window = session->editor.windowWidget();
    if (how == Away::AnotherWindow) {
        auto other = std::make_unique<QWidget>();
        other->resize(50, 50);
        other->show();
        other->activateWindow();
        // The other window must really be active before the callback runs, or the editor's window
        // would not yet have lost the keyboard.
        EXPECT_TRUE(QTest::qWaitForWindowActive(other.get()));
        whileAway();
        // Closed before the editor's window is activated again, so that the two do not compete for
        // the focus.
        other.reset();
    } else {
        window->showMinimized();
        QCoreApplication::processEvents();
        whileAway();
        window->showNormal();
    }
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

void putFile(const std::string& path, const std::string& bytes) {
    // Copied by length and not up to the first zero byte, so binary level data arrives whole.
    writeFile(toQString(path), QByteArray::fromStdString(bytes));
}
void makeFolder(const std::string& path) {
    // mkpath also makes the missing parent folders, and succeeds if the folder is already there.
    ASSERT_TRUE(QDir().mkpath(toQString(path))) << path;
}
bool exists(const std::string& path) {
    return QFileInfo::exists(toQString(path));
}
Files filesIn(const std::string& folder) {
    Files files;
    // Kept in a variable so that begin and end belong to the same map; two separate calls would
    // give iterators that cannot be compared.
    const QMap<QString, QByteArray> contents = folderContents(toQString(folder));
    for (auto entry = contents.begin(); entry != contents.end(); ++entry) {
        files[toUtf8(entry.key())] = entry.value().toStdString();
    }
    return files;
}

} // namespace morvane::test
