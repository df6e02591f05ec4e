/*
 * Builds and drives the wizard pages that set how a macro is started and where it plays. Those
 * choices are a hot key, a Snipra name, a timed schedule or a window title, then a program or
 * window to play in, an optional popup menu, and the nickname and icon. ActivationPages builds
 * each page's widgets when the form asks for that page number and names them, so the form can find
 * controls and read answers by name. Shown fills lists on a page's first visit and shows or hides
 * parts according to earlier answers in the form's snapshot. Hot keys are routed to the wizard
 * window while the hot-key entry has focus, and routing is switched off again when focus leaves or
 * the wizard closes.
 */
#include "editor/wizard/activation_pages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/model/macro_forms/macro_icon.h"
#include "editor/model/macro_forms/schedule_panels.h"
#include "editor/model/macro_forms/spec_wind.h"
#include "editor/model/macro_forms/window_routing.h"
#include "editor/model/wizard/activation_names.h"
#include "editor/model/wizard/activation_pages.h"
#include "editor/wizard/control_binding.h"
#include "editor/wizard/page_parts.h"
#include "editor/wizard/t_quick_wiz.h"
#include "foundation/settings.h"
#include "platform/cp1252.h"
#include "platform/message_box.h"
#include "protocol/hotkey_names.h"
#include "widgets/button_row.h"
#include "widgets/file_chooser.h"
#include "widgets/kept_text.h"
#include "widgets/program_icons.h"

namespace tessaro {
namespace {

using namespace wizard;

// Passed, with 0, to the context's notify callback after the bypass setting is saved.
constexpr int kPeerMiscSettings = 15;

// Object names are Latin-1; the form looks controls up by these names, as in form.Control and
// Snapshot().Checked.
QString N(const char* name) { return QString::fromLatin1(name); }

// Sets the object name and returns the same widget, so a widget can be created, named and used in
// one expression.
template <class W>
W* Named(W* w, const char* name) {
    w->setObjectName(N(name));
    return w;
}

QLabel* Heading(const char* text, QWidget* panel) {
    return pages::HeadingLabel(panel, QString::fromUtf8(text));
}

using pages::ShowAll;

// Page 10's icon button: its state is the name of the chosen icon in the Icons folder,
// empty while the standard one is shown.
class IconButton : public QPushButton, public BoundControl {
public:
    using QPushButton::QPushButton;
    // Empty until an icon is chosen on page 10.
    std::string iconName;
    // The form saves and restores this button through these two methods, carrying iconName in the
    // state's text slot.
    void ReadState(ControlState& state) const override { state.text = iconName; }
    void WriteState(const ControlState& state) override { iconName = state.text; }
};

// One instance serves all eight pages listed by Pages. The widgets of every built page stay
// reachable as members, so later handlers can use them. form_ is set by each Build and used by
// click and focus handlers that run afterwards. The class is also a QObject so that it can act as
// the hot-key entry's event filter.
class ActivationPages : public WizardPageGroup, public WizardPageEvents, public QObject {
public:
    std::vector<int> Pages() const override { return {1, 2, 3, 7, 8, 9, 10, 37}; }

    // Each page gets a new vertical layout on its panel. An unknown page number gets an empty
    // page, and the trailing stretch pushes content to the top.
    void Build(int page, QWidget* panel, WizardForm& form) override {
        form_ = &form;
        auto* v = new QVBoxLayout(panel);
        switch (page) {
            case 1: BuildPage1(panel, v); break;
            case 2: BuildPage2(panel, v); break;
            case 3: BuildPage3(panel, v); break;
            case 7: BuildPage7(panel, v); break;
            case 8: BuildPage8(panel, v); break;
            case 9: BuildPage9(panel, v); break;
            case 10: BuildPage10(panel, v); break;
            case 37: BuildPage37(panel, v); break;
            default: break;
        }
        v->addStretch(1);
    }

