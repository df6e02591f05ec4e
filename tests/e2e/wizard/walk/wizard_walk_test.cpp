// Every wizard function walked once through the real wizard to the macro file, the editor
// on the desktop beside the real player: the first-use set-up with the wizards it chains,
// then the others from the Quick Wizards tab. Each macro's text is compared with the text
// the function's answers call for, and all of them are printed side by side.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "editor/explorer/quick_wizard_table.h"
#include "editor/model/wizard/wizard_functions.h"
#include "foundation/ras.h"
#include "macro/capture_file.h"
#include "platform/paths.h"
#include "platform/messages.h"
#include "protocol/window_messages.h"
#include "widgets/page_control.h"
#include "tests/editor/wizard/wizard_seen.h"
#include "tests/editor/wizard/wizard_walk.h"
#include "tests/support/print_server.h"
#include "tests/e2e/shared_glob.h"
// Xlib's macros last.
#include "tests/e2e/wizard/wizard_desk.h"
#include "tests/e2e/editor_desk.h"
#include "tests/e2e/hot_key_press.h"

namespace tessaro::testing {
namespace {

// The walk of one function: its own answers by page, and the text they call for.
struct FunctionWalk {
    // The wizard's function number. DriveShownWizard checks it against the function of the wizard
    // that actually came up, so a wrong order in a list below shows as a failure there.
    int function;
    // The answers keyed by page number. The walk's hand looks up each page it reaches and runs the
    // answer only when the page is in the map; other pages get nothing from this walk.
    std::map<int, std::function<void(TQuickWiz&)>> answers;
    // Called only after the walk, by `record`, so it can use values found during the walk, such as
    // `drive` for function 8 or `openingNumber` for function 25.
    std::function<std::string()> want;
    // Where the macro deliberately differs from the function's own text, that text and why.
    std::string printed{}, why{};
};

// A list row chosen by its text, by hand.
void ClickRowNamed(TQuickWiz& form, const char* list, const QString& text) {
    // ASSERTs in this void helper return only from the helper; the caller goes on unless it checks
    // for fatal failures.
    auto* box = Find<QListWidget>(form, list);
    ASSERT_NE(box, nullptr);
    // Prefix match: "Tab" picks a row whose text starts with Tab, and the first item found is the
    // one clicked.
    const auto found = box->findItems(text, Qt::MatchStartsWith);
    ASSERT_FALSE(found.isEmpty()) << list << ": " << text.toStdString();
    HeldClickRow(box, box->row(found.front()));
}

// Control characters and bytes above 127 as \xNN, so a text prints on one line.
std::string Shown(const std::string& text) {
    std::ostringstream out;
    for (unsigned char c : text) {
        // Both ends are escaped, DEL (0x7f) included. The password of function 12 then prints as
        // \x89\x90. setw covers only the next output, and std::dec restores decimal for what
        // follows.
        if (c < 0x20 || c >= 0x7f)
            out << "\\x" << std::hex << std::setw(2) << std::setfill('0') << int(c) << std::dec;
        else
            out << c;
    }
    return out.str();
}

// Drives each wizard the editor opens from a 20 ms timer, using a queue of expected walks. Page
// faults are collected in `faults_` and asserted only at the end of a test.
class WizardWalk : public WizardDesk {
protected:
    // The real xcb platform, so the window manager frames the wizard and the frame checks in
    // DriveShownWizard see real geometry.
    const char* QtPlatform() const override { return "xcb"; }

