// Accessible names on Win32. Active Accessibility names a control by its window text; where
// nothing shows the text (a picture box, the scroll bar) it carries the name. A field's text is
// what it holds and a button's is its caption, which the plain-faced one has none of: these
// answer the screen reader's request for their object themselves, with the system's own object
// for them under the name given here. oleacc and
// oleaut32 are loaded only when a screen reader asks, so the program needs no more than every
// Windows has at start.
#include "Control.h"
#include "ControlNative.h"
#include "Subclass.h"
#include "Text.h"

#include <oleacc.h>
#include <string>

namespace morvane {

namespace {

// Gives edit fields and buttons an accessible name of their own, and other controls a window text
// to be named by. setAccessibleName hangs the name on the window as a property and puts
// namedProcedure in front of the window's procedure. When WM_GETOBJECT arrives, namedObject wraps
// the system's standard object in a NamedObject, which answers for the name and forwards the other
// accessibility calls. The property owns its string until a new name replaces it or the window is
// destroyed.
constexpr const wchar_t* NamedProcedure = L"MorvaneNamedProcedure";
// The property's value is a std::wstring made with new, so whoever removes the property must
// delete what it held.
constexpr const wchar_t* NameProperty = L"MorvaneAccessibleName";

// The system functions this needs, looked up at run time. A pointer stays null when its library or
// its export is not there, so ready must be asked before they are called.
struct SystemAccessibility {
    decltype(&CreateStdAccessibleObject) createStandard = nullptr;
    decltype(&LresultFromObject) resultFromObject = nullptr;
    decltype(&SysAllocString) allocateString = nullptr;

    template <typename Function> static Function find(const wchar_t* library, const char* name) {
        // The module is never freed, which keeps the function pointers valid for the rest of the
        // program.
        HMODULE module = LoadLibraryW(library);
        return module ? reinterpret_cast<Function>(
                            reinterpret_cast<void*>(GetProcAddress(module, name)))
                      : nullptr;
    }

    static const SystemAccessibility& get() {
        // The lookup runs once, at the first call, and its outcome is kept even if it failed: a
        // missing library is not tried again.
        static const SystemAccessibility loaded = [] {
            SystemAccessibility s;
            s.createStandard =
                find<decltype(s.createStandard)>(L"oleacc.dll", "CreateStdAccessibleObject");
            s.resultFromObject =
                find<decltype(s.resultFromObject)>(L"oleacc.dll", "LresultFromObject");
            s.allocateString = find<decltype(s.allocateString)>(L"oleaut32.dll", "SysAllocString");
            return s;
        }();
        return loaded;
    }

    bool ready() const { return createStandard && resultFromObject && allocateString; }
};

// True only for the control itself. An accessibility call can also name a child element by number,
// and those must not get the control's name.
bool isSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The system's object for the window in all but its own name.
class NamedObject : public IAccessible {
public:
    // Takes over the caller's reference to standard without adding one; the destructor gives it
    // back.
    NamedObject(IAccessible* standard, std::wstring name)
        : standard(standard), name(std::move(name)) {}
    virtual ~NamedObject() { standard->Release(); }
    NamedObject(const NamedObject&) = delete;
    NamedObject& operator=(const NamedObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        // These three must lead to this object, or a client that asks for IAccessible again would
        // get the system's object and its name. Other interfaces are left to the standard object.
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        return standard->QueryInterface(id, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is copied because the member is gone once the object has deleted itself, and
        // the return still needs it.
        const long left = --references;
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // Answers with a newly allocated copy of the name, which the caller frees as COM expects; a
    // failed allocation is reported as out of memory. For a child element the system's answer
    // stands.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* text) override {
        if (!isSelf(child)) {
            return standard->get_accName(child, text);
        }
        *text = SystemAccessibility::get().allocateString(name.c_str());
        return *text ? S_OK : E_OUTOFMEMORY;
    }

    // Everything else is the system's.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argument) override {
        return standard->Invoke(member, id, locale, flags, parameters, result, exception, argument);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return standard->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return standard->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return standard->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override {
        return standard->get_accHelp(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
        return standard->get_accKeyboardShortcut(child, keys);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long how, VARIANT child) override {
        return standard->accSelect(how, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return standard->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return standard->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR text) override {
        return standard->put_accName(child, text);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard->put_accValue(child, value);
    }

private:
    // One owned reference, held as long as this object lives, so the forwarding calls need no null
    // check.
    IAccessible* standard;
    std::wstring name;
    // Starts at 1 for the creator, who must call Release once when done with the object.
    long references = 1;
};

// Builds the answer to WM_GETOBJECT. An empty result means the window has no name, another object
// is asked for, or the system's part is not available; the request then goes on to the replaced
// procedure.
std::optional<LRESULT> namedObject(HWND window, WPARAM wParam, LPARAM lParam) {
    const auto* name = static_cast<const std::wstring*>(GetPropW(window, NameProperty));
    const SystemAccessibility& system = SystemAccessibility::get();
    // Only the low 32 bits of lParam hold the object id. In a 64-bit program it can arrive as
    // 0xFFFFFFFC without its sign, and the cast turns that into -4, which is OBJID_CLIENT.
    if (!name || static_cast<LONG>(lParam) != OBJID_CLIENT || !system.ready()) {
        return std::nullopt;
    }
    IAccessible* standard = nullptr;
    if (FAILED(system.createStandard(window, OBJID_CLIENT, __uuidof(IAccessible),
                                     reinterpret_cast<void**>(&standard)))) {
        return std::nullopt;
    }
    // The name is copied into the object, so a client may keep the object after the window and its
    // property are gone.
    auto* object = new NamedObject(standard, *name);
    const LRESULT result = system.resultFromObject(__uuidof(IAccessible), wParam, object);
    // Drops the creator's reference. LresultFromObject has taken what it needs for the client; if
    // it failed, this is the last reference and the object goes, with the standard one it holds.
    object->Release();
    return result;
}

LRESULT CALLBACK namedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETOBJECT) {
        if (const std::optional<LRESULT> result = namedObject(window, wParam, lParam)) {
            return *result;
        }
    }
    // The last message a window gets, so no later request can look for the name. RemovePropW gives
    // null if there is none, and deleting null does nothing.
    if (message == WM_NCDESTROY) {
        delete static_cast<std::wstring*>(RemovePropW(window, NameProperty));
    }
    // WM_NCDESTROY is passed on as well, so the replaced procedure can do its own clearing up.
    return callReplaced(NamedProcedure, window, message, wParam, lParam);
}

} // namespace

void Control::setAccessibleName(std::string_view name) {
    const HWND window = native().window;
    // A longer class name is cut to 15 characters, which does no harm: it still matches neither of
    // the two short names below.
    wchar_t className[16] = {};
    GetClassNameW(window, className, static_cast<int>(std::size(className)));
    if (lstrcmpiW(className, L"Edit") != 0 && lstrcmpiW(className, L"Button") != 0) {
        // Text that is already there is kept, so for these controls a second call with another
        // name changes nothing.
        if (GetWindowTextLengthW(window) == 0) {
            SetWindowTextW(window, wideOf(name).c_str());
        }
        return;
    }
    // Frees the name of an earlier call; setting the property over it would lose the only pointer
    // to that string.
    delete static_cast<std::wstring*>(RemovePropW(window, NameProperty));
    SetPropW(window, NameProperty, new std::wstring(wideOf(name)));
    // Comes after the property is set, so the procedure finds the name from its first request on.
    subclassWindow(window, NamedProcedure, namedProcedure);
}

} // namespace morvane
