#pragma once
// A file a real editor saves: its text without the line end the editor adds, and when it was
// last written, to wait for the next save.
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

namespace tessaro::testing {

inline std::string SavedText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

inline long WrittenAt(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mtim.tv_sec * 1000000000L + st.st_mtim.tv_nsec : 0;
}

}  // namespace tessaro::testing
