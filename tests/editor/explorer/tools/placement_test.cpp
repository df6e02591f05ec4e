// The tool dialogs as they come up: centred on the screen rather than over their owner,
// the remapper's grids whole, Sort Order's arrows only for a selected entry, and Quick
// Info with the programs' own icons.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <memory>

#include "tests/support/held_press.h"
#include "editor/explorer/tools/macro_exchange_dialogs.h"
#include "editor/explorer/tools/options_dialogs.h"
#include "editor/explorer/tools/small_dialogs.h"
#include "editor/explorer/tools/sort_order_dialog.h"
#include "editor/explorer/tools/swap_dialogs.h"
#include "platform/message_box.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_dir.h"
#include "tests/support/visible_form.h"
#include "widgets/program_icons.h"
#include "tests/support/screen_picture.h"

namespace tessaro {
namespace {

// Sort Order needs a host that re-sorts its list. This one does nothing, so the dialog can be
// built and its arrows pressed without any list behind it.
class NoResort : public ListOrderHost {
public:
    void ResortKeepingCurrent() override {}
};

using testing::HeldClick;

using testing::SaveScreen;

// Draws the icon at 16 pixels and converts it to ARGB32, so two icons compare by their pixels and
// format rather than by QIcon identity.
QImage Face(const QIcon& icon) { return icon.pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32); }

// A base constructed before the members, so the application exists before the first widget.
struct QtAppFirst {
    QtAppFirst() { EnsureQtApplication(); }
};

struct ToolPlacement : ::testing::Test, QtAppFirst {
    ToolPlacement() {
        // The screen centre is compared with pos(), which for a top-level window is the frame's
        // corner.
        owner.setGeometry(10, 10, 200, 120);  // in a corner: centring over it is not centring
        owner.show();
    }
    // Shows the dialog and checks it stands, frame included, in the middle of the screen.
    void ExpectCentred(QWidget& dialog, const std::string& name) {
        dialog.show();
        QApplication::processEvents();
        // Worked example: a 1920x1080 screen and a 400x300 frame give an expected corner of (760,
        // 390).
        const QRect s = QGuiApplication::primaryScreen()->geometry();
        const QSize outer = dialog.frameGeometry().size();
        EXPECT_EQ(dialog.pos(), QPoint((s.width() - outer.width()) / 2, (s.height() - outer.height()) / 2))
            << name;
        // The frame must also fit within 800 by 600, so each dialog stays whole on a small screen.
        EXPECT_LE(dialog.frameGeometry().width(), 800) << name;
        EXPECT_LE(dialog.frameGeometry().height(), 600) << name;
        dialog.hide();
    }
    testing::TempDir dir;
    TConfigRecord config{};
    QWidget owner;
    NoResort host;
    // Drops every notification, so the option dialogs can be built with no peer to tell.
    PeerNotify silent = [](std::uint32_t, std::int32_t) {};
    // While this handler is in scope, every message box is answered Ok without being shown.
    win::ScopedMessageBoxHandler boxes{[](const win::MessageBoxCall&) { return win::MbResult::Ok; }};
};

// Each dialog is given the cornered owner. One placed over its owner would land near (10, 10) and
// fail the check.
TEST_F(ToolPlacement, DialogsComeUpInTheMiddleOfTheScreen) {
    TMacroRecord macro{};
    macro.IconName.assign("MAIN");
    TQuickInfo info(&owner, macro, dir.path(), "");
    ExpectCentred(info, "Quick Info");
    TDoOutput output(
        &owner, {macro}, [](const TMacroRecord&) { return std::string(); }, dir.file("x.qtm"));
    ExpectCentred(output, "Output");
    TMyExport exportDialog(&owner, dir.file("x.qtm"));
    ExpectCentred(exportDialog, "Export");
    TPreference settings(&owner, config, silent);
    ExpectCentred(settings, "Settings");
    TSnipraOptions snipras(&owner, config, silent);
    ExpectCentred(snipras, "Snipra Options");
    TCaptureDefaults capture(&owner, config, silent);
    ExpectCentred(capture, "Capture Defaults");
    TSortOrder sort(&owner, config, silent, host);
    ExpectCentred(sort, "Sort Order");
    TDoSwapKeys remapper(&owner, dir.file("x.qts"), silent);
    ExpectCentred(remapper, "Keyboard Remapper");
}

TEST_F(ToolPlacement, SortArrowsWaitForARealSelection) {
    config.PrimarySort.assign("123");
    config.ActivationSort.assign("12345");
    config.ScopeSort.assign("12345");
    // The three sort strings above give Sort Order's lists their entries before the dialog is
    // built.
    TSortOrder sort(&owner, config, silent, host);
    sort.show();
    QApplication::processEvents();
    // Tabbing into a list makes an entry current without selecting it.
    sort.Activation->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // All six arrows stay disabled while no entry is selected, even though one is current.
    for (QPushButton* b :
         {sort.PrimaryUp, sort.PrimaryDown, sort.ActUp, sort.ActDown, sort.ScopeUp, sort.ScopeDown})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // A click on the second entry: both ways are open.
    HeldClick(sort.Activation->viewport(),
              sort.Activation->visualItemRect(sort.Activation->item(1)).center());
    EXPECT_TRUE(sort.ActUp->isEnabled());
    EXPECT_TRUE(sort.ActDown->isEnabled());
    // Moving the second entry up leaves it alone and selected at row 0, so Up closes and Down
    // stays open.
    HeldClick(sort.ActUp, sort.ActUp->rect().center());
    EXPECT_EQ(sort.Activation->selectedItems().size(), 1);
    EXPECT_EQ(sort.Activation->row(sort.Activation->selectedItems().first()), 0);
    EXPECT_FALSE(sort.ActUp->isEnabled());
    EXPECT_TRUE(sort.ActDown->isEnabled());
    // Keeps a picture of the dialog after the move.
    SaveScreen(sort, "TSortOrder");
}

TEST_F(ToolPlacement, RemapperGridsShowBothColumnsWithoutSideways) {
    TDoSwapKeys remapper(&owner, dir.file("x.qts"), silent);
    remapper.show();
    QApplication::processEvents();
    for (QTableWidget* grid :
         {remapper.UpperGrid, remapper.LowerGrid, remapper.PunctGrid, remapper.NumGrid}) {
        const std::string name = grid->objectName().toStdString();
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << name;
        // Column 1 must end inside the viewport. For example, a column starting at 120 and 100
        // wide needs a viewport at least 220 wide.
        EXPECT_GE(grid->viewport()->width(), grid->columnViewportPosition(1) + grid->columnWidth(1)) << name;
    }
    SaveScreen(remapper, "TDoSwapKeys");
}

TEST_F(ToolPlacement, QuickInfoShowsTheDefaultIconOfItsKind) {
    // The two default icons must differ, or the checks below could not tell which one was chosen.
    ASSERT_NE(Face(MainIcon()), Face(MenuIcon()));
    TMacroRecord macro{};
    macro.IconName.assign("MAIN");
    TQuickInfo plain(&owner, macro, dir.path(), "");
    EXPECT_EQ(Face(plain.IconButton->icon()), Face(MainIcon()));
    macro.IconName.assign("MENU");
    // A popup-menu macro named MENU must show the menu icon rather than the main one.
    macro.Scope = scPopupMenu;
    TQuickInfo menu(&owner, macro, dir.path(), "");
    EXPECT_EQ(Face(menu.IconButton->icon()), Face(MenuIcon()));
    menu.show();
    QApplication::processEvents();
    SaveScreen(menu, "TQuickInfo-menu");
}

}  // namespace
}  // namespace tessaro
