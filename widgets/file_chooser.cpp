/*
 * Sends each file or folder choice to the chooser a ScopedFileChooser installed, else builds a Qt
 * file dialog from the FileChoice fields and runs it. Every path returns the first selected path,
 * or an empty string on cancel or empty selection.
 */
#include "widgets/file_chooser.h"

#include <QFileDialog>

namespace tessaro {

namespace {

// Changed only by ScopedFileChooser, so nested scopes must end in reverse order for each to
// restore the one before it.
FileChooser* installed = nullptr;

int Run(QFileDialog& dialog, const FileChoice& choice) {
    // A choice.run hook replaces the modal exec, so tests can answer the dialog. Its result is
    // compared with QDialog::Accepted.
    return choice.run ? choice.run(dialog) : dialog.exec();
}

std::string QtChoose(QWidget* owner, const FileChoice& choice) {
    QFileDialog dialog(owner, choice.title, choice.start);
    if (choice.readOnly) dialog.setOption(QFileDialog::ReadOnly);
    // Folder mode ignores filter, suffix, save and mustExist.
    if (choice.folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (Run(dialog, choice) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().front().toStdString();
    }
    dialog.setNameFilter(choice.filter);
    // Filters such as "*.TXT" also match "notes.txt".
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setDefaultSuffix(choice.defaultSuffix);
    dialog.setAcceptMode(choice.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets the dialog accept a name not yet on disk, as a save needs.
    dialog.setFileMode(choice.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (Run(dialog, choice) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace

std::string ChooseFile(QWidget* owner, const FileChoice& choice) {
    return installed ? installed->Choose(owner, choice) : QtChoose(owner, choice);
}

QString ChooseExistingFile(QWidget* owner, const QString& title, const QString& filter,
                           const QString& start) {
    FileChoice choice;
    choice.title = title;
    choice.filter = filter;
    choice.mustExist = true;
    choice.start = start;
    return QString::fromStdString(ChooseFile(owner, choice));
}

// previous_ holds whatever was installed before, even null, and the destructor puts it back.
ScopedFileChooser::ScopedFileChooser(FileChooser& chooser) : previous_(installed) { installed = &chooser; }
ScopedFileChooser::~ScopedFileChooser() { installed = previous_; }

}  // namespace tessaro
