/*
 * Helpers shared by the macro forms. Centring on show uses an event filter. A form can be sized to
 * a requested client height. The file also builds a help button, shows the message boxes and gives
 * the form's native window id.
 */
#include "editor/explorer/forms/form_support.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "editor/commands/command_dialog.h"
#include "platform/cp1252.h"

namespace tessaro::forms {

namespace {

// Lives as the form's child; the move happens before the window is mapped.
class CentreOnShow final : public QObject {
public:
    // The filter returns false so the Show event still reaches the form after it has been moved.
    explicit CentreOnShow(QWidget& form) : QObject(&form), form_(form) { form.installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &form_ && event->type() == QEvent::Show) CentreOnScreen(form_);
        return false;
    }

private:
    QWidget& form_;
};

}  // namespace

// The form, as the QObject parent, deletes the filter along with itself.
void CentreWhenShown(QWidget& form) { new CentreOnShow(form); }

void FitClientHeight(QWidget& form, int clientHeight) {
    if (QLayout* layout = form.layout()) {
        // Invalidate and then activate recomputes the layout at once, so minimumSize reflects
        // controls that were just hidden or shown.
        layout->invalidate();
        layout->activate();
        clientHeight = std::max(clientHeight, layout->minimumSize().height());
    }
    // Only the height changes; the width stays as it is.
    ResizeAfterChange(form, {form.width(), clientHeight});
}

QPushButton* NewHelpButton(QWidget& form, std::function<std::string()> keyword) {
    auto* help = new QPushButton("&Help", &form);
    help->setObjectName("HelpButton");
    // Not auto-default, so pressing Enter in the form does not open help.
    help->setAutoDefault(false);
    QObject::connect(help, &QPushButton::clicked, &form,
                     [&form, keyword = std::move(keyword)] { ShowHelpTopic(&form, keyword()); });
    return help;
}

void ErrorBox(const win::Cp1252Text& text) {
    win::MessageBox(text, "Error", win::MbButtons::Ok, win::MbIcon::Error);
}

void WarningBox(const win::Cp1252Text& text) {
    win::MessageBox(text, "Warning", win::MbButtons::Ok, win::MbIcon::Warning);
}

bool AskYesNo(const win::Cp1252Text& text, const win::Cp1252Text& caption) {
    return win::MessageBox(text, caption, win::MbButtons::YesNo, win::MbIcon::Question) == win::MbResult::Yes;
}

// winId() creates a native window if the form has none yet. The id is narrowed to 32 bits.
std::uint32_t NativeId(QWidget& form) { return static_cast<std::uint32_t>(form.winId()); }

}  // namespace tessaro::forms
