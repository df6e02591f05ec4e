/*
 * Checks the capture setup model. It covers how config presets become CaptureChoices, which
 * controls those choices enable, the speed token, the stop and own key labels, and the window
 * list. It also covers how ArmCapture writes a capture into the shared TGlobData table and how the
 * capture file is created. The Table helper builds a macro table whose slot 2 holds kStopCode,
 * which ArmCapture and CaptureLabelsFor take as the stop key. ArmCapture reads that table and the
 * chosen slot and fills both the TMacroRecord and the Cap fields of the table. On failure it
 * leaves the table and the record unchanged.
 */
#include "editor/model/macro_forms/capture_setup.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/sim/sim_desktop.h"
#include "protocol/hotkey_names.h"
#include "tests/support/finishes_in_time.h"
#include "tests/support/unpacked.h"
#include "tests/support/temp_dir.h"

namespace tessaro {
namespace {

constexpr int kStopCode = 300;
constexpr int kOwnCode = 12;

// Add raises MacroCount before writing, so slots start at 1. The constructor fills slots 1 to 3,
// and each later Add returns the next free slot.
struct Table {
    std::unique_ptr<TGlobData> g = std::make_unique<TGlobData>();
    Table() {
        Add(scSystem, 700, "1");
        Add(scSystem, kStopCode, "2");
        Add(scGlobal, kOwnCode, "");
    }
    int Add(std::uint16_t scope, std::uint16_t code, const char* text) {
        const int n = ++g->MacroCount;
        g->Scope[n] = scope;
        g->ActivationCode[n] = code;
        g->ScopeText[n] = text;
        return n;
    }
};

TEST(CaptureDialog, PresetsAndEnabling) {
    TConfigRecord config;
    config.CapKeys = true;
    config.CapMouse = false;
    config.CapRelativeToScreen = 2;
    config.CapTime = false;
    config.CapSpeed = 3;
    config.CapGlobal = true;
    // The second argument tells whether the global key is already taken; true forces program
    // scope, as checked further down.
    CaptureChoices c = CaptureChoicesFrom(config, false);
    EXPECT_TRUE(c.global);
    EXPECT_EQ(c.relativeTo, 2);
    // With mouse capture off, relative-to and window size are disabled while double stays enabled.
    CaptureEnabling e = EnablingOf(c);
    EXPECT_FALSE(e.relativeTo);
    EXPECT_FALSE(e.doSize) << "no mouse: no window size";
    EXPECT_TRUE(e.doDouble);
    EXPECT_FALSE(e.speeds) << "timing off disables the speeds";
    EXPECT_EQ(SpeedToken(c), "") << "timing off writes no speed token";
    c.doMouse = true;
    EXPECT_TRUE(EnablingOf(c).doSize);
    // relativeTo 3 disables window size even with mouse capture on.
    c.relativeTo = 3;
    EXPECT_FALSE(EnablingOf(c).doSize);
    EXPECT_FALSE(CaptureChoicesFrom(config, true).global) << "a taken global key forces program scope";
    c.doTime = true;
    // Speed indexes 1 to 4 pick these tokens in order, so index 3 gives "<SPEED:00.50>".
    const char* tokens[] = {"<SPEED:00001>", "<SPEED:00002>", "<SPEED:00.50>", "<SPEED:00.25>"};
    for (int s = 1; s <= 4; ++s) {
        c.speed = s;
        EXPECT_EQ(SpeedToken(c), tokens[s - 1]);
    }
}

// CaptureLabelsFor takes the table and a macro slot. The stop label names slot 2's key, and the
// own label names the slot's own hot key. The own label is empty for abbreviation and window title
// activations, for slot 0, and for a slot past the table.
TEST(CaptureDialog, LabelsOnlyNameRealHotKeys) {
    Table t;
    const int snipra = t.Add(scGlobal, acAbbreviation, "");
    const int titled = t.Add(scGlobal, acWindowTitle, "");
    CaptureLabels l = CaptureLabelsFor(*t.g, 3);
    EXPECT_EQ(l.stop, "Press " + HotKeyNames(kStopCode) + " to end capture");
    EXPECT_EQ(l.own, "Or Press " + HotKeyNames(kOwnCode) + " to end capture");
    for (int n : {snipra, titled, 0, 600}) EXPECT_EQ(CaptureLabelsFor(*t.g, n).own, "") << n;
}

// kLastActiveWindow comes first, then the titles in the order added. A title of only spaces is
// left out, and so is a window marked minimised by the fourth AddWindow argument.
TEST(CaptureDialog, WindowListOffersVisibleNotMinimisedTitles) {
    win::sim::SimDesktop desktop;
    desktop.AddWindow("Editor", 10, "editor");
    desktop.AddWindow("   ", 11, "blank");
    desktop.AddWindow("Minimised", 12, "mini", true);
    desktop.AddWindow("Terminal", 13, "term");
    const std::vector<std::string> expected = {kLastActiveWindow, "Editor", "Terminal"};
    EXPECT_EQ(CaptureWindowList(desktop), expected);
}

TEST(CaptureStart, ArmsTheTableForANewHotKeyMacro) {
    Table t;
    const int n = t.Add(scGlobal, kOwnCode, "");
    // With MacroCount lowered, slot n lies beyond the counted macros. ArmCapture is then expected
    // to count it, report macroCounted, and raise MacroCount back to n.
    t.g->MacroCount = n - 1;  // the new macro's slot is armed before it is counted
    TMacroRecord rec;
    rec.ActivationCode = kOwnCode;
    rec.ScopeText = "old";
    rec.TopmostOnly = 1;
    CaptureChoices c;
    c.doKey = c.doMouse = c.doSize = true;
    c.relativeTo = 2;
    c.doDouble = true;
    c.global = false;
    c.doTime = true;
    c.speed = 4;
    // The fifth argument false marks a new capture rather than a recapture, and the last argument
    // becomes the record's nickname.
    const CaptureArming a = ArmCapture(*t.g, rec, c, n, false, "Recorded");
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_TRUE(a.macroCounted);
    EXPECT_EQ(Unpacked(t.g->MacroCount), n);
    EXPECT_EQ(a.captureSpeed, 4);
    // Choosing global false gives programScope, while the record's Scope becomes scGlobal, its old
    // ScopeText is cleared and TopmostOnly is reset.
    EXPECT_TRUE(a.programScope);
    EXPECT_EQ(rec.Nickname.view(), "Recorded");
    EXPECT_EQ(Unpacked(rec.Scope), scGlobal);
    EXPECT_EQ(rec.ScopeText.view(), "");
    EXPECT_EQ(rec.TopmostOnly, 0);
    EXPECT_EQ(rec.Enabled, 1);
    // CaptureMacro records the slot being captured. Both window size flags follow doSize, and
    // CapStarting marks the capture as begun.
    EXPECT_EQ(Unpacked(t.g->CaptureMacro), n);
    EXPECT_EQ(t.g->CapWindowSize, 1);
    EXPECT_EQ(t.g->CapWindowSize2, 1);
    EXPECT_EQ(t.g->CapRelativeTo, 2);
    EXPECT_EQ(t.g->CapDoubleAlt, 1);
    EXPECT_EQ(t.g->CapStarting, 1);
    // The stop key code is split by DecipherKey into a virtual key and a Ctrl flag. The own key
    // comes from the record's ActivationCode and is switched on.
    const DecipheredKey stop = DecipherKey(kStopCode);
    EXPECT_EQ(Unpacked(t.g->StopKeyVK), stop.vk);
    EXPECT_EQ(t.g->StopKeyCtrl, stop.ctrl);
    EXPECT_EQ(t.g->OwnKeyOn, 1);
    EXPECT_EQ(Unpacked(t.g->OwnKeyVK), DecipherKey(kOwnCode).vk);
}

// For these four activations ArmCapture switches the own key off even though it was on. ScopeText
// is cleared except for window-title macros, which keep theirs. With recapture true, MacroCount is
// not raised.
TEST(CaptureStart, SpecialActivationsArmOnlyTheStopKey) {
    for (std::uint16_t code : {acAbbreviation, acWindowTitle, acScheduled, acNone}) {
        Table t;
        const int n = t.Add(scGlobal, code, "");
        TMacroRecord rec;
        rec.ActivationCode = code;
        rec.ScopeText = "Notes";
        t.g->OwnKeyOn = 1;
        const CaptureArming a = ArmCapture(*t.g, rec, CaptureChoices{}, n, true, "x");
        ASSERT_TRUE(a.ok);
        EXPECT_EQ(t.g->OwnKeyOn, 0) << code;
        EXPECT_FALSE(a.macroCounted) << "a recapture counts nothing";
        EXPECT_EQ(rec.ScopeText.view(), code == acWindowTitle ? "Notes" : "") << code;
    }
}

// Setting slot 2 to acNone leaves no stop key. ArmCapture then fails with kNoStopKey before
// touching the count, CapStarting or the record.
TEST(CaptureStart, NoStopKeyRefusesWithNothingChanged) {
    Table t;
    t.g->ActivationCode[2] = acNone;
    const int count = t.g->MacroCount;
    TMacroRecord rec;
    rec.Nickname = "before";
    const CaptureArming a = ArmCapture(*t.g, rec, CaptureChoices{}, 3, false, "after");
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.error, kNoStopKey);
    EXPECT_EQ(Unpacked(t.g->MacroCount), count);
    EXPECT_EQ(t.g->CapStarting, 0);
    EXPECT_EQ(rec.Nickname.view(), "before");
}

// An empty return means success and any other text is the error. An existing file is replaced by
// just the speed token, and a missing folder gives an error.
TEST(CaptureFile, CreatedWithTheSpeedTokenOrReported) {
    const testing::TempDir tmp("cap");
    const std::filesystem::path dir = tmp.path();
    const std::string path = (dir / "TempCap.Txt").string();
    std::ofstream(path) << "old capture";
    EXPECT_EQ(CreateCaptureFile(win::FsPath::FromOs(path), "<SPEED:00002>"), "");
    EXPECT_EQ(testing::ReadText(path), "<SPEED:00002>");
    EXPECT_NE(CreateCaptureFile(win::FsPath::FromOs((dir / "missing" / "TempCap.Txt").string()), ""), "");
    // A FIFO or a link in its place: refused at once and left as it is.
    const std::string fifo = (dir / "pipe").string(), link = (dir / "link").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    // Both calls run under a five-second limit and exit with 0 only when each reports its reason.
    // An open that blocks on the FIFO therefore fails the test instead of hanging it.
    EXPECT_EQ(
        testing::ExitCodeWithin(
            [&] {
                return CreateCaptureFile(win::FsPath::FromOs(fifo), "x")
                                       .find("it is a named pipe, not a regular file") != std::string::npos &&
                               CreateCaptureFile(win::FsPath::FromOs(link), "x").find("symbolic link") !=
                                   std::string::npos
                           ? 0
                           : 1;
            },
            std::chrono::seconds(5)),
        0);
    // The path is still a FIFO afterwards, so it was neither replaced nor removed.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

}  // namespace
}  // namespace tessaro
