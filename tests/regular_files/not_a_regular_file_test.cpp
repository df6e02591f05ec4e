// Every program file a user can name, or one that lies beside the macro file, is opened
// through the one guard of platform/file_io.cpp. A FIFO, a device or a folder in its place
// is refused at once (never waited on), named for what it is where the opener gives a
// reason, and left as it is, with nothing written beside it. One row per opener.
#include <QImage>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <cctype>
#include <functional>
#include <iostream>
#include <string>

#include "editor/model/macro_forms/text_import.h"
#include "editor/script/text_file_mode.h"
#include "foundation/drive_table.h"
#include "foundation/sync_record.h"
#include "foundation/whole_files.h"
#include "macro/macro_file.h"
#include "macro/swap_file.h"
#include "protocol/swap_keys.h"
#include "mail/mail_error.h"
#include "mail/message_parts.h"
#include "mail/recipient_list.h"
#include "player/commands/file_operations.h"
#include "player/engine/keystate_trace.h"
#include "player/engine/picture_files.h"
#include "tests/support/finishes_in_time.h"
#include "tests/support/macro_fixtures.h"
#include "tests/support/temp_dir.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

// What an opener did with the path: refused it (and, where it says why, the words).
struct Outcome {
    // True only when every call the row makes reports failure and each side condition the row
    // checks still holds.
    bool refused = false;
    // Empty for rows whose reason is not checked.
    std::string why;
};

// What the opener's reason holds: nothing, the guard's words ("it is a named pipe, not a
// regular file") as they are, or the guard's words within its own.
enum class Says { Nothing, TheCause, TheCauseWithin };

struct Opener {
    const char* name;
    // Gets the path that a Kind made and runs inside ExitCodeWithin, so an opener that blocks on
    // the node shows up as a timeout.
    std::function<Outcome(const std::string& path)> open;
    Says says;
};

