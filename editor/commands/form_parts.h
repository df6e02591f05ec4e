/*
 * Inline builders that create a child control, give it an object name so dialogs can find it
 * later, and apply the settings the command dialogs share.
 */
#pragma once
// Small builders the remaining command dialogs share: named controls and text in the
// records' Windows-1252 bytes.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QBoxLayout>
#include <QString>
#include <string>
#include <string_view>

#include "platform/cp1252.h"
#include "widgets/button_row.h"
#include "widgets/kept_text.h"

namespace tessaro::parts {

inline QLineEdit* Edit(QWidget* parent, const char* name, int maxLength = 255) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // LimitTyping limits the field to maxLength, which defaults to 255.
    LimitTyping(*edit, maxLength);
    return edit;
}

inline QLabel* Label(QWidget* parent, const QString& caption, QWidget* buddy = nullptr,
                     const char* name = "") {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    // A null buddy gives the label no mnemonic target.
    label->setBuddy(buddy);
    return label;
}

inline QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    QPushButton* button = NamedButton(parent, name, caption);
    // Without autoDefault the button does not become the default when it takes focus, so Enter
    // keeps going to the dialog's default button.
    button->setAutoDefault(false);
    return button;
}

}  // namespace tessaro::parts
