// A recapture from the editor on a real X server: the keys typed into another window until
// the "Start / Stop Capture" hot key become the macro's text, and its hot key plays them;
// the key that started the capture is not part of it, however late the player reads it.
#include <gtest/gtest.h>
#include <signal.h>

#include "foundation/settings.h"
#include "foundation/start_gate.h"
#include "shared_glob.h"
#include "macro/macro_file.h"
#include "macro/macro_record.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "platform/single_instance.h"
#include "platform/virtual_keys.h"
#include "protocol/glob_data.h"
#include "protocol/hotkey_names.h"
#include "protocol/window_messages.h"
#include "player_process.h"
#include "hot_key_press.h"
#include "tests/support/key_target.h"
#include "capture_desk.h"
#include "editor_keys.h"

namespace tessaro::testing {
namespace {

using namespace std::chrono_literals;

class RecaptureOnADesktop : public CaptureDesk {};

TEST_F(RecaptureOnADesktop, TypedKeysUntilTheStopKeyBecomeTheMacroAndPlayBack) {
    ASSERT_NO_FATAL_FAILURE(StartEditor());
    const int stop = CaptureHotKey(SharedGlob());
    ASSERT_GE(stop, 0);

    ASSERT_NO_FATAL_FAILURE(OpenCaptureDialog());
    // The player is busy while the Enter goes down and comes up (as on a loaded machine):
    // its hook reads the key only after the editor has started the capture.
    ::kill(player_->pid(), SIGSTOP);
    PressWithModifiers(keyboard_, XK_Return, {});  // "&Start Capture"
    const bool started = WaitFor([] { return SharedGlob().CaptureOn == 1; }, 10s);
    ::kill(player_->pid(), SIGCONT);
    ASSERT_TRUE(started) << player_->Log();

    ASSERT_TRUE(target_->Focus());
    for (KeySym k : {XK_x, XK_y, XK_z}) PressWithModifiers(keyboard_, k, {});
    ASSERT_TRUE(target_->WaitUntil([&] { return target_->Typed() == "xyz"; }, 10s)) << target_->Typed();
    PressHotKey(keyboard_, stop);

    TMacroRecord rec;
    ASSERT_TRUE(WaitFor(
        [&] {
            return ReadMacroRecordAt(win::FsPath::FromOs(file_), 1, rec).ok() && GetMacroText(rec) == "xyz";
        },
        10s))
        << GetMacroText(rec) << player_->Log();
    EXPECT_EQ(SharedGlob().CaptureOn, 0);
    ASSERT_TRUE(AnswerBox(keyboard_, "Capture", XK_Return)) << player_->Log();

    ASSERT_TRUE(target_->Focus());
    target_->Drain();
    const std::size_t before = target_->Typed().size();
    PressWithModifiers(keyboard_, XK_k, {XK_Control_L, XK_Alt_L});
    EXPECT_TRUE(
        target_->WaitUntil([&] { return target_->Typed().find("xyz", before) != std::string::npos; }, 10s))
        << target_->Typed() << player_->Log();
}

}  // namespace
}  // namespace tessaro::testing
