/*
 * Handles the main window's tool-menu commands: importing text or macro files, writing a text
 * listing, exporting, placing a desktop launcher and remapping swap keys. Each handler that
 * changes the open macro file first returns when explorer_.FileInUse() reports it busy. After a
 * change it refills the list, re-registers hot keys and releases the sync file, passing 1 when the
 * file counts as changed. FileAppender adapts the loaded file to the MacroAppender interface that
 * the import code appends through. MenuRemapClick uses the swap path that LoadSwapFile stored, so
 * LoadSwapFile is expected to run first.
 */
#include "editor/explorer/tool_commands.h"

#include <QStandardPaths>
#include <fstream>

#include "editor/explorer/explorer_core.h"
#include "editor/explorer/tools/macro_exchange_dialogs.h"
#include "editor/explorer/tools/swap_dialogs.h"
#include "editor/model/explorer/explorer.h"
#include "editor/model/explorer/file_menu.h"
#include "editor/model/tools/desktop_launcher.h"
#include "editor/model/tools/swap_access.h"
#include "hook/client/glob_data_sync.h"
#include "macro/swap_file.h"
#include "platform/datetime.h"
#include "platform/message_box.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "protocol/window_messages.h"
#include "widgets/file_chooser.h"
#include "widgets/program_icons.h"
#include "platform/regular_file_stream.h"

