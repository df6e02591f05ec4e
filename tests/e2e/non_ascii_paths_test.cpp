// Folders and files whose names Windows-1252 cannot spell, or spells with other bytes than
// the file system: both programs work in them, find them again, and show them as named.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "macro/macro_file.h"
#include "platform/cp1252.h"
#include "protocol/mail_log.h"
#include "tests/support/macro_fixtures.h"
#include "tests/support/temp_dir.h"
// Xlib's macros last: they clash with names above.
#include "managed_desktop.h"
#include "editor_keys.h"
#include "gone_windows_quiet.h"
#include "typed_marker.h"

namespace tessaro::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kCtrlAltK = 154;

void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class NonAsciiPaths : public ManagedDesktop {
protected:
    NonAsciiPaths() : ManagedDesktop("1024x768x24") {}
    void SetUp() override {
        SetUpDesktop();
        if (!Ready()) return;
        OpenTarget("Typing Target", false);
    }
    void TearDown() override {
        StopWithEditor();
        ManagedDesktop::TearDown();
    }
    bool HotKeyTypes(const std::string& text) {
        if (!target_->Focus()) return false;
        const std::size_t before = target_->Typed().size();
        PressWithModifiers(keyboard_, XK_k, {XK_Control_L, XK_Alt_L});
        const bool typed =
            target_->WaitUntil([&] { return target_->Typed().find(text, before) != std::string::npos; }, 10s);
        TypedWhenCaughtUp(keyboard_, *target_);
        return typed;
    }
    // The window whose title, as the toolkit sets it in UTF-8, is `title`, once it has the focus.
    bool FocusedUtf8Title(const std::string& title) {
        const Atom name = XInternAtom(keyboard_, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(keyboard_, "UTF8_STRING", False);
        return WaitFor(
            [&] {
                Window focus = 0;
                int revert = 0;
                XGetInputFocus(keyboard_, &focus, &revert);
                for (Window w = focus; w != 0 && w != DefaultRootWindow(keyboard_);) {
                    Atom type = 0;
                    int format = 0;
                    unsigned long n = 0, after = 0;
                    unsigned char* data = nullptr;
                    const GoneWindowsQuiet quiet(keyboard_);
                    if (XGetWindowProperty(keyboard_, w, name, 0, 1024, False, utf8, &type, &format, &n,
                                           &after, &data) == Success &&
                        data) {
                        const std::string got(reinterpret_cast<char*>(data), n);
                        XFree(data);
                        if (got == title) return true;
                    }
                    Window root = 0, parent = 0, *children = nullptr;
                    unsigned int count = 0;
                    if (!XQueryTree(keyboard_, w, &root, &parent, &children, &count)) return false;
                    if (children) XFree(children);
                    w = parent;
                }
                return false;
            },
            10s);
    }
};

// $TESSARO_HOME under a Cyrillic and CJK folder: the player makes its macro file there with
// the system macros, the editor opens it with its category file beside it, a hot key plays,
// and the next start finds the same file from the settings, which hold no "?".
TEST_F(NonAsciiPaths, BothProgramsWorkInAFolderNamedInCyrillicAndCjk) {
    const std::string home = box_->file("\u0418\u0432\u0430\u043D \u65E5\u672C/data");
    ASSERT_TRUE(fs::create_directories(home));
    ::setenv("TESSARO_HOME", home.c_str(), 1);
    const std::string macros = home + "/TESRO.QTM";
    ASSERT_TRUE(CreateEmptyMacroFile(win::FsPath::FromOs(macros)).ok());
    ASSERT_TRUE(
        WriteMacroRecordAt(win::FsPath::FromOs(macros), -1, TypingMacro("Hello", kCtrlAltK, "hello")).ok());

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        StartWithEditor({"/EY"});
        ASSERT_TRUE(Ready());
        ASSERT_TRUE(CtrlAltKGrabbed()) << player_->Log();
        EXPECT_TRUE(WaitFor([&] { return fs::exists(home + "/TESRO.QTC"); }, 10s)) << player_->Log();
        ToEditor();  // shown: it takes the focus no more
        EXPECT_TRUE(HotKeyTypes("hello")) << player_->Log();
        EXPECT_GT(CountMacroRecords(win::FsPath::FromOs(macros)), 1);  // the system macros were added
        StopWithEditor();
        const std::string settings = Settings();
        EXPECT_EQ(settings.find('?'), std::string::npos) << settings;
        EXPECT_NE(settings.find("Current File=" + win::OsToCp1252(macros) + "\r\n"), std::string::npos)
            << settings;
    }
}

