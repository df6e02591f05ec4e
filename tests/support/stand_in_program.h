#pragma once
// A program standing in front of the others of its name on the search path while the object
// lives: a shell script, so a test sees what the code under test started and with what.
#include <string>

namespace tessaro::testing {

class StandInProgram {
public:
    // The script `body` as `folder`/`name` (the folder made if missing), `folder` first on PATH.
    StandInProgram(const std::string& folder, const std::string& name, const std::string& body);
    ~StandInProgram();  // PATH as it was
    StandInProgram(const StandInProgram&) = delete;
    StandInProgram& operator=(const StandInProgram&) = delete;

private:
    std::string oldPath_;
};

}  // namespace tessaro::testing
