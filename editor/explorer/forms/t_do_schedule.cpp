/*
 * Edits a macro record's schedule, with one radio button for each kind of run and a panel of
 * fields for each kind except At Startup. Four rows of hour, minute and AM/PM fields are shared
 * out to the Once, Daily, Weekly and Monthly panels in that order. The constructor fills every
 * panel from LoadSchedulePanels(rec_), so switching kinds shows the stored values, and ShowKind
 * keeps only the checked kind's panel visible. Update reads all panels back and has CheckSchedule
 * validate them against the date taken at construction. Only on success does it replace the
 * caller's record, which the dialog holds by reference; Cancel leaves the record untouched.
 */
#include "editor/explorer/forms/t_do_schedule.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/explorer/forms/form_support.h"
#include "platform/datetime.h"
#include "widgets/button_row.h"

namespace tessaro {

namespace {

QLabel* Bold(const QString& text) {
    auto* l = new QLabel(text);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLineEdit* Box(int maxLength, int chars) {
    auto* e = new QLineEdit;
    LimitTyping(*e, maxLength);
    // The width fits chars plus two digit widths, plus 8 pixels of padding; for chars 2 that is
    // the width of "0000" plus 8.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(chars + 2, '0')) + 8);
    return e;
}

}  // namespace

TDoSchedule::TDoSchedule(TMacroRecord& rec, QWidget* parent) : QDialog(parent), rec_(rec) {
    setWindowTitle("Set Schedule");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const win::DateTimeParts now = win::DecodeDateTime(win::Now());
    // Today is fixed when the dialog is built, and CheckSchedule validates against it.
    Today = {now.year, now.month, now.day};

    auto* kindBox = new QGroupBox("Run Macro");
    auto* kindGrid = new QGridLayout(kindBox);
    const char* captions[] = {"&At Startup", "&Once",    "&Hourly", "&Daily",
                              "&Weekly",     "&Monthly", "Oth&er",  "&Time Out"};
    auto* group = new QButtonGroup(this);
    // The loop index is both the button id and the panels_ index. Each row holds four buttons, so
    // k 5 (Monthly) lands at row 1, column 1.
    for (int k = 0; k < 8; ++k) {
        Kinds[std::size_t(k)] = new QRadioButton(captions[k]);
        group->addButton(Kinds[std::size_t(k)], k);
        kindGrid->addWidget(Kinds[std::size_t(k)], k / 4, k % 4);
        connect(Kinds[std::size_t(k)], &QRadioButton::clicked, this, [this, k] { ShowKind(k); });
    }

    for (int i = 0; i < 4; ++i) {
        Hours[std::size_t(i)] = Box(kTimeDigits, 2);
        Minutes[std::size_t(i)] = Box(kTimeDigits, 2);
        AmPm[std::size_t(i)] = new QComboBox;
        // The AM/PM box is editable, so its text may be neither item; AmPmIsPm decides from the
        // text.
        AmPm[std::size_t(i)]->setEditable(true);
        AmPm[std::size_t(i)]->addItems({"AM", "PM"});
    }
    auto timeRow = [this](int panel, QHBoxLayout* row) {
        row->addWidget(Hours[std::size_t(panel)]);
        row->addWidget(new QLabel(":"));
        row->addWidget(Minutes[std::size_t(panel)]);
        row->addWidget(AmPm[std::size_t(panel)]);
    };
    auto panel = [](const QString& heading, QLayout* body) {
        auto* w = new QWidget;
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(Bold(heading));
        v->addLayout(body);
        v->addStretch();
        return w;
    };

    // Once.
    MonthList = new QComboBox;
    MonthList->addItems({"January", "February", "March", "April", "May", "June", "July", "August",
                         "September", "October", "November", "December"});
    OnceDay = Box(2, 2);
    OnceYear = Box(kYearDigits, 4);
    auto* once = new QHBoxLayout;
    timeRow(0, once);
    once->addWidget(new QLabel("on"));
    once->addWidget(MonthList);
    once->addWidget(Spin(OnceDay, SpinBox::OnceDay));
    once->addWidget(Spin(OnceYear, SpinBox::OnceYear));
    once->addStretch();
    OncePanel = panel("Start Macro At", once);

    HourlyMinutes = Box(2, 2);
    auto* hourly = new QHBoxLayout;
    hourly->addWidget(Spin(HourlyMinutes, SpinBox::HourlyMinutes));
    hourly->addWidget(new QLabel("minutes after the hour"));
    hourly->addStretch();
    HourlyPanel = panel("Start Macro At", hourly);

    auto* daily = new QVBoxLayout;
    auto* dailyTime = new QHBoxLayout;
    timeRow(1, dailyTime);
    dailyTime->addStretch();
    daily->addLayout(dailyTime);
    // Monday .. Sunday in the record; shown Sun Mon Tue Wed / Thu Fri Sat.
    const char* dayCaptions[] = {"&Mon", "&Tue", "&Wed", "Th&u", "&Fri", "&Sat", "Su&n"};
    for (int d = 0; d < 7; ++d) Days[std::size_t(d)] = new QCheckBox(dayCaptions[d]);
    auto* dayGrid = new QGridLayout;
    // Entry i of this order is the Days index placed at grid cell i. So cell 0 is Days[6], Sunday,
    // and cell 4 (row 1, column 0) is Days[3], Thursday.
    const int order[] = {6, 0, 1, 2, 3, 4, 5};
    for (int i = 0; i < 7; ++i) dayGrid->addWidget(Days[std::size_t(order[i])], i / 4, i % 4);
    daily->addLayout(dayGrid);
    DailyPanel = panel("Start Macro At", daily);

    WeekdayList = new QComboBox;
    WeekdayList->addItems({"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"});
    auto* weekly = new QHBoxLayout;
    timeRow(2, weekly);
    weekly->addWidget(new QLabel("every"));
    weekly->addWidget(WeekdayList);
    weekly->addStretch();
    WeeklyPanel = panel("Start Macro At", weekly);

    MonthlyDay = Box(2, 2);
    auto* monthly = new QHBoxLayout;
    timeRow(3, monthly);
    monthly->addWidget(new QLabel("on the"));
    monthly->addWidget(Spin(MonthlyDay, SpinBox::MonthlyDay));
    monthly->addWidget(new QLabel("day of the month"));
    monthly->addStretch();
    MonthlyPanel = panel("Start Macro At", monthly);

    OtherMinutes = Box(3, 3);
    auto* other = new QHBoxLayout;
    other->addWidget(new QLabel("every"));
    other->addWidget(Spin(OtherMinutes, SpinBox::OtherMinutes));
    other->addWidget(new QLabel("minutes"));
    other->addStretch();
    OtherPanel = panel("Start Macro", other);

    IdleMinutes = Box(2, 2);
    auto* idle = new QHBoxLayout;
    idle->addWidget(new QLabel("after"));
    idle->addWidget(Spin(IdleMinutes, SpinBox::IdleMinutes));
    idle->addWidget(new QLabel("minutes of idle time"));
    idle->addStretch();
    IdlePanel = panel("Start Macro", idle);

    // These names are read back below to name each spin box's arrow buttons.
    OnceDay->setObjectName("OnceDay");
    OnceYear->setObjectName("OnceYear");
    MonthlyDay->setObjectName("MonthlyDay");
    HourlyMinutes->setObjectName("HourlyMinutes");
    OtherMinutes->setObjectName("OtherMinutes");
    IdleMinutes->setObjectName("IdleMinutes");
    // Slot 0, At Startup, has no panel; every other slot holds the panel for the kind with the
    // same index. All panels share cell 0,0, and ShowKind leaves at most one of them visible.
    panels_ = {nullptr, OncePanel, HourlyPanel, DailyPanel, WeeklyPanel, MonthlyPanel, OtherPanel, IdlePanel};
    auto* panelArea = new QGridLayout;
    for (QWidget* p : panels_)
        if (p) panelArea->addWidget(p, 0, 0);

    UpdateButton = new QPushButton("&Update");
    CancelButton = new QPushButton("&Cancel");
    UpdateButton->setDefault(true);
    connect(UpdateButton, &QPushButton::clicked, this, &TDoSchedule::UpdateButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = ButtonRow({UpdateButton, CancelButton});

    auto* main = new QVBoxLayout(this);
    main->addWidget(kindBox);
    main->addLayout(panelArea);
    main->addLayout(buttons);

    // Each arrow button's parent is the container built by Spin, and that container's one line
    // edit gives the base name. The buttons become, for example, "OnceDayUp" and "OnceDayDown".
    for (auto* spin : findChildren<QToolButton*>()) {
        const auto* box = spin->parentWidget()->findChild<QLineEdit*>();
        spin->setObjectName(box->objectName() + (spin->arrowType() == Qt::UpArrow ? "Up" : "Down"));
    }

    // FormShow: every panel from the shared fields.
    const SchedulePanels p = LoadSchedulePanels(rec_);
    for (int i = 0; i < 4; ++i) {
        Hours[std::size_t(i)]->setText(QString::fromStdString(p.hour[std::size_t(i)]));
        Minutes[std::size_t(i)]->setText(QString::fromStdString(p.minute[std::size_t(i)]));
        // The loaded panels carry one AM/PM flag, so all four rows start the same; at Update each
        // row is read on its own.
        AmPm[std::size_t(i)]->setCurrentIndex(p.pm ? 1 : 0);
    }
    for (int d = 0; d < 7; ++d) Days[std::size_t(d)]->setChecked(p.days[d]);
    MonthList->setCurrentIndex(p.monthIndex);
    WeekdayList->setCurrentIndex(p.weekdayIndex);
    OnceDay->setText(QString::fromStdString(p.onceDay));
    OnceYear->setText(QString::fromStdString(p.year));
    MonthlyDay->setText(QString::fromStdString(p.monthlyDay));
    HourlyMinutes->setText(QString::fromStdString(p.hourlyMinutes));
    OtherMinutes->setText(QString::fromStdString(p.otherMinutes));
    IdleMinutes->setText(QString::fromStdString(p.idleMinutes));
    // A kind of -1 checks no button, and ShowKind(-1) then hides every panel.
    if (p.kind >= 0) Kinds[std::size_t(p.kind)]->setChecked(true);
    ShowKind(p.kind);
    adjustSize();
    forms::CentreOnScreen(*this);
}

// Wraps box with an up arrow and a down arrow. A click on either replaces the text with SpinStep's
// result for that field, stepping by +1 or -1.
QWidget* TDoSchedule::Spin(QLineEdit* box, SpinBox which) {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    h->addWidget(box);
    auto* up = new QToolButton;
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton;
    down->setArrowType(Qt::DownArrow);
    for (auto [button, dir] : {std::pair{up, +1}, std::pair{down, -1}}) {
        connect(button, &QToolButton::clicked, this, [box, which, dir = dir] {
            box->setText(QString::fromStdString(SpinStep(which, box->text().toStdString(), dir)));
        });
        h->addWidget(button);
    }
    return w;
}

void TDoSchedule::ShowKind(int kind) {
    // Slot 0 is skipped because it has no panel; a kind outside 0..7 hides them all.
    for (int k = 0; k < 8; ++k)
        if (panels_[std::size_t(k)]) {
            panels_[std::size_t(k)]->setVisible(k == kind);
            panels_[std::size_t(k)]->setEnabled(k == kind);
        }
}

SchedulePanels TDoSchedule::ReadPanels() const {
    SchedulePanels p;
    // kind stays -1 when no button is checked.
    p.kind = -1;
    for (int k = 0; k < 8; ++k)
        if (Kinds[std::size_t(k)]->isChecked()) p.kind = k;
    for (int d = 0; d < 7; ++d) p.days[d] = Days[std::size_t(d)]->isChecked();
    for (int i = 0; i < 4; ++i) {
        p.hour[std::size_t(i)] = Hours[std::size_t(i)]->text().toStdString();
        p.minute[std::size_t(i)] = Minutes[std::size_t(i)]->text().toStdString();
    }
    p.monthIndex = MonthList->currentIndex();
    p.onceDay = OnceDay->text().toStdString();
    p.year = OnceYear->text().toStdString();
    p.hourlyMinutes = HourlyMinutes->text().toStdString();
    p.weekdayIndex = WeekdayList->currentIndex();
    p.monthlyDay = MonthlyDay->text().toStdString();
    p.otherMinutes = OtherMinutes->text().toStdString();
    p.idleMinutes = IdleMinutes->text().toStdString();
    return p;
}

void TDoSchedule::Focus(ScheduleFocus focus) {
    // The time row for the checked kind is chosen, and a negative result falls back to row 0.
    const int panel = std::max(0, TimePanelOfKind(ReadPanels().kind));
    QWidget* target = nullptr;
    switch (focus) {
        case ScheduleFocus::Hour: target = Hours[std::size_t(panel)]; break;
        case ScheduleFocus::Minute: target = Minutes[std::size_t(panel)]; break;
        case ScheduleFocus::OnceDay: target = OnceDay; break;
        case ScheduleFocus::Year: target = OnceYear; break;
        case ScheduleFocus::Month: target = MonthList; break;
        case ScheduleFocus::HourlyMinutes: target = HourlyMinutes; break;
        case ScheduleFocus::MonthlyDay: target = MonthlyDay; break;
        case ScheduleFocus::OtherMinutes: target = OtherMinutes; break;
        case ScheduleFocus::IdleMinutes: target = IdleMinutes; break;
        case ScheduleFocus::None: break;
    }
    if (target) target->setFocus();
}

void TDoSchedule::UpdateButtonClick() {
    // The four AM/PM choices are read separately because SchedulePanels carries only one pm flag;
    // FormOfPanels takes both.
    std::array<bool, 4> pm{};
    for (int i = 0; i < 4; ++i)
        pm[std::size_t(i)] = AmPmIsPm(AmPm[std::size_t(i)]->currentText().toStdString());
    const ScheduleCheck check = CheckSchedule(rec_, FormOfPanels(ReadPanels(), pm), Today);
    if (!check.ok) {
        forms::ErrorBox(win::Cp1252Text(check.message));
        Focus(check.focus);
        return;
    }
    // The whole record is replaced with the checked fields only after CheckSchedule has passed.
    rec_ = check.fields;
    accept();
}

}  // namespace tessaro
