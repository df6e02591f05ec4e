/*
 * Handles the editor's text-file sessions: a text file's lines temporarily take the place of the
 * macro's script. ReadEditableTextFile admits only regular files within kMaxTextFileBytes that
 * contain no NUL byte. EnterTextFile first puts the macro's lines aside in the temporary file
 * through SaveIt, and only if that works does it swap in the file's lines and record the session.
 * LeaveTextFile restores the macro's lines from that temporary file, or from the copy kept in the
 * session if the file cannot be read. MayEnterTextFile applies the same read and set-aside steps
 * without switching.
 */
#include "editor/script/text_file_mode.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>

#include "platform/cp1252.h"
#include "editor/script/parse_text.h"
#include "macro/text_file.h"
#include "platform/message_box.h"
#include "platform/file_io.h"
#include "platform/owned_handles.h"

namespace tessaro {

bool ReadEditableTextFile(const std::string& path, std::string& text, std::string& error) {
    const auto fail = [&](const std::string& why) {
        error = "The text file " + win::OsToCp1252(path) + " could not be opened: " + why;
        return false;
    };
    // Non-blocking, so a pipe or device is refused instead of waiting for a writer.
    win::UniqueFd opened(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    // Each failure is reported through `fail`, which sets `error` and returns false.
    if (!opened.valid()) return fail(std::string(win::ErrorText(errno)) + ".");
    const int fd = opened.get();
    win::OwnedFile file(::fdopen(fd, "rb"));
    if (!file) return fail(std::string(win::ErrorText(errno)) + ".");
    // From here the FILE stream owns the descriptor, so releasing it keeps it from being closed
    // twice. `fd` stays usable for fstat.
    opened.release();  // the stream closes it
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(std::string(win::ErrorText(errno)) + ".");
    if (!S_ISREG(st.st_mode)) return fail("it is not a file.");
    if (static_cast<std::size_t>(st.st_size) > kMaxTextFileBytes)
        return fail("it is larger than " + std::to_string(kMaxTextFileBytes / (1024 * 1024)) + " MB.");
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    // fread may return fewer bytes than fstat reported if the file shrank. The resize below keeps
    // only what was read.
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (std::ferror(file.get())) return fail(std::string(win::ErrorText(errno)) + ".");
    bytes.resize(got);
    // The file may have grown since fstat: anything beyond the limit is refused too.
    if (std::fgetc(file.get()) != EOF) return fail("it grew while being read.");
    // A NUL byte anywhere marks the file as binary.
    if (bytes.find('\0') != std::string::npos) return fail("it is not a text file.");
    text = std::move(bytes);
    return true;
}

// `form` is taken by value, so the changes made here for the temporary save never reach the
// caller's form. The record passed to SaveIt is a local and is not touched, because a temporary
// save returns before StoreInRecord, and the zero time is not used.
bool EnterTextFile(TextFileSession& session, ScriptSaveForm form, ScriptList& list,
                   const std::string& programDir, const std::string& path, const std::string& typedPath) {
    std::string text;
    std::string error;
    if (!ReadEditableTextFile(path, text, error)) {
        win::MessageBox(win::Cp1252Text(error), "Error");
        return false;
    }
    // A file in UTF-8 is shown as such and written back so; any other is Windows-1252 already.
    const bool utf8 = EncodingOf(text) == TextEncoding::Utf8;
    std::string refused;
    // Returns no bytes, with the offending character in `refused`, when the text holds a character
    // that Windows-1252 cannot encode.
    auto bytes = TextFileCp1252(text, &refused);
    if (!bytes) {
        win::MessageBox(QString::fromStdString("The text file " + path + " holds the character \"" + refused +
                                               "\", which the script editor cannot keep."),
                        "Error");
        return false;
    }
    text = std::move(*bytes);
    form.TextFileMode = false;
    TMacroRecord untouched{};
    // The macro's lines must be safely in the temporary file before they are replaced. If they are
    // not, nothing about the session or the list changes.
    if (SaveIt(true, form, list.Lines, untouched, programDir, 0).result != SaveResult::StoredInTemp)
        return false;
    session.Active = true;
    session.Path = path;
    session.Utf8 = utf8;
    session.Name = typedPath;
    session.Style = StyleOfTypedText(text);
    // The macro's lines are kept in memory as the fallback for LeaveTextFile, and the list now
    // shows the file's lines with nothing selected.
    session.MacroLines = std::move(list.Lines);
    list.Lines = ParseMacroText(text);
    list.Selected = -1;
    SetIndents(list.Lines);
    return true;
}

// Performs the read check and the temporary save as EnterTextFile does, but leaves the list and
// the session alone.
bool MayEnterTextFile(ScriptSaveForm form, const ScriptList& list, const std::string& programDir,
                      const std::string& path) {
    std::string text;
    std::string error;
    if (!ReadEditableTextFile(path, text, error)) {
        win::MessageBox(win::Cp1252Text(error), "Error");
        return false;
    }
    form.TextFileMode = false;
    TMacroRecord untouched{};
    return SaveIt(true, form, list.Lines, untouched, programDir, 0).result == SaveResult::StoredInTemp;
}

void LeaveTextFile(TextFileSession& session, ScriptList& list, const std::string& programDir) {
    session.Active = false;
    std::string error;
    // On success the file's lines are replaced by the macro's as read back. On failure the
    // in-memory copy is used instead.
    if (!LoadTempScript(programDir, list.Lines, error)) {
        win::MessageBox(
            win::Cp1252Text(error + "  The script as it was before the text file was opened is shown."),
            "Error");
        list.Lines = std::move(session.MacroLines);
    }
    session.MacroLines.clear();
    list.Selected = -1;
    SetIndents(list.Lines);
}

}  // namespace tessaro
