/*
 * Tests that the settings loaders and savers move a TConfigRecord to and from TESRO.INI, which
 * sits in the directory named by TESSARO_WINDIR, with default paths under TESSARO_HOME. Each test
 * writes the file's text itself, runs a loader or a saver, and reads the text back, either raw or
 * through the profile API. Together the tests pin down the parsing and repair rules, how window
 * bounds are kept on the screen, and the encoding of stored paths. They also check that a save
 * writes only the keys its own record changed since it loaded, keeping hand edits, unknown keys
 * and order, and that a failed save is reported once. Message boxes are caught and answered OK.
 */
#include "foundation/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "foundation/strings.h"
#include "platform/cp1252.h"
#include "platform/fs_path.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using tessaro::TConfigRecord;

namespace {

// The fixture makes a fresh TConfigRecord and fresh directories for each test, and removes both
// variables afterwards so no later test reads this test's file.
class SettingsTest : public ::testing::Test {
protected:
    // A 1024 by 768 screen is the bound for every window-geometry expectation below.
    static constexpr win::ScreenSize kScreen{1024, 768};

    void SetUp() override {
        // This must come before any load, because the loaders and Stored resolve the bare name
        // TESRO.INI in this directory.
        UseWindowsDirectory(root_ / "win");
        setenv("TESSARO_HOME", (root_ / "home").c_str(), 1);
        record_ = std::make_unique<TConfigRecord>();
    }
    void TearDown() override {
        unsetenv("TESSARO_WINDIR");
        unsetenv("TESSARO_HOME");
    }
    // This is also called partway through a test to point later saves at a second, empty
    // directory.
    void UseWindowsDirectory(const fs::path& dir) {
        fs::create_directories(dir);
        setenv("TESSARO_WINDIR", dir.c_str(), 1);
        winDir_ = dir;
    }
    // Binary mode keeps the \r\n line ends exactly as written, so the byte-for-byte comparisons
    // are exact.
    void Put(const std::string& text) { std::ofstream(winDir_ / "TESRO.INI", std::ios::binary) << text; }
    std::string Slurp() const { return tessaro::testing::ReadText((winDir_ / "TESRO.INI").string()); }
    // This reads through the same profile API the program uses, so section and key matching follow
    // that API; "<absent>" tells a missing key apart from an empty value.
    std::string Stored(const char* section, const char* key) const {
        return win::GetPrivateProfileString(section, key, "<absent>", 300, "TESRO.INI");
    }
    // [section] keys in file order.
    std::vector<std::pair<std::string, std::vector<std::string>>> Layout() const {
        // Lines before the first section header, such as a leading comment, are not recorded. A
        // key is the text before '='.
        std::vector<std::pair<std::string, std::vector<std::string>>> out;
        std::istringstream in(Slurp());
        std::string line;
        while (std::getline(in, line)) {
            // The file uses \r\n line ends, but getline strips only the \n.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            // The substring drops the first and last characters, which are the brackets of a
            // header such as [Misc].
            if (line.front() == '[')
                out.push_back({line.substr(1, line.size() - 2), {}});
            else if (!out.empty())
                out.back().second.push_back(line.substr(0, line.find('=')));
        }
        return out;
    }
    std::string Home(const char* name) const { return (root_ / "home" / name).string(); }

