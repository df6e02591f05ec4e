/*
 * Edits a repeat command: radio choices from kRepeatChoices pick its kind, and three edits hold
 * the repeat count and a counter's start and step. EnableDisable asks RepeatLayoutOf which fields
 * the checked kind uses. OkButtonClick reads all three edits and hands them, with the kind, to
 * BuildRepeat.
 */
#include "editor/commands/repeat_dialog.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace tessaro {

TDoRepeat::TDoRepeat(QWidget* owner) : CommandDialog(owner, "TDoRepeat", tr("Repeat Options")) {
    AddRadios(Body(), kRepeatChoices, tr("Commands"));
    Count = NewEdit("Count", 4);
    CStart = NewEdit("CStart", 6);
    CStep = NewEdit("CStep", 6);
    RepeatLabel = NewLabel("RepeatLabel", tr("Repeat Count"), Count);
    CStartLabel = NewLabel("CStartLabel", tr("Counter Start"), CStart);
    CStepLabel = NewLabel("CStepLabel", tr("Counter Step"), CStep);
    auto* rows = new QFormLayout;
    rows->addRow(RepeatLabel, Count);
    rows->addRow(CStartLabel, CStart);
    rows->addRow(CStepLabel, CStep);
    Body()->addLayout(rows);
}

void TDoRepeat::Preset(const RepeatForm& form) {
    CheckKind(kRepeatChoices, form.Kind);
    SetText(Count, form.Count);
    SetText(CStart, form.CStart);
    SetText(CStep, form.CStep);
}

void TDoRepeat::SetDefaults() { Preset(RepeatDefaults()); }

void TDoRepeat::FocusFirst() {
    // Only a new command (NewCommand == 1) gets StartRepeat checked and focused; an edited one
    // keeps the kind its preset checked.
    if (NewCommand == 1) CheckAndFocus(Radio("StartRepeat"));
}

void TDoRepeat::EnableDisable() {
    const RepeatLayout l = RepeatLayoutOf(CheckedKind(kRepeatChoices));
    // An empty countLabel marks a kind with no count: Count and its label are hidden, and the
    // label text is left as it was.
    const bool count = *l.countLabel != '\0';
    ShowEnable(RepeatLabel, count);
    ShowEnable(Count, count);
    if (count) RepeatLabel->setText(tr(l.countLabel));
    for (QWidget* w : {static_cast<QWidget*>(CStart), static_cast<QWidget*>(CStep),
                       static_cast<QWidget*>(CStartLabel), static_cast<QWidget*>(CStepLabel)})
        ShowEnable(w, l.counterFields);
}

void TDoRepeat::OkButtonClick() {
    // Hidden edits are read too; the first read that fails leaves the dialog open and skips the
    // rest.
    const auto count = ReadText(Count);
    if (!count) return;
    const auto start = ReadText(CStart);
    if (!start) return;
    const auto step = ReadText(CStep);
    if (!step) return;
    Result = BuildRepeat({CheckedKind(kRepeatChoices), *count, *start, *step});
    Accept(Result);
}

}  // namespace tessaro
