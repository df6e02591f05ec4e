/*
 * Each test writes a recording into a temporary folder and hands it to TakeCapturedText, then
 * checks both the CapturedText it returns and which files are left on disk. A recording up to the
 * inline limit comes back as the macro text itself, and the recording file is removed. A longer
 * one is moved to the first free QTn.TXT in the given folder, and the macro text becomes
 * "<TFILE:path>" pointing at it. When the move cannot be done or named, the result is not ok, and
 * the error says where the recording was kept.
 */
#include "macro/capture_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../support/temp_dir.h"
#include "macro/text_file.h"

namespace tessaro {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Record writes a recording of known size at the capture path and returns that path. Repeated
// calls reuse the same name, so each call replaces the previous recording.
class CaptureFile : public ::testing::Test {
protected:
    std::string Record(std::size_t size, char fill = 'x') {
        const std::string path = CaptureFilePath(win::FsPath::FromOs(dir.path())).Os();
        WriteBytes(path, std::vector<char>(size, fill));
        return path;
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(dir.file(name)); }
    TempDir dir;
};

TEST_F(CaptureFile, UpToTheLimitStaysInlineAndTheRecordingGoes) {
    // The capture file is always TempCap.Txt in the folder it is asked for.
    EXPECT_EQ(CaptureFilePath(win::FsPath::FromOs(dir.path())).Os(), dir.file("TempCap.Txt"));
    // 5000 bytes is exactly the default limit, so the text stays inline. No numbered file is made,
    // and the recording file is removed.
    const CapturedText r =
        TakeCapturedText(win::FsPath::FromOs(Record(5000, 'a')), win::FsPath::FromOs(dir.path()));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.macroText, std::string(5000, 'a'));
    EXPECT_TRUE(r.textFile.empty());
    EXPECT_FALSE(Exists("TempCap.Txt"));
    EXPECT_FALSE(Exists("QT0.TXT"));

    // An empty recording is not an error; it yields empty macro text.
    const CapturedText empty =
        TakeCapturedText(win::FsPath::FromOs(Record(0)), win::FsPath::FromOs(dir.path()));
    ASSERT_TRUE(empty.ok);
    EXPECT_EQ(empty.macroText, "");
}

TEST_F(CaptureFile, LongerOnesMoveToNumberedFilesThatTheMacroPlays) {
    // 5001 bytes is one over the limit, so it moves to QT0.TXT, the first free number.
    const CapturedText first =
        TakeCapturedText(win::FsPath::FromOs(Record(5001, 'b')), win::FsPath::FromOs(dir.path()));
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.textFile.Os(), dir.file("QT0.TXT"));
    EXPECT_EQ(first.macroText, "<TFILE:" + dir.file("QT0.TXT") + ">");
    EXPECT_FALSE(Exists("TempCap.Txt"));
    // What "<TFILE:" reads back is the recording, byte for byte.
    const std::string path = first.macroText.substr(7, first.macroText.size() - 8);
    EXPECT_EQ(ReadTextFile(win::FsPath::FromOs(path)), std::string(5001, 'b'));

    const CapturedText second =
        TakeCapturedText(win::FsPath::FromOs(Record(6000, 'c')), win::FsPath::FromOs(dir.path()));
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(second.textFile.Os(), dir.file("QT1.TXT"));
    // Taking a second recording leaves the first numbered file as it was.
    EXPECT_EQ(ReadBytes(dir.file("QT0.TXT")).size(), 5001u);

    // A free number below a taken one is used; a file in the way is never overwritten.
    std::filesystem::remove(dir.file("QT0.TXT"));
    // QT0.TXT is occupied again by an unrelated file and QT1.TXT is taken, so the next recording
    // must get QT2.TXT and "keep" must survive.
    WriteBytes(dir.file("QT0.TXT"), {'k', 'e', 'e', 'p'});
    const CapturedText third =
        TakeCapturedText(win::FsPath::FromOs(Record(7000)), win::FsPath::FromOs(dir.path()));
    ASSERT_TRUE(third.ok);
    EXPECT_EQ(third.textFile.Os(), dir.file("QT2.TXT"));
    EXPECT_EQ(ReadBytes(dir.file("QT0.TXT")), (std::vector<char>{'k', 'e', 'e', 'p'}));

    // The editor's wizard keeps less inline.
    const CapturedText wizard =
        TakeCapturedText(win::FsPath::FromOs(Record(4981)), win::FsPath::FromOs(dir.path()), 4980);
    ASSERT_TRUE(wizard.ok);
    EXPECT_EQ(wizard.textFile.Os(), dir.file("QT3.TXT"));
}

