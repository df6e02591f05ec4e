#pragma once
// Text inside the system is Windows-1252 bytes; Qt, X11 and file names speak UTF-8.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cp1252_text.h"

class QString;  // the Qt side; declared only, so Xlib users may include this first

namespace win {

// Every byte maps to one code point; the five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value.
char32_t Cp1252ToUnicode(unsigned char c);

// The Windows-1252 byte of a code point; false when it has none.
bool UnicodeToCp1252(char32_t cp, unsigned char& out);

// How records and TESRO.INI keep a path: Windows-1252, except that a character with no
// Windows-1252 byte (a folder named in Cyrillic or CJK script) is kPathEscape, a byte
// Windows-1252 leaves undefined, then its code point in kPathEscapeDigits upper-case hex
// digits ("Ив" is "\x81" "000418" "\x81" "000432"); the escape's own character U+0081 is
// escaped as well, and a byte of a name that is no UTF-8 is kept as U+DC80..U+DCFF. Only
// such a path holds the escape, so a path (and a settings file) Windows-1252 can spell keeps
// its bytes, and no path is ever stored with "?" in its place. OsToCp1252 writes the form,
// Cp1252ToUtf8 reads it back, so the path reaches the file system, and the screen, as the
// file system names it. Paths cross through win::FsPath (platform/fs_path.h).
inline constexpr char kPathEscape = '\x81';
inline constexpr std::size_t kPathEscapeDigits = 6;

std::string Cp1252ToUtf8(std::string_view text);

// Characters with no Windows-1252 byte (and malformed UTF-8) become `replacement`.
std::string Utf8ToCp1252(std::string_view text, char replacement = '?');

// Whole, shortest-form UTF-8 throughout.
bool IsUtf8(std::string_view text);
// UTF-8 text as Windows-1252 bytes; nullopt when a character has none (or a sequence is
// broken), which is then put into `refused` as it stands.
std::optional<std::string> Utf8TextToCp1252(std::string_view utf8, std::string* refused = nullptr);

// ---- The crossing to and from Qt: the only one --------------------------------------

QString ToQt(std::string_view cp1252);
// For text the user did not type (a window title, a list the program filled): characters
// with no Windows-1252 byte become '?'. What the user types goes through EntryText.
std::string FromQt(const QString& text);

// What the user typed into an entry, as Windows-1252 bytes; nullopt when it holds a
// character that has none, which is then named in `refused` as typed.
std::optional<std::string> EntryText(const QString& text, QString* refused = nullptr);
// The refusal of such a character, to show as it is (it has no Windows-1252 form).
QString RefusedCharacterText(const QString& character);

// ---- The crossing to and from the system's own texts --------------------------------

// A file name or path as the system spells it, in its stored form (above): for a record,
// the settings, or a Windows-1252 message that shows it as the system spells it.
std::string OsToCp1252(std::string_view os);
// The system's text for an errno value, for a Windows-1252 message.
std::string ErrorText(int error);

}  // namespace win
