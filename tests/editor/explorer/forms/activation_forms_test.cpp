// The Add Macro, Copy or Move and Build Macro Menu dialogs, on screen.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include "editor/explorer/forms/form_support.h"
#include "editor/explorer/forms/hot_key_list_box.h"
#include "editor/explorer/forms/t_add_new_hot_key.h"
#include "editor/explorer/forms/t_copy_or_move.h"
#include "editor/explorer/forms/t_do_build_menu.h"
#include "forms_fixture.h"
#include "macro/macro_file.h"
#include "platform/messages.h"
#include "protocol/hotkey_names.h"
#include "protocol/window_messages.h"
#include "tests/support/unpacked.h"

namespace tessaro {
namespace {

// The key code that DoModify treats as reserved: selecting it makes the form ask the "may be used
// internally" question in ReservedKeyQuestionAndPopupRefusals.
constexpr int kWinD = 557;

// These forms never reach the scripting editor: the main window's tests open it.
class NoScript : public NewMacroScript {
public:
    // Fails the running test as soon as a form asks for the scripting editor, then returns false
    // so the form carries on without it.
    bool ScriptNewMacro(QWidget*, bool) override {
        ADD_FAILURE() << "the scripting editor was opened";
        return false;
    }
};

// Each test hands host and script to the forms: host does nothing for capture requests, and script
// fails the test if reached.
class ActivationForms : public testing::FormsTest {
protected:
    testing::NoCaptureHost host;
    NoScript script;
};

TEST_F(ActivationForms, AddMacroLayoutsPerType) {
    // Five system macros on codes 700 to 704, with scope texts "1" to "5", fill the globals before
    // the form reads them; the key list still holds 721 rows.
    for (int i = 0; i < 5; ++i) AddMacro(scSystem, std::uint16_t(700 + i), std::to_string(i + 1).c_str());
    TAddNewHotKey form(*context, host, script);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.KeyList->count(), 721);
    // The order must match the MacroType values 0 to 5 that index Types, since names[t] labels
    // both the failures and the screenshot files.
    const char* names[] = {"hotkey", "popup", "timed", "none", "snipra", "title"};
    for (int t = 0; t < 6; ++t) {
        // Clicking the type's radio button switches the layout; LayoutOfType gives, for the same
        // type, whether the key list shows and whether capture is enabled.
        form.Types[std::size_t(t)]->click();
        const AddLayout l = LayoutOfType(MacroType(t));
        EXPECT_EQ(form.KeyList->isVisibleTo(&form), l.keysShown) << names[t];
        EXPECT_EQ(form.CaptureKeyButton->isEnabled(), l.captureEnabled) << names[t];
        Screenshot(form, std::string("TAddNewHotKey-") + names[t]);
    }
    // The ampersand is removed so the caption is compared without its accelerator.
    EXPECT_EQ(form.EnterKeyButton->text().remove('&'), "Enter Directly");
}

TEST_F(ActivationForms, PressedHotKeySelectsItsRowAndCaptionsLoseAccelerators) {
    TAddNewHotKey form(*context, host, script);
    form.show();
    // Entering the hot-key entry registers the form as the secondary window (SecWndOn, SecWnd) and
    // drops the ampersand from the UseHotKey caption; HotKeyEntryExit undoes both.
    form.HotKeyEntryEnter();
    EXPECT_EQ(glob->SecWndOn, 1);
    EXPECT_EQ(Unpacked(glob->SecWnd), forms::NativeId(form));
    EXPECT_EQ(form.UseHotKey->text(), "Hot Keys");
    // The key code travels in the message's first parameter; processEvents delivers the posted
    // message, so the form selects row 650 and writes that key's name into the entry.
    ASSERT_TRUE(platform.messages().PostMessage(forms::NativeId(form), WM_HOTKEY_CHOSEN, 650, 0));
    QApplication::processEvents();
    EXPECT_EQ(form.KeyList->SelectedCode(), 650);
    EXPECT_EQ(form.HotKeyEntry->text().toStdString(), HotKeyNames(650));
    // With 721 rows the last valid code is 720, so 721 must leave the selection at 650.
    form.WMHotKeyChosen(721);  // beyond the list: nothing changes
    EXPECT_EQ(form.KeyList->SelectedCode(), 650);
    form.HotKeyEntryExit();
    EXPECT_EQ(glob->SecWndOn, 0);
    EXPECT_EQ(form.UseHotKey->text(), "&Hot Keys");
}

TEST_F(ActivationForms, ReservedKeyQuestionAndPopupRefusals) {
    for (int i = 0; i < 5; ++i) AddMacro(scSystem, std::uint16_t(700 + i), std::to_string(i + 1).c_str());
    TAddNewHotKey form(*context, host, script);
    form.show();
    form.KeyList->SelectCode(kWinD);
    // The scripted answer goes to the next message box; answering No to the reserved-key question
    // must keep the dialog open.
    answers = {win::MbResult::No};
    form.DoModify();
    EXPECT_NE(LastText().find("may be used internally"), std::string::npos);
    EXPECT_TRUE(form.isVisible()) << "No keeps the dialog open";
    // Only system macros exist so far, so a popup is refused with kNoUserMacros.
    form.UsePopup->click();
    form.DoModify();
    EXPECT_EQ(LastText(), kNoUserMacros);
    // A global macro on code 40 gives the second form a user macro, so its popup check goes on to
    // the chosen key.
    AddMacro(scGlobal, 40);
    TAddNewHotKey second(*context, host, script);
    second.show();
    second.UsePopup->click();
    second.KeyList->SelectCode(700);  // a system macro's key
    second.DoModify();
    EXPECT_EQ(LastText(), kPopupKeyTaken);
    second.UseHotKey->click();
    second.KeyList->clearSelection();
    second.DoModify();
    EXPECT_EQ(LastText(), kNoHotKeySelected);
    second.UseSnipra->click();
    // "a" followed by a Cyrillic letter: the message quotes only the character the entry refuses.
    second.SnipraName->setText(QString::fromUtf8("a\u0432"));
    second.DoModify();
    EXPECT_EQ(LastText(), "The character \"\u0432\" cannot be used in this entry.  Please correct.");
    EXPECT_TRUE(second.isVisible());
}

TEST_F(ActivationForms, EnterDirectlyOpensThePropertiesEditorForTheKey) {
    AddMacro(scGlobal, 20);
    TAddNewHotKey form(*context, host, script);
    form.show();
    form.KeyList->SelectCode(20);
    // Runs once DoModify's modal properties editor is up, inside its nested event loop: it checks
    // the scope choice, types the text and presses Update.
    QTimer::singleShot(0, [] {
        auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->inherits("tessaro::TModHotKeys"));
        // The second radio button is expected checked because code 20 is already taken by a global
        // macro.
        auto* specific = editor->findChildren<QRadioButton*>().at(1);
        EXPECT_TRUE(specific->isChecked()) << "the key is taken globally: the scope moves to Window";
        editor->findChild<QPlainTextEdit*>()->setPlainText("typed");
        for (auto* b : editor->findChildren<QPushButton*>())
            if (b->text() == "&Update") b->click();
    });
    form.DoModify();
    // After Update, CurrentMacro carries the chosen key 20 and the typed text.
    EXPECT_TRUE(form.ResultUpdated);
    EXPECT_EQ(Unpacked(core->CurrentMacro.ActivationCode), 20);
    EXPECT_EQ(GetMacroText(core->CurrentMacro), "typed");
}

