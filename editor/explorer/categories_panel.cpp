/*
 * Manages the category list beside the macro list. Load fills it from the category file next to
 * the most recent macro file, and New, Rename and Remove change the list and write it back through
 * SaveCategories, undoing the change on screen when the write fails. Row 0 is the fixed
 * all-categories entry with id 0; it is skipped when saving, and Rename and Remove refuse it.
 * Every other row holds its id under Qt::UserRole and its Windows-1252 name under kNameRole.
 * Clicking a row sets the explorer's category filter, while adding or dropping the selected macro
 * rewrites it with a new category id through the explorer, then calls ReleaseSyncFile.
 */
#include "editor/explorer/categories_panel.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "editor/explorer/category_file.h"
#include "editor/explorer/category_list.h"
#include "editor/explorer/explorer_core.h"
#include "editor/explorer/main_win_widgets.h"
#include "editor/explorer/tools/small_dialogs.h"
#include "editor/model/explorer/explorer.h"
#include "foundation/config_record.h"
#include "platform/cp1252.h"
#include "platform/message_box.h"
#include "platform/paths.h"

namespace tessaro {

namespace {

constexpr int kCategoryMinWidth = 120;  // the narrowest the Appearance dialog takes
constexpr const char* kNoCategorySelected = "No category has been selected.";

// A null item reads as 0, the same id as the all-categories row, so a missing selection filters
// nothing out.
int CategoryOf(const QListWidgetItem* item) { return item ? item->data(Qt::UserRole).toInt() : 0; }

// An item keeps its name as the file has it, so the name is never read back from the screen.
constexpr int kNameRole = Qt::UserRole + 1;

// Reads the stored bytes rather than the display text, so a name's Windows-1252 bytes reach the
// file unchanged.
std::string NameOf(const QListWidgetItem* item) { return item->data(kNameRole).toByteArray().toStdString(); }

// The display text is converted for Qt, while the raw bytes stay under kNameRole for NameOf to
// read back.
void SetName(QListWidgetItem& item, const std::string& cp1252) {
    item.setText(win::ToQt(cp1252));
    item.setData(kNameRole, QByteArray::fromStdString(cp1252));
}

}  // namespace

CategoriesPanel::CategoriesPanel(QWidget& owner, TConfigRecord& config, TMainWinCore& core,
                                 Explorer& explorer, ExplorerWindow& window)
    : owner_(owner), config_(config), core_(core), explorer_(explorer), window_(window) {}

QWidget* CategoriesPanel::Build(QWidget* parent, MainWinWidgets& widgets,
                                std::function<void(ExplorerAction)> run) {
    panel_ = new QWidget(parent);
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(0, 0, 0, 0);
    auto* categories = new CategoryListBox(panel_);
    // A key choice and a mouse click both go through CatListClick, so the filter follows the
    // current item either way.
    QObject::connect(categories, &CategoryListBox::ChosenByKey, panel_, [this] { CatListClick(); });
    list_ = categories;
    list_->setObjectName("CatList");
    QObject::connect(list_, &QListWidget::itemClicked, panel_, [this] { CatListClick(); });
    column->addWidget(list_, 1);
    // "New" above "Rename", "Remove" beside them: each caption whole in a narrow panel.
    auto* buttons = new QGridLayout;
    struct CategoryButton {
        ExplorerAction action;
        const char* caption;
        int row, column;
    };
    constexpr CategoryButton categoryButtons[] = {
        {ExplorerAction::NewCategory, "New", 0, 0},
        {ExplorerAction::RenameCategory, "Rename", 1, 0},
        {ExplorerAction::RemoveCategory, "Remove", 0, 1},
    };
    // Each button runs its action through run and is also recorded as
    // widgets.commands[action].large, so other code can reach it by action.
    for (const CategoryButton& c : categoryButtons) {
        auto* b = new QPushButton(c.caption, panel_);
        QObject::connect(b, &QPushButton::clicked, panel_, [run, a = c.action] { run(a); });
        widgets.commands[c.action].large = b;
        buttons->addWidget(b, c.row, c.column);
    }
    column->addLayout(buttons);
    return panel_;
}

void CategoriesPanel::Load() {
    // The file name comes from RecentFiles[0] with the QTC companion extension; when it does not
    // exist an empty one is written first, so the list starts with just row 0.
    file_ = win::FsPath::FromStored(CompanionFileName(config_.RecentFiles[0].str(), "QTC"));
    std::vector<TCategory> categories;
    if (!std::filesystem::exists(file_.Os()))
        SaveCategoryFile(file_, categories);
    else
        categories = LoadCategoryFile(file_);
    list_->clear();
    // Row 0 is rebuilt as the all-categories entry with id 0 on every Load.
    list_->addItem(" *All Categories* ");
    list_->item(0)->setData(Qt::UserRole, 0);
    // maxCategoryId_ restarts at 1 and rises to the largest stored id; for example, ids 3 and 7
    // leave it at 7, so the next New gives 8.
    maxCategoryId_ = 1;
    for (const TCategory& c : categories) {
        maxCategoryId_ = std::max(maxCategoryId_, c.id);
        auto* item = new QListWidgetItem;
        SetName(*item, c.name);
        item->setData(Qt::UserRole, c.id);
        list_->addItem(item);
    }
    // The filter is reset to all categories only when it differs, matching the selection of row 0
    // just below.
    if (explorer_.currentCategory() != 0) explorer_.SetCategory(0);
    list_->setCurrentRow(0);
}

void CategoriesPanel::ShowAsStored(int workAreaWidth) {
    if (config_.ShowCategory) {
        // Half the work area at most: the list needs the rest.
        const int most = std::max(kCategoryMinWidth, workAreaWidth / 2);
        panel_->setFixedWidth(std::clamp(config_.CategoryWidth, kCategoryMinWidth, most));
        panel_->show();
    } else {
        panel_->hide();
    }
}

// When the panel is hidden, the all-categories row is selected, and the explorer filter is reset
// only if the panel had been shown before.
void CategoriesPanel::ApplyAppearance(bool categoriesWereShown) {
    panel_->setEnabled(config_.ShowCategory);
    panel_->setVisible(config_.ShowCategory);
    if (config_.ShowCategory) {
        panel_->setFixedWidth(config_.CategoryWidth);
    } else {
        for (int i = 0; i < list_->count(); ++i)
            if (list_->item(i)->data(Qt::UserRole).toInt() == 0) {
                list_->setCurrentRow(i);
                break;
            }
        if (categoriesWereShown) explorer_.SetCategory(0);
    }
}

// Every row except id 0 is written in list order, each with its stored bytes as the name.
bool CategoriesPanel::SaveCategories() {
    std::vector<TCategory> categories;
    for (int i = 0; i < list_->count(); ++i)
        if (const int id = CategoryOf(list_->item(i)); id != 0)
            categories.push_back({NameOf(list_->item(i)), id});
    // A file that cannot be written is left as it was; the user is told the change is not
    // kept, and the caller puts the list back as the file still has it.
    std::string why;
    if (SaveCategoryFile(file_, categories, &why)) return true;
    win::MessageBox(win::Cp1252Text("The categories could not be saved.  The file " + file_.Stored() +
                                    " could not be written: " + why + "."),
                    "Error");
    return false;
}

void CategoriesPanel::NewCategory() {
    TDoCategory dialog(&owner_);
    // A cancelled dialog or an empty name adds nothing and leaves the counter as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.Name.empty()) return;
    auto* item = new QListWidgetItem;
    SetName(*item, dialog.Name);
    // The new id is one past the highest so far; if the save fails, the item is deleted and the
    // counter stepped back, so the same id is offered again.
    item->setData(Qt::UserRole, ++maxCategoryId_);
    list_->addItem(item);
    if (SaveCategories()) return;
    delete list_->takeItem(list_->row(item));
    --maxCategoryId_;
}

void CategoriesPanel::RenameCategory() {
    QListWidgetItem* item = list_->currentItem();
    if (!item) return void(win::MessageBox(kNoCategorySelected, "Error"));
    if (CategoryOf(item) == 0)
        return void(win::MessageBox("Cannot rename the \"All Categories\" category.", "Error"));
    // The old bytes are kept so that a failed save can put the name back.
    const std::string before = NameOf(item);
    TDoCategory dialog(&owner_, before);
    dialog.exec();
    SetName(*item, dialog.Name);
    if (!SaveCategories()) SetName(*item, before);
}

void CategoriesPanel::RemoveCategory() {
    const int row = list_->currentRow();
    QListWidgetItem* item = list_->currentItem();
    if (!item) return void(win::MessageBox(kNoCategorySelected, "Error"));
    if (CategoryOf(item) == 0)
        return void(win::MessageBox("Cannot remove the \"All Categories\" category.", "Error"));
    if (win::MessageBox(
            win::Cp1252Text("Are you sure you want to delete the \"" + NameOf(item) + "\" category?"),
            "Remove Category", win::MbButtons::YesNo) != win::MbResult::Yes)
        return;
    // The taken item is held by unique_ptr: it is freed when the save succeeds, and released back
    // into the list at its old row when the save fails.
    std::unique_ptr<QListWidgetItem> removed(list_->takeItem(row));
    // Selection stays on the same row number, or moves to the new last row when the removed item
    // was last.
    if (list_->count() > 0) list_->setCurrentRow(std::min(row, list_->count() - 1));
    if (SaveCategories()) return;
    list_->insertItem(row, removed.release());
    list_->setCurrentRow(row);
}

void CategoriesPanel::CatListClick() {
    explorer_.SetCategory(CategoryOf(list_->currentItem()));
    ButtonsForList(explorer_, window_);
}

void CategoriesPanel::AddSelectedMacro() {
    if (explorer_.listEmpty())
        return void(win::MessageBox("No hot keys have been added yet.  Please add one first.", "Error"));
    const int n = explorer_.SelectedMacro();
    if (n == 0) return void(win::MessageBox("No hot key selected.  Please select one.", "Error"));
    // A count of 1 or less means only the all-categories row exists.
    if (list_->count() <= 1) return void(win::MessageBox("No categories have been created yet.", "Error"));
    TMacroRecord seen;
    // The macro is read into seen; if TakeChosen gives a number other than the selection, the
    // command stops here.
    if (explorer_.TakeChosen(false, seen) != n) return;
    std::vector<std::string> names;
    for (int i = 0; i < list_->count(); ++i)
        if (CategoryOf(list_->item(i)) != 0) names.push_back(NameOf(list_->item(i)));
    TChooseCategory dialog(&owner_, names);
    dialog.exec();
    // Categories are matched by stored name against the dialog's choice, and the first match takes
    // the macro; an empty choice or no match releases the sync file with 0.
    for (int i = 0; i < list_->count() && !dialog.Chosen.empty(); ++i) {
        QListWidgetItem* item = list_->item(i);
        if (CategoryOf(item) == 0 || NameOf(item) != dialog.Chosen) continue;
        // ReleaseSyncFile gets 1 when FileIn wrote the macro and 0 when it did not.
        explorer_.ReleaseSyncFile(FileIn(n, seen, CategoryOf(item)) ? 1 : 0);
        return;
    }
    explorer_.ReleaseSyncFile(0);
}

void CategoriesPanel::CatListDragDrop(QListWidgetItem* category) {
    const int n = explorer_.SelectedMacro();
    TMacroRecord seen;
    if (n == 0 || explorer_.TakeChosen(false, seen) != n) return;
    const bool saved = FileIn(n, seen, CategoryOf(category));  // " *All Categories* " takes it out
    // The sound plays only after a write and only while sound is on, and the list buttons are
    // refreshed only when something was saved.
    if (saved && !config_.SoundOff) DoWave(win::ProgramDirectory() + "/FLOOP.WAV");
    explorer_.ReleaseSyncFile(saved ? 1 : 0);
    if (saved) ButtonsForList(explorer_, window_);
}

// core_.CurrentMacro becomes seen with the new category id and is passed as the edit against seen
// as the original; the result is true only when SaveEdit returns nonzero.
bool CategoriesPanel::FileIn(int n, const TMacroRecord& seen, int category) {
    // The macro read as the command began, wherever the player's removals moved it since;
    // one that went is not brought back to hold a category.
    core_.CurrentMacro = seen;
    core_.CurrentMacro.CategoryId = category;
    return explorer_.SaveEdit(n, seen, core_.CurrentMacro, LoadedMacroFile::WhenGone::Refuse) != 0;
}

void CategoriesPanel::DoWave(const std::string& path) {
    // A notice, not a result: without sound nothing plays and nothing is reported.
    lastWave_ = win::Cp1252ToUtf8(path);
    wave_.Start(lastWave_);
}

}  // namespace tessaro
