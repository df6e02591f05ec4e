// The capture dialog and the scope dialogs, on screen.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <fstream>

#include "editor/explorer/forms/t_capture_keys.h"
#include "editor/explorer/forms/t_do_spec_wind.h"
#include "forms_fixture.h"
#include "protocol/hotkey_names.h"
#include "tests/support/unpacked.h"
#include "tests/support/temp_dir.h"

namespace tessaro {
namespace {

// Records what the dialog asks of the main window.
class RecordingHost : public CaptureHost {
public:
    // Each override appends one line to calls, so a test compares the exact order of requests;
    // CaptureFilePath returns the path given here, which a test can point into a missing folder.
    explicit RecordingHost(std::string path) : path_(std::move(path)) {}
    void SetCapWind(bool on) override { calls.push_back(on ? "SetCapWind on" : "SetCapWind off"); }
    win::FsPath CaptureFilePath() override { return win::FsPath::FromOs(path_); }
    void BeginCapture(int speed, bool program) override {
        calls.push_back("BeginCapture " + std::to_string(speed) + (program ? " program" : " global"));
    }
    void UpNumKeys() override { calls.push_back("UpNumKeys"); }
    void UpCapture() override { calls.push_back("UpCapture"); }
    void UpCaptureOn() override { calls.push_back("UpCaptureOn"); }
    void ShowRecordingIcon() override { calls.push_back("ShowRecordingIcon"); }
    void MinimiseEditor() override { calls.push_back("MinimiseEditor"); }
    void ReleaseLockUnchanged() override { calls.push_back("ReleaseLockUnchanged"); }
    std::vector<std::string> calls;

private:
    std::string path_;
};

class CaptureForm : public testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        // Two system macros on codes 700 and 300 and a global on 12; the end-capture hint is
        // expected to name the hot key of code 300.
        AddMacro(scSystem, 700, "1");
        AddMacro(scSystem, 300, "2");
        AddMacro(scGlobal, 12);
        desktop.AddWindow("Editor", 10, "gedit");
        // The last argument marks "Hidden away" as minimised, so ProgList holds kLastActiveWindow,
        // "Editor" and "Target": three rows.
        desktop.AddWindow("Hidden away", 11, "mini", true);
        desktop.AddWindow("Target", 12, "term");
        config->CapKeys = true;
        config->CapTime = true;
        // CapSpeed 2 is expected to check HalfSpeed and to reach both BeginCapture and the
        // <SPEED:00002> token.
        config->CapSpeed = 2;
    }
};

TEST_F(CaptureForm, CancelLeavesCountTableAndReleasesTheLock) {
    RecordingHost host(dir + "/TempCap.Txt");
    TCaptureKeys form(*context, host);
    form.HotKeyLabel->setText(QString::fromStdString(HotKeyNames(12)));
    form.CaptureMacroNumber = 4;
    form.show();
    QApplication::processEvents();
    Screenshot(form, "TCaptureKeys");
    EXPECT_EQ(form.ProgList->count(), 3) << "the minimised window is not offered";
    EXPECT_EQ(form.ProgList->itemText(0), kLastActiveWindow);
    EXPECT_EQ(form.HotLabel2->text().toStdString(), "Press " + HotKeyNames(300) + " to end capture");
    EXPECT_FALSE(form.DoSize->isEnabled());
    EXPECT_TRUE(form.HalfSpeed->isChecked());
    // A byte copy of the globals before Cancel; memcmp afterwards shows the count and tables were
    // left untouched.
    const auto before = std::make_unique<TGlobData>(*glob);
    form.CancelButton->click();
    EXPECT_EQ(host.calls, std::vector<std::string>{"ReleaseLockUnchanged"});
    EXPECT_EQ(std::memcmp(before.get(), glob.get(), sizeof(TGlobData)), 0);
    EXPECT_FALSE(form.MacroCounted);
}

