// The hook library shows the programs that load it its public header and nothing else.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "tests/build/elf_symbols.h"

namespace tessaro::testing {
namespace {

std::set<std::string> DeclaredFunctions(const std::string& header) {
    static const std::regex declaration(R"(\b(Qtm\w+)\s*\()");
    std::ifstream in(header);
    std::set<std::string> names;
    std::smatch m;
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, m, declaration)) names.insert(m[1]);
    return names;
}

TEST(HookLibrary, ExportsExactlyTheFunctionsOfItsPublicHeader) {
    const std::set<std::string> declared = DeclaredFunctions(TESSARO_SOURCE_DIR "/hook/qtmhook.h");
    ASSERT_GE(declared.size(), 20u) << "the public header's functions were not found";
    const auto exported = DefinedDynamicSymbols(TESSARO_TEST_BIN_DIR "/libqtmhook.so");
    ASSERT_TRUE(exported) << "libqtmhook.so is no readable shared object";
    std::string extra, missing;
    for (const auto& name : *exported)
        if (!declared.count(name)) extra += "  " + name + "\n";
    for (const auto& name : declared)
        if (!exported->count(name)) missing += "  " + name + "\n";
    EXPECT_TRUE(extra.empty()) << "exported but not in hook/qtmhook.h:\n" << extra;
    EXPECT_TRUE(missing.empty()) << "declared in hook/qtmhook.h but not exported:\n" << missing;
}

// The library and the program that loads it hold one copy of the platform's state (the X
// connection, the posted requests, the names of shared objects): the library holds none of
// the platform's code and binds to the platform's shared objects, as the programs do.
TEST(HookLibrary, TakesThePlatformFromItsSharedObjects) {
    const struct {
        const char* object;
        const char* symbol;
    } kStateful[] = {
        {"libtesplatform_x11.so", "_ZN3win3x1113SharedDisplayEv"},
        {"libtesplatform_x11.so", "_ZN3win3x1117NotePostedRequestEP9_XDisplaym"},
        {"libtesplatform.so",
         "_ZN3win14NamespacedNameERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"},
    };
    const auto held = DefinedSymbols(TESSARO_TEST_BIN_DIR "/libqtmhook.so");
    ASSERT_TRUE(held) << "libqtmhook.so has no symbol table";
    for (const auto& s : kStateful) {
        EXPECT_FALSE(held->count(s.symbol)) << "libqtmhook.so holds a copy of " << s.symbol;
        const auto shared = DefinedDynamicSymbols(std::string(TESSARO_TEST_BIN_DIR "/") + s.object);
        ASSERT_TRUE(shared) << s.object << " is no readable shared object";
        EXPECT_TRUE(shared->count(s.symbol)) << s.object << " does not give " << s.symbol;
    }
}

}  // namespace
}  // namespace tessaro::testing
