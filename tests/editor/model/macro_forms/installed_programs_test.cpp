/*
 * Checks the scan of desktop entry files that lists installed programs with their display names.
 * The XdgScan fixture builds a private tree with a user data home, two system data dirs, and a bin
 * folder on the path holding four empty scripts. It points an XdgPlaces at that tree, so each test
 * only writes entry files. ScanInstalledPrograms walks the applications folders and returns name
 * and program rows, in name order in every expected list here. InstalledPrograms caches one scan,
 * and ExecProgram extracts the program from an Exec line.
 */
#include "editor/model/macro_forms/installed_programs.h"
#include "tests/support/temp_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <utility>

namespace tessaro {
namespace {

namespace fs = std::filesystem;

class XdgScan : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* d : {"home/applications", "sys1/applications", "sys2/applications", "bin"})
            fs::create_directories(root / d);
        // A program must be found on places.path, so these four names are the only programs a scan
        // can resolve.
        for (const char* exe : {"editor", "viewer", "player", "shell"}) Exe(exe);
        places.dataHome = (root / "home").string();
        places.dataDirs = {(root / "sys1").string(), (root / "sys2").string()};
        places.path = {(root / "bin").string()};
    }
    void Exe(const std::string& name) { testing::WriteScript((root / "bin" / name).string(), ""); }
    void Entry(const std::string& where, const std::string& body) {
        const fs::path p = root / where;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << body;
    }
    // extra is appended after the Exec line, for keys such as Hidden, NoDisplay, TryExec or
    // localised names.
    static std::string App(const std::string& name, const std::string& exec, const std::string& extra = "") {
        return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\n" + extra;
    }
    tessaro::testing::TempDir tmp_{"xdg"};
    const fs::path root = tmp_.path();
    XdgPlaces places;
};

// The only rows kept come from .desktop files with Type=Application in the [Desktop Entry] group,
// not Hidden or NoDisplay. Each also needs a program that is found, and a TryExec, if present,
// that is found. Field codes, an env prefix with assignments, and quotes are removed. A quoted
// absolute path reduces to its base name, viewer.
TEST_F(XdgScan, VisibleApplicationsWithTheirPrograms) {
    Entry("sys1/applications/editor.desktop", App("Text Editor", "editor %F"));
    Entry("sys1/applications/hidden.desktop", App("Hidden", "viewer", "Hidden=true\n"));
    Entry("sys1/applications/nodisplay.desktop", App("NoDisplay", "viewer", "NoDisplay=true\n"));
    Entry("sys1/applications/link.desktop", "[Desktop Entry]\nType=Link\nName=Site\nURL=http://x\n");
    Entry("sys1/applications/missing.desktop", App("Gone", "notinstalled"));
    Entry("sys1/applications/tryexec.desktop", App("Try", "viewer", "TryExec=notthere\n"));
    Entry("sys1/applications/quoted.desktop",
          App("Quoted", "\"" + (root / "bin/viewer").string() + "\" --x"));
    Entry("sys1/applications/env.desktop", App("Env", "env LANG=C FOO=1 player --y %u"));
    Entry("sys1/applications/notes.txt", App("Not an entry", "viewer"));
    Entry("sys1/applications/other-group.desktop", "[Other]\nType=Application\nName=X\nExec=shell\n");
    const std::vector<InstalledProgram> rows = ScanInstalledPrograms(places);
    const std::vector<InstalledProgram> expected = {
        {"Env", "player"}, {"Quoted", "viewer"}, {"Text Editor", "editor"}};
    EXPECT_EQ(rows, expected);
}

// An entry's ID is its path under applications with slashes turned into dashes, so
// sub/viewer.desktop and sub-viewer.desktop clash. The home folder beats sys1, and sys1 beats
// sys2. Rows equal ignoring case appear once, and here the sys1 spelling "Shell" is kept.
TEST_F(XdgScan, UserEntriesShadowSystemOnesAndRowsAreUnique) {
    Entry("sys1/applications/editor.desktop", App("System Editor", "editor"));
    Entry("home/applications/editor.desktop", App("My Editor", "editor"));
    Entry("sys2/applications/sub/viewer.desktop", App("Viewer", "viewer"));
    Entry("sys1/applications/sub-viewer.desktop",
          App("Viewer First", "viewer"));  // same ID "sub-viewer.desktop"
    Entry("sys1/applications/a.desktop", App("Shell", "shell"));
    Entry("sys2/applications/b.desktop", App("shell", "shell"));  // same row ignoring case
    const std::vector<InstalledProgram> rows = ScanInstalledPrograms(places);
    const std::vector<InstalledProgram> expected = {
        {"My Editor", "editor"}, {"Shell", "shell"}, {"Viewer First", "viewer"}};
    EXPECT_EQ(rows, expected);
}

