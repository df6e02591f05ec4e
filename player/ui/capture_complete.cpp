/*
 * Dialog shown after a macro is captured, to give it a nickname, a trigger type (hot key, Snipra
 * name or none) and a global or program scope. A hot key is picked from a list, or by pressing it
 * while the read-only entry box has the focus. During that time Route registers this window with
 * route_, and HotKeyFields passes the pressed key to HotKeyChosen. On Ok, CheckCapChoice validates
 * the choice against glob_, and ApplyCapChoice writes it into rec_. done and the destructor both
 * turn routing off.
 */
#include "player/ui/capture_complete.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QUrl>
#include <QVBoxLayout>

#include "widgets/entry_text.h"
#include "platform/cp1252.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "widgets/button_row.h"
#include "widgets/display_scale.h"
#include "widgets/on_top.h"
#include "widgets/screen_fit.h"
#include "widgets/kept_text.h"

namespace tessaro {

namespace {

// Item role holding the use count text, drawn in the second column. Qt::UserRole holds the hot
// key's name.
constexpr int kUsageRole = Qt::UserRole + 1;

// Name at the left, the use count from three fifths of the width.
class TwoColumns : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Has the style draw the row's background and selection with the text cleared, then draws name
    // and usage itself. For a row 304 pixels wide, r is 300 wide and the usage starts 180 pixels
    // in.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString usage = index.data(kUsageRole).toString();
        o.text.clear();
        const QWidget* w = option.widget;
        (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        const QRect r = option.rect.adjusted(2, 0, -2, 0);
        const int split = r.left() + r.width() * 3 / 5;
        p->save();
        p->setPen(o.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                        : QPalette::Text));
        p->drawText(QRect(r.left(), r.top(), split - r.left(), r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                    index.data(Qt::UserRole).toString());
        p->drawText(QRect(split, r.top(), r.right() - split, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                    usage);
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // 18 pixels at the usual 96 dots per inch.
        const double factor = option.widget ? DisplayScale(*option.widget) : 1.0;
        // At a scale factor of 1.5, a row is 27 pixels high (18 × 1.5 + 0.5, truncated). The width
        // stays the style's own.
        return {QStyledItemDelegate::sizeHint(option, index).width(), static_cast<int>(18 * factor + 0.5)};
    }
};

}  // namespace

TCapComplete::TCapComplete(win::Messages& messages, TMacroRecord& rec, const TGlobData& glob,
                           SecWindRoute& route, bool capGlobal, std::string topProgram,
                           std::string programDirectory)
    : rec_(rec),
      glob_(glob),
      route_(route),
      topProgram_(std::move(topProgram)),
      programDirectory_(std::move(programDirectory)) {
    setWindowTitle("Capture Complete");
    MakeOnTop(*this);
    auto* layout = new QVBoxLayout(this);

    auto* nickRow = new QHBoxLayout;
    auto* nickLabel = new QLabel("NickName", this);
    // The nickname starts with the record's current one and is limited to 50 characters.
    NickName = new QLineEdit(win::ToQt(rec.Nickname.str()), this);
    LimitTyping(*NickName, 50);
    nickLabel->setBuddy(NickName);
    nickRow->addWidget(nickLabel);
    nickRow->addWidget(NickName, 1);
    layout->addLayout(nickRow);

    auto* choices = new QHBoxLayout;
    auto* typeBox = new QGroupBox(this);
    auto* typeLayout = new QVBoxLayout(typeBox);
    HotKeysButton = new QRadioButton("&Hot Keys", typeBox);
    SnipraButton = new QRadioButton("&Snipra", typeBox);
    NoneButton = new QRadioButton("&None (use later)", typeBox);
    for (QRadioButton* b : {HotKeysButton, SnipraButton, NoneButton}) typeLayout->addWidget(b);
    auto* scopeBox = new QGroupBox(this);
    auto* scopeLayout = new QVBoxLayout(scopeBox);
    GlobalButton = new QRadioButton("&Global", scopeBox);
    ProgramButton = new QRadioButton("&Program", scopeBox);
    scopeLayout->addWidget(GlobalButton);
    scopeLayout->addWidget(ProgramButton);
    scopeLayout->addStretch();
    choices->addWidget(typeBox);
    choices->addWidget(scopeBox);
    layout->addLayout(choices);

    hotKeyPart_ = new QWidget(this);
    auto* hotLayout = new QVBoxLayout(hotKeyPart_);
    hotLayout->setContentsMargins(0, 0, 0, 0);
    SelectLabel = new QLabel("Select Hot Key", hotKeyPart_);
    PlaceLabel = new QLabel("Place cursor in field below and Press the Hot Key to select", hotKeyPart_);
    HotKeyEdit = new QLineEdit(hotKeyPart_);
    HotKeyEdit->setReadOnly(true);
    HotKeyList = new QListWidget(hotKeyPart_);
    HotKeyList->setItemDelegate(new TwoColumns(HotKeyList));
    HotKeyList->setUniformItemSizes(true);
    // Each row shows the line's text. Its name is what goes into HotKeyEdit when the row becomes
    // current.
    for (const HotKeyLine& line : HotKeyLines(glob)) {
        auto* item = new QListWidgetItem(win::ToQt(line.text), HotKeyList);
        item->setData(Qt::UserRole, win::ToQt(line.name));
        item->setData(kUsageRole, "(" + win::ToQt(line.usage) + ")");
    }
    for (QWidget* w : {static_cast<QWidget*>(SelectLabel), static_cast<QWidget*>(PlaceLabel),
                       static_cast<QWidget*>(HotKeyEdit), static_cast<QWidget*>(HotKeyList)})
        hotLayout->addWidget(w);
    layout->addWidget(hotKeyPart_, 1);

    snipraPart_ = new QWidget(this);
    auto* snipraLayout = new QHBoxLayout(snipraPart_);
    snipraLayout->setContentsMargins(0, 0, 0, 0);
    SnipraLabel = new QLabel("Snipra Name", snipraPart_);
    SnipraName = new QLineEdit(snipraPart_);
    LimitTyping(*SnipraName, 10);
    SnipraLabel->setBuddy(SnipraName);
    snipraLayout->addWidget(SnipraLabel);
    snipraLayout->addWidget(SnipraName, 1);
    layout->addWidget(snipraPart_);

    OkButton = new QPushButton("&Ok", this);
    HelpButton = new QPushButton("&Help", this);
    OkButton->setDefault(true);
    layout->addLayout(ButtonRow({OkButton, HelpButton}));

    (capGlobal ? GlobalButton : ProgramButton)->setChecked(true);
    // These are checked before the toggled signals are connected, so the layout for the starting
    // type is set only by the explicit TypeClick at the end.
    HotKeysButton->setChecked(true);
    for (QRadioButton* b : {HotKeysButton, SnipraButton, NoneButton})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            // Each change toggles two buttons, and only the one turned on triggers the update.
            if (on) TypeClick();
        });
    connect(HotKeyList, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row is -1 when the list has no current item, and the entry box then keeps its text.
        if (row >= 0) HotKeyEdit->setText(HotKeyList->item(row)->data(Qt::UserRole).toString());
    });
    connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
    connect(HelpButton, &QPushButton::clicked, this, [this] { HelpButtonClick(); });
    // The filter watches focus on the entry box, to route hot keys to this window only while it
    // has the focus.
    HotKeyEdit->installEventFilter(this);

    // Hot keys chosen while the entry box has the focus arrive at this window.
    hotKeys_ = std::make_unique<HotKeyFields>(messages, *this, static_cast<HotKeyFieldOwner&>(*this));
    hotKeys_->AddField(*HotKeyEdit);
    TypeClick();
}

