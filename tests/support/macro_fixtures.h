#pragma once
// Records for the macro-file tests.
#include <string>
#include <vector>

#include "macro/macro_record.h"

namespace tessaro::testing {

// An enabled macro with its own text, the program icon and the exact-case rule.
inline TMacroRecord TestMacro(const std::string& name, std::uint16_t code, std::uint16_t scope = scGlobal) {
    TMacroRecord rec;
    rec.Nickname = name;
    rec.ActivationCode = code;
    rec.Scope = scope;
    rec.Enabled = 1;
    rec.IconName = "MAIN";
    rec.AbbrevCase = 2;
    SetMacroText(rec, name + " text");
    return rec;
}

// TestMacro with `text` as its macro text, limited to `scopeText` (a window title or a
// program) where the scope names one.
inline TMacroRecord TypingMacro(const std::string& name, std::uint16_t code, const std::string& text,
                                std::uint16_t scope = scGlobal, const std::string& scopeText = "") {
    TMacroRecord rec = TestMacro(name, code, scope);
    rec.ScopeText = scopeText;
    SetMacroText(rec, text);
    return rec;
}

// A global abbreviation macro typing `text` in place of `abbreviation`.
inline TMacroRecord AbbreviationMacro(const std::string& abbreviation, const std::string& text) {
    TMacroRecord rec = TypingMacro("Abbreviation " + abbreviation, acAbbreviation, text);
    rec.Abbreviation = abbreviation;
    return rec;
}

// A system macro: its one-character id is its scope text.
inline TMacroRecord SystemMacroRecord(char id, const std::string& name, std::uint16_t code) {
    TMacroRecord rec = TestMacro(name, code, scSystem);
    rec.ScopeText = std::string(1, id);
    return rec;
}

// An enabled popup-menu macro listing `items`, in the tray when `inTray`, with the
// popup-menu icon.
inline TMacroRecord PopupMenuMacro(const std::string& name, std::uint16_t code, bool inTray,
                                   std::vector<std::uint16_t> items) {
    TMacroRecord rec = TestMacro(name, code, scPopupMenu);
    PopupMenu menu;
    menu.inTray = inTray;
    menu.items = std::move(items);
    WritePopupMenu(rec, menu);
    rec.IconName = "MENU";
    return rec;
}

// When a timed macro runs, as its record keeps it; by default daily at 12:00 PM.
struct Schedule {
    std::uint16_t type = 3;
    std::uint8_t hour = 12;
    std::uint8_t minute = 0;
    bool pm = true;
    std::uint8_t month = 6;
    std::uint8_t day = 15;
    std::uint16_t year = 2030;
    std::uint8_t weekDay = 2;
    std::uint8_t minutePastHour = 15;
    std::uint16_t intervalMinutes = 15;
};

// A macro with no name started at `when`.
inline TMacroRecord TimedMacro(const Schedule& when) {
    TMacroRecord rec;
    rec.ActivationCode = acScheduled;
    rec.ScheduleType = when.type;
    rec.ScheduleHour = when.hour;
    rec.ScheduleMinute = when.minute;
    rec.SchedulePM = when.pm ? 1 : 0;
    rec.ScheduleMonth = when.month;
    rec.ScheduleDay = when.day;
    rec.ScheduleYear = when.year;
    rec.ScheduleWeekDay = when.weekDay;
    rec.MinutePastHour = when.minutePastHour;
    rec.IntervalMinutes = when.intervalMinutes;
    return rec;
}

}  // namespace tessaro::testing
