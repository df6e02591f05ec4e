/*
 * Tests the nickname command form: a choice kind plus a typed name and a listed name become a
 * command token, which ParsedBack reads back into a record that NickPreset turns into a form
 * again. NickNeedsQuestion decides when an empty typed name should offer the listed one, and
 * BuildNick's flag carries that answer. NickListOf builds the offered names from the glob data's
 * count and scopes and the config's nickname array.
 */
#include "editor/model/commands/nick_forms.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/config_record.h"
#include "form_round_trip.h"
#include "protocol/glob_data.h"

namespace tessaro {
namespace {

using testing::ExpectRefused;
using testing::ParsedBack;

TEST(NickForm, EveryChoiceParsesBackAndEditsUnchanged) {
    for (const RadioChoice& choice : kNickChoices) {
        // Only the outer spaces are trimmed: "  My  Macro " becomes "My  Macro", with the inner
        // double space kept.
        const auto built = BuildNick(NickForm{choice.kind, "  My  Macro ", ""}, false);
        ASSERT_TRUE(built.ok());
        EXPECT_EQ(built.fields.TargetNickname, "My  Macro");
        const LineRecord rec = ParsedBack(built, choice.token);
        ASSERT_TRUE(std::holds_alternative<TMacroRefRec>(rec));
        // The script editor checks the radio by the line's code.
        NickForm edited = NickPreset(std::get<TMacroRefRec>(rec));
        edited.Kind = choice.kind;
        // Rebuilding from the parsed record must give the same text, so opening a line and saving
        // it unchanged never alters it.
        EXPECT_EQ(BuildNick(edited, false).CommandText, built.CommandText);
    }
}

TEST(NickForm, TypedNameWinsAndAnEmptyOneAsks) {
    // Kind 1 gives MACRUN. A typed name is used even when a listed one exists.
    auto r = BuildNick(NickForm{1, "Typed", "Listed"}, false);
    EXPECT_EQ(r.CommandText, "<MACRUN:Typed>");
    // A name of spaces counts as empty. Kind 2 gives MACDEL, which takes the listed name only when
    // the question was answered yes.
    NickForm empty{2, " ", "Listed"};
    EXPECT_TRUE(NickNeedsQuestion(empty));
    r = BuildNick(empty, true);
    EXPECT_EQ(r.CommandText, "<MACDEL:Listed>");
    EXPECT_EQ(r.fields.NickKind, 2);
    EXPECT_FALSE(BuildNick(empty, false).ok());
    EXPECT_EQ(
        NickUseHighlightedQuestion("Listed"),
        "No nickname has been entered.  \"Listed\" is currently highlighted.  Would you like to use it?");
    // With nothing typed and nothing listed there is no question to ask, so the form is refused on
    // ProgPath.
    NickForm none{1, "", ""};
    EXPECT_FALSE(NickNeedsQuestion(none));
    ExpectRefused(BuildNick(none, true), kNoNickname, "ProgPath");
    // A '>' would end the command token early.
    ExpectRefused(BuildNick(NickForm{1, "a>b", ""}, false), testing::BadChar('>'), "ProgPath");
}

TEST(NickForm, ListLeavesOutSystemAndBlankMacrosAndSorts) {
    auto glob = std::make_unique<TGlobData>();
    auto config = std::make_unique<TConfigRecord>();
    // \214 is Windows-1252's capital of \234 (an OE ligature): the case is ignored there too.
    const char* names[] = {"zeta", "  ", "Alpha", "System", "beta", "Beyond", "\214b", "\234a"};
    glob->MacroCount = 8;
    for (int n = 1; n <= 8; ++n) {
        config->MacroNicknames[static_cast<std::size_t>(n)] = names[n - 1];
        // Macro 4 ("System") gets scope 5 and is left out, as is the blank name at 2.
        glob->Scope[n] = n == 4 ? 5 : 1;
    }
    config->MacroNicknames[9] = "Past the count";
    EXPECT_EQ(NickListOf(*glob, *config),
              (std::vector<std::string>{"Alpha", "beta", "Beyond", "zeta", "\234a", "\214b"}));
    // The 7 is the six names kept from 1 to 8 plus "Past the count" at index 9.
    glob->MacroCount = 100000;  // a damaged count reads no further than the arrays
    EXPECT_EQ(NickListOf(*glob, *config).size(), 7u);
    glob->MacroCount = -1;
    EXPECT_TRUE(NickListOf(*glob, *config).empty());
}

}  // namespace
}  // namespace tessaro
