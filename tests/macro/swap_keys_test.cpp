/*
 * Covers the swap-key table. DefaultSwapKeys gives the unchanged table, and SwapsInUse reports
 * whether any entry differs from it. SaveSwapKeysFile and LoadSwapKeysFile store the table as
 * exactly kSwapKeyCount bytes in a .QTS file, whose name SwapFileName derives from the macro
 * file's name. A load that fails returns a status, can fill in a reason, and leaves both the table
 * in memory and the file on disk as they were.
 */
#include "protocol/swap_keys.h"
#include "macro/swap_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "tests/support/finishes_in_time.h"
#include "tests/support/temp_dir.h"

namespace tessaro {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

TEST(SwapKeysTest, AnyChangedEntryMeansInUse) {
    EXPECT_FALSE(SwapsInUse(DefaultSwapKeys()));
    // The first entry, one in the middle and the last of the 93 are each changed alone; any one of
    // them is enough.
    for (std::size_t i : {std::size_t{0}, std::size_t{40}, std::size_t{92}}) {
        TSwapKeys keys = DefaultSwapKeys();
        keys.at(i) = '\xE9';
        EXPECT_TRUE(SwapsInUse(keys)) << i;
    }
}

TEST(SwapKeysTest, FileHoldsExactlyTheRecordAndRoundTrips) {
    TempDir dir;
    const std::string path = SwapFileName(win::FsPath::FromOs(dir.file("Work.qtm"))).Os();
    // The extension is replaced: "Work.qtm" becomes "Work.QTS".
    EXPECT_EQ(path, dir.file("Work.QTS"));

    TSwapKeys keys = DefaultSwapKeys();
    keys.Lower[0] = 'q';  // a -> q
    keys.Punctuation[1] = '?';
    ASSERT_EQ(SaveSwapKeysFile(win::FsPath::FromOs(path), keys), SwapFileStatus::Ok);
    const auto bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), kSwapKeyCount);
    // Lower[0] is at byte 26 and Punctuation[1] at byte 63, so the file keeps the struct's order
    // with no header.
    EXPECT_EQ(bytes[26], 'q');
    EXPECT_EQ(bytes[63], '?');

    TSwapKeys back = DefaultSwapKeys();
    ASSERT_EQ(LoadSwapKeysFile(win::FsPath::FromOs(path), back), SwapFileStatus::Ok);
    // The loaded table must match the saved one in every byte.
    EXPECT_EQ(std::memcmp(&back, &keys, sizeof keys), 0);
}

TEST(SwapKeysTest, MissingOrShortFilesLeaveTheTableAlone) {
    TempDir dir;
    TSwapKeys keys = DefaultSwapKeys();
    keys.Upper[1] = 'X';
    const TSwapKeys before = keys;

    // A file that does not exist gives Missing, not an error.
    EXPECT_EQ(LoadSwapKeysFile(win::FsPath::FromOs(dir.file("none.QTS")), keys), SwapFileStatus::Missing);
    const std::string shortFile = dir.file("short.QTS");
    WriteBytes(shortFile, std::vector<char>(40, 'z'));
    std::string why;
    EXPECT_EQ(LoadSwapKeysFile(win::FsPath::FromOs(shortFile), keys, &why), SwapFileStatus::Damaged);
    // The reason names the size the file needed to have.
    EXPECT_NE(why.find("shorter than the 93 bytes"), std::string::npos) << why;
    EXPECT_EQ(std::memcmp(&before, &keys, sizeof keys), 0);
    EXPECT_EQ(ReadBytes(shortFile).size(), 40u);  // not rewritten by a failed load

    // A link to a folder is no table: the cause is said.
    const std::string link = dir.file("link.QTS");
    std::filesystem::create_directory(dir.file("folder"));
    std::filesystem::create_directory_symlink(dir.file("folder"), link);
    why.clear();
    // The link points at a directory, so the load gives Unreadable with a reason, and the table
    // stays unchanged.
    EXPECT_EQ(LoadSwapKeysFile(win::FsPath::FromOs(link), keys, &why), SwapFileStatus::Unreadable);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(std::memcmp(&before, &keys, sizeof keys), 0);
}

}  // namespace
}  // namespace tessaro
