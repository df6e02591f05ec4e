// The "&File" menu: opening, creating and switching macro files.
#include <filesystem>

#include "editor/model/explorer/explorer.h"
#include "editor/model/explorer/file_menu.h"
#include "foundation/settings.h"
#include "platform/cp1252.h"
#include "platform/message_box.h"
#include "platform/fs_path.h"
#include "protocol/window_messages.h"

namespace tessaro {
namespace {

void ShowError(const win::Cp1252Text& text) {
    win::MessageBox(text, "Error", win::MbButtons::Ok, win::MbIcon::Error);
}

}  // namespace

// Returns true only when the new file loaded. On failure the old name, lock setup and file are put
// back and the list is redrawn from them, so callers post their player notices only on true.
bool Explorer::SwitchTo(const std::string& name) {
    TConfigRecord& config = ctx_.config;
    const std::string old = config.RecentFiles[0].str();
    // Current before loading: the system macros the load adds go into the new file.
    config.RecentFiles[0] = name;
    // The lock is pointed at the new name before the load, and pointed back at the old name before
    // the old file is reloaded, so lock and file always name the same file.
    lock_.Configure(config.NetworkMode, name);
    lock_.NoteLoaded();
    if (!file_.LoadMacroFile(name, true)) {
        // Reported by the load; the file is left as it is and the old one stays current.
        config.RecentFiles[0] = old;
        lock_.Configure(config.NetworkMode, old);
        lock_.NoteLoaded();
        file_.LoadMacroFile(old, true);
        FillList();
        SetButtons(ctx_.glob.MacroCount != 0);
        return false;
    }
    // Hot keys, caption, list, buttons and the swap and catalogue files are all rebuilt from the
    // newly loaded glob data before the recent-file list and settings are written.
    SetHotKeys();
    ctx_.window.DoCaption();
    FillList();
    SetButtons(ctx_.glob.MacroCount != 0);
    ctx_.window.GetSwapFile();
    ctx_.window.GetCatFile();
    DoLastFiles(config, old, name);
    ctx_.window.ShowLastFiles(LastFileCaptions(config));
    SaveCurrentFileSetting(config);
    SaveMiscSettings(config);
    return true;
}

// An empty optional means the dialog gave no name and returns false without a message; a name that
// fails IsMacroFileName is refused with an error before any switch.
bool Explorer::SwitchToChosen(const std::optional<std::string>& name) {
    if (!name) return false;
    if (!IsMacroFileName(*name)) {
        ShowError("Invalid file type selected.");
        return false;
    }
    return SwitchTo(*name);
}

void Explorer::DoOpen() {
    if (!SwitchToChosen(ctx_.window.OpenFileDialog())) return;
    // Unlike DoNew and OpenSaveFile, opening also posts puSchedule to the player.
    Post(puMacroFile);
    Post(puSchedule);
    Post(puSettingsMisc);
}

void Explorer::DoNew() {
    if (!SwitchToChosen(ctx_.window.NewFileDialog())) return;
    Post(puMacroFile);
    Post(puSettingsMisc);
}

void Explorer::OpenSaveFile(const std::string& name) {
    std::error_code ec;
    // The error_code overload keeps a filesystem error from throwing: it counts as a missing file,
    // the same as an empty name.
    if (name.empty() || !std::filesystem::exists(win::FsPath::FromStored(name).Os(), ec)) {
        ShowError("File does not exist.");
        return;
    }
    if (!SwitchTo(name)) return;
    Post(puMacroFile);
    Post(puSettingsMisc);
}

void Explorer::MenuShowDateClick() {
    // The toggle is saved at once and the player is told with puSettingsMisc.
    ctx_.config.ShowDate = !ctx_.config.ShowDate;
    ctx_.window.DoCaption();
    SaveMiscSettings(ctx_.config);
    Post(puSettingsMisc);
}

}  // namespace tessaro
