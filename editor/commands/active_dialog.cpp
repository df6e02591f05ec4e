/*
 * Builds the Activate/Launch Program command dialog: a radio group picks the action, one panel
 * holds a window title, and another holds a program, its parameters, its delays, its run style and
 * a bypass check. Preset fills the controls from an ActiveForm, and SetDefaults passes it
 * ActiveDefaults for a new command. EnableDisable shows and enables only what ActiveLayoutOf gives
 * for the checked kind. CommandDialog calls it again each time a radio turns on. OkButtonClick
 * reads the texts back as code page 1252, stops at the first refused one, and hands BuildActive's
 * result to Accept.
 */
#include "editor/commands/active_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include "widgets/file_chooser.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaro {

TDoActive::TDoActive(QWidget* owner) : CommandDialog(owner, "TDoActive", tr("Activate/Launch Program")) {
    // The radios go into Body first, so they sit above both panels. Each control gets an object
    // name because radios and error focus targets are later found by name.
    AddRadios(Body(), kActiveChoices, tr("Action"));

    Panel2 = new QGroupBox(tr("Activate Window"), this);
    Panel2->setObjectName("Panel2");
    // NewEdit limits typing in the title to 100 characters.
    WinTitle = NewEdit("WinTitle", 100);
    auto* p2 = new QFormLayout(Panel2);
    p2->addRow(NewLabel("Label1", tr("Window Title"), WinTitle), WinTitle);
    p2->addRow(QString(), NewLabel("Label2", tr("(May be partial title)")));
    Body()->addWidget(Panel2);

    Panel3 = new QGroupBox(tr("Launch Program"), this);
    Panel3->setObjectName("Panel3");
    ProgPath = NewEdit("ProgPath");
    Params = NewEdit("Params");
    // Delay and maximum seconds take at most two characters each.
    DelaySecs = NewEdit("DelaySecs", 2);
    MaxSecs = NewEdit("MaxSecs", 2);
    // The label is kept in a member because EnableDisable hides it along with MaxSecs, apart from
    // the rest of Panel3.
    MaxSecsLabel = NewLabel("MaxSecsLabel", tr("Max seconds to wait for program to activate"), MaxSecs);
    Bypass = NewCheck("Bypass", tr("Bypa&ss File Existence Check"));
    RunStyle = new QComboBox(this);
    RunStyle->setObjectName("RunStyle");
    RunStyle->addItems({tr("Normal"), tr("Minimized"), tr("Maximized")});
    // NewButton turns autoDefault off, so Enter in an edit still reaches the default Ok button,
    // not Browse.
    BrowseButton = NewButton("BrowseButton", tr("&Browse"));
    // A path is read whole: its row takes the panel's width, not what the labels of the
    // rows below leave.
    ProgPath->setMinimumWidth(ProgPath->fontMetrics().averageCharWidth() * 36);
    // The path row is a box layout outside the form, and the edit gets stretch 1 so it takes the
    // width left after its label and Browse.
    auto* path = new QHBoxLayout;
    path->addWidget(NewLabel("Label3", tr("Program Path/Name"), ProgPath));
    path->addWidget(ProgPath, 1);
    path->addWidget(BrowseButton);
    auto* panel3 = new QVBoxLayout(Panel3);
    panel3->addLayout(path);
    auto* p3 = new QFormLayout;
    panel3->addLayout(p3);
    p3->addRow(NewLabel("Label4", tr("Program Parameters"), Params), Params);
    p3->addRow(NewLabel("Label5", tr("Delay (in seconds)"), DelaySecs), DelaySecs);
    p3->addRow(MaxSecsLabel, MaxSecs);
    p3->addRow(NewLabel("Label6", tr("Run"), RunStyle), RunStyle);
    p3->addRow(Bypass);
    auto* note =
        NewLabel("Label7", tr("Note: If you need to specify a default directory/folder, then use the "
                              "\"Change Directory/Folder\" macro command prior to this macro command."));
    note->setWordWrap(true);
    // A top-level window's least size does not follow a wrapped label's height for its width:
    // the note keeps room for the lines it takes at its narrowest.
    const int narrowest = note->fontMetrics().averageCharWidth() * 60;
    // For example, an average character width of 7 gives a 420-pixel minimum width and whatever
    // height the wrapped text needs at 420.
    note->setMinimumSize(narrowest, note->heightForWidth(narrowest));
    p3->addRow(note);
    Body()->addWidget(Panel3);
    connect(BrowseButton, &QPushButton::clicked, this, &TDoActive::BrowseButtonClick);
}

void TDoActive::Preset(const ActiveForm& f) {
    // Checking the radio first fires its toggled signal, which reruns EnableDisable before the
    // texts are filled.
    CheckKind(kActiveChoices, f.Kind);
    SetText(WinTitle, f.WinTitle);
    SetText(ProgPath, f.ProgPath);
    SetText(Params, f.Params);
    SetText(DelaySecs, f.DelaySecs);
    SetText(MaxSecs, f.MaxSecs);
    Bypass->setChecked(f.Bypass);
    // The style index follows the combo's item order: 0 Normal, 1 Minimized, 2 Maximized.
    RunStyle->setCurrentIndex(f.RunStyle);
}

void TDoActive::SetDefaults() { Preset(ActiveDefaults()); }

// Kind 2 puts focus on the program path. Any other kind, including 0 when no radio is checked,
// focuses the window title.
void TDoActive::FocusFirst() {
    (CheckedKind(kActiveChoices) == 2 ? ProgPath : WinTitle)->setFocus(Qt::OtherFocusReason);
}

// ShowEnable both hides and disables. MaxSecs and its label follow their own flag, so they can be
// off while Panel3 is on.
void TDoActive::EnableDisable() {
    const ActiveLayout l = ActiveLayoutOf(CheckedKind(kActiveChoices));
    ShowEnable(Panel2, l.title);
    ShowEnable(Panel3, l.program);
    ShowEnable(MaxSecs, l.maxSeconds);
    ShowEnable(MaxSecsLabel, l.maxSeconds);
}

void TDoActive::BrowseButtonClick() {
    // The chooser starts from the current path. A cancelled choice returns an empty string, which
    // leaves the path unchanged.
    const QString file = ChooseExistingFile(
        this, QString(), tr("Programs (*);;Help Files (*.hlp *.HLP);;All Files (*)"), ProgPath->text());
    if (!file.isEmpty()) ProgPath->setText(file);
}

void TDoActive::OkButtonClick() {
    ActiveForm f;
    f.Kind = CheckedKind(kActiveChoices);
    // On a refused field ReadTexts has already shown the error and moved focus, so returning keeps
    // the dialog open.
    if (!ReadTexts({{WinTitle, &f.WinTitle},
                    {ProgPath, &f.ProgPath},
                    {Params, &f.Params},
                    {DelaySecs, &f.DelaySecs},
                    {MaxSecs, &f.MaxSecs}}))
        return;
    f.Bypass = Bypass->isChecked();
    // currentIndex is -1 when nothing is selected, and the clamp turns that into 0 (Normal).
    f.RunStyle = std::max(0, RunStyle->currentIndex());
    Result = BuildActive(f);
    Accept(Result);
}

}  // namespace tessaro
