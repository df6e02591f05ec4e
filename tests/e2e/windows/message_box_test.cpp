// The editor's message boxes on an 800 x 600 screen under a real window manager: the longest
// question (the browser repair's, of thirteen lines) and a box with a long caption show their
// whole caption and every line whole, centred, with a dialog's frame.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/commands/address_dialogs.h"
#include "editor/commands/delay_dialogs.h"
#include "editor/commands/media_dialogs.h"
#include "editor/commands/netconn_dialog.h"
#include "editor/explorer/explorer_actions.h"
#include "editor/explorer/tools/small_dialogs.h"
#include "platform/cp1252.h"
#include "platform/message_box.h"
#include "tests/e2e/windows/editor_on_desktop.h"
#include "tests/e2e/windows/window_walk.h"

namespace tessaro::testing {
namespace {

using EditorMessageBoxes = OnASmallDesktop;

TEST_F(EditorMessageBoxes, TheLongestCaptionAndTextAreWhole) {
    EditorOnDesktop shown(*desktop, "BOXES.QTM");
    shown.config.IE5Server = "";  // the fix not applied yet: it is offered
    ASSERT_TRUE(shown.Show());
    TMainWin& editor = shown.editor();

    WindowWalk walk(*desktop);
    std::vector<std::string> faults;
    int boxes = 0;
    const WindowWalk::Inside check = [&](QWidget& box, const std::string& path) {
        ++boxes;
        for (const std::string& f : BoxFaults(*desktop, box)) faults.push_back(path + ": " + f);
    };
    QAction* fix = editor.MenuItem(ExplorerAction::IE5Fix);
    ASSERT_NE(fix, nullptr);
    ASSERT_TRUE(fix->isEnabled());
    walk.Open(
        "Tools > Internet Explorer 5.0 Fix > Apply Fix", [fix] { fix->trigger(); }, check);
    // The caption the issue saw cut, on the editor's box of its own.
    walk.Open(
        "a long caption",
        [] {
            win::MessageBox("No recipients specified or no return address specified.",
                            "Macro Execution Error", win::MbButtons::Ok, win::MbIcon::Error);
        },
        check);
    // The speaker's "Audio Device" box: its six lines ended in LF CR, each on a row, no
    // blank row between them.
    SystemMixerHost mixer;
    QStringList device;
    walk.Open(
        "Speaker Controls", [&] { TDoVolume(&editor, mixer).exec(); },
        [&](QWidget& dialog, const std::string& path) {
            walk.Click(path + " > Click Here To Test", *dialog.findChild<QPushButton*>("Button1"),
                       [&](QWidget& box, const std::string& at) {
                           check(box, at);
                           if (const QLabel* text = BoxText(box)) device = text->text().split('\n');
                       });
            static_cast<QDialog&>(dialog).reject();
        });
    ASSERT_EQ(device.size(), 7) << device.join('|').toStdString();
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(device[i].endsWith("Supported.") && !device[i].contains('\r')) << device[i].toStdString();
    EXPECT_EQ(device[6], "");
    EXPECT_EQ(boxes, 3);
    for (const std::string& f : faults) ADD_FAILURE() << f;
    for (const std::string& f : walk.Faults()) ADD_FAILURE() << f;
}

// Names outside Latin-1 read in a shown box as they are spelled: a macro file's that cannot be
// opened, and a character an entry refuses.
TEST_F(EditorMessageBoxes, NamesReadAsTheyAreSpelled) {
    const std::string name = "\u0152uvres \u2013 \u20AC.QTM";
    EditorOnDesktop shown(*desktop, name);
    std::filesystem::remove(shown.file);
    std::filesystem::create_directory(shown.file);  // not a file the editor can open
    shown.config.RecentFiles[0] = win::Utf8ToCp1252(shown.file);
    std::vector<QString> texts;
    const WindowWalk::Inside read = [&](QWidget& box, const std::string&) {
        if (const QLabel* text = BoxText(box)) texts.push_back(text->text());
    };
    WindowWalk walk(*desktop);
    walk.Open(
        "the editor on a folder", [&] { shown.Show(); }, read);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].contains(QString::fromStdString(shown.file + " could not be opened")))
        << texts[0].toStdString();

