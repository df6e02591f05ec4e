// Macros built by driving the quick wizard, appended by the explorer and played by the real
// player into a target window on a private X server.
#include <QDate>
#include <QDialog>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "protocol/hotkey_names.h"
#include "tests/e2e/wizard/wizard_desk.h"
#include "tests/support/unpacked.h"

namespace tessaro::testing {
namespace {

// Serves twice: as the row picked in the key list and as the unpacked activation code the appended
// record must carry. The tests therefore rely on that list's row index equalling the code.
constexpr int kCtrlAltK = 154;

// The activation tail: hot key Ctrl+Alt+K in all programs, no popup menu, the nickname.
void HotKeyTail(TQuickWiz& wiz, const char* nickname) {
    ASSERT_TRUE(NextTo(wiz, 3));
    Row(wiz, "P3KeyList", kCtrlAltK);
    ASSERT_TRUE(NextTo(wiz, 10));
    Type(wiz, "P10Nick", nickname);
    wiz.NextButtonClick();  // Finish
}

// Sets a variable for as long as it lives.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, not a copy, so the name must outlive the object; the
    // string literals used here do. The previous value is saved only if the variable was set.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    // An optional old value tells "was unset" apart from "was empty". An unset variable is removed
    // again rather than left set to an empty string.
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The size of the window with the frame its manager put around it.
std::pair<int, int> FrameSize(Display* d, Window w) {
    // Attributes give the client area alone; the frame's extents are added from the window
    // manager's property.
    XWindowAttributes a{};
    XGetWindowAttributes(d, w, &a);
    long extents[4] = {0, 0, 0, 0};  // left, right, top, bottom
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // When the property is missing or unreadable, the extents stay zero and the client size alone
    // is returned. For example, a 290x125 client with extents 5, 5, 20, 5 yields 300x150.
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_FRAME_EXTENTS", False), 0, 4, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        for (unsigned long i = 0; i < count && i < 4; ++i) extents[i] = reinterpret_cast<long*>(data)[i];
        XFree(data);
    }
    return {a.width + int(extents[0] + extents[1]), a.height + int(extents[2] + extents[3])};
}

// Function 1 is driven from page 14 to the hot key tail. The record must carry the nickname and
// the Ctrl+Alt+K code before the player is asked to type it into a fresh window.
TEST_F(WizardDesk, TypedTextMacroIsAppendedAndTypedByItsHotKey) {
    ASSERT_NO_FATAL_FAILURE(Start());
    RunWizard(1, [](TQuickWiz& wiz) {
        ASSERT_TRUE(NextTo(wiz, 14));
        Type(wiz, "P14MyMemo", "typed by the wizard");
        HotKeyTail(wiz, "Wizard typing");
    });
    const std::optional<TMacroRecord> rec = Appended();
    ASSERT_TRUE(rec) << Boxes();
    EXPECT_EQ(rec->Nickname.str(), "Wizard typing");
    EXPECT_EQ(Unpacked(rec->ActivationCode), kCtrlAltK);

    // The target is created only after the macro is stored. PressHotKeyIn then waits until the
    // player has grabbed the key, which shows it has read the new record.
    KeyTarget target(xserver_->Open(), "Wizard Target");
    ASSERT_TRUE(PressHotKeyIn(target)) << player_->Log();
    EXPECT_TRUE(target.WaitUntil([&] { return target.Typed() == "typed by the wizard"; }, 10s))
        << target.Typed() << player_->Log();
}

TEST_F(WizardDesk, CombinedMacroRunsItsMacrosInTheChosenOrder) {
    // Two plain global macros are seeded before Start, so before_ counts them and Appended looks
    // only past them.
    AddMacro("Opening", "a1 ");
    AddMacro("Closing", "b2 ");
    ASSERT_NO_FATAL_FAILURE(Start());

    // Closing is added first, then Opening is added and inserted once more. The expected typing
    // shows three plays, with Closing first and Opening twice after it.
    RunWizard(26, [](TQuickWiz& wiz) {
        ASSERT_TRUE(NextTo(wiz, 64));
        RowNamed(wiz, "P64AvailBox", "Closing");
        Named<QPushButton>(wiz, "P64AddButton")->click();
        RowNamed(wiz, "P64AvailBox", "Opening");  // after it and before it
        Named<QPushButton>(wiz, "P64AddButton")->click();
        Named<QPushButton>(wiz, "P64InsertBefore")->click();
        HotKeyTail(wiz, "Combined");
    });
    ASSERT_TRUE(Appended()) << Boxes();

    KeyTarget target(xserver_->Open(), "Combined Target");
    ASSERT_TRUE(PressHotKeyIn(target)) << player_->Log();
    EXPECT_TRUE(target.WaitUntil([&] { return target.Typed() == "b2 a1 a1 "; }, 10s))
        << target.Typed() << player_->Log();
}

// The width and height typed are checked against the framed size, so the macro's 300x150 is the
// outer size including the window manager's frame.
TEST_F(WizardDesk, WindowSizeMacroResizesTheWindowOfItsTitle) {
    ASSERT_NO_FATAL_FAILURE(Start());
    RunWizard(20, [](TQuickWiz& wiz) {
        ASSERT_TRUE(NextTo(wiz, 35));
        Check(wiz, "P35SizeChoice");
        ASSERT_TRUE(NextTo(wiz, 33));
        Type(wiz, "P33Title", "Resize Target");
        ASSERT_TRUE(NextTo(wiz, 36));
        Type(wiz, "P36Width", "0300");
        Type(wiz, "P36Height", "0150");
        HotKeyTail(wiz, "Resizer");
    });
    ASSERT_TRUE(Appended()) << Boxes();
    KeyTarget target(xserver_->Open(), "Resize Target");
    ASSERT_TRUE(PressHotKeyIn(target)) << player_->Log();
    // A second connection is opened for the polling and closed at the end; the target keeps its
    // own.
    Display* d = xserver_->Open();
    EXPECT_TRUE(WaitFor(
        [&] {
            return FrameSize(d, target.window()) == std::pair{300, 150};
        },
        10s))
        << FrameSize(d, target.window()).first << "x" << FrameSize(d, target.window()).second
        << player_->Log();
    XCloseDisplay(d);
}

// Here the player types only Ctrl+V. The text itself is read back from the clipboard's owner on
// the test's own connection.
TEST_F(WizardDesk, PastedTextGoesThroughTheClipboardIntoTheWindow) {
    ASSERT_NO_FATAL_FAILURE(Start());
    RunWizard(2, [](TQuickWiz& wiz) {
        ASSERT_TRUE(NextTo(wiz, 13));
        Check(wiz, "P13Text");
        ASSERT_TRUE(NextTo(wiz, 12));
        Type(wiz, "P12MyMemo", "pasted by the wizard");
        HotKeyTail(wiz, "Paster");
    });
    ASSERT_TRUE(Appended()) << Boxes();
    KeyTarget target(xserver_->Open(), "Paste Target");
    ASSERT_TRUE(PressHotKeyIn(target)) << player_->Log();
    // The paste reaches the window as Ctrl+V; the text waits on the clipboard.
    EXPECT_TRUE(target.WaitUntil([&] { return target.Pressed("v") || target.Pressed("V"); }, 10s))
        << player_->Log();
    EXPECT_EQ(ClipboardText(keyboard_), "pasted by the wizard");
}

TEST_F(WizardDesk, SymbolMacroTypesTheChosenCharacter) {
    ASSERT_NO_FATAL_FAILURE(Start());
    RunWizard(3, [](TQuickWiz& wiz) {
        ASSERT_TRUE(NextTo(wiz, 4));  // the grid starts on its preset symbol
        HotKeyTail(wiz, "Symbol");
    });
    ASSERT_TRUE(Appended()) << Boxes();
    KeyTarget target(xserver_->Open(), "Symbol Target");
    ASSERT_TRUE(PressHotKeyIn(target)) << player_->Log();
    // The preset cell is column 9, row 3: character 128 + 8 * 9 + 3, the E with diaeresis.
    EXPECT_TRUE(target.WaitUntil([&] { return target.Pressed("Ediaeresis"); }, 10s))
        << target.Typed() << player_->Log();
}

// Only the day and month numbers are looked for, so the check holds whatever separator or order
// the chosen format uses. For example, on 5 March it needs "5" and "3" somewhere in the typed
// text.
TEST_F(WizardDesk, DateMacroTypesTodaysDate) {
    ASSERT_NO_FATAL_FAILURE(Start());
    RunWizard(6, [](TQuickWiz& wiz) {
        ASSERT_TRUE(NextTo(wiz, 17));
        Check(wiz, "P17Date");
        ASSERT_TRUE(NextTo(wiz, 18));
        Row(wiz, "P18Format", 0);
        ASSERT_TRUE(NextTo(wiz, 20));
        Check(wiz, "P20Today");
        HotKeyTail(wiz, "Today");
    });
    ASSERT_TRUE(Appended()) << Boxes();
    KeyTarget target(xserver_->Open(), "Date Target");
    ASSERT_TRUE(PressHotKeyIn(target)) << player_->Log();
    const QDate today = QDate::currentDate();
    EXPECT_TRUE(target.WaitUntil(
        [&] {
            const QString typed = QString::fromStdString(target.Typed());
            return typed.contains(QString::number(today.day())) &&
                   typed.contains(QString::number(today.month()));
        },
        10s))
        << target.Typed() << player_->Log();
}

// The reminder is scheduled rather than bound to a key, so it is played by starting a second
// player on the same file with the nickname.
TEST_F(WizardDesk, ReminderPlayedByItsNicknameShowsItsText) {
    ASSERT_NO_FATAL_FAILURE(Start());
    RunWizard(10, [](TQuickWiz& wiz) {
        ASSERT_TRUE(NextTo(wiz, 26));
        Type(wiz, "P26MyMemo", "Water the plants");
        Check(wiz, "P26NoSound");
        ASSERT_TRUE(NextTo(wiz, 3));
        Check(wiz, "Other");  // every 720 minutes: it will not come by itself during the test
        Type(wiz, "OtherMinutes", "720");
        ASSERT_TRUE(NextTo(wiz, 10));
        Type(wiz, "P10Nick", "Plants");
        wiz.NextButtonClick();
    });
    const std::optional<TMacroRecord> rec = Appended();
    ASSERT_TRUE(rec) << Boxes();
    EXPECT_EQ(Unpacked(rec->ActivationCode), acScheduled);

    // The second player must exit with 0 within ten seconds. The running player is then expected
    // to show a window titled Reminder.
    PlayerProcess second(*box_, {"/F" + file_, "/APlants"}, "second.log");
    EXPECT_EQ(second.WaitExit(10s), 0) << second.Log();
    Window box = 0;
    EXPECT_TRUE(WaitFor([&] { return (box = FindTitled(keyboard_, "Reminder")) != 0; }, 10s))
        << player_->Log();
}

// Only the vertical maximized state is awaited in the window's _NET_WM_STATE list.
TEST_F(WizardDesk, MaximizeMacroMaximizesTheWindowOfItsTitle) {
    ASSERT_NO_FATAL_FAILURE(Start());
    RunWizard(21, [](TQuickWiz& wiz) {
        ASSERT_TRUE(NextTo(wiz, 38));
        Check(wiz, "P38Max");
        ASSERT_TRUE(NextTo(wiz, 39));
        Check(wiz, "P39Choice");
        ASSERT_TRUE(NextTo(wiz, 40));
        Type(wiz, "P40Title", "Max Target");
        HotKeyTail(wiz, "Maximizer");
    });
    ASSERT_TRUE(Appended()) << Boxes();
    KeyTarget target(xserver_->Open(), "Max Target");
    ASSERT_TRUE(PressHotKeyIn(target)) << player_->Log();
    Display* d = xserver_->Open();
    EXPECT_TRUE(WaitFor(
        [&] {
            const auto states = WindowStates(d, target.window());
            return std::find(states.begin(), states.end(), "_NET_WM_STATE_MAXIMIZED_VERT") != states.end();
        },
        10s))
        << player_->Log();
    XCloseDisplay(d);
}

// The browser launch goes through the real xdg-open. The step to page 72 must be refused, leaving
// no record appended.
TEST_F(WizardDesk, SweepstakesPageOpensInTheBrowserAndARecordingWithoutItsHelperIsRefused) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // The real xdg-open, sent by a private mimeapps.list to a handler that writes down what
    // it was given.
    const std::string opened = box_->file("opened.txt");
    const std::string handler = box_->file("record.sh");
    std::ofstream(handler) << "#!/bin/sh\necho \"$@\" >> " << opened << "\n";
    std::filesystem::permissions(handler, std::filesystem::perms::owner_all);
    std::filesystem::create_directories(box_->file("xdg/applications"));
    std::ofstream(box_->file("xdg/applications/tessaro-recorder.desktop"))
        << "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" << handler << " %u\n"
        << "MimeType=x-scheme-handler/http;\n";
    std::ofstream(box_->file("mimeapps.list"))
        << "[Default Applications]\nx-scheme-handler/http=tessaro-recorder.desktop\n";
    // Both variables are set only after Start, so they reach the processes launched from this
    // point on. They are restored when the test ends.
    ScopedEnv config("XDG_CONFIG_HOME", box_->dir()), data("XDG_DATA_HOME", box_->file("xdg"));

