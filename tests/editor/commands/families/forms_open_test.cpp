// Every dialog of these families opens offscreen for a new command and for an existing
// one, and confirms an existing command unchanged.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTextEdit>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "editor/commands/desktop_dialogs.h"
#include "editor/commands/dialup_dialog.h"
#include "editor/commands/display_dialogs.h"
#include "editor/commands/encrypt_dialog.h"
#include "editor/commands/file_dialog.h"
#include "editor/commands/media_dialogs.h"
#include "editor/commands/nick_dialog.h"
#include "editor/commands/reboot_dialogs.h"
#include "editor/commands/system_dialog.h"
#include "editor/commands/wait_dialog.h"
#include "fakes.h"
#include "foundation/config_record.h"
#include "tests/support/sim_platform_test.h"
#include "protocol/glob_data.h"
#include "tests/editor/commands/dialog_harness.h"
#include "platform/sim/sim_mixer.h"
#include "tests/support/held_press.h"
#include "tests/support/temp_dir.h"

namespace tessaro {
namespace {

using namespace testing;  // the dialog harness's steps

// Each test gets fakes for the program picker and the file chooser, a mixer without a sound card,
// and a temporary folder. The dialogs under test receive these by reference, and they live as long
// as the test.
class FamilyDialogs : public testing::SimPlatformTest {
protected:
    void SetUp() override { EnsureQtApplication(); }
    // Checked looks up a button by object name and reports whether it is checked.
    bool Checked(QWidget* dlg, const char* radio) { return Named<QAbstractButton>(dlg, radio)->isChecked(); }

