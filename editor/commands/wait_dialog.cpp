/*
 * Builds the Wait For dialog: the kind choices from kWaitChoices sit above six group panels for
 * window title, program name, text, key, elapsed time and a time limit. Preset loads a WaitForm
 * into the controls, and SetDefaults fills only the time limit and the key. EnableDisable shows
 * and enables just the panel that WaitPanelOf gives for the checked kind, and shows the time-limit
 * panel as WaitTimePanelShown says. OkButtonClick reads every edit back into a WaitForm, passes it
 * to BuildWait and accepts with the result. The program picker handed to the constructor fills the
 * program name when its button is pressed.
 */
#include "editor/commands/wait_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

#include "editor/commands/form_parts.h"

namespace tessaro {

using namespace parts;

namespace {

// Makes a group box owned by parent and named so it can be found by object name; an empty title
// gives a frame with no caption, as the elapsed-time and time-limit panels use.
QGroupBox* Panel(QWidget* parent, const char* name, const QString& title) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

TDoWaitWin::TDoWaitWin(QWidget* owner, ProgramPicker& picker)
    : CommandDialog(owner, "TDoWaitWin", tr("Wait For")), picker_(picker) {
    // The kind choices go into the body first, so the panels added at the end of the constructor
    // appear below them.
    AddRadios(Body(), kWaitChoices, QString());

    TitlePanel = Panel(this, "TitlePanel", tr("Window Title"));
    WinTitle = Edit(TitlePanel, "WinTitle", 50);
    auto* tl = new QVBoxLayout(TitlePanel);
    tl->addWidget(WinTitle);
    tl->addWidget(new QLabel(tr("(may be partial title)"), TitlePanel));

    ProgPanel = Panel(this, "ProgPanel", tr("Program Name"));
    ProgName = Edit(ProgPanel, "ProgName");
    Button1 = Button(ProgPanel, "Button1", tr("Li&st Programs"));
    auto* pl = new QGridLayout(ProgPanel);
    pl->addWidget(ProgName, 0, 0);
    pl->addWidget(Button1, 0, 1);
    pl->addWidget(new QLabel(tr("(may be partial name)"), ProgPanel), 1, 0);
    // Button1Click writes a program into the name edit only when the picker returns one; a
    // cancelled pick leaves the typed name alone.
    connect(Button1, &QPushButton::clicked, this, &TDoWaitWin::Button1Click);

    TextPanel = Panel(this, "TextPanel", tr("Text To Wait For"));
    TheText = Edit(TextPanel, "TheText");
    // Alone in its panel: once set it stays set while the dialog is open.
    CaseSense = new QRadioButton(tr("Case Sensiti&ve"), TextPanel);
    CaseSense->setObjectName("CaseSense");
    auto* xl = new QVBoxLayout(TextPanel);
    xl->addWidget(TheText);
    xl->addWidget(CaseSense);

    KeyPanel = Panel(this, "KeyPanel", tr("Key To Wait For"));
    TheKey = new QComboBox(KeyPanel);
    TheKey->setObjectName("TheKey");
    // One combo entry per wait key, in index order, so the combo index is the key number that
    // Preset selects and OkButtonClick stores; each name is taken as Latin-1 bytes.
    for (int i = 0; i < kWaitKeyCount; ++i) {
        const std::string_view name = WaitKeyName(i);
        TheKey->addItem(QString::fromLatin1(name.data(), qsizetype(name.size())));
    }
    (new QVBoxLayout(KeyPanel))->addWidget(TheKey);

    ElapsePanel = Panel(this, "ElapsePanel", QString());
    Minutes = Edit(ElapsePanel, "Minutes", 4);
    Seconds = Edit(ElapsePanel, "Seconds", 2);
    // The elapsed time starts at 10 minutes and 0 seconds until Preset writes the form's values
    // over them.
    Minutes->setText("10");
    Seconds->setText("0");
    auto* el = new QFormLayout(ElapsePanel);
    el->addRow(Label(ElapsePanel, tr("Minutes To Wait"), Minutes), Minutes);
    el->addRow(Label(ElapsePanel, tr("Seconds"), Seconds), Seconds);

    TimePanel = Panel(this, "TimePanel", QString());
    WaitIndef = new QRadioButton(tr("Wait Indefinitely"), TimePanel);
    WaitIndef->setObjectName("WaitIndef");
    WaitMax = new QRadioButton(tr("Wait a maximum of"), TimePanel);
    WaitMax->setObjectName("WaitMax");
    WaitMin = Edit(TimePanel, "WaitMin", 3);
    auto* ml = new QGridLayout(TimePanel);
    ml->addWidget(WaitIndef, 0, 0);
    ml->addWidget(WaitMax, 1, 0);
    ml->addWidget(WaitMin, 1, 1);
    ml->addWidget(new QLabel(tr("minutes"), TimePanel), 1, 2);

    // The panels join the body only after all six are built; from then on EnableDisable decides
    // which of them are visible.
    for (QWidget* panel : {static_cast<QWidget*>(TitlePanel), static_cast<QWidget*>(ProgPanel),
                           static_cast<QWidget*>(TextPanel), static_cast<QWidget*>(KeyPanel),
                           static_cast<QWidget*>(ElapsePanel), static_cast<QWidget*>(TimePanel)})
        Body()->addWidget(panel);
}

void TDoWaitWin::Preset(const WaitForm& form) {
    CheckKind(kWaitChoices, form.Kind);
    WinTitle->setText(win::ToQt(form.WinTitle));
    ProgName->setText(win::ToQt(form.ProgName));
    TheText->setText(win::ToQt(form.TheText));
    // CaseSense is only ever checked here, never cleared, so a false value in the form leaves the
    // button as it already is; the wait-limit radios, by contrast, are always set one way or the
    // other.
    if (form.CaseSense) CaseSense->setChecked(true);
    TheKey->setCurrentIndex(form.TheKey);
    Minutes->setText(win::ToQt(form.Minutes));
    Seconds->setText(win::ToQt(form.Seconds));
    (form.WaitMax ? WaitMax : WaitIndef)->setChecked(true);
    WaitMin->setText(win::ToQt(form.WaitMin));
}

// Selects the maximum-wait radio with a 10-minute limit and the Enter key; the kind choice and the
// other edits keep what the constructor or Preset gave them.
void TDoWaitWin::SetDefaults() {
    WaitMax->setChecked(true);
    WaitMin->setText("10");
    TheKey->setCurrentIndex(kWaitKeyEnter);
}

// Example: when the checked kind maps to WaitPanel::Key, only KeyPanel is visible and enabled, and
// the other four are hidden and disabled; TimePanel is not in this table, and only its visibility
// follows the kind.
void TDoWaitWin::EnableDisable() {
    const std::int32_t kind = CheckedKind(kWaitChoices);
    const WaitPanel shown = WaitPanelOf(kind);
    const std::pair<QWidget*, WaitPanel> panels[] = {{TitlePanel, WaitPanel::Title},
                                                     {ProgPanel, WaitPanel::Program},
                                                     {TextPanel, WaitPanel::Text},
                                                     {KeyPanel, WaitPanel::Key},
                                                     {ElapsePanel, WaitPanel::Elapse}};
    for (const auto& [panel, which] : panels) {
        panel->setVisible(which == shown);
        panel->setEnabled(which == shown);
    }
    TimePanel->setVisible(WaitTimePanelShown(kind));
}

void TDoWaitWin::Button1Click() {
    if (auto program = picker_.PickProgram(this)) ProgName->setText(win::ToQt(*program));
}

void TDoWaitWin::OkButtonClick() {
    WaitForm form;
    form.Kind = CheckedKind(kWaitChoices);
    // Each edit is read in turn into its form field; a failed read ends OK at once, before Accept,
    // leaving Result unchanged and the later fields unread.
    for (auto [edit, into] : {std::pair{WinTitle, &form.WinTitle}, std::pair{ProgName, &form.ProgName},
                              std::pair{TheText, &form.TheText}, std::pair{Minutes, &form.Minutes},
                              std::pair{Seconds, &form.Seconds}, std::pair{WaitMin, &form.WaitMin}}) {
        const auto text = ReadText(edit);
        if (!text) return;
        *into = *text;
    }
    form.CaseSense = CaseSense->isChecked();
    // The combo index is stored as the key number, which matches the order the combo was filled
    // from WaitKeyName.
    form.TheKey = TheKey->currentIndex();
    form.WaitMax = WaitMax->isChecked();
    // Result is kept in the member before Accept is given it.
    Result = BuildWait(form);
    Accept(Result);
}

}  // namespace tessaro
