/*
 * Shows a read-only table of sent mail entries taken from a log file, and opens a viewer on the
 * message of the chosen entry. TMyEMailLog reads the log's index once, in its constructor, and
 * keeps that index with the path. ViewClick passes both to ReadLoggedMessage with the current row,
 * then shows the returned text in a modal TMyEMailMess. A failed read shows the returned error in
 * a message box instead.
 */
#include "editor/explorer/tools/mail_log_dialogs.h"

#include <QHeaderView>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editor/explorer/forms/form_support.h"
#include "platform/cp1252.h"
#include "platform/message_box.h"
#include "widgets/button_row.h"

namespace tessaro {

TMyEMailLog::TMyEMailLog(QWidget* owner, std::string logPath)
    : QDialog(owner), logPath_(std::move(logPath)), index_(ReadMailLogIndex(logPath_)) {
    forms::CentreWhenShown(*this);
    setWindowTitle(tr("Sent E-Mail Log (") + win::ToQt(logPath_) + ")");
    // The row count is fixed from the index read just above, and the six columns follow the header
    // labels set next.
    AddList = new QTableWidget(static_cast<int>(index_.Rows.size()), 6, this);
    AddList->setObjectName("AddList");
    AddList->setHorizontalHeaderLabels(
        {tr("Who"), tr("When"), tr("Subject"), tr("Att"), tr("cc"), tr("bcc")});
    AddList->verticalHeader()->hide();
    AddList->setSelectionBehavior(QAbstractItemView::SelectRows);
    AddList->setSelectionMode(QAbstractItemView::SingleSelection);
    AddList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Texts too wide for their cell are cut at the last character that fits.
    AddList->setTextElideMode(Qt::ElideNone);
    AddList->setWordWrap(false);
    // Widths are in pixels, in label order; the last three columns only ever hold an "x" flag.
    const int widths[6] = {120, 140, 252, 24, 24, 24};
    for (int c = 0; c < 6; ++c) AddList->setColumnWidth(c, widths[c]);
    for (int r = 0; r < static_cast<int>(index_.Rows.size()); ++r) {
        const MailLogRow& row = index_.Rows[static_cast<std::size_t>(r)];
        // A set flag shows as "x" and an unset one as an empty cell.
        const QString texts[6] = {win::ToQt(row.Name),        win::ToQt(row.When), win::ToQt(row.Subject),
                                  row.Attachments ? "x" : "", row.CC ? "x" : "",   row.BCC ? "x" : ""};
        for (int c = 0; c < 6; ++c) AddList->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
    // On an empty log there is no row 0, so nothing is selected.
    AddList->selectRow(0);
    // A double-click on any cell opens the viewer for the current row, as the View button does.
    connect(AddList, &QTableWidget::cellDoubleClicked, this, &TMyEMailLog::ViewClick);

    auto* view = new QPushButton(tr("&View"), this);
    view->setObjectName("ViewButton");
    auto* exit = new QPushButton(tr("E&xit"), this);
    exit->setObjectName("ExitButton");
    connect(view, &QPushButton::clicked, this, &TMyEMailLog::ViewClick);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = ButtonRow({view, exit});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AddList);
    layout->addLayout(buttons);
    resize(620, 360);
}

void TMyEMailLog::ViewClick() {
    std::string text, error;
    const int row = AddList->currentRow();
    // currentRow is -1 when no row is current; clamping it to 0 first keeps the cast to size_t
    // from wrapping to a huge index. For example, -1 becomes 0.
    if (!ReadLoggedMessage(logPath_, index_, static_cast<std::size_t>(std::max(row, 0)), text, error)) {
        win::MessageBox(win::Cp1252Text(error), "Error");
        return;
    }
    // Runs modally on the stack and is destroyed once it closes.
    TMyEMailMess message(this, text);
    message.exec();
}

TMyEMailMess::TMyEMailMess(QWidget* owner, const std::string& text1252) : QDialog(owner) {
    forms::CentreWhenShown(*this);
    setWindowTitle(tr("E-Mail Message"));
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo");
    Memo->setReadOnly(true);
    Memo->setPlainText(win::ToQt(text1252));
    auto* exit = new QPushButton(tr("E&xit"), this);
    exit->setObjectName("ExitButton");
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo);
    layout->addWidget(exit, 0, Qt::AlignRight);
    resize(520, 400);
}

}  // namespace tessaro
