/*
 * Tests the dialog-driven command editors for every command code from 1 to 117. Each add must show
 * its dialog, leave the list alone on cancel, and add a line that survives a round trip through
 * macro text. Each edit of a line confirmed unchanged must keep the line. The fixture supplies
 * hosts that answer without the real system: printers, display modes, a network connection list,
 * and a dialog runner that cancels, or fills named fields and confirms. Further tests cover
 * editing from stored lines, where new lines are placed, refusals that must come before any
 * dialog, presets taken from the record, and handing a text file over for line editing.
 */
#include "editor/script/ui/command_editors.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "editor/commands/netconn_dialog.h"
#include "editor/model/commands/encrypt_forms.h"
#include "editor/script/display_text.h"
#include "editor/script/parse_text.h"
#include "platform/message_box.h"
#include "editor/script/script_writer.h"
#include "foundation/ras.h"
#include "platform/paths.h"
#include "platform/sim/sim_system_settings.h"
#include "protocol/glob_data.h"
#include "tests/editor/commands/families/fakes.h"
#include "tests/editor/script/ui/no_connections.h"
#include "tests/editor/script/ui/user_at_dialog.h"
#include "tests/support/every_command.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_dir.h"

namespace tessaro {
namespace {

using testing::FakeChooser;
using testing::FakePathEditor;
using testing::FakePicker;
using testing::Filled;
using testing::kEveryCommand;
using testing::NoConnections;
using testing::NoSoundCard;
using testing::UserAtDialog;

class CommandEditorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A Qt application must exist before any dialog is built.
        EnsureQtApplication();
        // Creates a real file so that dialogs which check for existence accept the path.
        runner.file = dir.path() + "/Note.txt";
        std::ofstream(runner.file) << "text\r\n";
        chooser.file = runner.file;
        chooser.folder = dir.path();
        picker.answer = "xterm";
        // What a test machine lacks: printers, display modes and a phone-book entry.
        printers.names = {"Office Colour", "HP LaserJet"};
        // Five modes, growing from 640x480 to 1280x960 in steps of 160x120.
        for (int i = 0; i < 5; ++i) display.modes.push_back({640 + 160 * i, 480 + 120 * i, 1 << 24, 60});
        ::setenv("FAKE_NM_CONNECTIONS", "Home Wi-Fi:802-11-wireless:;MyISP:gsm:me;Work VPN:vpn:ann", 1);
        // Loads the connection library from the executable's folder. The connection list is given
        // in the variable set just before, with entries separated by ';' and fields by ':'.
        ASSERT_TRUE(RasLoadLibrary(win::JoinPath(win::ExecutableDirectory(), "libfake_nm.so")));
    }
    void TearDown() override {
        // Unloads the library and clears the variable so the next test starts fresh.
        RasFreeLibrary();
        ::unsetenv("FAKE_NM_CONNECTIONS");
    }

    // Both flags default to true. RefusalsComeBeforeAnyDialog passes false for both to trigger
    // refusals.
    CommandEditorHosts Hosts(bool ras = true, bool ie4 = true) {
        return CommandEditorHosts{settings,    glob,     chooser, picker, paths, mixer,
                                  connections, printers, display, ras,    ie4};
    }

    // Gives field values, keyed by widget object name, for the runner to type before confirming.
    // Codes not listed confirm with whatever the dialog starts with. Codes 48 and 49 get an
    // existing file and a new name.
    std::vector<std::pair<QString, QString>> PrefillFor(int code) const {
        const QString file = QString::fromStdString(runner.file), folder = QString::fromStdString(dir.path());
        switch (code) {
            case 1: return {{"NewFormat", "Hello"}};
            case 16:
            case 17: return {{"TheWidth", "100"}, {"TheHeight", "100"}};
            case 46: return {{"ProgPath", folder}};
            case 48:
            case 49: return {{"ProgPath", file}, {"NewName", "Copy.txt"}};
            case 66: return {{"ProgPath", folder}};
            case 117: return {{"Seconds", "5"}};
            default: return {};
        }
    }

    static std::string Stored(const ScriptLine& line) {
        // Builds the stored text from the record rather than the displayed Text, so comparing two
        // results checks the record itself.
        return CommandText(LineCommand(line), line.Record).text;
    }

