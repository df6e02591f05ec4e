/*
 * Lists macro nicknames and builds the macro-reference command form. When the nickname field is
 * empty, the caller checks NickNeedsQuestion, asks NickUseHighlightedQuestion, and passes the
 * answer to BuildNick.
 */
#include "editor/model/commands/nick_forms.h"

#include <QString>
#include <algorithm>

#include "editor/model/commands/refusal.h"
#include "foundation/config_record.h"
#include "foundation/strings.h"
#include "platform/cp1252.h"
#include "protocol/glob_data.h"

namespace tessaro {

std::vector<std::string> NickListOf(const TGlobData& glob, const TConfigRecord& config) {
    std::vector<std::string> names;
    // The count is clamped to 0..kMaxMacros. Macros are numbered from 1, and those with scope 5 or
    // a blank nickname are left out. Names are kept untrimmed.
    const int count = std::clamp(glob.MacroCount, 0, kMaxMacros);
    for (int n = 1; n <= count; ++n) {
        if (glob.Scope[n] == 5) continue;
        std::string nick = config.MacroNicknames[static_cast<std::size_t>(n)].str();
        if (!TrimBlanks(nick).empty()) names.push_back(std::move(nick));
    }
    // Compares case-insensitively through Qt strings. A stable sort keeps names that compare equal
    // in macro-number order.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return win::ToQt(a).compare(win::ToQt(b), Qt::CaseInsensitive) < 0;
    });
    return names;
}

NickForm NickDefaults() { return {1, "", ""}; }

NickForm NickPreset(const TMacroRefRec& rec) { return {rec.Kind, rec.Nickname, ""}; }

std::string NickUseHighlightedQuestion(const std::string& nickname) {
    return "No nickname has been entered.  \"" + nickname +
           "\" is currently highlighted.  Would you like to use it?";
}

bool NickNeedsQuestion(const NickForm& form) {
    return FieldText(form.ProgPath).empty() && !form.Highlighted.empty();
}

FormResult<NickFields> BuildNick(const NickForm& form, bool useHighlighted) {
    std::string nick = FieldText(form.ProgPath);
    if (nick.empty()) {
        if (form.Highlighted.empty()) return Fail<NickFields>(kNoNickname, "ProgPath");
        // A declined question fails with an empty message and puts the focus on the nickname
        // field.
        if (!useHighlighted) return Fail<NickFields>("", "ProgPath");
        nick = form.Highlighted;
    }
    // A highlighted nickname gets the same character check as a typed one.
    if (auto bad = CheckFreeText(nick, "ProgPath")) return Refused<NickFields>(*bad);
    const RadioChoice* choice = ChoiceOfKind(kNickChoices, form.Kind);
    if (!choice) return {};
    NickFields out{nick, form.Kind};
    return Finish(std::move(out), choice->code, TMacroRefRec{form.Kind, nick});
}

}  // namespace tessaro
