/*
 * Converts macro text between the editor's QString form and the stored form: single Windows-1252
 * bytes with CR LF line ends. It also supplies what the macro-text editors build on: the key
 * buttons and the tokens they insert, a length check against the storage limit, insertion at the
 * caret and a repeating search that ignores ASCII case. StoredLength counts a line break as two so
 * that it agrees with what ToStoredText will produce.
 */
#include "editor/model/macro_forms/text_aids.h"

#include <array>

#include "platform/cp1252.h"

namespace tessaro {

namespace {

// Each entry ties a click handler name to two captions (an & marks the accelerator letter) and to
// the token the button inserts; the last field is true for the twelve function keys only.
constexpr std::array<KeyTokenEntry, 30> kKeyTokens = {{
    {"ShiftButtonClick", "S&hift", "S&hift", "<SHIFT>", false},
    {"CtrlButtonClick", "C&trl", "Con&trol", "<CTRL>", false},
    {"AltButtonClick", "Alt", "&Alt", "<ALT>", false},
    {"SpaceButtonClick", "Space", "Spa&ce", "<SPACE>", false},
    {"TabButtonClick", "Ta&b", "Ta&b", "<TAB>", false},
    {"BackspaceButtonClick", "Backspace", "Bac&kspace", "<BACKSPACE>", false},
    {"ReturnButtonClick", "E&nter", "E&nter", "<ENTER>", false},
    {"EscButtonClick", "E&sc", "E&sc", "<ESC>", false},
    {"PageUpButtonClick", "Pa&ge Up", "Pa&ge Up", "<PAGE UP>", false},
    {"PageDownButtonClick", "Page Do&wn", "Page Do&wn", "<PAGE DOWN>", false},
    {"InsertButtonClick", "&Insert", "&Insert", "<INSERT>", false},
    {"DeleteButtonClick", "&Delete", "&Delete", "<DELETE>", false},
    {"HomeButtonClick", "Ho&me", "Ho&me", "<HOME>", false},
    {"EndButtonClick", "End", "&End", "<END>", false},
    {"UpButtonClick", "U&p Arrow", "U&p Arrow", "<UP ARROW>", false},
    {"DownButtonClick", "D&own Arrow", "D&own Arrow ", "<DOWN ARROW>", false},
    {"LeftButtonClick", "&Left Arrow", "&Left Arrow", "<LEFT ARROW>", false},
    {"RightButtonClick", "&Right Arrow", "&Right Arrow", "<RIGHT ARROW>", false},
    {"F1ButtonClick", "F1", "F&1", "<F1>", true},
    {"F2ButtonClick", "F2", "F&2", "<F2>", true},
    {"F3ButtonClick", "F3", "F&3", "<F3>", true},
    {"F4ButtonClick", "F4", "F&4", "<F4>", true},
    {"F5ButtonClick", "F5", "F&5", "<F5>", true},
    {"F6ButtonClick", "F6", "F&6", "<F6>", true},
    {"F7ButtonClick", "F7", "F&7", "<F7>", true},
    {"F8ButtonClick", "F8", "F&8", "<F8>", true},
    {"F9ButtonClick", "F9", "F&9", "<F9>", true},
    {"F10ButtonClick", "F10", "&F10", "<F10>", true},
    {"F11ButtonClick", "F11", "F11", "<F11>", true},
    {"F12ButtonClick", "F12", "F12", "<F12>", true},
}};

// Only a to z are folded, so the search ignores case just for ASCII letters.
QChar AsciiUpper(QChar c) { return (c >= 'a' && c <= 'z') ? QChar(c.unicode() - 32) : c; }

// Position of `needle` in `hay` from `from` on, ASCII letters compared without case.
int IndexOfAsciiFolded(const QString& hay, const QString& needle, int from) {
    // An empty needle finds nothing instead of matching at `from`.
    if (needle.isEmpty()) return -1;
    // last is the final start at which the needle still fits; with hay 5 and needle 3 it is 2, and
    // a longer needle makes it negative so the loop never runs.
    const int last = int(hay.size()) - int(needle.size());
    for (int i = from; i <= last; ++i) {
        int k = 0;
        while (k < needle.size() && AsciiUpper(hay[i + k]) == AsciiUpper(needle[k])) ++k;
        if (k == needle.size()) return i;
    }
    return -1;
}

}  // namespace

std::span<const KeyTokenEntry> KeyTokenEntries() { return kKeyTokens; }
// For "ab\ncd" the editor length is 5 but the stored length is 6. A character outside the BMP
// counts as two QChars; ToStoredText refuses such characters anyway.
int StoredLength(const QString& editorText) {
    int n = 0;
    for (QChar c : editorText) n += c == '\n' ? 2 : 1;
    return n;
}

// The same as stored length plus count being at most kMacroTextLimit: with a limit of 5000 and
// 4998 stored, count 2 fits and count 3 does not.
bool FitsMacroText(const QString& editorText, int count) {
    return StoredLength(editorText) + count < kMacroTextLimit + 1;
}

// The caret is clamped, so an out-of-range caret inserts at the start or the end; the returned
// caret sits just after the token.
Insertion InsertAt(const QString& text, int caret, const QString& token) {
    const int p = std::clamp(caret, 0, int(text.size()));
    return {text.left(p) + token + text.mid(p), p + int(token.size())};
}

// A hit moves state.pos past the match so the next call finds the next occurrence; a miss resets
// pos to 0 so the following call starts again from the top.
SearchHit SearchFrom(const QString& text, SearchState& state) {
    const int from = std::clamp(state.pos, 0, int(text.size()));
    const int at = IndexOfAsciiFolded(text, state.text, from);
    if (at < 0) {
        state.pos = 0;
        return {};
    }
    state.pos = at + int(state.text.size());
    return {true, at, int(state.text.size())};
}

// The code is shown as at least four upper-case hex digits, e.g. 0x3a9 as U+03A9.
QString UnstorableCharacterMessage(QChar c) {
    return "The character \"" + QString(c) + "\" (U+" +
           QString::number(c.unicode(), 16).toUpper().rightJustified(4, '0') +
           ") cannot be stored in a macro.  Please remove it.";
}

// On the first code point without a cp1252 byte, bytes are cleared, problem is set and ok stays
// false. A code point above U+FFFF does not fit one QChar, so the message shows the replacement
// character instead.
StoredText ToStoredText(const QString& editorText, bool expandTabs) {
    StoredText out;
    const std::u32string wide = editorText.toStdU32String();
    out.bytes.reserve(wide.size() + 16);
    for (char32_t cp : wide) {
        if (cp == '\n') {
            out.bytes += "\r\n";
        } else if (cp == '\t' && expandTabs) {
            out.bytes += "<TAB>";
        } else {
            unsigned char b = 0;
            if (!win::UnicodeToCp1252(cp, b)) {
                out.bytes.clear();
                out.problem = UnstorableCharacterMessage(cp > 0xFFFF ? QChar(QChar::ReplacementCharacter)
                                                                     : QChar(char16_t(cp)));
                return out;
            }
            out.bytes += char(b);
        }
    }
    out.ok = true;
    return out;
}

// A CR is dropped only when an LF follows it, so "a\r\nb\rc" becomes "a\nb\rc" before conversion.
QString FromStoredText(std::string_view bytes) {
    std::string unix;
    unix.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        unix += bytes[i];
    }
    return win::ToQt(unix);
}

}  // namespace tessaro