    testing::TempDir dir;
    TConfigRecord settings;
    TGlobData glob{};
    FakeChooser chooser;
    FakePicker picker;
    FakePathEditor paths{settings};
    NoSoundCard mixer;
    NoConnections connections;
    win::sim::SimPrinters printers;
    win::sim::SimSystemSettings display;
    UserAtDialog runner;
    // Records every box and answers with its first button, so no box blocks a test.
    win::ScopedMessageBoxHandler boxes{[this](const win::MessageBoxCall& call) {
        boxTexts.push_back(call.text);
        return win::FirstButton(call.buttons);
    }};
    std::vector<std::string> boxTexts;
};

TEST_F(CommandEditorsTest, EveryCodeAddsItsLineCancelsCleanlyAndEditsUnchanged) {
    // A fresh CommandEditors is built for each code so no state carries over between codes.
    for (int code = 1; code <= 117; ++code) {
        SCOPED_TRACE(code);
        CommandEditors editors(Hosts(), runner);
        ScriptList list;
        list.Lines.push_back(MakeLine(29, TNameRec{"first"}));

        runner.confirm = false;
        runner.shown.clear();
        // In the cancel pass, codes added without a dialog still add a line and report Changed.
        // Every other code must show exactly one dialog and add nothing.
        const bool cancelled = editors.EditCommand(nullptr, list, {code, true, AddStyle::AtEnd, 0}).Changed;
        if (AddsWithoutDialog(code)) {
            EXPECT_TRUE(cancelled);
            EXPECT_TRUE(runner.shown.empty());
            ASSERT_EQ(list.Lines.size(), 2u);
            // Removes the added line so the confirm pass starts again from one line.
            list.Lines.pop_back();
        } else {
            EXPECT_FALSE(cancelled);
            EXPECT_EQ(runner.shown.size(), 1u);
            EXPECT_EQ(editors.LineAdded, 0);
            ASSERT_EQ(list.Lines.size(), 1u);
        }

        runner.confirm = true;
        runner.prefill = PrefillFor(code);
        ASSERT_TRUE(editors.EditCommand(nullptr, list, {code, true, AddStyle::AtEnd, 0}).Changed)
            << "not added: " << boxTexts.size() << " boxes";
        ASSERT_EQ(list.Lines.size(), 2u);
        // Every new line starts on its own command's choice, but a new "Wait Time Delay"
        // starts as a delay in seconds: it is a timed delay only when the user chooses one.
        const int expected = code == cmd::WaitTimeDelay ? cmd::Delay : code;
        EXPECT_EQ(LineCommand(list.Lines[1]), expected) << list.Lines[1].Text;

        // Writing the list as text and parsing it back proves the written form still names the
        // same command.
        const ScriptTextResult text = BuildMacroText(list.Lines);
        ASSERT_TRUE(text.ok) << text.error;
        const std::vector<ScriptLine> back = ParseMacroText(text.text);
        ASSERT_EQ(back.size(), 2u) << text.text;
        EXPECT_EQ(LineCommand(back[1]), expected) << text.text;

        // Edit, then cancel: nothing changes; confirm unchanged: the same line and command.
        const std::string before = Stored(list.Lines[1]);
        const std::string shownText = list.Lines[1].Text;
        runner.confirm = false;
        // Index 1 targets the line just added. A cancelled edit must leave its stored form
        // unchanged.
        EXPECT_FALSE(editors.EditCommand(nullptr, list, {expected, false, AddStyle::AtEnd, 1}).Changed);
        EXPECT_EQ(Stored(list.Lines[1]), before);
        runner.confirm = true;
        EXPECT_TRUE(editors.EditCommand(nullptr, list, {expected, false, AddStyle::AtEnd, 1}).Changed);
        ASSERT_EQ(list.Lines.size(), 2u);
        // Enciphering salts anew each time: only the command stays.
        if (code != 113) {
            EXPECT_EQ(Stored(list.Lines[1]), before);
            EXPECT_EQ(list.Lines[1].Text, shownText);
        }
        EXPECT_EQ(LineCommand(list.Lines[1]), expected);
        // The first line must keep the text it was made with.
        EXPECT_EQ(list.Lines[0].Text, MakeLine(29, TNameRec{"first"}).Text);
    }
}

