#pragma once
// The open and save file dialogs and the folder dialog of the programs, through one seam
// tests can answer.
#include <QString>
#include <functional>
#include <string>

class QDialog;
class QWidget;

namespace tessaro {

struct FileChoice {
    QString title;
    QString filter;         // "Text File (*.TXT)", several joined by ";;": matched in any letter case
    QString defaultSuffix;  // added when the name has none
    bool save = false;      // a save dialog asks before it overwrites
    bool mustExist = false;
    QString start{};        // the folder (or file) the dialog opens at; empty: where it was
    bool folder = false;    // an existing folder, not a file
    bool readOnly = false;  // the dialog offers no new folder, no renaming, no deleting
    // Shows the dialog and waits for its answer; exec() when empty.
    std::function<int(QDialog&)> run{};
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen file (UTF-8 path), empty when the user cancelled.
    virtual std::string Choose(QWidget* owner, const FileChoice& choice) = 0;
};

// Asks through the installed chooser; the Qt file dialog when none is installed.
std::string ChooseFile(QWidget* owner, const FileChoice& choice);

// An existing file chosen in an open dialog starting at `start` (a file or folder); empty
// when the user cancelled.
QString ChooseExistingFile(QWidget* owner, const QString& title, const QString& filter, const QString& start);

// Installs a chooser for as long as it lives (tests).
class ScopedFileChooser {
public:
    explicit ScopedFileChooser(FileChooser& chooser);
    ~ScopedFileChooser();
    ScopedFileChooser(const ScopedFileChooser&) = delete;
    ScopedFileChooser& operator=(const ScopedFileChooser&) = delete;

private:
    FileChooser* previous_;
};

}  // namespace tessaro
