// The script editor on a real X server: a new hot-key macro built from a Delay line and a
// Text line through their command dialogs, saved, and played by the running player when
// its hot key is pressed.
#include <algorithm>
#include <fstream>
#include <thread>

#include "editor_session.h"
#include "tests/support/macro_fixtures.h"
#include "tests/support/unpacked.h"
#include "window_manager_caught_up.h"
// Xlib's macros last.
#include "platform/x11/xlib_memory.h"
#include <X11/extensions/XInput2.h>

namespace tessaro::testing {
namespace {

constexpr int kCtrlAltJ = 153;
constexpr const char* kEditor = "Macro Scripting Editor  (GLOBAL)";

using ScriptEditorOnADesktop = EditorSession;

// The window is mapped and not iconic (WM_STATE Normal).
bool ShownNormal(Display* d, Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom state = XInternAtom(d, "WM_STATE", False);
    const bool normal =
        XGetWindowProperty(d, w, state, 0, 2, False, state, &type, &format, &n, &after, &data) == Success &&
        n >= 1 && reinterpret_cast<const long*>(data)[0] == NormalState;
    if (data) XFree(data);
    return normal;
}

TEST_F(ScriptEditorOnADesktop, ADelayAndATextLineSavedAsAHotKeyMacroPlayBack) {
    ASSERT_TRUE(MacrosOnKey(kCtrlAltJ).empty());

    ASSERT_NO_FATAL_FAILURE(AddMacroWithHotKey(XK_j));
    Press(keyboard_, XK_s, {XK_Alt_L});  // "&Scripting Editor"
    ASSERT_TRUE(WindowShown(kEditor)) << player_->Log();

    // The form has no minimise box; where the window manager draws one anyway, minimising
    // does not take the editor and the window under it off the screen.
    const Window editor = ClientWindowTitled(keyboard_, kEditor);
    XIconifyWindow(keyboard_, editor, DefaultScreen(keyboard_));
    XSync(keyboard_, False);
    ASSERT_TRUE(WindowManagerCaughtUp(keyboard_)) << "the window manager did not answer";
    EXPECT_TRUE(
        WaitFor([&] { return ShownNormal(keyboard_, editor) && ShownNormal(keyboard_, editor_); }, 5s));
    ASSERT_TRUE(WindowShown(kEditor)) << player_->Log();

    // The command list (Alt+M): the fourth command is the delay; "&Add" puts it at the end.
    Press(keyboard_, XK_m, {XK_Alt_L});
    Press(keyboard_, XK_Home);
    for (int i = 0; i < 3; ++i) Press(keyboard_, XK_Down);
    Press(keyboard_, XK_a, {XK_Alt_L});
    ASSERT_TRUE(WindowShown("Set Delay")) << player_->Log();
    Type("1");
    Press(keyboard_, XK_o, {XK_Alt_L});  // "&Ok"
    ASSERT_TRUE(WindowShown(kEditor));

    Press(keyboard_, XK_m, {XK_Alt_L});
    Press(keyboard_, XK_Home);  // the typed-text command
    Press(keyboard_, XK_a, {XK_Alt_L});
    ASSERT_TRUE(WindowShown("Enter Keystrokes")) << player_->Log();
    Type("hello");
    Press(keyboard_, XK_u, {XK_Alt_L});  // "&Update"
    ASSERT_TRUE(WindowShown(kEditor));

    Press(keyboard_, XK_v, {XK_Alt_L});  // "Sa&ve"
    ASSERT_TRUE(WaitFor([&] { return MacrosOnKey(kCtrlAltJ).size() == 1; }, 10s)) << player_->Log();
    const TMacroRecord rec = MacrosOnKey(kCtrlAltJ).front();
    EXPECT_EQ(Unpacked(rec.Scope), scGlobal);
    // The lines in their order: a one-second delay, then the text.
    EXPECT_EQ(GetMacroText(rec), "<DELAY:01.00>hello");

    ASSERT_TRUE(WaitFor([&] { return HotKeyGrabbed(keyboard_, XK_j, ControlMask | Mod1Mask); }, 10s))
        << player_->Log();
    ASSERT_TRUE(HotKeyTypes(XK_j, {XK_Control_L, XK_Alt_L}, "hello")) << target_->Typed() << player_->Log();
    // The delay line held the text back for its second.
    const auto first = std::find_if(target_->keys.begin(), target_->keys.end(), [&](const KeyTarget::Key& k) {
        return k.press && k.text == "h" && k.when >= pressedAt_;
    });
    ASSERT_NE(first, target_->keys.end());
    EXPECT_GE(first->when - pressedAt_, 900ms);
}

// The keys an XTEST client presses on the server, counted from a connection of its own; those
// of the test's own keyboard are counted too, so it is set to zero after them.
class XTestPresses {
public:
    explicit XTestPresses(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
        int event = 0, error = 0;
        if (!d_ || !XQueryExtension(d_, "XInputExtension", &opcode_, &event, &error)) return;
        unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {};
        XISetMask(mask, XI_RawKeyPress);
        XIEventMask em{XIAllMasterDevices, sizeof mask, mask};
        XISelectEvents(d_, DefaultRootWindow(d_), &em, 1);
        XSync(d_, False);
    }
    // The presses since the last Zero, once those sent through `keyboard` have all come.
    int Count(Display* keyboard) {
        XSync(keyboard, False);
        XSync(d_, False);
        while (XPending(d_) > 0) {
            XEvent ev;
            XNextEvent(d_, &ev);
            count_ += ev.type == GenericEvent && ev.xcookie.extension == opcode_;
        }
        return count_;
    }
    void Zero(Display* keyboard) {
        Count(keyboard);
        count_ = 0;
    }

private:
    win::x11::OwnedDisplay display_;
    Display* d_ = display_.get();
    int opcode_ = 0;
    int count_ = 0;
};

// The macros of the file are there before the player and its editor start.
class OwnWindowsOnADesktop : public EditorSession {
protected:
    void SetUp() override {
        SetUpSession();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const auto& [name, title] :
             {std::pair{"A Notes", "Notes"}, std::pair{"B Editor", "Tessaro Editor"}}) {
            TMacroRecord rec = TypingMacro(name, acWindowTitle, "abc<ENTER>", scWindow);
            rec.ScopeText = title;
            ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(file_), -1, rec).ok());
        }
        ASSERT_TRUE(ReadMacroRecords(win::FsPath::FromOs(file_), kMaxMacros, before_).ok());
        // Sorted by nickname: the first macro is the selected row.
        ASSERT_TRUE(win::WritePrivateProfileStrings("Misc", {{"Primary Sort", "213"}}, kSettingsFile));
        presses_ = std::make_unique<XTestPresses>(xvfb_.name());
        StartPlayer();
    }
    std::vector<TMacroRecord> before_;
    std::unique_ptr<XTestPresses> presses_;
};

