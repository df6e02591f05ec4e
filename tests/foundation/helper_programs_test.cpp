// The helpers outside the programs are found beside them, started with their parameters,
// and a missing one is said in one box.
#include "foundation/helper_programs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "tests/support/qt_core_app.h"
#include "tests/support/stand_in_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_for.h"
#include "tests/support/box_lines.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temp folder, and every message box appears as one line in boxes while the
// fixture lives.
struct HelperPrograms : ::testing::Test {
    HelperPrograms() { EnsureCoreApplication(); }
    testing::TempDir dir;
    std::vector<std::string> boxes;
    win::ScopedMessageBoxHandler handler = testing::BoxesAsLines(boxes);
};

TEST_F(HelperPrograms, TheMouseLocatorStartsFromBesideTheProgramsWithItsParameter) {
    EXPECT_EQ(MouseLocatorPath(dir.path()), dir.file("ptrfind"));
    testing::WriteScript(dir.file("ptrfind"), "echo \"$@\" > '" + dir.file("args") + "'");
    EXPECT_TRUE(StartMouseLocator(dir.path()));
    EXPECT_EQ(testing::FirstLineWithin(dir.file("args")), "QJX");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(HelperPrograms, AMissingOrUnrunnableLocatorIsSaidOnce) {
    EXPECT_FALSE(StartMouseLocator(dir.path()));
    // A file that exists but cannot be run is reported the same way as a missing one, so the same
    // line appears twice.
    std::ofstream(dir.file("ptrfind")) << "not a program\n";  // present but not executable
    fs::permissions(dir.file("ptrfind"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(StartMouseLocator(dir.path()));
    const std::string said = "Error: The mouse locator " + dir.file("ptrfind") + " could not be found.";
    EXPECT_EQ(boxes, (std::vector<std::string>{said, said}));
}

TEST_F(HelperPrograms, TheHomePageIsTheReadmeBesideThePrograms) {
    const std::string programs = dir.file("my programs");
    fs::create_directories(programs);
    // The space in the folder name is percent-encoded in the file address.
    EXPECT_EQ(HomePageAddress(programs), "file://" + dir.path() + "/my%20programs/README.md");

    // With no README yet, opening fails and raises exactly one box.
    EXPECT_FALSE(OpenHomePage(programs));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Error: The home page " + programs + "/README.md could not be found.");

    std::ofstream(programs + "/README.md") << "# Tessaro\n";
    {
        const testing::StandInProgram opener(dir.file("bin"), "xdg-open",
                                             "echo \"$1\" > '" + dir.file("opened") + "'");
        EXPECT_TRUE(OpenHomePage(programs));
    }
    EXPECT_EQ(testing::FirstLineWithin(dir.file("opened")), HomePageAddress(programs));
    EXPECT_EQ(boxes.size(), 1u);
}

}  // namespace
}  // namespace tessaro
