#pragma once
// The whole of a file as it stands, byte for byte; empty when it cannot be read.
#include <fstream>
#include <iterator>
#include <string>

namespace tessaro::testing {

inline std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tessaro::testing