    void SetUp() override {
        WizardDesk::SetUp();
        // A skipped base set-up leaves no sandbox, so nothing below may run.
        if (IsSkipped()) return;
        // Filled in the order of WalkPlaces' members as they are used below: folder, text, bitmap,
        // video, wave, document, program.
        places_ = {box_->dir(),
                   box_->file("note.txt"),
                   box_->file("sky.bmp"),
                   box_->file("clip.avi"),
                   box_->file("bell.wav"),
                   box_->file("letter.txt"),
                   box_->file("bin/tool")};
        // Made before the files are written, because the program path lies inside bin; the stream
        // for bin/tool could not open without it.
        std::filesystem::create_directories(box_->file("bin"));
        // Each file gets the single byte "x", so the wizards' path pages find existing, non-empty
        // files.
        for (const std::string& f :
             {places_.text, places_.bitmap, places_.video, places_.wave, places_.document, places_.program})
            std::ofstream(f) << "x";
        // The sweepstakes helper stands beside the program, notes what it was given and
        // stays as long as the note does.
        helperArgs_ = box_->file("helper.txt");
        // The script writes its arguments to helper.txt and then loops until that file is removed.
        // RecordSweepstakes reads the arguments and deletes the file to let the helper end.
        WriteHelper("echo \"$@\" > " + helperArgs_ + "\nwhile [ -e " + helperArgs_ +
                    " ]; do sleep 0.1; done");
        ::setenv("FAKE_NM_CONNECTIONS", "Work Dial:gsm:alice", 1);
        // The environment variable is set first so the fake library offers one connection, "Work
        // Dial" with user alice. Function 12's expected text "<DIAL:<NAME:alice>...Work Dial>"
        // depends on it.
        ASSERT_TRUE(RasLoadLibrary(std::string(TESSARO_TEST_BIN_DIR) + "/libfake_nm.so"));
    }
    void TearDown() override {
        // Removing the note ends a helper still looping. This is guarded because a skipped set-up
        // made no sandbox.
        if (box_) std::filesystem::remove(helperArgs_);
        WizardDesk::TearDown();
        // Unloaded after the base tear-down, so the editor is gone before the fake library goes.
        RasFreeLibrary();
        ::unsetenv("FAKE_NM_CONNECTIONS");
    }

    void WriteHelper(const std::string& body) {
        // The helper file is named "veldra" in the sandbox, beside the program. A second call
        // overwrites it, as the exit-0 run of the sweepstakes test does.
        const std::string helper = box_->file("veldra");
        std::ofstream(helper) << "#!/bin/sh\n" << body << "\n";
        // Read, write and run for the owner only; every other permission bit is cleared.
        std::filesystem::permissions(helper, std::filesystem::perms::owner_all);
    }