    // first is true on a page's first showing. Lists are filled only then, so later visits keep
    // the user's selections. Pages 3 and 8 re-apply visibility on every showing because earlier
    // answers may have changed.
    void Shown(int page, bool first, WizardForm& form) override {
        switch (page) {
            case 3: ShowPage3(first, form); break;
            case 8: ShowPage8(first, form); break;
            case 9:
                if (first) LoadP9(form);
                break;
            case 10:
                if (first) LoadP10(form);
                nick_->setFocus();
                break;
            case 37: title37_->setFocus(); break;
            default: break;
        }
    }

    bool Leaving(int, WizardForm&) override { return true; }
    bool Recording() const override { return false; }
    // Routing is turned off in case the wizard closes while the hot-key entry still has focus.
    void Closing(WizardForm& form) override { RouteHotKeys(form, false); }

protected:
    // Only focus changes on the hot-key entry are acted on, and only after a Build has set form_.
    // Returning false lets every event reach the entry as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == hotKeyEntry_ && form_) {
            if (event->type() == QEvent::FocusIn) RouteHotKeys(*form_, true);
            if (event->type() == QEvent::FocusOut) RouteHotKeys(*form_, false);
        }
        return false;
    }

private:
    void BuildPage1(QWidget* panel, QVBoxLayout* v) {
        v->addWidget(Heading("Functions", panel));
        auto* functions = Named(new QLabel(panel), kP1Functions);
        functions->setWordWrap(true);
        v->addWidget(functions);
        v->addWidget(Heading("Examples", panel));
        auto* examples = Named(new QLabel(panel), kP1Examples);
        examples->setWordWrap(true);
        examples->setTextFormat(Qt::PlainText);
        v->addWidget(examples, 1);
        auto* bypass = Named(new QCheckBox("Bypass this &Function and Example screen", panel), kP1Bypass);
        v->addWidget(bypass);
        // clicked fires on user clicks, not on setChecked, so restoring the box's state does not
        // save settings.
        QObject::connect(bypass, &QCheckBox::clicked, [this](bool on) { P1BypassClick(on); });
    }

    // The bypass flag is saved to settings at once, apart from finishing the wizard. Peers are
    // notified only if a notify callback is set.
    void P1BypassClick(bool on) {
        WizardContext& ctx = form_->Context();
        ctx.Config.BypassWizardScreen = on;
        SaveMiscSettings(ctx.Config);
        if (ctx.notify) ctx.notify(kPeerMiscSettings, 0);
    }

    void BuildPage2(QWidget* panel, QVBoxLayout* v) {
        v->addWidget(Heading("Choose a method to activate the macro", panel));
        // The five buttons share one parent, so Qt makes them mutually exclusive. Later pages test
        // their names in the snapshot.
        const std::pair<const char*, const char*> choices[] = {{kP2HotKey, "&Hot Key"},
                                                               {kP2Snipra, "&Snipra"},
                                                               {kP2Timed, "&Timed Schedule"},
                                                               {kP2None, "&None"},
                                                               {kP2Title, "&Window Title Appears"}};
        for (const auto& [name, caption] : choices)
            v->addWidget(Named(new QRadioButton(caption, panel), name));
    }

    // Adds a digit-limited edit followed by up and down arrows named after the edit plus "Up" or
    // "Down". Each arrow replaces the text with SpinStep's result for the box kind, one step up or
    // down from the current text.
    QLineEdit* SpinField(const char* name, SpinBox box, int digits, QWidget* parent, QHBoxLayout* row) {
        auto* edit = Named(new QLineEdit(parent), name);
        LimitTyping(*edit, digits);
        edit->setFixedWidth(48);
        row->addWidget(edit);
        auto* up = new QToolButton(parent);
        up->setArrowType(Qt::UpArrow);
        auto* down = new QToolButton(parent);
        down->setArrowType(Qt::DownArrow);
        up->setObjectName(QString::fromLatin1(name) + "Up");
        down->setObjectName(QString::fromLatin1(name) + "Down");
        row->addWidget(up);
        row->addWidget(down);
        QObject::connect(up, &QToolButton::clicked, [edit, box] {
            edit->setText(QString::fromStdString(SpinStep(box, edit->text().toStdString(), +1)));
        });
        QObject::connect(down, &QToolButton::clicked, [edit, box] {
            edit->setText(QString::fromStdString(SpinStep(box, edit->text().toStdString(), -1)));
        });
        return edit;
    }

