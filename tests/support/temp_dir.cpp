/*
 * Makes a unique folder for each test and points the program's environment at it, and reads and
 * writes whole files; the destructor removes the folder.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tessaro::testing {

TempDir::TempDir(const std::string& tag) {
    const std::string prefix = "tessaro-" + tag + "-";
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    // mkdtemp replaces the six X's in place; on failure path_ stays empty and no variable is set.
    if (::mkdtemp(tmpl.data()) == nullptr) return;
    path_ = tmpl;
    ::setenv("TESSARO_HOME", path_.c_str(), 1);
    ::setenv("TESSARO_WINDIR", path_.c_str(), 1);
    // The namespace is the tag plus mkdtemp's suffix, e.g. tag "mf" and folder tessaro-mf-a1B2c3
    // give "mfa1B2c3", so two live folders give two namespaces.
    const std::string ns = tag + std::filesystem::path(path_).filename().string().substr(prefix.size());
    ::setenv("TESSARO_NS", ns.c_str(), 1);
}

TempDir::~TempDir() {
    std::error_code ec;
    // Errors go to ec so the destructor does not throw; an empty path means nothing was made.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::vector<char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteScript(const std::string& path, const std::string& body) {
    std::ofstream(path, std::ios::trunc) << "#!/bin/sh\n" << body << "\n";
    using std::filesystem::perms;
    std::filesystem::permissions(path, perms::owner_all | perms::group_read | perms::group_exec |
                                           perms::others_read | perms::others_exec);
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tessaro::testing
