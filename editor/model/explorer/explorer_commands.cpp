// The explorer's eight macro commands.
#include <algorithm>
#include <vector>

#include "editor/model/explorer/explorer.h"
#include "macro/macro_file.h"
#include "platform/cp1252.h"
#include "platform/message_box.h"
#include "protocol/hotkey_names.h"
#include "protocol/window_messages.h"

namespace tessaro {
namespace {

void ShowError(const win::Cp1252Text& text) {
    win::MessageBox(text, "Error", win::MbButtons::Ok, win::MbIcon::Error);
}

int ModifyKind(std::uint16_t code) {
    switch (code) {
        case acScheduled: return 2;
        case acAbbreviation: return 3;
        case acNone: return 6;
        case acWindowTitle: return 7;
        default: return 1;
    }
}

}  // namespace

bool Explorer::HotKeyConflict(int n, bool anyScopeButGlobal) const {
    const TGlobData& g = ctx_.glob;
    const int count = std::min<int>(g.MacroCount, kMaxMacros);
    for (int m = 1; m <= count; ++m) {
        if (m == n || g.ActivationCode[m] != g.ActivationCode[n]) continue;
        const std::uint16_t scope = g.Scope[m];
        if (anyScopeButGlobal ? scope == scGlobal
                              : (scope == scGlobal || scope == scPopupMenu || scope == scSystem))
            return true;
    }
    return false;
}

void Explorer::DoAdd() {
    if (ctx_.glob.MacroCount >= kMaxMacros) {
        ShowError(kMaximumText);
        return;
    }
    if (FileInUse()) return;
    CurrentMacro = TMacroRecord{};
    const MacroDialogs::AddResult result = ctx_.dialogs.AddMacro(ctx_.glob.MacroCount + 1);
    // Counted only once its record is in the file.
    const int n = result.added ? file_.AppendMacroRecord(CurrentMacro, true) : 0;
    // A started capture holds the lock until its end, which releases it: a second release
    // here would write over a lock another user may hold by then, and count twice.
    if (n == 0) {
        if (!result.captureStarted) ReleaseSyncFile(0);
        return;
    }
    if (result.captureStarted) FollowCapture(CurrentMacro);
    Refresh(n);
    SetButtons(true);
    SetHotKeys();
    if (!result.captureStarted) ReleaseSyncFile(1);
    if (CurrentMacro.ActivationCode == acScheduled) Post(puSchedule);
    if (result.trayMenuChanged) Post(puTrayMenu);
}

void Explorer::DoModify(bool locked) {
    if (!CheckSelection()) return;
    const int n = TakeChosen(locked, CurrentMacro);
    if (n == 0) return;
    const TMacroRecord seen = CurrentMacro;
    bool written = false;
    if (CurrentMacro.Scope == scPopupMenu) {
        const MacroDialogs::MenuResult result =
            ctx_.dialogs.ModifyPopupMenu(HotKeyNames(CurrentMacro.ActivationCode));
        written = result.saved && SaveEdit(n, seen, CurrentMacro) != 0;
        if (result.trayMenuChanged) Post(puTrayMenu);
    } else {
        const std::uint16_t code = CurrentMacro.ActivationCode;
        const int kind = ModifyKind(code);
        const std::string text = kind == 1   ? HotKeyNames(code)
                                 : kind == 3 ? CurrentMacro.Abbreviation.str()
                                 : kind == 7 ? CurrentMacro.ScopeText.str()
                                             : std::string();
        if (ctx_.dialogs.ModifyProperties(kind, text, kind == 1 && HotKeyConflict(n, false)) &&
            (written = SaveEdit(n, seen, CurrentMacro) != 0)) {
            if (CurrentMacro.ActivationCode == acScheduled) Post(puSchedule);
        }
    }
    ReleaseSyncFile(written ? 1 : 0);
}

void Explorer::DoCopy() {
    if (!CheckSelection()) return;
    if (ctx_.glob.MacroCount >= kMaxMacros) {
        ShowError(kMaximumText);
        return;
    }
    if (TakeChosen(false, CurrentMacro) == 0) return;
    const std::string title =
        CopyMoveTitle(true, CurrentMacro.ActivationCode, CurrentMacro.Abbreviation.view());
    const int copy = ctx_.dialogs.CopyOrMove(true, title) ? file_.AppendMacroRecord(CurrentMacro, true) : 0;
    if (copy == 0) {
        ReleaseSyncFile(0);
        return;
    }
    Refresh(copy);
    SetButtons(true);
    if (CurrentMacro.ActivationCode == acScheduled) Post(puSchedule);
    if (CurrentMacro.Scope == scPopupMenu) Post(puTrayMenu);
    SetHotKeys();
    ReleaseSyncFile(1);
}

void Explorer::DoMove(bool locked) {
    if (!CheckSelection()) return;
    const int n = TakeChosen(locked, CurrentMacro);
    if (n == 0) return;
    const TMacroRecord seen = CurrentMacro;
    bool written = false;
    if (CurrentMacro.Scope == scSystem) {
        const std::string id = CurrentMacro.ScopeText.str();
        const int function = id.empty() ? 0 : id[0] - '0';
        if (function >= 1 && function <= 5 && (written = ctx_.dialogs.SystemKeys(function))) {
            Refresh(n);
            SetHotKeys();
        }
    } else {
        const bool wasTimed = CurrentMacro.ActivationCode == acScheduled;
        const std::string title =
            CopyMoveTitle(false, CurrentMacro.ActivationCode, CurrentMacro.Abbreviation.view());
        if (ctx_.dialogs.CopyOrMove(false, title) && (written = SaveEdit(n, seen, CurrentMacro) != 0)) {
            if (wasTimed || CurrentMacro.ActivationCode == acScheduled) Post(puSchedule);
            SetHotKeys();
        }
    }
    ReleaseSyncFile(written ? 1 : 0);
}

void Explorer::DoClear() {
    if (!CheckSelection()) return;
    const int n = TakeChosen(false, CurrentMacro);
    if (n == 0) return;
    const int oldRow = selectedRow_;
    const TMacroRecord seen = CurrentMacro;
    const std::uint16_t code = CurrentMacro.ActivationCode;
    const std::string abbreviation = CurrentMacro.Abbreviation.str();
    if (win::MessageBox(win::Cp1252Text(DeleteQuestion(code, abbreviation)), "Delete", win::MbButtons::YesNo,
                        win::MbIcon::Question) != win::MbResult::Yes) {
        ReleaseSyncFile(0);
        return;
    }
    const int count = std::min<int>(ctx_.glob.MacroCount, kMaxMacros);
    bool listed = false;
    for (int m = 1; m <= count && !listed; ++m) {
        TMacroRecord menu;
        if (ctx_.glob.Scope[m] == scPopupMenu && file_.ReadMacroRecord(m, menu))
            listed = PopupListsMacro(menu, n, count);
    }
    if (listed && win::MessageBox(win::Cp1252Text(PopupDeleteQuestion(code, abbreviation)), "Delete",
                                  win::MbButtons::YesNo, win::MbIcon::Question) != win::MbResult::Yes) {
        ReleaseSyncFile(0);
        return;
    }

    // The record goes first: a removal that fails leaves every menu as it was. The macro
    // confirmed is the one removed, wherever the questions' wait let it move; one that is
    // gone removes nothing.
    const std::uint16_t removedScope = CurrentMacro.Scope;
    int removed = 0;
    const MacroFileStatus st = file_.DeleteSeenMacro(n, seen, removed);
    if (removed == 0) {
        if (st.code != MacroFileStatus::Refused)  // told already
            ShowError(win::Cp1252Text("Saving of keystrokes failed.\n\nThe macro could not be removed. " +
                                      st.Describe(file_.CurrentFilePath())));
        if (st.code == MacroFileStatus::Gone) ReloadKeepingRow();
        ReleaseSyncFile(0);
        return;
    }
    // The menus as the file holds them now, renumbered for the number removed.
    bool menusChanged = false;
    bool menuAfter = false;
    std::vector<TMacroRecord> records;
    if (ReadMacroRecords(file_.CurrentFilePath(), kMaxMacros, records).ok()) {
        const int before = static_cast<int>(records.size()) + 1;
        for (int m = 1; m <= static_cast<int>(records.size()); ++m) {
            const TMacroRecord& read = records[static_cast<std::size_t>(m - 1)];
            if (read.Scope != scPopupMenu) continue;
            menuAfter = menuAfter || m >= removed;
            TMacroRecord menu = read;
            if (!RemoveFromPopupMenu(menu, removed, before)) continue;
            menusChanged =
                file_.SaveEditedMacro(m, read, menu, false, LoadedMacroFile::WhenGone::Refuse) != 0 ||
                menusChanged;
        }
    }

    file_.ReloadMacroFile(false);
    ctx_.window.GetSwapFile();
    ctx_.window.GetCatFile();
    FillList();
    SetHotKeys();
    if (listEmpty())
        SetButtons(false);
    else
        Select(std::min(oldRow, static_cast<int>(rowMacro_.size())));
    ReleaseSyncFile(1);
    // Tray icons carry macro numbers: the player rebuilds them whenever one may be stale.
    Post(puReloadAll, removedScope == scPopupMenu || menuAfter || menusChanged ? 1 : 0);
}

void Explorer::DoCapture() {
    if (!CheckSelection()) return;
    int n = TakeChosen(false, CurrentMacro);
    if (n == 0) return;
    const TMacroRecord seen = CurrentMacro;
    captureSeen_ = {n, seen};
    const bool conflict = CurrentMacro.Scope != scGlobal && HotKeyConflict(n, true);
    // The end may come while the dialog is still up.
    captureFinished_ = false;
    const bool capturing = ctx_.dialogs.Recapture(
        CaptureLabel(CurrentMacro.ActivationCode, CurrentMacro.Abbreviation.view()), n, conflict);
    if (captureFinished_) {  // the capture ended while the dialog was up
        return;
    }
    // A cancelled dialog gave the lock back already: nothing more is written.
    if (capturing && (n = SaveEdit(n, seen, CurrentMacro)) != 0) captureSeen_ = {n, CurrentMacro};
    // The cancelled dialog gave the lock back already; a second release would write over a
    // lock another editor may hold by now. The capture file, which may keep an earlier
    // recording that could not be stored, is left as it is.
    if (!capturing) captureFinished_ = true;
    // Otherwise the lock stays held until the capture's end.
}

void Explorer::DoActivate() {
    if (!CheckSelection()) return;
    TMacroRecord seen;
    const int n = TakeChosen(false, seen);
    if (n == 0) return;
    const bool enable = ctx_.glob.Enabled[n] == 0;
    // The file first: when it cannot be written nothing else changes.
    int written = 0;
    const MacroFileStatus st = file_.SetSeenEnabled(n, seen, enable, written);
    if (written != n) {
        if (written == 0 && st.code != MacroFileStatus::Refused)
            ShowError(
                win::Cp1252Text("Saving of keystrokes failed.\n\n" + st.Describe(file_.CurrentFilePath())));
        ReloadKeepingRow();  // the file was renumbered meanwhile
        if (written != 0) Post(puReloadAll, 0);
        ReleaseSyncFile(written != 0 ? 1 : 0);
        return;
    }
    ctx_.glob.Enabled[n] = enable ? 1 : 0;
    ctx_.window.ShowActivateCaption(enable);
    ctx_.link.PushGroup(ctx_.glob, ggItem, n);
    Post(puPullMacro, n);
    if (ctx_.glob.ActivationCode[n] == acScheduled) Post(puSchedule);
    SetHotKeys();
    ctx_.window.Repaint();
    ReleaseSyncFile(1);
}

void Explorer::DoInfo(int row) {
    if (row < 1 || row > static_cast<int>(rowMacro_.size())) return;
    file_.ReadMacroRecord(rowMacro_[static_cast<std::size_t>(row - 1)], CurrentMacro);
    ctx_.dialogs.QuickInfo();
}

}  // namespace tessaro