    // panel indexes kHourBoxes, kMinuteBoxes and kPmBoxes, so each kind that has a time of day
    // gets its own named fields. As called from BuildPage3, 0 is Once, 1 Daily, 2 Weekly and 3
    // Monthly.
    void TimeRow(int panel, QWidget* parent, QHBoxLayout* row) {
        row->addWidget(new QLabel("At", parent));
        auto* hour = Named(new QLineEdit(parent), kHourBoxes[panel]);
        LimitTyping(*hour, 2);
        hour->setFixedWidth(32);
        auto* minute = Named(new QLineEdit(parent), kMinuteBoxes[panel]);
        LimitTyping(*minute, 2);
        minute->setFixedWidth(32);
        auto* pm = Named(new QComboBox(parent), kPmBoxes[panel]);
        pm->addItems({"AM", "PM"});
        row->addWidget(hour);
        row->addWidget(new QLabel(":", parent));
        row->addWidget(minute);
        row->addWidget(pm);
    }

    // A kind's time panel: its own fields on a first row, the time of day, where it has
    // one, on a second, so the widest kind fits the page.
    QWidget* SchedulePanel(const char* name, QWidget* parent) {
        auto* w = new QWidget(parent);
        w->setObjectName(N(name));
        auto* rows = new QVBoxLayout(w);
        rows->setContentsMargins(0, 0, 0, 0);
        // The first row is created empty. BuildPage3 finds it as item 0 and adds a second row only
        // for kinds that have a time.
        rows->addLayout(new QHBoxLayout);
        // Hidden until ShowKind picks this panel's kind.
        w->hide();
        return w;
    }