// de_AT.UTF-8 matches Name[de_AT]. de_DE.UTF-8@euro has no de_DE key and falls back to Name[de]. C
// uses the plain Name.
TEST_F(XdgScan, LocalisedNames) {
    Entry("sys1/applications/e.desktop",
          App("Editor", "editor", "Name[de]=Bearbeiter\nName[de_AT]=Editor AT\nName[fr]=Editeur\n"));
    places.locale = "de_AT.UTF-8";
    EXPECT_EQ(ScanInstalledPrograms(places).at(0).name, "Editor AT");
    places.locale = "de_DE.UTF-8@euro";
    EXPECT_EQ(ScanInstalledPrograms(places).at(0).name, "Bearbeiter");
    places.locale = "C";
    EXPECT_EQ(ScanInstalledPrograms(places).at(0).name, "Editor");
}

// Each of these is skipped without stopping the scan: an embedded NUL, an entry of about 400 KB,
// non-text bytes, and a missing Exec. So are a directory link back to an ancestor, a dangling link
// and a FIFO. The scan still returns, and only the good entry remains.
TEST_F(XdgScan, BrokenBinaryHugeEntriesAndLoopsAreSkipped) {
    Entry("sys1/applications/ok.desktop", App("Fine", "editor"));
    std::string binary = App("Binary", "viewer");
    binary.insert(20, 1, '\0');
    Entry("sys1/applications/bin.desktop", binary);
    Entry("sys1/applications/huge.desktop", App("Huge", "viewer", std::string(400000, '#')));
    Entry("sys1/applications/garbage.desktop",
          "\x7f"
          "ELF\x01\x02");
    Entry("sys1/applications/noexec.desktop", "[Desktop Entry]\nType=Application\nName=NoExec\n");
    fs::create_directory_symlink(root / "sys1/applications", root / "sys1/applications/loop");
    fs::create_directory_symlink(root / "sys2", root / "sys2/applications/up");
    fs::create_symlink(root / "sys1/applications/dangling-target",
                       root / "sys1/applications/dangling.desktop");
    ASSERT_EQ(::mkfifo((root / "sys1/applications/fifo.desktop").c_str(), 0600), 0);
    const std::vector<InstalledProgram> rows = ScanInstalledPrograms(places);
    const std::vector<InstalledProgram> expected = {{"Fine", "editor"}};
    EXPECT_EQ(rows, expected);
}

// Loaded stays false until the first Get scans. A later Get returns the first list even after a
// new entry is written.
TEST_F(XdgScan, ScannedOncePerRun) {
    Entry("sys1/applications/ok.desktop", App("Fine", "editor"));
    InstalledPrograms list(places);
    EXPECT_FALSE(list.Loaded());
    EXPECT_EQ(list.Get().size(), 1u);
    Entry("sys1/applications/new.desktop", App("New", "viewer"));
    EXPECT_EQ(list.Get().size(), 1u) << "the second picker shows the first scan";
    EXPECT_TRUE(list.Loaded());
}

// ExecProgram unquotes the first word. It skips an env prefix with options such as -u X and
// VAR=value words, even when a value is quoted. An empty line or a bare env gives an empty string.
TEST(ExecProgram, FirstWordUnquotedWithoutEnvOrFieldCodes) {
    const std::pair<std::string, std::string> table[] = {
        {"gedit %U", "gedit"},
        {"\"/opt/My App/run\" --flag", "/opt/My App/run"},
        {"env A=1 B=\"x y\" tool -v", "tool"},
        {"/usr/bin/env -u X A=1 tool", "tool"},
        {"\"a\\\"b\"", "a\"b"},
        {"", ""},
        {"env", ""},
    };
    for (const auto& [text, expected] : table) EXPECT_EQ(ExecProgram(text), expected) << text;
}

}  // namespace
}  // namespace tessaro
