// Network drives: the result texts, drive and share names, and the commands played through
// the interpreter on in-memory shares (the real service is tested in network_shares_test).
#include "player/commands/network_drives.h"

#include <gtest/gtest.h>

#include "foundation/strings.h"
#include "platform/sim/sim_network_shares.h"
#include "player/commands/files_drives_dialup.h"
#include "tests/player/commands/recording_status.h"
#include "tests/player/engine/interpreter_doubles.h"

namespace tessaro {
namespace {

using testing::Rig;

// What the user reads for each answer of the share service, mapping and unmapping: the
// classic number and the message it is shown with; a number without a message of its own
// is shown as unknown with that number.
TEST(NetworkDriveTexts, EveryServiceAnswerReachesTheUserAsItsNumberAndMessage) {
    using S = win::ShareStatus;
    // Each row pairs one service status with the number the mapping helper and the unmapping
    // helper give for it. The two can differ: BadName gives 67 when mapping but 1208 when
    // unmapping, so both directions are checked separately.
    struct Row {
        S status;
        int map, unmap;
        const char *mapText, *unmapText;
    };
    const Row table[] = {
        {S::Ok, 0, 0, "Drive mapped succesfully.", "Drive succesfully unmapped."},
        {S::AccessDenied, 5, 5, "Map Failed.  Access to the nework device was denied.",
         "Unmap Failed.  Unknown Error #5"},
        {S::BadName, 67, 1208, "Map Failed.  The specified networkd device was invalid.",
         "Unmap Failed.  Unknown Error #1208"},
        {S::WrongPassword, 86, 1208, "Map Failed.  The specified password was invalid.",
         "Unmap Failed.  Unknown Error #1208"},
        {S::NoService, 1222, 1222, "Map Failed.  No network exists.", "Unmap Failed.  Unknown Error #1222"},
        {S::NotMounted, 1208, 2250, "Map Failed.  Unknown Error #1208",
         "Unmap Failed.  Drive is not currently connected to a nework device."},
        {S::Busy, 1208, 2401, "Map Failed.  Unknown Error #1208",
         "Unmap Failed.  There are open files on the network device and the \"Force\" option was not "
         "used."},
        {S::Failed, 1208, 1208, "Map Failed.  Unknown Error #1208", "Unmap Failed.  Unknown Error #1208"},
    };
    for (const Row& row : table) {
        // Tags any failure with the status as an integer, so a mismatch names its row.
        SCOPED_TRACE(static_cast<int>(row.status));
        EXPECT_EQ(MapResult(row.status), row.map);
        EXPECT_EQ(UnmapResult(row.status), row.unmap);
        // The texts are looked up from the number alone, so a number that has no message of its
        // own, such as 1208 from NotMounted when mapping, must come out as unknown with that
        // number.
        EXPECT_EQ(MapResultText(MapResult(row.status)), row.mapText);
        EXPECT_EQ(UnmapResultText(UnmapResult(row.status)), row.unmapText);
    }
}

TEST(NetworkDriveNames, LettersAndShares) {
    // DriveLetter takes exactly a letter and a colon and upper-cases the letter, so "z:" gives
    // 'Z'.
    EXPECT_EQ(DriveLetter("A:"), 'A');
    EXPECT_EQ(DriveLetter("z:"), 'Z');
    // A digit, a missing colon, two letters, anything after the colon, a lone colon, the empty
    // string and a non-ASCII byte are all rejected.
    for (const char* bad : {"1:", "X", "XY", "X:\\", ":", "", "\xC4:"})
        EXPECT_EQ(DriveLetter(bad), std::nullopt) << bad;

    // ShareUri drops the leading double backslash and turns the remaining backslashes into
    // slashes.
    EXPECT_EQ(ShareUri("\\\\srv\\share"), "smb://srv/share");
    // A trailing backslash is dropped and a blank is percent-encoded, so "sub dir\\" becomes
    // "sub%20dir".
    EXPECT_EQ(ShareUri("\\\\127.0.0.2\\share\\sub dir\\"), "smb://127.0.0.2/share/sub%20dir");
    EXPECT_EQ(ShareUri("\\\\srv\\Caf\xE9"), "smb://srv/Caf%C3%A9");  // Windows-1252 in, UTF-8 out
    // '#' and '?' are encoded so they stay part of the path instead of starting a URI fragment or
    // query.
    EXPECT_EQ(ShareUri("\\\\srv\\a#b?c"), "smb://srv/a%23b%3Fc");
    // Rejected are an empty string, a server without a share, a single or missing leading
    // backslash, an empty server name and an empty segment inside the path.
    for (const char* bad :
         {"", "\\\\srv", "\\\\srv\\", "\\srv\\share", "srv\\share", "\\\\\\share", "\\\\srv\\\\x"})
        EXPECT_EQ(ShareUri(bad), std::nullopt) << bad;
}

// Registers the files, drives and dial-up family on three in-memory shares, so that macros played
// through rig_ reach the network drive commands.
class NetworkDriveCommands : public ::testing::Test {
protected:
    void SetUp() override {
        shares_.shares["smb://srv/share"] = {"joe", "s3cret"};
        shares_.shares["smb://srv/other"] = {"joe", "s3cret"};
        // Both open shares take the same credentials. The flagged third share refuses access, as
        // the last map in the first test below expects.
        shares_.shares["smb://srv/closed"] = {"joe", "s3cret", true};
        rig_.families.Register(CommandFamilyId::FilesDrivesDialUp,
                               std::make_unique<FilesDrivesDialUpCommands>(status_, shares_));
    }
    // The macro form of a password.
    static std::string Stored(const std::string& plain) { return SwapPasswordChars(plain); }
    // Builds an NWC token: the flags follow the tag, then NAME and PASS subtokens, then the
    // letter, colon and UNC path. Map("S", "X:\\\\srv\\share") puts "S" right after "NWC".
    std::string Map(const std::string& flags, const std::string& target,
                    const std::string& password = "s3cret") {
        return "<NWC" + flags + ":<NAME:joe><PASS:" + Stored(password) + ">" + target + ">";
    }
    // The messages shown since the last call.
    std::vector<std::string> Messages() {
        std::vector<std::string> out = rig_.windows.Shown();
        // Clearing after reading means each check sees only the messages of the Play calls since
        // the previous check.
        rig_.windows.messages.clear();
        return out;
    }
    RecordingStatus status_;
    win::sim::SimNetworkShares shares_;
    Rig rig_;
};

TEST_F(NetworkDriveCommands, MapShowsTheResultAndTheMacroGoesOn) {
    // The S flag shows the result. The text after the token comes back from Play, which shows the
    // macro carried on after the command.
    EXPECT_EQ(rig_.Play(Map("S", "X:\\\\srv\\share") + "on"), "on");
    // Each shown message is its caption and its text joined by a bar. The caption names the letter
    // and the path as given.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Map X: to \\\\srv\\share|Drive mapped succesfully."}));
    EXPECT_TRUE(shares_.mounted.contains("smb://srv/share"));

    // X: is still mapped from above, so even the P form fails. "1:" is not a letter, "Q:" has no
    // path, "nothing" is not a share and "closed" refuses access.
    rig_.Play(Map("PS", "X:\\\\srv\\other") + Map("S", "y:\\\\srv\\share", "wrong") +
              Map("S", "1:\\\\srv\\share") + Map("S", "Q:") + Map("S", "Q:\\\\srv\\nothing") +
              Map("S", "Q:\\\\srv\\closed"));
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{
                  "Map X: to \\\\srv\\other|Map Failed.  Drive was already assigned to a nework device.",
                  // The share is mounted already, but not for a wrong password.
                  "Map y: to \\\\srv\\share|Drive mapped succesfully.",
                  "Map 1: to \\\\srv\\share|Map Failed.  The specified drive was invalid.",
                  "Map Q: to |Map Failed.  The specified networkd device was invalid.",
                  "Map Q: to \\\\srv\\nothing|Map Failed.  The specified networkd device was invalid.",
                  "Map Q: to \\\\srv\\closed|Map Failed.  Access to the nework device was denied.",
              }));
    // Once the share is no longer mounted, the password is actually checked, so the wrong one now
    // fails.
    shares_.mounted.clear();
    rig_.Play(Map("S", "R:\\\\srv\\share", "wrong"));
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "Map R: to \\\\srv\\share|Map Failed.  The specified password was invalid."}));
}

