/*
 * SystemPathChooser returns one static PathChooser that runs the widgets' ChooseFile dialog. The
 * file variant requires an existing file, opens read-only, and converts the filter with
 * mail::QtFileFilter. Both variants return the chosen path converted from UTF-8 to code page 1252,
 * or nullopt when the user cancels.
 */
#include "editor/commands/chooser.h"

#include "mail/ui/send_email_dialog.h"
#include "platform/cp1252.h"
#include "widgets/file_chooser.h"

namespace tessaro {
namespace {

class DesktopPathChooser final : public PathChooser {
public:
    std::optional<std::string> ChooseFile(QWidget* owner, const QString& title,
                                          const std::string& filter) override {
        FileChoice choice;
        choice.title = title;
        choice.filter = mail::QtFileFilter(filter);
        choice.mustExist = true;
        choice.readOnly = true;
        const std::string path = tessaro::ChooseFile(owner, choice);
        if (path.empty()) return std::nullopt;
        return win::Utf8ToCp1252(path);
    }
    std::optional<std::string> ChooseFolder(QWidget* owner, const QString& title) override {
        FileChoice choice;
        choice.title = title;
        choice.folder = true;
        const std::string path = tessaro::ChooseFile(owner, choice);
        if (path.empty()) return std::nullopt;
        return win::Utf8ToCp1252(path);
    }
};

}  // namespace

PathChooser& SystemPathChooser() {
    // The function-local static is built on the first call, and every caller shares that instance.
    static DesktopPathChooser chooser;
    return chooser;
}

}  // namespace tessaro