    // Walks each wizard the explorer opens, in the order given, as soon as it is up.
    void DriveWizards(std::deque<const FunctionWalk*> walks) {
        // While the timer runs, a call only replaces the queue, so the timeout is connected once
        // per run of the timer.
        queue_ = std::move(walks);
        if (poll_.isActive()) return;
        poll_.setInterval(20);
        QObject::connect(&poll_, &QTimer::timeout, [this] { DriveShownWizard(); });
        poll_.start();
    }
    void DriveShownWizard() {
        // Only a modal TQuickWiz counts. Other modal dialogs, such as the text dialog of function
        // 27, are left to their own answerers.
        auto* wiz = qobject_cast<TQuickWiz*>(QApplication::activeModalWidget());
        // WalkToFinish runs events, so the timer fires again inside a walk. `busy_` stops a nested
        // walk, and the "walked" property stops a wizard being walked twice.
        if (busy_ || !wiz || wiz->property("walked").toBool() || !wiz->isVisible()) return;
        wiz->setProperty("walked", true);
        busy_ = true;
        // A hand clicks once the window is up on the desktop and has the focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(wiz)) << "function " << wiz->WizardFunction();
        // An unqueued wizard is still rejected below, so it cannot block the ones that follow.
        if (queue_.empty()) {
            ADD_FAILURE() << "an unexpected wizard, function " << wiz->WizardFunction();
        } else {
            const FunctionWalk* walk = queue_.front();
            queue_.pop_front();
            // Walks are taken strictly in queue order; a wizard of another function here means the
            // editor chained them in a different order.
            EXPECT_EQ(wiz->WizardFunction(), walk->function);
            // The first callback gives the page its answers. The second checks the page after
            // pending events are handled.
            Walk hand{
                [walk](TQuickWiz& form, int page) {
                    if (auto it = walk->answers.find(page); it != walk->answers.end()) it->second(form);
                },
                [this](TQuickWiz& form, int page) {
                    QApplication::processEvents();
                    // Framed by the window manager from its first page on: the whole of it
                    // inside the screen, centred.
                    if (form.CurrentIndex() > 1) {
                        const QRect frame = form.frameGeometry(), screen = form.screen()->geometry();
                        if (!screen.contains(frame) ||
                            std::abs(frame.center().x() - screen.center().x()) > 1 ||
                            std::abs(frame.center().y() - screen.center().y()) > 1)
                            faults_.push_back("function " + std::to_string(form.WizardFunction()) +
                                              ", page " + std::to_string(page) + ": the frame lies at " +
                                              std::to_string(frame.x()) + "," + std::to_string(frame.y()) +
                                              " " + std::to_string(frame.width()) + "x" +
                                              std::to_string(frame.height()));
                    }
                    // Faults are gathered, not asserted, so one walk reports every page at once
                    // and the last line of the main test prints them all.
                    for (const std::string& fault : PageFaults(form, page))
                        faults_.push_back("function " + std::to_string(form.WizardFunction()) + ": " + fault);
                }};
            if (!WalkToFinish(*wiz, places_, hand))
                ADD_FAILURE() << "function " << walk->function << " stopped on page " << wiz->CurrentPage()
                              << Boxes();
        }
        // A wizard left open after a failed walk is closed, so the next queued one can become the
        // active modal widget.
        if (wiz->isVisible()) wiz->reject();
        busy_ = false;
    }

    // The Quick Wizards tab and the function's button on it, each clicked by hand.
    void FromTheTab(int function) {
        // The tab is found by its text, mnemonic ampersand included, and then clicked at its
        // centre like a user.
        auto* tabs = editor_->Pages();
        const int tab = [&] {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i) == "&Quick Wizards") return i;
            return -1;
        }();
        ASSERT_GE(tab, 0);
        HeldClick(tabs->tabBar(), tabs->tabBar()->tabRect(tab).center());
        const char* name = nullptr;
        // When several buttons share a function, the last one listed wins.
        for (const QuickWizardButton& b : QuickWizardButtons())
            if (b.function == function) name = b.name;
        ASSERT_NE(name, nullptr) << function;
        auto* button = editor_->findChild<QToolButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        // A hidden button would take the click without opening a wizard, and the test would only
        // see "did not come up".
        ASSERT_TRUE(button->isVisible()) << name;
        HeldClick(button);
    }

    // The macro record `n` of the file (1-based), if there is one.
    std::optional<TMacroRecord> Record(int n) {
        TMacroRecord rec{};
        // Numbers run from 1 to the count. Beyond the count, or when reading fails, the result is
        // nothing rather than an empty record.
        if (n > CountMacroRecords(win::FsPath::FromOs(file_)) ||
            !ReadMacroRecordAt(win::FsPath::FromOs(file_), n, rec).ok())
            return std::nullopt;
        return rec;
    }

    // The number of the macro of that nickname in the file, 0 when there is none.
    int MacroNumber(const std::string& nickname) {
        // The file is re-counted on each pass. The first macro with that nickname wins, and 0
        // stands for none.
        for (int n = 1; n <= CountMacroRecords(win::FsPath::FromOs(file_)); ++n)
            if (auto rec = Record(n); rec && rec->Nickname.str() == nickname) return n;
        return 0;
    }

    // The sandbox paths the walks type into path pages and compare in the expected texts.
    WalkPlaces places_;
    std::string helperArgs_;
    // The walks still expected, front first; each is popped as its wizard comes up.
    std::deque<const FunctionWalk*> queue_;
    QTimer poll_;
    bool busy_ = false;
    // Collected page and frame faults, compared with an empty list at the end of the main test.
    std::vector<std::string> faults_;
};

