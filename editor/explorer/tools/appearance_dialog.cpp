/*
 * Builds the Appearance dialog for the macros main window: column and category widths, the grid
 * and title fonts, the button style, and whether icons and categories are shown. The constructor
 * seeds the fields from the config and from the widths passed in. Both fonts are held in gridFont_
 * and titleFont_, change only through the font dialogs, and reach the config only on Ok.
 * OkButtonClick validates the widths, writes the config, lets the host apply the change, saves the
 * settings and notifies the peer. Cancel leaves the config untouched.
 */
#include "editor/explorer/tools/appearance_dialog.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>

#include "editor/explorer/fonts.h"
#include "editor/explorer/forms/form_support.h"
#include "editor/model/tools/option_rules.h"
#include "foundation/settings.h"
#include "platform/message_box.h"
#include "protocol/window_messages.h"
#include "widgets/button_row.h"

namespace tessaro {

namespace {

// The category width shown when the one passed in is not positive, and the width stored when
// categories are hidden.
constexpr int kMinCategoryWidth = 120;

// The font dialog started from `start`; nullopt when cancelled.
std::optional<QFont> ChooseFont(QWidget* owner, const QFont& start) {
    QFontDialog dialog(start, owner);
    // Uses Qt's own font dialog rather than the platform's.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedFont();
}

}  // namespace

// Drops italic, underline and strike-out; only the grid font goes through this, the title font
// keeps them.
QFont GridFontOnly(QFont font) {
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

TDoAppear::TDoAppear(QWidget* owner, TConfigRecord& config, const std::array<int, 3>& columnWidths,
                     int categoryWidth, PeerNotify notify, AppearanceHost& host)
    : QDialog(owner),
      config_(config),
      notify_(std::move(notify)),
      host_(host),
      gridFont_(ToQFont(config.GridFont)),
      titleFont_(ToQFont(config.GridTitleFont)),
      categoriesWereShown_(config.ShowCategory) {
    forms::CentreWhenShown(*this);
    setWindowTitle(tr("Appearance"));
    // Each width field is limited to four characters by LimitTyping.
    const auto field = [this](const char* name, int value) {
        auto* f = new QLineEdit(QString::number(value), this);
        f->setObjectName(name);
        LimitTyping(*f, 4);
        return f;
    };
    Col1Wid = field("Col1Wid", columnWidths[0]);
    Col2Wid = field("Col2Wid", columnWidths[1]);
    Col3Wid = field("Col3Wid", columnWidths[2]);
    // For example, a category width of 0 or -5 is shown as 120.
    CatWid = field("CatWid", categoryWidth > 0 ? categoryWidth : kMinCategoryWidth);
    auto* columns = new QGroupBox(tr("Columns"), this);
    auto* form = new QFormLayout(columns);
    form->addRow(tr("Column 1 Width"), Col1Wid);
    form->addRow(tr("Column 2 Width"), Col2Wid);
    form->addRow(tr("Column 3 Width"), Col3Wid);
    form->addRow(tr("Category Width"), CatWid);

    auto* fonts = new QGroupBox(tr("Fonts"), this);
    auto* fontRow = new QVBoxLayout(fonts);
    auto* gridFont = new QPushButton(tr("&Grid Font"), fonts);
    gridFont->setObjectName("GridFontButton");
    auto* titleFont = new QPushButton(tr("Grid &Title Font"), fonts);
    titleFont->setObjectName("TitleFontButton");
    fontRow->addWidget(gridFont);
    fontRow->addWidget(titleFont);
    connect(gridFont, &QPushButton::clicked, this, &TDoAppear::GridFontClick);
    connect(titleFont, &QPushButton::clicked, this, &TDoAppear::TitleFontClick);

    auto* other = new QGroupBox(tr("Other"), this);
    auto* otherColumn = new QVBoxLayout(other);
    SpeedButtons = new QRadioButton(tr("&Speed Buttons"), other);
    SpeedButtons->setObjectName("SpeedButtons");
    LetteredButtons = new QRadioButton(tr("&Lettered Buttons"), other);
    LetteredButtons->setObjectName("LetteredButtons");
    (config.UseSpeed ? SpeedButtons : LetteredButtons)->setChecked(true);
    ShowIcons = new QCheckBox(tr("Show &Icons"), other);
    ShowIcons->setObjectName("ShowIcons");
    ShowIcons->setChecked(config.ShowIcons);
    ShowCats = new QCheckBox(tr("S&how Categories"), other);
    ShowCats->setObjectName("ShowCats");
    ShowCats->setChecked(config.ShowCategory);
    for (QWidget* w : {static_cast<QWidget*>(SpeedButtons), static_cast<QWidget*>(LetteredButtons),
                       static_cast<QWidget*>(ShowIcons), static_cast<QWidget*>(ShowCats)})
        otherColumn->addWidget(w);

    auto* ok = new QPushButton(tr("&Ok"), this);
    ok->setObjectName("OkButton");
    // The default button, so Enter in a width field acts as Ok.
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName("CancelButton");
    connect(ok, &QPushButton::clicked, this, &TDoAppear::OkButtonClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = ButtonRow({ok, cancel});

    auto* main = new QGroupBox(tr("Macros Main Window"), this);
    auto* groups = new QHBoxLayout(main);
    groups->addWidget(columns);
    auto* right = new QVBoxLayout;
    right->addWidget(fonts);
    right->addWidget(other);
    groups->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(main);
    layout->addLayout(buttons);
}

void TDoAppear::GridFontClick() {
    // A cancelled font dialog leaves the held font as it was.
    if (const auto chosen = ChooseFont(this, gridFont_)) gridFont_ = GridFontOnly(*chosen);
}

void TDoAppear::TitleFontClick() {
    if (const auto chosen = ChooseFont(this, titleFont_)) titleFont_ = *chosen;
}

void TDoAppear::OkButtonClick() {
    // The array's order sets check.Field's meaning: 0 to 2 are the columns and 3 is the category
    // width, so the failing field gets the focus.
    QLineEdit* const fields[] = {Col1Wid, Col2Wid, Col3Wid, CatWid};
    const std::array<std::string, 3> columns{Col1Wid->text().toStdString(), Col2Wid->text().toStdString(),
                                             Col3Wid->text().toStdString()};
    const WidthCheck check =
        CheckAppearanceWidths(columns, CatWid->text().toStdString(), ShowCats->isChecked());
    // A negative Field means the widths passed the check; nothing is written until then.
    if (check.Field >= 0) {
        win::MessageBox(win::Cp1252Text(check.Message), "Error");
        fields[check.Field]->setFocus();
        return;
    }
    // With categories hidden, the typed category width is ignored and 120 is stored.
    config_.CategoryWidth = ShowCats->isChecked()
                                ? static_cast<int>(LenientNumber(CatWid->text().toStdString()))
                                : kMinCategoryWidth;
    config_.Col1Width = static_cast<int>(LenientNumber(columns[0]));
    config_.Col2Width = static_cast<int>(LenientNumber(columns[1]));
    config_.Col3Width = static_cast<int>(LenientNumber(columns[2]));
    AssignFont(config_.GridTitleFont, titleFont_);
    AssignFont(config_.GridFont, gridFont_);
    config_.ShowIcons = ShowIcons->isChecked();
    config_.ShowCategory = ShowCats->isChecked();
    config_.UseSpeed = SpeedButtons->isChecked();
    // The host applies the new settings before they are saved, and is told whether categories were
    // shown when the dialog opened, so it can tell whether that setting changed.
    host_.ApplyAppearance(categoriesWereShown_);
    SaveMainWindowSettings(config_);
    notify_(puSettingsMainWindow, 0);
    accept();
}

}  // namespace tessaro
