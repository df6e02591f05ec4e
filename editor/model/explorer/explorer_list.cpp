// The explorer's list: filling, selection and the enabling of the commands.
#include <algorithm>

#include "editor/model/explorer/explorer.h"
#include "editor/model/explorer/file_menu.h"
#include "editor/model/explorer/list_input.h"
#include "editor/model/explorer/macro_list.h"
#include "foundation/settings.h"
#include "protocol/window_messages.h"
#include "platform/message_box.h"

namespace tessaro {

// CurrentMacro is initialised from the record the context supplies when there is one, else from
// ownMacro_. file_ gets the shared config, glob data and link, and reads the time through the
// window.
Explorer::Explorer(Context context)
    : CurrentMacro(context.currentMacro ? *context.currentMacro : ownMacro_),
      ctx_(std::move(context)),
      file_({ctx_.config, ctx_.glob, ctx_.link, ctx_.programDirectory,
             MacroFilePolicy{kEditorSystemMacros, false}, [this] { return ctx_.window.Now(); }}),
      lock_(*this) {
    // The guard answers false once lock_ reports the lock lost, which file_ can check before it
    // writes.
    file_.SetWriteGuard([this] { return !lock_.lost(); });
}

void Explorer::NetworkModeChanged() {
    lock_.Configure(ctx_.config.NetworkMode, ctx_.config.RecentFiles[0].str());
    lock_.NoteLoaded();
}

void Explorer::Start() {
    // The player started this editor on the same file and has told the user what is wrong
    // with its lock file; a command that needs the lock tells it again.
    startingUp_ = true;
    lock_.Configure(ctx_.config.NetworkMode, ctx_.config.RecentFiles[0].str());
    lock_.NoteLoaded();
    startingUp_ = false;
    // The player has the file loaded, and has told the user what is wrong with it.
    file_.LoadMacroFile(ctx_.config.RecentFiles[0].str(), false, false);
    // Every group except ggItem is pulled once with index 0; ggItem is then pulled once per macro.
    // For example, with MacroCount 12 that is indexes 1 to 12, and the count is capped at
    // kMaxMacros.
    for (int group = 0; group < kGlobGroupCount; ++group)
        if (group != ggItem) ctx_.link.PullGroup(ctx_.glob, group, 0);
    const int count = std::min<int>(ctx_.glob.MacroCount, kMaxMacros);
    for (int n = 1; n <= count; ++n) ctx_.link.PullGroup(ctx_.glob, ggItem, n);
    ctx_.window.ShowLastFiles(LastFileCaptions(ctx_.config));
}

void Explorer::FillList() {
    rowMacro_ = FillListRows(ctx_.glob, ctx_.config, currentCategory_);
    // Filling always resets the selection to row 1; Refresh and ShowReloaded call Select
    // afterwards to move it elsewhere.
    selectedRow_ = 1;
    ctx_.window.ShowList();
    if (!listEmpty()) CheckTimeItemFor(selectedRow_);
}

void Explorer::SetCategory(int category) {
    currentCategory_ = category;
    FillList();
}

int Explorer::SelectedMacro() const {
    // Returns 0 for an out-of-range row; ValidMacro(0) is false, so Listed(0) gives an empty entry
    // and ReadChosen treats it as BadIndex.
    if (selectedRow_ < 1 || selectedRow_ > static_cast<int>(rowMacro_.size())) return 0;
    return rowMacro_[static_cast<std::size_t>(selectedRow_ - 1)];
}

void Explorer::SelectRow(int row) {
    if (listEmpty() || row < 1 || row > static_cast<int>(rowMacro_.size())) return;
    selectedRow_ = row;
    CheckTimeItemFor(row);
}

void Explorer::GridClick() {
    if (listEmpty()) return;
    SetButtons(true);
    CheckTimeItemFor(selectedRow_);
}

bool Explorer::SearchIt(std::string_view text) {
    const int row = SearchRow(rowMacro_, ctx_.glob, ctx_.config, text);
    // SearchRow returns -1 when nothing matches, and the selection is then left unchanged.
    if (row == -1) return false;
    Select(row);
    return true;
}

bool Explorer::SortByHeader(int column) {
    if (!ctx_.config.SortHeader) return false;
    const std::optional<std::string> order = HeaderPrimarySort(ctx_.config.PrimarySort.view(), column);
    if (!order) return false;
    // The macro number is taken before the re-sort so Refresh can find that macro's new row.
    const int current = SelectedMacro();
    ctx_.config.PrimarySort = *order;
    Refresh(current);
    SaveMiscSettings(ctx_.config);
    Post(puSettingsMisc);
    return true;
}

void Explorer::Select(int row) {
    if (listEmpty()) return;
    // For example, with 5 rows Select(9) picks row 5 and Select(0) picks row 1.
    selectedRow_ = std::clamp(row, 1, static_cast<int>(rowMacro_.size()));
    ctx_.window.ShowList();
    CheckTimeItemFor(selectedRow_);
}

int Explorer::ReverseSort(int n) const { return tessaro::ReverseSort(rowMacro_, n); }

void Explorer::CheckTimeItemFor(int row) {
    if (row < 1 || row > static_cast<int>(rowMacro_.size())) return;
    const int n = rowMacro_[static_cast<std::size_t>(row - 1)];
    // The activate caption and the command states follow the macro on the given row, using its
    // enabled flag, scope and activation code.
    ctx_.window.ShowActivateCaption(ctx_.glob.Enabled[n] != 0);
    ctx_.window.ShowCommandStates(CheckTimeItem(ctx_.glob.Scope[n], ctx_.glob.ActivationCode[n]));
}

void Explorer::SetHotKeys() { tessaro::SetHotKeys(ctx_.glob, ctx_.link); }

bool Explorer::CheckSelection() {
    // An empty list passes 0 as the selected row to SelectionCheck.
    const std::optional<std::string> refusal = SelectionCheck(rowCount(), listEmpty() ? 0 : selectedRow_);
    if (!refusal) return true;
    win::MessageBox(win::Cp1252Text(*refusal), "Error", win::MbButtons::Ok, win::MbIcon::Error);
    return false;
}

void Explorer::Refresh(int n) {
    FillList();
    const int row = ReverseSort(n);
    // ReverseSort gives -1 when no row shows macro n, and row 1 from FillList is then kept.
    if (row != -1) Select(row);
}

bool Explorer::ValidMacro(std::int32_t n) const {
    // Valid numbers run from 1 to MacroCount, capped at kMaxMacros.
    return n >= 1 && n <= std::min<int>(ctx_.glob.MacroCount, kMaxMacros);
}

}  // namespace tessaro
