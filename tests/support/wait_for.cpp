/*
 * Polls a condition until a deadline, and on top of that waits for a file's first complete line.
 */
#include "tests/support/wait_for.h"

#include <fstream>
#include <iterator>
#include <thread>

namespace tessaro::testing {

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit,
             std::chrono::milliseconds every) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(every);
    }
    // One last look after the deadline, so a condition that came true during the final sleep still
    // counts.
    return done();
}

std::string FirstLineWithin(const std::string& path, std::chrono::milliseconds limit) {
    std::string line;
    WaitFor(
        [&] {
            std::ifstream in(path);
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            const auto end = text.find('\n');
            // Without a newline the writer may be mid-line, so line is set only once a whole line
            // is there.
            if (end == std::string::npos) return false;
            line = text.substr(0, end);
            return true;
        },
        limit, std::chrono::milliseconds(10));
    return line;
}

}  // namespace tessaro::testing
