/*
 * Checks reading a text file for import and writing one for export. ReadImportFile returns a
 * status, the file's full size, at most its first 5000 bytes, and a message. ExportTextFile
 * reports success as a bool. Each test writes its input bytes unchanged into a private temporary
 * folder.
 */
#include "editor/model/macro_forms/text_import.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "tests/support/finishes_in_time.h"
#include "tests/support/temp_dir.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

class TextImport : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    tessaro::testing::TempDir tmp_{"import"};
    const fs::path dir = tmp_.path();
};

TEST_F(TextImport, LongFileGivesItsFirst5000BytesAndSize) {
    std::string big;
    // The file holds 6000 bytes cycling from a to z. size reports all 6000, and bytes holds only
    // the first 5000.
    for (int i = 0; i < 6000; ++i) big += char('a' + i % 26);
    const ImportedFile f = ReadImportFile(win::FsPath::FromOs(Write("big.txt", big)));
    ASSERT_EQ(f.status, ImportedFile::Status::Ok);
    EXPECT_EQ(f.size, 6000u);
    EXPECT_EQ(f.bytes, big.substr(0, 5000));
}

TEST_F(TextImport, TrailingEndOfFileMarkIsDroppedOnlyAtTheEnd) {
    EXPECT_EQ(ReadImportFile(win::FsPath::FromOs(Write("eof.txt", "abc\x1a"))).bytes, "abc");
    EXPECT_EQ(ReadImportFile(win::FsPath::FromOs(Write("mid.txt",
                                                       "a\x1a"
                                                       "b")))
                  .bytes,
              "a\x1a"
              "b");
    // The mark here is byte 5000, the last one read, so it is dropped and the tail beyond it is
    // never returned.
    std::string cut(4999, 'x');
    cut += '\x1a';
    cut += "tail";
    EXPECT_EQ(ReadImportFile(win::FsPath::FromOs(Write("cut.txt", cut))).bytes, std::string(4999, 'x'));
}

TEST_F(TextImport, RefusesBinaryFilesAndIsSilentOnMissingFiles) {
    // A NUL byte marks the file as binary, giving a message and no bytes. A missing file gives
    // CannotOpen with an empty message, so nothing needs to be shown.
    const ImportedFile bin = ReadImportFile(win::FsPath::FromOs(Write("bin.txt", std::string("ab\0cd", 5))));
    EXPECT_EQ(bin.status, ImportedFile::Status::Binary);
    EXPECT_FALSE(bin.message.empty());
    EXPECT_TRUE(bin.bytes.empty());

    const ImportedFile missing = ReadImportFile(win::FsPath::FromOs((dir / "none.txt").string()));
    EXPECT_EQ(missing.status, ImportedFile::Status::CannotOpen);
    EXPECT_TRUE(missing.message.empty());
}

TEST_F(TextImport, ExportReplacesTheFileAndFailsOnAFolder) {
    const std::string p = Write("out.txt", "old longer content");
    // The shorter content leaves no trace of the old, longer text, and the CRLF comes back exactly
    // as written. A folder as the target returns false.
    ASSERT_TRUE(ExportTextFile(win::FsPath::FromOs(p), "a\r\nb"));
    EXPECT_EQ(ReadImportFile(win::FsPath::FromOs(p)).bytes, "a\r\nb");
    EXPECT_FALSE(ExportTextFile(win::FsPath::FromOs(dir.string()), "x"));
}

}  // namespace
}  // namespace tessaro