// A folder Windows-1252 cannot spell is named in the macro as the settings keep a path, and
// the macro reads the recording back from it.
TEST_F(CaptureFile, LongerOnesGoToAFolderOutsideWindows1252) {
    // The folder name mixes Cyrillic and CJK characters.
    const std::string folder = dir.file("\u0418\u0432\u0430\u043D \u65E5\u672C");
    std::filesystem::create_directory(folder);
    const std::string rec = CaptureFilePath(win::FsPath::FromOs(folder)).Os();
    WriteBytes(rec, std::vector<char>(6000, 'y'));
    const CapturedText r = TakeCapturedText(win::FsPath::FromOs(rec), win::FsPath::FromOs(folder));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.textFile.Os(), folder + "/QT0.TXT");
    // No '?' in the macro text means no character of the folder name was replaced. The path is
    // read back with FromStored, the way the settings keep a path.
    EXPECT_EQ(r.macroText.find('?'), std::string::npos) << r.macroText;
    EXPECT_EQ(ReadTextFile(win::FsPath::FromStored(r.macroText.substr(7, r.macroText.size() - 8))),
              std::string(6000, 'y'));
    EXPECT_FALSE(std::filesystem::exists(rec));
}

TEST_F(CaptureFile, FoldersAMacroCannotNameKeepTheRecording) {
    // A folder whose name contains '>' cannot appear inside "<TFILE:...>". A long recording is
    // therefore refused, stays whole where it was, and no QT0.TXT is made.
    const std::string odd = dir.file("a>b");
    std::filesystem::create_directory(odd);
    const std::string rec = CaptureFilePath(win::FsPath::FromOs(odd)).Os();
    WriteBytes(rec, std::vector<char>(6000, 'z'));
    const CapturedText r = TakeCapturedText(win::FsPath::FromOs(rec), win::FsPath::FromOs(odd));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("kept in " + rec), std::string::npos) << r.error;
    EXPECT_EQ(ReadBytes(rec).size(), 6000u);
    EXPECT_FALSE(std::filesystem::exists(odd + "/QT0.TXT"));
    // Short recordings need no file name and are stored as usual.
    WriteBytes(rec, {'h', 'i'});
    // Two bytes are under the limit, so the folder name never has to be written and the result is
    // inline.
    EXPECT_EQ(TakeCapturedText(win::FsPath::FromOs(rec), win::FsPath::FromOs(odd)).macroText, "hi");
}

TEST_F(CaptureFile, FailuresSayWhyAndLoseNothing) {
    // A recording file that does not exist fails with "could not be read".
    const CapturedText missing =
        TakeCapturedText(win::FsPath::FromOs(dir.file("TempCap.Txt")), win::FsPath::FromOs(dir.path()));
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("could not be read"), std::string::npos);

    // A program folder where no file can be made (here: a file in its place).
    const std::string rec = Record(5500, 'q');
    const std::string notAFolder = dir.file("plain");
    WriteBytes(notAFolder, {'x'});
    // With a plain file given as the program folder, QT0.TXT cannot be made. The error names both
    // the file it tried and where the recording was kept, and all 5500 bytes remain.
    const CapturedText r = TakeCapturedText(win::FsPath::FromOs(rec), win::FsPath::FromOs(notAFolder));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("QT0.TXT"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("kept in " + rec), std::string::npos) << r.error;
    EXPECT_EQ(ReadBytes(rec), std::vector<char>(5500, 'q'));
}

}  // namespace
}  // namespace tessaro
