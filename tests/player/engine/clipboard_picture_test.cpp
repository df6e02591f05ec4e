/*
 * Exercises the player's clipboard commands against the real desktop clipboard and the JPEG and
 * bitmap file helpers. EnsureGuiApplication creates one QGuiApplication for the whole program, and
 * each test skips when some other kind of application is already running. DesktopClipboardRig
 * builds a player whose clipboard is QtClipboard and returns what a macro typed. The last test
 * starts this same program twice under an Xvfb server, once as the clipboard owner and once as the
 * reader. A global environment runs the chosen role in place of the tests whenever
 * TESSARO_CLIP_ROLE is set.
 */
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "interpreter_doubles.h"
#include "player/engine/picture_files.h"
#include "player/engine/qt_playback_services.h"
#include "tests/support/finishes_in_time.h"
#include "tests/support/temp_dir.h"

namespace tessaro {
namespace {

// The desktop clipboard needs a GUI application; one serves the whole test program.
bool EnsureGuiApplication() {
    // argc, name and argv are static because Qt requires argc and argv to stay valid for the
    // application's whole lifetime.
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "player_tests";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
    }
    // Gives false when the existing instance is not a QGuiApplication, for example a plain
    // QCoreApplication, which the clipboard cannot use.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QImage Gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(200, 40 * y % 256, 10 * x));
    return image;
}

// A rig whose clipboard is the desktop's.
struct DesktopClipboardRig : testing::Rig {
    QtClipboard desktopClipboard;
    // A player built from the rig's input, clock, windows and other doubles, with desktopClipboard
    // in place of the rig's clipboard double.
    MacroPlayer real{PlayerServices{input, clock, windows, desktopClipboard, desktop, macros, families,
                                    screen.desktop, screen.control}};
    std::string Run(std::string_view text) {
        real.BeginMacro(false);
        real.DoMacro(text, 1, 1, 1, true);
        // Typed turns the input log back into text, and characters sent as keypad codes appear as
        // [A....], as the expectations below read.
        return testing::Typed(input.log);
    }
};

class ClipboardPictures : public ::testing::Test {
protected:
    void SetUp() override {
        if (!EnsureGuiApplication()) GTEST_SKIP() << "another kind of application runs";
    }
    testing::TempDir dir;
};

TEST_F(ClipboardPictures, TextRoundTripsThroughTheDesktopClipboard) {
    DesktopClipboardRig rig;
    // é (233) and the 128 byte come back as keypad codes; the <TAB> between BEGCLIP and ENDCLIP
    // stays literal on the clipboard, but CLIPTYPE types it as a tab.
    EXPECT_EQ(rig.Run("<BEGCLIP>caf\xE9 <TAB> \x80<ENDCLIP><CLIPTYPE>"), "caf[A0233] \t [A0128]");
    EXPECT_EQ(rig.desktopClipboard.Text(), "caf\xE9 <TAB> \x80");
}

TEST_F(ClipboardPictures, JpegAndBitmapFilesGoToTheClipboardAndBack) {
    const QImage source = Gradient(8, 6);
    std::string why;
    // Quality 100 keeps the JPEG close enough for the colour checks below; why receives the reason
    // if the save fails.
    ASSERT_TRUE(SaveJpeg(win::FsPath::FromOs(dir.file("pic.jpg")), source, 100, why)) << why;
    DesktopClipboardRig rig;
    rig.Run("<CLIPB:" + dir.file("pic.jpg") + ">");
    QImage onClipboard;
    ASSERT_TRUE(rig.desktopClipboard.Image(onClipboard));
    ASSERT_EQ(onClipboard.size(), source.size());
    // The corner (7,5) was written with red 200 and blue 10*7 = 70, and the tolerance of 12 allows
    // for JPEG loss.
    const QRgb corner = onClipboard.pixel(7, 5);
    EXPECT_NEAR(qRed(corner), 200, 12);
    EXPECT_NEAR(qBlue(corner), 70, 12);

    // The format follows the extension in any case: .bmp gives a bitmap, .JPG gives a JPEG, and a
    // name with no extension gets .BMP appended, as the loads below show.
    rig.Run("<CLIPSG:" + dir.file("a.bmp") + "><CLIPSG:" + dir.file("b.JPG") + "><CLIPSG:" + dir.file("c") +
            ">");
    QImage bmp, jpg, appended;
    ASSERT_TRUE(LoadBitmap(dir.file("a.bmp"), bmp));
    ASSERT_TRUE(LoadJpeg(dir.file("b.JPG"), jpg));
    ASSERT_TRUE(LoadBitmap(dir.file("c.BMP"), appended));
    // The bitmap must equal the clipboard image exactly once both are in RGB32, while the lossy
    // JPEG is checked only for its size.
    EXPECT_EQ(bmp.convertToFormat(QImage::Format_RGB32), onClipboard.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(jpg.size(), source.size());
    EXPECT_TRUE(rig.windows.messages.empty());

    // a bitmap file on the clipboard comes back pixel for pixel
    rig.Run("<CLIPB:" + dir.file("a.bmp") + ">");
    QImage again;
    ASSERT_TRUE(rig.desktopClipboard.Image(again));
    EXPECT_EQ(again.convertToFormat(QImage::Format_RGB32), bmp.convertToFormat(QImage::Format_RGB32));
}

TEST_F(ClipboardPictures, MissingDamagedAndMetafilePicturesAreReported) {
    // Two short files, one damaged JPEG and one metafile, which the player reports instead of
    // copying.
    testing::WriteBytes(dir.file("bad.jpg"), {'\xff', '\xd8', 'n', 'o', 't'});
    testing::WriteBytes(dir.file("pic.wmf"), {'\xd7', '\xcd', '\xc6', '\x9a'});
    testing::Rig rig;
    rig.Play("<CLIPB:" + dir.file("none.wmf") + "><CLIPB:" + dir.file("none.jpg") +
             "><CLIPB:" + dir.file("none.bmp") + "><CLIPB:" + dir.file("bad.jpg") +
             "><CLIPB:" + dir.file("pic.wmf") + "><CLIPSG:" + dir.file("out.bmp") + ">");
    // One message for each command: three missing files, each captioned by its extension, then the
    // damaged JPEG, the metafile, and finally the save with no picture on the clipboard.
    ASSERT_EQ(rig.windows.messages.size(), 6u);
    EXPECT_EQ(rig.windows.messages[0].caption, "MetaFile Copy Error");
    EXPECT_EQ(rig.windows.messages[0].text, "Windows metafile file could not be located.");
    EXPECT_EQ(rig.windows.messages[1].caption, "JPEG Copy Error");
    EXPECT_EQ(rig.windows.messages[1].text, "JPEG file could not be located.");
    EXPECT_EQ(rig.windows.messages[2].caption, "Bitmap Copy Error");
    EXPECT_EQ(rig.windows.messages[2].text, "Bitmap file could not be located.");
    EXPECT_EQ(rig.windows.messages[3].caption, "JPEG Copy Error");
    EXPECT_EQ(rig.windows.messages[4].caption, "MetaFile Copy Error");
    EXPECT_EQ(rig.windows.messages[5].text,
              "There is no recognizable graphic in the clipboard. Saving clipboard graphic to a "
              "file will abort.");
    // Nothing reached the clipboard double, so CLIPSG had no image and wrote no out.bmp.
    EXPECT_TRUE(rig.clipboard.image.isNull());
    EXPECT_TRUE(testing::ReadBytes(dir.file("out.bmp")).empty());
}

TEST_F(ClipboardPictures, FailedJpegSaveLeavesNoFileBehind) {
    std::string why;
    // A save into a directory that does not exist fails and fills why.
    EXPECT_FALSE(SaveJpeg(win::FsPath::FromOs(dir.file("missing-dir/x.jpg")), Gradient(2, 2), 100, why));
    EXPECT_FALSE(why.empty());
    // A null image fails as well, and leaves neither the target file nor a .part file beside it.
    EXPECT_FALSE(SaveJpeg(win::FsPath::FromOs(dir.file("empty.jpg")), QImage(), 100, why));
    EXPECT_TRUE(testing::ReadBytes(dir.file("empty.jpg")).empty());
    EXPECT_TRUE(testing::ReadBytes(dir.file("empty.jpg.part")).empty());
}

// A FIFO as the picture's file, for either format: refused at once and left a FIFO, also
// when a FIFO lies where a temporary file would go.
TEST_F(ClipboardPictures, AFifoBesideTheJpegIsNeitherWaitedOnNorWrittenInto) {
    // A FIFO lies where the .part file would go, and opening a FIFO for writing blocks while it
    // has no reader, so the save runs inside ExitCodeWithin with a 10-second limit.
    ASSERT_EQ(::mkfifo(dir.file("pic.jpg.part").c_str(), 0600), 0);
    const int code = testing::ExitCodeWithin(
        [&] {
            std::string why;
            const bool beside = SaveJpeg(win::FsPath::FromOs(dir.file("pic.jpg")), Gradient(2, 2), 100, why);
            // The child exits 0 when the save succeeds or when JPEG support reports itself
            // unavailable, and exits 1 otherwise.
            return beside || !JpegUnavailable().empty() ? 0 : 1;
        },
        std::chrono::seconds(10));
    EXPECT_EQ(code, 0) << "-1: the player hung on a FIFO";
    // The FIFO must still be a FIFO afterwards and must not be replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(dir.file("pic.jpg.part")));
}

// One side of the cross-process round trip. ClipboardOnX runs this program again under a
// private X server with TESSARO_CLIP_ROLE set; the program then plays that role in place of
// its tests (in the set-up of the tests' environment, once every static is made) and exits.
int PlayClipboardRole(const std::string& role) {
    if (!EnsureGuiApplication()) return 2;
    DesktopClipboardRig rig;
    if (role == "owner") {
        // The owner puts the text on the clipboard and then prints READY, so the parent knows it
        // can start the reader.
        rig.Run("<BEGCLIP>caf\xE9 <TAB> line<ENDCLIP>");
        std::cout << "READY" << std::endl;
        const std::filesystem::path stop = std::getenv("TESSARO_CLIP_STOP");
        // 750 turns of 20 ms cap the wait at about 15 seconds if the stop file never appears.
        for (int i = 0; i < 750 && !std::filesystem::exists(stop); ++i) {
            QCoreApplication::processEvents();  // serve the selection to the reader
            QThread::msleep(20);
        }
    } else {
        const std::string typed = rig.Run("<CLIPTYPE>");
        // The typed text is printed as hex, so the tab and every byte survive the parent's
        // line-based search.
        std::cout << "TYPED:" << QByteArray::fromStdString(typed).toHex().toStdString() << std::endl;
    }
    return 0;
}

struct ClipboardRole : ::testing::Environment {
    void SetUp() override {
        // std::exit ends the child right after its role, so no test runs in it.
        if (const char* role = std::getenv("TESSARO_CLIP_ROLE")) std::exit(PlayClipboardRole(role));
    }
};
[[maybe_unused]] ::testing::Environment* const kClipboardRole =
    ::testing::AddGlobalTestEnvironment(new ClipboardRole);

TEST(ClipboardOnX, TextCrossesProcessesThroughTheXClipboard) {
    if (!EnsureGuiApplication()) GTEST_SKIP() << "another kind of application runs";
    testing::TempDir dir;
    QProcess server;
    // With -displayfd 1, Xvfb writes its display number to standard output, and that number is
    // read below to build DISPLAY.
    server.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24"});
    if (!server.waitForStarted(5000) || !server.waitForReadyRead(10000))
        GTEST_SKIP() << "Xvfb could not start";
    const QString display = ":" + QString::fromLatin1(server.readAllStandardOutput()).trimmed();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("TESSARO_CLIP_STOP", QString::fromStdString(dir.file("stop")));
    // /proc/self/exe gives this program's own path, so both children run the same test binary.
    const QString self = QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe"));
    // The environment's set-up runs only where a test is to run: name this one.
    const QStringList args{"--gtest_filter=ClipboardOnX.*"};

    QProcess owner;
    env.insert("TESSARO_CLIP_ROLE", "owner");
    owner.setProcessEnvironment(env);
    owner.start(self, args);
    QByteArray ownerOut;
    // Reads output until READY appears; ten seconds of silence end the loop, and the assertion
    // below then fails.
    while (!ownerOut.contains("READY") && owner.waitForReadyRead(10000))
        ownerOut += owner.readAllStandardOutput();
    ASSERT_TRUE(ownerOut.contains("READY")) << ownerOut.toStdString();

    QProcess reader;
    env.insert("TESSARO_CLIP_ROLE", "reader");
    reader.setProcessEnvironment(env);
    reader.start(self, args);
    // The reader types whatever it finds on the clipboard and must finish within 20 seconds.
    ASSERT_TRUE(reader.waitForFinished(20000));
    const QByteArray out = reader.readAllStandardOutput();

    // The stop file ends the owner's serving loop before the X server is shut down.
    testing::WriteBytes(dir.file("stop"), {'1'});
    owner.waitForFinished(20000);
    server.terminate();
    server.waitForFinished(5000);

    const qsizetype at = out.indexOf("TYPED:");
    ASSERT_GE(at, 0) << out.toStdString();
    // Takes what follows the 6 characters of "TYPED:" up to the end of that line.
    const QByteArray hex = out.mid(at + 6, out.indexOf('\n', at) - at - 6);
    // The result matches the single-process test: é becomes a keypad code and <TAB> is typed as a
    // tab.
    EXPECT_EQ(QByteArray::fromHex(hex).toStdString(), "caf[A0233] \t line");
}

}  // namespace
}  // namespace tessaro
