// The editor's hot-key fields with the real player routing the keys: the key pressed in a
// field stays the choice when a button or another field is clicked.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "editor/explorer/explorer_actions.h"
#include "editor/explorer/main_win.h"
#include "editor/explorer/tools/system_keys_dialog.h"
#include "editor/wizard/t_quick_wiz.h"
#include "foundation/settings.h"
#include "hook/master_block.h"
#include "hook/qtmhook.h"
#include "macro/macro_file.h"
#include "platform/message_box.h"
#include "platform/window_control.h"
#include "protocol/hotkey_codes.h"
#include "protocol/hotkey_names.h"
#include "tests/support/qt_app.h"
// Xlib's macros last.
#include "tests/e2e/editor_session.h"
#include "tests/e2e/player_process.h"
#include "tests/e2e/held_input.h"
#include "tests/e2e/hooked_player.h"
#include "tests/e2e/program_desk.h"
#include "tests/support/unpacked.h"

namespace tessaro::testing {
namespace {

using namespace std::chrono_literals;

// A click is reported by the player's hook, if at all, as a message of its own; nothing the
// player sends after it reaches the fields without changing them, so a report that should
// not come is given this long.
constexpr int kLateReportMs = 300;

// The server is the program's own: this program's Qt stays connected to it until exit.
class HotKeyFieldsOnADesktop : public ProgramDesk {
protected:
    // An 800x600 screen of 24-bit colour with the macro file WIZARD.QTM, which both the player and
    // the editor open below.
    HotKeyFieldsOnADesktop() : ProgramDesk("800x600x24", "WIZARD.QTM", false) {}
};

TEST_F(HotKeyFieldsOnADesktop, ClicksOnButtonsAndOtherFieldsAreNotTakenForTheChosenKey) {
    // Paired with the same call at the end, so the test starts and finishes with the hook detached
    // from this process.
    hook::DetachMaster();
    // The settings are changed (not on first use, the test's file as the first recent file) and
    // saved before either program is started.
    TConfigRecord config;
    LoadAllSettings(config, box_->platform().windowControl().Screen());
    config.FirstUse = false;
    config.RecentFiles[0] = file_;
    SaveAllSettings(config);
    // The player is started on the test's file; a result of 0 from WaitForHookedPlayer means no
    // hooked player window was found, and the player's log then explains why.
    PlayerProcess player(*box_, {"/F" + file_, "/EN"}, "player.log");
    const std::uint64_t playerWindow = WaitForHookedPlayer(player);
    ASSERT_NE(playerWindow, 0u) << player.Log();

    EnsureQtApplication();  // on the private server: the sandbox chose xcb
    // Every message box is recorded and answered with its first button, so none blocks the test;
    // the end of the test expects none at all.
    std::vector<win::MessageBoxCall> boxes;
    win::ScopedMessageBoxHandler answer([&](const win::MessageBoxCall& call) {
        boxes.push_back(call);
        return win::FirstButton(call.buttons);
    });
    TGlobData glob{};
    // The player's window number is handed to the editor after /RH.
    auto editor =
        std::make_unique<TMainWin>(box_->platform(), config, glob,
                                   std::vector<std::string>{"-PWV", "/RH" + std::to_string(playerWindow)});
    editor->show();

    // The code for Ctrl+Alt+K is also the row of that key in the wizard's key list, as the check
    // after the click shows; a negative code means the key has none.
    const int chosen = hook::HotKeyCodeForKey('K', hook::kModCtrl | hook::kModAlt);
    ASSERT_GE(chosen, 0);
    bool driven = false;
    // DoQuickWiz does not return until the wizard closes, so the wizard is driven from a timer
    // inside its event loop; until the wizard is the active modal widget, this retries every 10
    // ms.
    std::function<void()> whenUp = [&] {
        auto* wiz = qobject_cast<TQuickWiz*>(QApplication::activeModalWidget());
        if (wiz == nullptr) return QTimer::singleShot(10, whenUp);
        driven = true;
        // A failed ASSERT returns from the lambda, and the guard still rejects the wizard, so
        // DoQuickWiz returns.
        const auto finish = qScopeGuard([&] { wiz->reject(); });
        wiz->findChild<QPlainTextEdit*>("P14MyMemo")->setPlainText("Kind regards");
        // At most five presses of Next are allowed to reach page 3.
        for (int i = 0; i < 5 && wiz->CurrentPage() != 3; ++i) wiz->NextButtonClick();
        ASSERT_EQ(wiz->CurrentPage(), 3);
        // X delivers the pressed keys to the active window, so the wizard must be active first.
        wiz->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return wiz->isActiveWindow(); }, 5000));
        auto* entry = wiz->findChild<QLineEdit*>("P3HotKeyEntry");
        auto* list = wiz->findChild<QListWidget*>("P3KeyList");
        ASSERT_TRUE(entry && list);
        entry->setFocus();
        // Keys are only sent once the shared state marks a second window as on and its unpacked id
        // is the wizard's window.
        const auto id = static_cast<std::uint32_t>(wiz->winId());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return SharedGlob().SecWndOn == 1 && Unpacked(SharedGlob().SecWnd) == id; }, 5000));

        PressHeld(keyboard_, XK_k, {XK_Control_L, XK_Alt_L});
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return entry->text() == QString::fromStdString(HotKeyNames(chosen)); }, 5000))
            << entry->text().toStdString() << player.Log();

        // The click is made with real input at the centre of Next, in screen coordinates.
        ClickHeld(keyboard_, wiz->NextButton->mapToGlobal(wiz->NextButton->rect().center()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return wiz->CurrentPage() != 3; }, 5000)) << player.Log();
        // Any late report of the click gets time to arrive and change the fields before they are
        // checked.
        QTest::qWait(kLateReportMs);
        EXPECT_EQ(list->currentRow(), chosen) << HotKeyNames(list->currentRow());
        EXPECT_EQ(entry->text().toStdString(), HotKeyNames(chosen));
        EXPECT_EQ(SharedGlob().SecWndOn, 0) << "the keys went back to the player";
    };
    QTimer::singleShot(0, whenUp);
    editor->DoQuickWiz(1);
    EXPECT_TRUE(driven);

    // "System Hot Keys": a click from one field into another stores the click in neither.
    int capture = 0, activate = 0;
    // Macros are numbered from 1 to MacroCount. Among the system macros, scope text "2" marks the
    // capture macro and "1" the activate macro; if several match, the last one wins.
    for (int m = 1; m <= glob.MacroCount; ++m) {
        if (glob.Scope[m] != scSystem) continue;
        if (glob.ScopeText[m].view() == "2") capture = m;
        if (glob.ScopeText[m].view() == "1") activate = m;
    }
    ASSERT_TRUE(capture && activate);
    // The activate macro's key before the dialog opens; the click must leave it unchanged.
    const int activateKey = glob.ActivationCode[activate];
    const int picked = hook::HotKeyCodeForKey('J', hook::kModCtrl | hook::kModAlt);
    // ReverseSort turns the capture macro's number into its row in the editor's list.
    editor->Logic().SelectRow(editor->Logic().ReverseSort(capture));
    bool keysDriven = false;
    std::function<void()> keysUp = [&] {
        auto* keys = qobject_cast<TSystemKeys*>(QApplication::activeModalWidget());
        if (keys == nullptr) return QTimer::singleShot(10, keysUp);
        keysDriven = true;
        // The OK button closes the dialog itself, so the guard only rejects the dialog when an
        // assertion left it open.
        const auto close = qScopeGuard([&] {
            if (keys->isVisible()) keys->reject();
        });
        keys->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return keys->isActiveWindow(); }, 5000));
        // Field 2 gets the new key and field 1 is only clicked into, matching the scope texts "2"
        // and "1" found above.
        QLineEdit* startCapture = keys->Fields[2];
        QLineEdit* activateEditor = keys->Fields[1];
        const auto id = static_cast<std::uint32_t>(keys->winId());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return SharedGlob().SecWndOn == 1 && Unpacked(SharedGlob().SecWnd) == id; }, 5000));
        PressHeld(keyboard_, XK_j, {XK_Control_L, XK_Alt_L});
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return startCapture->text() == QString::fromStdString(HotKeyNames(picked)); }, 5000))
            << startCapture->text().toStdString() << player.Log();

        ClickHeld(keyboard_, activateEditor->mapToGlobal(activateEditor->rect().center()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return keys->FocusedSlot() == 1; }, 5000));
        QTest::qWait(kLateReportMs);
        EXPECT_EQ(activateEditor->text().toStdString(), HotKeyNames(activateKey));
        EXPECT_EQ(startCapture->text().toStdString(), HotKeyNames(picked));

        auto* ok = keys->findChild<QPushButton*>("OkButton");
        ClickHeld(keyboard_, ok->mapToGlobal(ok->rect().center()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !keys->isVisible(); }, 5000));
    };
    QTimer::singleShot(0, keysUp);
    editor->Run(ExplorerAction::ChangeActivation);
    EXPECT_TRUE(keysDriven);
    // The records are read back from the file on disk, so the check covers what the dialog saved
    // and not just what it showed.
    TMacroRecord stored{};
    ASSERT_TRUE(ReadMacroRecordAt(win::FsPath::FromOs(file_), capture, stored).ok());
    EXPECT_EQ(Unpacked(stored.ActivationCode), picked) << HotKeyNames(stored.ActivationCode);
    ASSERT_TRUE(ReadMacroRecordAt(win::FsPath::FromOs(file_), activate, stored).ok());
    EXPECT_EQ(Unpacked(stored.ActivationCode), activateKey) << HotKeyNames(stored.ActivationCode);
    // The message after << is only evaluated when the check fails, so front() is never called on
    // an empty vector.
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    // The editor is destroyed before the player is stopped. A zero exit code on SIGTERM means the
    // player stopped cleanly.
    editor.reset();
    EXPECT_EQ(player.Stop(SIGTERM), 0) << player.Log();
    hook::DetachMaster();
}

}  // namespace
}  // namespace tessaro::testing
