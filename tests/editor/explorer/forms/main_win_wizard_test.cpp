// The quick wizard from the main window: its buttons, its menu and the first-use set-up
// open the real wizard under the macro file's rules.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "tests/editor/explorer/forms/main_win_fixture.h"
#include "editor/explorer/main_win.h"
#include "editor/model/macro_forms/build_menu.h"
#include "editor/wizard/t_quick_wiz.h"
#include "foundation/ras.h"
#include "foundation/settings.h"
#include "foundation/sync_record.h"
#include "macro/macro_file.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "protocol/window_messages.h"
#include "tests/support/unpacked.h"

namespace tessaro {
namespace {

// Runs `act` on the wizard once it is up.
void WhenWizard(std::function<void(TQuickWiz&)> act) { testing::WhenModal<TQuickWiz>(std::move(act)); }

// Each test gets its own "mww" sandbox and a window opened with no arguments. Tests that change
// settings call Open again so that a window is built with those settings.
class MainWinWizard : public testing::MainWinFixture {
protected:
    void SetUp() override {
        SetUpSandbox("mww");
        Open();
    }
    void Open() {
        // The old window is destroyed before the new one is built, so two windows never exist at
        // the same time.
        window.reset();
        window = std::make_unique<TMainWin>(platform, config, glob, std::vector<std::string>{});
    }
    size_t Records() { return All().size(); }
    // Reads at most kMaxMacros records from the file on disk each time it is called. Both helpers
    // therefore report what was saved, not what the window holds in memory.
    std::vector<TMacroRecord> All() {
        std::vector<TMacroRecord> out;
        ReadMacroRecords(win::FsPath::FromOs(file), kMaxMacros, out);
        return out;
    }
    // Answers a typing wizard (bypassing page 1): text, a free hot key, global, the nickname;
    // `menu` ticks the popup menu of that nickname on page 9.
    static void TypeTextWizard(TQuickWiz& w, const char* menu, int hotKey = 300) {
        auto* memo = new QPlainTextEdit(w.Panel(14));  // the text page's own group is not linked here
        memo->setObjectName("P14MyMemo");
        memo->setPlainText("Hello there");
        // Two Next clicks lead from the text page to the page holding P3KeyList.
        w.NextButtonClick();
        w.NextButtonClick();
        // The row number becomes the hot key. With the default 300, the finished-wizard test
        // expects an ActivationCode of 300.
        w.Control<QListWidget>("P3KeyList")->setCurrentRow(hotKey);
        w.NextButtonClick();
        w.NextButtonClick();
        // When no menu is asked for, the same four clicks must already reach page 10.
        if (menu) {
            EXPECT_EQ(w.CurrentPage(), 9);
            w.Control<QRadioButton>("P9AddYes")->setChecked(true);
            auto* list = w.Control<QListWidget>("P9PopupList");
            // When no item matches, value(0) gives null, so nothing stays selected.
            list->setCurrentItem(list->findItems(menu, Qt::MatchExactly).value(0));
            w.NextButtonClick();
        }
        EXPECT_EQ(w.CurrentPage(), 10);
        w.Control<QLineEdit>("P10Nick")->setText("Greeting");
        w.NextButtonClick();  // Finish
    }
    // A popup menu of `items` macros (the system macros) at the end of the file.
    int AddMenu(const char* nickname, int items) {
        // The new record's 1-based position, one past the last. With 5 records the menu goes at 6,
        // and callers index All() with n - 1.
        const int n = static_cast<int>(Records()) + 1;
        TMacroRecord menu{};
        menu.Nickname = nickname;
        menu.Scope = scPopupMenu;
        menu.ActivationCode = 200;
        menu.Enabled = 1;
        PopupMenu m;
        // Items cycle through 1 to 5: i = 0 gives 1, i = 4 gives 5 and i = 5 gives 1 again.
        for (int i = 0; i < items; ++i) m.items.push_back(static_cast<std::uint16_t>(1 + i % 5));
        WritePopupMenu(menu, m);
        EXPECT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(file), n, menu).ok());
        return n;
    }
};

// The dial-up wizard too opens without the dial-up service: it may build a hang-up.
TEST_F(MainWinWizard, EachButtonOpensItsWizardAndCancelAddsNothing) {
    // Points the dial-up loader at a library that does not exist, so every wizard below opens with
    // the service missing.
    RasLoadLibrary("/nonexistent/libnm.so.0");
    const size_t before = Records();
    for (QAbstractButton* button : window->WizardButtons()) {
        QString caption;
        // Registered before the click, because the click runs the wizard modally and returns only
        // after it is cancelled.
        WhenWizard([&caption](TQuickWiz& wizard) {
            caption = wizard.windowTitle();
            wizard.CancelButton->click();
        });
        button->click();
        EXPECT_TRUE(caption.startsWith("Quick Wizard: ")) << button->objectName().toStdString();
    }
    EXPECT_EQ(Records(), before);
    // texts holds the message texts shown during the test. None of them may be the placeholder
    // message.
    for (const std::string& t : texts) EXPECT_NE(t, "This command is not available yet.");
}

