/*
 * Builds the Clipboard command dialog: option radios and two checks in one box, plus a row for a
 * text file path. Current collects the kind and checks, and ClipboardLayoutOf maps that state to
 * which path controls show or are enabled, the label text, and whether Browse opens a save or an
 * open dialog. The same layout is used for showing, browsing and enabling. OkButtonClick adds the
 * path to Current's form and accepts BuildClipboard's result.
 */
#include "editor/commands/clipboard_dialog.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCheckBox>
#include "widgets/file_chooser.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tessaro {

TDoClipboard::TDoClipboard(QWidget* owner) : CommandDialog(owner, "TDoClipboard", tr("Clipboard")) {
    QWidget* panel1 = AddRadios(Body(), kClipboardChoices, tr("Clipboard Options"));
    IgnoreCR = NewCheck("IgnoreCR", tr("Ig&nore CR/LF"));
    SavePrompt = NewCheck("SavePrompt", tr("Pro&mpt For File Name At Macro Run Time"));
    // The cast holds because AddRadios gives a group a vertical box layout when it builds a single
    // column.
    auto* options = static_cast<QBoxLayout*>(panel1->layout());
    options->addWidget(IgnoreCR);
    options->addWidget(SavePrompt);
    Panel2 = new QWidget(this);
    Panel2->setObjectName("Panel2");
    ProgPath = NewEdit("ProgPath");
    PathLabel = NewLabel("PathLabel", tr("Text File Path/Name"), ProgPath);
    BrowseButton = NewButton("BrowseButton", tr("&Browse"));
    auto* row = new QHBoxLayout(Panel2);
    row->addWidget(PathLabel);
    row->addWidget(ProgPath);
    row->addWidget(BrowseButton);
    Body()->addWidget(Panel2);
    connect(BrowseButton, &QPushButton::clicked, this, &TDoClipboard::BrowseButtonClick);
}

void TDoClipboard::Preset(const ClipboardForm& f) {
    CheckKind(kClipboardChoices, f.Kind);
    IgnoreCR->setChecked(f.IgnoreCR);
    SavePrompt->setChecked(f.SavePrompt);
    SetText(ProgPath, f.ProgPath);
}

void TDoClipboard::SetDefaults() { Preset(ClipboardDefaults()); }

void TDoClipboard::FocusFirst() {
    // Only a new command gets StartClip checked and focused. Checking it reruns EnableDisable
    // through the radio's toggled signal.
    if (NewCommand == 1) CheckAndFocus(Radio("StartClip"));
}

// The path is left out because reading it can fail. OkButtonClick adds it after ReadText succeeds.
ClipboardForm TDoClipboard::Current() const {
    ClipboardForm f;
    f.Kind = CheckedKind(kClipboardChoices);
    f.IgnoreCR = IgnoreCR->isChecked();
    f.SavePrompt = SavePrompt->isChecked();
    return f;
}

void TDoClipboard::EnableDisable() {
    const ClipboardLayout l = ClipboardLayoutOf(Current());
    Panel2->setVisible(l.pathPanel);
    for (QWidget* w : {static_cast<QWidget*>(ProgPath), static_cast<QWidget*>(PathLabel),
                       static_cast<QWidget*>(BrowseButton)})
        w->setEnabled(l.pathEnabled);
    SavePrompt->setEnabled(l.promptEnabled);
    IgnoreCR->setEnabled(l.ignoreEnabled);
    // The path label text comes from the layout and is translated here, so it changes with the
    // chosen kind.
    PathLabel->setText(tr(l.pathLabel));
}

void TDoClipboard::BrowseButtonClick() {
    const ClipboardLayout l = ClipboardLayoutOf(Current());
    FileChoice choice;
    choice.title = tr(l.dialogTitle);
    choice.filter = tr(l.filter);
    choice.save = l.saveDialog;
    // A save dialog may name a new file, while an open dialog requires one that exists.
    choice.mustExist = !l.saveDialog;
    choice.start = ProgPath->text();
    const QString file = QString::fromStdString(ChooseFile(this, choice));
    if (!file.isEmpty()) ProgPath->setText(file);
}

void TDoClipboard::OkButtonClick() {
    ClipboardForm f = Current();
    const auto path = ReadText(ProgPath);
    // A refused path has already been reported and focused, and the dialog stays open.
    if (!path) return;
    f.ProgPath = *path;
    Result = BuildClipboard(f);
    Accept(Result);
}

}  // namespace tessaro
