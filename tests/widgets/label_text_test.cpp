/*
 * Checks CaptionShown and CaptionUnderlined on captions with & marks and mixed line breaks, from a
 * table for the plain text and through a QTextDocument for the underline.
 */
#include "widgets/label_text.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <utility>

namespace tessaro {
namespace {

TEST(LabelText, CaptionShownDropsMarksAndTakesEachBreakOnce) {
    const std::pair<QString, QString> table[] = {
        {"&Enter Text, Symbols, Keystrokes", "Enter Text, Symbols, Keystrokes"},
        {"     Headers && Footers", "     Headers & Footers"},
        {"one\n\r     two\r\nthree\nfour\rfive", "one\n     two\nthree\nfour\nfive"},
        {"last\n\r", "last\n"},
        {"trailing &", "trailing "},
        {"&&&x", "&x"},
        {"", ""},
    };
    for (const auto& [text, expected] : table) EXPECT_EQ(CaptionShown(text), expected) << text.toStdString();
}

TEST(LabelText, CaptionUnderlinedUnderlinesTheMarkedLetterOnly) {
    QTextDocument doc;
    doc.setHtml(CaptionUnderlined("Insert &Date <current> && more"));
    EXPECT_EQ(doc.toPlainText(), "Insert Date <current> & more");
    const auto underlined = [&](int at) {
        QTextCursor c(&doc);
        // A cursor's char format is that of the character before it, so at + 1 reads the character
        // at index at.
        c.setPosition(at + 1);
        return c.charFormat().fontUnderline();
    };
    // Index 7 is the D of "Insert Date", the letter right after the single &.
    EXPECT_TRUE(underlined(7)) << "D";
    EXPECT_FALSE(underlined(8));
    EXPECT_FALSE(underlined(0));
}

}  // namespace
}  // namespace tessaro