    tessaro::testing::TempDir tmp_{"settings"};
    const fs::path root_ = tmp_.path();
    fs::path winDir_;
    std::unique_ptr<TConfigRecord> record_;
    // These are recorded in order, so tests can check both how many boxes appeared and which one
    // said what.
    std::vector<win::MessageBoxCall> calls;  // every box, answered with OK
    win::ScopedMessageBoxHandler handler{[this](const win::MessageBoxCall& call) {
        calls.push_back(call);
        return win::MbResult::Ok;
    }};
};

// Without a file every setting takes its default, reading writes nothing, and the file then
// saved is the golden one: every section and key in order, each with its default text.
TEST_F(SettingsTest, MissingFileGivesEveryDefaultAndSavesTheGoldenFile) {
    // Loading alone must not create the file; only the save that follows writes it.
    tessaro::LoadAllSettings(*record_, kScreen);
    EXPECT_FALSE(fs::exists(winDir_ / "TESRO.INI"));
    ASSERT_TRUE(tessaro::SaveAllSettings(*record_));
    std::string golden = tessaro::testing::ReadText(TESSARO_FOUNDATION_TESTS_DIR "/golden/TESRO.INI");
    ASSERT_FALSE(golden.empty());
    // The golden file holds %HOME% where the default paths go, and each occurrence is replaced
    // with this test's home directory before comparing.
    const std::string home = "%HOME%", homeDir = (root_ / "home").string();
    for (std::size_t at; (at = golden.find(home)) != std::string::npos;)
        golden.replace(at, home.size(), homeDir);
    EXPECT_EQ(Slurp(), golden);
}

// Leading and trailing blanks are ignored and case does not matter, for the value and also for
// section and key names. Any other text gives false. The record is reused, so each load must also
// set the flag back to false.
TEST_F(SettingsTest, FlagsAreTrueOnlyForYesInAnyCase) {
    for (const char* text : {"yes", "Yes", "YES", " yEs "}) {
        Put(std::string("[Misc]\r\nUse Tray=") + text + "\r\n");
        tessaro::LoadMiscSettings(*record_);
        EXPECT_TRUE(record_->UseTray) << text;
    }
    for (const char* text : {"1", "True", "Y", "yes please", ""}) {
        Put(std::string("[misc]\r\nuse tray=") + text + "\r\n");
        tessaro::LoadMiscSettings(*record_);
        EXPECT_FALSE(record_->UseTray) << text;
    }
}

TEST_F(SettingsTest, NumbersConvertTheirLeadingDigits) {
    // A leading blank is skipped, and then leading digits are read: " 2x" gives 2 and "abc" gives
    // 0. A $ prefix reads hex, so $1F gives 31.
    Put("[Capture]\nRelative To Screen= 2x\nSpeed=abc\n[EMail]\nSMTP Port=$1F\n[Network]\nSync Minutes=0\n");
    tessaro::LoadCaptureSettings(*record_);
    tessaro::LoadEMailSettings(*record_);
    tessaro::LoadNetworkSettings(*record_);
    EXPECT_EQ(record_->CapRelativeToScreen, 2);
    EXPECT_EQ(record_->CapSpeed, 0);
    EXPECT_EQ(record_->SMTPPort, 31);
    EXPECT_EQ(record_->SyncMinutes, 0);  // no range check
    // A value the saver did not change keeps the text the user wrote; only a changed value is
    // rewritten, in plain decimal.
    ASSERT_TRUE(tessaro::SaveEMailSettings(*record_));
    EXPECT_EQ(Stored("EMail", "SMTP Port"), "$1F");  // unchanged: kept as the user wrote it
    record_->SMTPPort = 32;
    ASSERT_TRUE(tessaro::SaveEMailSettings(*record_));
    EXPECT_EQ(Stored("EMail", "SMTP Port"), "32");  // written as plain decimal
}

// Values from 1 to 60, both ends included, are kept; 0, 61, negative numbers and values past 16
// bits all become the default 10.
TEST_F(SettingsTest, TimerSecondsOutsideOneToSixtyBecomesTen) {
    for (const auto& [text, expected] : std::vector<std::pair<std::string, int>>{
             {"0", 10}, {"61", 10}, {"60", 60}, {"1", 1}, {"-5", 10}, {"65537", 10}}) {
        Put("[Scheduler]\r\nTimer Seconds=" + text + "\r\n");
        tessaro::LoadSchedulerSettings(*record_);
        EXPECT_EQ(record_->TimerSeconds, expected) << text;
    }
}

// The result always has five digits. Text is cut to five, and missing digits are added in rising
// order. A repeated digit or any other character takes the smallest digit not yet used: in "11345"
// the second 1 becomes 2, and in "1x345" the x becomes 2.
TEST_F(SettingsTest, ActivationSortIsPaddedAndRepaired) {
    for (const auto& [text, expected] :
         std::vector<std::pair<std::string, std::string>>{{"123", "12345"},
                                                          {"1234", "12345"},
                                                          {"21354", "21354"},
                                                          {"213", "21345"},
                                                          {"2135499", "21354"},
                                                          {"11345", "12345"},
                                                          {"12", "12345"},
                                                          {"", "12345"},
                                                          {"1x345", "12345"}}) {
        Put("[Misc]\r\nActivation Sort=" + text + "\r\n");
        tessaro::LoadMiscSettings(*record_);
        EXPECT_EQ(record_->ActivationSort, expected) << text;
    }
}

TEST_F(SettingsTest, AnyActivationSortBecomesAPermutationKeepingItsFirstPlaces) {
    // Every five-digit value of 1..5: the result is a permutation, and every digit that was
    // there at its first occurrence keeps that place.
    for (int n = 0; n < 5 * 5 * 5 * 5 * 5; ++n) {
        std::string text;
        // The loop writes n in base 5, lowest digit first, with each digit mapped to '1' through
        // '5', so all 3125 five-character strings are covered.
        for (int i = 0, v = n; i < 5; ++i, v /= 5) text += static_cast<char>('1' + v % 5);
        Put("[Misc]\r\nActivation Sort=" + text + "\r\n");
        tessaro::LoadMiscSettings(*record_);
        const std::string got = record_->ActivationSort.str();
        ASSERT_TRUE(std::is_permutation(got.begin(), got.end(), std::string("12345").begin())) << text;
        // Only the first occurrence of a digit is checked, because later repeats are the places
        // the repair is allowed to fill.
        for (std::size_t i = 0; i < 5; ++i)
            if (text.find(text[i]) == i) {
                EXPECT_EQ(got[i], text[i]) << text;
            }
    }
}

TEST_F(SettingsTest, OtherSortOrdersAreCutAndMustBePermutations) {
    // Primary Sort is cut to three digits and Scope Sort to five. In the later cases, duplicates,
    // a digit out of range and a short value all end up as 123 and 12345.
    Put("[Misc]\r\nPrimary Sort=3124\r\nScope Sort=543219\r\n");
    tessaro::LoadMiscSettings(*record_);
    EXPECT_EQ(record_->PrimarySort, "312");
    EXPECT_EQ(record_->ScopeSort, "54321");
    Put("[Misc]\r\nPrimary Sort=113\r\nScope Sort=1234\r\n");
    tessaro::LoadMiscSettings(*record_);
    EXPECT_EQ(record_->PrimarySort, "123");
    EXPECT_EQ(record_->ScopeSort, "12345");
    Put("[Misc]\r\nPrimary Sort=19\r\nScope Sort=12346\r\n");
    tessaro::LoadMiscSettings(*record_);
    EXPECT_EQ(record_->PrimarySort, "123");
    EXPECT_EQ(record_->ScopeSort, "12345");
}

TEST_F(SettingsTest, CaseRuleMigration) {
    // The value under the key as spelled, "Case Sensative", decides the mode. Exactly "Yes" gives
    // 2, any other text (including "YES", "No" and "0") gives 3, and numbers other than 0 are kept
    // as they are.
    for (const auto& [text, expected] : std::vector<std::pair<std::string, int>>{
             {"Yes", 2}, {"YES", 3}, {"yes", 3}, {"No", 3}, {"0", 3}, {"1", 1}, {"2", 2}, {"7", 7}}) {
        Put("[Snipra]\r\nCase Sensative=" + text + "\r\n");
        tessaro::LoadSnipraSettings(*record_);
        EXPECT_EQ(record_->SnipraCaseMode, expected) << text;
    }
}

TEST_F(SettingsTest, WindowsAreForcedOnScreen) {
    // Width 100 and height 120 are raised to the minimum of 150. Left -700 + 150 is still off
    // screen, so it becomes 0, and Top 768 lies at the bottom edge, so it becomes 0. The script
    // page's default size is 606 by 446.
    Put("[Main Window]\r\nWidth=100\r\nHeight=120\r\nLeft=-700\r\nTop=768\r\n"
        "[Script Page]\r\nTop=-500\r\nLeft=-100\r\n");
    tessaro::LoadMainWindowSettings(*record_, kScreen);
    tessaro::LoadScriptPageSettings(*record_, kScreen);
    EXPECT_EQ(record_->MainWidth, 150);
    EXPECT_EQ(record_->MainHeight, 150);
    EXPECT_EQ(record_->MainLeft, 0);   // -700 + 150 <= 0
    EXPECT_EQ(record_->MainTop, 0);    // at the screen's bottom edge
    EXPECT_EQ(record_->ScriptTop, 0);  // -500 + 446 <= 0
    EXPECT_EQ(record_->ScriptHeight, 446);
    EXPECT_EQ(record_->ScriptLeft, -100);  // -100 + 606 still shows part of it

    // Here -700 + 620 is still off screen, so left goes to 0, while top 767 keeps one row on
    // screen and stays. The script page at left 1024 and at the largest int top and height also
    // comes back to 0.
    Put("[Main Window]\r\nWidth=620\r\nLeft=-700\r\nTop=767\r\n[Script "
        "Page]\r\nLeft=1024\r\nTop=2147483647\r\nHeight=2147483647\r\n");
    tessaro::LoadMainWindowSettings(*record_, kScreen);
    tessaro::LoadScriptPageSettings(*record_, kScreen);
    EXPECT_EQ(record_->MainLeft, 0);
    EXPECT_EQ(record_->MainTop, 767);
    EXPECT_EQ(record_->ScriptLeft, 0);
    EXPECT_EQ(record_->ScriptTop, 0);
    // With width 620, left -100 leaves 520 pixels visible, so it is kept.
    Put("[Main Window]\r\nWidth=620\r\nLeft=-100\r\n");
    tessaro::LoadMainWindowSettings(*record_, kScreen);
    EXPECT_EQ(record_->MainLeft, -100);
}

// Bounds from a larger screen or a damaged file come inside this screen, so the window
// and its menus stay reachable and the next save writes usable values.
TEST_F(SettingsTest, HostileGeometryIsBroughtInsideTheScreen) {
    // Sizes above the screen shrink to it, and then left -999999 + 1024 is off screen, so it
    // becomes 0. The category pane is capped at half the screen width (512) and column 1 at the
    // full width. Column 2 stays as written, and a negative column width is kept.
    Put("[Main Window]\r\nWidth=999999999\r\nHeight=99999\r\nLeft=-999999\r\nTop=10\r\n"
        "Category Width=99999999\r\nCol 1 Width=99999999\r\nCol 2 Width=200\r\nCol 3 Width=-5\r\n"
        "[Script Page]\r\nWidth=5000\r\nHeight=4000\r\nLeft=-4990\r\n");
    tessaro::LoadMainWindowSettings(*record_, kScreen);
    tessaro::LoadScriptPageSettings(*record_, kScreen);
    EXPECT_EQ(record_->MainWidth, kScreen.width);
    EXPECT_EQ(record_->MainHeight, kScreen.height);
    EXPECT_EQ(record_->MainLeft, 0);  // wholly off the screen once the width is the screen's
    EXPECT_EQ(record_->MainTop, 10);
    EXPECT_EQ(record_->CategoryWidth, kScreen.width / 2);
    EXPECT_EQ(record_->Col1Width, kScreen.width);
    EXPECT_EQ(record_->Col2Width, 200);
    EXPECT_EQ(record_->Col3Width, -5);  // the list shows its own width for these
    EXPECT_EQ(record_->ScriptWidth, kScreen.width);
    EXPECT_EQ(record_->ScriptHeight, kScreen.height);
    EXPECT_EQ(record_->ScriptLeft, 0);
}

TEST_F(SettingsTest, StringsAreCutToTheirFields) {
    // Each field keeps a fixed number of characters: 2 for prefix keys, 50 for the SMTP host, 19
    // and 249 for the two fields whose read size counts the terminator.
    Put("[Snipra]\r\nPrefix Keys=abc\r\n[EMail]\r\nSMTP Host=" + std::string(60, 'h') +
        "\r\n[Misc]\r\nIE5 Version=" + std::string(30, 'v') + "\r\nEMail Path=" + std::string(300, 'p') +
        "\r\n");
    tessaro::LoadSnipraSettings(*record_);
    tessaro::LoadEMailSettings(*record_);
    tessaro::LoadMiscSettings(*record_);
    EXPECT_EQ(record_->SnipraPrefixKeys, "ab");
    EXPECT_EQ(record_->SMTPHost, std::string(50, 'h'));
    EXPECT_EQ(record_->IE5Version, std::string(19, 'v'));  // read size 20 keeps 19
    EXPECT_EQ(record_->EMailPath, std::string(249, 'p'));  // read size 250 keeps 249
}

TEST_F(SettingsTest, CurrentFileMustExist) {
    // The file must exist and be a regular file. A folder or a missing path falls back to
    // TESRO.QTM in the home directory.
    fs::create_directories(root_ / "macros");
    const std::string file = (root_ / "macros" / "MINE.QTM").string();
    std::ofstream(file) << "x";
    Put("[Misc]\r\nCurrent File=" + file + "\r\n");
    tessaro::LoadCurrentFileSetting(*record_);
    EXPECT_EQ(record_->RecentFiles[0], file);
    Put("[Misc]\r\nCurrent File=" + (root_ / "macros").string() + "\r\n");  // a folder is no file
    tessaro::LoadCurrentFileSetting(*record_);
    EXPECT_EQ(record_->RecentFiles[0], Home("TESRO.QTM"));
    Put("[Misc]\r\nCurrent File=" + (root_ / "gone.QTM").string() + "\r\n");
    tessaro::LoadCurrentFileSetting(*record_);
    EXPECT_EQ(record_->RecentFiles[0], Home("TESRO.QTM"));
}

// A path Windows-1252 cannot spell is stored escaped and found again as the file system
// names it; one it can spell keeps its bytes in the file.
TEST_F(SettingsTest, PathsAreStoredSoThatEveryFolderIsFoundAgain) {
    // The home path holds characters that Windows-1252 has no byte for. The saved file must
    // contain no '?', so nothing was lost, and a second record loaded from it decodes to the same
    // folders.
    const fs::path home = root_ / "\u0418\u0432\u0430\u043D \u65E5\u672C" / "data";
    setenv("TESSARO_HOME", home.c_str(), 1);
    tessaro::LoadAllSettings(*record_, kScreen);
    EXPECT_EQ(win::FsPath::FromStored(record_->RecentFiles[0].str()).Os(), (home / "TESRO.QTM").string());
    EXPECT_EQ(win::FsPath::FromStored(record_->EMailLogPath.str()).Os(), (home / "MAILLOG.TXT").string());
    ASSERT_TRUE(tessaro::SaveAllSettings(*record_));
    EXPECT_EQ(Slurp().find('?'), std::string::npos) << Slurp();
    TConfigRecord again;
    tessaro::LoadAllSettings(again, kScreen);
    EXPECT_EQ(again.EMailPath, record_->EMailPath);
    EXPECT_EQ(win::FsPath::FromStored(again.EMailPath.str()).Os(), (home / "TESMAIL.TXT").string());

    // A Windows-1252 path in the file: its bytes stay, and it names the file it names.
    const std::string mine = (root_ / "B\u00FCcher.QTM").string();
    // The file is created under its UTF-8 name, and then Current File is set in the text to the
    // Windows-1252 byte spelling of that name. Loading has to find the file, and saving must leave
    // the text byte for byte as it was.
    std::ofstream(mine) << "x";
    std::string text = Slurp();
    const std::string key = "Current File=";
    const std::size_t at = text.find(key) + key.size();
    text.replace(at, text.find("\r\n", at) - at,
                 root_.string() +
                     "/B\xFC"
                     "cher.QTM");
    Put(text);
    TConfigRecord c;
    tessaro::LoadAllSettings(c, kScreen);
    EXPECT_EQ(win::FsPath::FromStored(c.RecentFiles[0].str()).Os(), mine);
    ASSERT_TRUE(tessaro::SaveAllSettings(c));
    EXPECT_EQ(Slurp(), text);
}

// A default whose stored form the settings cannot keep whole is never stored cut: the
// field stays empty, a path the user set stays, and the user is told why.
TEST_F(SettingsTest, DefaultPathTooLongForTheSettingsIsNotStoredCut) {
    // Each of the 36 characters takes 7 bytes in stored form, which is 252 bytes before the folder
    // and file name, too long for the path fields. Defaults that would not fit are left empty and
    // each one raises a box. The EMail Path the user set stays, and raises no box.
    std::string cjk;  // 3 bytes on the file system, 7 as the settings keep it
    for (int i = 0; i < 36; ++i) cjk += "\u65E5";
    const fs::path home = root_ / cjk;
    setenv("TESSARO_HOME", home.c_str(), 1);
    Put("[Misc]\r\nEMail Path=/mine/TESMAIL.TXT\r\n");
    tessaro::LoadAllSettings(*record_, kScreen);
    EXPECT_EQ(record_->EMailPath, "/mine/TESMAIL.TXT");
    EXPECT_TRUE(record_->EMailLogPath.empty());
    EXPECT_TRUE(record_->RecentFiles[0].empty());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[0].text.find(home.string() + "/MAILLOG.TXT is too long for the settings"),
              std::string::npos)
        << calls[0].text;
    EXPECT_NE(calls[1].text.find("/TESRO.QTM"), std::string::npos) << calls[1].text;
}