// Routing is turned off here too, for a dialog destroyed without going through done.
TCapComplete::~TCapComplete() { Route(false); }

CapType TCapComplete::type() const {
    return HotKeysButton->isChecked()  ? CapType::HotKeys
           : SnipraButton->isChecked() ? CapType::Snipra
                                       : CapType::None;
}

void TCapComplete::TypeClick() {
    const CapType t = type();
    hotKeyPart_->setVisible(t == CapType::HotKeys);
    // For Hot Keys, the Snipra part stays in the layout with its label and field hidden.
    snipraPart_->setVisible(t != CapType::None);
    SnipraLabel->setVisible(t == CapType::Snipra);
    SnipraName->setVisible(t == CapType::Snipra);
    const int wanted = CapCompleteHeight(t);
    // Activating the layout first lets minimumSizeHint count the parts just shown or hidden.
    layout()->activate();
    // The type's height, centred again like every window whose controls change.
    const int across = isVisible() ? width() : sizeHint().width();
    // The height is CapCompleteHeight's for the type, raised to what the controls need. Before the
    // first show, the width comes from sizeHint.
    ResizeAfterChange(*this, QSize(across, std::max(wanted, minimumSizeHint().height())));
}

void TCapComplete::Route(bool on) {
    // Several callers can ask for off (FocusOut, done, the destructor), so this keeps SetSecWind
    // to one call per real change.
    if (routed_ == on) return;
    routed_ = on;
    route_.SetSecWind(static_cast<std::uint32_t>(winId()), on);
}