TEST_F(OwnWindowsOnADesktop, WindowTitleMacrosNeverPlayIntoThePlayersOrTheEditorsOwnWindows) {
    // The editor's main window comes to the front, at its start and again.
    ToEditor();
    ASSERT_TRUE(WindowOwnerCaughtUp(keyboard_, static_cast<Window>(playerWindow_)));
    EXPECT_EQ(presses_->Count(keyboard_), 0) << player_->Log();
    // The script editor of the first macro names its window in the caption.
    constexpr const char* kNotesEditor = "Macro Scripting Editor  (Window Title: Notes)";
    MacrosMenu(XK_s);
    presses_->Zero(keyboard_);
    ASSERT_TRUE(WindowShown(kNotesEditor)) << player_->Log();
    ASSERT_TRUE(WindowOwnerCaughtUp(keyboard_, static_cast<Window>(playerWindow_)));
    EXPECT_EQ(presses_->Count(keyboard_), 0) << player_->Log();
    EXPECT_TRUE(ClientTitled(keyboard_, kNotesEditor));
    std::vector<TMacroRecord> after;
    ASSERT_TRUE(ReadMacroRecords(win::FsPath::FromOs(file_), kMaxMacros, after).ok());
    ASSERT_GE(after.size(), before_.size());
    for (std::size_t i = 0; i < before_.size(); ++i) {
        EXPECT_EQ(GetMacroText(after[i]), GetMacroText(before_[i]));
        EXPECT_EQ(after[i].LastModified, before_[i].LastModified);
    }
}

}  // namespace
}  // namespace tessaro::testing

