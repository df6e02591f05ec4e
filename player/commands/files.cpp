/*
 * Carries out the macro's folder and file commands: each token's Windows-1252 arguments become
 * file-system paths and go to the helpers that change the directory, create folders, delete, copy
 * with replacement or move without replacement. Failed copies and moves that carry text for the
 * user raise a message; other failures pass silently, and tokens of any other kind return false.
 */
#include "player/commands/files.h"

#include <unistd.h>

#include "platform/cp1252.h"
#include "player/commands/file_operations.h"
#include "player/engine/playback_services.h"

namespace tessaro {

namespace {

// A path of the macro text (Windows-1252) as the file system names it.
std::string PathArg(const Token& token, std::size_t i) {
    return i < token.args.size() ? win::Cp1252ToUtf8(token.args[i]) : std::string();
}

// A copy or move whose new file could not be written says so; the file there is as it was.
void TellNotWritten(PlayerWindows& windows, const char* caption, const char* what, const Token& token,
                    const FileResult& result) {
    // A failure with no text for the user, such as a missing source or an existing target on a
    // move, is not reported.
    if (result.notWritten.empty()) return;
    const auto arg = [&](std::size_t i) {
        // The message quotes the arguments as the macro wrote them, not the converted paths, so
        // the user sees their own spelling.
        return i < token.args.size() ? std::string(token.args[i]) : std::string();
    };
    windows.DoAMessage(caption, "File \"" + arg(0) + "\" could not be " + what + " \"" + arg(1) + "\" (" +
                                    result.notWritten + ").  The file there is kept as it was.");
}

}  // namespace

bool RunFileCommand(PlayerWindows& windows, const Token& token) {
    switch (token.kind) {
        // The result of chdir is dropped: a folder that cannot be entered leaves the current one
        // unchanged, with no message.
        case TokenKind::ChDir: (void)::chdir(PathArg(token, 0).c_str()); return true;
        case TokenKind::MkDir:
            if (const auto failed = MakeFolders(PathArg(token, 0))) {
                windows.DoAMessage("Create Folder Failed",
                                   "Folder \"" + win::OsToCp1252(*failed) + "\" could not be created.");
            }
            return true;
        case TokenKind::DelFile: DeleteOneFile(PathArg(token, 0)); return true;
        case TokenKind::CopyFile:
            TellNotWritten(windows, "Copy File Failed", "copied to", token,
                           CopyFileReplacing(PathArg(token, 0), PathArg(token, 1)));
            return true;
        case TokenKind::RenFile:
            TellNotWritten(windows, "Rename File Failed", "moved to", token,
                           MoveFileNoReplace(PathArg(token, 0), PathArg(token, 1)));
            return true;
        // False lets the caller offer the token to other command handlers.
        default: return false;
    }
}

}  // namespace tessaro
