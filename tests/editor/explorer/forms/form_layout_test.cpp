// What the macro forms share: "&Help" with each form's keyword, the default icons on the
// icon buttons, and a height that follows the chosen macro type without stretched labels.
#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "tests/support/held_press.h"
#include "editor/commands/command_dialog.h"
#include "editor/explorer/forms/hot_key_list_box.h"
#include "editor/explorer/forms/t_add_new_hot_key.h"
#include "editor/explorer/forms/t_capture_keys.h"
#include "editor/explorer/forms/t_copy_or_move.h"
#include "editor/explorer/forms/t_do_build_menu.h"
#include "editor/explorer/forms/t_do_spec_wind.h"
#include "editor/explorer/forms/t_mod_hot_keys.h"
#include "forms_fixture.h"
#include "tests/editor/commands/dialog_harness.h"
#include "widgets/program_icons.h"

namespace tessaro {
namespace {

// One object serves as both capture host and script for the forms here, whose tests neither
// capture nor script; ScriptNewMacro declines.
class Unused : public testing::NoCaptureHost, public NewMacroScript {
public:
    bool ScriptNewMacro(QWidget*, bool) override { return false; }
};

using testing::HeldClick;

// The first "&Help" button the form would show, skipping hidden ones; null when there is none.
QPushButton* HelpOf(QWidget& form) {
    for (QPushButton* b : form.findChildren<QPushButton*>())
        if (b->text() == "&Help" && b->isVisibleTo(&form)) return b;
    return nullptr;
}

// Icons are compared as 16-pixel ARGB32 images, so two icons match by their pixels.
QImage Face(const QIcon& icon) { return icon.pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32); }

class FormLayout : public testing::FormsTest {
protected:
    // Shows the form, clicks its "&Help"; the keyword that reached the help viewer.
    std::string HelpKeywordOf(QWidget& form) {
        testing::RecordedHelp topics;
        // While scope lives, help requests go to topics; HeldClick presses the button as a user
        // would, and every request must name the one help file.
        ScopedHelpViewer scope(topics);
        form.show();
        QApplication::processEvents();
        QPushButton* help = HelpOf(form);
        if (!help) return "(no help button)";
        HeldClick(help);
        EXPECT_EQ(topics.files, std::vector<std::string>{HelpFilePath()});
        // An empty string means the click reached the help file but carried no keyword.
        return topics.keywords.empty() ? std::string() : topics.keywords.back();
    }
    // The client height asked for, or the controls' need when that is more; no label is
    // stretched beyond the height of its own row.
    void ExpectFitted(QWidget& form, int clientHeight, const std::string& what) {
        QApplication::processEvents();
        // The form's height must be the larger of the asked client height and its layout's
        // minimum: asked 300 with a minimum of 340, 340 is expected.
        EXPECT_EQ(form.height(), std::max(clientHeight, form.layout()->minimumSize().height())) << what;
        // A row is as tall as the taller of a line edit and a button; no label may be taller than
        // its own hint or one row.
        const int row = std::max(QLineEdit().sizeHint().height(), QPushButton("X").sizeHint().height());
        for (QLabel* l : form.findChildren<QLabel*>()) {
            // Hidden and empty labels are skipped, since their height does not show.
            if (!l->isVisibleTo(&form) || l->text().isEmpty()) continue;
            EXPECT_LE(l->height(), std::max(l->sizeHint().height(), row))
                << what << ": " << l->text().toStdString();
        }
    }
    Unused unused;
};

TEST_F(FormLayout, EveryMacroFormOpensItsOwnHelpTopic) {
    AddMacro(scGlobal, 12);
    TCaptureKeys capture(*context, unused);
    capture.CaptureMacroNumber = 1;
    EXPECT_EQ(HelpKeywordOf(capture), "Capture Macro");
    TModHotKeys modify(*context);
    modify.ActivationKind = 6;
    EXPECT_EQ(HelpKeywordOf(modify), "Modify Hot Key");
    TDoBuildMenu menu(*context);
    EXPECT_EQ(HelpKeywordOf(menu), "Build Macro Menu");
    TCopyOrMove copy(*context);
    EXPECT_EQ(HelpKeywordOf(copy), "Copy Macro");
    // Copy and move use the same class; MoveMode alone switches the help keyword.
    TCopyOrMove move(*context);
    move.MoveMode = true;
    EXPECT_EQ(HelpKeywordOf(move), "Move Macro");
    TDoSpecWind title(desktop, *programs, "", true, true);
    EXPECT_EQ(HelpKeywordOf(title), "Set Window Title");
    // Only the last flag differs from the title dialog, and it switches to the program-name topic.
    TDoSpecWind program(desktop, *programs, "", true, false);
    EXPECT_EQ(HelpKeywordOf(program), "Set Program Name");
}

TEST_F(FormLayout, BuildMacroMenuHasAFileMenuWhoseExitClosesWithoutStoring) {
    AddMacro(scGlobal, 12);
    TDoBuildMenu menu(*context);
    menu.show();
    QApplication::processEvents();
    auto* bar = menu.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->actions().isEmpty());
    QAction* file = bar->actions().first();
    EXPECT_EQ(file->text(), "&File");
    ASSERT_NE(file->menu(), nullptr);
    ASSERT_EQ(file->menu()->actions().size(), 1);
    QAction* exit = file->menu()->actions().first();
    EXPECT_EQ(exit->text(), "E&xit");
    // A change made before Exit must not reach CurrentMacro: the dialog closes rejected, Updated
    // stays false and the nickname stays empty.
    menu.NickName->setText("Changed");
    exit->trigger();
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(menu.result(), QDialog::Rejected);
    EXPECT_FALSE(menu.Updated);
    EXPECT_EQ(core->CurrentMacro.Nickname.view(), "");
}

