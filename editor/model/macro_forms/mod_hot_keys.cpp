/*
 * Backs the "Modify Hot Key" form. PrepareModHotKeys fills a view from a macro record and the
 * configuration, and UpdateModHotKeys checks the user's entries and builds the record to store.
 * ControlsOfKind picks the extra controls for activation kinds 2, 3 and 7, and the Snipra-name
 * checks gate kind 3. Text goes through the text_aids conversions: stored bytes to editor text on
 * the way in, ToStoredText on the way out. A caller that gets AskTruncation can call
 * UpdateModHotKeys again with truncateAgreed true to have the text cut to fit.
 */
#include "editor/model/macro_forms/mod_hot_keys.h"

#include <filesystem>

#include "editor/model/macro_forms/text_aids.h"
#include "foundation/strings.h"
#include "macro/nickname.h"
#include "platform/cp1252.h"

namespace tessaro {

namespace {

// Besides ASCII digits and letters, these are the only characters IsSnipraCharacter accepts.
constexpr std::string_view kSnipraPunctuation = "!#$%&*+,-./;<=>?@^_";

// The refusal keeps the struct's default status and carries only the message and the field to
// focus.
ModHotKeysUpdate Refuse(std::string message, EntryFocus focus) {
    ModHotKeysUpdate u;
    u.message = std::move(message);
    u.focus = focus;
    return u;
}

}  // namespace

// Any kind other than 2, 3 and 7 gets a default-constructed KindControls.
KindControls ControlsOfKind(int kind) {
    KindControls c;
    switch (kind) {
        case 2: c = {true, "Timed Macros", 7, false, true, false, 10, false, true}; break;
        case 3: c = {true, "Snipra", 1, false, false, true, 10, true, true}; break;
        case 7: c = {true, "Window Title", 7, false, false, true, 20, false, false}; break;
        default: break;
    }
    return c;
}

// rec is changed here in both branches: an AbbrevCase outside 1..3 or an AbbrevErase other than 1
// or 2 is replaced by the configured default, and a new record also gets TopmostOnly and, unless
// it is kind 7, an empty ScopeText. These changes happen before the user confirms anything.
ModHotKeysView PrepareModHotKeys(TMacroRecord& rec, bool modifyExisting, bool globalKeyTaken,
                                 int activationKind, const TConfigRecord& config,
                                 const std::string& iconsDir) {
    ModHotKeysView v;
    // A set SnipraNoRemove gives erase mode 2, otherwise 1; used for new records and to repair
    // invalid ones.
    const std::uint16_t configuredErase = config.SnipraNoRemove ? 2 : 1;
    if (modifyExisting) {
        v.nickname = win::ToQt(rec.Nickname.view());
        v.text = FromStoredText(GetMacroText(rec));
        v.scope = rec.Scope == scGlobal   ? ScopeChoice::Global
                  : rec.Scope == scWindow ? ScopeChoice::Window
                                          : ScopeChoice::Program;
        v.iconFile = std::string(rec.IconName.view());
        // An icon other than MAIN must exist as a regular file in iconsDir, else MAIN is shown.
        // The error_code overload keeps filesystem errors from throwing; an error counts as not a
        // regular file.
        if (v.iconFile != "MAIN") {
            std::error_code ec;
            if (v.iconFile.empty() || !std::filesystem::is_regular_file(iconsDir + "/" + v.iconFile, ec))
                v.iconFile = "MAIN";
        }
        if (rec.AbbrevCase < 1 || rec.AbbrevCase > 3) rec.AbbrevCase = std::uint16_t(config.SnipraCaseMode);
        if (rec.AbbrevErase != 1 && rec.AbbrevErase != 2) rec.AbbrevErase = configuredErase;
    } else {
        v.scope = ScopeChoice::Global;
        // A window-title macro keeps its ScopeText, because that text is the title shown below as
        // snipraName.
        if (activationKind != 7) rec.ScopeText = "";
        rec.TopmostOnly = 1;
        rec.AbbrevCase = std::uint16_t(config.SnipraCaseMode);
        rec.AbbrevErase = configuredErase;
        v.iconFile = "MAIN";
    }
    // With the global key taken, a view that would start on Global is moved to Window and the
    // Global choice is disabled.
    if (globalKeyTaken) {
        if (v.scope == ScopeChoice::Global) v.scope = ScopeChoice::Window;
        v.globalEnabled = false;
    }
    v.controls = ControlsOfKind(activationKind);
    if (activationKind == 3) v.snipraName = win::ToQt(rec.Abbreviation.view());
    if (activationKind == 7) v.snipraName = win::ToQt(rec.ScopeText.view());
    return v;
}

// Global breaks out of the switch to the final caption; the other two show the scope text.
QString ModHotKeysCaption(ScopeChoice scope, const std::string& scopeText) {
    switch (scope) {
        case ScopeChoice::Program: return "Modify Hot Key  (Program: " + win::ToQt(scopeText) + ")";
        case ScopeChoice::Window: return "Modify Hot Key  (Window Title: " + win::ToQt(scopeText) + ")";
        case ScopeChoice::Global: break;
    }
    return "Modify Hot Key  (GLOBAL)";
}

// Explicit ASCII ranges make the test independent of locale, so cp1252 letters above 127, such as
// 'é', are refused.
bool IsSnipraCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           kSnipraPunctuation.find(c) != std::string_view::npos;
}

