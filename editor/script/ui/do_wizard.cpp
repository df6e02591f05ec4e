/*
 * A wizard dialog that lays the palette buttons out as icon-and-label pairs, one tab per palette
 * page, and sends each chosen command to the owning scripting editor. A mouse click and Alt plus a
 * letter both end up in ButtonClick, which appends the command through the editor and then asks
 * whether to go on, closing the wizard on No. Because the editor is the dialog's Qt parent and is
 * held by reference, it outlives the wizard.
 */
#include "editor/script/ui/do_wizard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/commands/dialup_dialog.h"
#include "editor/commands/command_dialog.h"
#include "editor/script/ui/do_scripting.h"
#include "platform/message_box.h"
#include "widgets/button_row.h"
#include "widgets/label_text.h"
#include "widgets/page_control.h"

namespace tessaro {

namespace {

constexpr int kDialUp = 94;
// Each page's buttons fill a column of five rows before starting the next pair of grid columns.
constexpr int kRowsPerColumn = 5;

}  // namespace

TDoWizard::TDoWizard(TDoScripting& editor) : QDialog(&editor), editor_(editor) {
    setObjectName("DoWizard");
    setWindowTitle(tr("Scripting Wizard"));
    QFont arial("Arial");
    arial.setPixelSize(13);
    setFont(arial);
    MyPage = new TAPageControl(this);
    MyPage->setObjectName("MyPage");
    const char* sheetNames[kPalettePageCount] = {"TextSheet", "SystemSheet", "ProgramSheet", "MacroSheet"};
    QGridLayout* grids[kPalettePageCount];
    // This is a per-page count of buttons placed so far, which drives each button's row and
    // column.
    int placed[kPalettePageCount] = {};
    for (int p = 0; p < kPalettePageCount; ++p) {
        auto* sheet = new QWidget(MyPage);
        sheet->setObjectName(sheetNames[p]);
        grids[p] = new QGridLayout(sheet);
        MyPage->addTab(sheet, tr(PaletteCaption(static_cast<PalettePage>(p))));
    }
    const QIcon picture = style()->standardIcon(QStyle::SP_FileDialogNewFolder);
    for (const PaletteButton& b : PaletteButtons()) {
        const int p = static_cast<int>(b.page);
        auto* button = new QToolButton(MyPage->widget(p));
        button->setObjectName(b.name);
        button->setIcon(picture);
        button->setIconSize(QSize(24, 24));
        // The letter is underlined; Alt + letter is this palette's own key handling.
        auto* label = new QLabel(CaptionUnderlined(tr(b.label)), MyPage->widget(p));
        label->setTextFormat(Qt::RichText);
        label->setObjectName(QString(b.name) + "Label");
        // For example, the seventh button on a page (placed 6) lands in row 1, column 2, with its
        // label in column 3.
        const int row = placed[p] % kRowsPerColumn;
        const int column = placed[p] / kRowsPerColumn * 2;
        ++placed[p];
        grids[p]->addWidget(button, row, column);
        grids[p]->addWidget(label, row, column + 1);
        // The lambda keeps a reference to the table entry and passes it to ButtonClick when the
        // button is clicked.
        connect(button, &QToolButton::clicked, this, [this, &b] { ButtonClick(b); });
    }
    // A stretch row under the five button rows pushes the buttons to the top of each sheet.
    for (QGridLayout* grid : grids) grid->setRowStretch(kRowsPerColumn, 1);

    ExitButton = new QPushButton(tr("E&xit"), this);
    ExitButton->setObjectName("ExitButton");
    auto* help = new QPushButton(tr("&Help"), this);
    help->setObjectName("n");
    connect(ExitButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(this, "Command Wizard"); });
    auto* buttons = ButtonRow({ExitButton, help});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("What would you like to do?"), this));
    layout->addWidget(MyPage, 1);
    layout->addLayout(buttons);
    resize(542, 286);
}

QToolButton* TDoWizard::ButtonOf(const PaletteButton& button) const {
    // The button is found by the object name set in the constructor, so the names must stay unique
    // within the dialog.
    return findChild<QToolButton*>(button.name);
}

void TDoWizard::ButtonClick(const PaletteButton& button) {
    // This one command must first pass the dial-up availability check, which warns the user itself
    // when it fails.
    if (button.code == kDialUp && !DialupAvailableOrWarn(this)) return;
    // If the editor does not add the command, the wizard stays open without asking.
    if (!editor_.AppendFromPalette(button.code, button.allowTextEdit)) return;
    if (win::MessageBox(kContinueWizard, "Added", win::MbButtons::YesNo) == win::MbResult::No) accept();
}

void TDoWizard::keyPressEvent(QKeyEvent* event) {
    // Alt + a letter runs the button of that letter on the page that is showing.
    if (event->modifiers() == Qt::AltModifier && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) {
        const auto page = static_cast<PalettePage>(MyPage->currentIndex());
        if (const PaletteButton* b =
                PaletteKeyButton(page, static_cast<char>('A' + (event->key() - Qt::Key_A)))) {
            ButtonClick(*b);
            return;
        }
    }
    // Any key with no matching palette button, including Alt combinations that match nothing, gets
    // the normal dialog handling.
    QDialog::keyPressEvent(event);
}

void TDoWizard::showEvent(QShowEvent* event) {
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        // Centres the dialog on its screen: a 542-wide dialog on a 1920-wide screen at x 0 is
        // placed at x 689.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    QDialog::showEvent(event);
}

}  // namespace tessaro