// The recording of the sweepstakes function: typed into a window of the desktop while the
// wizard waits minimised, ended by the message its helper was told to send, as `messages`
// carries it.
void RecordSweepstakes(TQuickWiz& form, win::Messages& messages, Display* keyboard,
                       const std::string& helperArgs, KeyTarget& target, const std::string& typed) {
    std::string args;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            std::ifstream in(helperArgs);
            // A prefix test: the helper's line must begin "QJX ", followed by the window number.
            return std::getline(in, args) && args.rfind("QJX ", 0) == 0;
        },
        10000))
        << "the helper was not started";
    // The typed keys must reach the target window; the player records them while the wizard waits
    // minimised.
    ASSERT_TRUE(target.Focus());
    TypeAscii(keyboard, typed, std::chrono::milliseconds(60));
    // The player reports each recorded key to the wizard, which writes it to the capture
    // file; the helper's message comes after the last of them.
    const std::string capture = CaptureFilePath(win::FsPath::FromOs(win::ProgramDirectory())).Os();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The whole capture file is reread on each poll, in binary, until the typed text
            // appears in it.
            std::ifstream in(capture, std::ios::binary);
            const std::string got{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            return got.find(typed) != std::string::npos;
        },
        10000))
        << "the recording lacks \"" << typed << "\"; the window got \"" << target.Typed() << "\"";
    // Skips "QJX " and reads the window number, e.g. "QJX 4194305" gives window 4194305. A line
    // without a number throws.
    const auto window = static_cast<win::HWND>(std::stoull(args.substr(4)));
    // Posts the message the helper was told to send, ending the recording as the helper would.
    messages.PostMessage(window, WM_CAPTURE_DONE, 0, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isVisible() && !form.isMinimized(); }, 10000))
        << "the wizard did not come back";
    // Deleting the note lets the helper's loop end.
    std::filesystem::remove(helperArgs);  // the helper may go
}

// First the user brings the wizard back while the helper still runs, as a task list would;
// then a helper ends at once. Either ends the recording, for the player too.
TEST_F(WizardWalk, SweepstakesRecordingEndsWithItsHelperOrWhenTheUserBringsTheWizardBack) {
    // A fatal failure in Start ends the test here.
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const bool helperStays : {true, false}) {
        // The second pass rewrites the helper to exit at once, so the recording must end with its
        // helper.
        if (!helperStays) WriteHelper("exit 0");
        RunWizard(18, [&](TQuickWiz& wiz) {
            // Page 72 is reached first; the next click starts the recording on page 2.
            ASSERT_TRUE(NextTo(wiz, 72));
            wiz.NextButtonClick();
            ASSERT_EQ(wiz.CurrentPage(), 2);
            if (helperStays) {
                // With the looping helper, the note proves the helper runs; the wizard must have
                // minimised itself.
                ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(helperArgs_); }, 10000));
                ASSERT_TRUE(wiz.isMinimized());
                // Activating the minimised wizard by its X window is the user bringing it back.
                Activate(keyboard_, static_cast<Window>(wiz.winId()));
            }
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    // Both the editor's own record and the shared record must show capture off, so
                    // the player stops recording too.
                    return wiz.isVisible() && !wiz.isMinimized() && wiz.isActiveWindow() &&
                           glob_.CaptureOn == 0 && glob_.CapWndOn == 0 && SharedGlob().CaptureOn == 0;
                },
                10000))
                << (helperStays ? "the wizard came back recording" : "the recording outlived its helper");
            wiz.reject();
        });
    }
}