// Opened from the line through the editor's edit path and confirmed as it came up: every
// family shows the stored values, so the command stays exactly as it was.
class FilledLinesTest : public CommandEditorsTest {
protected:
    void SetUp() override {
        CommandEditorsTest::SetUp();
        // Gives dialogs that read the recipients file a real file with two entries.
        const std::string recipients = dir.path() + "/TESMAIL.TXT";
        std::ofstream(recipients) << "Ann|ann@x.org\r\nCy|cy@z.org\r\n";
        settings.EMailPath = recipients;
        std::ofstream(dir.path() + "/Other.QTM") << "";
        // A path of 300 characters to a file that is there.
        std::string folder = dir.path();
        while (folder.size() < 200) folder += "/" + std::string(60, 'f');
        std::filesystem::create_directories(folder);
        // Each segment adds 61 characters until the folder is at least 200 long. The name then
        // pads the total to 300. For example, a 30-character base becomes 213 after three
        // segments, so the name is 86 characters and the total is 213+1+86=300.
        const std::string longFile = folder + "/" + std::string(299 - folder.size(), 'n');
        std::ofstream(longFile) << "text\r\n";
        // Filled replaces these placeholders in stored lines. {E} is real cipher text of "secret",
        // so the encrypted-text command parses.
        values = {{"{F}", runner.file},
                  {"{D}", dir.path()},
                  {"{L}", longFile},
                  {"{E}", BuildEncrypt("secret", 7).fields.EncryptedText}};
        runner.retry = false;
    }

    // The code of the line when it came back unchanged, else 0; an older spelling comes
    // back as `savedAs`, the form the save writes.
    int EditedUnchanged(const char* stored, const char* savedAs = nullptr) {
        // Parses exactly one line from the filled text, opens it through the edit path at index 0,
        // and lets the runner confirm it as it came up.
        const std::string text = Filled(stored, values);
        SCOPED_TRACE(text);
        ScriptList list;
        list.Lines = ParseMacroText(text);
        EXPECT_EQ(list.Lines.size(), 1u);
        if (list.Lines.size() != 1) return 0;
        const int code = LineCommand(list.Lines[0]);
        const std::string before = Stored(list.Lines[0]);
        // Parsing turns an older spelling into savedAs, so the stored form is compared with that
        // rather than the input.
        EXPECT_EQ(before, savedAs ? Filled(savedAs, values) : text);
        CommandEditors editors(Hosts(), runner);
        const std::size_t shownBefore = runner.shown.size();
        EXPECT_TRUE(editors.EditCommand(nullptr, list, {code, false, AddStyle::AtEnd, 0}).Changed)
            << "not confirmed: " << boxTexts.size() << " boxes" << (boxTexts.empty() ? "" : boxTexts.back());
        // Exactly one more dialog must have been shown, proving the edit went through the
        // command's own dialog.
        EXPECT_EQ(runner.shown.size(), shownBefore + 1) << "edited through its dialog";
        if (list.Lines.size() != 1) return 0;
        const ScriptLine& after = list.Lines[0];
        // Enciphering salts anew each time: only the plain text stays.
        const bool kept = code == cmd::EncryptedText
                              ? EncryptPreset(std::get<TNameRec>(after.Record)) == "secret"
                              : Stored(after) == before;
        EXPECT_TRUE(kept) << Stored(after);
        EXPECT_EQ(LineCommand(after), code);
        // Returns the code only when both checks held, so the caller can count which codes were
        // covered.
        return kept && LineCommand(after) == code ? code : 0;
    }

    std::map<std::string, std::string> values;
};

TEST_F(FilledLinesTest, EveryCodeEditedFromAFilledLineKeepsItsCommand) {
    std::set<int> edited;
    for (const char* stored : kEveryCommand)
        if (const int code = EditedUnchanged(stored)) edited.insert(code);
    // The set holds each code once, so 117 entries together with the loop below show that every
    // code was covered.
    EXPECT_EQ(edited.size(), 117u);
    for (int code = 1; code <= 117; ++code) EXPECT_TRUE(edited.count(code)) << "not edited: " << code;
}