TEST_F(MainWinWizard, AFinishedWizardAppendsItsMacroAndCountsItOnce) {
    // With the first screen bypassed, TypeTextWizard starts on the text page.
    config.BypassWizardScreen = true;
    const size_t before = Records();
    // The count before the wizard runs. The new macro must become number count + 1 and also end up
    // selected.
    const int count = glob.MacroCount;
    WhenWizard([](TQuickWiz& w) { TypeTextWizard(w, nullptr); });
    window->DoQuickWiz(1);
    ASSERT_EQ(Records(), before + 1);
    const TMacroRecord added = All().back();
    EXPECT_EQ(added.Nickname.str(), "Greeting");
    EXPECT_EQ(Unpacked(added.ActivationCode), 300);
    EXPECT_EQ(Unpacked(added.Scope), scGlobal);
    EXPECT_EQ(GetMacroText(added), "Hello there");
    EXPECT_EQ(Unpacked(glob.MacroCount), count + 1);
    EXPECT_EQ(window->Logic().SelectedMacro(), count + 1);
}

// The capture wizard's recording holds the network lock until it ends; the end gives it
// back once, so the change counts once and no lock taken meanwhile by another user is dropped.
TEST_F(MainWinWizard, ACaptureWizardGivesTheLockBackOnceAtTheRecordingsEnd) {
    config.BypassWizardScreen = true;
    // Network mode on and automatic sync off. Open rebuilds the window so that it runs with these
    // settings.
    config.NetworkMode = true;
    config.AutoSync = false;
    Open();
    // The lock file is the macro file with its last three characters replaced by "MAS", for
    // example "work.QTM" gives "work.MAS".
    const std::string lockFile = file.substr(0, file.size() - 3) + "MAS";
    TSyncRecord before{};
    ReadSyncRecord(win::FsPath::FromOs(lockFile), before);
    WhenWizard([](TQuickWiz& w) {
        // At most 40 Next clicks, filling page 3, page 10 and page 62 when each comes up. A wizard
        // still visible after that is cancelled, so the test cannot hang.
        for (int i = 0; i < 40 && w.isVisible(); ++i) {
            if (w.CurrentPage() == 3) w.Control<QListWidget>("P3KeyList")->setCurrentRow(302);
            if (w.CurrentPage() == 10) w.Control<QLineEdit>("P10Nick")->setText("Recorded");
            if (w.CurrentPage() == 62 && w.Control<QListWidget>("P62ProgList")->count() == 0) {
                w.Control<QListWidget>("P62ProgList")->addItem("Somewhere");  // no windows offscreen
                w.Control<QListWidget>("P62ProgList")->setCurrentRow(0);
            }
            w.NextButtonClick();
        }
        if (w.isVisible()) w.CancelButton->click();
    });
    window->DoQuickWiz(7);
    // Stops here if no recording started, since the capture messages below would then mean
    // nothing.
    ASSERT_EQ(glob.CaptureOn, 1) << "the recording runs";
    TSyncRecord recording{};
    ReadSyncRecord(win::FsPath::FromOs(lockFile), recording);
    EXPECT_EQ(Unpacked(recording.State), kSyncInUse) << "held while the macro is recorded";
    // The change count stays as it was while the lock is only held.
    EXPECT_EQ(Unpacked(recording.ChangeCount), Unpacked(before.ChangeCount));

    // The window's native handle, used as the target for the platform's message calls.
    const auto self = static_cast<win::HWND>(window->winId());
    const std::uint32_t macro = glob.CaptureMacro;
    // Each character of "keys" is sent as a capture message carrying the macro number, followed by
    // the end-of-capture message.
    for (unsigned char c : std::string("keys"))
        platform.messages().SendMessage(self, WM_CAPTURE_CHAR, macro, c);
    platform.messages().SendMessage(self, WM_CAPTURE_DONE, macro, 0);
    EXPECT_NE(GetMacroText(All().back()).find("keys"), std::string::npos) << "the recording is the macro";
    TSyncRecord after{};
    ReadSyncRecord(win::FsPath::FromOs(lockFile), after);
    EXPECT_EQ(Unpacked(after.State), kSyncReleased);
    EXPECT_EQ(Unpacked(after.ChangeCount), Unpacked(before.ChangeCount) + 1) << "one change, counted once";
}

