/*
 * Tests the options dialogs that edit a shared TConfigRecord. Each test builds a dialog over the
 * fixture's config and a notify callback that records every (code, argument) post, then drives the
 * widgets. It checks what OK or closing writes back into config, which posts are sent and in what
 * order, and what lands in the INI text read from the temporary directory. Message boxes are
 * captured as lines, so refused input is checked by its exact error text. Further tests check the
 * button row at each dialog's foot and the sent-mail log viewer, including fifo paths that are
 * opened under a time limit.
 */
#include "editor/explorer/tools/options_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "editor/explorer/tools/mail_log_dialogs.h"
#include "foundation/settings.h"
#include "platform/fs_path.h"
#include "platform/message_box.h"
#include "protocol/mail_log.h"
#include "protocol/window_messages.h"
#include "tests/support/finishes_in_time.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_dir.h"
#include "tests/support/box_lines.h"

namespace tessaro {
namespace {

using Posts = std::vector<std::pair<std::uint32_t, std::int32_t>>;

struct OptionsFixture : ::testing::Test {
    testing::TempDir dir;
    TConfigRecord config{};
    Posts posts;
    std::vector<std::string> boxes;
    win::ScopedMessageBoxHandler handler = testing::BoxesAsLines(boxes);

    OptionsFixture() { EnsureQtApplication(); }
    // Every call appends to posts, so tests can compare the exact sequence of codes a dialog sent.
    PeerNotify Notify() {
        return [this](std::uint32_t code, std::int32_t arg) { posts.emplace_back(code, arg); };
    }
    std::string Ini() { return testing::ReadText(dir.file("TESRO.INI")); }
};

TEST_F(OptionsFixture, SettingsPostTheTrayChoiceBeforeSavingMisc) {
    config.UseTray = true;
    config.EMailPath.assign("/old");
    TPreference dlg(nullptr, config, Notify());
    // The dialog fields start from config: UseTray shows as DoTray checked.
    EXPECT_TRUE(dlg.DoTray->isChecked());
    EXPECT_EQ(dlg.EMailPath->text(), "/old");
    dlg.DoHide->setChecked(true);
    dlg.SoundOff->setChecked(true);
    dlg.EMailLog->setText("  /var/log/sent.log ");
    dlg.OkButtonClick();
    // OK sends the tray post before the misc-settings post, then stores the values; UseTray ends
    // up false after DoHide is checked.
    EXPECT_EQ(posts, (Posts{{puTrayIcon, 0}, {puSettingsMisc, 0}}));
    EXPECT_FALSE(config.UseTray);
    EXPECT_TRUE(config.SoundOff);
    // The log path typed with surrounding spaces is stored trimmed.
    EXPECT_EQ(config.EMailLogPath.view(), "/var/log/sent.log");
    EXPECT_NE(Ini().find("[Misc]"), std::string::npos);
    // A path of any characters is shown and kept as the file system names it.
    const QString named = QString::fromUtf8("/h/\u0418\u0432\u0430\u043D \u65E5\u672C/MAILLOG.TXT");
    // A non-ASCII path stored through FsPath must be shown unchanged in the field and come back
    // unchanged after OK, for both the log path and the mail path.
    config.EMailLogPath.assign(win::FsPath::FromQt(named).Stored());
    TPreference again(nullptr, config, Notify());
    EXPECT_EQ(again.EMailLog->text(), named);
    again.EMailPath->setText(named + "2");
    again.OkButtonClick();
    EXPECT_EQ(win::FsPath::FromStored(config.EMailLogPath.str()).Shown(), named);
    EXPECT_EQ(win::FsPath::FromStored(config.EMailPath.str()).Shown(), named + "2");
    // Neither pass may show any message box.
    EXPECT_EQ(boxes, std::vector<std::string>{});
}

// Records each switch call as text, so the test can assert both the calls and their order.
class Switches : public NetworkSwitches {
public:
    std::vector<std::string> calls;
    void SetSyncTimer(bool on, bool restart) override {
        calls.push_back(std::string(on ? "on" : "off") + (restart ? " restart" : ""));
    }
    void NetworkModeStarted() override { calls.push_back("network"); }
};

TEST_F(OptionsFixture, NetworkValuesApplyOnEveryCloseButOnlyOkSavesAndPosts) {
    config.SyncMinutes = 5;
    config.AutoSync = true;
    config.NetworkMode = true;
    Switches main;
    {
        TNetworkConsiderations dlg(nullptr, config, Notify(), main);
        EXPECT_EQ(dlg.Minutes->text(), "5");
        dlg.Minutes->setText("");
        // Closing without OK still applies the values: an empty interval becomes 0, which turns
        // AutoSync off and stops the sync timer, but nothing is posted.
        dlg.reject();  // the close box
    }
    EXPECT_EQ(config.SyncMinutes, 0);
    EXPECT_FALSE(config.AutoSync);  // an interval of 0 turns it off
    EXPECT_EQ(main.calls, std::vector<std::string>{"off"});
    EXPECT_TRUE(posts.empty());

    config.NetworkMode = false;
    main.calls.clear();
    TNetworkConsiderations dlg(nullptr, config, Notify(), main);
    // With network mode off, AutoSync stays disabled until NetworkOption is clicked.
    EXPECT_FALSE(dlg.AutoSync->isEnabled());
    QTest::mouseClick(dlg.NetworkOption, Qt::LeftButton);
    EXPECT_TRUE(dlg.AutoSync->isEnabled());
    dlg.AutoSync->setChecked(true);
    dlg.Minutes->setText("7");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &escape);  // Escape is the Ok button
    EXPECT_TRUE(config.NetworkMode);
    EXPECT_EQ(config.SyncMinutes, 7);
    // The timer is started with restart before network mode is reported, then one network post
    // follows and the INI gains a [Network] section.
    EXPECT_EQ(main.calls, (std::vector<std::string>{"on restart", "network"}));
    EXPECT_EQ(posts, (Posts{{puSettingsNetwork, 0}}));
    EXPECT_NE(Ini().find("[Network]"), std::string::npos);
}

TEST_F(OptionsFixture, SnipraPrefixKeysAreCheckedAndCaseModeNoneStoresThree) {
    config.SnipraCaseMode = 0;
    config.SnipraUseSuffix = false;
    TSnipraOptions dlg(nullptr, config, Notify());
    // A stored case mode of 0 checks CaseNone. Without a suffix, the prefix keys are editable and
    // Punct is not.
    EXPECT_TRUE(dlg.CaseNone->isChecked());
    EXPECT_TRUE(dlg.PrefixKeys->isEnabled());
    EXPECT_FALSE(dlg.Punct->isEnabled());
    dlg.PrefixKeys->setText(";\\");
    dlg.OkButtonClick();  // the leaving check refuses the backslash
    ASSERT_EQ(boxes.size(), 1u);
    // The refusal shows an error and stops the save, so nothing is posted.
    EXPECT_TRUE(boxes[0].starts_with("Error: The Prefix Keys has invalid characters"));
    EXPECT_TRUE(posts.empty());
    dlg.PrefixKeys->setText(";;");
    dlg.OkButtonClick();
    // Saving with CaseNone chosen stores 3, not the 0 it was opened with.
    EXPECT_EQ(config.SnipraCaseMode, 3);
    EXPECT_EQ(config.SnipraPrefixKeys.view(), ";;");
    EXPECT_EQ(posts, (Posts{{puSettingsSnipra, 0}}));
    // Turning the suffix on swaps which fields are editable: PrefixKeys off, RetypeSuffix on.
    QTest::mouseClick(dlg.UseSuffix, Qt::LeftButton);
    EXPECT_FALSE(dlg.PrefixKeys->isEnabled());
    EXPECT_TRUE(dlg.RetypeSuffix->isEnabled());
}

TEST_F(OptionsFixture, CaptureDefaultsEnableByTheirRules) {
    config.CapMouse = false;
    config.CapRelativeToScreen = 3;
    config.CapSpeed = 2;
    config.CapTime = true;
    TCaptureDefaults dlg(nullptr, config, Notify());
    // Until the box is clicked, Position and clicks-only stay enabled.
    EXPECT_FALSE(dlg.ToScreen->isEnabled());
    EXPECT_TRUE(dlg.ToPosition->isEnabled());
    EXPECT_TRUE(dlg.ClicksOnly->isEnabled());
    EXPECT_FALSE(dlg.DoDouble->isEnabled());
    QTest::mouseClick(dlg.DoMouse, Qt::LeftButton);
    EXPECT_TRUE(dlg.ToWindow->isEnabled());
    // DoSize depends on ToWindow, not on mouse capture alone, so it is enabled only after ToWindow
    // is chosen.
    EXPECT_FALSE(dlg.DoSize->isEnabled());
    QTest::mouseClick(dlg.ToWindow, Qt::LeftButton);
    EXPECT_TRUE(dlg.DoSize->isEnabled());
    dlg.Speeds[3]->setChecked(true);
    dlg.OkButtonClick();
    EXPECT_TRUE(config.CapMouse);
    EXPECT_EQ(config.CapRelativeToScreen, 2);
    // Speed buttons map by index plus one: checking Speeds[3] stores 4. Choosing ToWindow stores
    // 2.
    EXPECT_EQ(config.CapSpeed, 4);
    EXPECT_EQ(posts, (Posts{{puSettingsCapture, 0}}));
}

TEST_F(OptionsFixture, EMailOptionsRefuseABadPortAndStoreTrimmedValues) {
    config.SMTPPort = 25;
    TMyEmailOptions dlg(nullptr, config, Notify());
    EXPECT_EQ(dlg.Port->text(), "25");
    dlg.Port->setText("2x");
    dlg.OkButtonClick();
    EXPECT_EQ(
        boxes,
        (std::vector<std::string>{"Error: Invalid port specified.  Normal port number for e-mail is 25."}));
    // A port with non-digits is refused with an error and leaves the stored port at 25.
    EXPECT_EQ(config.SMTPPort, 25);
    dlg.Port->setText(" 587 ");
    dlg.Host->setText(" mail.example.org ");
    dlg.Encoding->setCurrentIndex(1);
    dlg.OkButtonClick();
    // Port and host are trimmed before storing, and the combo index is stored as the encoding.
    EXPECT_EQ(config.SMTPPort, 587);
    EXPECT_EQ(config.SMTPHost.view(), "mail.example.org");
    EXPECT_EQ(config.AttachmentEncoding, 1);
    EXPECT_EQ(posts, (Posts{{puSettingsEMail, 0}}));
}

// The row at each dialog's foot: its buttons in their order, "&Ok" the default.
TEST_F(OptionsFixture, EachDialogsFootHoldsItsButtonsInOrderWithOkTheDefault) {
    Switches main;
    TPreference settings(nullptr, config, Notify());
    TNetworkConsiderations network(nullptr, config, Notify(), main);
    TSnipraOptions snipra(nullptr, config, Notify());
    TCaptureDefaults capture(nullptr, config, Notify());
    TMyEmailOptions email(nullptr, config, Notify());
    const std::pair<QDialog*, QStringList> rows[] = {
        {&settings, {"&Ok", "&Cancel"}},
        {&network, {"&Ok"}},
        {&snipra, {"&Ok", "&Cancel"}},
        {&capture, {"&Ok", "&Cancel", "&Help"}},
        {&email, {"&View Log", "&Ok", "&Cancel"}},
    };
    for (const auto& [dialog, texts] : rows) {
        const std::string name = dialog->windowTitle().toStdString();
        // The foot is taken as the last item of the dialog's top layout and must itself be a
        // layout.
        QLayout* foot = dialog->layout()->itemAt(dialog->layout()->count() - 1)->layout();
        ASSERT_NE(foot, nullptr) << name;
        QStringList shown;
        for (int i = 0; i < foot->count(); ++i)
            if (auto* button = qobject_cast<QPushButton*>(foot->itemAt(i)->widget())) {
                shown << button->text();
                // Every button must be the default exactly when its text is "&Ok".
                EXPECT_EQ(button->isDefault(), button->text() == "&Ok") << name;
            }
        EXPECT_EQ(shown.join(" "), texts.join(" ")) << name;
    }
}

TEST_F(OptionsFixture, AnEmptyLogShowsOneRowAndSaysSoOnView) {
    TMyEMailLog log(nullptr, dir.file("SENT.LOG"));
    EXPECT_EQ(log.windowTitle().toStdString(), "Sent E-Mail Log (" + dir.file("SENT.LOG") + ")");
    // A log file that does not exist still shows one row, and View reports that there are no
    // records.
    EXPECT_EQ(log.AddList->rowCount(), 1);
    log.ViewClick();
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error: There are no logged e-mail records to review."}));
}

TEST_F(OptionsFixture, AFifoAsTheLogOrItsIndexIsRefusedWithoutWaiting) {
    const std::string log = dir.file("SENT.LOG");
    SentMail mail;
    mail.to = {{"Ann", "ann@example.org"}};
    mail.subject = "Hi";
    const TMailLogEntry entry = MakeMailLogEntry(mail, 45000.5, 0, 5);
    // The index holds one entry written raw from the struct, so the viewer has a record pointing
    // into the log.
    std::ofstream(MailIndexName(log), std::ios::binary)
        .write(reinterpret_cast<const char*>(&entry), sizeof entry);
    ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
    // Run apart: a reader that waits for a writer would hang the test instead of failing it.
    const auto viewing = [&](const std::vector<std::string>& expected, int rows) {
        return testing::ExitCodeWithin(
            [&] {
                TMyEMailLog view(nullptr, log);
                if (view.AddList->rowCount() != rows) return 1;
                view.ViewClick();
                return boxes == expected ? 0 : 2;
            },
            std::chrono::seconds(10));
    };
    // With the log itself a fifo, opening it must fail with the open-log error, not block, and the
    // table still shows one row.
    EXPECT_EQ(viewing({"Error: Unable to open EMail Log File."}, 1), 0);

    std::filesystem::remove(MailIndexName(log));
    // With the index now a fifo as well, no entry can be read, so View reports an empty log.
    ASSERT_EQ(::mkfifo(MailIndexName(log).c_str(), 0600), 0);
    EXPECT_EQ(viewing({"Error: There are no logged e-mail records to review."}, 1), 0);
}

}  // namespace
}  // namespace tessaro