TEST_F(CaptureForm, StartArmsWritesTheSpeedTokenAndRaisesTheTarget) {
    RecordingHost host(dir + "/TempCap.Txt");
    TCaptureKeys form(*context, host);
    form.CaptureMacroNumber = 4;
    // MacroCount is set back to 3 after the extra macro, so Start counts the captured macro as 4,
    // matching CaptureMacroNumber.
    AddMacro(scGlobal, 12);
    glob->MacroCount = 3;
    form.show();
    form.NickName->setText("Recorded");
    // Row 0 is kLastActiveWindow and row 1 "Editor", so index 2 picks "Target".
    form.ProgList->setCurrentIndex(2);  // "Target"
    form.StartButton->click();
    EXPECT_TRUE(form.CaptureStarted);
    EXPECT_TRUE(form.MacroCounted);
    EXPECT_EQ(Unpacked(glob->MacroCount), 4);
    EXPECT_EQ(Unpacked(glob->CaptureMacro), 4);
    EXPECT_EQ(glob->CaptureOn, 1);
    EXPECT_EQ(glob->OwnKeyOn, 1);
    EXPECT_EQ(core->CurrentMacro.Nickname.view(), "Recorded");
    // Start must ask the host in exactly this order, with speed 2 taken from CapSpeed.
    const std::vector<std::string> expected = {"SetCapWind on", "BeginCapture 2 program", "UpNumKeys",
                                               "UpCapture",     "ShowRecordingIcon",      "UpCaptureOn"};
    EXPECT_EQ(host.calls, expected);
    // The chosen window must be the last one activated, so recording goes to "Target".
    ASSERT_FALSE(desktop.activations.empty());
    EXPECT_EQ(desktop.WindowText(desktop.activations.back()), "Target");
    // The capture file starts with the speed as a five-digit, zero-padded token.
    EXPECT_EQ(testing::ReadText(dir + "/TempCap.Txt"), "<SPEED:00002>");
}

TEST_F(CaptureForm, UncreatableCaptureFileArmsNothing) {
    // The folder does not exist, so creating the capture file fails: the form reports it, stays
    // open, asks the host nothing and leaves the globals as they were.
    RecordingHost host(dir + "/no/such/folder/TempCap.Txt");
    TCaptureKeys form(*context, host);
    form.CaptureMacroNumber = 3;
    form.show();
    const auto before = std::make_unique<TGlobData>(*glob);
    form.StartButton->click();
    EXPECT_NE(LastText().find("could not be created"), std::string::npos);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(std::memcmp(before.get(), glob.get(), sizeof(TGlobData)), 0);
    form.CancelButton->click();
    EXPECT_EQ(host.calls, std::vector<std::string>{"ReleaseLockUnchanged"});
}

TEST_F(CaptureForm, ScopeDialogsByMode) {
    desktop.AddProcess(40, "gedit");
    // With the last flag true the dialog is in title mode: titled "Set Title", ListProgs hidden
    // and the three windows in ProgList.
    TDoSpecWind windows(desktop, *programs, "Edi", true, true);
    windows.show();
    EXPECT_EQ(windows.windowTitle(), "Set Title");
    EXPECT_FALSE(windows.ListProgs->isVisibleTo(&windows));
    EXPECT_EQ(windows.ProgList->count(), 3);
    Screenshot(windows, "TDoSpecWind-window");
    windows.CancelButton->click();
    EXPECT_EQ(windows.ScopeText, "") << "a cancelled dialog returns nothing";

    TDoSpecWind progs(desktop, *programs, "", false, false);
    progs.show();
    Screenshot(progs, "TDoSpecWind-program");
    progs.ProgList->setCurrentRow(0);
    const std::string row = progs.ProgList->item(0)->text().toStdString();
    // The scripted Yes answers the box captioned "Error" that OK raises; the chosen row still
    // comes back as ScopeText and OnTop stays false.
    answers = {win::MbResult::Yes};
    progs.OkButton->click();
    EXPECT_EQ(calls.back().caption, "Error");
    EXPECT_EQ(progs.ScopeText, row);
    EXPECT_FALSE(progs.OnTop);

    // The stored text is offered whole and OK gives it back whole; typing stops at 20.
    const std::string stored = "Document Editor Window Nr 12";
    // The stored text has 28 characters; typing it into an empty box keeps the first 20, "Document
    // Editor Wind".
    TDoSpecWind kept(desktop, *programs, stored, true, true);
    kept.show();
    EXPECT_EQ(kept.TitleBox->text().toStdString(), stored);
    kept.OkButton->click();
    EXPECT_EQ(kept.ScopeText, stored);
    TDoSpecWind typing(desktop, *programs, "", true, true);
    typing.show();
    QTest::keyClicks(typing.TitleBox, QString::fromStdString(stored));
    EXPECT_EQ(typing.TitleBox->text().toStdString(), stored.substr(0, 20));

    // OK with no program selected is refused and Chosen stays false.
    TDoAllProgs all(*programs);
    all.show();
    Screenshot(all, "TDoAllProgs");
    all.OkButton->click();
    EXPECT_EQ(LastText(), "No program selected.  Please select one.");
    EXPECT_FALSE(all.Chosen);
}

}  // namespace
}  // namespace tessaro
