/*
 * Checks a script's activation fields, builds its macro text and stores it in one of three places:
 * the temporary file in the program folder, a text file, or the macro record being edited. SaveIt
 * runs Validate, then BuildMacroText, then either WriteWholeFile or StoreInRecord, and it stops at
 * the first failure. Each failure is reported in a message box, and the step that failed is
 * returned in a SaveOutcome. StoreInRecord alone changes the form's Accepted and Saved flags and
 * the record, so a refused or failed save leaves both of them as they were.
 */
#include "editor/script/save_it.h"

#include <cstring>
#include <iterator>

#include "editor/script/parse_text.h"
#include "editor/script/script_writer.h"
#include "editor/script/text_util.h"
#include "foundation/strings.h"
#include "macro/nickname.h"
#include "platform/cp1252.h"
#include "platform/file_io.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/regular_file_stream.h"

namespace tessaro {
namespace {

// The ScriptMode values that the checks and the record act on. 3 takes an abbreviation and 7 takes
// a window title, both from the SnipraName edit.
constexpr int kModeSnipra = 3;
constexpr int kModeWindowTitle = 7;
// Longest macro text, in bytes, that may be stored in a record. Text written to a file is not held
// to this limit.
constexpr int kMaxMacroText = 5000;

void ShowError(const win::Cp1252Text& text) { win::MessageBox(text, "Error"); }

// Shows the message and returns an outcome whose result is still the default Refused. focusName
// tells the caller to put focus back on the name/title edit.
SaveOutcome Refuse(const win::Cp1252Text& text, bool focusName) {
    ShowError(text);
    SaveOutcome out;
    out.focusSnipraName = focusName;
    return out;
}

// Only the first 255 bytes of the edit's text are kept before TrimBlanks, so a longer entry is
// cut, never refused.
std::string EditText(const std::string& s) { return TrimBlanks(std::string_view(s).substr(0, 255)); }

bool SnipraChar(unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    // strchr also matches the string's terminating NUL, so the extra test keeps a '\0' byte from
    // counting as valid.
    return std::strchr("!#$%&*+,-./;<=>?@^_", c) != nullptr && c != '\0';
}

// The checks of the activation fields; true when they pass.
bool Validate(const ScriptSaveForm& form, SaveOutcome& out) {
    // Only modes 3 and 7 check anything; every other mode passes with the outcome untouched.
    if (form.ScriptMode == kModeSnipra) {
        const std::string name = EditText(form.SnipraName);
        if (name.empty()) {
            out = Refuse("No Snipra name was entered.", true);
            return false;
        }
        if (!IsValidSnipraName(name)) {
            out = Refuse(
                "The Snipra name has invalid characters in it.  Valid characters are A - Z, "
                "a - z, 0 - 9 and ' ! @ # $ % ^ & _ = < > ? . ; , * - / +",
                true);
            return false;
        }
    } else if (form.ScriptMode == kModeWindowTitle && EditText(form.SnipraName).empty()) {
        out = Refuse("No Window title has been entered.", true);
        return false;
    }
    return true;
}

// Writes the form into the record, then marks the form Accepted and Saved. Enabled is set only for
// a new macro, so an existing macro keeps its enabled state.
void StoreInRecord(ScriptSaveForm& form, const std::string& text, TMacroRecord& rec, double now,
                   SaveOutcome& out) {
    form.Accepted = true;
    out.newMacro = !form.IsExisting;
    if (!form.IsExisting) rec.Enabled = 1;
    rec.LastModified = now;
    rec.Nickname = OneLineNickname(form.NickName);  // short strings cut to their capacity
    rec.IconName = form.IconName;
    // Global wins over Specific, and with neither set the scope is program. For example, Global
    // false and Specific true gives scWindow.
    rec.Scope = form.Global ? scGlobal : form.Specific ? scWindow : scProgram;
    // Modes other than 3 clear the abbreviation. ScopeText is written only in mode 7; otherwise it
    // keeps what the window/program chooser stored.
    rec.Abbreviation = form.ScriptMode == kModeSnipra ? EditText(form.SnipraName) : "";
    if (form.ScriptMode == kModeWindowTitle) rec.ScopeText = EditText(form.SnipraName);
    SetMacroText(rec, text);
    form.Saved = true;
    out.result = SaveResult::Accepted;
}

}  // namespace

bool IsValidSnipraName(std::string_view name) {
    for (const char c : name)
        if (!SnipraChar(static_cast<unsigned char>(c))) return false;
    return true;
}

bool WriteWholeFile(const win::FsPath& path, std::string_view bytes, std::string& error) {
    std::string why;
    if (win::ReplaceRegularFile(path, bytes, why)) return true;
    error = "The file " + path.Stored() + " could not be written: " + why + ".";
    return false;
}

// Reads back the file that SaveIt(true, …) wrote and parses it into lines. `lines` is assigned
// only after the read succeeds.
bool LoadTempScript(const std::string& programDir, std::vector<ScriptLine>& lines, std::string& error) {
    const std::string path = win::JoinPath(programDir, kTempScriptFile);
    win::RegularFileStream in(win::FsPath::FromOs(path));
    // An empty script was put aside as an empty file: it reads as no lines.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open()) {
        error = "The file " + path + " could not be read.";
        return false;
    }
    lines = ParseMacroText(text);
    return true;
}

SaveOutcome SaveIt(bool toTemp, ScriptSaveForm& form, const std::vector<ScriptLine>& lines,
                   TMacroRecord& currentMacro, const std::string& programDir, double now) {
    SaveOutcome out;
    // Saving to the text file skips the activation checks, since its lines are not the macro's. A
    // save to the temporary file still runs them.
    if (!(form.TextFileMode && !toTemp) && !Validate(form, out)) return out;

    const ScriptTextResult built = BuildMacroText(lines);
    if (!built.ok) return Refuse(win::Cp1252Text(built.error), false);

    if (toTemp || form.TextFileMode) {
        const std::string path = toTemp ? win::JoinPath(programDir, kTempScriptFile) : form.TextFilePath;
        std::string error;
        // Only the text file may be written as UTF-8. The temporary file always keeps Windows-1252
        // bytes, which LoadTempScript parses back.
        const bool utf8 = !toTemp && form.TextFileUtf8;
        if (!WriteWholeFile(win::FsPath::FromOs(path), utf8 ? win::Cp1252ToUtf8(built.text) : built.text,
                            error)) {
            ShowError(win::Cp1252Text(error));
            out.result = SaveResult::WriteFailed;
            return out;
        }
        if (toTemp) {
            out.result = SaveResult::StoredInTemp;
        } else {
            // A successful text-file save ends text-file mode in the form.
            form.TextFileMode = false;
            out.result = SaveResult::StoredInTextFile;
        }
        return out;
    }

    // Refused whole rather than cut: a cut could split a token and change what plays.
    if (built.text.size() > static_cast<std::size_t>(kMaxMacroText)) {
        // For example, 5001 bytes of text are refused, while 5000 are stored.
        return Refuse(win::Cp1252Text("The size of the macro exceeds the " + std::to_string(kMaxMacroText) +
                                      " character limit.  The macro has not been saved; please shorten it."),
                      false);
    }
    StoreInRecord(form, built.text, currentMacro, now, out);
    return out;
}

}  // namespace tessaro
