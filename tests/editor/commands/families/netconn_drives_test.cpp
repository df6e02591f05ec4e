// What the network drive dialog lists as mapped now is what the player has mapped.
#include <QCheckBox>
#include <QListWidget>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "editor/commands/netconn_dialog.h"
#include "foundation/drive_table.h"
#include "tests/support/sim_platform_test.h"
#include "platform/sim/sim_network_shares.h"
#include "player/commands/network_drives.h"
#include "tests/editor/commands/dialog_harness.h"
#include "tests/support/held_press.h"
#include "tests/support/finishes_in_time.h"
#include "tests/support/temp_dir.h"

namespace tessaro {
namespace {

// Collects every item's text in list order, so a test can compare a whole list with one
// QStringList; an empty list gives an empty QStringList.
QStringList Rows(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
    return rows;
}

// Each test gets a fresh temporary directory, a drive table path inside it and a simulated share
// set. Both shares accept the same user and password, so either can be mapped with one set of
// credentials.
class MappedDrives : public testing::SimPlatformTest {
protected:
    void SetUp() override {
        EnsureQtApplication();
        // The keys are smb URLs, while the tests map UNC paths such as \\srv\share and expect
        // success. So the player turns one form into the other before it asks the simulated
        // shares.
        shares.shares["smb://srv/share"] = {"joe", "pw"};
        shares.shares["smb://srv/docs"] = {"joe", "pw"};
    }
    testing::TempDir dir;
    // Members are initialised in declaration order, so dir must stay above table, whose path is
    // built from it.
    const std::string table = dir.file("mapped-drives");
    win::sim::SimNetworkShares shares;
};

TEST_F(MappedDrives, TheDialogListsTheDrivesThePlayerMapped) {
    NetworkDrives player(shares, table);
    ASSERT_EQ(player.Map("G:", "\\\\srv\\docs", "joe", "pw"), kNetOk);
    // A lower-case letter, mapped after G:. The expected rows show that letters come back
    // upper-cased and ordered by letter, not by the order of mapping.
    ASSERT_EQ(player.Map("f:", "\\\\srv\\share", "joe", "pw"), kNetOk);

    // The dialog reads the same table file the player wrote, so it sees the mappings through that
    // file and not through the player object.
    PlayerDriveMappings mappings(table);
    TDoNetConn dlg(nullptr, mappings);
    dlg.show();
    EXPECT_FALSE(dlg.CurrList->isVisible());
    testing::HeldClick(dlg.Current);
    ASSERT_TRUE(dlg.Current->isChecked());
    EXPECT_TRUE(dlg.CurrList->isVisible());
    EXPECT_EQ(Rows(dlg.CurrList), (QStringList{"F: mapped to \\\\srv\\share", "G: mapped to \\\\srv\\docs"}));
    testing::SaveScreen(&dlg, "TDoNetConn-current");
    // The player's mappings last for the session: none maps at the next start-up.
    testing::HeldClick(dlg.Bootup);
    EXPECT_TRUE(dlg.BootList->isVisible());
    EXPECT_EQ(dlg.BootList->count(), 0);

    // Unmapped by a macro: checked again, the list no longer has it.
    ASSERT_EQ(player.Unmap("F:", false), kNetOk);
    // Two clicks uncheck and then check the box again. Re-checking fills the list afresh, which is
    // why the unmap now shows.
    testing::HeldClick(dlg.Current);
    testing::HeldClick(dlg.Current);
    EXPECT_EQ(Rows(dlg.CurrList), (QStringList{"G: mapped to \\\\srv\\docs"}));
}

TEST_F(MappedDrives, ThePlayerKeepsItsLettersForTheSession) {
    {
        // The inner scope destroys this player before the next one is built, so whatever the
        // second one knows must come from the table file.
        NetworkDrives player(shares, table);
        ASSERT_EQ(player.Map("X:", "\\\\srv\\share", "joe", "pw"), kNetOk);
    }
    // Started again in the same session, the player still knows the letter.
    NetworkDrives again(shares, table);
    EXPECT_TRUE(again.Mapped("X:"));
    // A letter already in use is refused even when it is asked for a different share.
    EXPECT_EQ(again.Map("X:", "\\\\srv\\docs", "joe", "pw"), kNetAlreadyAssigned);
    // A share unmounted elsewhere frees its letter, in the table too.
    shares.mounted.clear();
    // Asking about the letter finds the share no longer mounted, drops the entry and rewrites the
    // table, which now reads back empty.
    EXPECT_FALSE(again.Mapped("X:"));
    EXPECT_TRUE(ReadDriveTable(win::FsPath::FromOs(table)).empty());
    // Without a table nothing is listed and nothing fails.
    EXPECT_TRUE(PlayerDriveMappings(std::nullopt).Current().empty());
}

TEST(DriveTable, ReadsWhatWasWrittenAndSkipsWhatIsNoDrive) {
    testing::TempDir dir;
    const std::string path = dir.file("drives");
    // Each entry holds a letter, a UNC path, a URL and a local location. In the second entry the
    // last two fields are equal and the names use bytes outside ASCII, so the round trip must keep
    // every byte as written.
    const std::vector<MappedDrive> drives{{'F', "\\\\srv\\share", "smb://srv/share", "/run/user/1/gvfs/x"},
                                          {'Z', "\\\\h\\Caf\xE9", "smb://h/Caf%C3%A9", "smb://h/Caf%C3%A9"}};
    ASSERT_TRUE(WriteDriveTable(win::FsPath::FromOs(path), drives));
    EXPECT_EQ(ReadDriveTable(win::FsPath::FromOs(path)), drives);
    {
        std::ofstream out(path, std::ios::app | std::ios::binary);
        // Four bad lines are appended: one without tabs, one with a digit for a letter, a second
        // F: and a Q: with empty fields. The read at the next line still equals the original list,
        // so all four are dropped and the earlier F: is kept.
        out << "junk\n1:\t\\\\a\\b\tx\ty\nF:\t\\\\dup\\x\tu\tl\nQ:\t\t\t\n";
    }
    EXPECT_EQ(ReadDriveTable(win::FsPath::FromOs(path)), drives);
    ASSERT_TRUE(WriteDriveTable(win::FsPath::FromOs(path), {}));
    EXPECT_TRUE(ReadDriveTable(win::FsPath::FromOs(path)).empty());
    // A table file that does not exist reads as an empty list, not as an error.
    EXPECT_TRUE(ReadDriveTable(win::FsPath::FromOs(dir.file("missing"))).empty());
    ASSERT_TRUE(WriteDriveTable(win::FsPath::FromOs(path), drives));
    // Masking with perms::all compares only the permission bits, which must be read and write for
    // the owner alone.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << "a state file of this user's own";
}

}  // namespace
}  // namespace tessaro
