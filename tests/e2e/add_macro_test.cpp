// Adding a macro in the editor on a real X server: the hot key is chosen by pressing it in
// the Add Macro dialog (the hook library reports it), the text is typed with a tab into the
// properties editor, and once updated the running player types it when the key is pressed.
// On a full disk the error box comes, and the focus goes back to the editor after it.
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "editor_session.h"
#include "tests/support/macro_fixtures.h"
#include "tests/support/unpacked.h"

namespace tessaro::testing {
namespace {

constexpr int kCtrlAltK = 154;
// Nickname -> icon button -> the checked scope -> keystrokes (the chooser is off for GLOBAL).
constexpr int kTabsToKeystrokes = 3;

using AddMacroOnADesktop = EditorSession;

TEST_F(AddMacroOnADesktop, AHotKeyPressedInTheDialogPlaysTheTextTypedWithATab) {
    ASSERT_TRUE(MacrosOnKey(kCtrlAltK).empty());
    ASSERT_FALSE(HotKeyGrabbed(keyboard_, XK_k, ControlMask | Mod1Mask));

    ASSERT_NO_FATAL_FAILURE(AddMacroWithHotKey(XK_k));
    Press(keyboard_, XK_e, {XK_Alt_L});  // "&Enter Directly"
    ASSERT_TRUE(WindowShown("Modify Hot Key  (GLOBAL)")) << player_->Log();

    Type("greeting");  // the nickname has the focus
    // On to the keystrokes box: past the icon button and the scope.
    for (int i = 0; i < kTabsToKeystrokes; ++i) Press(keyboard_, XK_Tab);
    Type("ab\tcd");
    Press(keyboard_, XK_u, {XK_Alt_L});  // "&Update"

    ASSERT_TRUE(WaitFor([&] { return MacrosOnKey(kCtrlAltK).size() == 1; }, 10s)) << player_->Log();
    const TMacroRecord rec = MacrosOnKey(kCtrlAltK).front();
    EXPECT_EQ(rec.Nickname.str(), "greeting");
    EXPECT_EQ(GetMacroText(rec), "ab<TAB>cd");
    EXPECT_EQ(Unpacked(rec.Scope), scGlobal);
    EXPECT_EQ(rec.Enabled, 1);

    ASSERT_TRUE(CtrlAltKGrabbed()) << player_->Log();
    EXPECT_TRUE(HotKeyTypes(XK_k, {XK_Control_L, XK_Alt_L}, "ab\tcd")) << target_->Typed() << player_->Log();
}

// A small file system of its own for the macro file with one macro, filled once the player
// has loaded it:
// mounting needs root, so elsewhere the test is skipped.
class EditorOnAFullDisk : public EditorSession {
protected:
    void SetUp() override {
        SetUpSession();
        if (IsSkipped() || HasFatalFailure()) return;
        disk_ = box_->file("disk");
        std::filesystem::create_directory(disk_);
        if (::geteuid() != 0 || ::mount("tmpfs", disk_.c_str(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "cannot mount a small file system here";
        mounted_ = true;
        file_ = disk_ + "/SESSION.QTM";
        ASSERT_TRUE(CreateEmptyMacroFile(win::FsPath::FromOs(file_)).ok());
        ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(file_), 1,
                                       TypingMacro("AAA hello", kCtrlAltK + 1, "hello"))
                        .ok());
        StartPlayer();
        if (HasFatalFailure()) return;
        std::ofstream filler(disk_ + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    void TearDown() override {
        EditorSession::TearDown();
        if (mounted_) ::umount2(disk_.c_str(), MNT_DETACH);
    }
    // Presses Return on each error box while one comes; how many came.
    int AnswerErrorBoxes() {
        int boxes = 0;
        while (boxes < 5 && WaitFor([&] { return FocusTitled("Error"); }, boxes == 0 ? 10s : 2s)) {
            ++boxes;
            Press(keyboard_, XK_Return);
        }
        return boxes;
    }

    std::string disk_;
    bool mounted_ = false;
};

TEST_F(EditorOnAFullDisk, AfterTheErrorBoxOfAnAddedMacroTheFocusIsBackInTheEditor) {
    ASSERT_NO_FATAL_FAILURE(AddMacroWithHotKey(XK_k));
    Press(keyboard_, XK_e, {XK_Alt_L});  // "&Enter Directly"
    ASSERT_TRUE(WindowShown("Modify Hot Key  (GLOBAL)")) << player_->Log();
    Type("full");
    for (int i = 0; i < kTabsToKeystrokes; ++i) Press(keyboard_, XK_Tab);
    Type("ab");
    Press(keyboard_, XK_u, {XK_Alt_L});  // "&Update"
    EXPECT_GE(AnswerErrorBoxes(), 1) << player_->Log();
    EXPECT_TRUE(WaitFor([&] { return FocusWithin(keyboard_, editor_); }, 5s)) << player_->Log();
    EXPECT_TRUE(MacrosOnKey(kCtrlAltK).empty());
}

TEST_F(EditorOnAFullDisk, ARemovalThatCannotBeWrittenIsToldOnceAndTheFocusIsBackInTheEditor) {
    MacrosMenu(XK_r);
    ASSERT_TRUE(WindowShown("Delete")) << player_->Log();
    Press(keyboard_, XK_Return);
    EXPECT_EQ(AnswerErrorBoxes(), 1) << player_->Log();
    EXPECT_TRUE(WaitFor([&] { return FocusWithin(keyboard_, editor_); }, 5s)) << player_->Log();
}

}  // namespace
}  // namespace tessaro::testing