TEST_F(SettingsTest, SaveKeepsForeignKeysAndStoredOrder) {
    // Only [Capture] is saved. The key it does not know stays where it was, keys the file lacks
    // are added after the ones present, and the leading comment and the [Other] section are left
    // untouched.
    Put("; hand edited\r\n[Capture]\r\nSpeed=2\r\nMy Own=keep\r\nKeys=No\r\n\r\n[Other]\r\nx=1\r\n");
    tessaro::LoadCaptureSettings(*record_);
    EXPECT_EQ(record_->CapSpeed, 2);
    EXPECT_FALSE(record_->CapKeys);
    ASSERT_TRUE(tessaro::SaveCaptureSettings(*record_));
    const auto layout = Layout();
    ASSERT_EQ(layout.size(), 2u);
    const std::vector<std::string> capture = {
        "Speed", "My Own",      "Keys",   "Double Alt",  "Mouse", "Relative To Screen",
        "Time",  "Clicks Only", "Prompt", "Window Size", "Global"};
    EXPECT_EQ(layout[0].second, capture);
    EXPECT_EQ(Stored("Other", "x"), "1");
    EXPECT_EQ(Slurp().rfind("; hand edited\r\n", 0), 0u);
}

// Every stored field set away from its default, with the text kinds at full length.
void FillNonDefaults(TConfigRecord& c, const std::string& currentFile) {
    // Every stored field is set away from its default. Text fields are filled to full length, and
    // the values include Windows-1252 bytes, the largest sync minutes and a negative font color,
    // so a round trip would show any key that is lost or altered.
    c.LastDateFormat = 3;
    c.LastTimeFormat = -2;
    c.SuppressZerosInDate = false;
    c.SuppressZerosInTime = false;
    c.ShowDate = true;
    c.UseTray = false;
    c.StartEditor = false;
    c.SoundOff = true;
    c.AutoHooks = true;
    c.DisableScreenSaver = false;
    c.FirstUse = false;
    c.EMailPath = "/mail/list \xE9.txt";
    c.EMailLogPath = "/mail/log.txt";
    c.KeepLog = true;
    c.NetworkMode = true;
    c.AutoSync = false;
    c.SyncMinutes = 65535;
    c.BypassWizardScreen = true;
    c.UseWaveFile = true;
    c.WaveFileWait = true;
    c.WaveFile = "/sounds/ding.wav";
    c.TimerSeconds = 59;
    c.RecentFiles[0] = currentFile;
    for (std::size_t i = 1; i <= 5; ++i) c.RecentFiles[i] = "/recent/" + std::to_string(i) + ".QTM";
    c.SortHeader = false;
    c.PrimarySort = "321";
    c.ActivationSort = "54321";
    c.ScopeSort = "24135";
    c.PrintListFont = {"Courier New", 9, 255, true, false, false, false};
    c.MainWidth = 800;
    c.MainHeight = 600;
    c.MainLeft = 10;
    c.MainTop = 20;
    c.CategoryWidth = 99;
    c.Col1Width = 1;
    c.Col2Width = 2;
    c.Col3Width = 3;
    c.UseSpeed = false;
    c.ShowIcons = false;
    c.ShowCategory = true;
    c.ScriptWidth = 700;
    c.ScriptHeight = 500;
    c.ScriptLeft = -100;
    c.ScriptTop = 300;
    c.InsertMethod = 1;
    c.GridTitleFont = {"Tahoma", 14, -2147483643, true, true, true, true};
    c.GridFont = {"Verdana", 8, 16777215, false, true, false, true};
    c.CapDoubleAlt = false;
    c.CapKeys = false;
    c.CapMouse = false;
    c.CapTime = false;
    c.CapPrompt = false;
    c.CapRelativeToScreen = 3;
    c.CapClicksOnly = false;
    c.CapWindowSize = false;
    c.CapGlobal = false;
    c.CapSpeed = 4;
    c.SMTPHost = std::string(50, 's');
    c.SMTPPort = 587;
    c.EMailName = "Ren\xE9";
    c.EMailAddress = "rene@example.org";
    c.AttachmentEncoding = 1;
    c.SystemMenu = 0;
    c.SnipraSolitaryUsage = true;
    c.SnipraCaseMode = 1;
    c.SnipraUsePunctuation = true;
    c.SnipraRetypeSuffix = false;
    c.SnipraNoRemove = true;
    c.SnipraUseSuffix = true;
    c.SnipraPrefixKeys = ";;";
    c.IE5Server = "server";
    c.IE5TypeLib = "typelib";
    c.IE5Version = "5.50.4134.0600";
}

