/*
 * Checks how an icon picked for a macro is placed in the Icons folder. The fixture starts a
 * QGuiApplication once and writes 32 by 32 single-colour icons into a pick folder with Qt's ico
 * writer. It also names an Icons folder that may not exist yet. ChooseIconFile checks the file and
 * copies it into Icons under a short name unless it already lies there. It reports the chosen name
 * and path, a warning or an error, and LoadIconGlyph loads the result.
 */
#include "editor/model/macro_forms/macro_icon.h"

#include <QGuiApplication>
#include <QImageWriter>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "tests/support/app_once.h"
#include "tests/support/temp_dir.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

class MacroIcon : public ::testing::Test {
protected:
    void SetUp() override {
        // Image reading and writing need a QGuiApplication, and EnsureApplicationOf lets every
        // test share one.
        EnsureApplicationOf<QGuiApplication>("macro_icon_test");
        fs::create_directories(root / "pick");
        icons = (root / "Icons").string();
    }
    std::string Icon(const std::string& name, QColor colour) {
        QImage img(32, 32, QImage::Format_ARGB32);
        img.fill(colour);
        const std::string p = (root / "pick" / name).string();
        QImageWriter w(QString::fromStdString(p), "ico");
        EXPECT_TRUE(w.write(img)) << w.errorString().toStdString();
        return p;
    }
    tessaro::testing::TempDir tmp_{"icon"};
    const fs::path root = tmp_.path();
    std::string icons;
};

// A name is kept only with up to eight characters, no spaces, and a single dot before the
// extension; otherwise ShortName83 returns an empty string.
TEST_F(MacroIcon, ShortNamesAreKeptAsTheyAre) {
    const std::pair<std::string, std::string> table[] = {
        {"pen.ico", "pen.ico"}, {"12345678.ICO", "12345678.ICO"}, {"123456789.ico", ""}, {"my pen.ico", ""},
        {"a.b.ico", ""},
    };
    for (const auto& [text, expected] : table) EXPECT_EQ(ShortName83(text), expected) << text;
    const IconChoice c = ChooseIconFile(Icon("pen.ico", Qt::red), icons);
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_EQ(c.iconName, "pen.ico");
    EXPECT_TRUE(fs::exists(fs::path(icons) / "pen.ico"));
    // The 32 by 32 image is loaded back as a 16 by 16 glyph.
    EXPECT_EQ(LoadIconGlyph(c.path)->size(), QSize(16, 16));
}

// A file already inside Icons is used in place under its own name, even a long one, with no
// warning. The folder still holds exactly its three files.
TEST_F(MacroIcon, AnIconOfTheFolderIsUsedAsItLies) {
    fs::create_directories(icons);
    fs::rename(Icon("blue.ico", Qt::blue), fs::path(icons) / "blue.ico");
    fs::rename(Icon("BLUE.ICO", Qt::red), fs::path(icons) / "BLUE.ICO");
    fs::rename(Icon("my pen.ico", Qt::green), fs::path(icons) / "my pen.ico");
    for (const char* name : {"blue.ico", "my pen.ico"}) {
        const IconChoice c = ChooseIconFile((fs::path(icons) / name).string(), icons);
        ASSERT_TRUE(c.ok) << c.error;
        EXPECT_EQ(c.iconName, name);
        EXPECT_EQ(c.path, (fs::path(icons) / name).string());
        EXPECT_TRUE(c.warning.empty()) << name;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(icons), {}), 3) << "nothing copied";
}

// A long name becomes its first six letters and digits with spaces dropped, then ~ and a number,
// at most twelve characters. Example: "A long icon name" gives Alongi~1. The same bytes reuse ~1,
// while different bytes under a similar name take ~2.
TEST_F(MacroIcon, LongNamesGetAFreeGeneratedName) {
    const IconChoice a = ChooseIconFile(Icon("A long icon name.ico", Qt::red), icons);
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.iconName, "Alongi~1.ico");
    EXPECT_LE(a.iconName.size(), 12u);
    const IconChoice again = ChooseIconFile((root / "pick" / "A long icon name.ico").string(), icons);
    EXPECT_EQ(again.iconName, "Alongi~1.ico") << "the same bytes reuse their copy";
    const IconChoice b = ChooseIconFile(Icon("A long icon nameB.ico", Qt::blue), icons);
    EXPECT_EQ(b.iconName, "Alongi~2.ico");
    EXPECT_TRUE(b.warning.empty());
}

// A same-named file in Icons with other bytes is kept unchanged. The choice still succeeds with
// kIconNameTaken, and its path leads to the kept red icon.
TEST_F(MacroIcon, ExistingNameIsNotOverwritten) {
    ASSERT_TRUE(ChooseIconFile(Icon("pen.ico", Qt::red), icons).ok);
    const auto before = fs::file_size(fs::path(icons) / "pen.ico");
    fs::create_directories(root / "other");
    const std::string green = Icon("x.ico", Qt::green);
    fs::rename(green, root / "other" / "pen.ico");
    const IconChoice c = ChooseIconFile((root / "other" / "pen.ico").string(), icons);
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.warning, kIconNameTaken);
    EXPECT_EQ(fs::file_size(fs::path(icons) / "pen.ico"), before);
    const QImage kept = LoadIconGlyph(c.path)->convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(QColor(kept.pixel(8, 8)), QColor(Qt::red));
}

// The .png is refused by its type without being read, since it was never written. A .ICO that
// cannot be decoded gives kIconNotOpened, and nothing is copied.
TEST_F(MacroIcon, WrongTypeAndBrokenIconsAreRefusedUncopied) {
    EXPECT_EQ(ChooseIconFile((root / "pick" / "pic.png").string(), icons).error, kInvalidIconType);
    const std::string broken = (root / "pick" / "BROKEN.ICO").string();
    std::ofstream(broken) << "not an icon at all";
    const IconChoice c = ChooseIconFile(broken, icons);
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.error, kIconNotOpened);
    EXPECT_FALSE(fs::exists(fs::path(icons) / "BROKEN.ICO"));
}

}  // namespace
}  // namespace tessaro
