// Every entry the finished macro would refuse is refused on the Next of its own page, with
// the focus on that entry on the page in sight, and keys typed after the box land there.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/editor/wizard/wizard_form_fixture.h"
#include "tests/editor/wizard/walk_files.h"
#include "tests/editor/wizard/wizard_walk.h"

namespace tessaro {
namespace {

using Choice = std::pair<int, const char*>;  // page, button clicked there

// One case. function is the wizard opened; choices are buttons clicked when the walk is on their
// page; page and field are where the refusal is expected; others are typed first so that only
// field is wrong.
struct Refusal {
    int function;
    std::vector<Choice> choices;  // on the way to the page
    int page;
    const char* field;
    std::string bad;   // typed into the field; "@" stands for the test's folder
    std::string good;  // what mends it
    std::vector<std::pair<const char*, std::string>> others{};  // the page's other entries
};

class PageRefusals : public testing::WizardFormTest {
protected:
    void SetUp() override {
        WizardFormTest::SetUp();
        // MakeWalkPlaces gives the paths AnswerPage fills in. The files and the folder with ">"
        // really exist, so each refusal can only come from the character, not from a missing path.
        places = testing::MakeWalkPlaces(dir);
        // Files and a folder whose names hold the character that ends a token.
        std::filesystem::create_directories(dir + "/a>b");
        for (const char* f : {"/a>b.txt", "/a>b.bmp", "/a>b.avi", "/a>b.wav", "/t>ol"})
            std::ofstream(dir + f) << "x";
    }
    // Replaces each "@" with the test folder. The next search starts right after the inserted
    // folder, so an "@" inside the folder name is never expanded again. Example: "@/a>b" becomes
    // the folder followed by "/a>b".
    QString Expand(const std::string& text) const {
        std::string s = text;
        for (auto at = s.find('@'); at != std::string::npos; at = s.find('@', at + dir.size()))
            s.replace(at, 1, dir);
        return QString::fromStdString(s);
    }
    // Clicks every button listed for this page; pages that are not listed are left alone.
    static void Choose(TQuickWiz& form, const std::vector<Choice>& choices, int page) {
        for (const Choice& c : choices)
            if (c.first == page) testing::Click(form, c.second);
    }
    // Walks to the refusal's page answering every page before it as the walk does.
    bool WalkTo(TQuickWiz& form, const Refusal& r) {
        // At most 40 pages. Each step clicks that page's choices, answers the page, and presses
        // Next. An unchanged index means Next was refused, so the walk gives up and the caller
        // reports the last box.
        for (int steps = 0; steps < 40 && form.CurrentPage() != r.page; ++steps) {
            Choose(form, r.choices, form.CurrentPage());
            testing::AnswerPage(form, form.CurrentPage(), places);
            const int before = form.CurrentIndex();
            testing::Next(form);
            if (form.CurrentIndex() == before) return false;
        }
        return form.CurrentPage() == r.page;
    }
    // Only line and plain text edits have text here; any other widget gives an empty string.
    static QString TextOf(QWidget* w) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
        if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText();
        return {};
    }