TEST_F(SettingsTest, WrittenFileReadsBackIdentically) {
    // The current file has to exist, or the loader would swap in the default path and the round
    // trip would differ.
    const std::string current = Home("CURRENT.QTM");
    fs::create_directories(root_ / "home");
    std::ofstream(current) << "x";
    FillNonDefaults(*record_, current);
    ASSERT_TRUE(tessaro::SaveAllSettings(*record_));
    const std::string first = Slurp();

    TConfigRecord reread;
    tessaro::LoadAllSettings(reread, kScreen);
    // A negative color has to come back unchanged. The font's StrikeOut and the separate flag must
    // both be restored from the one stored key.
    EXPECT_EQ(reread.GridTitleFont.Color, -2147483643);
    EXPECT_TRUE(reread.GridTitleFont.StrikeOut && reread.GridTitleStrikeout);
    EXPECT_EQ(reread.EMailName, "Ren\xE9");
    EXPECT_EQ(reread.SyncMinutes, 65535);
    EXPECT_EQ(reread.RecentFiles[0], current);

    // Saving the reread record into an empty second directory writes every key from scratch, so
    // matching text means no value changed on the way.
    UseWindowsDirectory(root_ / "win2");
    ASSERT_TRUE(tessaro::SaveAllSettings(reread));
    EXPECT_EQ(Slurp(), first);  // every value came back as it was written
}