TEST_F(NetworkDriveCommands, WithoutShowNothingIsShownWhateverTheResult) {
    // Without S every result is silent. That covers the second map of a taken X:, the invalid "9:"
    // letter and the second unmap of an already free X:.
    EXPECT_EQ(rig_.Play(Map("", "X:\\\\srv\\share") + Map("P", "X:\\\\srv\\share") + Map("", "9:\\\\a\\b") +
                        "<NWD:X:><NWDPF:X:>done"),
              "done");
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(shares_.mounted.empty());
    // With the service stopped, mapping reports 1222, which is shown as "No network exists".
    shares_.serviceRunning = false;
    rig_.Play(Map("S", "X:\\\\srv\\share"));
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"Map X: to \\\\srv\\share|Map Failed.  No network exists."}));
}

TEST_F(NetworkDriveCommands, UnmapWithOpenFilesNeedsForce) {
    rig_.Play(Map("", "X:\\\\srv\\share"));
    // An open file makes an unmap without the F flag fail as busy (2401).
    shares_.shares["smb://srv/share"].openFiles = 1;
    // F forces the unmap, and a lower-case letter names the same drive. Afterwards both X: and the
    // UNC path report that nothing is connected.
    rig_.Play("<NWDS:X:><NWDFS:x:><NWDS:X:><NWDS:\\\\srv\\share>");
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{
                  "Unmap Network Drive X:|Unmap Failed.  There are open files on the network device "
                  "and the \"Force\" option was not used.",
                  "Unmap Network Drive x:|Drive succesfully unmapped.",
                  "Unmap Network Drive X:|Unmap Failed.  Drive is not currently connected to a nework "
                  "device.",
                  "Unmap Network Drive \\\\srv\\share|Unmap Failed.  Drive is not currently connected to "
                  "a nework device.",
              }));
    EXPECT_TRUE(shares_.mounted.empty());
}