namespace tessaro {

namespace {

// Imported macros go into the open file through the explorer's file layer.
class FileAppender : public MacroAppender {
public:
    FileAppender(LoadedMacroFile& file, const TGlobData& glob) : file_(file), glob_(glob) {}
    // The count comes from the shared glob data, not from the file, so the importers see the count
    // that data holds.
    int MacroCount() const override { return glob_.MacroCount; }
    // AppendMacroRecord reports success as non-zero; that result becomes the bool the importers
    // use to stop appending.
    bool AppendMacro(TMacroRecord& rec) override { return file_.AppendMacroRecord(rec, true) != 0; }

private:
    LoadedMacroFile& file_;
    const TGlobData& glob_;
};

}  // namespace

ToolCommands::ToolCommands(QWidget& window, TConfigRecord& config, TMainWinCore& core, Explorer& explorer,
                           PlayerLink& link)
    : window_(window), config_(config), core_(core), explorer_(explorer), link_(link) {}

// The swap file's name is derived from the most recent macro file, RecentFiles[0], and that path
// is kept in swapFile_ for the remap dialog.
void ToolCommands::LoadSwapFile() {
    const win::FsPath swapFile = tessaro::SwapFileName(win::FsPath::FromStored(config_.RecentFiles[0].str()));
    swapFile_ = swapFile.Os();
    TSwapKeys keys = DefaultSwapKeys();
    // Only a Missing status writes the defaults back, so a later start finds the file; any other
    // status leaves the disk untouched.
    if (LoadSwapKeysFile(swapFile, keys) == SwapFileStatus::Missing) SaveSwapKeysFile(swapFile, keys);
    // The player's table follows the file at once (nothing happens without a player).
    LoadSwapKeys(swapFile);
}

// Keeps the order of the list's rows; a macro whose record cannot be read is skipped rather than
// aborting.
std::vector<TMacroRecord> ToolCommands::ShownMacros() {
    std::vector<TMacroRecord> shown;
    for (int n : explorer_.rowMacro()) {
        TMacroRecord rec{};
        if (explorer_.file().ReadMacroRecord(n, rec)) shown.push_back(rec);
    }
    return shown;
}

// The notice comes first; answering Cancel leaves the path empty, so nothing is imported.
void ToolCommands::MenuImportTextClick() {
    if (explorer_.FileInUse()) return;
    const std::string path =
        win::MessageBox(kTextImportNotice, "Notice", win::MbButtons::OkCancel) == win::MbResult::Ok
            ? ChooseFile(&window_, {"Open", "Text File (*.TXT)", "TXT", false, true})
            : std::string();
    win::RegularFileStream in(win::FsPath::FromOs(path));
    // The stream is built even for an empty path, so the empty check must come before the open
    // check; otherwise a cancel would show the error.
    if (!path.empty() && !in.is_open()) {
        win::MessageBox("Unable to open import file.", "Error");
    } else if (!path.empty()) {
        FileAppender target(explorer_.file(), core_.GlobData);
        // The current time is passed so imported items all get one timestamp.
        ImportTextItems(in, target, win::Now());
        explorer_.FillList();
        explorer_.SetHotKeys();
    }
    // Released as changed even when cancelled.
    explorer_.ReleaseSyncFile(1);
}

// With an empty list there is nothing to write, so the dialog is never shown.
void ToolCommands::MenuOutputClick() {
    if (explorer_.listEmpty())
        return void(win::MessageBox("No hot keys have been added yet.  Please add one first.", "Error"));
    TDoOutput dialog(&window_, ShownMacros(), GetSched, config_.RecentFiles[0].str());
    dialog.exec();
}

void ToolCommands::MenuExportClick() {
    TMyExport dialog(&window_, config_.RecentFiles[0].str());
    dialog.exec();
}

void ToolCommands::MenuImportClick() {
    if (explorer_.FileInUse()) return;
    std::vector<std::uint16_t> codes;
    // Activation codes are 1-based, from 1 to MacroCount, so the import dialog can warn about hot
    // keys that are already taken.
    for (int n = 1; n <= core_.GlobData.MacroCount; ++n) codes.push_back(core_.GlobData.ActivationCode[n]);
    FileAppender target(explorer_.file(), core_.GlobData);
    TMyImport dialog(&window_, target, codes);
    dialog.exec();
    explorer_.FillList();
    explorer_.SetHotKeys();
    explorer_.ReleaseSyncFile(1);
    // Tells the player to rebuild its tray menu when an imported macro shows in the tray.
    if (dialog.TrayFlag) link_.Notify(puTrayMenu, 0);
}

void ToolCommands::MenuOnDesktopClick() {
    const int n = explorer_.SelectedMacro();
    // A SelectedMacro of 0 means no row is selected.
    if (n == 0) return;
    std::vector<std::string> nicknames;
    // Macro numbers start at 1 but the vector at 0, so macro n is checked at index n - 1; for
    // example, macro 3 is index 2.
    for (int m = 1; m <= core_.GlobData.MacroCount; ++m)
        nicknames.emplace_back(config_.MacroNicknames[m].view());
    if (const std::string refused = CheckLauncherNickname(nicknames, std::size_t(n - 1)); !refused.empty()) {
        win::MessageBox(win::Cp1252Text(refused), "Error");
        return;
    }
    TMacroRecord rec{};
    if (!explorer_.file().ReadMacroRecord(n, rec)) return;
    // The main program icon, scaled to 48 pixels, is passed along with the macro's icon name and
    // the program's Icons folder.
    const LauncherPicture picture =
        LauncherPictureFor(std::string(rec.IconName.view()), win::ProgramDirectory() + "/Icons",
                           MainIcon().pixmap(48).toImage());
    // The folder the user's desktop settings name (XDG_DESKTOP_DIR), ~/Desktop without any.
    const LauncherPlace place{QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString(),
                              win::ProgramDirectory() + "/Launchers", win::ExecutableDirectory() + "/tesrun"};
    // An empty error string means the launcher was placed.
    const std::string error = PlaceLauncher(place, std::string(rec.Nickname.view()), picture);
    if (error.empty())
        win::MessageBox("DeskTop Icon Added.", "");
    else
        win::MessageBox(win::Cp1252Text(error), "Error");
}

void ToolCommands::MenuRemapClick() {
    if (explorer_.FileInUse()) return;
    TDoSwapKeys dialog(&window_, swapFile_, core_.Notices());
    dialog.exec();
    // Released as changed only when the dialog reports a change.
    explorer_.ReleaseSyncFile(dialog.Changed ? 1 : 0);
}

}  // namespace tessaro