    testing::WalkPlaces places;
};

TEST_F(PageRefusals, EachEntryIsRefusedOnItsOwnPageWithTheFocusOnIt) {
    // Macro 1 is nicknamed "Taken", so the case that types "taken" on P10Nick expects it to be
    // refused even though the letters differ in case.
    AddMacro(1, 5);
    config->MacroNicknames[1] = "Taken";
    desktop.AddWindow("Target", 4242, "target");
    // Most bad entries hold ">", which ends a macro command. Others hold a character with no
    // Windows-1252 byte, a port that is not a number, or ";" or "|" in e-mail fields.
    const std::vector<Refusal> cases = {
        {5, {}, 22, "P22URL", "www.a>b.org", "www.ab.org"},
        {5, {{21, "P21FTP"}}, 22, "P22URL", "ftp.a>b.org", "ftp.ab.org"},
        {5, {}, 22, "P22URL", "www.\u0432.org", "www.ab.org"},
        {2, {{13, "P13File"}}, 12, "P12Path", "@/a>b.txt", "@/note.txt"},
        {4, {{31, "P31Yes"}}, 31, "P31Path", "@/a>b", "@"},
        {4, {{30, "P30LaunchAct"}}, 32, "P32Path", "@/t>ol", "@/tool"},
        {4, {{30, "P30LaunchAct"}}, 33, "P33Title", "T>t", "Tt"},
        {4, {{30, "P30OpenDoc"}}, 34, "P34Path", "@/a>b.txt", "@/letter.txt"},
        {8, {}, 6, "P6ProgPath", "//server/a>b", "//server/ab"},
        {8, {{29, "P29UseDefault"}}, 29, "P29LogName", "me>", "me", {{"P29LogPass", "pw"}}},
        {8, {{29, "P29UseDefault"}}, 29, "P29LogName", "m\u0432", "me", {{"P29LogPass", "pw"}}},
        {8, {{29, "P29UseDefault"}}, 29, "P29LogPass", "pW", "pw", {{"P29LogName", "me"}}},
        {10, {{26, "P26Wave"}}, 26, "P26ProgPath", "@/a>b.wav", "@/bell.wav"},
        {10, {{26, "P26Delete"}}, 10, "P10Nick", "taken", "Fresh"},
        {11, {{48, "P48ChangeDir"}}, 49, "P49Path", "@/a>b", "@"},
        {11, {{48, "P48CopyFile"}}, 49, "P49NewName", "@/c>d.txt", "@/cd.txt", {{"P49Path", "@/note.txt"}}},
        {11, {{48, "P48DeleteFile"}}, 49, "P49Path", "@/a>b.txt", "@/note.txt"},
        {16, {}, 24, "P24Path", "@/a>b.avi", "@/clip.avi"},
        {17, {}, 46, "P46FName", "@/a>b.wav", "@/bell.wav"},
        {19, {}, 23, "P23Bit", "@/a>b.bmp", "@/sky.bmp"},
        {20, {{35, "P35RepChoice"}}, 33, "P33Title", "T>t", "Tt"},
        {21, {{39, "P39Choice"}}, 40, "P40Title", "T>t", "Tt"},
        {22, {{25, "P25Folder"}}, 25, "P25Path", "@/a>b", "@"},
        {28, {}, 74, "P74Port", "port", "25"},
        {29, {}, 76, "P76Address", "a;b@example.com", "ab@example.com"},
        {29, {}, 76, "P76Person", "A|B", "AB", {{"P76Address", "ab@example.com"}}},
        {29, {{75, "P75cc"}}, 81, "P81Address", "c;d@example.com", "cd@example.com"},
        {29, {{75, "P75Blind"}}, 82, "P82Person", "C;D", "CD", {{"P82Address", "cd@example.com"}}},
    };
    for (const Refusal& r : cases) {
        // Failures inside the loop are tagged with the case's function and field.
        SCOPED_TRACE("function " + std::to_string(r.function) + ", " + r.field);
        auto form = Open(r.function);
        // Makes the form the active window, so the focus it gives after the box shows in
        // QApplication::focusWidget.
        QApplication::setActiveWindow(form.get());
        if (!WalkTo(*form, r)) {
            ADD_FAILURE() << "page not reached: " << LastText();
            // A case that fails is skipped, so the remaining cases are still checked.
            continue;
        }
        // WalkTo stops on the target page before answering it, so that page's choices and answers
        // are applied here.
        Choose(*form, r.choices, r.page);
        testing::AnswerPage(*form, r.page, places);
        for (const auto& [other, text] : r.others) testing::TypeInto(*form, other, Expand(text));
        testing::TypeInto(*form, r.field, Expand(r.bad));
        // Only boxes from this Next are counted, and exactly one is required.
        calls.clear();
        testing::Next(*form);
        if (form->CurrentPage() != r.page || calls.size() != 1u) {
            ADD_FAILURE() << "not refused; now on page " << form->CurrentPage() << ", boxes " << calls.size();
            continue;
        }
        EXPECT_EQ(calls[0].caption, "Error");
        EXPECT_FALSE(calls[0].text.empty());
        // A character Windows-1252 has no byte for is named as it was typed.
        if (r.bad.find("\u0432") != std::string::npos) {
            EXPECT_EQ(calls[0].text,
                      "The character \"\u0432\" cannot be used in this entry.  Please correct.");
        }

        QWidget* field = form->Control<QWidget>(r.field);
        // Lets the focus change queued by the refusal take place before it is checked.
        QApplication::processEvents();
        EXPECT_TRUE(field->isVisible());
        EXPECT_TRUE(field->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), field)
            << calls[0].text << " / focus on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                            : "nothing");
        // Keys typed after the box reach the entry.
        if (auto* e = qobject_cast<QLineEdit*>(field)) e->end(false);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z);
        EXPECT_TRUE(TextOf(field).endsWith('z')) << TextOf(field).toStdString();

        testing::TypeInto(*form, r.field, Expand(r.good));
        calls.clear();
        const int before = form->CurrentIndex();
        testing::Next(*form);
        // A good entry must either move the form on or close it, as Next does on a page that
        // finishes the wizard.
        EXPECT_TRUE(!form->isVisible() || form->CurrentIndex() != before) << LastText();
        // Closes the form before the next case opens its own.
        form->reject();
    }
}

// The capture's window list starts with nothing chosen: Next says so until a title is picked.
TEST_F(PageRefusals, TheCaptureWindowListStartsWithNothingChosen) {
    desktop.AddWindow("Editor", 4242, "editor");
    desktop.AddWindow("Notes", 4243, "notes");
    auto form = Open(7);
    QApplication::setActiveWindow(form.get());
    // Only the function and the page of this case are used for the walk.
    ASSERT_TRUE(WalkTo(*form, {7, {}, 62, "P62ProgList", "", ""})) << LastText();
    auto* list = form->Control<QListWidget>("P62ProgList");
    ASSERT_GT(list->count(), 0);
    // With windows listed and none preselected, Next must report that no title was chosen and put
    // the focus on the list.
    EXPECT_TRUE(list->selectedItems().isEmpty());
    calls.clear();
    testing::Next(*form);
    EXPECT_EQ(form->CurrentPage(), 62);
    EXPECT_EQ(LastText(), "No window title has been selected.");
    EXPECT_EQ(QApplication::focusWidget(), list);
    testing::ClickRow(*form, "P62ProgList", 0);
    testing::Next(*form);
    EXPECT_NE(form->CurrentPage(), 62) << LastText();
}

// The report that came with the fault: an address typed with ">", the page left, then Finish.
TEST_F(PageRefusals, AWebAddressThatCannotBeStoredKeepsItsPage) {
    auto form = Open(5);
    QApplication::setActiveWindow(form.get());
    // The shared walk helper, not the fixture's WalkTo, brings function 5 to its address page.
    ASSERT_TRUE(testing::WalkTo(*form, 22));
    testing::TypeInto(*form, "P22URL", "www.a>b.org");
    testing::Next(*form);
    EXPECT_EQ(form->CurrentPage(), 22);
    EXPECT_EQ(LastText(),
              "The character \">\" cannot be used in this entry: it ends the command in the macro text.  "
              "Please correct.");
    EXPECT_EQ(QApplication::focusWidget(), form->Control<QWidget>("P22URL"));
}

}  // namespace
}  // namespace tessaro