// Expects already trimmed input; an empty result means the name is acceptable.
std::string SnipraNameProblem(const std::string& trimmed) {
    if (trimmed.empty()) return kNoSnipraName;
    for (char c : trimmed)
        if (!IsSnipraCharacter(c)) return kBadSnipraName;
    return {};
}

// Checks run in order: name (kinds 3 and 7), nickname, then text, and the first failure returns
// with its field to focus. The record starts as a copy of current, so fields the form does not
// touch are kept.
ModHotKeysUpdate UpdateModHotKeys(const TMacroRecord& current, const ModHotKeysEntry& entry,
                                  bool truncateAgreed, double now) {
    const int kind = entry.activationKind;
    std::string name;  // the trimmed Snipra name or window title
    if (kind == 3 || kind == 7) {
        // The name is converted without tab expansion and trimmed afterwards; kind 3 must pass the
        // character rules, kind 7 only has to be non-empty.
        const StoredText typed = ToStoredText(entry.snipraName, false);
        if (!typed.ok) return Refuse(win::FromQt(typed.problem), EntryFocus::SnipraName);
        name = TrimBlanks(typed.bytes);
        if (kind == 3) {
            if (std::string problem = SnipraNameProblem(name); !problem.empty())
                return Refuse(problem, EntryFocus::SnipraName);
        } else if (name.empty()) {
            return Refuse(kNoWindowTitle, EntryFocus::SnipraName);
        }
    }
    const StoredText nick = ToStoredText(entry.nickname, false);
    if (!nick.ok) return Refuse(win::FromQt(nick.problem), EntryFocus::NickName);
    // Tabs become "<TAB>" and newlines CR LF here, so the byte count can exceed the visible
    // length: ten lines gain ten bytes.
    StoredText text = ToStoredText(entry.text, true);
    if (!text.ok) return Refuse(win::FromQt(text.problem), EntryFocus::NewFormat);
    if (text.bytes.size() > kMacroTextCapacity) {
        if (!truncateAgreed) {
            ModHotKeysUpdate ask;
            ask.status = ModHotKeysUpdate::Status::AskTruncation;
            ask.message = kTruncateQuestion;
            return ask;
        }
        text.bytes.resize(kMacroTextCapacity);
    }

    ModHotKeysUpdate u;
    u.status = ModHotKeysUpdate::Status::Stored;
    TMacroRecord& r = u.record;
    r = current;
    // A new macro is enabled; an existing one keeps Enabled as it was in current.
    if (!entry.modifyExisting) r.Enabled = 1;
    r.Nickname = OneLineNickname(nick.bytes);
    r.IconName = entry.iconFile;
    r.Scope = entry.scope == ScopeChoice::Global   ? scGlobal
              : entry.scope == ScopeChoice::Window ? scWindow
                                                   : scProgram;
    // Every kind other than 3 has its abbreviation cleared, while ScopeText is only replaced for
    // kind 7; other kinds keep current's.
    r.Abbreviation = kind == 3 ? name : std::string();
    if (kind == 7) r.ScopeText = name;
    SetMacroText(r, text.bytes);
    r.LastModified = now;
    return u;
}

}  // namespace tessaro