TEST_F(MainWinWizard, TheNewMacroJoinsThePopupMenuUnlessItIsFull) {
    config.BypassWizardScreen = true;
    // A menu of 3 items and one already at kMaxMenuItems. Both values are 1-based record
    // positions, and the window is reopened so that it reads these menus.
    const int letters = AddMenu("Letters", 3);
    const int full = AddMenu("Full", kMaxMenuItems);
    Open();
    WhenWizard([](TQuickWiz& w) { TypeTextWizard(w, "Letters"); });
    window->DoQuickWiz(1);
    const int added = glob.MacroCount;
    // The position is turned into an index. The menu grows from 3 to 4 items, and the last item is
    // the new macro's number.
    PopupMenu menu = ReadPopupMenu(All()[static_cast<size_t>(letters - 1)], glob.MacroCount);
    ASSERT_EQ(menu.items.size(), 4u);
    EXPECT_EQ(menu.items.back(), added);

    // Key 301, so the second macro does not take the first one's 300.
    WhenWizard([](TQuickWiz& w) { TypeTextWizard(w, "Full", 301); });
    window->DoQuickWiz(1);
    EXPECT_EQ(Unpacked(glob.MacroCount), added + 1);  // the macro is saved all the same
    EXPECT_EQ(texts.back(), "This macro could not be added to the menu as the menu is already full.");
    menu = ReadPopupMenu(All()[static_cast<size_t>(full - 1)], glob.MacroCount);
    EXPECT_EQ(menu.items.size(), static_cast<size_t>(kMaxMenuItems));
}

// Cancels each further wizard as it comes up, keeping its caption.
// Each run's wizard lives on the stack, so a new one may reuse the old one's address: the
// guarded pointer tells them apart.
void CancelFollowUps(std::vector<QString>& captions, size_t expected, QPointer<TQuickWiz> previous,
                     int polls = 500) {
    // Polls every 10 ms, up to 500 times. A modal wizard other than the previous one is recorded
    // and cancelled, and then becomes the previous one for the next poll.
    QTimer::singleShot(10, [&captions, expected, previous, polls] {
        auto* w = qobject_cast<TQuickWiz*>(QApplication::activeModalWidget());
        if (w && w != previous) {
            captions.push_back(w->windowTitle());
            w->CancelButton->click();
        }
        if (w && w == previous && polls == 0) w->CancelButton->click();  // stuck: give up, the test fails
        // Stops once the expected number of captions is in or the polls run out.
        if (captions.size() < expected && polls > 0)
            CancelFollowUps(captions, expected, w ? QPointer<TQuickWiz>(w) : previous, polls - 1);
    });
}

TEST_F(MainWinWizard, FirstTimeSetupShowsEachChosenNoticeAndItsWizardInOrder) {
    std::vector<QString> captions;
    WhenWizard([&captions](TQuickWiz& w) {
        // Print is ticked before Date. The check below expects the Date notice first, so the order
        // comes from the wizard and not from the order in which the boxes were made.
        for (const char* chosen : {"P69Print", "P69Date"}) {
            auto* box = new QCheckBox(w.Panel(69));  // the first-use pages' own group is not linked here
            box->setObjectName(chosen);
            box->setChecked(true);
        }
        // A port value of 25 on page 74, for a follow-up that may ask for it.
        auto* port = new QLineEdit("25", w.Panel(74));
        port->setObjectName("P74Port");
        // At most 10 Next clicks to reach page 69.
        for (int i = 0; i < 10 && w.CurrentPage() != 69; ++i) w.NextButtonClick();
        EXPECT_EQ(w.CurrentPage(), 69);
        // Started before Finish, because Finish runs the follow-up wizards modally and does not
        // return until they close.
        CancelFollowUps(captions, 2, QPointer<TQuickWiz>(&w));
        w.NextButtonClick();  // Finish
    });
    window->DoFirstTime();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2],
              "This next wizard will allow you to type a date and/or time into a program.");
    EXPECT_EQ(texts.back(), "This next wizard will allow you to choose a default Windows printer.");
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0], "Quick Wizard: Type Date or Time");
    EXPECT_EQ(captions[1], "Quick Wizard: Set Default Printer");
}

TEST_F(MainWinWizard, FiveHundredMacrosAreRefusedBeforeTheWizardOpens) {
    // The count is already at the limit, so DoQuickWiz must refuse before any wizard appears.
    glob.MacroCount = kMaxMacros;
    bool opened = false, checked = false;
    // Fires after 300 ms. If a wizard had opened and were blocking, this closes it and records
    // that it was open.
    QTimer::singleShot(300, [&] {
        checked = true;
        if (auto* w = QApplication::activeModalWidget()) {
            opened = true;
            w->close();
        }
    });
    window->DoQuickWiz(1);
    while (!checked) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_FALSE(opened);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "Maximum number of hot keys has been reached.  A macro cannot be added.");
}

TEST_F(MainWinWizard, FirstTimeSetupRunsTheFirstUseWizardAndNothingMoreWhenCancelled) {
    QString caption;
    int page = 0;
    WhenWizard([&](TQuickWiz& wizard) {
        caption = wizard.windowTitle();
        page = wizard.CurrentPage();
        wizard.CancelButton->click();
    });
    window->Run(ExplorerAction::FirstTimeSetup);
    EXPECT_EQ(caption, "Quick Wizard: Set Up The Program For The First Time");
    // The first-use wizard starts on page 65.
    EXPECT_EQ(page, 65);
    // Cancelling must stop the sequence before any follow-up notice is shown.
    for (const std::string& t : texts) EXPECT_EQ(t.find("This next wizard"), std::string::npos) << t;
}

}  // namespace
}  // namespace tessaro