// Older files spell some commands otherwise: Edit, Ok keeps what they say.
TEST_F(FilledLinesTest, OlderSpellingsKeepTheirValues) {
    const std::pair<const char*, const char*> lines[] = {
        {"<WALLP:00-5,0-12{F}>", "<WALLP:-005,-012{F}>"},
    };
    for (const auto& [stored, savedAs] : lines) EXPECT_NE(EditedUnchanged(stored, savedAs), 0);
}

// Hand-written files hold texts longer than their fields let anyone type: each comes back
// whole from Edit, Ok.
TEST_F(FilledLinesTest, TextsLongerThanTheirFieldsStayWhole) {
    // These lengths exceed what the fields let anyone type, so each dialog must keep the longer
    // stored text instead of cutting it.
    const std::string t80(80, 'w'), t150(150, 'a'), t200(200, 'p'), t250(250, 'r'), t100(100, 'h');
    const std::string lines[] = {
        "<WAITWIN:005:" + t80 + ">",
        "<WMAX:" + t150 + ">",
        "<WSIZE:0640,0480" + t150 + ">",
        "<ACTIVATE:" + t150 + ">",
        "<LAUNCHYES2:0512" + t150 + "<LAUNCH:{L}>",
        "<LAUNCHDEL:05{L}<PARAM>" + t250 + "\x01>",
        "<REM:" + t250 + ">",
        "<PAUSE:010,020" + t200 + ">",
        "<TBOX:<HEAD:" + t100 + ">Body>",
        "<TFILE:{L}>",
        "<WAV1:{L}>",
        "<AVIE:{L}>",
        "<CLIPF:{L}>",
        "<DELFILE:{L}>",
        "<MACRUN:" + t250 + ">",
        "<WAITPROG:002:" + t250 + ">",
        "<WAITTXTY:004:" + t250 + ">",
        "<HTTP:http://" + t250 + ">",
        "<NWCPS:<NAME:" + t80 + "><PASS:" + t80 + ">F:\\\\srv\\" + t100 + ">",
    };
    for (const std::string& line : lines) EXPECT_NE(EditedUnchanged(line.c_str()), 0);
}

TEST_F(CommandEditorsTest, AddStylesPlaceTheNewLine) {
    CommandEditors editors(Hosts(), runner);
    ScriptList list;
    // After the selection in an empty list: index 0.
    ASSERT_TRUE(editors.EditCommand(nullptr, list, {35, true, AddStyle::After, 0}).Changed);
    ASSERT_TRUE(editors.EditCommand(nullptr, list, {36, true, AddStyle::AtEnd, 0}).Changed);
    ASSERT_TRUE(editors.EditCommand(nullptr, list, {30, true, AddStyle::Before, 1}).Changed);
    ASSERT_TRUE(editors.EditCommand(nullptr, list, {7, true, AddStyle::After, 0}).Changed);
    std::vector<int> codes;
    for (const ScriptLine& line : list.Lines) codes.push_back(LineCommand(line));
    EXPECT_EQ(codes, (std::vector<int>{35, 7, 30, 36}));
}

TEST_F(CommandEditorsTest, RefusalsComeBeforeAnyDialog) {
    // Both host flags are false, so the commands that depend on them must be refused.
    CommandEditors editors(Hosts(false, false), runner);
    ScriptList list;
    runner.shown.clear();
    EXPECT_FALSE(editors.EditCommand(nullptr, list, {94, true, AddStyle::AtEnd, 0}).Changed);
    for (int code : {69, 70, 106, 107, 108, 109})
        EXPECT_FALSE(editors.EditCommand(nullptr, list, {code, true, AddStyle::AtEnd, 0}).Changed) << code;
    EXPECT_TRUE(runner.shown.empty());
    EXPECT_TRUE(list.Lines.empty());
    // Code 94 and the six looped codes each produce one box, for seven in all. The second box
    // belongs to code 69.
    ASSERT_EQ(boxTexts.size(), 7u);
    EXPECT_NE(boxTexts[1].find("requires Windows 98 or NT"), std::string::npos);
    // Cascade and tile never need the desktop shell.
    EXPECT_TRUE(editors.EditCommand(nullptr, list, {67, true, AddStyle::AtEnd, 0}).Changed);
    EXPECT_TRUE(editors.EditCommand(nullptr, list, {68, true, AddStyle::AtEnd, 0}).Changed);
    EXPECT_EQ(list.Lines.size(), 2u);
}

