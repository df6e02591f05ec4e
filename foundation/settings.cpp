/*
 * Reads the settings file into a TConfigRecord, section by section, and writes it back. Each
 * section is a list of Setting entries: a key, its default text, a read size, and a typed pointer
 * into the record. Reader parses file text into a field, and Written turns a field back into text.
 * LoadSection reads a section, applies its repairs, then records in SettingsSeen what each key
 * holds. ToWrite uses that record so that a key this program left unchanged is written only where
 * the file lacks it. Sections are saved one at a time through Save, or together through
 * SaveSections, and a failure is reported in a message box.
 */
#include "foundation/settings.h"

#include <sys/stat.h>

#include <cstdint>
#include <algorithm>
#include <variant>
#include <vector>

#include <QString>

#include "foundation/strings.h"
#include "platform/cp1252.h"
#include "platform/fs_path.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/profile.h"

namespace tessaro {
namespace {

// Also the number of characters IniUpper keeps before a flag is compared with "YES".
constexpr int kFlagSize = 15;   // read size of flags and numbers
constexpr int kFontSize = 150;  // read size of the font keys
// Lower limit for a window's width and height, and for the screen size used to cap them.
constexpr int kMinWindowSide = 150;

// A short-string field of any capacity.
struct TextField {
    // Points at the ShortString's length byte; Set stores the new length there.
    std::uint8_t* len;
    char* chars;
    std::size_t capacity;
    // Copies at most `capacity` characters and leaves the bytes past them untouched. With capacity
    // 20, a 25-character value keeps its first 20 and a length of 20.
    void Set(std::string_view s) const {
        const std::size_t n = std::min(s.size(), capacity);
        std::copy_n(s.data(), n, chars);
        *len = static_cast<std::uint8_t>(n);
    }
    // Clamps to `capacity`, so a length byte above it never reads past `chars`.
    std::string Get() const { return std::string(chars, std::min<std::size_t>(*len, capacity)); }
};
template <std::size_t N>
TextField Text(ShortString<N>& s) {
    // N comes from the ShortString type, so the capacity always matches the array bound.
    return {&s.len, s.chars, N};
}

// A 16-bit number; `valid` values outside lo..hi become `fallback` (checked before the
// value is cut to 16 bits, so 65537 does not pass as 1).
struct WordField {
    std::uint16_t* value;
    // When false, any integer is cut to 16 bits, so the unchecked "Sync Minutes" stores 65537 as
    // 1. Timer Seconds is checked with 1..60 and fallback 10, so "75" and "0" both become 10.
    bool checked = false;
    int lo = 0, hi = 0, fallback = 0;
};

// The stored abbreviation case rule: "Yes" (older files) is 2, 0 or no number is 3.
struct CaseRuleField {
    // The value is written back as a number, so a "Yes" read from the file is remembered as 2.
    std::int32_t* value;
};

using Field = std::variant<bool*, std::int32_t*, WordField, TextField, std::string*, CaseRuleField>;

// `def` is returned when the key is missing, and `readSize` is the buffer size passed to the
// profile read.
struct Setting {
    std::string key;
    const char* def;
    int readSize;
    Field field;
};
using Settings = std::vector<Setting>;

// Flags and integers are both read with kFlagSize, so longer text is cut before it is parsed.
Setting Flag(const char* key, const char* def, bool& f) { return {key, def, kFlagSize, &f}; }
Setting Int(const char* key, const char* def, std::int32_t& f) { return {key, def, kFlagSize, &f}; }

struct Reader {
    std::string_view section;
    // Returns the file's text for the key, or `def` when the key is absent.
    std::string Read(const Setting& s) const {
        return win::GetPrivateProfileString(section, s.key, s.def, s.readSize, kSettingsFile);
    }
    void operator()(const Setting& s) const {
        const std::string text = Read(s);
        std::visit(
            [&](auto& f) {
                using T = std::decay_t<decltype(f)>;
                // The comparison is case-insensitive: "yes" and "YES" give true, while anything
                // else, including "1", gives false.
                if constexpr (std::is_same_v<T, bool*>) {
                    *f = IsYes(IniUpper(text, kFlagSize));
                } else if constexpr (std::is_same_v<T, std::int32_t*>) {
                    *f = IntegerValue(text);
                } else if constexpr (std::is_same_v<T, WordField>) {
                    // The range test runs on the full 32-bit value, and the cast to 16 bits comes
                    // after the fallback is chosen.
                    const std::int32_t v = IntegerValue(text);
                    *f.value =
                        static_cast<std::uint16_t>((f.checked && (v < f.lo || v > f.hi)) ? f.fallback : v);
                } else if constexpr (std::is_same_v<T, TextField>) {
                    // Text longer than the field's capacity is cut to fit.
                    f.Set(text);
                } else if constexpr (std::is_same_v<T, std::string*>) {
                    *f = text;
                } else {
                    // Only the exact text "Yes" gives 2. Any text whose integer value is 0 gives
                    // 3, and "1" stays 1.
                    const std::int32_t v = IntegerValue(text);
                    *f.value = text == "Yes" ? 2 : (v == 0 ? 3 : v);
                }
            },
            s.field);
    }
};

// The inverse of Reader. ToWrite compares this text with SettingsSeen, so a field that reads and
// formats back differently still counts as unchanged after a load.
std::string Written(const Field& field) {
    return std::visit(
        [](const auto& f) -> std::string {
            using T = std::decay_t<decltype(f)>;
            // Flags are written as "Yes" or "No", whatever case the file used.
            if constexpr (std::is_same_v<T, bool*>)
                return BoolToYesNo(*f);
            else if constexpr (std::is_same_v<T, std::int32_t*>)
                return FormatReal(*f, 1, 0);
            else if constexpr (std::is_same_v<T, WordField>)
                return FormatReal(*f.value, 1, 0);
            else if constexpr (std::is_same_v<T, TextField>)
                return f.Get();
            else if constexpr (std::is_same_v<T, std::string*>)
                return *f;
            else
                return FormatReal(*f.value, 1, 0);
        },
        field);
}

// Reads the keys in list order, each into the record field its Setting points at.
void Load(std::string_view section, const Settings& settings) {
    const Reader read{section};
    for (const Setting& s : settings) read(s);
}

// The section as the record holds it now, every key to be written.
win::ProfileSection Entries(std::string_view section, const Settings& settings) {
    // Every entry starts as an unconditional write; ToWrite decides which ones become
    // write-if-absent.
    win::ProfileSection out{std::string(section), {}};
    out.entries.reserve(settings.size());
    for (const Setting& s : settings) out.entries.push_back({s.key, Written(s.field), false});
    return out;
}

// Section and key joined into one map key, so "Width" in Main Window and "Width" in Script Page
// get separate slots.
std::string Slot(std::string_view section, std::string_view key) {
    return std::string(section) + '\n' + std::string(key);
}

// Notes the section's values as the file now holds them for this program.
void Remember(TConfigRecord& c, const win::ProfileSection& section) {
    // Overwrites earlier values, so each slot holds whatever was last loaded or saved.
    for (const win::ProfileEntry& e : section.entries) c.SettingsSeen[Slot(section.name, e.key)] = e.value;
}

// Reads the section, applies its rules on load and notes what the record then holds: a
// repaired value is no change of this program's.
template <typename MakeSettings, typename Repair>
void LoadSection(TConfigRecord& c, std::string_view section, MakeSettings settings, Repair repair) {
    // Repair runs before Remember, so a repaired value counts as unchanged. An ActivationSort of
    // "123" is repaired to "12345" and remembered as such; unless the user changes it, a save
    // leaves the file's "123" in place.
    Load(section, settings(c));
    repair(c);
    // The list is built again here; it points at the same record fields as before.
    Remember(c, Entries(section, settings(c)));
}
template <typename MakeSettings>
void LoadSection(TConfigRecord& c, std::string_view section, MakeSettings settings) {
    // For sections that need no repair.
    LoadSection(c, section, settings, [](TConfigRecord&) {});
}

// The section to write: a key whose value this program has not changed since it last read
// or wrote it is written only where the file lacks it, so it keeps what the other program
// saved there.
win::ProfileSection ToWrite(const TConfigRecord& c, std::string_view section, const Settings& settings) {
    // Without a SettingsSeen entry, for example when the section was never loaded, a key stays an
    // unconditional write.
    win::ProfileSection out = Entries(section, settings);
    for (win::ProfileEntry& e : out.entries) {
        const auto seen = c.SettingsSeen.find(Slot(section, e.key));
        // A value that differs from the seen one is written over the file's value; an equal one is
        // written only where the key is missing.
        e.ifAbsent = seen != c.SettingsSeen.end() && seen->second == e.value;
    }
    return out;
}

// Lists each section once in first-seen order, so Misc failing as both CurrentFile and Misc is
// named once and uses the singular "section".
void ReportUnsaved(const std::vector<std::string_view>& sections, const std::string& why) {
    std::vector<std::string_view> named;
    for (std::string_view section : sections)
        if (std::find(named.begin(), named.end(), section) == named.end()) named.push_back(section);
    std::string list;
    // Builds a list such as "[Misc], [Network]".
    for (std::string_view section : named) list += (list.empty() ? "[" : ", [") + std::string(section) + "]";
    win::MessageBox(win::Cp1252Text("The settings could not be saved to " +
                                    win::OsToCp1252(win::ProfilePath(kSettingsFile)) +
                                    (named.size() == 1 ? " (section " : " (sections ") + list + ")" +
                                    (why.empty() ? "." : ": " + why + ".")),
                    "Error", win::MbButtons::Ok, win::MbIcon::Error);
}

// One section as its saver writes it.
struct SectionToSave {
    std::string_view section;
    Settings settings;
};

// Writes a single section; the caller gets false and the user sees a box on failure.
bool Save(TConfigRecord& c, const SectionToSave& s) {
    const win::ProfileSection section = ToWrite(c, s.section, s.settings);
    std::string why;
    if (win::WritePrivateProfileStrings(section.name, section.entries, kSettingsFile, &why)) {
        // Remembers every entry's value, including those written only if absent.
        Remember(c, section);
        return true;
    }
    ReportUnsaved({s.section}, why);
    return false;
}

// A default path in the program directory, stored as the settings keep it (see
// kPathEscape). A form longer than the settings keep whole is not stored: cut, it would name
// another file: the field is left empty and the user is told.
void SetInProgramDir(ShortString<255>& field, const char* name) {
    // The program directory joined with the file name, converted to the form the settings store.
    const win::FsPath path = win::FsPath::FromOs(win::ProgramDirectory()).Join(name);
    const std::string stored = path.Stored();
    // A path that fits is stored whole.
    if (stored.size() <= kStoredPathLength) {
        field = stored;
        return;
    }
    // Leaves the field empty, so the repair in the next load will try again.
    field = std::string_view();
    win::MessageBox(QString("The path %1 is too long for the settings: it takes %2 characters as they keep "
                            "it, and at most %3 are kept. Use a program folder with a shorter path.")
                        .arg(path.Shown())
                        .arg(stored.size())
                        .arg(kStoredPathLength),
                    "Error", win::MbButtons::Ok, win::MbIcon::Error);
}

// False for an empty value, a path that stat cannot reach, or a directory.
bool FileExists(const std::string& stored) {
    struct stat st {};
    return !stored.empty() && ::stat(win::FsPath::FromStored(stored).c_str(), &st) == 0 &&
           !S_ISDIR(st.st_mode);
}

// ---- sort orders ----------------------------------------------------------------------

bool IsPermutation(std::string_view s, std::size_t n) {
    // With the length equal to n and each of the digits 1..n appearing once, no other character
    // can be present. "132" passes for n = 3; "112" fails.
    if (s.size() != n) return false;
    for (std::size_t d = 1; d <= n; ++d)
        if (std::count(s.begin(), s.end(), static_cast<char>('0' + d)) != 1) return false;
    return true;
}

// Returns the default unless `s` has the default's length and holds each of its digits once.
std::string PermutationOrDefault(std::string s, std::string_view def) {
    return IsPermutation(s, def.size()) ? s : std::string(def);
}

// Short values from older files get the missing kinds appended; a repeated digit gives its
// last place to a missing one. Anything that still is no permutation of "12345" (the sort
// code indexes a table with it) falls back to the default.
std::string RepairActivationSort(std::string s) {
    // Cuts "123456" to "12345" before the short forms are handled.
    if (s.size() > 5) s.resize(5);
    // A three-character value "123" becomes "12345", and a four-character one gets "5" appended.
    if (s.size() == 3)
        s += "45";
    else if (s.size() == 4)
        s += "5";
    if (s.size() == 5) {
        // Indices 1..5 count the digits; index 0 is unused. Characters other than 1..5 are not
        // counted.
        int count[6] = {};
        for (char c : s)
            if (c >= '1' && c <= '5') ++count[c - '0'];
        // Each missing digit replaces the last copy of the lowest repeated digit. "1223" becomes
        // "12235", where 4 is missing and 2 is doubled, so the second 2 turns into 4 and the
        // result is "12435".
        for (int missing = 1; missing <= 5; ++missing) {
            if (count[missing] != 0) continue;
            for (int d = 1; d <= 5; ++d) {
                if (count[d] <= 1) continue;
                s[s.rfind(static_cast<char>('0' + d))] = static_cast<char>('0' + missing);
                --count[d];
                ++count[missing];
                break;
            }
        }
    }
    // Text with another character, such as "12a45", has no surplus digit to reassign and falls
    // back here.
    return PermutationOrDefault(s, "12345");
}

// ---- window placement -----------------------------------------------------------------

void PlaceOnScreen(std::int32_t& left, std::int32_t& top, std::int32_t& width, std::int32_t& height,
                   win::ScreenSize screen) {
    // Sizes are first raised to 150, then capped by the screen. A width of 2000 on a 1024-wide
    // screen becomes 1024.
    width = std::max(width, kMinWindowSide);
    height = std::max(height, kMinWindowSide);
    // A size saved on a larger screen, or a damaged file, would leave the menus out of reach.
    width = std::min(width, std::max(screen.width, kMinWindowSide));
    // A screen smaller than 150 still allows 150, so the minimum wins over the screen.
    height = std::min(height, std::max(screen.height, kMinWindowSide));
    // Uses 64 bits so that left + width cannot overflow. A window that lies wholly left of or
    // beyond the screen is moved to the edge: left -800 with width 620 ends at -180, so left
    // becomes 0.
    if (std::int64_t{left} + width <= 0 || left >= screen.width) left = 0;
    if (std::int64_t{top} + height <= 0 || top >= screen.height) top = 0;
}

// ---- the sections, keys in the order they are written ---------------------------------

Settings MiscSettings(TConfigRecord& c) {
    // Keys are written in this order. The two e-mail paths default to empty, and the load repair
    // fills them.
    Settings s = {
        {"EMail Path", "", 250, Text(c.EMailPath)},
        {"EMail Log Path", "", 250, Text(c.EMailLogPath)},
        Int("System Menu", "1", c.SystemMenu),
        Flag("Bypass Wizard Screen", "No", c.BypassWizardScreen),
        Flag("Sort Header", "Yes", c.SortHeader),
        {"Primary Sort", "123", kFlagSize, Text(c.PrimarySort)},
        {"Activation Sort", "12345", kFlagSize, Text(c.ActivationSort)},
        {"Scope Sort", "12345", kFlagSize, Text(c.ScopeSort)},
        Int("Last Date Format", "0", c.LastDateFormat),
        Int("Last Time Format", "0", c.LastTimeFormat),
        Flag("Suppress Zeros In Date", "Yes", c.SuppressZerosInDate),
        Flag("Suppress Zeros In Time", "Yes", c.SuppressZerosInTime),
        Flag("Show Date", "No", c.ShowDate),
        Flag("Use Tray", "Yes", c.UseTray),
        Flag("Start Editor", "Yes", c.StartEditor),
        Flag("Sound Off", "No", c.SoundOff),
        Flag("Auto Hooks", "No", c.AutoHooks),
        Flag("Disable Screen Saver", "Yes", c.DisableScreenSaver),
        Flag("First Use", "Yes", c.FirstUse),
    };
    // Keys numbered 1 to 5 fill RecentFiles[1..5]; RecentFiles[0] is the "Current File" key, kept
    // in its own list.
    for (int i = 1; i <= 5; ++i)
        s.push_back({"Last File " + FormatThousands(i, 1, 0), "", 255,
                     Text(c.RecentFiles[static_cast<std::size_t>(i)])});
    s.push_back({"IE5 Server", "", 255, Text(c.IE5Server)});
    s.push_back({"IE5 TypeLib", "", 255, Text(c.IE5TypeLib)});
    s.push_back({"IE5 Version", "", 20, Text(c.IE5Version)});
    return s;
}

// Same section as Misc but a separate list, so SaveMiscSettings never writes the current file, and
// SaveCurrentFileSetting writes nothing else.
Settings CurrentFileSettings(TConfigRecord& c) { return {{"Current File", "", 250, Text(c.RecentFiles[0])}}; }

Settings CaptureSettings(TConfigRecord& c) {
    return {
        Flag("Double Alt", "Yes", c.CapDoubleAlt),
        Flag("Keys", "Yes", c.CapKeys),
        Flag("Mouse", "Yes", c.CapMouse),
        Int("Relative To Screen", "1", c.CapRelativeToScreen),
        Flag("Time", "Yes", c.CapTime),
        Flag("Clicks Only", "Yes", c.CapClicksOnly),
        Flag("Prompt", "Yes", c.CapPrompt),
        Flag("Window Size", "Yes", c.CapWindowSize),
        Flag("Global", "Yes", c.CapGlobal),
        Int("Speed", "1", c.CapSpeed),
    };
}

// "Case Sensative" is the key as stored, default 3, read through the case rule above.
Settings SnipraSettings(TConfigRecord& c) {
    return {
        Flag("Solitary Usage", "No", c.SnipraSolitaryUsage),
        {"Case Sensative", "3", kFlagSize, CaseRuleField{&c.SnipraCaseMode}},
        Flag("No Remove", "No", c.SnipraNoRemove),
        Flag("Use Punctuation", "No", c.SnipraUsePunctuation),
        Flag("Retype Suffix", "Yes", c.SnipraRetypeSuffix),
        Flag("Use Suffix", "No", c.SnipraUseSuffix),
        {"Prefix Keys", "", 250, Text(c.SnipraPrefixKeys)},
    };
}

// The record's separate bool fields that the file stores; StyleFromFlags and FlagsFromStyle copy
// them to and from the font's style.
struct FontFlags {
    bool* bold;
    bool* italic;
    bool* underline;  // null for the print-list font
    bool* strikeout;
};

// Underline and Strikeout are added together and keyed on `underline` alone; both pointers are
// null for the print-list font.
Settings FontSettings(TFontDescription& font, const char* size, const FontFlags& f) {
    Settings s = {
        {"Color", "0", kFontSize, &font.Color}, {"Font Name", "Arial", kFontSize, &font.Name},
        {"Size", size, kFontSize, &font.Size},  Flag("Bold", "No", *f.bold),
        Flag("Italic", "No", *f.italic),
    };
    if (f.underline) {
        s.push_back(Flag("Underline", "No", *f.underline));
        s.push_back(Flag("Strikeout", "No", *f.strikeout));
    }
    return s;
}

// A null flag pointer gives false.
void StyleFromFlags(TFontDescription& font, const FontFlags& f) {
    font.Bold = *f.bold;
    font.Italic = *f.italic;
    font.Underline = f.underline && *f.underline;
    font.StrikeOut = f.strikeout && *f.strikeout;
}

// A style changed in a font dialog must reach the file.
void FlagsFromStyle(const TFontDescription& font, const FontFlags& f) {
    *f.bold = font.Bold;
    *f.italic = font.Italic;
    if (f.underline) *f.underline = font.Underline;
    if (f.strikeout) *f.strikeout = font.StrikeOut;
}

// Each of these functions binds one font section to its own flag fields in the record.
FontFlags GridTitleFlags(TConfigRecord& c) {
    return {&c.GridTitleBold, &c.GridTitleItalic, &c.GridTitleUnderline, &c.GridTitleStrikeout};
}
FontFlags GridFlags(TConfigRecord& c) {
    return {&c.GridBold, &c.GridItalic, &c.GridUnderline, &c.GridStrikeout};
}
FontFlags PrintListFlags(TConfigRecord& c) {
    return {&c.PrintListBold, &c.PrintListItalic, nullptr, nullptr};
}

// The three font sections differ only in these.
struct FontSection {
    // Both the section name and the key prefix of SettingsSeen.
    const char* name;
    // Member pointer, applied to whichever record is passed.
    TFontDescription TConfigRecord::*font;
    const char* defaultSize;
    FontFlags (*flags)(TConfigRecord&);
};
// Default sizes: 12 for the grid title font, 10 for the other two.
constexpr FontSection kGridTitleFont{"Grid Title Font", &TConfigRecord::GridTitleFont, "12", GridTitleFlags};
constexpr FontSection kGridFont{"Grid Font", &TConfigRecord::GridFont, "10", GridFlags};
constexpr FontSection kPrintListFont{"Print List Font", &TConfigRecord::PrintListFont, "10", PrintListFlags};

// Resolves the member pointer and flag fields against `c`.
Settings FontSectionSettings(TConfigRecord& c, const FontSection& f) {
    return FontSettings(c.*f.font, f.defaultSize, f.flags(c));
}

// The repair copies the loaded flags into the font style before Remember, so the style starts out
// in step with the file.
void LoadFontSection(TConfigRecord& c, const FontSection& f) {
    LoadSection(
        c, f.name, [&f](TConfigRecord& r) { return FontSectionSettings(r, f); },
        [&f](TConfigRecord& r) { StyleFromFlags(r.*f.font, f.flags(r)); });
}

// Style is copied to the flags before the list is built. In the other order, the flags would still
// hold their loaded values, compare equal to SettingsSeen, and a style changed in a dialog would
// be written only where absent.
SectionToSave FontSectionToSave(TConfigRecord& c, const FontSection& f) {
    FlagsFromStyle(c.*f.font, f.flags(c));
    return {f.name, FontSectionSettings(c, f)};
}

// Left and Top default to 0, and PlaceOnScreen corrects them on load.
Settings MainWindowSettings(TConfigRecord& c) {
    return {
        Int("Width", "620", c.MainWidth),
        Int("Height", "460", c.MainHeight),
        Int("Left", "0", c.MainLeft),
        Int("Top", "0", c.MainTop),
        Int("Category Width", "155", c.CategoryWidth),
        Int("Col 1 Width", "155", c.Col1Width),
        Int("Col 2 Width", "239", c.Col2Width),
        Int("Col 3 Width", "138", c.Col3Width),
        Flag("Use Speed", "Yes", c.UseSpeed),
        Flag("Show Icons", "Yes", c.ShowIcons),
        Flag("Show Category", "No", c.ShowCategory),
    };
}

Settings ScriptPageSettings(TConfigRecord& c) {
    return {
        Int("Width", "606", c.ScriptWidth),
        Int("Height", "446", c.ScriptHeight),
        Int("Left", "0", c.ScriptLeft),
        Int("Top", "0", c.ScriptTop),
        Int("Insert Method", "3", c.InsertMethod),
    };
}

// Sync Minutes is an unchecked WordField, so out-of-range values are only cut to 16 bits.
Settings NetworkSettings(TConfigRecord& c) {
    return {
        Flag("Network Mode", "No", c.NetworkMode),
        Flag("Auto Sync", "Yes", c.AutoSync),
        {"Sync Minutes", "10", kFlagSize, WordField{&c.SyncMinutes}},
    };
}

// Timer Seconds is kept within 1..60, and out-of-range values load as 10.
Settings SchedulerSettings(TConfigRecord& c) {
    return {
        Flag("Use Wave File", "No", c.UseWaveFile),
        Flag("Wave File Wait", "No", c.WaveFileWait),
        {"Wave File", "", 250, Text(c.WaveFile)},
        {"Timer Seconds", "10", kFlagSize, WordField{&c.TimerSeconds, true, 1, 60, 10}},
    };
}

Settings EMailSettings(TConfigRecord& c) {
    return {
        {"SMTP Host", "", 250, Text(c.SMTPHost)},
        {"EMail Name", "", 250, Text(c.EMailName)},
        {"EMail Address", "", 250, Text(c.EMailAddress)},
        Int("SMTP Port", "25", c.SMTPPort),
        Int("Attachment Encoding", "0", c.AttachmentEncoding),
        Flag("Keep Log", "No", c.KeepLog),
    };
}

}  // namespace

// Cuts to `capacity`, then uppercases ASCII a..z only; "yes" becomes "YES", and bytes above 127
// are unchanged.
std::string IniUpper(std::string_view text, std::size_t capacity) {
    std::string s(text.substr(0, std::min(capacity, text.size())));
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return s;
}

// Expects text already passed through IniUpper.
bool IsYes(std::string_view upperText) { return upperText == "YES"; }

const char* BoolToYesNo(bool flag) { return flag ? "Yes" : "No"; }

// Sort orders that are not valid permutations are replaced here, before Remember, so the repaired
// forms count as unchanged.
void LoadMiscSettings(TConfigRecord& c) {
    LoadSection(c, "Misc", MiscSettings, [](TConfigRecord& r) {
        // Only an empty path is replaced; an existing one is not checked.
        if (r.EMailPath.empty()) SetInProgramDir(r.EMailPath, "TESMAIL.TXT");
        if (r.EMailLogPath.empty()) SetInProgramDir(r.EMailLogPath, "MAILLOG.TXT");
        r.PrimarySort = PermutationOrDefault(r.PrimarySort.str(), "123");
        r.ActivationSort = RepairActivationSort(r.ActivationSort.str());
        r.ScopeSort = PermutationOrDefault(r.ScopeSort.str(), "12345");
    });
}

// An empty or missing current file, or a directory, is replaced by TESRO.QTM in the program
// directory. That file is not checked for existence.
void LoadCurrentFileSetting(TConfigRecord& c) {
    LoadSection(c, "Misc", CurrentFileSettings, [](TConfigRecord& r) {
        if (!FileExists(r.RecentFiles[0].str())) SetInProgramDir(r.RecentFiles[0], "TESRO.QTM");
    });
}

void LoadCaptureSettings(TConfigRecord& c) { LoadSection(c, "Capture", CaptureSettings); }
void LoadSnipraSettings(TConfigRecord& c) { LoadSection(c, "Snipra", SnipraSettings); }

void LoadMainWindowSettings(TConfigRecord& c, win::ScreenSize screen) {
    // Both the size and the position are corrected before Remember sees them.
    LoadSection(c, "Main Window", MainWindowSettings, [screen](TConfigRecord& r) {
        PlaceOnScreen(r.MainLeft, r.MainTop, r.MainWidth, r.MainHeight, screen);
        // The category pane shares the window with the list; a column is never wider than
        // the screen.
        r.CategoryWidth = std::min(r.CategoryWidth, std::max(screen.width / 2, kMinWindowSide));
        // Each column is capped at the screen width but not raised.
        for (std::int32_t* col : {&r.Col1Width, &r.Col2Width, &r.Col3Width})
            *col = std::min(*col, screen.width);
    });
}

void LoadGridTitleFontSettings(TConfigRecord& c) { LoadFontSection(c, kGridTitleFont); }
void LoadGridFontSettings(TConfigRecord& c) { LoadFontSection(c, kGridFont); }

void LoadScriptPageSettings(TConfigRecord& c, win::ScreenSize screen) {
    LoadSection(c, "Script Page", ScriptPageSettings, [screen](TConfigRecord& r) {
        PlaceOnScreen(r.ScriptLeft, r.ScriptTop, r.ScriptWidth, r.ScriptHeight, screen);
    });
}

void LoadNetworkSettings(TConfigRecord& c) { LoadSection(c, "Network", NetworkSettings); }

void LoadPrintListFontSettings(TConfigRecord& c) { LoadFontSection(c, kPrintListFont); }

void LoadSchedulerSettings(TConfigRecord& c) { LoadSection(c, "Scheduler", SchedulerSettings); }
void LoadEMailSettings(TConfigRecord& c) { LoadSection(c, "EMail", EMailSettings); }

// Each step reads its own keys. The Misc and current-file steps may each show a path-too-long box,
// in that order.
void LoadAllSettings(TConfigRecord& c, win::ScreenSize screen) {
    LoadMiscSettings(c);
    LoadCurrentFileSetting(c);
    LoadCaptureSettings(c);
    LoadSnipraSettings(c);
    LoadMainWindowSettings(c, screen);
    LoadGridTitleFontSettings(c);
    LoadGridFontSettings(c);
    LoadScriptPageSettings(c, screen);
    LoadNetworkSettings(c);
    LoadPrintListFontSettings(c);
    LoadSchedulerSettings(c);
    LoadEMailSettings(c);
}

namespace {

// Misc and CurrentFile both name the "Misc" section, with different keys; SaveSections passes them
// as two separate entries.
SectionToSave Misc(TConfigRecord& c) { return {"Misc", MiscSettings(c)}; }
SectionToSave CurrentFile(TConfigRecord& c) { return {"Misc", CurrentFileSettings(c)}; }
SectionToSave Capture(TConfigRecord& c) { return {"Capture", CaptureSettings(c)}; }
SectionToSave Snipra(TConfigRecord& c) { return {"Snipra", SnipraSettings(c)}; }

// Font savers copy the style into the flags as they build their section.
SectionToSave GridTitleFont(TConfigRecord& c) { return FontSectionToSave(c, kGridTitleFont); }
SectionToSave GridFont(TConfigRecord& c) { return FontSectionToSave(c, kGridFont); }

SectionToSave MainWindow(TConfigRecord& c) { return {"Main Window", MainWindowSettings(c)}; }
SectionToSave ScriptPage(TConfigRecord& c) { return {"Script Page", ScriptPageSettings(c)}; }
SectionToSave Network(TConfigRecord& c) { return {"Network", NetworkSettings(c)}; }

SectionToSave PrintListFont(TConfigRecord& c) { return FontSectionToSave(c, kPrintListFont); }

SectionToSave Scheduler(TConfigRecord& c) { return {"Scheduler", SchedulerSettings(c)}; }
SectionToSave EMail(TConfigRecord& c) { return {"EMail", EMailSettings(c)}; }

}  // namespace

// Each of these saves one section and shows its own box if the write fails.
bool SaveMiscSettings(TConfigRecord& c) { return Save(c, Misc(c)); }
bool SaveCurrentFileSetting(TConfigRecord& c) { return Save(c, CurrentFile(c)); }
bool SaveCaptureSettings(TConfigRecord& c) { return Save(c, Capture(c)); }
bool SaveSnipraSettings(TConfigRecord& c) { return Save(c, Snipra(c)); }
bool SaveGridTitleFontSettings(TConfigRecord& c) { return Save(c, GridTitleFont(c)); }
bool SaveGridFontSettings(TConfigRecord& c) { return Save(c, GridFont(c)); }
bool SaveMainWindowSettings(TConfigRecord& c) { return Save(c, MainWindow(c)); }
bool SaveScriptPageSettings(TConfigRecord& c) { return Save(c, ScriptPage(c)); }
bool SaveNetworkSettings(TConfigRecord& c) { return Save(c, Network(c)); }
bool SavePrintListFontSettings(TConfigRecord& c) { return Save(c, PrintListFont(c)); }
bool SaveSchedulerSettings(TConfigRecord& c) { return Save(c, Scheduler(c)); }
bool SaveEMailSettings(TConfigRecord& c) { return Save(c, EMail(c)); }

namespace {

// Sections in one replacement of the file: a section that cannot be written must not cost
// the others theirs, and one box names all that failed and why.
bool SaveSections(TConfigRecord& c, std::initializer_list<SectionToSave (*)(TConfigRecord&)> which) {
    // Every section is built before any write, so a font saver's style-to-flag copy happens even
    // if the write later fails.
    std::vector<win::ProfileSection> sections;
    for (SectionToSave (*next)(TConfigRecord&) : which) {
        const SectionToSave s = next(c);
        sections.push_back(ToWrite(c, s.section, s.settings));
    }
    std::string why;
    // One replacement of the file; `written` holds one result per section, in the same order.
    const std::vector<bool> written = win::WritePrivateProfileSections(sections, kSettingsFile, &why);
    std::vector<std::string_view> failed;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // Only sections that were written are remembered; a failed one keeps its old seen values,
        // so its changed keys stay changed for the next save.
        if (written[i])
            Remember(c, sections[i]);
        else
            failed.push_back(sections[i].name);
    }
    if (failed.empty()) return true;
    // One box for all failures, with the single reason the write returned.
    ReportUnsaved(failed, why);
    return false;
}

}  // namespace

// Writes all twelve lists in one replacement.
bool SaveAllSettings(TConfigRecord& c) {
    return SaveSections(c, {Misc, CurrentFile, Capture, Snipra, GridTitleFont, GridFont, MainWindow,
                            ScriptPage, Network, PrintListFont, Scheduler, EMail});
}

// Current file, Misc and Network together, again in one replacement.
bool SaveCurrentFileMiscAndNetworkSettings(TConfigRecord& c) {
    return SaveSections(c, {CurrentFile, Misc, Network});
}

}  // namespace tessaro
