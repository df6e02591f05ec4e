/*
 * Prints a heading and the script lines as plain text, one printed line per text line, repeated
 * for the requested number of copies. Each copy after the first starts on a new page. Text is
 * converted from Windows-1252, and lines that are too wide are cut from the end. A new page begins
 * once y passes the bottom limit. A failure to start the printer, break a page or end the job is
 * reported through error and a false return.
 */
#include "editor/script/ui/script_print.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <cmath>

#include "platform/cp1252.h"

namespace tessaro {

bool PrintScript(QPrinter& printer, const QFont& font, const std::string& heading,
                 const std::vector<std::string>& lines, int copies, std::string& error) {
    printer.setDocName("Tessaro 99");
    // The copies are drawn here, one after another; the printer must not repeat them.
    printer.setCopyCount(1);
    QPainter painter;
    if (!painter.begin(&printer)) {
        error = "The printer could not be started.";
        return false;
    }
    painter.setFont(QFont(font, painter.device()));
    const QFontMetrics metrics(painter.font(), painter.device());
    const QRect page = painter.viewport();
    // Each side margin is 1/17 of the width and the top margin is 1/22 of the height. The bottom
    // limit leaves twice the top margin, so a viewport 2200 high gives top 100 and a last line
    // start of 2000.
    const int left = page.width() / 17;
    const int usable = page.width() - 2 * left;
    const int top = page.height() / 22;
    const int bottom = page.height() - 2 * top;
    // Line spacing is 10% over the font height, rounded, and at least 1 so that y always advances.
    // A font 20 high gives a spacing of 22.
    const int lineHeight = std::max(1, static_cast<int>(std::lround(1.1 * metrics.height())));
    int y = top;
    bool ok = true;
    const auto line = [&](const std::string& text1252) {
        QString text = win::ToQt(text1252);
        // Cut from the end, never wrapped.
        while (!text.isEmpty() && metrics.horizontalAdvance(text) >= usable) text.chop(1);
        // The break is tested before drawing, so a line that starts exactly at bottom is still
        // drawn on the current page.
        if (y > bottom) {
            // After one page break fails, ok stays false and the && skips every later newPage
            // call.
            ok = ok && printer.newPage();
            y = top;
        }
        painter.drawText(left, y + metrics.ascent(), text);
        y += lineHeight;
    };
    // A copies value of zero or less still prints one copy.
    for (int copy = 0; copy < std::max(copies, 1); ++copy) {
        if (copy > 0) {
            ok = ok && printer.newPage();
            y = top;
        }
        line(heading);
        for (const std::string& text : lines) line(text);
    }
    // painter.end() is evaluated first, so the job is ended even when a page break failed.
    if (!painter.end() || !ok) {
        error = "The print job failed.";
        return false;
    }
    return true;
}

}  // namespace tessaro
