/*
 * Tests how macro records are imported and exported. Export renumbers popup-menu item lists to
 * their places among the exported records, and it refuses to write over the open macro file or its
 * companions. Import reads the own record format and two foreign byte layouts into entries. A
 * damaged file is refused whole, hot key clashes and capacity bring warnings, and each chosen
 * entry is converted into a record. Foreign records are assembled with Bytes at fixed offsets and
 * own records are taken as their raw bytes. Items decodes a menu's item list so results can be
 * compared as numbers.
 */
#include "editor/model/tools/macro_exchange.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <sstream>

#include "macro/macro_file.h"

#include "protocol/glob_data.h"
#include "protocol/hotkey_names.h"
#include "tests/support/macro_fixtures.h"
#include "tests/support/unpacked.h"

namespace tessaro {
namespace {

using testing::PopupMenuMacro;
using testing::TestMacro;

// Foreign records are built byte by byte at the offsets their formats fix, apart from
// the reader's own tables.
struct Bytes {
    // The record image starts zero-filled, so every offset that is not set reads as zero.
    std::string b;
    explicit Bytes(std::size_t size) : b(size, '\0') {}
    // Writes one byte and returns *this so calls can be chained, as Lindrel does.
    Bytes& u8(std::size_t at, int v) {
        b[at] = static_cast<char>(v);
        return *this;
    }
    // Little-endian: 0xBEEF puts 0xEF at at and 0xBE at at+1.
    Bytes& u16(std::size_t at, int v) { return u8(at, v & 0xff).u8(at + 1, v >> 8); }
    // A length-prefixed string: the length byte goes at at and the characters follow from at+1, so
    // "Notepad" at 51 fills bytes 51 to 58.
    Bytes& str(std::size_t at, const std::string& s) {
        u8(at, static_cast<int>(s.size()));
        std::memcpy(b.data() + at + 1, s.data(), s.size());
        return *this;
    }
    // Raw text with no length byte, ended only by the zeros already in the buffer.
    Bytes& text(std::size_t at, const std::string& s) {
        std::memcpy(b.data() + at, s.data(), s.size());
        return *this;
    }
};

// Builds a 5141-byte record. The conversion test below reads its offsets back: name at 0, scope
// text at 51, activation at 82, scope at 84, enabled at 86 and wrap flag at 87. The 16-bit value
// that returns as Reserved98 is at 88, the text at 90, and the schedule fields run from 5091 to
// 5111.
Bytes Lindrel(const std::string& name, int activation, int scope, const std::string& text,
              bool clip = false) {
    Bytes r(5141);
    r.str(0, name).str(51, "Notepad").u16(82, activation).u16(84, scope).u8(86, 1).u8(87, clip ? 1 : 0);
    r.u16(88, 0xBEEF).text(90, text).u16(5091, 4).u8(5093, 1).u8(5099, 1).u8(5100, 9).u8(5101, 30);
    r.u8(5102, 7).u8(5103, 14).u8(5104, 5).u16(5105, 45).u8(5107, 3).u16(5108, 2031).u8(5110, 1).u8(5111, 0);
    return r;
}

// Builds a 3039-byte record: the abbreviation is length-prefixed at 3, the value that becomes
// Reserved98 is at 15, the text at 17 and the wrap flag at 3018.
Bytes Snipra(const std::string& abbreviation, const std::string& text, bool clip) {
    Bytes r(3039);
    r.str(3, abbreviation).u8(14, 1).u16(15, 0x1234).text(17, text).u8(3018, clip ? 1 : 0);
    return r;
}

// Decodes a menu list: a little-endian count in the first two bytes of MacroText, then that many
// 16-bit item numbers; bytes 02 00 03 00 01 00 give {3, 1}.
std::vector<int> Items(const TMacroRecord& m) {
    std::vector<int> out;
    const auto* t = reinterpret_cast<const unsigned char*>(m.MacroText);
    for (int i = 0; i < (t[0] | t[1] << 8); ++i) out.push_back(t[2 + 2 * i] | t[3 + 2 * i] << 8);
    return out;
}

// The record's in-memory bytes, which the own format reads as one record each.
std::string Raw(const TMacroRecord& m) { return std::string(reinterpret_cast<const char*>(&m), sizeof m); }

// Passes the bytes as a stream, so the reader sees exactly what a file of them would hold.
ImportSource Read(ImportKind kind, const std::string& bytes) {
    std::istringstream in(bytes);
    return ReadImportSource(kind, in);
}

TEST(MacroExport, PopupItemsPointAtTheirPlacesAmongTheExportedMacros) {
    TMacroRecord menu = PopupMenuMacro("menu", 5, false, {4, 9, 2});
    menu.MacroText[40] = 'x';  // bytes after the list are left as they were
    // Item numbers become 1-based places in the export list {2, 5, 4, 7}: 4 is third and becomes
    // 3, 2 is first and becomes 1, and 9 is absent and dropped, leaving a count of 2.
    RenumberForExport(menu, {2, 5, 4, 7});
    EXPECT_EQ(Items(menu), (std::vector<int>{3, 1}));
    EXPECT_EQ(menu.MacroText[6], 2);  // the third old item is still there, unused
    EXPECT_EQ(menu.MacroText[40], 'x');

    TMacroRecord none = PopupMenuMacro("menu", 5, false, {4, 9});
    // When no listed item is exported, the count becomes zero.
    RenumberForExport(none, {1});
    EXPECT_TRUE(Items(none).empty());

    TMacroRecord plain = TestMacro("p", 5, scGlobal);
    SetMacroText(plain, "abc");
    // A record that is not a popup menu keeps its text untouched.
    RenumberForExport(plain, {1});
    EXPECT_EQ(GetMacroText(plain), "abc");
}

TEST(MacroExport, ListColumnsNameTheActivationAndScope) {
    EXPECT_EQ(ActivationCaption(acNone, "x"), "None");
    EXPECT_EQ(ActivationCaption(acWindowTitle, ""), "Window Title");
    EXPECT_EQ(ActivationCaption(acScheduled, ""), "Timed Macro");
    EXPECT_EQ(ActivationCaption(acAbbreviation, "brb"), "brb");
    // Any other code counts as a hot key and takes its caption from HotKeyNames.
    EXPECT_EQ(ActivationCaption(5, ""), HotKeyNames(5));
    EXPECT_EQ(ScopeCaption(scGlobal, "x"), "GLOBAL");
    EXPECT_EQ(ScopeCaption(scPopupMenu, "x"), "POPUP MENU");
    // A window scope shows its scope text cut to 20 characters.
    EXPECT_EQ(ScopeCaption(scWindow, "123456789012345678901234"), "12345678901234567890");
}

TEST(MacroExport, TheOpenMacroFileAndItsCompanionsAreNeverWrittenOver) {
    const std::string dir = ::testing::TempDir();
    const std::string file = dir + "/work.QTM";
    // The open file is refused whether it is named directly, through a ./ detour, or as a file
    // with the same stem and the extension QTC, MAS or QTS; only another name passes.
    EXPECT_FALSE(RefuseOpenMacroFile(win::FsPath::FromOs(file), win::FsPath::FromOs(file)).empty());
    EXPECT_FALSE(
        RefuseOpenMacroFile(win::FsPath::FromOs(dir + "/./work.QTM"), win::FsPath::FromOs(file)).empty());
    EXPECT_FALSE(
        RefuseOpenMacroFile(win::FsPath::FromOs(dir + "/work.QTC"), win::FsPath::FromOs(file)).empty());
    EXPECT_FALSE(
        RefuseOpenMacroFile(win::FsPath::FromOs(dir + "/work.MAS"), win::FsPath::FromOs(file)).empty());
    EXPECT_FALSE(
        RefuseOpenMacroFile(win::FsPath::FromOs(dir + "/work.QTS"), win::FsPath::FromOs(file)).empty());
    EXPECT_TRUE(
        RefuseOpenMacroFile(win::FsPath::FromOs(dir + "/export.QTM"), win::FsPath::FromOs(file)).empty());
}

TEST(MacroImport, KindFollowsTheExtensionInAnyCase) {
    // The extension is matched without regard to case; a bare "snp" with no dot does not count as
    // an extension.
    EXPECT_EQ(ImportKindOf("/a/b.qtm"), ImportKind::Macro);
    EXPECT_EQ(ImportKindOf("x.Ld2"), ImportKind::Lindrel);
    EXPECT_EQ(ImportKindOf("x.SNP"), ImportKind::Snipra);
    EXPECT_EQ(ImportKindOf("x.txt"), ImportKind::Unknown);
    EXPECT_EQ(ImportKindOf("snp"), ImportKind::Unknown);
    // An unknown kind yields an error rather than an empty list.
    EXPECT_FALSE(Read(ImportKind::Unknown, "").Error.empty());
}

TEST(MacroImport, ListsEveryRecordButSystemMacrosKeepingSourceNumbers) {
    // The system macro in the middle is left out, yet "b" keeps 2, its place in the file, which
    // later conversion uses to refer back to records.
    const std::string file = Raw(TestMacro("a", 3, scGlobal)) + Raw(TestMacro("sys", 0, scSystem)) +
                             Raw(TestMacro("b", acScheduled, scWindow));
    const ImportSource src = Read(ImportKind::Macro, file);
    ASSERT_TRUE(src.Error.empty()) << src.Error;
    ASSERT_EQ(src.Entries.size(), 2u);
    EXPECT_EQ(src.Entries[1].Name, "b");
    EXPECT_EQ(src.Entries[1].SourceRecord, 2);

    // The foreign layout follows the same rule: "x" is system-scoped and skipped, "y" keeps source
    // number 1, and its scope text comes from offset 51.
    const ImportSource lin =
        Read(ImportKind::Lindrel, Lindrel("x", 4, scSystem, "t").b + Lindrel("y", 4, scWindow, "t").b);
    ASSERT_EQ(lin.Entries.size(), 1u);
    EXPECT_EQ(lin.Entries[0].Name, "y");
    EXPECT_EQ(lin.Entries[0].SourceRecord, 1);
    EXPECT_EQ(lin.Entries[0].ScopeText, "Notepad");

    // A foreign abbreviation record is listed as a global abbreviation macro, whatever its own
    // bytes hold.
    const ImportSource snp = Read(ImportKind::Snipra, Snipra("brb", "be right back", false).b);
    ASSERT_EQ(snp.Entries.size(), 1u);
    EXPECT_EQ(snp.Entries[0].Abbreviation, "brb");
    EXPECT_EQ(Unpacked(snp.Entries[0].ActivationCode), acAbbreviation);
    EXPECT_EQ(Unpacked(snp.Entries[0].Scope), scGlobal);
}

TEST(MacroImport, PastFiveHundredListedRecordsTheRestIsIgnored) {
    std::string file;
    // With 510 valid records the reader lists 500 and reports no error.
    for (int i = 0; i < 510; ++i) file += Snipra("a" + std::to_string(i % 100), "t", false).b;
    const ImportSource src = Read(ImportKind::Snipra, file);
    EXPECT_TRUE(src.Error.empty());
    EXPECT_EQ(src.Entries.size(), 500u);
}

TEST(MacroImport, ADamagedFileIsRefusedWholeNamingTheRecord) {
    const std::string good = Raw(TestMacro("a", 3, scGlobal));
    TMacroRecord badScope = TestMacro("b", 3, 9);
    TMacroRecord badCode = TestMacro("c", 9999, scGlobal);
    std::string longName = Raw(TestMacro("d", 3, scGlobal));
    longName[0] = static_cast<char>(51);
    TMacroRecord bigMenu = PopupMenuMacro("menu", 5, false, {});
    bigMenu.MacroText[0] = static_cast<char>(0xff);
    bigMenu.MacroText[1] = static_cast<char>(0xff);
    // Each bad second record fails a different check: scope 9, activation 9999, a name length byte
    // of 51, or a menu count of 0xffff. One bad record empties the whole list, and the error names
    // it as record 2, counting from one.
    for (const std::string& second : {Raw(badScope), Raw(badCode), longName, Raw(bigMenu)}) {
        const ImportSource src = Read(ImportKind::Macro, good + second);
        EXPECT_TRUE(src.Entries.empty());
        EXPECT_NE(src.Error.find("record 2"), std::string::npos) << src.Error;
    }
    // A trailing 100 bytes do not make up a record, so the file is refused for not holding whole
    // records.
    const ImportSource cut = Read(ImportKind::Macro, good + good.substr(0, 100));
    EXPECT_TRUE(cut.Entries.empty());
    EXPECT_NE(cut.Error.find("whole records"), std::string::npos);

    // In the foreign layouts, a length byte of 31 at the scope text or of 11 at the abbreviation
    // is refused.
    Bytes badLen = Lindrel("x", 4, scGlobal, "t");
    badLen.u8(51, 31);
    EXPECT_FALSE(Read(ImportKind::Lindrel, badLen.b).Error.empty());
    Bytes badAbbr = Snipra("x", "t", false);
    badAbbr.u8(3, 11);
    EXPECT_FALSE(Read(ImportKind::Snipra, badAbbr.b).Error.empty());
}

TEST(MacroImport, GlobalHotKeysInUseAreWarnedOncePerMacroAndDeselected) {
    const ImportSource src =
        Read(ImportKind::Macro, Raw(TestMacro("a", 3, scGlobal)) + Raw(TestMacro("b", 3, scWindow)) +
                                    Raw(PopupMenuMacro("menu", 5, false, {})) +
                                    Raw(TestMacro("t", acScheduled, scGlobal)));
    std::vector<bool> selected(4, true);
    // The codes already in use are 3, 3, 5 and the scheduled code. Global "a" on 3 meets 3 twice
    // and gets two warnings, and the popup menu on 5 gets one more. "b" is window-scoped and "t"
    // is timed, so both stay selected.
    const auto warnings = ImportHotKeyConflicts(src.Entries, selected, {3, 3, 5, acScheduled});
    ASSERT_EQ(warnings.size(), 3u);  // two for "a", one for the popup menu on code 5
    EXPECT_EQ(warnings[0], "A Global Hot Key for " + HotKeyNames(3) +
                               " already exists.  This macro will not be imported.");
    EXPECT_EQ(selected, (std::vector<bool>{false, true, false, true}));
}

TEST(MacroImport, CapacityNamesTheExcess) {
    // 490 plus 10 fits; 495 plus 10 is 505, and the warning names the 5 over 500.
    EXPECT_EQ(ImportCapacityWarning(490, 10), "");
    EXPECT_EQ(
        ImportCapacityWarning(495, 10),
        "The maximum capacity of macros per file will be exceeded. The last 5 macros selected will not be "
        "imported.");
}

TEST(MacroImport, OwnFormatKeepsTheRecordButRenumbersMenusAndDropsTheCategory) {
    // Source records: 0 "a", 1 menu of items 1 and 3 and 4, 2 "b", 3 "c".
    TMacroRecord menu = PopupMenuMacro("menu", 5, true, {1, 3, 4});
    TMacroRecord a = TestMacro("a", 3);
    // Both records carry category 7, and the converted records read 0.
    a.CategoryId = menu.CategoryId = 7;
    const std::string file = Raw(a) + Raw(menu) + Raw(TestMacro("b", 4)) + Raw(TestMacro("c", 6));
    const ImportSource src = Read(ImportKind::Macro, file);
    // Rows 0, 1 and 2 selected (source records 0, 1, 2); "c" is not imported.
    const std::vector<int> selectedSources = {0, 1, 2};
    // With base 497 the first selected row becomes 498. The last argument is the modification time
    // written into the record, as the Lindrel test shows with 45000.5.
    const ImportedMacro out = ConvertForImport(ImportKind::Macro, src.Entries[1], selectedSources, 497, 1.0);
    // The menu was built with true as its third argument, and ShowsInTray comes out true.
    EXPECT_TRUE(out.ShowsInTray);
    // Item 1 is the first selected row: 498; item 3 the third: 500 (kept); item 4: dropped.
    EXPECT_EQ(Items(out.Record), (std::vector<int>{498, 500}));
    EXPECT_EQ(Unpacked(out.Record.CategoryId), 0);
    const ImportedMacro plain = ConvertForImport(ImportKind::Macro, src.Entries[0], selectedSources, 0, 1.0);
    EXPECT_EQ(plain.Record.Nickname.view(), "a");
    EXPECT_EQ(Unpacked(plain.Record.CategoryId), 0);

    // Order matters: with sources {1, 2, 0} and base 498, item 3 (source 2) is second and becomes
    // 500. Item 1 (source 0) is third and would be 501, past 500, so it is dropped like the
    // unselected item 4.
    const ImportedMacro late = ConvertForImport(ImportKind::Macro, src.Entries[1], {1, 2, 0}, 498, 1.0);
    EXPECT_EQ(Items(late.Record), (std::vector<int>{500}));  // item 1 (source 0) would be 501
}

TEST(MacroImport, LindrelRecordsConvertFieldByField) {
    const ImportSource src = Read(ImportKind::Lindrel, Lindrel("Mail", 12, scProgram, "hello").b);
    // Each field comes from its offset in Lindrel above. The converter sets the icon to MAIN, the
    // category to 0 and the abbreviation settings to 3 and 1, and the time passed here becomes
    // LastModified.
    const TMacroRecord r = ConvertForImport(ImportKind::Lindrel, src.Entries[0], {0}, 0, 45000.5).Record;
    EXPECT_EQ(r.Nickname.view(), "Mail");
    EXPECT_EQ(r.ScopeText.view(), "Notepad");
    EXPECT_EQ(Unpacked(r.ActivationCode), 12);
    EXPECT_EQ(Unpacked(r.Scope), scProgram);
    EXPECT_EQ(r.Enabled, 1);
    EXPECT_EQ(Unpacked(r.Reserved98), 0xBEEF);
    EXPECT_EQ(GetMacroText(r), "hello");
    EXPECT_EQ(r.IconName.view(), "MAIN");
    EXPECT_EQ(Unpacked(r.ScheduleType), 4);
    EXPECT_EQ(r.ScheduleDays[0], 1);
    EXPECT_EQ(r.ScheduleDays[6], 1);
    EXPECT_EQ(r.ScheduleHour, 9);
    EXPECT_EQ(r.ScheduleMinute, 30);
    EXPECT_EQ(r.ScheduleMonth, 7);
    EXPECT_EQ(r.ScheduleDay, 14);
    EXPECT_EQ(r.MinutePastHour, 5);
    EXPECT_EQ(Unpacked(r.IntervalMinutes), 45);
    EXPECT_EQ(r.ScheduleWeekDay, 3);
    EXPECT_EQ(Unpacked(r.ScheduleYear), 2031);
    EXPECT_EQ(r.SchedulePM, 1);
    EXPECT_EQ(r.TopmostOnly, 0);
    EXPECT_EQ(Unpacked(r.LastModified), 45000.5);
    EXPECT_EQ(Unpacked(r.CategoryId), 0);
    EXPECT_EQ(Unpacked(r.AbbrevCase), 3);
    EXPECT_EQ(Unpacked(r.AbbrevErase), 1);
}

TEST(MacroImport, LindrelLaunchShorthandBecomesLaunchCommands) {
    // A launch shorthand keeps the path after the digit, and a <PARAM> part becomes a <CHDIR:>
    // placed before it; the wrap flag has no effect on launch text.
    EXPECT_EQ(ConvertLindrelText("<LAUNCH>1/usr/bin/gedit", false), "<LAUNCH:/usr/bin/gedit>");
    EXPECT_EQ(ConvertLindrelText("<LAUNCH>1/usr/bin/gedit<PARAM>/home/me", true),
              "<CHDIR:/home/me><LAUNCH:/usr/bin/gedit>");
    // With the wrap flag set, plain text is wrapped in clipboard markers; without it, the text is
    // left as is.
    EXPECT_EQ(ConvertLindrelText("plain", true), "<BEGCLIP>plain<ENDCLIP><CLIPP>");
    EXPECT_EQ(ConvertLindrelText("plain", false), "plain");
}

TEST(MacroImport, SnipraRecordsBecomeGlobalAbbreviationMacros) {
    const ImportSource src = Read(ImportKind::Snipra, Snipra("brb", "be right back", true).b);
    // The schedule fields and TopmostOnly come from the converter, since the source bytes leave
    // them zero.
    const TMacroRecord r = ConvertForImport(ImportKind::Snipra, src.Entries[0], {0}, 0, 1.0).Record;
    EXPECT_EQ(r.Abbreviation.view(), "brb");
    EXPECT_EQ(Unpacked(r.ActivationCode), acAbbreviation);
    EXPECT_EQ(Unpacked(r.Scope), scGlobal);
    EXPECT_EQ(Unpacked(r.Reserved98), 0x1234);
    EXPECT_EQ(GetMacroText(r), "<BEGCLIP>be right back<ENDCLIP><CLIPP>");
    EXPECT_EQ(Unpacked(r.ScheduleType), 1);
    EXPECT_EQ(r.ScheduleMonth, 1);
    EXPECT_EQ(Unpacked(r.ScheduleYear), 1998);
    EXPECT_EQ(r.MinutePastHour, 15);
    EXPECT_EQ(r.TopmostOnly, 1);

    // Without an abbreviation it would fire on every delimiter.
    const ImportSource empty = Read(ImportKind::Snipra, Snipra("", "x", false).b);
    EXPECT_EQ(
        Unpacked(ConvertForImport(ImportKind::Snipra, empty.Entries[0], {0}, 0, 1.0).Record.ActivationCode),
        acNone);
}

TEST(MacroImport, ATooLongWrappedTextKeepsItsWrappingAndWarns) {
    // Wrapping adds 25 characters (9 + 9 + 7), so 4990 would become 5015; the text is cut to 4975
    // so the stored 5000 still opens and closes with the markers.
    const std::string text(4990, 'x');
    const ImportSource src = Read(ImportKind::Lindrel, Lindrel("long", 4, scGlobal, text, true).b);
    const ImportedMacro out = ConvertForImport(ImportKind::Lindrel, src.Entries[0], {0}, 0, 1.0);
    const std::string stored = GetMacroText(out.Record);
    EXPECT_EQ(stored.size(), 5000u);
    EXPECT_TRUE(stored.starts_with("<BEGCLIP>xxx"));
    EXPECT_TRUE(stored.ends_with("x<ENDCLIP><CLIPP>"));
    EXPECT_FALSE(out.Warning.empty());
    const ImportSource shortOne = Read(ImportKind::Lindrel, Lindrel("s", 4, scGlobal, "abc", true).b);
    // A short wrapped text fits and brings no warning.
    EXPECT_TRUE(ConvertForImport(ImportKind::Lindrel, shortOne.Entries[0], {0}, 0, 1.0).Warning.empty());
}

}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {

TEST(MacroExport, WritesTheChosenRecordsInOrderAndNeverTheOpenFile) {
    const std::string dir = ::testing::TempDir() + "/export_test";
    std::filesystem::create_directories(dir);
    const std::string file = dir + "/work.QTM";
    std::filesystem::remove(file);
    // Builds a real macro file holding "a", a menu of items 1 and 3, and "c".
    ASSERT_TRUE(CreateEmptyMacroFile(win::FsPath::FromOs(file)).ok());
    const std::vector<TMacroRecord> macros = {
        TestMacro("a", 3, scGlobal), PopupMenuMacro("menu", 5, false, {1, 3}), TestMacro("c", 4, scGlobal)};
    for (const TMacroRecord& m : macros)
        ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(file), -1, m).ok());