    testing::TempDir dir_;
    testing::FakePicker picker_;
    testing::FakeChooser chooser_;
    testing::NoSoundCard mixer_;
};

TEST_F(FamilyDialogs, NewCommandsOpenOnTheirDefaults) {
    TDoWaitWin wait(nullptr, picker_);
    wait.NewCommand = 1;
    // The new wait command is preset from WaitDefaults(1). The expectations below show what those
    // defaults display.
    wait.Preset(WaitDefaults(1));
    wait.show();
    EXPECT_TRUE(wait.WaitMax->isChecked());
    EXPECT_EQ(wait.WaitMin->text(), "10");
    EXPECT_EQ(wait.TheKey->currentText(), "ENTER");
    EXPECT_TRUE(wait.TitlePanel->isVisible());
    EXPECT_FALSE(wait.ProgPanel->isVisible());
    SaveScreen(&wait, "TDoWaitWin");

    TDoDOSFiles files(nullptr, chooser_);
    files.show();
    EXPECT_TRUE(Checked(&files, "ChangeDir"));
    // Focused reads the dialog's own focus widget, which the offscreen platform keeps per window.
    EXPECT_EQ(Focused(&files), "ChangeDir");
    EXPECT_FALSE(files.NewNamePanel->isVisible());
    SaveScreen(&files, "TDoDOSFiles");

    TDoSysControls sys(nullptr, chooser_);
    sys.show();
    EXPECT_TRUE(Checked(&sys, "ScreenOn"));  // focused, and so checked
    EXPECT_EQ(Focused(&sys), "ScreenOn");
    EXPECT_EQ(sys.Number->text(), "1");
    EXPECT_TRUE(Checked(&sys, "Tile"));
    EXPECT_TRUE(Checked(&sys, "Center"));
    SaveScreen(&sys, "TDoSysControls");
    Named<QRadioButton>(&sys, "DeskWall")->setChecked(true);
    EXPECT_TRUE(sys.WallPanel->isVisible());
    // While Tile is checked, Center is disabled. Unchecking Tile enables it, and XPos stays
    // disabled until Position is checked.
    EXPECT_FALSE(sys.Center->isEnabled());  // Tile wins
    sys.Tile->setChecked(false);
    EXPECT_TRUE(sys.Center->isEnabled());
    EXPECT_FALSE(sys.XPos->isEnabled());
    sys.Position->setChecked(true);
    EXPECT_TRUE(sys.XPos->isEnabled());
    SaveScreen(&sys, "TDoSysControls-wallpaper");

    TDoCDRom cd(nullptr);
    cd.show();
    EXPECT_TRUE(Checked(&cd, "CDPlay"));
    EXPECT_EQ(cd.Track->text(), "1");
    EXPECT_FALSE(cd.NumberPanel->isVisible());
    Named<QRadioButton>(&cd, "CDStep")->setChecked(true);
    // Choosing CDStep shows the number panel, and its label reads Seconds.
    EXPECT_TRUE(cd.NumberPanel->isVisible());
    EXPECT_EQ(cd.TheLabel->text(), "Seconds");
    SaveScreen(&cd, "TDoCDRom");

    // Dialogs whose default shows as one radio button checked or one control focused.
    const struct {
        const char* screen;
        // A std::function returning unique_ptr<QWidget> lets dialogs with different constructors
        // share one table. The lambdas capture mixer_ and chooser_, which outlive the loop.
        std::function<std::unique_ptr<QWidget>()> make;
        const char* checked;
        const char* focused;
    } plain[] = {
        {"TDoVolume", [&] { return std::make_unique<TDoVolume>(nullptr, mixer_); }, "AudioOff", nullptr},
        {"TDoRecycle", [] { return std::make_unique<TDoRecycle>(nullptr, true); }, "Cascade", nullptr},
        {"TDoReboot", [] { return std::make_unique<TDoReboot>(nullptr); }, "Logoff", nullptr},
        {"TDoAVI", [&] { return std::make_unique<TDoAVI>(nullptr, chooser_); }, "Immediate", nullptr},
        {"TDoExplore", [&] { return std::make_unique<TDoExplore>(nullptr, chooser_); }, nullptr, "ProgPath"},
        {"TDoTBox", [] { return std::make_unique<TDoTBox>(nullptr); }, nullptr, "Header"},
    };
    for (const auto& row : plain) {
        // SCOPED_TRACE tags any failure inside this iteration with the dialog's screen name.
        SCOPED_TRACE(row.screen);
        // Each dialog is destroyed at the end of its iteration, before the next one is built.
        const std::unique_ptr<QWidget> dlg = row.make();
        dlg->show();
        if (row.checked) {
            EXPECT_TRUE(Checked(dlg.get(), row.checked));
        }
        if (row.focused) {
            EXPECT_EQ(Focused(dlg.get()), row.focused);
        }
        SaveScreen(dlg.get(), row.screen);
    }

    TDoEncrypt encrypt(nullptr);
    encrypt.show();
    EXPECT_EQ(encrypt.Password->echoMode(), QLineEdit::Password);
    SaveScreen(&encrypt, "TDoEncrypt");
}

TEST_F(FamilyDialogs, ExistingCommandsComeBackUnchanged) {
    const std::string bitmap = dir_.file("sky.bmp");
    // A small file is written so that the bitmap path exists when the dialog checks it.
    std::ofstream(bitmap) << "BM";
    {
        TDoWaitWin dlg(nullptr, picker_);
        dlg.NewCommand = 0;
        // The count 12 is written zero-padded to three digits, giving "<WAITKEY:012:07>".
        dlg.Preset(WaitPreset(TWaitRec{4, "07", 12, false}));
        dlg.show();
        EXPECT_TRUE(dlg.KeyPanel->isVisible());
        EXPECT_EQ(dlg.TheKey->currentText(), "H");
        Click(&dlg, "OkButton");
        EXPECT_EQ(dlg.CommandText, "<WAITKEY:012:07>");
    }
    {
        TDoSysControls dlg(nullptr, chooser_);
        dlg.NewCommand = 0;
        // The values -5 and 20 come back as "-005" and "0020", followed directly by the bitmap
        // path.
        dlg.Preset(SysPreset(TSysRec{6, bitmap, 0, -5, 20, 3}));
        dlg.show();
        Click(&dlg, "OkButton");
        EXPECT_EQ(dlg.CommandText, "<WALLP:-005,0020" + bitmap + ">");
    }
    {
        TDoCDRom dlg(nullptr);
        dlg.NewCommand = 0;
        dlg.Preset(CDPreset(TCDRec{8, 12}));
        dlg.show();
        Click(&dlg, "OkButton");
        EXPECT_EQ(dlg.CommandText, "<CDBACK:012>");
    }
    {
        // Without the newer shell an edited command keeps its checked choice.
        TDoRecycle dlg(nullptr, false);
        dlg.NewCommand = 0;
        // Preset(17) still yields "<EXPMC>" even though the MyComp button is disabled in this
        // dialog.
        dlg.Preset(17);
        dlg.show();
        EXPECT_FALSE(Named<QRadioButton>(&dlg, "MyComp")->isEnabled());
        EXPECT_TRUE(Named<QRadioButton>(&dlg, "Horizontal")->isEnabled());
        Click(&dlg, "OkButton");
        EXPECT_EQ(dlg.CommandText, "<EXPMC>");
    }
    {
        TDoTBox dlg(nullptr);
        dlg.NewCommand = 0;
        dlg.Preset("Title", "one\r\ntwo");
        dlg.show();
        Click(&dlg, "OkButton");
        EXPECT_EQ(dlg.BoxConfirmed, 1);
        EXPECT_EQ(dlg.BoxHeader, "Title");
        // The header is wrapped in <HEAD:...> at the start of the command, and the CRLF in the
        // contents is kept.
        EXPECT_EQ(dlg.Result.CommandText, "<TBOX:<HEAD:Title>one\r\ntwo>");
    }
    {
        TDoEncrypt dlg(nullptr);
        const auto built = BuildEncrypt("secret", 9);
        // Only the Name of the record built from "secret" is preset, and the dialog shows the
        // password as "secret".
        dlg.Preset(std::get<TNameRec>(built.record).Name);
        dlg.show();
        EXPECT_EQ(dlg.Password->text(), "secret");
    }
}

TEST_F(FamilyDialogs, RefusalsKeepTheDialogOpen) {
    // RecordedBoxes answers every box with its first button and keeps the call.
    RecordedBoxes boxes;
    TDoWaitWin dlg(nullptr, picker_);
    dlg.NewCommand = 1;
    dlg.Preset(WaitDefaults(3));
    dlg.show();
    // A ">" would end the command early. It is refused, focus goes back to ProgName, and the
    // dialog stays open.
    Type(&dlg, "ProgName", "a>b");
    Click(&dlg, "OkButton");
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text,
              "The character \">\" cannot be used in this entry: it ends the command in the macro text.  "
              "Please correct.");
    EXPECT_EQ(Focused(&dlg), "ProgName");
    EXPECT_TRUE(dlg.isVisible());
    // The program picker fills the name.
    picker_.answer = "notes";
    Click(&dlg, "Button1");
    EXPECT_EQ(dlg.ProgName->text(), "notes");
    Click(&dlg, "OkButton");
    // The wait count is left at its default and appears as "010". WaitKind stays 3, from
    // WaitDefaults(3).
    EXPECT_EQ(dlg.CommandText, "<WAITPROG:010:notes>");
    EXPECT_EQ(dlg.Result.fields.WaitKind, 3);

