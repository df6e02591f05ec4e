/*
 * Checks the file menu helpers against fixed inputs. It covers the macro file name test, the
 * recent files list kept in a config record, the captions built from that list, and the text that
 * describes a macro's schedule. The Recent helper fills a config's RecentFiles slots from a vector
 * and reads slots 1 to 5 back, so each DoLastFiles case can be written as plain before and after
 * lists. Sched builds timed macros that share one date and a 45-minute interval, so the schedule
 * cases differ only in type, hour, minute and PM flag.
 */
#include "editor/model/explorer/file_menu.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/macro_fixtures.h"

namespace tessaro {
namespace {

// A name matches only when it ends in a dot and the three-letter extension, in any letter case. A
// further ".bak" suffix or the bare letters without a dot do not count.
TEST(FileMenu, OnlyQtmNamesInAnyCaseOpen) {
    EXPECT_TRUE(IsMacroFileName("/h/a.QTM"));
    EXPECT_TRUE(IsMacroFileName("/h/a.qtm"));
    EXPECT_TRUE(IsMacroFileName(".Qtm"));
    EXPECT_FALSE(IsMacroFileName("/h/a.qtm.bak"));
    EXPECT_FALSE(IsMacroFileName("QTM"));
}

// Slot 0 of RecentFiles holds the current file, X in the cases below. Slots 1 to 5 are the recent
// entries.
struct Recent {
    std::unique_ptr<TConfigRecord> config = std::make_unique<TConfigRecord>();
    explicit Recent(std::vector<std::string> entries) {
        // Entries go in from slot 0 upwards, so a six-element vector fills the current slot and
        // all five recent slots.
        for (std::size_t k = 0; k < entries.size(); ++k) config->RecentFiles[k] = entries[k];
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        // Only slots 1 to 5 are read, so the current file in slot 0 never appears in the compared
        // list.
        for (int k = 1; k <= 5; ++k) out.push_back(config->RecentFiles[k].str());
        return out;
    }
};

// In these cases DoLastFiles takes the current file "X" and the name just opened. The current file
// becomes entry 1 and the others shift down. Any entry equal to the opened name is removed; if
// none is removed, the old fifth entry falls off.
TEST(FileMenu, DoLastFilesKeepsFiveAndNeverRepeatsTheNewFile) {
    using V = std::vector<std::string>;
    // X is current; the recent list before, the file opened, the five entries after.
    const struct {
        const char* what;
        V before;
        const char* opened;
        V after;
    } cases[] = {
        {"an entry moves up", {"X", "P", "Q", "R", "S", "T"}, "R", {"X", "P", "Q", "S", "T"}},
        {"a new name pushes the oldest out", {"X", "P", "Q", "R", "S", "T"}, "N", {"X", "P", "Q", "R", "S"}},
        {"the same again: current and entry 1", {"X", "P", "", "", "", ""}, "X", {"X", "P", "", "", ""}},
        {"names compare exactly", {"X", "p", "", "", "", ""}, "P", {"X", "p", "", "", ""}},
    };
    for (const auto& c : cases) {
        Recent r(c.before);
        // Example: before P,Q,R,S,T, opening R gives X,P,Q,S,T, while opening N gives X,P,Q,R,S.
        // The comparison is case-sensitive, so opening P leaves "p" in place.
        DoLastFiles(*r.config, "X", c.opened);
        EXPECT_EQ(r.Entries(), c.after) << c.what;
    }
}

// Caption k comes from slot k. A filled slot gives "&k", three spaces and the name, and an empty
// slot gives an empty caption. Numbering follows the slot, so the third caption keeps "&3" though
// the second is empty.
TEST(FileMenu, LastFileCaptionsNumberTheEntriesAndHideEmptyOnes) {
    Recent r({"X", "/h/a.QTM", "", "/h/c.QTM", "", ""});
    const auto captions = LastFileCaptions(*r.config);
    EXPECT_EQ(captions[0], "&1   /h/a.QTM");
    EXPECT_EQ(captions[1], "");
    EXPECT_EQ(captions[2], "&3   /h/c.QTM");
    Recent none({"X"});
    for (const std::string& c : LastFileCaptions(*none.config)) EXPECT_EQ(c, "");
}

TMacroRecord Sched(std::uint16_t type, std::uint8_t hour, std::uint8_t minute, bool pm) {
    return testing::TimedMacro({.type = type,
                                .hour = hour,
                                .minute = minute,
                                .pm = pm,
                                .month = 3,
                                .day = 3,
                                .year = 2027,
                                .weekDay = 1,
                                .intervalMinutes = 45});
}

TEST(FileMenu, GetSchedDescribesEveryType) {
    EXPECT_EQ(GetSched(Sched(0, 9, 5, false)), "At Startup");
    EXPECT_EQ(GetSched(Sched(1, 9, 5, false)), "Once at 9:05AM on 3 March 2027");
    EXPECT_EQ(GetSched(Sched(2, 9, 5, false)), "Hourly at 15 minutes past the hour");
    TMacroRecord weekend = Sched(3, 12, 0, true);
    weekend.ScheduleDays[5] = 1;  // Saturday
    weekend.ScheduleDays[6] = 1;  // Sunday
    // Days are listed Sunday first through Saturday, although Sunday is stored at index 6 and
    // Saturday at index 5. Hour 12 with PM prints as 12:00PM, and minutes are padded to two
    // digits, as in 9:05.
    EXPECT_EQ(GetSched(weekend), "Daily at 12:00PM,Sun,Sat");
    TMacroRecord all = Sched(3, 7, 30, false);
    for (auto& d : all.ScheduleDays) d = 1;
    EXPECT_EQ(GetSched(all), "Daily at 7:30AM,Sun,Mon,Tue,Wed,Thu,Fri,Sat");
    EXPECT_EQ(GetSched(Sched(4, 10, 10, true)), "Weekly at 10:10PM on Sunday");
    EXPECT_EQ(GetSched(Sched(5, 1, 9, false)), "Monthly at 1:09AM on day 3 of each month");
    EXPECT_EQ(GetSched(Sched(6, 1, 0, false)), "every 45 minutes");
    EXPECT_EQ(GetSched(Sched(7, 1, 0, false)), "after 45 minutes of idle time");
    EXPECT_EQ(GetSched(Sched(8, 1, 0, false)), "");
    // A month number outside 1 to 12 leaves the month name empty, so both spaces around it remain.
    TMacroRecord badMonth = Sched(1, 9, 5, false);
    badMonth.ScheduleMonth = 13;
    EXPECT_EQ(GetSched(badMonth), "Once at 9:05AM on 3  2027");
}

}  // namespace
}  // namespace tessaro
