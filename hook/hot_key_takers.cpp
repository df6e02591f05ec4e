/*
 * Decides whether a pressed hot key is taken by some enabled macro whose activation code matches,
 * given what is in front on the desktop. A program-scoped macro matches the active program or,
 * unless it is topmost-only, any program listed in the master table. A window-scoped one matches
 * the foreground title or, unless topmost-only, any desktop title. Any other scope takes the key
 * outright.
 */
#include "hook/hot_key_takers.h"

#include <algorithm>

#include "protocol/own_programs.h"
#include "protocol/scope_text.h"

namespace tessaro::hook {

namespace {

// Scopes of the trigger table.
constexpr std::uint16_t kScopeWindow = 2, kScopeProgram = 3;

bool ProgramRunning(const TGlobData& g, const std::string& name) {
    const int stored = g.ProgramCount;
    // Program entries start at index 1, and a stored count outside 0..kMaxPrograms is clamped so
    // the loop stays inside the table.
    for (int i = 1; i <= std::clamp(stored, 0, kMaxPrograms); ++i)
        if (ScopeTextMatches(name, g.Programs[i].str())) return true;
    return false;
}

}  // namespace

bool SomeMacroTakes(const TGlobData& g, int code,
                    const std::function<std::optional<DesktopTitles>()>& titles) {
    // The outer optional means the titles have not been asked for yet, so titles() runs at most
    // once per call, however many window-scoped macros share the code.
    std::optional<std::optional<DesktopTitles>> read;
    // A window of the programs' own in front is no window or program a scoped macro names.
    const bool ownInFront = IsOwnModule(g.ActiveProgram.str());
    bool named = false;
    const int count = g.MacroCount;
    for (int n = 1; n <= std::min(count, kMaxMacros); ++n) {
        if (!g.Enabled[n] || g.ActivationCode[n] != code) continue;
        named = true;
        const std::uint16_t scope = g.Scope[n];
        const std::string text = g.ScopeText[n].str();
        const bool topmostOnly = g.TopmostOnly[n] != 0;
        if (scope == kScopeProgram) {
            if ((!ownInFront && ScopeTextMatches(text, g.ActiveProgram.str())) ||
                (!topmostOnly && ProgramRunning(g, text)))
                return true;
            continue;
        }
        if (scope != kScopeWindow) return true;
        if (!read) read = titles();
        // When the source cannot tell the titles, the macro is assumed to apply.
        if (!*read) return true;
        const DesktopTitles& desk = **read;
        if (!ownInFront && ScopeTextMatches(text, desk.foreground)) return true;
        if (!topmostOnly && std::any_of(desk.all.begin(), desk.all.end(), [&](const std::string& t) {
                return t == text || ScopeTextMatches(text, t);
            }))
            return true;
    }
    // With no enabled macro on this code the key counts as taken; when some named it but none
    // matched, it goes on to the focused window.
    return !named;
}

}  // namespace tessaro::hook