// Gives what() of a std::exception that the step throws, or an empty string when the step returns.
std::string ThrownBy(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// A real 2x2 picture, so a failed save comes from the path and not from the image.
QImage Picture() {
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

const Opener kOpeners[] = {
    {"AppendWhole",
     [](const std::string& path) {
         std::string why;
         // AppendWhole fills why when it refuses, and the test compares that text whole with the
         // Kind's cause.
         return Outcome{!AppendWhole(win::FsPath::FromOs(path), "x", why), why};
     },
     Says::TheCause},
    {"sync record",
     [](const std::string& path) {
         TSyncRecord kept;
         // A refused read must leave the caller's record as it was; 99 marks it.
         kept.ChangeCount = 99;
         const std::string read = ThrownBy([&] { ReadSyncRecord(win::FsPath::FromOs(path), kept); });
         const std::string written =
             ThrownBy([&] { WriteSyncRecord(win::FsPath::FromOs(path), TSyncRecord{}); });
         // Reading and writing must throw the same words, beginning with this prefix; the rest
         // after it is what gets compared with the cause.
         const std::string prefix = "Cannot use lock file \"" + path + "\": ";
         const bool prefixed = read == written && read.rfind(prefix, 0) == 0;
         return Outcome{prefixed && kept.ChangeCount == 99, prefixed ? read.substr(prefix.size()) : read};
     },
     Says::TheCause},
    // Read only: the table is a state file of the runtime folder, which its writer replaces
    // by name whatever is there.
    {"drive table",
     [](const std::string& path) {
         // An empty table counts as refused; no write is tried.
         return Outcome{ReadDriveTable(win::FsPath::FromOs(path)).empty(), ""};
     },
     Says::Nothing},
    {"macro file",
     [](const std::string& path) {
         std::vector<TMacroRecord> recs;
         // Serves as the buffer for the read at index 1 and as the content for the write.
         TMacroRecord rec = testing::TestMacro("x", 1);
         // Every entry point is tried: a whole read (500 passed as the read's second argument), a
         // count (-1), a read, a write and an enable at one record, and creating an empty file.
         const MacroFileStatus read = ReadMacroRecords(win::FsPath::FromOs(path), 500, recs);
         const bool refused =
             read.code == MacroFileStatus::OpenFailed && CountMacroRecords(win::FsPath::FromOs(path)) == -1 &&
             ReadMacroRecordAt(win::FsPath::FromOs(path), 1, rec).code == MacroFileStatus::OpenFailed &&
             WriteMacroRecordAt(win::FsPath::FromOs(path), -1, rec).code == MacroFileStatus::OpenFailed &&
             SetMacroEnabledAt(win::FsPath::FromOs(path), 1, false).code == MacroFileStatus::OpenFailed &&
             !CreateEmptyMacroFile(win::FsPath::FromOs(path)).ok();
         // Describe must contain the guard's words somewhere within its own text.
         return Outcome{refused, read.Describe(win::FsPath::FromOs(path))};
     },
     Says::TheCauseWithin},
    {"swap keys file",
     [](const std::string& path) {
         TSwapKeys keys = DefaultSwapKeys();
         // Loading must report Unreadable and saving must report WriteFailed; the defaults only
         // give the save something to write.
         return Outcome{LoadSwapKeysFile(win::FsPath::FromOs(path), keys) == SwapFileStatus::Unreadable &&
                            SaveSwapKeysFile(win::FsPath::FromOs(path), keys) == SwapFileStatus::WriteFailed,
                        ""};
     },
     Says::Nothing},
    {"recipient file",
     [](const std::string& path) {
         // The read must give nothing, and writing one entry must fail.
         return Outcome{mail::ReadRecipientFile(path).empty() && !mail::WriteRecipientFile(path, {"a|b"}),
                        ""};
     },
     Says::Nothing},
    {"mail attachment",
     [](const std::string& path) {
         mail::TmsAttList list;
         bool thrown = false;
         try {
             // Only a MailError counts, and the list must stay empty after it.
             list.Add(path);
         } catch (const mail::MailError&) {
             thrown = true;
         }
         return Outcome{thrown && list.Count() == 0, ""};
     },
     Says::Nothing},
    {"imported and exported text",
     [](const std::string& path) {
         const ImportedFile read = ReadImportFile(win::FsPath::FromOs(path));
         std::string why;
         // The import must be marked NotAFile with a message, and the export must fail.
         return Outcome{read.status == ImportedFile::Status::NotAFile && !read.message.empty() &&
                            !ExportTextFile(win::FsPath::FromOs(path), "text", &why),
                        ""};
     },
     Says::Nothing},
    {"editable text file",
     [](const std::string& path) {
         std::string text = "untouched", error;
         // The buffer keeps its "untouched" text, and the error both says "not a file" and names
         // the path.
         return Outcome{!ReadEditableTextFile(path, text, error) && text == "untouched" &&
                            error.find("not a file") != std::string::npos &&
                            error.find(path) != std::string::npos,
                        ""};
     },
     Says::Nothing},
    {"file copy, either side",
     [](const std::string& path) {
         // A second scratch folder, so that the copy's other end is a regular file that lies
         // outside the folder checked for leftovers.
         testing::TempDir other;
         testing::WriteBytes(other.file("file"), {'c'});
         const FileResult from = CopyFileReplacing(path, other.file("copy"));
         const FileResult onto = CopyFileReplacing(other.file("file"), path);
         // The path fails as a source and as a target, and the refused copy must not create the
         // target.
         return Outcome{from.error != 0 && onto.error != 0 && !fs::exists(other.file("copy")), ""};
     },
     Says::Nothing},
    {"saved picture",
     [](const std::string& path) {
         std::string why;
         const bool bitmap = SaveBitmap(win::FsPath::FromOs(path), Picture(), why);
         // The JPEG save is tried only when the bitmap save was refused.
         return Outcome{!bitmap && !SaveJpeg(win::FsPath::FromOs(path), Picture(), 100, why), ""};
     },
     Says::Nothing},
    {"key state trace",
     [](const std::string& path) {
         std::string why;
         // The trace's reason must equal the cause exactly.
         return Outcome{!AppendKeyStateTrace(path, 5, 'x', why), why};
     },
     Says::TheCause},
};

struct Kind {
    const char* what;
    // Gives an empty string when the node cannot be made, and the test then stops at its
    // assertion.
    std::function<std::string(const testing::TempDir&)> make;  // the path, made
    // The guard's exact words for this kind of node, matched whole or searched for according to
    // the opener's Says.
    const char* cause;
};

const Kind kKinds[] = {
    {"a FIFO",
     [](const testing::TempDir& dir) {
         const std::string p = dir.file("named");
         // A FIFO that no one writes to, so an opener that waits for a writer would hang until the
         // timeout.
         return ::mkfifo(p.c_str(), 0600) == 0 ? p : "";
     },
     "it is a named pipe, not a regular file"},
    // An endless one. Where the tests may make one, it is made in the scratch folder, so that
    // an opener that replaced it by renaming would not replace the system's own.
    {"a device",
     [](const testing::TempDir& dir) {
         // mknod of a character device needs root, so other users get the system's device instead,
         // which lies outside the scratch folder.
         if (::geteuid() != 0) return std::string("/dev/zero");
         const std::string p = dir.file("named");
         return ::mknod(p.c_str(), S_IFCHR | 0666, ::makedev(1, 5)) == 0 ? p : "";
     },
     "it is a device, not a regular file"},
    {"a folder",
     [](const testing::TempDir& dir) {
         fs::create_directory(dir.file("named"));
         // The path is returned whether or not create_directory made the folder.
         return dir.file("named");
     },
     "it is a folder, not a regular file"},
};

// Lets gtest label each case with the Kind's words.
void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.what; }

class NotARegularFile : public ::testing::TestWithParam<Kind> {};

TEST_P(NotARegularFile, IsRefusedAtOnceByEveryOpenerNamedAndLeftAsItIs) {
    const Kind& kind = GetParam();
    for (const Opener& opener : kOpeners) {
        SCOPED_TRACE(opener.name);
        // A fresh folder and node for each opener, so nothing one opener leaves affects the next.
        testing::TempDir dir;
        const std::string path = kind.make(dir);
        ASSERT_FALSE(path.empty());
        // Recorded so that the test can show afterwards that the opener neither removed the node
        // nor replaced it.
        const fs::file_type before = fs::status(path).type();
        // The step returns 0 when the opener refused and named the cause, 1 when it did not
        // refuse, and 2 when its words were wrong; a negative code means it did not end within 10
        // seconds.
        const int code = testing::ExitCodeWithin(
            [&] {
                const Outcome out = opener.open(path);
                if (!out.refused) return 1;
                const bool named =
                    opener.says == Says::Nothing ||
                    (opener.says == Says::TheCause ? out.why == kind.cause
                                                   : out.why.find(kind.cause) != std::string::npos);
                if (!named) {
                    // Shows the words that were given, since the failure message only says "not
                    // named".
                    std::cerr << "said: " << out.why << "\n";
                    return 2;
                }
                return 0;
            },
            std::chrono::seconds(10));
        EXPECT_EQ(code, 0) << (code < 0 ? "waited on it" : code == 1 ? "not refused" : "not named");
        EXPECT_EQ(fs::status(path).type(), before) << "it is still what it was";
        std::vector<std::string> beside;
        // Anything in the scratch folder besides the node was written by the opener, for example a
        // temporary or backup file.
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path() != path) beside.push_back(e.path().filename().string());
        // gtest builds the message only on failure, so front() is reached only when the list has
        // an entry.
        EXPECT_TRUE(beside.empty()) << "written beside it: " << beside.front();
    }
}

// One instance for each kind of node, each running every opener.
INSTANTIATE_TEST_SUITE_P(EachKind, NotARegularFile, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so "a
                             // FIFO" becomes aFIFO.
                             for (const char c : std::string(info.param.what))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

}  // namespace
}  // namespace tessaro