    TDoTBox box(nullptr);
    box.show();
    Type(&box, "Header", "x");
    // A ">" in the box contents is refused too, so BoxConfirmed stays 0.
    box.Contents->setPlainText("a > b");
    Click(&box, "OkButton");
    EXPECT_EQ(box.BoxConfirmed, 0);
    EXPECT_TRUE(box.isVisible());
}

TEST_F(FamilyDialogs, NicknamesFromTheMacroFileAndTheQuestion) {
    auto glob = std::make_unique<TGlobData>();
    auto config = std::make_unique<TConfigRecord>();
    glob->MacroCount = 3;
    config->MacroNicknames[1] = "Beta";
    config->MacroNicknames[2] = "alpha";
    config->MacroNicknames[3] = "System";
    // With Scope[3] set to 5, the third macro is left out of the list. Two remain, and "alpha"
    // sorts before "Beta", which byte order would not do.
    glob->Scope[3] = 5;
    TDoNick dlg(nullptr, *glob, *config);
    dlg.show();
    ASSERT_EQ(dlg.NickList->count(), 2);
    EXPECT_EQ(dlg.NickList->item(0)->text(), "alpha");
    EXPECT_TRUE(Checked(&dlg, "Run"));
    SaveScreen(&dlg, "TDoNick");
    dlg.NickList->setCurrentRow(1);
    {
        // This handler answers No only inside this block. OK asks a question, and No keeps the
        // dialog open with focus on ProgPath.
        win::ScopedMessageBoxHandler no([](const win::MessageBoxCall&) { return win::MbResult::No; });
        Click(&dlg, "OkButton");
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(Focused(&dlg), "ProgPath");
    }
    std::vector<win::MessageBoxCall> asked;
    win::ScopedMessageBoxHandler yes([&](const win::MessageBoxCall& call) {
        asked.push_back(call);
        return win::MbResult::Yes;
    });
    // With Yes, the one question shown is captioned Error, and the command uses the selected
    // nickname, Beta.
    Click(&dlg, "OkButton");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Error");
    EXPECT_EQ(dlg.CommandText, "<MACRUN:Beta>");
}

TEST_F(FamilyDialogs, SpeakerTestWithoutASoundCard) {
    RecordedBoxes boxes;
    TDoVolume dlg(nullptr, mixer_);
    dlg.show();
    Click(&dlg, "Button1");
    // The test button opens the mixer once, and the fake has no card to report.
    EXPECT_EQ(mixer_.opened, 1);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].caption, "Audio Device");
    EXPECT_NE(boxes.calls[0].text.find("MIDI Mute NOT Supported."), std::string::npos);
    Named<QRadioButton>(&dlg, "BassDown")->setChecked(true);
    Click(&dlg, "OkButton");
    EXPECT_EQ(dlg.CommandText, "<BASSDOWN>");
}