    // Three alternative parts share this page: the hot-key list and entry, the Snipra name, and
    // the schedule panel. ShowPage3 chooses among them from page 2's answer.
    void BuildPage3(QWidget* panel, QVBoxLayout* v) {
        keyLabel_ = new QLabel("Choose a hot key from the list or press the keys in the field below", panel);
        keyLabel_->setWordWrap(true);
        keyList_ = Named(new QListWidget(panel), kP3KeyList);
        entryLabel_ = new QLabel("Hot Key:", panel);
        hotKeyEntry_ = Named(new QLineEdit(panel), kP3HotKeyEntry);
        hotKeyEntry_->setReadOnly(true);
        // The page group watches this entry's focus in order to route hot keys.
        hotKeyEntry_->installEventFilter(this);
        // The chosen key is the selected row: the list's focus alone makes a row current.
        QObject::connect(keyList_, &QListWidget::itemSelectionChanged, [this] {
            // The entry shows HotKeyNames for the selected row's index. Clearing the selection
            // leaves the entry's text as it was.
            const QList<QListWidgetItem*> chosen = keyList_->selectedItems();
            if (!chosen.empty())
                hotKeyEntry_->setText(QString::fromStdString(HotKeyNames(keyList_->row(chosen.front()))));
        });
        snipraLabel_ = new QLabel("Snipra Name", panel);
        snipraName_ = Named(new QLineEdit(panel), kP3SnipraName);
        LimitTyping(*snipraName_, 10);
        v->addWidget(keyLabel_);
        v->addWidget(keyList_, 1);
        v->addWidget(entryLabel_);
        v->addWidget(hotKeyEntry_);
        v->addWidget(snipraLabel_);
        v->addWidget(snipraName_);

        sched1Panel_ = new QWidget(panel);
        sched1Panel_->setObjectName("Sched1Panel");
        sched1Panel_->hide();  // until page 3 shows what its activation asks for
        auto* kinds = new QGridLayout(sched1Panel_);
        const char* captions[] = {"&At Startup", "&Once",    "&Hourly", "&Daily",
                                  "&Weekly",     "&Monthly", "O&ther",  "&Time Out"};
        auto* group = new QButtonGroup(sched1Panel_);
        // Buttons fill a grid two rows by four columns at k/4 and k%4, so k=5 (Monthly) lands at
        // row 1, column 1. Group ids equal the kind index.
        for (int k = 0; k < 8; ++k) {
            auto* b = Named(new QRadioButton(captions[k], sched1Panel_), kScheduleKinds[k]);
            group->addButton(b, k);
            kinds->addWidget(b, k / 4, k % 4);
            // Only the button being switched on calls ShowKind, so each change of kind shows
            // exactly one panel.
            QObject::connect(b, &QRadioButton::toggled, [this, k](bool on) {
                if (on) ShowKind(k);
            });
        }
        // Index 0 (At Startup) has no panel. kindPanels_[0] stays null, and ShowKind starts at 1.
        const char* panelNames[] = {"",           "OncePanel",   "HourlyPanel",
                                    "DailyPanel", "WeeklyPanel", "MonthlyPanel",
                                    "OtherPanel", "IdlePanel"};
        // Kind panels take grid rows 3 to 9, below the two rows of buttons, and each spans all
        // four columns.
        for (int k = 1; k < 8; ++k) {
            kindPanels_[k] = SchedulePanel(panelNames[k], sched1Panel_);
            kinds->addWidget(kindPanels_[k], 2 + k, 0, 1, 4);
        }
        // The cast holds because SchedulePanel created item 0 as a QHBoxLayout. timeRow appends
        // the second row for kinds with a time of day.
        auto row = [this](int k) {
            return static_cast<QHBoxLayout*>(kindPanels_[k]->layout()->itemAt(0)->layout());
        };
        auto timeRow = [this](int k) {
            auto* r = new QHBoxLayout;
            static_cast<QVBoxLayout*>(kindPanels_[k]->layout())->addLayout(r);
            return r;
        };
        // Once
        auto* month = Named(new QComboBox(kindPanels_[1]), kOnceMonth);
        month->addItems({"January", "February", "March", "April", "May", "June", "July", "August",
                         "September", "October", "November", "December"});
        row(1)->addWidget(month);
        SpinField(kOnceDay, SpinBox::OnceDay, 2, kindPanels_[1], row(1));
        SpinField(kOnceYear, SpinBox::OnceYear, kYearDigits, kindPanels_[1], row(1));
        TimeRow(0, kindPanels_[1], timeRow(1));
        // Hourly
        row(2)->addWidget(new QLabel("Minutes after the hour", kindPanels_[2]));
        SpinField(kHourlyMinutes, SpinBox::HourlyMinutes, 2, kindPanels_[2], row(2));
        // Daily
        const char* dayCaptions[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        for (int d = 0; d < 7; ++d)
            row(3)->addWidget(Named(new QCheckBox(dayCaptions[d], kindPanels_[3]), kWeekdays[d]));
        TimeRow(1, kindPanels_[3], timeRow(3));
        // Weekly
        auto* weekday = Named(new QComboBox(kindPanels_[4]), kWeeklyDayOfWeek);
        weekday->addItems({"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"});
        row(4)->addWidget(weekday);
        TimeRow(2, kindPanels_[4], timeRow(4));
        // Monthly
        row(5)->addWidget(new QLabel("Day", kindPanels_[5]));
        SpinField(kMonthlyDay, SpinBox::MonthlyDay, 2, kindPanels_[5], row(5));
        TimeRow(3, kindPanels_[5], timeRow(5));
        // Other
        row(6)->addWidget(new QLabel("Every", kindPanels_[6]));
        SpinField(kOtherMinutes, SpinBox::OtherMinutes, 3, kindPanels_[6], row(6));
        row(6)->addWidget(new QLabel("minutes", kindPanels_[6]));
        // Time out
        row(7)->addWidget(new QLabel("After", kindPanels_[7]));
        SpinField(kIdleMinutes, SpinBox::IdleMinutes, 2, kindPanels_[7], row(7));
        row(7)->addWidget(new QLabel("idle minutes", kindPanels_[7]));
        // The stretch is added only after every field is in place, so each row's widgets pack to
        // the left.
        for (int k = 1; k < 8; ++k) {
            auto* rows = static_cast<QVBoxLayout*>(kindPanels_[k]->layout());
            for (int r = 0; r < rows->count(); ++r)
                static_cast<QHBoxLayout*>(rows->itemAt(r)->layout())->addStretch(1);
        }
        v->addWidget(sched1Panel_);
    }

    // The kind's own time panel; "At Startup" has none.
    void ShowKind(int kind) {
        // Only kind's panel is visible afterwards; a kind of 0 or -1 hides every panel.
        for (int k = 1; k < 8; ++k) ShowAll({kindPanels_[k]}, k == kind);
    }

    void ShowPage3(bool first, WizardForm& form) {
        if (first) {
            // On first showing the key list is refilled from LoadP3, and Daily (kind 3) is checked
            // as the default; that toggle runs ShowKind(3).
            keyList_->clear();
            for (const std::string& row : LoadP3(form.Context().GlobData).rows)
                keyList_->addItem(win::ToQt(row));
            form.Control<QRadioButton>(kScheduleKinds[3])->setChecked(true);
        }
        const Answers a = form.Snapshot();
        // The hot-key part is shown whenever neither Snipra nor Timed is checked, which includes
        // None and Window Title.
        const bool hotKey = !a.Checked(kP2Snipra) && !a.Checked(kP2Timed);
        const bool snipra = a.Checked(kP2Snipra);
        ShowAll({keyLabel_, keyList_, entryLabel_, hotKeyEntry_}, hotKey);
        ShowAll({snipraLabel_, snipraName_}, snipra);
        ShowAll({sched1Panel_}, !hotKey && !snipra);
        // The last checked kind wins. With none checked, -1 hides all kind panels.
        int kind = -1;
        for (int k = 0; k < 8; ++k)
            if (a.Checked(kScheduleKinds[k])) kind = k;
        ShowKind(!hotKey && !snipra ? kind : -1);
        if (hotKey) hotKeyEntry_->setFocus();
        if (snipra) snipraName_->setFocus();
    }

    // SetSecWind runs only when routing actually changes, so repeated focus events or a close
    // after focus loss do nothing. The window id is passed as 32 bits.
    void RouteHotKeys(WizardForm& form, bool on) {
        if (routed_ == on) return;
        routed_ = on;
        WizardContext& ctx = form.Context();
        SetSecWind(ctx.GlobData, static_cast<std::uint32_t>(form.Window()->winId()), on, ctx.notify);
    }

    void BuildPage7(QWidget* panel, QVBoxLayout* v) {
        v->addWidget(Heading("Would you like the macro to", panel));
        v->addWidget(Named(new QRadioButton("Play back in &all programs", panel), kP7Global));
        v->addWidget(Named(new QRadioButton("Play back in one specific &program", panel), kP7SpecProg));
        v->addWidget(
            Named(new QRadioButton("Play back only when a specific &window is present", panel), kP7SpecWin));
    }

    void BuildPage8(QWidget* panel, QVBoxLayout* v) {
        titleLabel_ = Heading(
            "Enter the title of the window in which the macro is to play.  The \"title\" is what "
            "appears in the blue caption bar at the top of a window.  A partial title may be "
            "entered.",
            panel);
        title8_ = Named(new QLineEdit(panel), kP8Title);
        LimitTyping(*title8_, 50);
        examples8_ = Named(new QLabel(panel), kP8Examples);
        examples8_->setTextFormat(Qt::PlainText);
        v->addWidget(titleLabel_);
        v->addWidget(title8_);
        v->addWidget(examples8_);

        progLabel_ = Heading("Choose the program in which the macro is to play", panel);
        installed_ =
            Named(new QRadioButton("Choose from the list of &installed programs", panel), kP8Installed);
        installBox_ = Named(new QListWidget(panel), kP8InstallBox);
        // The delegate splits each item's text at its first tab into two columns.
        installBox_->setItemDelegate(new TwoColumnDelegate(installBox_));
        progPath_ =
            Named(new QRadioButton("&Enter the program EXE name (can be a partial match on the name)", panel),
                  kP8ProgPath);
        path_ = Named(new QLineEdit(panel), kP8Path);
        browse_ = Named(new QPushButton("&List Programs Running", panel), kP8Browse);
        auto* pathRow = new QHBoxLayout;
        pathRow->addWidget(path_, 1);
        pathRow->addWidget(browse_);
        v->addWidget(progLabel_);
        v->addWidget(installed_);
        v->addWidget(installBox_, 1);
        v->addWidget(progPath_);
        v->addLayout(pathRow);

        // The running-programs list is shown inline under the path row. OK or a double-click
        // copies the selected name into path_, and Cancel only hides the list.
        progPanel_ = new QWidget(panel);
        progPanel_->setObjectName("P8ProgPanel");
        auto* pv = new QVBoxLayout(progPanel_);
        progBox_ = Named(new QListWidget(progPanel_), kP8ProgBox);
        auto* ok = Named(new QPushButton("&OK", progPanel_), "P8Ok");
        auto* cancel = Named(new QPushButton("&Cancel", progPanel_), "P8Cancel");
        pv->addWidget(new QLabel("Programs running", progPanel_));
        pv->addWidget(progBox_, 1);
        pv->addLayout(ButtonRow({ok, cancel}));
        progPanel_->hide();
        v->addWidget(progPanel_);

        // Only the button being switched on acts. Choosing the installed list also closes the
        // running-programs panel.
        QObject::connect(installed_, &QRadioButton::toggled, [this](bool on) {
            if (!on) return;
            installBox_->setEnabled(true);
            browse_->setEnabled(false);
            path_->setEnabled(false);
            ShowAll({progPanel_}, false);
        });
        QObject::connect(progPath_, &QRadioButton::toggled, [this](bool on) {
            if (!on) return;
            installBox_->setEnabled(false);
            browse_->setEnabled(true);
            path_->setEnabled(true);
        });
        QObject::connect(browse_, &QPushButton::clicked, [this] { P8BrowseClick(); });
        QObject::connect(ok, &QPushButton::clicked, [this] { P8OkClick(); });
        QObject::connect(progBox_, &QListWidget::itemDoubleClicked, [this] { P8OkClick(); });
        QObject::connect(cancel, &QPushButton::clicked, [this] { ShowAll({progPanel_}, false); });
    }

    // The list is rebuilt on each press, so it shows the programs running at that moment.
    void P8BrowseClick() {
        progBox_->clear();
        for (const std::string& name : RunningProgramNames(form_->Context().desktop))
            progBox_->addItem(QString::fromStdString(name));
        ShowAll({progPanel_}, true);
    }

    void P8OkClick() {
        // OK needs a current row that is also selected. Otherwise an error box appears and focus
        // returns to the list.
        if (!progBox_->currentItem() || !progBox_->currentItem()->isSelected()) {
            win::MessageBox("No program selected.", "Error", win::MbButtons::Ok, win::MbIcon::Error);
            progBox_->setFocus();
            return;
        }
        path_->setText(progBox_->currentItem()->text());
        ShowAll({progPanel_}, false);
    }

    // Installed programs are listed only on first showing. Page 7's specific-window answer shows
    // the title part. Any other answer shows the program part, enabled according to whichever
    // radio button is checked, so a restored path choice enables the path field and the browse
    // button.
    void ShowPage8(bool first, WizardForm& form) {
        if (first)
            for (const InstalledProgram& p : form.Context().installedPrograms.Get())
                installBox_->addItem(QString::fromStdString(InstalledItem(p)));
        const bool window = form.Snapshot().Checked(kP7SpecWin);
        ShowAll({titleLabel_, title8_, examples8_}, window);
        for (QWidget* w :
             std::initializer_list<QWidget*>{progLabel_, installed_, installBox_, progPath_, path_, browse_})
            w->setVisible(!window);
        ShowAll({progPanel_}, false);
        if (window) {
            title8_->setFocus();
            return;
        }
        installed_->setEnabled(true);
        progPath_->setEnabled(true);
        const bool typed = progPath_->isChecked();
        installBox_->setEnabled(!typed);
        path_->setEnabled(typed);
        browse_->setEnabled(typed);
    }

    void BuildPage9(QWidget* panel, QVBoxLayout* v) {
        v->addWidget(Heading("Would you like to add this macro to a popup menu?", panel));
        auto* yes = Named(new QRadioButton("&Yes", panel), kP9AddYes);
        auto* no = Named(new QRadioButton("&No", panel), kP9AddNo);
        popupLabel_ = Named(new QLabel("Defined Popup Menus", panel), "P9PopupLabel");
        popupList_ = Named(new QListWidget(panel), kP9PopupList);
        popupLabel_->setEnabled(false);
        popupList_->setEnabled(false);
        v->addWidget(yes);
        v->addWidget(no);
        v->addWidget(popupLabel_);
        v->addWidget(popupList_, 1);
        // Only Yes drives the list. Checking No turns Yes off, and that toggle disables the label
        // and list again.
        QObject::connect(yes, &QRadioButton::toggled, [this](bool on) {
            popupLabel_->setEnabled(on);
            popupList_->setEnabled(on);
        });
    }

    // Each item keeps its macro under Qt::UserRole beside the shown nickname.
    void LoadP9(WizardForm& form) {
        for (const MenuEntry& m : PopupMenus(form.Context().GlobData, form.Context().Config)) {
            auto* item = new QListWidgetItem(win::ToQt(m.nickname));
            item->setData(Qt::UserRole, m.macro);
            popupList_->addItem(item);
        }
    }

    void BuildPage10(QWidget* panel, QVBoxLayout* v) {
        v->addWidget(Heading("Macro Nickname", panel));
        nick_ = Named(new QLineEdit(panel), kP10Nick);
        LimitTyping(*nick_, 50);
        v->addWidget(nick_);
        v->addWidget(Heading("Macro Icon", panel));
        icon_ = Named(new IconButton(panel), kP10MySpeed);
        icon_->setIconSize(QSize(16, 16));
        icon_->setFixedSize(40, 32);
        iconLabel_ = Named(new QLabel(panel), "P10IconLabel");
        iconLabel_->setWordWrap(true);
        auto* row = new QHBoxLayout;
        row->addWidget(icon_);
        row->addWidget(iconLabel_, 1);
        v->addLayout(row);
        QObject::connect(icon_, &QPushButton::clicked, [this] { P10MySpeedClick(); });
    }

    // The label text and default icon follow the wizard function: function 25 shows the menu icon
    // and every other function shows the main icon. Function 10 also fills the nickname from the
    // P26MyMemo answer through ReminderNickname.
    void LoadP10(WizardForm& form) {
        const int function = form.WizardFunction();
        iconLabel_->setText(QString::fromStdString(IconLabelText(function)));
        icon_->setIcon(function == 25 ? MenuIcon() : MainIcon());
        if (function == 10) {
            const std::string text = form.Snapshot().Text("P26MyMemo");
            nick_->setText(win::ToQt(ReminderNickname(text)));
        }
    }

    // An empty chooser result means no choice. A failed check leaves the button unchanged. The
    // glyph is replaced only if LoadIconGlyph returns an image, but iconName is set after any
    // successful check, so the saved state names the chosen icon.
    void P10MySpeedClick() {
        FileChoice choice;
        choice.title = "Load in Icon";
        choice.filter = "Icons (*.ico)";
        choice.defaultSuffix = "ICO";
        choice.mustExist = true;
        const std::string chosen = ChooseFile(form_->Window(), choice);
        if (chosen.empty()) return;
        const IconChoice icon = ChooseIconFile(chosen, form_->Context().programDir + "/Icons");
        if (!icon.ok) {
            win::MessageBox(win::Cp1252Text(icon.error), "Error", win::MbButtons::Ok, win::MbIcon::Error);
            return;
        }
        if (!icon.warning.empty())
            win::MessageBox(win::Cp1252Text(icon.warning), "Error", win::MbButtons::Ok, win::MbIcon::Error);
        if (const auto glyph = LoadIconGlyph(icon.path)) icon_->setIcon(QIcon(QPixmap::fromImage(*glyph)));
        icon_->iconName = icon.iconName;
    }

    void BuildPage37(QWidget* panel, QVBoxLayout* v) {
        v->addWidget(
            Heading("Enter the title of the window that is to start the macro when it appears.  The "
                    "\"title\" is what appears in the blue caption bar at the top of a window.  A partial "
                    "title may be entered.",
                    panel));
        title37_ = Named(new QLineEdit(panel), kP37Title);
        // The title is limited to 20 characters here, against 50 for page 8's title.
        LimitTyping(*title37_, 20);
        auto* examples = Named(new QLabel(panel), kP37Examples);
        examples->setTextFormat(Qt::PlainText);
        v->addWidget(new QLabel("Window Title", panel));
        v->addWidget(title37_);
        v->addWidget(examples);
    }

    WizardForm* form_ = nullptr;
    bool routed_ = false;
    QLabel *keyLabel_ = nullptr, *entryLabel_ = nullptr, *snipraLabel_ = nullptr;
    QListWidget* keyList_ = nullptr;
    QLineEdit *hotKeyEntry_ = nullptr, *snipraName_ = nullptr;
    QWidget* sched1Panel_ = nullptr;
    QWidget* kindPanels_[8] = {};
    QLabel *titleLabel_ = nullptr, *examples8_ = nullptr, *progLabel_ = nullptr;
    QLineEdit *title8_ = nullptr, *path_ = nullptr;
    QRadioButton *installed_ = nullptr, *progPath_ = nullptr;
    QListWidget *installBox_ = nullptr, *progBox_ = nullptr;
    QPushButton* browse_ = nullptr;
    QWidget* progPanel_ = nullptr;
    QLabel* popupLabel_ = nullptr;
    QListWidget* popupList_ = nullptr;
    QLineEdit* nick_ = nullptr;
    IconButton* icon_ = nullptr;
    QLabel* iconLabel_ = nullptr;
    QLineEdit* title37_ = nullptr;
};

}  // namespace

// The style first draws the background, selection and focus with the text cleared, and the text is
// then drawn by hand. The part before the first tab starts 2 pixels in; the part after it starts
// three fifths across. A row 300 wide puts the second column at x+180. Text without a tab is drawn
// only in the first column.
void TwoColumnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    const int tab = text.indexOf('\t');
    const QString left = tab < 0 ? text : text.left(tab);
    const QString right = tab < 0 ? QString() : text.mid(tab + 1);
    painter->save();
    painter->setPen(
        opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect r = opt.rect;
    painter->drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, left);
    painter->drawText(r.adjusted(r.width() / 5 * 3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, right);
    painter->restore();
}

// The caller owns the new group, and no pages are built until Build is called.
std::unique_ptr<WizardPageGroup> MakeActivationPages() { return std::make_unique<ActivationPages>(); }

}  // namespace tessaro