    // One entry of each family: its Ok names the character as it was typed.
    struct Entry {
        const char* path;
        std::function<void()> open;
        const char* field;
    };
    const auto menu = [&](ExplorerAction a) {
        return [&shown, a] { shown.editor().MenuItem(a)->trigger(); };
    };
    const Entry entries[] = {
        {"Set Delay", [&] { TDoDelay2(&shown.editor()).exec(); }, "Seconds"},
        {"Options > Snipra Options", menu(ExplorerAction::SnipraOptions), "PrefixKeys"},
        {"Options > E-Mail Defaults", menu(ExplorerAction::EMailDefaults), "Host"},
        {"Category Maintenance", [&] { TDoCategory(&shown.editor()).exec(); }, "CatName"},
        {"E-Mail Recipient", [&] { TDoAnAddress(&shown.editor()).exec(); }, "EMailName"},
    };
    for (const Entry& e : entries) {
        texts.clear();
        walk.Open(e.path, e.open, [&](QWidget& dialog, const std::string& path) {
            dialog.findChild<QLineEdit*>(e.field)->setText(QString::fromUtf8("\u0432"));
            walk.Click(path + " > Ok", *dialog.findChild<QPushButton*>("OkButton"), read);
            if (dialog.isVisible()) static_cast<QDialog&>(dialog).reject();
        });
        ASSERT_EQ(texts.size(), 1u) << e.path;
        EXPECT_EQ(texts[0], QString::fromUtf8(
                                "The character \"\u0432\" cannot be used in this entry.  Please correct."))
            << e.path;
    }

    // A recipient's name holding the ";" that separates recipients in an e-mail command: the
    // box says so, and both fields keep what was typed.
    texts.clear();
    QString typedName, typedAddress;
    walk.Open(
        "E-Mail Recipient, a name with \";\"", [&] { TDoAnAddress(&shown.editor()).exec(); },
        [&](QWidget& dialog, const std::string& path) {
            dialog.findChild<QLineEdit*>("EMailName")->setText("Semi;Colon");
            dialog.findChild<QLineEdit*>("EMailAddress")->setText("semi@x.org");
            walk.Click(path + " > Ok", *dialog.findChild<QPushButton*>("OkButton"), read);
            typedName = dialog.findChild<QLineEdit*>("EMailName")->text();
            typedAddress = dialog.findChild<QLineEdit*>("EMailAddress")->text();
            if (dialog.isVisible()) static_cast<QDialog&>(dialog).reject();
        });
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].toStdString(),
              "The character \";\" cannot be used in this entry: it separates one recipient from the "
              "next.  Please correct.");
    EXPECT_EQ(typedName, "Semi;Colon");
    EXPECT_EQ(typedAddress, "semi@x.org");

    // A network drive's password with an upper-case "W": the box says why a letter is refused.
    PlayerDriveMappings noDrives(std::nullopt);
    texts.clear();
    walk.Open(
        "Map Network Drive, a password with \"W\"", [&] { TDoNetConn(&shown.editor(), noDrives).exec(); },
        [&](QWidget& dialog, const std::string& path) {
            dialog.findChild<QLineEdit*>("ProgPath")->setText("//srv/share");
            dialog.findChild<QCheckBox*>("UseDefault")->setChecked(false);
            dialog.findChild<QLineEdit*>("LogPass")->setText("Wonder");
            walk.Click(path + " > Ok", *dialog.findChild<QPushButton*>("OkButton"), read);
            if (dialog.isVisible()) static_cast<QDialog&>(dialog).reject();
        });
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(
        texts[0].toStdString(),
        "The character \"W\" cannot be used in a password: a password is stored with each \"W\" turned into "
        "\">\" (and each \"U\" into \"<\"), and a \">\" would end the command.  Please correct.");

    // Its logon name with a ">": the box says that the character would end the command.
    texts.clear();
    walk.Open(
        "Map Network Drive, a logon name with \">\"", [&] { TDoNetConn(&shown.editor(), noDrives).exec(); },
        [&](QWidget& dialog, const std::string& path) {
            dialog.findChild<QLineEdit*>("ProgPath")->setText("//srv/share");
            dialog.findChild<QCheckBox*>("UseDefault")->setChecked(false);
            dialog.findChild<QLineEdit*>("LogName")->setText("al>bert");
            walk.Click(path + " > Ok", *dialog.findChild<QPushButton*>("OkButton"), read);
            if (dialog.isVisible()) static_cast<QDialog&>(dialog).reject();
        });
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].toStdString(),
              "The character \">\" cannot be used in this entry: it ends the command in the macro text.  "
              "Please correct.");
}

}  // namespace
}  // namespace tessaro::testing