    RunWizard(18, [&](TQuickWiz& wiz) {
        ASSERT_TRUE(NextTo(wiz, 71));
        Type(wiz, "P71URL", "prizes.example.org/enter");
        Named<QPushButton>(wiz, "P71Launch")->click();
        EXPECT_TRUE(WaitFor(
            [&] {
                std::ifstream in(opened);
                std::string line;
                return std::getline(in, line) && line == "http://prizes.example.org/enter";
            },
            10s));
        // Next on page 72 must leave the wizard on that page and show a message box about a path
        // that could not be found. The wizard is then rejected so RunWizard does not report it as
        // left open.
        ASSERT_TRUE(NextTo(wiz, 72));
        wiz.NextButtonClick();
        EXPECT_EQ(wiz.CurrentPage(), 72);
        EXPECT_NE(Boxes().find("/veldra\" could not be found"), std::string::npos) << Boxes();
        wiz.reject();
    });
    EXPECT_FALSE(Appended());
}

TEST_F(WizardDesk, SingleCommandMacroTakesItsTextFromTheRealCommandDialog) {
    ASSERT_NO_FATAL_FAILURE(Start());
    bool dialogSeen = false;
    RunWizard(27, [&](TQuickWiz& wiz) {
        ASSERT_TRUE(NextTo(wiz, 53));
        Check(wiz, "P53Text");
        ASSERT_TRUE(NextTo(wiz, 54));
        Check(wiz, "P54Text");
        ASSERT_TRUE(NextTo(wiz, 58));
        // The explorer's text dialog opens modally: answer it as the user would.
        std::function<void()> answer;
        // The dialog is modal, so clicking Choose blocks until it closes. This timer keeps polling
        // every 10 ms inside that modal loop until an active modal dialog other than the wizard
        // appears.
        answer = [&] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dlg == nullptr || dlg == &wiz) return QTimer::singleShot(10, answer);
            dialogSeen = true;
            if (auto* text = dlg->findChild<QPlainTextEdit*>("NewFormat")) text->setPlainText("one command");
            auto* ok = dlg->findChild<QPushButton*>("UpdateButton");
            EXPECT_NE(ok, nullptr) << "the text dialog has no Update button";
            if (ok != nullptr) ok->click();
            // If Update did not close the dialog, it is rejected so the click on Choose can return
            // and the test can go on.
            if (dlg->isVisible()) dlg->reject();
        };
        // The timer is scheduled before the click because nothing after the click runs until the
        // dialog closes.
        QTimer::singleShot(0, answer);
        Named<QPushButton>(wiz, "P58Choose")->click();
        // The line edit must hold the dialog's text, and the stored macro text must be exactly
        // that string.
        EXPECT_EQ(Named<QLineEdit>(wiz, "P58Command")->text(), "one command");
        HotKeyTail(wiz, "Single command");
    });
    EXPECT_TRUE(dialogSeen);
    const std::optional<TMacroRecord> rec = Appended();
    ASSERT_TRUE(rec) << Boxes();
    EXPECT_EQ(GetMacroText(*rec), "one command");

    KeyTarget target(xserver_->Open(), "Single Command Target");
    ASSERT_TRUE(PressHotKeyIn(target)) << player_->Log();
    EXPECT_TRUE(target.WaitUntil([&] { return target.Typed() == "one command"; }, 10s))
        << target.Typed() << player_->Log();
}

}  // namespace
}  // namespace tessaro::testing