// Two records on one file, as the player and the editor hold them: each loaded everything
// at its start, and each saves on its own.
TEST_F(SettingsTest, EachProgramWritesBackOnlyWhatItChangedAndNeverRollsBackTheOther) {
    {
        TConfigRecord first;
        tessaro::LoadAllSettings(first, kScreen);
        ASSERT_TRUE(tessaro::SaveAllSettings(first));  // a complete file, as after a first run
    }
    // Both records load the same complete file. Each one remembers what it loaded, so its saves
    // write only the fields it changed since then.
    TConfigRecord player, editor;
    tessaro::LoadAllSettings(player, kScreen);
    tessaro::LoadAllSettings(editor, kScreen);

    // The player's command line switches, saved at its start.
    player.UseTray = false;
    player.SyncMinutes = 45;
    ASSERT_TRUE(tessaro::SaveMiscSettings(player));
    ASSERT_TRUE(tessaro::SaveNetworkSettings(player));

    // The editor's window, fonts and script editor bounds, saved when it closes.
    editor.MainWidth = 901;
    editor.MainLeft = 33;
    editor.GridFont.Name = "Tahoma";
    editor.GridTitleFont.Bold = true;
    editor.ScriptWidth = 700;
    editor.InsertMethod = 1;
    // This sits in [Misc] beside the player's changed Use Tray, and the editor's save must write
    // Show Date without putting back the Use Tray it loaded.
    editor.ShowDate = true;  // a [Misc] key beside the player's switches
    ASSERT_TRUE(tessaro::SaveAllSettings(editor));
    const std::string afterEditor = Slurp();

    // The player ends with nothing of its own changed since: the file stays as it is.
    ASSERT_TRUE(tessaro::SaveAllSettings(player));
    EXPECT_EQ(Slurp(), afterEditor);

    TConfigRecord reread;
    tessaro::LoadAllSettings(reread, kScreen);
    EXPECT_EQ(reread.MainWidth, 901);
    EXPECT_EQ(reread.MainLeft, 33);
    EXPECT_EQ(reread.GridFont.Name, "Tahoma");
    EXPECT_TRUE(reread.GridTitleFont.Bold);
    EXPECT_EQ(reread.ScriptWidth, 700);
    EXPECT_EQ(reread.InsertMethod, 1);
    EXPECT_TRUE(reread.ShowDate);
    EXPECT_FALSE(reread.UseTray);  // the editor loaded "Yes" but never changed it
    EXPECT_EQ(reread.SyncMinutes, 45);

    // A later change of either program is written, and only that.
    player.UseTray = true;
    ASSERT_TRUE(tessaro::SaveAllSettings(player));
    EXPECT_EQ(Stored("Misc", "Use Tray"), "Yes");
    EXPECT_EQ(Stored("Main Window", "Width"), "901");
    EXPECT_EQ(Stored("Misc", "Show Date"), "Yes");
    EXPECT_EQ(Stored("Grid Font", "Font Name"), "Tahoma");
}

