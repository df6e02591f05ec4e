/*
 * Puts a script first on PATH while the object lives: the constructor saves PATH before prepending
 * the script's folder, and the destructor writes that saved value back.
 */
#include "tests/support/stand_in_program.h"

#include <cstdlib>
#include <filesystem>

#include "tests/support/temp_dir.h"

namespace tessaro::testing {

StandInProgram::StandInProgram(const std::string& folder, const std::string& name, const std::string& body)
    : oldPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    std::filesystem::create_directories(folder);
    WriteScript(folder + "/" + name, body);
    ::setenv("PATH", (folder + ":" + oldPath_).c_str(), 1);
}

StandInProgram::~StandInProgram() { ::setenv("PATH", oldPath_.c_str(), 1); }

}  // namespace tessaro::testing