TEST_F(ActivationForms, CopyOrMoveOffersOnlyAHotKeyToAPopupMenu) {
    AddMacro(scPopupMenu, 30);
    core->CurrentMacro.Scope = scPopupMenu;
    TCopyOrMove form(*context);
    // MoveMode retitles the dialog; with the current macro in a popup menu, the Snipra choice is
    // hidden and None is disabled.
    form.MoveMode = true;
    form.show();
    EXPECT_EQ(form.windowTitle(), "Change Macro Activation");
    EXPECT_FALSE(form.Snipra->isVisibleTo(&form));
    EXPECT_FALSE(form.UseNone->isEnabled());
    Screenshot(form, "TCopyOrMove-popup");
}

TEST_F(ActivationForms, CopyRefusalNamesCopyAndNoneIsNotCounted) {
    AddMacro(scPopupMenu, 30);
    // The current macro is global on code 5 while code 30 belongs to a popup-menu macro, so
    // choosing 30 is refused and code 5 stays.
    core->CurrentMacro.Scope = scGlobal;
    core->CurrentMacro.ActivationCode = 5;
    TCopyOrMove form(*context);
    // The label's first word becomes the verb quoted in the refusal, "COPY" here.
    form.HotKeyLabel->setText("COPY Macro TO");
    form.show();
    Screenshot(form, "TCopyOrMove-hotkey");
    form.KeyList->SelectCode(30);
    form.OkButtonClick();
    EXPECT_NE(LastText().find("\"COPY\" did not take place"), std::string::npos);
    EXPECT_FALSE(form.Done);
    EXPECT_EQ(Unpacked(core->CurrentMacro.ActivationCode), 5);
    form.Snipra->click();
    form.SnipraEntry->setText(QString::fromUtf8("a\u0432"));
    form.OkButtonClick();
    EXPECT_EQ(LastText(), "The character \"\u0432\" cannot be used in this entry.  Please correct.");
    EXPECT_FALSE(form.Done);
    // None is accepted: the activation becomes acNone and MacroCount stays at 1, as copying counts
    // no new macro here.
    form.UseNone->click();
    Screenshot(form, "TCopyOrMove-none");
    form.OkButtonClick();
    EXPECT_TRUE(form.Done);
    EXPECT_EQ(Unpacked(core->CurrentMacro.ActivationCode), acNone);
    EXPECT_EQ(Unpacked(glob->MacroCount), 1);
}