    const std::string target = dir + "/out.QTM";
    // Records 3 and 2 are exported in that order. In the menu, item 3 ("c") is now first and
    // becomes 1, while item 1 ("a") is dropped.
    EXPECT_EQ(ExportMacros(win::FsPath::FromOs(file), {3, 2}, win::FsPath::FromOs(target)), "");
    std::vector<TMacroRecord> back;
    ASSERT_TRUE(ReadMacroRecords(win::FsPath::FromOs(target), 10, back).ok());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].Nickname.view(), "c");
    EXPECT_EQ(Items(back[1]), (std::vector<int>{1}));  // "a" was not exported

    const auto before = std::filesystem::file_size(file);
    // Exporting onto the open file itself fails and leaves its size unchanged.
    EXPECT_FALSE(ExportMacros(win::FsPath::FromOs(file), {1}, win::FsPath::FromOs(file)).empty());
    EXPECT_EQ(std::filesystem::file_size(file), before);
    // A target in a folder that does not exist fails with the creation message.
    EXPECT_NE(ExportMacros(win::FsPath::FromOs(file), {1}, win::FsPath::FromOs(dir + "/missing/out.QTM"))
                  .find("Unable to create export file."),
              std::string::npos);
    // A FIFO chosen as the export file is refused and left a FIFO.
    const std::string fifo = dir + "/pipe.QTM";
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The error names the file's type, and the following check shows the pipe was not replaced by
    // a regular file.
    EXPECT_EQ(ExportMacros(win::FsPath::FromOs(file), {1}, win::FsPath::FromOs(fifo)),
              "Unable to create export file.  The file " + fifo +
                  " could not be written: it is a named pipe, not a regular file.");
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    std::filesystem::remove(fifo);
}

}  // namespace
}  // namespace tessaro