namespace tessaro::testing {
namespace {

constexpr int kCtrlAltK = 154;

// A macro opened for editing while the player's `<MACDEL:` removes a macro before it: the
// file is renumbered under the open dialog, and Save must still write the macro opened.
class MacroRemovedWhileEditing : public EditorSession {
protected:
    void SetUp() override {
        SetUpSession();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const TMacroRecord& rec :
             {TypingMacro("Z one", acNone, "1"), TypingMacro("Z two", acNone, "2"),
              TypingMacro("Y other", acNone, "o"), TypingMacro("A edited", acNone, "e"),
              TypingMacro("K one", kCtrlAltJ, "<MACDEL:Z one>"),
              TypingMacro("K two", kCtrlAltK, "<MACDEL:Z two>")})
            ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(file_), -1, rec).ok());
        // Sorted by nickname: "A edited" is the selected row.
        ASSERT_TRUE(win::WritePrivateProfileStrings("Misc", {{"Primary Sort", "213"}}, kSettingsFile));
        ASSERT_NO_FATAL_FAILURE(BeforeThePlayer());
        StartPlayer();
    }
    // What a fixture of its own adds to the file and the settings.
    virtual void BeforeThePlayer() {}
    std::vector<std::string> Names() {
        std::vector<TMacroRecord> all;
        std::vector<std::string> names;
        if (ReadMacroRecords(win::FsPath::FromOs(file_), kMaxMacros, all).ok())
            for (const TMacroRecord& r : all) names.push_back(r.Nickname.str());
        return names;
    }
    std::size_t Count(const std::string& name) {
        const std::vector<std::string> names = Names();
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(MacroRemovedWhileEditing, SaveWritesTheMacroOpenedAfterThePlayerRemovedOneBeforeIt) {
    // The script editor, then the Modify dialog, each open on "A edited" while a hot key's
    // macro removes a macro that stands before it in the file.
    struct Round {
        KeySym menuItem;
        const char* window;
        KeySym hotKey;
        const char* removed;
        KeySym save;
    };
    for (const Round& round : {Round{XK_s, kEditor, XK_j, "Z one", XK_v},
                               Round{XK_d, "Modify Hot Key  (GLOBAL)", XK_k, "Z two", XK_u}}) {
        SCOPED_TRACE(round.window);
        ASSERT_TRUE(
            WaitFor([&] { return HotKeyGrabbed(keyboard_, round.hotKey, ControlMask | Mod1Mask); }, 10s))
            << player_->Log();
        MacrosMenu(round.menuItem);
        ASSERT_TRUE(WindowShown(round.window)) << player_->Log();
        PressWithModifiers(keyboard_, round.hotKey, {XK_Control_L, XK_Alt_L});
        ASSERT_TRUE(WaitFor([&] { return Count(round.removed) == 0; }, 10s)) << player_->Log();
        ASSERT_TRUE(WindowShown(round.window));
        Press(keyboard_, round.save, {XK_Alt_L});
        ASSERT_TRUE(WaitFor([&] { return !ClientTitled(keyboard_, round.window); }, 10s)) << player_->Log();
        // The editor writes as the dialog closes: on disk once it has caught up.
        ASSERT_TRUE(WindowOwnerCaughtUp(keyboard_, editor_));
        EXPECT_EQ(Count("A edited"), 1u) << ::testing::PrintToString(Names());
        EXPECT_EQ(Count("Y other"), 1u) << ::testing::PrintToString(Names());
        EXPECT_EQ(Count("K one"), 1u) << ::testing::PrintToString(Names());
        EXPECT_EQ(Count("K two"), 1u) << ::testing::PrintToString(Names());
    }
}

// The same file with the category panel shown and the category "Letters" (number 7).
class MacroRemovedWhileFiling : public MacroRemovedWhileEditing {
protected:
    void BeforeThePlayer() override {
        ASSERT_TRUE(
            win::WritePrivateProfileStrings("Main Window", {{"Show Category", "Yes"}}, kSettingsFile));
        std::ofstream(file_.substr(0, file_.size() - 4) + ".QTC", std::ios::binary) << "Letters\r\n7\r\n";
    }
    // The nicknames of the macros filed in category 7.
    std::vector<std::string> Letters() {
        std::vector<TMacroRecord> all;
        std::vector<std::string> names;
        if (ReadMacroRecords(win::FsPath::FromOs(file_), kMaxMacros, all).ok())
            for (const TMacroRecord& r : all)
                if (Unpacked(r.CategoryId) == 7) names.push_back(r.Nickname.str());
        return names;
    }
};

TEST_F(MacroRemovedWhileFiling, AddToCategoryFilesTheMacroChosenAfterThePlayerRemovedOneBeforeIt) {
    ASSERT_TRUE(WaitFor([&] { return HotKeyGrabbed(keyboard_, XK_j, ControlMask | Mod1Mask); }, 10s))
        << player_->Log();
    MacrosMenu(XK_t);  // "Add &To Category", on "A edited"
    ASSERT_TRUE(WindowShown("Categories")) << player_->Log();
    PressWithModifiers(keyboard_, XK_j, {XK_Control_L, XK_Alt_L});
    ASSERT_TRUE(WaitFor([&] { return Count("Z one") == 0; }, 10s)) << player_->Log();
    ASSERT_TRUE(WindowShown("Categories"));
    Press(keyboard_, XK_Return);  // "Letters", the one category
    ASSERT_TRUE(WaitFor([&] { return !ClientTitled(keyboard_, "Categories"); }, 10s)) << player_->Log();
    ASSERT_TRUE(WindowOwnerCaughtUp(keyboard_, editor_));
    EXPECT_EQ(Letters(), std::vector<std::string>{"A edited"}) << ::testing::PrintToString(Names());
}

}  // namespace
}  // namespace tessaro::testing
