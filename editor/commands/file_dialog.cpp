/*
 * Builds the file-manipulation command dialog: radio buttons for the kind, a path field with a
 * browse button, and a new-name panel. EnableDisable retitles the path label and shows or hides
 * the new-name panel according to the kind. Browsing chooses a folder or a file depending on the
 * kind. OK builds the result from the kind, the path and the new name.
 */
#include "editor/commands/file_dialog.h"

#include <QGridLayout>
#include <QGroupBox>

#include "editor/commands/form_parts.h"

namespace tessaro {

using namespace parts;

TDoDOSFiles::TDoDOSFiles(QWidget* owner, PathChooser& chooser)
    : CommandDialog(owner, "TDoDOSFiles", tr("File Manipulation")), chooser_(chooser) {
    AddRadios(Body(), kFileChoices, tr("File Commands"));
    ProgPath = Edit(this, "ProgPath");
    FileLabel = Label(this, tr("Text File Path/Name"), ProgPath, "FileLabel");
    BrowseButton = Button(this, "BrowseButton", tr("&Browse"));
    auto* row = new QGridLayout;
    row->addWidget(FileLabel, 0, 0, 1, 2);
    row->addWidget(ProgPath, 1, 0);
    row->addWidget(BrowseButton, 1, 1);
    Body()->addLayout(row);
    NewNamePanel = new QGroupBox(this);
    NewNamePanel->setObjectName("NewNamePanel");
    NewName = Edit(NewNamePanel, "NewName");
    auto* nl = new QVBoxLayout(NewNamePanel);
    nl->addWidget(Label(NewNamePanel, tr("New Name"), NewName));
    nl->addWidget(NewName);
    Body()->addWidget(NewNamePanel);
    connect(BrowseButton, &QPushButton::clicked, this, &TDoDOSFiles::BrowseButtonClick);
}

void TDoDOSFiles::Preset(const FileForm& form) {
    CheckKind(kFileChoices, form.Kind);
    ProgPath->setText(win::ToQt(form.ProgPath));
    NewName->setText(win::ToQt(form.NewName));
}

void TDoDOSFiles::SetDefaults() { CheckKind(kFileChoices, FileDefaults().Kind); }

void TDoDOSFiles::FocusFirst() {
    // New commands check and focus the ChangeDir radio; existing ones put the cursor in the path.
    if (NewCommand == 1)
        CheckAndFocus(Radio("ChangeDir"));
    else
        ProgPath->setFocus(Qt::OtherFocusReason);
}

void TDoDOSFiles::EnableDisable() {
    const std::int32_t kind = CheckedKind(kFileChoices);
    // FileLabelOf gives the label text for the kind, which passes through tr.
    FileLabel->setText(tr(FileLabelOf(kind)));
    NewNamePanel->setVisible(FileNewNameShown(kind));
    // Hiding the panel alone would leave it enabled, so both are set from the same test.
    NewNamePanel->setEnabled(FileNewNameShown(kind));
}

void TDoDOSFiles::BrowseButtonClick() {
    const std::int32_t kind = CheckedKind(kFileChoices);
    // FileBrowsesFolders decides between the folder and the file chooser. A cancel gives no path
    // and leaves the field unchanged.
    const auto path = FileBrowsesFolders(kind)
                          ? chooser_.ChooseFolder(this, tr("Please specify a directory"))
                          : chooser_.ChooseFile(this, tr("All Files"), "All Files (*.*)|*.*");
    if (path) ProgPath->setText(win::ToQt(*path));
}

void TDoDOSFiles::OkButtonClick() {
    const auto path = ReadText(ProgPath);
    if (!path) return;
    const auto name = ReadText(NewName);
    if (!name) return;
    // Both texts are read even while the new-name panel is hidden, so a hidden value still goes to
    // BuildFile.
    Result = BuildFile({CheckedKind(kFileChoices), *path, *name});
    Accept(Result);
}

}  // namespace tessaro