TEST_F(SettingsTest, ASaveWithoutAChangeLeavesTheFileByteForByte) {
    // Saving the defaults first gives a complete file to edit by hand.
    tessaro::LoadAllSettings(*record_, kScreen);
    ASSERT_TRUE(tessaro::SaveAllSettings(*record_));
    // Hand-edited: blanks around the equals sign, another spelling of a key, values that
    // the loaders repair (a narrow window, a sort order that is no permutation).
    std::string text = Slurp();
    const auto replace = [&](const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    // Each edit must survive a save. A loader repairs width 100 to 150, and "1135" becomes
    // "12354": the second 1 takes 2 and the missing 4 is added. A prefix "abc" is cut to "ab" in
    // the record. None of these repairs counts as a change.
    replace("Use Tray=Yes", "use tray = yes");
    replace("[Main Window]\r\nWidth=620", "[Main Window]\r\nWidth=100");
    replace("Activation Sort=12345", "Activation Sort=1135");
    replace("Prefix Keys=", "Prefix Keys=abc");
    Put(text);

    TConfigRecord c;
    tessaro::LoadAllSettings(c, kScreen);
    EXPECT_EQ(c.MainWidth, 150);
    EXPECT_EQ(c.ActivationSort, "12354");
    ASSERT_TRUE(tessaro::SaveAllSettings(c));
    EXPECT_EQ(Slurp(), text);
    // Saving single sections that hold the repaired keys must also leave the file alone.
    ASSERT_TRUE(tessaro::SaveMiscSettings(c));
    ASSERT_TRUE(tessaro::SaveMainWindowSettings(c));
    ASSERT_TRUE(tessaro::SaveSnipraSettings(c));
    EXPECT_EQ(Slurp(), text);

    // A section reloaded on the other program's notice counts as read, not as a change.
    win::WritePrivateProfileStrings("Capture", {{"Speed", "3"}}, "TESRO.INI");
    tessaro::LoadCaptureSettings(c);
    const std::string reloaded = Slurp();
    ASSERT_TRUE(tessaro::SaveAllSettings(c));
    EXPECT_EQ(Slurp(), reloaded);
}

TEST_F(SettingsTest, KeysTheFileLacksAreAddedButWhatTheOtherProgramWroteStays) {
    // With no file, every field holds its default and counts as unchanged.
    tessaro::LoadAllSettings(*record_, kScreen);  // no file yet: every default
    // The other program writes its window while this one runs.
    ASSERT_TRUE(win::WritePrivateProfileStrings("Main Window", {{"Width", "901"}}, "TESRO.INI"));
    // Keys the file lacks are filled in with their defaults, so all 11 sections are there again.
    // The width the other program wrote is kept, because this record never changed it.
    ASSERT_TRUE(tessaro::SaveAllSettings(*record_));
    EXPECT_EQ(Stored("Main Window", "Width"), "901");
    EXPECT_EQ(Stored("Main Window", "Height"), "460");  // the file is complete again
    EXPECT_EQ(Stored("Script Page", "Insert Method"), "3");
    EXPECT_EQ(Layout().size(), 11u);
}

TEST_F(SettingsTest, FontStyleReachesTheFileAndFlagsRebuildTheStyle) {
    tessaro::LoadAllSettings(*record_, kScreen);
    // The saver rebuilds the separate Bold, Strikeout and Italic flags from the font's style. The
    // print list font is saved without an Underline key.
    record_->GridFont.Bold = true;  // as a font dialog would change it
    record_->GridFont.StrikeOut = true;
    record_->PrintListFont.Italic = true;
    ASSERT_TRUE(tessaro::SaveGridFontSettings(*record_));
    ASSERT_TRUE(tessaro::SavePrintListFontSettings(*record_));
    EXPECT_TRUE(record_->GridBold && record_->GridStrikeout && record_->PrintListItalic);
    EXPECT_EQ(Stored("Grid Font", "Bold"), "Yes");
    EXPECT_EQ(Stored("Grid Font", "Strikeout"), "Yes");
    EXPECT_EQ(Stored("Grid Font", "Italic"), "No");
    EXPECT_EQ(Stored("Print List Font", "Italic"), "Yes");
    EXPECT_EQ(Stored("Print List Font", "Underline"), "<absent>");

    // Absent keys give false, and the font name keeps 149 characters. A size that is not a number
    // reads as 0.
    Put("[Grid Title Font]\r\nUnderline=yes\r\nFont Name=" + std::string(200, 'f') + "\r\nSize=x\r\n");
    tessaro::LoadGridTitleFontSettings(*record_);
    EXPECT_TRUE(record_->GridTitleFont.Underline);
    EXPECT_FALSE(record_->GridTitleFont.Bold);
    EXPECT_EQ(record_->GridTitleFont.Name, std::string(149, 'f'));
    EXPECT_EQ(record_->GridTitleFont.Size, 0);
}

TEST_F(SettingsTest, UnwritableFileIsReportedOnce) {
    // No file can be created under /proc/self, so every save fails.
    setenv("TESSARO_WINDIR", "/proc/self/tessaro-no-such-dir", 1);  // nobody can create files there
    tessaro::LoadAllSettings(*record_, kScreen);
    EXPECT_FALSE(tessaro::SaveAllSettings(*record_));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].caption, "Error");
    EXPECT_NE(calls[0].text.find("TESRO.INI"), std::string::npos);
    // Each failing save call puts up its own box, so two calls give two boxes.
    EXPECT_FALSE(tessaro::SaveEMailSettings(*record_));
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SettingsTest, SavingAllTriesEverySectionAndNamesTheFailuresOnce) {
    tessaro::LoadAllSettings(*record_, kScreen);
    // A value that cannot be one line of the file fails its section only.
    record_->RecentFiles[2] = std::string("a\nb");
    record_->RecentFiles[0] = std::string("c\rd");
    record_->SMTPPort = 2525;
    EXPECT_FALSE(tessaro::SaveAllSettings(*record_));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].caption, "Error");
    EXPECT_NE(calls[0].text.find("(section [Misc])"), std::string::npos) << calls[0].text;
    std::vector<std::string> sections;
    for (const auto& [section, keys] : Layout()) sections.push_back(section);
    EXPECT_EQ(sections,
              (std::vector<std::string>{"Capture", "Snipra", "Grid Title Font", "Grid Font", "Main Window",
                                        "Script Page", "Network", "Print List Font", "Scheduler", "EMail"}));
    EXPECT_EQ(Stored("EMail", "SMTP Port"), "2525");

    record_->RecentFiles[2] = std::string("ok");
    record_->SMTPHost = std::string("x\ny");
    calls.clear();
    // A single box names every section that failed, and the line from the earlier fix is stored.
    EXPECT_FALSE(tessaro::SaveAllSettings(*record_));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].text.find("(sections [Misc], [EMail])"), std::string::npos) << calls[0].text;
    EXPECT_EQ(Stored("Misc", "Last File 2"), "ok");
}

