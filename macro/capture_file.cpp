#include "macro/capture_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "foundation/whole_files.h"
#include "platform/cp1252.h"
#include "platform/file_io.h"
#include "platform/fs_path.h"
#include "platform/paths.h"

namespace tessaro {

namespace {

constexpr int kMaxTextFiles = 100000;

// Creates the first free numbered file holding the bytes; on failure nothing is left.
CapturedText WriteNumbered(const win::FsPath& programDir, const std::string& bytes) {
    CapturedText r;
    for (int i = 0; i < kMaxTextFiles; ++i) {
        const win::FsPath path = programDir.Join("QT" + std::to_string(i) + ".TXT");
        // Written beside and given the name only while it is free: a kill or a full disk
        // never leaves a part of the recording under a name a macro could play.
        std::string why;
        if (!win::CreateRegularFile(path, bytes, why)) {
            if (errno == EEXIST) continue;  // the name is taken, by whatever it is
            r.error = "The capture could not be saved to " + path.Stored() + " (" + why + ").";
            return r;
        }
        r.ok = true;
        r.textFile = path;
        return r;
    }
    r.error =
        "The capture could not be saved: no free capture file name is left in " + programDir.Stored() + ".";
    return r;
}

}  // namespace

std::string CaptureSpeedToken(int speed) {
    switch (speed) {
        case 1: return "<SPEED:00001>";
        case 2: return "<SPEED:00002>";
        case 3: return "<SPEED:00.50>";
        case 4: return "<SPEED:00.25>";
        default: return {};
    }
}

win::FsPath CaptureFilePath(const win::FsPath& programDir) { return programDir.Join(kCaptureFileName); }

bool MakeCaptureFile(const win::FsPath& path, std::string_view start, std::string& why) {
    const bool refused =
        !win::OpenRegularFile(path, O_RDONLY | O_NOFOLLOW, 0644, &why).valid() && errno != ENOENT;
    return !refused && win::ReplaceRegularFile(path, start, why);
}

CapturedText PlaceCapturedText(const std::string& recording, const win::FsPath& programDir,
                               std::size_t inlineLimit) {
    CapturedText r;
    if (recording.size() <= inlineLimit) {
        r.ok = true;
        r.macroText = recording;
        return r;
    }
    // The reference is macro text, ended by the first ">"; a path is in it as the settings
    // keep one, so a folder Windows-1252 cannot spell is named all the same.
    if (programDir.Os().find('>') != std::string::npos) {
        r.error = "The capture is longer than " + std::to_string(inlineLimit) +
                  " characters, but a macro cannot name a text file in the folder " + programDir.Stored() +
                  ": a \">\" would end the command in the macro text.";
        return r;
    }
    r = WriteNumbered(programDir, recording);
    if (r.ok) r.macroText = "<TFILE:" + r.textFile.Stored() + ">";
    return r;
}

CapturedText TakeCapturedText(const win::FsPath& captureFile, const win::FsPath& programDir,
                              std::size_t inlineLimit) {
    std::string why;
    const std::optional<std::string> bytes = ReadRegularFile(captureFile, why);
    if (!bytes) {
        CapturedText r;
        r.error = "The capture file " + captureFile.Stored() + " could not be read (" + why + ").";
        return r;
    }
    CapturedText r = PlaceCapturedText(*bytes, programDir, inlineLimit);
    if (r.ok)
        ::unlink(captureFile.c_str());
    else
        r.error += " The recording is kept in " + captureFile.Stored() + ".";
    return r;
}

}  // namespace tessaro
