/*
 * Gives the explorer its form dialogs and script editors, and builds what they share on first use:
 * the installed program list, the command editors and the forms context, all kept for the rest of
 * the run. FormsContext has to run before any script parts are used, and EditCommand calls it for
 * that reason. DoTheScript reads the selected macro while holding the sync file. It sends popup
 * menus and system keys to their own editors and opens the script editor for the rest, saving on
 * acceptance. Every path that reaches the read of the chosen macro then releases the sync file or
 * leaves that to another editor.
 */
#include "editor/explorer/forms_services.h"

#include <QLabel>
#include <algorithm>
#include <functional>
#include <memory>

#include "editor/commands/media_dialogs.h"
#include "editor/commands/netconn_dialog.h"
#include "editor/explorer/explorer_core.h"
#include "editor/explorer/forms/command_dialogs_run.h"
#include "editor/explorer/forms/form_support.h"
#include "editor/explorer/forms/macro_forms_context.h"
#include "editor/explorer/forms/t_do_schedule.h"
#include "editor/explorer/forms/t_do_spec_wind.h"
#include "editor/explorer/forms/t_short_options.h"
#include "editor/explorer/tools/options_dialogs.h"
#include "editor/model/explorer/command_rules.h"
#include "editor/model/explorer/explorer.h"
#include "editor/script/ui/command_editors.h"
#include "editor/script/ui/do_scripting.h"
#include "foundation/drive_table.h"
#include "foundation/ras.h"
#include "platform/desktop.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "protocol/hotkey_names.h"
#include "protocol/window_messages.h"

