// The macro a command acts on: the one the user chose in the list, followed through the
// renumbering of the file that a wait may let in (the player's or another user's removal,
// a reload), and never another one standing at its old number.
#include <algorithm>

#include "editor/model/explorer/explorer.h"
#include "editor/model/macro_forms/build_menu.h"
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
constexpr const char* kMenuFullText =
    "This macro could not be added to the menu as the menu is already full.";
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

int Explorer::SaveEdit(int n, const TMacroRecord& seen, TMacroRecord& rec,
                       LoadedMacroFile::WhenGone whenGone) {
    const std::uint64_t loads = file_.loads();
    const int written = file_.SaveEditedMacro(n, seen, rec, true, whenGone);
    if (written == 0) {
        if (file_.loads() != loads) ShowReloaded(selectedRow_);  // the file without the macro
        return 0;
    }
    if (written != n) {  // the file was read again
        ctx_.window.GetSwapFile();
        ctx_.window.GetCatFile();
        SetHotKeys();
    }
    Refresh(written);
    return written;
}

void Explorer::AddToPopupMenu(const std::string& nickname, int macro) {
    const int count = std::min<int>(ctx_.glob.MacroCount, kMaxMacros);
    for (int m = 1; m <= count; ++m) {
        if (ctx_.glob.Scope[m] != scPopupMenu || ctx_.config.MacroNicknames[m].str() != nickname) continue;
        // The menu as the file holds it, written only where that menu still stands.
        TMacroRecord seen{};
        if (!ReadChosen(Listed(m), seen)) return;
        PopupMenu menu = ReadPopupMenu(seen, ctx_.glob.MacroCount);
        if (static_cast<int>(menu.items.size()) >= kMaxMenuItems) {
            win::MessageBox(kMenuFullText, "Warning", win::MbButtons::Ok, win::MbIcon::Warning);
            return;
        }
        menu.items.push_back(static_cast<std::uint16_t>(macro));
        TMacroRecord edited = seen;
        WritePopupMenu(edited, menu);
        file_.SaveEditedMacro(m, seen, edited, false, LoadedMacroFile::WhenGone::Refuse);
        return;
    }
}

bool Explorer::UnreadFileRefuses() {
    if (!file_.readFailed()) return false;
    if (ReloadKeepingRow())
        win::MessageBox(kUnreadText, "Notice", win::MbButtons::Ok, win::MbIcon::Information);
    return true;
}

}  // namespace tessaro
