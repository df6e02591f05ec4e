// The macro a command acts on: the one the user chose in the list, followed through the
// renumbering of the file that a wait may let in (the player's or another user's removal,
// a reload), and never another one standing at its old number.
#include <algorithm>

#include "editor/model/explorer/explorer.h"
#include "macro/macro_file.h"
#include "platform/cp1252.h"
#include "platform/message_box.h"
#include "protocol/window_messages.h"

namespace tessaro {
namespace {

constexpr const char* kMovedText =
    "The macro file changed before this command could begin: the macro you chose is no longer where "
    "the list showed it. The list now shows the file as it is; nothing was changed. Please choose the "
    "macro again.";
constexpr const char* kUnreadText =
    "The macro file can be read again. The list now shows it as it is; nothing was changed. Please "
    "repeat the command.";

}  // namespace

Explorer::ListedMacro Explorer::Listed(int n) const {
    ListedMacro m;
    if (!ValidMacro(n)) return m;
    m.n = n;
    m.nickname = ctx_.config.MacroNicknames[n].str();
    m.code = ctx_.glob.ActivationCode[n];
    m.scope = ctx_.glob.Scope[n];
    m.scopeText = ctx_.glob.ScopeText[n].str();
    return m;
}

bool Explorer::ReadChosen(const ListedMacro& chosen, TMacroRecord& rec) {
    TMacroRecord read;
    // A system macro is listed under this program's name, whatever its record says.
    const auto same = [&] {
        return read.ActivationCode == chosen.code && read.Scope == chosen.scope &&
               read.ScopeText.str().substr(0, chosen.scopeText.size()) == chosen.scopeText &&
               (chosen.scope == scSystem || read.Nickname.str() == chosen.nickname);
    };
    const win::FsPath path = file_.CurrentFilePath();
    const MacroFileStatus st = chosen.n != 0 ? ReadMacroRecordAt(path, chosen.n, read)
                                             : MacroFileStatus{MacroFileStatus::BadIndex, 0, {}};
    if (st.ok() && same()) {
        rec = read;
        return true;
    }
    if (st.ok() || st.code == MacroFileStatus::BadIndex) {
        win::MessageBox(kMovedText, "Error", win::MbButtons::Ok, win::MbIcon::Error);
        ReloadKeepingRow();
    } else {  // nothing is changed in a file that cannot be read
        win::MessageBox(win::Cp1252Text("Saving of keystrokes failed.\n\n" + st.Describe(path)), "Error",
                        win::MbButtons::Ok, win::MbIcon::Error);
    }
    return false;
}

int Explorer::TakeChosen(bool locked, TMacroRecord& rec) {
    const ListedMacro chosen = Listed(SelectedMacro());
    if (!locked && FileInUse()) return 0;
    if (ReadChosen(chosen, rec)) return chosen.n;
    ReleaseSyncFile(0);
    return 0;
}

int Explorer::SaveEdit(int n, const TMacroRecord& seen, TMacroRecord& rec) {
    const int written = file_.SaveEditedMacro(n, seen, rec, true);
    if (written == 0) return 0;
    if (written != n) {  // the file was read again
        ctx_.window.GetSwapFile();
        ctx_.window.GetCatFile();
        SetHotKeys();
    }
    Refresh(written);
    return written;
}

bool Explorer::UnreadFileRefuses() {
    if (!file_.readFailed()) return false;
    if (ReloadKeepingRow())
        win::MessageBox(kUnreadText, "Notice", win::MbButtons::Ok, win::MbIcon::Information);
    return true;
}

}  // namespace tessaro
