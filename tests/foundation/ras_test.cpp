/*
 * Tests the dial-up connection functions against the test library libfake_nm.so, loaded at run
 * time, whose connections come from FAKE_NM_CONNECTIONS as semicolon-separated
 * name:type:user:password entries. RasLoadLibrary must succeed before any other call does real
 * work; until then, or after RasFreeLibrary, each call returns kRasServiceUnavailable. The fixture
 * frees the library after every test, so each test loads it again. Helpers reopen the same library
 * with RTLD_NOLOAD to call its bookkeeping functions, which show what the dial calls sent. Names
 * reach the caller in Windows-1252, while the library's connection list holds UTF-8.
 */
#include "foundation/ras.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/message_box.h"
#include "platform/paths.h"

namespace {

// The test libraries are looked up in TESSARO_BIN when it is set, and otherwise beside the test
// executable.
std::string Library(const char* name) {
    const char* bin = std::getenv("TESSARO_BIN");
    return win::JoinPath(bin ? bin : win::ExecutableDirectory(), name);
}

// SetUp gives six connections, one of which (Office Wi-Fi) is not dial-up, so five are entries.
// TearDown frees the library and clears both variables, so no loaded library or service-down
// switch leaks into the next test.
class RasTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("FAKE_NM_CONNECTIONS",
               "Work Dial:gsm:alice:s3cr\xC3\xA9t;Office Wi-Fi:802-11-wireless:;Caf\xC3\xA9 PPP:pppoe:bob;"
               "Busy Line:cdma:;Drop Line:gsm:;Company VPN:vpn:carol:vpn-pw",
               1);
        unsetenv("FAKE_NM_DOWN");
    }
    void TearDown() override {
        tessaro::RasFreeLibrary();
        unsetenv("FAKE_NM_CONNECTIONS");
        unsetenv("FAKE_NM_DOWN");
    }
};

