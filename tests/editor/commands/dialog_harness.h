#pragma once
// Shared by the dialog tests: boxes recorded instead of shown, typing into named controls,
// pressing the dialog's buttons, and a picture of each form under build/screens/.
#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "editor/commands/command_dialog.h"
#include "platform/message_box.h"
#include "tests/support/qt_app.h"
#include "tests/support/screen_picture.h"
#include "tests/support/visible_form.h"

namespace tessaro::testing {

// The fixture of dialog tests that need only the one QApplication.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureQtApplication(); }
};

// Keeps the help files and topics asked for instead of showing them.
class RecordedHelp final : public HelpViewer {
public:
    void ShowTopic(QWidget*, const std::string& file, std::string_view keyword) override {
        files.push_back(file);
        keywords.emplace_back(keyword);
    }
    std::vector<std::string> files, keywords;
};

// Every box answered with OK and kept.
class RecordedBoxes {
public:
    RecordedBoxes()
        : scope_([this](const win::MessageBoxCall& call) {
              calls.push_back(call);
              return win::FirstButton(call.buttons);
          }) {}
    std::vector<win::MessageBoxCall> calls;

private:
    win::ScopedMessageBoxHandler scope_;
};

template <class T = QWidget>
T* Named(QWidget* dialog, const char* name) {
    T* w = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

inline void Type(QWidget* dialog, const char* edit, const QString& text) {
    if (auto* e = Named<QLineEdit>(dialog, edit)) e->setText(text);
}

inline void Click(QWidget* dialog, const char* button) {
    if (auto* b = Named<QAbstractButton>(dialog, button)) b->click();
}

// The focused control's object name (the offscreen platform keeps focus per window).
inline std::string Focused(QWidget* dialog) {
    QWidget* w = dialog->focusWidget();
    return w ? w->objectName().toStdString() : std::string();
}

// The shown dialog's picture, checked (screen_picture.h).
inline void SaveScreen(QWidget* dialog, const std::string& name) { SaveScreen(*dialog, name); }

}  // namespace tessaro::testing