TEST_F(SettingsTest, ReadOnlyFileIsReportedAndLeftAsItIs) {
    Put("[Misc]\r\nUse Tray=No\r\n");
    const fs::path file = winDir_ / "TESRO.INI";
    // The file is read-only for everyone. The loader still reads it, but both saves fail, each
    // with its own box.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto inode = [&] {
        struct stat st {};
        ::stat(file.c_str(), &st);
        return st.st_ino;
    };
    const auto before = inode();
    tessaro::LoadAllSettings(*record_, kScreen);
    EXPECT_FALSE(record_->UseTray);
    EXPECT_FALSE(tessaro::SaveAllSettings(*record_));
    EXPECT_FALSE(tessaro::SaveNetworkSettings(*record_));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].caption, "Error");
    EXPECT_NE(calls[0].text.find("TESRO.INI"), std::string::npos);
    EXPECT_EQ(Slurp(), "[Misc]\r\nUse Tray=No\r\n");
    // The same inode and mode show that the file was neither replaced by a new one nor made
    // writable.
    EXPECT_EQ(inode(), before);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// A FIFO, or a link to a device, in the settings file's place: the start's saves are one
// write and one box, which names the sections and says what is there; nothing is opened
// that could wait or be written through.
TEST_F(SettingsTest, AFifoOrADeviceAsTheFileIsToldOnceWithWhatItIs) {
    // Each case puts a FIFO or a symlink to /dev/null where the file should be. One save covering
    // three sections gives one box that names [Misc] and [Network], the two whose keys changed
    // since load, and the kind of file found. The FIFO or link is still in place afterwards, so
    // the save neither replaced it nor wrote through it.
    const fs::path file = winDir_ / "TESRO.INI";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"fifo", "it is a named pipe, not a regular file"}, {"device", "it is a device, not a regular file"}};
    for (const auto& [kind, cause] : cases) {
        SCOPED_TRACE(kind);
        fs::remove(file);
        if (kind == "fifo")
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        else
            fs::create_symlink("/dev/null", file);
        calls.clear();
        tessaro::LoadAllSettings(*record_, kScreen);
        record_->SyncMinutes = 45;
        EXPECT_FALSE(tessaro::SaveCurrentFileMiscAndNetworkSettings(*record_));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].caption, "Error");
        EXPECT_EQ(calls[0].text, "The settings could not be saved to " + file.string() +
                                     " (sections [Misc], [Network]): " + cause + ".");
        EXPECT_EQ(fs::symlink_status(file).type(),
                  kind == "fifo" ? fs::file_type::fifo : fs::file_type::symlink);
    }
}

}  // namespace
