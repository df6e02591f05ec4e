// The printed macro list, printed to PDF and read back with pdftotext.
#include "editor/explorer/list_printer.h"

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPrinter>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "editor/model/explorer/macro_list.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_dir.h"

namespace tessaro {
namespace {

// Runs the command through popen and collects all of its standard output in 4096-byte reads.
// pclose runs when the pointer goes out of scope, and an empty string is returned if popen fails.
std::string Shell(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        out.append(buffer.data(), n);
    return out;
}

class ListPrint : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureQtApplication();
        // command -v prints nothing when the tool is not found.
        if (Shell("command -v pdftotext").empty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        // Prints at high resolution to an A4 PDF in the temporary folder.
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(QString::fromStdString(pdf_));
        printer_->setPageSize(QPageSize(QPageSize::A4));
    }
    // -layout keeps each row's columns together on one line, and "-" sends the text to standard
    // output.
    std::string Text() { return Shell("pdftotext -layout '" + pdf_ + "' -"); }
    int Pages() {
        const std::string text = Text();
        // pdftotext ends each page with a form feed, so counting form feeds counts pages.
        return static_cast<int>(std::count(text.begin(), text.end(), '\f'));
    }
    // Declared before pdf_, so the folder exists before pdf_ asks it for a file name.
    testing::TempDir dir_{"teslist"};
    const std::string pdf_ = dir_.file("list.pdf");
    std::unique_ptr<QPrinter> printer_;
    QFont font_{"DejaVu Sans", 10};
};

TEST_F(ListPrint, HeaderAndThreeColumnsPerMacro) {
    // The texts expected below follow these rows in order.
    const std::vector<PrintRow> rows = {
        {QString::fromStdString(PrintActivationText(20000, "sig")), "Signature",
         QString::fromStdString(PrintScopeText(1, "", false))},
        {QString::fromStdString(PrintActivationText(acScheduled, "")), "Backup",
         QString::fromStdString(PrintScopeText(3, "NOTEPAD", true))},
        {QString::fromStdString(PrintActivationText(acNone, "")), "Unused",
         QString::fromStdString(PrintScopeText(2, "Mail", false))},
        {QString::fromStdString(PrintActivationText(acWindowTitle, "")), "Greeting",
         QString::fromStdString(PrintScopeText(5, "1", false))},
    };
    ASSERT_TRUE(PrintMacroList(*printer_, font_, "/home/u/work.QTM", rows));
    const std::string text = Text();
    EXPECT_NE(text.find("Macro File: /home/u/work.QTM"), std::string::npos) << text;
    for (const char* s :
         {"Snipra: sig", "Signature", "GLOBAL", "Timed Macro", "Backup", "Program: NOTEPAD (Topmost Only)",
          "None", "Window: Mail (If Running)", "Window Title", "SYSTEM"})
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    // The three texts of a macro stand on one line, in column order.
    const std::size_t line = text.find("Timed Macro");
    // The rest of the line from "Timed Macro", which must also hold that macro's nickname and
    // scope.
    const std::string backup = text.substr(line, text.find('\n', line) - line);
    EXPECT_LT(backup.find("Backup"), backup.find("Program: NOTEPAD"));
    EXPECT_EQ(Pages(), 1);
}

TEST_F(ListPrint, LongListsBreakIntoPagesAndCopiesStartOnNewPages) {
    std::vector<PrintRow> rows;
    // 120 rows, enough to need at least two A4 pages at this font.
    for (int i = 1; i <= 120; ++i)
        rows.push_back({"Ctrl+" + QString::number(i), "Macro number " + QString::number(i), "GLOBAL"});
    ASSERT_TRUE(PrintMacroList(*printer_, font_, "big.QTM", rows));
    const int pages = Pages();
    EXPECT_GE(pages, 2);
    const std::string text = Text();
    EXPECT_NE(text.find("Macro number 120"), std::string::npos);
    // The header is printed once per copy, not on every page.
    std::size_t headers = 0;
    // Counts every "Macro File:" in the text. A header repeated on each page would make the count
    // equal the page count.
    for (std::size_t at = text.find("Macro File:"); at != std::string::npos;
         at = text.find("Macro File:", at + 1))
        ++headers;
    EXPECT_EQ(headers, 1u);

    // Two copies are printed to the same file, so the page count must double, with each copy
    // starting on a new page.
    printer_->setCopyCount(2);
    ASSERT_TRUE(PrintMacroList(*printer_, font_, "big.QTM", rows));
    EXPECT_EQ(Pages(), 2 * pages);
}

TEST_F(ListPrint, AnEmptyListPrintsTheHeaderOnly) {
    // An empty list still prints one page with the header.
    ASSERT_TRUE(PrintMacroList(*printer_, font_, "none.QTM", {}));
    EXPECT_NE(Text().find("Macro File: none.QTM"), std::string::npos);
    EXPECT_EQ(Pages(), 1);
}

TEST_F(ListPrint, MarginsComeFromThePageSize) {
    const PrintLayout l = LayOutPrint(*printer_, font_, {{"Ctrl+A", "Nick", "GLOBAL"}});
    // The margins are fractions of the page. On a page 2200 units high, for example, the top
    // margin is 100 and the last line is at 2000.
    EXPECT_EQ(l.leftMargin, printer_->width() / 17);
    EXPECT_EQ(l.topMargin, printer_->height() / 22);
    EXPECT_EQ(l.lastLine, printer_->height() - 2 * l.topMargin);
    EXPECT_GT(l.column1, 0);
    EXPECT_GT(l.lineHeight, 0);
}

}  // namespace
}  // namespace tessaro
