/*
 * Converts stored font descriptions to QFont and back, and turns a stored colour integer into a
 * QColor.
 */
#include "editor/explorer/fonts.h"

#include "platform/cp1252.h"

namespace tessaro {

QFont ToQFont(const TFontDescription& font) {
    QFont f(win::ToQt(font.Name));
    // A size of 0 or less leaves Qt's default point size.
    if (font.Size > 0) f.setPointSize(font.Size);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.StrikeOut);
    return f;
}

void AssignFont(TFontDescription& target, const QFont& font) {
    target.Name = win::FromQt(font.family());
    // pointSize() is -1 for fonts sized in pixels, so in that case the stored Size is kept.
    if (font.pointSize() > 0) target.Size = font.pointSize();
    target.Bold = font.bold();
    target.Italic = font.italic();
    target.Underline = font.underline();
    target.StrikeOut = font.strikeOut();
}

// The low byte is red, the next is green and the third is blue. Any bit set in the top byte gives
// black. For example, 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
QColor ToQColor(std::int32_t stored) {
    const auto v = static_cast<std::uint32_t>(stored);
    if (v & 0xFF000000u) return Qt::black;
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

}  // namespace tessaro