TEST_F(CommandEditorsTest, EditingPresetsFromTheRecord) {
    CommandEditors editors(Hosts(), runner);
    ScriptList list;
    // A stored ":PROMPT:" save, a caret-relative move and a drive-letter network path.
    list.Lines.push_back(MakeLine(114, TClipRec{9, ":PROMPT:", false}));
    list.Lines.push_back(MakeLine(24, TMouseRec{5, 7, 0, 1, 4}));
    list.Lines.push_back(MakeLine(52, TNetRec{"Z://nas/share", "", "", false, false, false}));
    for (int i = 0; i < 3; ++i) {
        const std::string before = Stored(list.Lines[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(editors
                        .EditCommand(
                            nullptr, list,
                            {LineCommand(list.Lines[static_cast<std::size_t>(i)]), false, AddStyle::AtEnd, i})
                        .Changed);
        EXPECT_EQ(Stored(list.Lines[static_cast<std::size_t>(i)]), before) << i;
    }
    // The move kind must survive being loaded into the dialog and read back.
    EXPECT_EQ(std::get<TMouseRec>(list.Lines[1].Record).MoveKind, 4);
    EXPECT_EQ(std::get<TClipRec>(list.Lines[0].Record).FileName, ":PROMPT:");
}

// Leaves "Load Text from a Text File" through "Edit In &Scripting Editor" on a path.
class EditAsLinesRunner final : public CommandDialogRunner {
public:
    QString path;
    QString preset;
    bool offered = false;
    // Records whether the EditScript button is visible and what ProgPath held, then types the path
    // and clicks only when the button is offered. If the dialog is still open, it is rejected, so
    // Run always ends with the dialog closed.
    void Run(QDialog& dlg) override {
        auto* edit = dlg.findChild<QPushButton*>("EditScript");
        auto* field = dlg.findChild<QLineEdit*>("ProgPath");
        ASSERT_TRUE(edit && field);
        offered = edit->isVisibleTo(&dlg);
        preset = field->text();
        field->setText(path);
        if (offered) edit->click();
        if (dlg.isVisible()) dlg.reject();
    }
};

TEST_F(CommandEditorsTest, TheTextFileDialogHandsOverTheFileToEditAsLines) {
    EditAsLinesRunner edit;
    edit.path = QString::fromStdString(runner.file);
    CommandEditors editors(Hosts(), edit);
    ScriptList list;
    list.Lines.push_back(MakeLine(cmd::LoadTextFile, TNameRec{"/old/path.txt"}));

    CommandOutcome out = editors.EditCommand(nullptr, list, {cmd::LoadTextFile, false, AddStyle::AtEnd, 0});
    EXPECT_TRUE(edit.offered);
    EXPECT_EQ(edit.preset, "/old/path.txt");  // an edit starts from its line
    // The typed path comes back in the outcome, while the line keeps its old path, Changed stays
    // false and no line is added.
    EXPECT_EQ(out.EditTextFile, runner.file);
    EXPECT_FALSE(out.Changed);
    EXPECT_EQ(editors.LineAdded, 0);
    EXPECT_EQ(std::get<TNameRec>(list.Lines[0].Record).Name, "/old/path.txt");

    // Back from the file: preset from the file as typed.
    CommandRequest again{cmd::LoadTextFile, false, AddStyle::AtEnd, 0};
    // A preset in the request replaces the line's stored path, including its leading space.
    again.TextFilePreset = " typed.txt";
    editors.EditCommand(nullptr, list, again);
    EXPECT_EQ(edit.preset, " typed.txt");

    // Without the offer the button is hidden and nothing is handed over.
    CommandRequest palette{cmd::LoadTextFile, true, AddStyle::AtEnd, 0};
    // With AllowTextEdit off, the button is hidden and the runner never clicks it, so no file is
    // handed over.
    palette.AllowTextEdit = false;
    out = editors.EditCommand(nullptr, list, palette);
    EXPECT_FALSE(edit.offered);
    EXPECT_TRUE(out.EditTextFile.empty());
    EXPECT_EQ(list.Lines.size(), 1u);
}

}  // namespace
}  // namespace tessaro