// The Desktop dialog says what its groups are, puts the note over the commands that need the
// newer shell, and fits a small screen.
TEST_F(FamilyDialogs, DesktopDialogHeadsItsGroupsAndFitsASmallScreen) {
    TDoRecycle desk(nullptr, false);
    desk.show();
    // Processing events lets the layout settle before widget positions are read.
    QApplication::processEvents();
    // top gives a widget's top edge in dialog coordinates, or -1 when the widget is missing.
    auto top = [&](const char* name) {
        QWidget* w = Named(&desk, name);
        return w ? w->mapTo(&desk, QPoint(0, 0)).y() : -1;
    };
    auto* folders = Named<QLabel>(&desk, "Label1");
    auto* dialogs = Named<QLabel>(&desk, "Label2");
    auto* note = Named<QLabel>(&desk, "Label3");
    ASSERT_TRUE(folders && dialogs && note);
    EXPECT_EQ(folders->text(), "Open Explorer Up To:");
    EXPECT_EQ(dialogs->text(), "Run the following Dialog Windows");
    for (QLabel* l : {folders, dialogs, note}) EXPECT_TRUE(l->isVisible()) << l->text().toStdString();
    // The note stands between the window commands and the rest, each heading over its group.
    EXPECT_LT(top("Horizontal"), top("Label3"));
    EXPECT_LT(top("Label3"), top("Minimize"));
    EXPECT_LT(top("Label2"), top("Date"));
    EXPECT_LT(top("Label1"), top("ControlPanel"));
    EXPECT_LT(top("Label1"), top("UserDocs"));
    // The whole frame, title bar included, must fit within 800 by 600.
    const QSize size = desk.frameGeometry().size();
    EXPECT_LE(size.height(), 600);
    EXPECT_LE(size.width(), 800);
    // Nothing overlaps inside the panel.
    const auto radios = desk.findChildren<QRadioButton*>();
    EXPECT_EQ(radios.size(), 25);
    // Every ordered pair is compared, so one overlap is reported twice.
    for (QRadioButton* a : radios)
        for (QRadioButton* b : radios) {
            if (a == b) continue;
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << a->objectName().toStdString() << " " << b->objectName().toStdString();
        }
    SaveScreen(&desk, "TDoRecycle-no-shell");
}

