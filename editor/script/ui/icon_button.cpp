/*
 * Wires a small tool button for choosing an icon and checks a chosen icon file. A left click opens
 * a file chooser that starts in the icon folder, and the chosen path is passed to a callback. A
 * right-button release asks a yes/no question and calls a reset callback on Yes. TakeIconFile
 * checks a path against the program's Icons folder and shows any warning or error boxes.
 */
#include "editor/script/ui/icon_button.h"

#include "widgets/file_chooser.h"
#include <QMouseEvent>
#include <QToolButton>

#include "platform/message_box.h"

namespace tessaro {

namespace {

// Shows the text in a modal error box that has only an OK button.
void ErrorBox(const win::Cp1252Text& text) {
    win::MessageBox(text, "Error", win::MbButtons::Ok, win::MbIcon::Error);
}

// Catches the right button's release on the icon button.
class RightClickFilter : public QObject {
public:
    RightClickFilter(QObject* parent, std::function<void()> reset)
        : QObject(parent), reset_(std::move(reset)) {}
    // Returning true consumes the right-button release whether the answer is Yes or No. Every
    // other event goes on to the base filter, so left clicks still reach the button.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            if (win::MessageBox(kResetIconQuestion, "", win::MbButtons::YesNo) == win::MbResult::Yes)
                reset_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> reset_;
};

}  // namespace

// A warning is shown even when the choice succeeds, and it appears before any error. On failure
// the error is shown and nothing is returned.
std::optional<IconChoice> TakeIconFile(const std::string& chosenPath, const std::string& programDir) {
    const IconChoice c = ChooseIconFile(chosenPath, programDir + "/Icons");
    if (!c.warning.empty()) ErrorBox(win::Cp1252Text(c.warning));
    if (!c.ok) {
        ErrorBox(win::Cp1252Text(c.error));
        return std::nullopt;
    }
    return c;
}

void WireIconButton(QToolButton& button, const std::string& programDir,
                    std::function<void(std::string)> chosen, std::function<void()> reset) {
    button.setFixedSize(20, 20);
    button.setIconSize(QSize(16, 16));
    // The filter is parented to the button, so it is deleted with the button, and it owns the
    // reset callback.
    button.installEventFilter(new RightClickFilter(&button, std::move(reset)));
    QObject::connect(
        &button, &QToolButton::clicked, &button, [&button, programDir, chosen = std::move(chosen)] {
            const QString path = ChooseExistingFile(&button, "Load in Icon", "Icons (*.ico *.ICO)",
                                                    QString::fromStdString(IconChooserFolder(programDir)));
            // An empty path is taken as no choice, and the callback is not called.
            if (!path.isEmpty()) chosen(path.toStdString());
        });
}

}  // namespace tessaro
