// The popup-menu, combined-macro and sweepstakes pages inside the real wizard form.
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "editor/model/wizard/sweep_pages.h"
#include "editor/wizard/t_quick_wiz.h"
#include "macro/capture_file.h"
#include "platform/messages.h"
#include "tests/editor/wizard/wizard_form_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_for.h"

namespace tessaro {
namespace {

using testing::WizardFormTest;

// Adds the pages' macros through AddMacro and gives each one a nickname, keyed by the number
// AddMacro returns, for the pages to list.
class MiscFlow : public WizardFormTest {
protected:
    void AddNamed(const char* nickname, std::uint16_t scope) {
        config->MacroNicknames[AddMacro(scope, 5)] = nickname;
    }
};

TEST_F(MiscFlow, PopupMenuPagesAskForMacrosAndSetTheActivationTheMenuNeeds) {
    AddNamed("One", scGlobal);
    // Both a global macro and a window macro appear in the menu page's list.
    AddNamed("Two", scWindow);
    auto form = Open(25);
    ASSERT_TRUE(NextTo(*form, 50));
    auto* list = form->Control<QListWidget>("P50Macros");
    ASSERT_EQ(list->count(), 2);
    // Next with nothing selected is refused and the form stays on page 50.
    form->NextButtonClick();
    EXPECT_EQ(form->CurrentPage(), 50);
    EXPECT_EQ(LastText(), "No macros have been selected for the menu. Please correct.");
    list->item(1)->setSelected(true);
    ASSERT_TRUE(NextTo(*form, 52));
    // Two Backs from page 52 return to page 50, and the list is neither refilled nor reselected.
    form->BackButtonClick();
    form->BackButtonClick();
    EXPECT_EQ(form->CurrentPage(), 50);
    EXPECT_TRUE(list->item(1)->isSelected());  // revisiting keeps the choice
    EXPECT_EQ(list->count(), 2);
    // The menu pages check the hot key and global choices themselves, because the menu needs that
    // activation.
    EXPECT_TRUE(form->Snapshot().Checked("P2HotKey"));
    EXPECT_TRUE(form->Snapshot().Checked("P7Global"));
}

TEST_F(MiscFlow, CombinedMacroNeedsALineBeforeTheWizardMovesOn) {
    AddNamed("Sign", scGlobal);
    auto form = Open(26);
    ASSERT_TRUE(NextTo(*form, 64));
    // An empty new list refuses Next and keeps the page.
    form->NextButtonClick();
    EXPECT_EQ(form->CurrentPage(), 64);
    EXPECT_EQ(LastText(), "No macro commands have been moved over to form the new macro.");
    form->Control<QListWidget>("P64AvailBox")->setCurrentRow(0);
    form->Control<QPushButton>("P64AddButton")->click();
    // The added line shows the macro's nickname.
    EXPECT_EQ(form->Snapshot().Items("P64NewBox"), std::vector<std::string>{"Sign"});
    form->NextButtonClick();
    EXPECT_EQ(form->CurrentPage(), 2);
}

TEST_F(MiscFlow, SweepstakesRecordingKeepsTheWizardRunningAndReturnsAfterThePage) {
    auto form = Open(18);
    ASSERT_TRUE(NextTo(*form, 72));
    form->NextButtonClick();  // no helper: refused, the page stays
    EXPECT_EQ(form->CurrentPage(), 72);
    EXPECT_NE(LastText().find("could not be found"), std::string::npos) << LastText();

    // The helper script writes its second argument, the window number, to a file that the test
    // reads back.
    testing::WriteScript(wizard::SweepHelperPath(dir), "echo \"$2\" > \"" + dir + "/window\"");
    form->NextButtonClick();
    EXPECT_EQ(form->CurrentPage(), 2);
    // The wizard is minimized for the recording but stays visible, and it has already moved on to
    // page 2.
    EXPECT_TRUE(form->isMinimized());
    EXPECT_TRUE(form->isVisible());  // the modal wizard goes on
    const std::string window = testing::FirstLineWithin(dir + "/window");
    ASSERT_FALSE(window.empty());
    // The helper's window number is used as the target of the recording messages.
    const auto hwnd = static_cast<win::HWND>(std::stoul(window));
    // One character is sent with 0x403, then 0x404 ends the recording, which restores the form.
    platform.messages().SendMessage(hwnd, 0x403, 1000, 'w');
    platform.messages().SendMessage(hwnd, 0x404, 0, 0);
    // Lets the form's restore take effect before it is checked.
    QApplication::processEvents();
    EXPECT_FALSE(form->isMinimized());
    EXPECT_EQ(form->CurrentPage(), 2);  // showing again does not restart the wizard
    // The capture file ends up holding the one character sent.
    EXPECT_EQ(testing::ReadText(CaptureFilePath(win::FsPath::FromOs(dir)).Os()), "w");
}

TEST_F(MiscFlow, CancellingDuringTheRecordingReleasesTheCapture) {
    // This helper exits at once and sends nothing, so the capture stays on until the form is
    // cancelled.
    testing::WriteScript(wizard::SweepHelperPath(dir), "exit 0");
    auto form = Open(18);
    ASSERT_TRUE(NextTo(*form, 72));
    form->NextButtonClick();
    // Unary plus gives the field's value as a plain number for the comparison.
    ASSERT_EQ(+glob->CaptureOn, 1);
    // Cancelling mid-recording must turn off both the capture and its window.
    form->reject();
    EXPECT_EQ(+glob->CaptureOn, 0);
    EXPECT_EQ(+glob->CapWndOn, 0);
}

}  // namespace
}  // namespace tessaro