TEST_F(ActivationForms, BuildMenuMovesMacrosAndStoresTheList) {
    // Two system macros then four globals make macros 1 and 2 system and 3 to 6 global; only the
    // four globals are listed, so row 0 is macro 3 with its nickname "Third" in column 1.
    for (int i = 0; i < 2; ++i) AddMacro(scSystem, std::uint16_t(700 + i), "1");
    for (int i = 0; i < 4; ++i) AddMacro(scGlobal, std::uint16_t(10 + i));
    config->MacroNicknames[3] = "Third";
    TDoBuildMenu form(*context);
    form.HotKeyLabel->setText("Ctrl+Q");
    form.show();
    QApplication::processEvents();
    ASSERT_EQ(form.OptionBox->topLevelItemCount(), 4) << "system macros are not offered";
    EXPECT_EQ(form.OptionBox->topLevelItem(0)->text(1), "Third");
    EXPECT_FALSE(form.AddButton->isEnabled());
    // Adding with no row selected is refused with kNoMacroSelected; selecting a row then enables
    // AddButton.
    form.AddALine(InsertMode::Append);
    EXPECT_EQ(LastText(), kNoMacroSelected);
    form.OptionBox->setCurrentItem(form.OptionBox->topLevelItem(1));
    EXPECT_TRUE(form.AddButton->isEnabled());
    // Row 1 (macro 4) is appended, then row 0 (macro 3) is inserted before it, giving the stored
    // order {3, 4}.
    form.AddButton->click();
    form.OptionBox->setCurrentItem(form.OptionBox->topLevelItem(0));
    form.InsertBefore->click();
    ASSERT_EQ(form.Script->topLevelItemCount(), 2);
    Screenshot(form, "TDoBuildMenu");
    form.NickName->setText("Menu");
    form.SysTray->setChecked(true);
    // OK writes the items, the tray flag and scope scPopupMenu into CurrentMacro, while MacroCount
    // stays 6.
    form.OkButton->click();
    EXPECT_TRUE(form.Updated);
    EXPECT_TRUE(form.TrayChanged);
    const PopupMenu menu = ReadPopupMenu(core->CurrentMacro, glob->MacroCount);
    EXPECT_EQ(menu.items, (std::vector<std::uint16_t>{3, 4}));
    EXPECT_TRUE(menu.inTray);
    EXPECT_EQ(Unpacked(core->CurrentMacro.Scope), scPopupMenu);
    EXPECT_EQ(Unpacked(glob->MacroCount), 6) << "the caller's append counts the new macro";
}

TEST_F(ActivationForms, BuildMenuQuickInfoDescribesATimedMacrosSchedule) {
    TMacroRecord timed{};
    timed.Nickname = "Backup";
    timed.ActivationCode = acScheduled;
    timed.Scope = scGlobal;
    timed.ScheduleType = 7;
    timed.IntervalMinutes = 20;
    // The file gets one timed record (ScheduleType 7, 20 minutes) and the globals a matching macro
    // 1, since MacroCount starts at 0; QuickInfo(1) describes that record's schedule.
    ASSERT_TRUE(CreateEmptyMacroFile(win::FsPath::FromStored(context->macroFile)).ok());
    ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromStored(context->macroFile), -1, timed).ok());
    AddMacro(scGlobal, acScheduled);
    TDoBuildMenu form(*context);
    const std::string info = form.QuickInfo(1);
    EXPECT_NE(info.find("Schdedule: after 20 minutes of idle time\r\n"), std::string::npos) << info;
}

}  // namespace
}  // namespace tessaro
