/*
 * Builds two window dialogs that share one target group: TDoSizeIt takes a size or position kind
 * with two numeric edits, and TDoSystemCommand takes only a command kind. The file-local helpers
 * create the current-or-specific window radios and the title edit, and load them from a
 * WindowTarget, so both dialogs preset and read their target the same way. Each OkButtonClick
 * reads the dialog's edits, passes a form to its Build function and accepts the result.
 */
#include "editor/commands/window_dialogs.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/cp1252.h"
#include "widgets/kept_text.h"

namespace tessaro {
namespace {

// The designation controls, added below the dialog's choices.
WindowTargetControls AddTarget(QWidget* dialog, QBoxLayout* body) {
    // Every control is parented to the group box, and the box to the dialog, so Qt frees them all
    // with it; the returned struct holds plain pointers so the dialogs can preset and read them
    // later.
    WindowTargetControls c;
    auto* group = new QGroupBox(dialog);
    group->setObjectName("TargetPanel");
    auto* layout = new QFormLayout(group);
    auto* current = new QRadioButton(QObject::tr("Current &Window"), group);
    current->setObjectName("CurrentWin");
    auto* specific = new QRadioButton(QObject::tr("Speci&fic Window"), group);
    specific->setObjectName("SpecificWin");
    auto* title = new QLineEdit(group);
    title->setObjectName("WinTitle");
    auto* label = new QLabel(QObject::tr("Window Title"), group);
    label->setBuddy(title);
    layout->addRow(current);
    layout->addRow(specific);
    layout->addRow(label, title);
    // The empty label column places the hint directly under the title edit.
    layout->addRow(QString(), new QLabel(QObject::tr("(Can be partial title)"), group));
    body->addWidget(group);
    c.CurrentWin = current;
    c.SpecificWin = specific;
    c.WinTitle = title;
    return c;
}

// Exactly one radio is checked, chosen by t.CurrentWin, and the title text is set either way.
void PresetTarget(const WindowTargetControls& c, const WindowTarget& t) {
    (t.CurrentWin ? c.CurrentWin : c.SpecificWin)->setChecked(true);
    c.WinTitle->setText(win::ToQt(t.WinTitle));
}

}  // namespace

// ---- TDoSizeIt ----

TDoSizeIt::TDoSizeIt(QWidget* owner) : CommandDialog(owner, "TDoSizeIt", tr("Size or Position a Window")) {
    AddRadios(Body(), kSizeChoices, QString());
    TheWidth = NewEdit("TheWidth", 4);
    TheHeight = NewEdit("TheHeight", 4);
    Lab1 = NewLabel("Lab1", tr("Width"), TheWidth);
    Lab2 = NewLabel("Lab2", tr("Height"), TheHeight);
    auto* rows = new QFormLayout;
    rows->addRow(Lab1, TheWidth);
    rows->addRow(Lab2, TheHeight);
    Body()->addLayout(rows);
    Target = AddTarget(this, Body());
}

void TDoSizeIt::Preset(const SizeItForm& f) {
    CheckKind(kSizeChoices, f.Kind);
    PresetTarget(Target, f.Target);
    SetText(TheWidth, f.TheWidth);
    SetText(TheHeight, f.TheHeight);
}

// Defaults go through Preset, so SizeItDefaults fills the controls by the same path as a stored
// command.
void TDoSizeIt::SetDefaults() { Preset(SizeItDefaults()); }

void TDoSizeIt::FocusFirst() {
    // Only when NewCommand equals 1 is the resize choice checked and focused; for any other value
    // nothing changes.
    if (NewCommand == 1) CheckAndFocus(Radio("ResizeWin"));
}

// The two labels and the typing limit follow the checked kind, so the same edits mean width and
// height for one kind and something else for another, and both take the same maximum length from
// SizeLabelsOf.
void TDoSizeIt::EnableDisable() {
    const SizeLabels l = SizeLabelsOf(CheckedKind(kSizeChoices));
    Lab1->setText(tr(l.first));
    Lab2->setText(tr(l.second));
    LimitTyping(*TheWidth, l.maxLength);
    LimitTyping(*TheHeight, l.maxLength);
}

void TDoSizeIt::OkButtonClick() {
    SizeItForm f;
    f.Kind = CheckedKind(kSizeChoices);
    // The radio is read directly, while the title and sizes go through ReadTexts, where any failed
    // read stops OK before a build.
    f.Target.CurrentWin = Target.CurrentWin->isChecked();
    if (!ReadTexts(
            {{Target.WinTitle, &f.Target.WinTitle}, {TheWidth, &f.TheWidth}, {TheHeight, &f.TheHeight}}))
        return;
    Result = BuildSizeIt(f);
    // A build that succeeds with empty command text closes the dialog as cancelled rather than
    // accepting it; a failed build still goes on to Accept.
    if (Result.ok() && Result.CommandText.empty()) {
        reject();  // neither choice checked: nothing to build
        return;
    }
    Accept(Result);
}

// ---- TDoSystemCommand ----

TDoSystemCommand::TDoSystemCommand(QWidget* owner)
    : CommandDialog(owner, "TDoSystemCommand", tr("Window Controls")) {
    AddRadios(Body(), kSystemCommandChoices, tr("Commands"));
    Target = AddTarget(this, Body());
}

void TDoSystemCommand::Preset(const SystemCommandForm& f) {
    CheckKind(kSystemCommandChoices, f.Kind);
    PresetTarget(Target, f.Target);
}

void TDoSystemCommand::SetDefaults() { Preset(SystemCommandDefaults()); }

void TDoSystemCommand::FocusFirst() {
    if (NewCommand == 1) CheckAndFocus(Radio("DoMaximize"));
}

void TDoSystemCommand::OkButtonClick() {
    // Only the title edit needs reading; a failed read leaves the dialog open without Accept, and
    // the form is then built inline from the checked kind and the target.
    const auto title = ReadText(Target.WinTitle);
    if (!title) return;
    Result =
        BuildSystemCommand({CheckedKind(kSystemCommandChoices), {Target.CurrentWin->isChecked(), *title}});
    Accept(Result);
}

}  // namespace tessaro