// The box tells each control apart, found on the mixer as the player finds it: here a
// speaker with treble but no bass, and a synthesiser volume without a mute switch.
TEST_F(FamilyDialogs, SpeakerTestReportsEachControlTheMixerHas) {
    win::sim::SimMixer card;
    card.Add("Master", {true, true, false, 0, 100}, 50, 50);
    card.Add("Treble", {true, false, false, 0, 20}, 10, 10);
    card.Add("Synth", {true, false, false, 0, 31}, 5, 5);
    card.Add("Bass Boost", {false, true, true, 0, 1}, 0, 0);  // a switch is not a bass control
    // card is declared before host, so it is destroyed after the host that reads it through the
    // opener.
    SystemMixerHost host(std::make_unique<win::sim::SimMixerOpener>(&card));
    RecordedBoxes boxes;
    TDoVolume dlg(nullptr, host);
    dlg.show();
    testing::HeldClick(dlg.Button1);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].caption, "Audio Device");
    // Each line ends in "\n\r", in that order, and the lines appear in a fixed sequence: audio
    // first, then MIDI.
    EXPECT_EQ(boxes.calls[0].text,
              "Audio Volume and Balance Control Supported.\n\r"
              "Audio Mute Supported.\n\r"
              "Audio Treble Supported.\n\r"
              "Audio Bass NOT Supported.\n\r"
              "MIDI Volume and Balance Control Supported.\n\r"
              "MIDI Mute NOT Supported.\n\r");

    // Without a speaker element, treble and bass do not count either; nor without a card.
    win::sim::SimMixer bare;
    bare.Add("Treble", {true, false, false, 0, 20}, 10, 10);
    SystemMixerHost bareHost(std::make_unique<win::sim::SimMixerOpener>(&bare));
    // An opener given nullptr stands for a machine with no sound card.
    SystemMixerHost noCard(std::make_unique<win::sim::SimMixerOpener>(nullptr));
    for (SystemMixerHost* h : {&bareHost, &noCard}) {
        TDoVolume again(nullptr, *h);
        again.show();
        testing::HeldClick(again.Button1);
    }
    // The first box plus one each from bareHost and noCard makes three.
    ASSERT_EQ(boxes.calls.size(), 3u);
    for (std::size_t i : {1u, 2u}) {
        const std::string& text = boxes.calls[i].text;
        std::size_t refused = 0;
        // Each search restarts one character past the last hit, counting every "NOT Supported."
        // line. Six means all six capabilities are refused.
        for (std::size_t at = text.find("NOT Supported."); at != std::string::npos;
             at = text.find("NOT Supported.", at + 1))
            ++refused;
        EXPECT_EQ(refused, 6u) << text;
    }
}

TEST_F(FamilyDialogs, BrowseFillsThePathAndFileCommandsCheckIt) {
    chooser_.file = dir_.file("clip.avi");
    std::ofstream(*chooser_.file) << "RIFF";
    TDoAVI avi(nullptr, chooser_);
    avi.show();
    Click(&avi, "BrowseButton");
    // The fake records the filter the dialog passed to the chooser.
    EXPECT_EQ(chooser_.filters.back(), "AVI File (*.AVI)|*.AVI");
    Click(&avi, "OkButton");
    EXPECT_EQ(avi.CommandText, "<AVII:" + *chooser_.file + ">");

    // The fake folder chooser returns the temporary folder. With ChangeDir as the default, Browse
    // asks for a folder.
    chooser_.folder = dir_.path();
    TDoDOSFiles files(nullptr, chooser_);
    files.show();
    Click(&files, "BrowseButton");  // a folder for change directory
    EXPECT_EQ(files.ProgPath->text().toStdString(), dir_.path());
    Click(&files, "OkButton");
    EXPECT_EQ(files.CommandText, "<CHDIR:" + dir_.path() + ">");
}

}  // namespace
}  // namespace tessaro
