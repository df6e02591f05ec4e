/*
 * Two dialogs for the keyboard remapper: one shows the swap table in four two-column grids, and
 * the other is a character picker that it opens for a cell. TDoSwapKeys maps each grid row to a
 * swap-table index through kParts and reads the whole table to fill the second columns. A
 * double-click in a second column asks TDoSwapSpecial for a character and writes it with
 * WriteSwapEntry. The picker lays out character codes 32 to 255 in an 8 by 28 grid and returns the
 * choice through its Character and Chosen fields. Once any entry has been written, closing the
 * remapper in any way saves the swap keys to its file and notifies peers with puSwapKeys.
 */
#include "editor/explorer/tools/swap_dialogs.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editor/commands/command_dialog.h"
#include "editor/explorer/forms/form_support.h"
#include "editor/model/tools/option_rules.h"
#include "editor/model/tools/swap_access.h"
#include "platform/cp1252.h"
#include "protocol/swap_keys.h"
#include "protocol/window_messages.h"
#include "widgets/button_row.h"

namespace tessaro {

namespace {

// Turns one byte into its text under code page 1252.
QString Char1252(std::uint8_t c) { return win::ToQt(std::string(1, char(c))); }

// 28 columns by 8 rows hold the 224 codes from 32 to 255.
constexpr int kColumns = 28;

// Where each grid's rows lie in the table.
struct GridPart {
    const char* name;
    const char* heading;
    std::size_t first;
    int rows;
};
// In the table, the order is upper case, lower case, numeric, then punctuation, at indices 0–25,
// 26–51, 52–61 and 62–92. The grids show punctuation before numeric, so first, not the array
// position, gives each grid's slice.
constexpr GridPart kParts[4] = {{"UpperGrid", "Upper Case", 0, 26},
                                {"LowerGrid", "Lower Case", 26, 26},
                                {"PunctGrid", "Punctuation", 62, 31},
                                {"NumGrid", "Numeric", 52, 10}};

}  // namespace

TDoSwapSpecial::TDoSwapSpecial(QWidget* owner, int initialIndex) : QDialog(owner) {
    setWindowTitle(tr("Select Character"));
    SymbolGrid = new QTableWidget(8, kColumns, this);
    SymbolGrid->setObjectName("SymbolGrid");
    SymbolGrid->horizontalHeader()->hide();
    SymbolGrid->verticalHeader()->hide();
    SymbolGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SymbolGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SymbolGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SymbolGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cell (r, c) shows code r * 28 + c + 32. Row 1, column 5 holds 65, and the last cell (row 7,
    // column 27) holds 255, so every code fits a byte.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < kColumns; ++c)
            SymbolGrid->setItem(
                r, c, new QTableWidgetItem(Char1252(static_cast<std::uint8_t>(r * kColumns + c + 32))));
    // 20-pixel cells need the headers' minimum below Qt's default, which is wider: without it
    // the last columns fall outside the fixed grid and their characters cannot be chosen.
    SymbolGrid->horizontalHeader()->setMinimumSectionSize(1);
    SymbolGrid->verticalHeader()->setMinimumSectionSize(1);
    for (int r = 0; r < 8; ++r) SymbolGrid->setRowHeight(r, 20);
    for (int c = 0; c < kColumns; ++c) SymbolGrid->setColumnWidth(c, 20);
    // The fixed size is exactly the cells plus the frame on both sides, since both scroll bars are
    // off.
    SymbolGrid->setFixedSize(SymbolGrid->horizontalHeader()->length() + 2 * SymbolGrid->frameWidth(),
                             SymbolGrid->verticalHeader()->length() + 2 * SymbolGrid->frameWidth());
    // The initial index is clamped into the 224 cells, so a negative index opens at the first cell
    // and a larger one at the last.
    const int index = std::clamp(initialIndex, 0, 8 * kColumns - 1);
    SymbolGrid->setCurrentCell(index / kColumns, index % kColumns);
    // A double-click chooses at once, like Ok.
    connect(SymbolGrid, &QTableWidget::cellDoubleClicked, this, &TDoSwapSpecial::OkButtonClick);

    auto* ok = new QPushButton(tr("&Ok"), this);
    ok->setObjectName("OkButton");
    auto* cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName("CancelButton");
    connect(ok, &QPushButton::clicked, this, &TDoSwapSpecial::OkButtonClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = ButtonRow({ok, cancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SymbolGrid);
    layout->addLayout(buttons);
    SymbolGrid->setFocus();
}

void TDoSwapSpecial::OkButtonClick() {
    // Inverts the fill formula: row 1, column 5 gives 1 * 28 + 5 + 32 = 65.
    Character =
        static_cast<std::uint8_t>(SymbolGrid->currentRow() * kColumns + SymbolGrid->currentColumn() + 32);
    // Only this path sets Chosen; a cancel leaves it as it was, so the caller can tell a choice
    // from an untouched Character.
    Chosen = true;
    accept();
}

TDoSwapKeys::TDoSwapKeys(QWidget* owner, std::string swapFile, PeerNotify notify)
    : QDialog(owner), swapFile_(std::move(swapFile)), notify_(std::move(notify)) {
    forms::CentreWhenShown(*this);
    setWindowTitle(tr("Keyboard Remapper"));
    auto* grids = new QHBoxLayout;
    // Addresses of the four members in kParts order, so the loop can store each grid it builds.
    QTableWidget** members[4] = {&UpperGrid, &LowerGrid, &PunctGrid, &NumGrid};
    for (int g = 0; g < 4; ++g) {
        const GridPart& part = kParts[g];
        auto* grid = new QTableWidget(part.rows, 2, this);
        grid->setObjectName(part.name);
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->horizontalHeader()->setMinimumSectionSize(1);  // the 20-pixel first column
        grid->setColumnWidth(0, 20);
        grid->setColumnWidth(1, 40);
        for (int r = 0; r < part.rows; ++r) {
            grid->setRowHeight(r, 20);
            // The first column shows the default character for that table index, bold on grey; the
            // second holds the current mapping that UpdateGrid fills.
            auto* first = new QTableWidgetItem(Char1252(std::uint8_t(kSwapDefaultChars[part.first + r])));
            first->setBackground(QColor(192, 192, 192));
            first->setTextAlignment(Qt::AlignCenter);
            QFont bold = first->font();
            bold.setBold(true);
            first->setFont(bold);
            grid->setItem(r, 0, first);
            auto* second = new QTableWidgetItem;
            second->setTextAlignment(Qt::AlignCenter);
            grid->setItem(r, 1, second);
        }
        // Both columns always show: the width leaves room for the frame and the vertical
        // scroll bar, so no horizontal one is ever needed.
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        grid->setFixedWidth(grid->horizontalHeader()->length() + 2 * grid->frameWidth() +
                            grid->verticalScrollBar()->sizeHint().width());
        connect(grid, &QTableWidget::cellDoubleClicked, this,
                [this, grid](int row, int column) { GridDblClick(grid, row, column); });
        *members[g] = grid;
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(tr(part.heading), this));
        column->addWidget(grid);
        grids->addLayout(column);
    }
    auto* ok = new QPushButton(tr("&Ok"), this);
    ok->setObjectName("OkButton");
    ok->setDefault(true);
    auto* help = new QPushButton(tr("&Help"), this);
    help->setObjectName("HelpButton");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(this, "Keyboard Remapper"); });
    auto* buttons = ButtonRow({ok, help});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grids);
    layout->addLayout(buttons);
    // Width comes from the layout and height is set to 520 pixels; rows that do not fit are
    // reached through the grids' vertical scroll bars.
    resize(sizeHint().width(), 520);
    // Fills the second columns before the dialog is first shown.
    UpdateGrid();
}

