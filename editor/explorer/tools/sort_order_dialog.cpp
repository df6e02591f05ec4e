/*
 * Lets the user reorder three lists of sort keys (primary sort, activation and scope) and stores
 * the new order in the configuration record. The constructor turns each stored order into names
 * with SortNames and fills one list with them. It pairs each list with up and down buttons that
 * call Move, and Buttons enables those arrows as SortButtons allows for the selected row. On Ok,
 * each list's order goes back through SortString into the record, the misc settings are saved,
 * peers are told with puSettingsMisc, and the host resorts while keeping its current entry.
 */
#include "editor/explorer/tools/sort_order_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/commands/command_dialog.h"
#include "editor/explorer/forms/form_support.h"
#include "editor/model/tools/option_rules.h"
#include "foundation/settings.h"
#include "protocol/window_messages.h"
#include "widgets/button_row.h"
#include "widgets/whole_list.h"

namespace tessaro {

namespace {

// The selected entry, -1 when none is: a list that only has the focus has a current
// entry but no selection.
int SelectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

// Entry texts from top to bottom, which is the order Ok stores.
std::vector<std::string> Names(const QListWidget* list) {
    std::vector<std::string> names;
    for (int i = 0; i < list->count(); ++i) names.push_back(list->item(i)->text().toStdString());
    return names;
}

}  // namespace

TSortOrder::TSortOrder(QWidget* owner, TConfigRecord& config, PeerNotify notify, ListOrderHost& host)
    : QDialog(owner), config_(config), notify_(std::move(notify)), host_(host) {
    forms::CentreWhenShown(*this);
    setWindowTitle(tr("Sort Order"));
    // Builds one list. Each item keeps its 1-based position as loaded under Qt::UserRole, so the
    // first name holds 1, and any change of selection re-evaluates the arrow buttons.
    const auto list = [this](const char* name, const std::vector<std::string>& names) {
        auto* l = new QListWidget(this);
        l->setObjectName(name);
        int number = 1;
        for (const std::string& n : names) {
            auto* item = new QListWidgetItem(QString::fromStdString(n), l);
            item->setData(Qt::UserRole, number++);
        }
        connect(l, &QListWidget::itemSelectionChanged, this, &TSortOrder::Buttons);
        ShowWholeEntries(*l);
        return l;
    };
    Primary = list("Primary", SortNames(config.PrimarySort.view(), kPrimarySortNames));
    Activation = list("Activation", SortNames(config.ActivationSort.view(), kActivationSortNames));
    Scope = list("Scope", SortNames(config.ScopeSort.view(), kScopeSortNames));
    // Each arrow moves the selected entry of its target list by step: -1 for the upper button and
    // 1 for the lower one.
    const auto arrow = [this](const char* name, const QString& text, QListWidget* target, int step) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::NoFocus);  // Tab skips the arrows
        connect(b, &QPushButton::clicked, this, [this, target, step] { Move(target, step); });
        return b;
    };
    PrimaryUp = arrow("PrimaryUp", "\u25b2", Primary, -1);
    PrimaryDown = arrow("PrimaryDown", "\u25bc", Primary, 1);
    ActUp = arrow("ActUp", "\u25b2", Activation, -1);
    ActDown = arrow("ActDown", "\u25bc", Activation, 1);
    ScopeUp = arrow("ScopeUp", "\u25b2", Scope, -1);
    ScopeDown = arrow("ScopeDown", "\u25bc", Scope, 1);
    SortHeader = new QCheckBox(tr("&Enable right clicking on column headers"), this);
    SortHeader->setObjectName("SortHeader");
    SortHeader->setChecked(config.SortHeader);

    auto* grid = new QGridLayout;
    // Lists sit in the even grid columns 0, 2 and 4, each with its arrows in the odd column to its
    // right. Column 1 thus puts the Activation list at grid column 2 and its arrows at 3.
    const auto column = [&](int c, const QString& label, QListWidget* l, QPushButton* up, QPushButton* down) {
        grid->addWidget(new QLabel(label, this), 0, c * 2);
        grid->addWidget(l, 1, c * 2);
        auto* arrows = new QVBoxLayout;
        arrows->addWidget(up);
        arrows->addWidget(down);
        arrows->addStretch();
        grid->addLayout(arrows, 1, c * 2 + 1);
    };
    column(0, tr("Primary Sort"), Primary, PrimaryUp, PrimaryDown);
    column(1, tr("Activation"), Activation, ActUp, ActDown);
    column(2, tr("Scope"), Scope, ScopeUp, ScopeDown);
    QPushButton* ok = NamedButton(this, "OkButton", tr("&Ok"));
    ok->setDefault(true);
    QPushButton* cancel = NamedButton(this, "CancelButton", tr("&Cancel"));
    QPushButton* help = NamedButton(this, "HelpButton", tr("&Help"));
    connect(ok, &QPushButton::clicked, this, &TSortOrder::OkButtonClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(this, "Sort Order"); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Secondary Sort"), this), 0, Qt::AlignHCenter);
    layout->addLayout(grid);
    layout->addWidget(SortHeader);
    layout->addLayout(ButtonRow({ok, cancel, help}));
    // Sets the arrows' first state before anything is selected, when SelectedRow gives -1 for
    // every list.
    Buttons();
}

void TSortOrder::Buttons() {
    const std::tuple<QListWidget*, QPushButton*, QPushButton*> lists[] = {
        {Primary, PrimaryUp, PrimaryDown}, {Activation, ActUp, ActDown}, {Scope, ScopeUp, ScopeDown}};
    // SortButtons decides from the selected row and the entry count; with nothing selected the row
    // passed is -1.
    for (const auto& [list, up, down] : lists) {
        const MoveButtons b = SortButtons(SelectedRow(list), list->count());
        up->setEnabled(b.Up);
        down->setEnabled(b.Down);
    }
}

void TSortOrder::Move(QListWidget* list, int step) {
    const int row = SelectedRow(list);
    const int to = row + step;
    // Nothing moves without a selection or past either end. In a list of 3, row 0 with step -1
    // gives -1 and row 2 with step 1 gives 3, and both are refused.
    if (row < 0 || to < 0 || to >= list->count()) return;
    QListWidgetItem* item = list->takeItem(row);
    list->insertItem(to, item);
    // Keeps the moved entry selected, so repeated clicks keep moving the same entry.
    list->setCurrentRow(to);
    Buttons();
}

void TSortOrder::OkButtonClick() {
    config_.PrimarySort.assign(SortString(Names(Primary), kPrimarySortNames));
    config_.ActivationSort.assign(SortString(Names(Activation), kActivationSortNames));
    config_.ScopeSort.assign(SortString(Names(Scope), kScopeSortNames));
    config_.SortHeader = SortHeader->isChecked();
    // The record is saved before peers are told and the host resorts, so the new order is already
    // stored when they act.
    SaveMiscSettings(config_);
    notify_(puSettingsMisc, 0);
    host_.ResortKeepingCurrent();
    accept();
}

}  // namespace tessaro
