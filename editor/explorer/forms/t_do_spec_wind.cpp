/*
 * Two dialogs for choosing the scope of a macro. TDoSpecWind takes a window title or a program
 * name, depending on windowMode, and lists the running windows or programs for the user to copy
 * from. When its texts allow, it opens TDoAllProgs to pick an installed program. TDoAllProgs lists
 * installed program names and executables and returns the selected executable through Chosen and
 * ChosenProgram. TDoSpecWind clears ScopeText at construction and sets it, along with OnTop, only
 * on an accepted Ok.
 */
#include "editor/explorer/forms/t_do_spec_wind.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "widgets/button_row.h"
#include "widgets/entry_text.h"
#include "editor/explorer/forms/form_support.h"
#include "editor/model/macro_forms/spec_wind.h"

namespace tessaro {

TDoAllProgs::TDoAllProgs(InstalledPrograms& programs, QWidget* parent) : QDialog(parent) {
    setWindowTitle("List of Installed Programs");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ProgBox = new QTreeWidget;
    ProgBox->setColumnCount(2);
    ProgBox->setHeaderLabels({"Program Name", "Program EXE"});
    QFont bold = ProgBox->header()->font();
    bold.setBold(true);
    ProgBox->header()->setFont(bold);
    ProgBox->setRootIsDecorated(false);
    ProgBox->setMinimumWidth(420);
    {
        // The wait cursor is shown only when Get has to load the list first.
        if (!programs.Loaded()) QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto& rows = programs.Get();
        QApplication::restoreOverrideCursor();
        for (const InstalledProgram& p : rows)
            new QTreeWidgetItem(ProgBox, {QString::fromStdString(p.name), QString::fromStdString(p.program)});
    }
    // Rows are sorted by program name once they are all added.
    ProgBox->sortItems(0, Qt::AscendingOrder);
    ProgBox->header()->resizeSection(0, 260);
    OkButton = new QPushButton("&Ok");
    CancelButton = new QPushButton("&Cancel");
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &TDoAllProgs::OkButtonClick);
    connect(ProgBox, &QTreeWidget::itemDoubleClicked, this, &TDoAllProgs::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* v = new QVBoxLayout(this);
    v->addWidget(ProgBox);
    auto* buttons = ButtonRow({OkButton, CancelButton});
    v->addLayout(buttons);
    resize(480, 360);
    forms::CentreOnScreen(*this);
}

void TDoAllProgs::OkButtonClick() {
    QTreeWidgetItem* row = ProgBox->currentItem();
    // A current item that is not selected counts as no choice.
    if (!row || !row->isSelected()) {
        forms::ErrorBox("No program selected.  Please select one.");
        ProgBox->setFocus();
        return;
    }
    // Column 1 holds the executable, which is what the caller receives.
    ChosenProgram = row->text(1).toStdString();
    Chosen = true;
    accept();
}

TDoSpecWind::TDoSpecWind(win::Desktop& desktop, InstalledPrograms& programs, std::string scopeText,
                         bool onTop, bool windowMode, QWidget* parent)
    : QDialog(parent), OnTop(onTop), programs_(programs), windowMode_(windowMode) {
    // SpecWindTextsFor supplies every caption and heading, the list height, the help keyword and
    // whether the installed-programs button appears.
    const SpecWindTexts t = SpecWindTextsFor(windowMode);
    setWindowTitle(QString::fromStdString(t.caption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    TitleBox = new QLineEdit;
    forms::LimitTyping(*TitleBox, kScopeTypedLimit);
    OnTopOption = new QRadioButton(QString::fromStdString(t.onTopOption));
    RunningOption = new QRadioButton(QString::fromStdString(t.runningOption));
    ProgList = new QListWidget;
    ProgList->setSortingEnabled(true);
    ProgList->setMinimumHeight(t.listHeight);
    ListProgs = new QPushButton("&Select from list of installed programs");
    ListProgs->setVisible(t.installedButton);
    ListProgs->setEnabled(t.installedButton);
    OkButton = new QPushButton("&Ok");
    CancelButton = new QPushButton("&Cancel");
    OkButton->setDefault(true);
    HelpButton = forms::NewHelpButton(*this, [keyword = t.helpKeyword] { return keyword; });

    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QString::fromStdString(t.heading)));
    v->addWidget(TitleBox);
    v->addWidget(OnTopOption);
    v->addWidget(RunningOption);
    v->addWidget(new QLabel(QString::fromStdString(t.listHeading)));
    v->addWidget(ProgList);
    v->addWidget(new QLabel("(Double Click on one to select)"));
    v->addWidget(ListProgs);
    auto* buttons = ButtonRow({OkButton, CancelButton, HelpButton});
    v->addLayout(buttons);

    connect(OkButton, &QPushButton::clicked, this, &TDoSpecWind::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListProgs, &QPushButton::clicked, this, &TDoSpecWind::ListProgsClick);
    connect(ProgList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { TitleBox->setText(item->text().left(kScopeTypedLimit)); });

    (OnTop ? OnTopOption : RunningOption)->setChecked(true);
    TitleBox->setText(win::ToQt(scopeText));  // the stored text, whole
    ScopeText.clear();                        // a cancelled dialog returns nothing
    for (const std::string& row : windowMode ? RunningWindowTitles(desktop) : RunningProgramNames(desktop))
        ProgList->addItem(win::ToQt(row));
    adjustSize();
    forms::CentreOnScreen(*this);
}

void TDoSpecWind::ListProgsClick() {
    TDoAllProgs picker(programs_, this);
    picker.exec();
    // The box changes only when the picker was closed with a choice made through Ok.
    if (picker.Chosen) TitleBox->setText(QString::fromStdString(picker.ChosenProgram));
}

void TDoSpecWind::OkButtonClick() {
    QListWidgetItem* row = ProgList->currentItem();
    // The highlighted row, or an empty string when none is selected, goes to CheckSpecWind along
    // with the typed title.
    const std::string highlighted = row && row->isSelected() ? win::FromQt(row->text()) : std::string();
    const auto title = EntryOrRefuse(TitleBox);
    if (!title) return;
    const SpecWindOk ok = CheckSpecWind(windowMode_, *title, highlighted);
    switch (ok.status) {
        case SpecWindOk::Status::Refused:
            forms::ErrorBox(win::Cp1252Text(ok.message));
            TitleBox->setFocus();
            return;
        // The user must answer Yes to go on; No returns focus to the title box.
        case SpecWindOk::Status::AskHighlighted:
            if (!forms::AskYesNo(win::Cp1252Text(ok.message), "Error")) {
                TitleBox->setFocus();
                return;
            }
            break;
        case SpecWindOk::Status::Done: break;
    }
    // The stored text comes from CheckSpecWind, not straight from the box.
    ScopeText = ok.scopeText;
    OnTop = OnTopOption->isChecked();
    accept();
}

}  // namespace tessaro