// A program folder whose path the settings cannot keep whole (a CJK character takes seven
// bytes there): the player says so for each default that does not fit and starts, and the
// settings it saves hold no cut path, which would name another file.
TEST_F(NonAsciiPaths, AProgramFolderTooLongForTheSettingsIsToldAndNoCutPathIsStored) {
    std::string name;
    for (int i = 0; i < 36; ++i) name += "\u65E5";
    const std::string home = box_->file(name);
    ASSERT_TRUE(fs::create_directories(home));
    ::setenv("TESSARO_HOME", home.c_str(), 1);
    player_ = std::make_unique<PlayerProcess>(*box_, std::vector<std::string>{"/EN"}, "player.log");
    ASSERT_TRUE(player_->started());
    const auto upOrBox = [&] {
        return WaitFor(
            [&] {
                return win::RunningInstanceWindow(kPlayerInstanceName) != 0 ||
                       ClientWindowTitled(keyboard_, "Error") != 0;
            },
            15s);
    };
    int boxes = 0;
    ASSERT_TRUE(upOrBox()) << player_->Log();
    while (win::RunningInstanceWindow(kPlayerInstanceName) == 0 && boxes < 10) {
        ASSERT_TRUE(AnswerBox(keyboard_, "Error", XK_Return)) << player_->Log();
        ++boxes;
        ASSERT_TRUE(upOrBox()) << player_->Log();
    }
    EXPECT_GE(boxes, 3) << player_->Log();  // the mail file, the mail log and the macro file
    StopWithEditor();
    const std::string settings = Settings();
    for (const char* key : {"Current File=", "EMail Path=", "EMail Log Path="})
        EXPECT_NE(settings.find(std::string("\r\n") + key + "\r\n"), std::string::npos) << key << settings;
}

// A macro file "Bücher.QTM" opens with its own "Bücher.QTC", and the sent-mail log in a
// folder named with é, € and «» is read and viewed.
TEST_F(NonAsciiPaths, TheCategoriesAndTheMailLogOfNonAsciiNamesAreRead) {
    const std::string macros = box_->file("B\u00FCcher.QTM");
    ASSERT_TRUE(CreateEmptyMacroFile(win::FsPath::FromOs(macros)).ok());
    const std::string categories = box_->file("B\u00FCcher.QTC");
    Put(categories, "Mail\r\n3\r\n");
    const std::string folder = box_->file("Jos\u00E9 \u20AC \u00AB\u00BB");
    ASSERT_TRUE(fs::create_directory(folder));
    const std::string log = folder + "/MAILLOG.TXT";
    SentMail mail;
    mail.to = {{"Ann", "ann@example.org"}};
    mail.subject = "Hello";
    Put(log, "logged\r\n");
    const TMailLogEntry entry = MakeMailLogEntry(mail, 45000.5, 0, 8);
    Put(MailIndexName(log), std::string(reinterpret_cast<const char*>(&entry), sizeof entry));
    Put(box_->file("TESRO.INI"), "[Misc]\r\nFirst Use=No\r\nEMail Log Path=" + win::OsToCp1252(log) + "\r\n");

    StartWithEditor({"/F" + macros, "/EY"});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(PickFromMenu(keyboard_, editor_, XK_o, XK_e));
    ASSERT_NE(FocusedBox(keyboard_, "E-Mail Options"), 0u) << player_->Log();
    PressWithModifiers(keyboard_, XK_v, {XK_Alt_L});
    ASSERT_TRUE(FocusedUtf8Title("Sent E-Mail Log (" + log + ")")) << player_->Log();
    PressWithModifiers(keyboard_, XK_v, {XK_Alt_L});
    EXPECT_NE(FocusedBox(keyboard_, "E-Mail Message"), 0u) << player_->Log();

    EXPECT_EQ(ReadText(categories), "Mail\r\n3\r\n");
    for (const auto& e : fs::directory_iterator(box_->dir()))
        EXPECT_TRUE(win::IsUtf8(e.path().filename().string())) << e.path();
}

}  // namespace
}  // namespace tessaro::testing