TEST_F(NetworkDriveCommands, TwoLettersOnOneShareKeepItUntilTheLastGoes) {
    // Two letters on one share keep it mounted until the last letter is unmapped.
    rig_.Play(Map("", "X:\\\\srv\\share") + Map("", "Y:\\\\srv\\share") + "<NWD:X:>");
    EXPECT_TRUE(shares_.mounted.contains("smb://srv/share"));
    rig_.Play("<NWD:Y:>");
    EXPECT_TRUE(shares_.mounted.empty());
}

TEST_F(NetworkDriveCommands, ToggleMapsThenUnmapsByFirstLetterAndAShareGoneElsewhereFreesItsLetter) {
    // The toggle carries the same NAME and PASS subtokens as a map. It maps a free letter and
    // unmaps a mapped one, which gives map, unmap, map for the three plays.
    const std::string toggle = "<NWTS:<NAME:joe><PASS:" + Stored("s3cret") + ">X:\\\\srv\\share>";
    rig_.Play(toggle + toggle + toggle);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Map X: to \\\\srv\\share|Drive mapped succesfully.",
                                                    "Unmap Network Drive X:|Drive succesfully unmapped.",
                                                    "Map X: to \\\\srv\\share|Drive mapped succesfully."}));
    shares_.mounted.clear();  // unmounted by the user's file manager
    // Because its share is no longer mounted, X: counts as free again, so the toggle maps rather
    // than unmaps. X: is then taken, and mapping another share onto it fails.
    rig_.Play(toggle + Map("S", "X:\\\\srv\\other"));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Map X: to \\\\srv\\share|Drive mapped succesfully.",
                                                    "Map X: to \\\\srv\\other|Map Failed.  Drive was already "
                                                    "assigned to a nework device."}));
}

}  // namespace
}  // namespace tessaro
