// A settings file edited by hand (LF line ends, a comment) and then left alone by the user:
// the player's start and end keep it byte for byte.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <sstream>
#include <string>

#include "macro/macro_file.h"
#include "player_process.h"
#include "player_desktop.h"

namespace tessaro::testing {
namespace {

using namespace std::chrono_literals;

class HandEditedSettings : public PlayerDesktop {
protected:
    HandEditedSettings() : PlayerDesktop("640x480x24", "HAND.QTM") {}
};

TEST_F(HandEditedSettings, ThePlayersStartAndEndKeepAnUnchangedFileByteForByte) {
    const std::string ini = box_->file("TESRO.INI");
    {
        // A first run writes every setting the player keeps.
        PlayerProcess first(*box_, {"/F" + file_, "/EN"}, "first.log");
        ASSERT_NE(WaitForPlayerWindow(), 0u) << first.Log();
        ASSERT_EQ(first.Stop(SIGTERM), 0) << first.Log();
    }
    // The user's editor: LF line ends and a comment of their own.
    std::string edited = "; my own settings\n";
    for (char c : ReadText(ini))
        if (c != '\r') edited += c;
    ASSERT_NE(edited.find("[Misc]"), std::string::npos) << edited;
    std::ofstream(ini, std::ios::binary | std::ios::trunc) << edited;

    PlayerProcess player(*box_, {"/F" + file_, "/EN"}, "player.log");
    ASSERT_NE(WaitForPlayerWindow(), 0u) << player.Log();
    EXPECT_EQ(ReadText(ini), edited);
    ASSERT_EQ(player.Stop(SIGTERM), 0) << player.Log();
    EXPECT_EQ(ReadText(ini), edited);
}

}  // namespace
}  // namespace tessaro::testing
