#include "platform/x11/read_proof.h"

#include <gtest/gtest.h>

namespace win::x11 {
namespace {

// Told by the process number on their windows and by the bits of a window's id that the
// server gives each connection: the reader's own, its toolkit's twice, another program's,
// a third of the reader's program.
TEST(OtherConnections, OneWindowOfEachOtherConnectionOfTheReadersProgram) {
    const std::vector<std::pair<unsigned long, unsigned long>> windows = {
        {0x400005, 7}, {0x600001, 7}, {0x600002, 7}, {0x800001, 9}, {0xA00001, 7}};
    EXPECT_EQ(OtherConnectionsOf(0x400002, 7, 0x1FFFFF, windows),
              (std::vector<unsigned long>{0x600001, 0xA00001}));
    EXPECT_TRUE(OtherConnectionsOf(0x800002, 9, 0x1FFFFF, windows).empty());
}

}  // namespace
}  // namespace win::x11