namespace tessaro {

namespace {

// The installed-program picker of the explorer (TDoAllProgs).
class InstalledProgramPicker final : public ProgramPicker {
public:
    explicit InstalledProgramPicker(InstalledPrograms& programs) : programs_(programs) {}
    // Returns nothing when the dialog is cancelled or accepted with no program chosen.
    std::optional<std::string> PickProgram(QWidget* owner) override {
        TDoAllProgs dialog(programs_, owner);
        if (dialog.exec() != QDialog::Accepted || dialog.ChosenProgram.empty()) return std::nullopt;
        return dialog.ChosenProgram;
    }

private:
    InstalledPrograms& programs_;
};

// The script editor's mode for an activation code.
int ScriptModeOf(std::uint16_t code) {
    // Maps each activation code to the editor's mode number; every code not listed, hot keys
    // included, gets mode 1, the only mode for which EditScript fills the hot key label.
    switch (code) {
        case acNone: return 6;
        case acWindowTitle: return 7;
        case acScheduled: return 2;
        case acAbbreviation: return 3;
        default: return 1;
    }
}

}  // namespace

// The command editors and what their dialogs use, for the editor's whole run.
class FormsServices::ScriptEditorParts {
public:
    // Members are built in the order they are declared, so picker_, mixer_, drives_ and runner_
    // exist before editors takes references to them, and editors exists before commands.
    ScriptEditorParts(TConfigRecord& config, const TGlobData& glob, InstalledPrograms& programs,
                      RecipientPathEditor& recipients, win::Printers& printers, win::SystemSettings& display)
        : picker_(programs),
          editors(CommandEditorHosts{config, glob, SystemPathChooser(), picker_, recipients, mixer_, drives_,
                                     printers, display, RasAvailable(), true},
                  runner_) {}

private:
    InstalledProgramPicker picker_;
    SystemMixerHost mixer_;
    PlayerDriveMappings drives_{DriveTablePath()};
    ModalDialogRunner runner_;

public:
    CommandEditors editors;
    CommandDialogsRun commands{editors, runner_};
};

FormsServices::FormsServices(QWidget& window, TConfigRecord& config, TMainWinCore& core,
                             win::Desktop& desktop, win::Printers& printers, win::SystemSettings& display,
                             HookPlayerLink& link, Explorer& explorer)
    : window_(window),
      config_(config),
      core_(core),
      desktop_(desktop),
      printers_(printers),
      display_(display),
      link_(link),
      explorer_(explorer) {}

FormsServices::~FormsServices() = default;

MacroFormsContext& FormsServices::FormsContext() {
    if (!formsContext_) {
        // Order matters: the script parts take the program list by reference, and the context
        // takes the command dialogs the parts own.
        installedPrograms_ = std::make_unique<InstalledPrograms>(XdgPlaces::FromEnvironment());
        CommandDialogs& commands = MakeScriptParts();
        formsContext_ = std::make_unique<MacroFormsContext>(
            MacroFormsContext{core_, config_, desktop_, printers_, display_, *installedPrograms_, commands,
                              win::ProgramDirectory(), config_.RecentFiles[0].str()});
    }
    // Refreshed on every call because the most recent file can change after the context was built.
    formsContext_->macroFile = config_.RecentFiles[0].str();
    return *formsContext_;
}

CommandDialogs& FormsServices::MakeScriptParts() {
    // Replaces any earlier parts; it is called only from the first FormsContext call. *this serves
    // as the recipient path editor.
    scriptParts_ = std::make_unique<ScriptEditorParts>(config_, core_.GlobData, *installedPrograms_, *this,
                                                       printers_, display_);
    return scriptParts_->commands;
}

CommandOutcome FormsServices::EditCommand(QWidget* owner, ScriptList& list, const CommandRequest& request) {
    FormsContext();  // makes the parts
    return scriptParts_->editors.EditCommand(owner, list, request);
}

std::string FormsServices::ChooseWindowOrProgram(QWidget* owner, const std::string& scopeText, bool program,
                                                 bool& topmostOnly) {
    MacroFormsContext& forms = FormsContext();
    TDoSpecWind dialog(forms.desktop, forms.installedPrograms, scopeText, topmostOnly, !program, owner);
    dialog.exec();
    // topmostOnly changes only when a scope was chosen; an empty result means the dialog was
    // cancelled and is returned as is.
    if (!dialog.ScopeText.empty()) topmostOnly = dialog.OnTop;
    return dialog.ScopeText;
}

void FormsServices::SetSchedule(QWidget* owner, TMacroRecord& rec) {
    TDoSchedule dialog(rec, owner);
    dialog.exec();
}

void FormsServices::SnipraProperties(QWidget* owner, TMacroRecord& rec) {
    TShortOptions dialog(rec, owner);
    dialog.exec();
}

bool FormsServices::EditScript(QWidget* owner, TMacroRecord& rec, bool existing,
                               const std::function<bool()>& globalTaken) {
    // Returns whether the editor reported acceptance; Accepted is cleared before exec, so closing
    // any other way yields false.
    TDoScripting editor(owner, rec, config_, *this, win::ProgramDirectory(),
                        NoticesTo(core_.Messages, link_.playerWindow));
    editor.ScriptMode = ScriptModeOf(rec.ActivationCode);
    if (editor.ScriptMode == 1) {
        editor.HotKeyLabel->setText(win::ToQt(HotKeyNames(rec.ActivationCode)));
        // globalTaken is called only for hot key macros, so the conflict check runs only where it
        // matters.
        editor.GlobalTaken = globalTaken();
    }
    editor.IsExisting = existing;
    editor.Accepted = false;
    editor.exec();
    return editor.Accepted;
}

bool FormsServices::ScriptNewMacro(QWidget* owner, bool globalTaken) {
    return EditScript(owner, explorer_.CurrentMacro, false, [globalTaken] { return globalTaken; });
}

void FormsServices::DoTheScript() {
    // An empty list passes row 0 to the check rather than asking the explorer for a selection.
    if (const auto refusal =
            SelectionCheck(explorer_.rowCount(), explorer_.listEmpty() ? 0 : explorer_.selectedRow())) {
        win::MessageBox(win::Cp1252Text(*refusal), "Error", win::MbButtons::Ok, win::MbIcon::Error);
        return;
    }
    const Explorer::ListedMacro chosen = explorer_.Listed(explorer_.SelectedMacro());
    // Returns before the read when the file is in use, so there is nothing to release.
    if (explorer_.FileInUse()) return;
    TMacroRecord& rec = explorer_.CurrentMacro;
    if (!explorer_.ReadChosen(chosen, rec)) {
        explorer_.ReleaseSyncFile(0);
        return;
    }
    const int n = chosen.n;
    // The macro as read, which SaveEdit uses alongside the edited copy.
    const TMacroRecord seen = rec;
    // Popup menus and system keys have editors of their own; the lock is held already.
    if (rec.Scope == scPopupMenu) {
        explorer_.DoModify(true);
        return;
    }
    if (rec.Scope == scSystem) {
        explorer_.DoMove(true);
        return;
    }
    const bool accepted = EditScript(&window_, rec, true, [&] { return explorer_.HotKeyConflict(n, false); });
    // Written to the macro opened, wherever the player or another user moved it meanwhile;
    // the list then shows it selected.
    const bool saved = accepted && explorer_.SaveEdit(n, seen, rec) != 0;
    // A saved scheduled macro tells the player to reread its schedule.
    if (saved && rec.ActivationCode == acScheduled) link_.Notify(puSchedule, 0);
    // The lock is released on every path past the read, with 1 when the save succeeded and 0
    // otherwise.
    explorer_.ReleaseSyncFile(saved ? 1 : 0);
}

// The recipient list could not be written: the user picks another place in the settings.
void FormsServices::EditRecipientPath(QWidget* owner) {
    TPreference dialog(owner, config_, core_.Notices());
    dialog.exec();
}

// Notifies settings listeners with puSettingsMisc once the recipient list has been written.
void FormsServices::RecipientListSaved() { core_.Notices()(puSettingsMisc, 0); }

}  // namespace tessaro