// Maps a grid row to its swap-table index: row 3 of PunctGrid is 62 + 3 = 65. A grid that is not
// one of the four gives kSwapKeyCount.
std::size_t TDoSwapKeys::TableIndex(const QTableWidget* grid, int row) const {
    const QTableWidget* grids[4] = {UpperGrid, LowerGrid, PunctGrid, NumGrid};
    for (int g = 0; g < 4; ++g)
        if (grids[g] == grid) return kParts[g].first + static_cast<std::size_t>(row);
    return kSwapKeyCount;
}

void TDoSwapKeys::UpdateGrid() {
    // The table holds one optional per index; an index beyond its size is shown as absent too.
    const auto table = ReadSwapTable();
    for (QTableWidget* grid : {UpperGrid, LowerGrid, PunctGrid, NumGrid}) {
        for (int r = 0; r < grid->rowCount(); ++r) {
            QTableWidgetItem* item = grid->item(r, 1);
            const std::size_t index = TableIndex(grid, r);
            const std::optional<char> entry = index < table.size() ? table[index] : std::nullopt;
            QFont font = item->font();
            // Bold marks a key that has a mapping; an entry of 0 shows as none in normal weight.
            font.setBold(entry && *entry != 0);
            item->setFont(font);
            // Without the player the column stays empty.
            item->setText(!entry ? QString() : *entry == 0 ? tr("none") : Char1252(std::uint8_t(*entry)));
        }
    }
}

bool TDoSwapKeys::Pick(QTableWidget* grid, int row, std::uint8_t& character) {
    const std::optional<char> entry = ReadSwapEntry(TableIndex(grid, row));
    // Opens the picker on the entry's current character, with the code taken as unsigned. Code 97
    // opens at index 65, while 0, an absent entry or any code below 32 opens at the first cell.
    TDoSwapSpecial picker(this, std::max(int(std::uint8_t(entry.value_or(0))) - 32, 0));
    picker.adjustSize();
    const QRect cell = grid->visualItemRect(grid->item(row, 1));
    const int y = grid->viewport()->mapToGlobal(cell.bottomLeft()).y();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // SwapPickerTop chooses a top from the cell's bottom edge, the picker's height and the
    // screen's height. When it gives none, the picker is centred vertically; horizontally it is
    // always centred on the primary screen.
    const std::optional<int> top = SwapPickerTop(y, picker.height(), screen.height());
    picker.move((screen.width() - picker.width()) / 2, top.value_or((screen.height() - picker.height()) / 2));
    picker.exec();
    character = picker.Character;
    // Character is meaningful only when Chosen is true.
    return picker.Chosen;
}

void TDoSwapKeys::GridDblClick(QTableWidget* grid, int row, int column) {
    // Only the second column, the current mapping, can be changed.
    if (column != 1) return;
    const std::size_t index = TableIndex(grid, row);
    if (!ReadSwapEntry(index)) return;  // no player: nothing to change
    std::uint8_t character = 0;
    if (Pick(grid, row, character)) {
        // The same character again still counts as a change: the file is written and the
        // player told.
        Changed = true;
        WriteSwapEntry(index, static_cast<char>(character));
    }
    // Redraws from the table whether or not a character was chosen.
    UpdateGrid();
}

// done runs for Ok, Escape and closing alike, so any written entry is saved and announced on the
// way out whatever button ends the dialog.
void TDoSwapKeys::done(int result) {
    if (Changed) {
        SaveSwapKeys(win::FsPath::FromOs(swapFile_));
        notify_(puSwapKeys, 0);
    }
    QDialog::done(result);
}

}  // namespace tessaro
