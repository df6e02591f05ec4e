#pragma once
// Waiting for a condition a test needs, looked at again and again until a limit.
#include <chrono>
#include <functional>
#include <string>

namespace tessaro::testing {

// True as soon as `done` holds; false when it still does not after `limit`.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit,
             std::chrono::milliseconds every = std::chrono::milliseconds(20));

// The first line of the file at `path` once it is there whole; empty when it is not after
// `limit` (a program started by the code under test writes it).
std::string FirstLineWithin(const std::string& path,
                            std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace tessaro::testing