TEST_F(FormLayout, IconButtonsShowTheProgramsDefaultIcons) {
    AddMacro(scGlobal, 12);
    ASSERT_FALSE(MainIcon().isNull());
    // The two default icons must differ, or the checks below could not tell which one a button
    // shows.
    ASSERT_NE(Face(MainIcon()), Face(MenuIcon()));
    TModHotKeys modify(*context);
    modify.ActivationKind = 6;
    modify.show();
    QApplication::processEvents();
    // IconFile "MAIN" selects the default; TModHotKeys must then show MainIcon while the menu
    // builder shows MenuIcon.
    EXPECT_EQ(modify.IconFile, "MAIN");
    EXPECT_EQ(Face(modify.MySpeed->icon()), Face(MainIcon()));
    TDoBuildMenu menu(*context);
    menu.show();
    QApplication::processEvents();
    EXPECT_EQ(Face(menu.MySpeed->icon()), Face(MenuIcon()));
    Screenshot(menu, "TDoBuildMenu-icon");
}

TEST_F(FormLayout, AddMacroTakesTheHeightOfTheChosenType) {
    AddMacro(scGlobal, 12);
    TAddNewHotKey form(*context, unused, unused);
    form.show();
    QApplication::processEvents();
    const char* names[] = {"hotkey", "popup", "timed", "none", "snipra", "title"};
    // The types are visited out of order, so each fit is reached from a different previous type
    // and a height left over from the last layout would show.
    for (int t : {0, 4, 2, 5, 3, 1}) {
        HeldClick(form.Types[std::size_t(t)]);
        ExpectFitted(form, LayoutOfType(MacroType(t)).clientHeight, names[t]);
        Screenshot(form, std::string("TAddNewHotKey-fitted-") + names[t]);
    }
    // Going from Snipra back to HotKey must make the form taller again, so a shrink is not kept.
    HeldClick(form.UseSnipra);
    const int snipra = form.height();
    HeldClick(form.UseHotKey);
    EXPECT_GT(form.height(), snipra) << "the key list gets its room back";
}

TEST_F(FormLayout, CopyOrMoveTakesTheHeightOfTheChosenActivation) {
    AddMacro(scGlobal, 12);
    // A global current macro, since for a popup-menu macro None is disabled and Snipra hidden.
    core->CurrentMacro.Scope = scGlobal;
    TCopyOrMove form(*context);
    form.show();
    QApplication::processEvents();
    // Each choice's expected height comes from CopyOrMoveClientHeight; button captions label the
    // failures and int(choice) names the screenshots.
    const std::pair<QRadioButton*, NewActivation> choices[] = {{form.Snipra, NewActivation::Snipra},
                                                               {form.TimedMacro, NewActivation::Timed},
                                                               {form.WinTitle, NewActivation::Title},
                                                               {form.UseNone, NewActivation::None},
                                                               {form.HotKey, NewActivation::HotKey}};
    for (const auto& [button, choice] : choices) {
        HeldClick(button);
        const std::string name = button->text().remove('&').toStdString();
        ExpectFitted(form, CopyOrMoveClientHeight(choice), name);
        Screenshot(form, "TCopyOrMove-fitted-" + std::to_string(int(choice)));
    }
}

}  // namespace
}  // namespace tessaro