TEST_F(RasTest, MissingLibraryIsNotAvailableAndEveryOperationRefuses) {
    // A path that cannot be opened makes the load fail, and everything after it sees no library.
    EXPECT_FALSE(tessaro::RasLoadLibrary("/nonexistent/libnm.so.0"));
    EXPECT_FALSE(tessaro::RasAvailable());
    // The vector starts non-empty to prove that a refused enumeration clears it rather than
    // leaving old entries behind.
    std::vector<std::string> entries = {"stale"};
    EXPECT_EQ(tessaro::RasEnumEntries(entries), tessaro::kRasServiceUnavailable);
    EXPECT_TRUE(entries.empty());
    tessaro::RasDialParams params{"Work Dial", "", "", false};
    EXPECT_EQ(tessaro::RasDial(params), tessaro::kRasServiceUnavailable);
    EXPECT_EQ(tessaro::RasGetEntryDialParams(params), tessaro::kRasServiceUnavailable);
    std::vector<tessaro::RasConnection> connections;
    EXPECT_EQ(tessaro::RasEnumConnections(connections), tessaro::kRasServiceUnavailable);
    EXPECT_EQ(tessaro::RasHangUp({"Work Dial"}), tessaro::kRasServiceUnavailable);

    std::vector<win::MessageBoxCall> boxes;
    // The scoped handler catches the box and answers OK, so nothing waits on a user; the test then
    // checks the caption, buttons and exact text.
    win::ScopedMessageBoxHandler record([&](const win::MessageBoxCall& c) {
        boxes.push_back(c);
        return win::MbResult::Ok;
    });
    tessaro::RasMissingWarning(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Warning");
    EXPECT_EQ(boxes[0].buttons, win::MbButtons::Ok);
    EXPECT_EQ(boxes[0].text,
              "Dial-Up Connections cannot be performed on this computer. The necessary Windows files "
              "have not been installed.  Missing RASAPI32.DLL");
}

TEST_F(RasTest, EntriesAreTheDialUpConnectionsInWindows1252) {
    ASSERT_TRUE(tessaro::RasLoadLibrary(Library("libfake_nm.so")));
    EXPECT_TRUE(tessaro::RasAvailable());
    std::vector<std::string> entries;
    ASSERT_EQ(tessaro::RasEnumEntries(entries), tessaro::kRasSuccess);
    // The list's UTF-8 bytes come back as single Windows-1252 bytes, and Office Wi-Fi is left out
    // as not dial-up.
    EXPECT_EQ(entries, (std::vector<std::string>{"Work Dial", "Caf\xE9 PPP", "Busy Line", "Drop Line",
                                                 "Company VPN"}));

    // Every output field is preset to a wrong value, so the test shows that each one is
    // overwritten: this entry has a user but no kept password, so the password comes back empty
    // and passwordStored false.
    tessaro::RasDialParams params{"Caf\xE9 PPP", "old", "secret", true};
    ASSERT_EQ(tessaro::RasGetEntryDialParams(params), tessaro::kRasSuccess);
    EXPECT_EQ(params.userName, "bob");
    EXPECT_FALSE(params.passwordStored);
    EXPECT_TRUE(params.password.empty());
    // A kept password is handed out, whichever kind of entry keeps it.
    params.entryName = "Company VPN";
    ASSERT_EQ(tessaro::RasGetEntryDialParams(params), tessaro::kRasSuccess);
    EXPECT_EQ(params.userName, "carol");
    EXPECT_TRUE(params.passwordStored);
    EXPECT_EQ(params.password, "vpn-pw");
    params.entryName = "Work Dial";
    ASSERT_EQ(tessaro::RasGetEntryDialParams(params), tessaro::kRasSuccess);
    EXPECT_TRUE(params.passwordStored);
    EXPECT_EQ(params.password, "s3cr\xE9t");
    params.entryName = "Office Wi-Fi";  // not a dial-up connection
    // The entry exists in the list but is not dial-up, so it is reported as not found rather than
    // returning its fields.
    EXPECT_EQ(tessaro::RasGetEntryDialParams(params), tessaro::kRasEntryNotFound);
}

// Connections list in the order they were dialled. Hanging up the same connection a second time
// finds nothing and returns kRasInvalidHandle.
TEST_F(RasTest, DialListAndHangUp) {
    ASSERT_TRUE(tessaro::RasLoadLibrary(Library("libfake_nm.so")));
    std::vector<tessaro::RasConnection> connections;
    ASSERT_EQ(tessaro::RasEnumConnections(connections), tessaro::kRasSuccess);
    EXPECT_TRUE(connections.empty());

    EXPECT_EQ(tessaro::RasDial({"Work Dial", "", "", false}), tessaro::kRasSuccess);
    EXPECT_EQ(tessaro::RasDial({"Caf\xE9 PPP", "", "", false}), tessaro::kRasSuccess);
    ASSERT_EQ(tessaro::RasEnumConnections(connections), tessaro::kRasSuccess);
    ASSERT_EQ(connections.size(), 2u);
    EXPECT_EQ(connections[0].entryName, "Work Dial");
    EXPECT_EQ(connections[1].entryName, "Caf\xE9 PPP");

    // We keep no reference of our own to a connection we dialled.
    void* fake = ::dlopen(Library("libfake_nm.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    // RTLD_NOLOAD returns a handle only because RasLoadLibrary already holds this library, and the
    // dlclose below gives that extra reference back.
    ASSERT_NE(fake, nullptr);
    auto refs = reinterpret_cast<int (*)(const char*)>(::dlsym(fake, "fake_nm_active_refs"));
    ASSERT_NE(refs, nullptr);
    // A count of one means the dial call kept no reference of its own to the active connection.
    EXPECT_EQ(refs("Work Dial"), 1);
    ::dlclose(fake);

    EXPECT_EQ(tessaro::RasHangUp(connections[0]), tessaro::kRasSuccess);
    EXPECT_EQ(tessaro::RasHangUp(connections[0]), tessaro::kRasInvalidHandle);
    ASSERT_EQ(tessaro::RasEnumConnections(connections), tessaro::kRasSuccess);
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(connections[0].entryName, "Caf\xE9 PPP");
}

// Reads a description the stand-in library gives of its connections.
std::string Fake(const char* function, auto argument) {
    // This returns an error text instead of failing, so a test comparing against it reports a
    // readable mismatch when the library is not loaded.
    void* fake = ::dlopen(Library("libfake_nm.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!fake) return "library not loaded";
    // The auto parameter makes this a function template, so the pointer type follows the argument:
    // an unsigned index for the added-copy log and a string for a stored entry's name.
    auto describe = reinterpret_cast<const char* (*)(decltype(argument))>(::dlsym(fake, function));
    std::string text = describe ? describe(argument) : "no such function";
    ::dlclose(fake);
    return text;
}

// A dial that carries a user or password adds a volatile copy of the entry holding those
// credentials in UTF-8, and leaves the stored entry unchanged. The copies are numbered 0, 1 and 2
// in the order they were dialled.
TEST_F(RasTest, CredentialsGoIntoAVolatileCopyAndTheStoredEntryStaysAsItWas) {
    ASSERT_TRUE(tessaro::RasLoadLibrary(Library("libfake_nm.so")));
    const std::string storedWork = "Work Dial|gsm|alice|stored|1|stored-0|1|";
    const std::string storedVpn = "Company VPN|vpn|carol|stored|1|stored-5|1|";
    EXPECT_EQ(tessaro::RasDial({"Work Dial", "m\xE4x", "pa\xDF", false}), tessaro::kRasSuccess);
    EXPECT_EQ(tessaro::RasDial({"Company VPN", "dave", "vpn-secret", false}), tessaro::kRasSuccess);
    // A password alone is carried too; the user name stays the entry's.
    EXPECT_EQ(tessaro::RasDial({"Caf\xE9 PPP", "", "only-pw", false}), tessaro::kRasSuccess);
    EXPECT_EQ(Fake("fake_nm_added", 0u), "Work Dial|gsm|m\xC3\xA4x|pa\xC3\x9F|0|generated-1|0|volatile");
    EXPECT_EQ(Fake("fake_nm_added", 1u),
              "Company VPN|vpn|dave|stored|1|generated-2|0|volatile"
              "|secret password=vpn-secret|data password-flags=0");
    EXPECT_EQ(Fake("fake_nm_added", 2u), "Caf\xC3\xA9 PPP|pppoe|bob|only-pw|0|generated-3|0|volatile");
    EXPECT_EQ(Fake("fake_nm_stored", "Work Dial"), storedWork);
    EXPECT_EQ(Fake("fake_nm_stored", "Company VPN"), storedVpn);
    void* fake = ::dlopen(Library("libfake_nm.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(fake, nullptr);
    auto clonesAlive = reinterpret_cast<int (*)()>(::dlsym(fake, "fake_nm_clones_alive"));
    ASSERT_NE(clonesAlive, nullptr);
    // Every copy built for sending has been released, so dialling with credentials leaves no
    // objects behind in the library.
    EXPECT_EQ(clonesAlive(), 0) << "every copy is released once sent";
    ::dlclose(fake);

    // The copy is up under the entry's name, so it lists and hangs up like any other.
    std::vector<tessaro::RasConnection> connections;
    ASSERT_EQ(tessaro::RasEnumConnections(connections), tessaro::kRasSuccess);
    // All three copies are up under their entries' names, so they list and hang up like
    // connections dialled without credentials.
    ASSERT_EQ(connections.size(), 3u);
    EXPECT_EQ(connections[0].entryName, "Work Dial");
    EXPECT_EQ(tessaro::RasHangUp(connections[0]), tessaro::kRasSuccess);

    // Without credentials the stored entry itself is dialled, nothing is added.
    EXPECT_EQ(tessaro::RasDial({"Work Dial", "", "", false}), tessaro::kRasSuccess);
    // An empty result means no fourth copy was added: with no credentials the stored Work Dial
    // entry itself was dialled.
    EXPECT_EQ(Fake("fake_nm_added", 3u), "");
    // A refusal of the copy is reported as for the entry.
    EXPECT_EQ(tessaro::RasDial({"Busy Line", "u", "p", false}), tessaro::kRasUnknownError);
}

// Each failure keeps its own code: Busy Line gives kRasUnknownError, Drop Line gives
// kRasNotConnected, and both an unknown name and a non-dial-up entry give kRasEntryNotFound. A
// failed dial leaves no connection behind.
TEST_F(RasTest, DialFailuresAreReportedNotHidden) {
    ASSERT_TRUE(tessaro::RasLoadLibrary(Library("libfake_nm.so")));
    EXPECT_EQ(tessaro::RasDial({"Busy Line", "", "", false}), tessaro::kRasUnknownError);
    EXPECT_EQ(tessaro::RasDial({"Drop Line", "", "", false}), tessaro::kRasNotConnected);
    EXPECT_EQ(tessaro::RasDial({"No Such Entry", "", "", false}), tessaro::kRasEntryNotFound);
    EXPECT_EQ(tessaro::RasDial({"Office Wi-Fi", "", "", false}), tessaro::kRasEntryNotFound);
    std::vector<tessaro::RasConnection> connections;
    ASSERT_EQ(tessaro::RasEnumConnections(connections), tessaro::kRasSuccess);
    EXPECT_TRUE(connections.empty());
}

// RasAvailable only says that the library loaded; a stopped service still refuses the calls.
// Loading a second library replaces the first. The partial library lacks the dial and hang-up
// entry points, so those return kRasProcNotFound while enumeration still works.
TEST_F(RasTest, ServiceDownAndMissingEntryPoints) {
    setenv("FAKE_NM_DOWN", "1", 1);
    ASSERT_TRUE(tessaro::RasLoadLibrary(Library("libfake_nm.so")));
    EXPECT_TRUE(tessaro::RasAvailable());  // the library is there; the service is not
    std::vector<std::string> entries;
    EXPECT_EQ(tessaro::RasEnumEntries(entries), tessaro::kRasServiceUnavailable);
    unsetenv("FAKE_NM_DOWN");

    ASSERT_TRUE(tessaro::RasLoadLibrary(Library("libfake_nm_partial.so")));
    ASSERT_EQ(tessaro::RasEnumEntries(entries), tessaro::kRasSuccess);
    EXPECT_EQ(entries.size(), 5u);
    EXPECT_EQ(tessaro::RasDial({"Work Dial", "", "", false}), tessaro::kRasProcNotFound);
    EXPECT_EQ(tessaro::RasHangUp({"Work Dial"}), tessaro::kRasProcNotFound);

    tessaro::RasFreeLibrary();
    EXPECT_FALSE(tessaro::RasAvailable());
    EXPECT_EQ(tessaro::RasEnumEntries(entries), tessaro::kRasServiceUnavailable);
}

}  // namespace