TEST_F(WizardWalk, EveryFunctionWritesItsMacroTextToTheFile) {
    // Added before the start, so functions 25 and 26 find "Opening" in their lists.
    AddMacro("Opening", "a1 ");
    // The two printers offered by the print server; function 14 chooses "Office".
    PrintServer printers(box_->file("cups"), {"Office", "Lab"});
    ASSERT_TRUE(printers.ready()) << "no print server could be started here";
    ASSERT_NO_FATAL_FAILURE(Start());
    // A window of its own on the server. Functions 7 and 18 type into it, and function 7 picks it
    // from its program list.
    KeyTarget target(xserver_->Open(), "Capture Target");
    ASSERT_TRUE(target.ok());
    const WalkPlaces& p = places_;
    // Set while function 8 is on page 6 and read afterwards by its expected text.
    std::string drive;  // the local drive page 6 offers first
    int openingNumber = 0;

    // The order must match the chain the first-use set-up opens, as DriveWizards checks each
    // function in turn.
    const std::vector<FunctionWalk> firstUse = {
        {28,
         {{69,
           [](TQuickWiz& f) {
               // Each box ticks one follow-up wizard: the nine boxes match the nine entries after
               // function 28.
               for (const char* box : {"P69Name", "P69Date", "P69Dial", "P69SendEMail", "P69Net", "P69Logoff",
                                       "P69CD", "P69Mute", "P69Print"})
                   Click(f, box);
           }}},
         [] { return std::string(); }},
        {1,
         {{14,
           [](TQuickWiz& f) {
               // Function 1's expected text is the memo followed by the Tab key: "Walker
               // Smith<TAB>".
               TypeInto(f, "P14MyMemo", "Walker Smith");
               Click(f, "P14Keystrokes");
               ClickRowNamed(f, "P14KeyList", "Tab");
               Click(f, "P14Ok");
           }}},
         [] { return std::string("Walker Smith<TAB>"); }},
        {6,
         {{20,
           [](TQuickWiz& f) {
               // Five days in the past is written with three digits, as {NP005}.
               Click(f, "P20Past");
               TypeInto(f, "P20Days", "5");
           }}},
         // The first formats of their lists.
         [] { return std::string("<MM/DD/YY{NP005}> <hh:mm{N}>"); }},
        {12,
         {{28,
           [](TQuickWiz& f) {
               Click(f, "P28Retrieve");
               TypeInto(f, "P28Password", "pw");
           }}},
         // "pw" stored substituted: 112 + 25, 119 + 25.
         [] { return std::string("<DIAL:<NAME:alice><PASS:\x89\x90>Work Dial>"); }},
        {29,
         {{76,
           [](TQuickWiz& f) {
               TypeInto(f, "P76Person", "Bob");
               TypeInto(f, "P76Address", "bob@example.com");
           }},
          {83, [](TQuickWiz& f) { TypeInto(f, "P83Memo", "Hi"); }}},
         [] {
             return std::string(
                 "<EMAIL:RNR1TOBob|bob@example.com;\x01S1Hi\x01No Subject\x01"
                 "A1>");
         }},
        {8,
         {{6, [&drive](
                  TQuickWiz& f) { drive = Find<QComboBox>(f, "P6DriveBox")->currentText().toStdString(); }}},
         [&drive] { return "<NWTPS:<NAME:><PASS:>" + drive + "//server/share>"; }},
        {9, {}, [] { return std::string("<LOGOFF>"); }},
        {15,
         {{42,
           [](TQuickWiz& f) {
               // Track 3 is written with two digits, as 03.
               Click(f, "P42GoTo");
               TypeInto(f, "P42Track", "3");
           }}},
         [] { return std::string("<CDGOTO:03>"); }},
        {17, {{43, [](TQuickWiz& f) { Click(f, "P43Audio"); }}}, [] { return std::string("<AUDMUTE>"); }},
        {14,
         {{15, [](TQuickWiz& f) { ClickRowNamed(f, "P15SettingBox", "Office"); }}},
         [] { return std::string("<DEFPRT:Office>"); }},
    };

    const std::vector<FunctionWalk> fromTab = {
        {2,
         {{12, [](TQuickWiz& f) { TypeInto(f, "P12MyMemo", "pasted"); }}},
         [] { return std::string("<BEGCLIP>pasted<ENDCLIP><CLIPP>"); }},
        {3,
         {{4,
           [](TQuickWiz& f) {
               auto* grid = Find<QTableWidget>(f, "P4SymbolGrid");
               // Row 3, column 2 of the grid; the expected byte is 128 + 8 × column + row, here
               // 147.
               HeldClick(grid->viewport(), grid->visualRect(grid->model()->index(3, 2)).center());
           }}},
         [] { return std::string(1, static_cast<char>(128 + 8 * 2 + 3)); }},
        {4,
         {{30, [](TQuickWiz& f) { Click(f, "P30LaunchAct"); }},
          {31,
           [&p](TQuickWiz& f) {
               Click(f, "P31Yes");
               // Launch from the sandbox folder with the title "Tool", giving CHDIR, then LAUNCHNO
               // with 01Tool, then LAUNCH of the program.
               TypeInto(f, "P31Path", QString::fromStdString(p.folder));
           }},
          {33, [](TQuickWiz& f) { TypeInto(f, "P33Title", "Tool"); }}},
         [&p] { return "<CHDIR:" + p.folder + "><LAUNCHNO:01Tool<LAUNCH:" + p.program + ">"; }},
        {5,
         {{21, [](TQuickWiz& f) { Click(f, "P21FTP"); }},
          {22, [](TQuickWiz& f) { TypeInto(f, "P22URL", "ftp.example.com/file.zip"); }}},
         [] { return std::string("<FTP:ftp.example.com/file.zip>"); }},
        {7,
         {{60, [](TQuickWiz& f) { Click(f, "P60No"); }},
          {61, [](TQuickWiz& f) { Click(f, "P61Fast"); }},
          {62, [](TQuickWiz& f) { ClickRowNamed(f, "P62ProgList", "Capture Target"); }}},
         [] { return std::string("abc"); }},
        {10,
         {{26, [](TQuickWiz& f) { TypeInto(f, "P26MyMemo", "Water the plants"); }},
          {3,
           [](TQuickWiz& f) {
               Click(f, "Other");
               // A reminder after 720 minutes; the expected text holds only the beep and the box,
               // not the time.
               TypeInto(f, "OtherMinutes", "720");
           }}},
         [] { return std::string("<BEEP><TBOX:<HEAD:Reminder>Water the plants>"); }},
        {11,
         {{48, [](TQuickWiz& f) { Click(f, "P48CopyFile"); }},
          {49,
           [&p](TQuickWiz& f) {
               TypeInto(f, "P49Path", QString::fromStdString(p.text));
               TypeInto(f, "P49NewName", QString::fromStdString(p.folder + "/copy.txt"));
           }}},
         [&p] { return "<COPYFILE:" + p.text + ";" + p.folder + "/copy.txt>"; }},
        {13, {}, [] { return std::string("<SCREEN:000>"); }},
        {16, {{24, [](TQuickWiz& f) { Click(f, "P24Exit"); }}}, [&p] { return "<AVIE:" + p.video + ">"; }},
        {18,
         {{2,
           [&](TQuickWiz& f) {
               // The recording of function 18 types "win"; its text is expected between the SPKEY
               // prefix and <SPACE>.
               RecordSweepstakes(f, box_->platform().messages(), keyboard_, helperArgs_, target, "win");
           }}},
         [] { return std::string("<SPKEY:0050>win<SPACE>"); }},
        {19,
         {{23,
           [](TQuickWiz& f) {
               Click(f, "P23Positioned");
               TypeInto(f, "P23Left", "5");
               // Left 5 and top 40 are written as 0005,0040 before the bitmap path.
               TypeInto(f, "P23Top", "40");
           }}},
         [&p] { return "<WALLP:0005,0040" + p.bitmap + ">"; },
         "<WALLP:005,040" + p.bitmap + ">",
         "the player and the parser read four digits each; three would shift the file name"},
        {20,
         {{35, [](TQuickWiz& f) { Click(f, "P35RepChoice"); }},
          {36,
           [](TQuickWiz& f) {
               // The height value comes first in the text: 10 then 20 give "0010,0020".
               TypeInto(f, "P36Width", "20");   // labelled "Top"
               TypeInto(f, "P36Height", "10");  // labelled "Left"
           }}},
         [] { return std::string("<WPOS:0010,0020Target>"); }},
        {21,
         {{38, [](TQuickWiz& f) { Click(f, "P38Min"); }}, {39, [](TQuickWiz& f) { Click(f, "P39Choice"); }}},
         [] { return std::string("<WMIN:Target>"); }},
        {22, {}, [&p] { return "<EXPLORE:" + p.folder + ">"; }},
        {23,
         {{47, [](TQuickWiz& f) { Click(f, "P47Horizontal"); }}},
         [] { return std::string("<TILHDESK>"); }},
        {24,
         {{41,
           [](TQuickWiz& f) {
               Click(f, "P41Idle");
               // Five idle minutes are written with two digits, as 05.
               TypeInto(f, "P41Minutes", "5");
           }}},
         [] { return std::string("<SSTIME:05>"); }},
        {25,
         {{50, [](TQuickWiz& f) { ClickRowNamed(f, "P50Macros", "Opening"); }},
          {51,
           [](TQuickWiz& f) {
               Click(f, "P51Icons");
               // Icon size at index 3 of the list; it is not part of the expected four bytes.
               Find<QComboBox>(f, "P51IconSize")->setCurrentIndex(3);
           }}},
         [&openingNumber] {
             return std::string("\x01\x00", 2) + static_cast<char>(openingNumber & 0xff) +
                    static_cast<char>(openingNumber >> 8);
         }},
        {26,
         {{64,
           [](TQuickWiz& f) {
               ClickRowNamed(f, "P64AvailBox", "Opening");
               // Added twice, giving two MACRUN commands.
               Click(f, "P64AddButton");
               Click(f, "P64AddButton");
           }}},
         [] { return std::string("<MACRUN:Opening><MACRUN:Opening>"); }},
        {27,
         {{58,
           [](TQuickWiz& f) {
               // The explorer's text dialog opens modally: answered as the user would.
               std::function<void()> answer;
               // Reschedules itself every 10 ms until a modal dialog other than the wizard is up.
               answer = [&] {
                   auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                   if (dlg == nullptr || dlg == &f) return QTimer::singleShot(10, answer);
                   EXPECT_TRUE(QTest::qWaitForWindowActive(dlg));
                   if (auto* text = dlg->findChild<QPlainTextEdit*>("NewFormat")) {
                       text->setFocus();
                       QTest::keyClicks(text, "one command");
                   }
                   // Update is clicked by hand; a dialog still open afterwards is rejected, so the
                   // click below can return.
                   if (auto* ok = dlg->findChild<QPushButton*>("UpdateButton")) HeldClick(ok);
                   if (dlg->isVisible()) dlg->reject();
               };
               // Queued before the click, because the click does not return until the modal dialog
               // closes.
               QTimer::singleShot(0, answer);
               Click(f, "P58Choose");
           }}},
         [] { return std::string("one command"); }},
    };

    struct Row {
        int function;
        const char* how;
        std::string written, want, printed, why;
    };
    std::vector<Row> rows;
    const auto record = [&](const FunctionWalk& w, const char* how, const std::optional<TMacroRecord>& rec) {
        std::string text;
        // Function 25 keeps its first four raw bytes, since its text holds a zero byte. No record
        // gives an empty text, so the comparison fails.
        if (rec) text = w.function == 25 ? std::string(rec->MacroText, 4) : GetMacroText(*rec);
        rows.push_back({w.function, how, text, w.want(), w.printed.empty() ? w.want() : w.printed, w.why});
    };

    // The records already in the file. Each walked function is expected to append exactly one,
    // read back at ++count in walk order.
    int count = CountMacroRecords(win::FsPath::FromOs(file_));
    std::deque<const FunctionWalk*> chain;
    for (const FunctionWalk& w : firstUse) chain.push_back(&w);
    DriveWizards(chain);
    // Runs the first-use set-up; the timer walks each wizard it chains before this returns.
    editor_->DoFirstTime();
    EXPECT_TRUE(queue_.empty()) << queue_.size() << " wizards of the first use did not come up" << Boxes();
    for (const FunctionWalk& w : firstUse) {
        if (w.function == 28) {
            // Function 28 writes no macro, so it does not advance `count`.
            rows.push_back({28, "first use", "", "", "", "settings and follow-ups, no macro"});
            continue;
        }
        record(w, "first use", Record(++count));
    }

    // Read after the first use, so function 25's expected bytes use the number "Opening" has in
    // the file now.
    openingNumber = MacroNumber("Opening");
    for (const FunctionWalk& w : fromTab) {
        SCOPED_TRACE("function " + std::to_string(w.function));
        DriveWizards({&w});
        FromTheTab(w.function);
        EXPECT_TRUE(queue_.empty()) << "function " << w.function << " did not come up" << Boxes();
        if (w.function == 7) {
            // The capture runs once the shared record says so (the player's hook records
            // what the server stamped after its start): typed into its window, ended by the
            // stop key.
            ASSERT_TRUE(QTest::qWaitFor([] { return SharedGlob().CaptureOn == 1; }, 10000))
                << "the capture did not start";
            ASSERT_TRUE(target.Focus());
            const std::size_t before = target.Typed().size();
            TypeAscii(keyboard_, "abc", std::chrono::milliseconds(60));
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return target.Typed().find("abc", before) != std::string::npos; }, 10000))
                << target.Typed();
            int stopKey = -1;
            // The stop key is taken from the macro with scope 5 whose scope text starts with "2";
            // when several match, the last wins.
            for (int n = 1; n <= glob_.MacroCount; ++n)
                if (glob_.Scope[n] == 5 && glob_.ScopeText[n].str().rfind("2", 0) == 0)
                    stopKey = glob_.ActivationCode[n];
            ASSERT_GE(stopKey, 0) << "no Start / Stop Capture macro";
            PressHotKey(keyboard_, stopKey);
            // The new record must exist and hold text before the next walk reads it.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return Record(count + 1) && !GetMacroText(*Record(count + 1)).empty(); }, 10000))
                << "the capture stored no text";
        }
        record(w, "Quick Wizards tab", Record(++count));
    }
    // Stops driving, so no wizard is walked after the last expected one.
    poll_.stop();

    // A Markdown table of every walk, printed whether or not the comparisons pass.
    std::cout << "\n| No. | Function | Walked | Written to the macro file | The function's text |\n"
              << "|---|---|---|---|---|\n";
    for (const Row& r : rows) {
        const wizard::FunctionInfo* info = wizard::Function(r.function);
        std::cout << "| " << r.function << " | " << (info ? info->title : "") << " | " << r.how << " | `"
                  << Shown(r.written) << "` | `" << Shown(r.printed) << "`" << (r.why.empty() ? "" : " (")
                  << r.why << (r.why.empty() ? "" : ")") << " |\n";
        // Function 28 has no text to compare.
        if (r.function != 28) {
            // Compared in shown form, so a mismatch prints control bytes as \xNN on one line.
            EXPECT_EQ(Shown(r.written), Shown(r.want)) << "function " << r.function;
        }
    }
    // Every page and frame fault from all walks, reported together.
    EXPECT_EQ(faults_, std::vector<std::string>{});
}

}  // namespace
}  // namespace tessaro::testing