bool TCapComplete::eventFilter(QObject* watched, QEvent* event) {
    if (watched == HotKeyEdit && event->type() == QEvent::FocusIn) Route(true);
    if (watched == HotKeyEdit && event->type() == QEvent::FocusOut) Route(false);
    return QDialog::eventFilter(watched, event);
}

void TCapComplete::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(*this);
}

// Routing ends before the dialog closes, whether it was accepted or rejected.
void TCapComplete::done(int result) {
    Route(false);
    QDialog::done(result);
}

void TCapComplete::HotKeyChosen(int code) {
    // A code outside the list's rows selects nothing.
    if (code < 0 || code >= HotKeyList->count()) return;
    HotKeyList->setCurrentRow(code);
    HotKeyList->scrollToItem(HotKeyList->item(code));
}

void TCapComplete::OkButtonClick() {
    CapChoice c;
    c.type = type();
    c.global = GlobalButton->isChecked();
    c.code = HotKeyList->currentRow();
    // A current row that is not selected counts as no hot key, code -1.
    if (HotKeyList->currentItem() == nullptr || !HotKeyList->currentItem()->isSelected()) c.code = -1;
    // The abbreviation is refused for a character it cannot store only when it is chosen.
    const auto snipra = c.type == CapType::Snipra ? EntryOrRefuse(SnipraName)
                                                  : std::optional(win::FromQt(SnipraName->text()));
    // A refused entry leaves the dialog open for correction.
    if (!snipra) return;
    const auto nickname = EntryOrRefuse(NickName);
    if (!nickname) return;
    c.snipra = *snipra;
    c.nickname = *nickname;
    const CapCheck check = CheckCapChoice(c, glob_);
    // An error shows a message and keeps the dialog open, moving the focus to the Snipra name when
    // the check asks for it.
    if (check.kind == CapCheck::Error) {
        win::MessageBox(win::Cp1252Text(check.text), win::Cp1252Text(check.caption), win::MbButtons::Ok,
                        win::MbIcon::Error);
        if (check.focusSnipra) SnipraName->setFocus();
        return;
    }
    // A warning goes ahead only when the user answers Yes.
    if (check.kind == CapCheck::Confirm &&
        win::MessageBox(win::Cp1252Text(check.text), win::Cp1252Text(check.caption), win::MbButtons::YesNo,
                        win::MbIcon::Warning) != win::MbResult::Yes)
        return;
    // Only a choice that passed the check reaches the record, tied to the program that was on top.
    ApplyCapChoice(c, topProgram_, rec_);
    accept();
}

void TCapComplete::HelpButtonClick() {
    // The help file is looked for in the program directory and opened by the desktop's handler for
    // its type. Failure is reported in a message box.
    const std::string help = win::JoinPath(programDirectory_, "TESSARO.HLP");
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(help))))
        win::MessageBox(win::Cp1252Text("The help file " + win::OsToCp1252(help) + " could not be opened."),
                        "Error", win::MbButtons::Ok, win::MbIcon::Error);
}

}  // namespace tessaro
