/*
 * Converts between Windows-1252 bytes and Unicode, meaning UTF-8 strings and QString. A byte maps
 * to a code point through a table for 0x80..0x9F and by identity otherwise, and the reverse
 * direction searches the same table. Cp1252BytesOf is the one walker over UTF-8 input. The public
 * converters differ only in how they treat a character with no byte: they replace it, refuse it,
 * or escape it into the stored path form. Cp1252ToUtf8 undoes that escaping, so text stored by
 * OsToCp1252 comes back as the system wrote it.
 */
#include "platform/cp1252.h"

#include <array>
#include <cstring>

#include <QList>
#include <QString>

namespace win {
namespace {

// 0x80..0x9F; the rest of the bytes are their own code points.
constexpr std::array<char32_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Encodes by length. For example, 0x418 gives two bytes: 0xC0|(0x418>>6) = 0xD0, then 0x80|0x18 =
// 0x98.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

char32_t Cp1252ToUnicode(unsigned char c) {
    return (c >= 0x80 && c <= 0x9F) ? kHigh[c - 0x80] : static_cast<char32_t>(c);
}

// ASCII and 0xA0..0xFF map to themselves. Any other code point is searched for in the table, and
// its index i gives byte 0x80 + i.
bool UnicodeToCp1252(char32_t cp, unsigned char& out) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        out = static_cast<unsigned char>(cp);
        return true;
    }
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == cp) {
            out = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

namespace {

// Accepts either case, though AppendEscape writes only upper-case digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A byte of a file system name that is no UTF-8 stands for this code point plus the byte
// (one that no UTF-8 text holds), so such a name, too, is stored and found again as it is.
constexpr char32_t kRawByteBase = 0xDC00;

// The character escaped at text[i] in a stored path; false when none begins there.
bool EscapedAt(std::string_view text, std::size_t i, char32_t& cp) {
    // Needs the escape byte plus exactly kPathEscapeDigits hex digits inside text. With six
    // digits, an escape at i requires i + 7 <= size.
    if (text[i] != kPathEscape || i + 1 + kPathEscapeDigits > text.size()) return false;
    cp = 0;
    for (std::size_t k = 1; k <= kPathEscapeDigits; ++k) {
        const int d = HexDigit(text[i + k]);
        if (d < 0) return false;
        cp = (cp << 4) | static_cast<char32_t>(d);
    }
    // Allows every code point up to 0x10FFFF except surrogates, apart from the raw-byte range
    // 0xDC80..0xDCFF. So an escape spelling 0xDC41 is not taken, and its first byte is read as a
    // plain byte.
    const bool rawByte = cp >= kRawByteBase + 0x80 && cp <= kRawByteBase + 0xFF;
    return cp <= 0x10FFFF && (rawByte || cp < 0xD800 || cp > 0xDFFF);
}

void AppendEscape(std::string& out, char32_t cp) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Writes the digits most significant first. With six digits the shift starts at 20, so 0x418
    // becomes the escape followed by "000418".
    out += kPathEscape;
    for (int shift = 4 * (static_cast<int>(kPathEscapeDigits) - 1); shift >= 0; shift -= 4)
        out += kHex[(cp >> shift) & 0xF];
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    // The reserve is only a guess at growth, since bytes 0x80 and above take two or three UTF-8
    // bytes.
    out.reserve(text.size() + text.size() / 4);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = 0;
        if (EscapedAt(text, i, cp)) {
            // A raw-byte escape gives back the single original byte, which was not UTF-8 and is
            // not made UTF-8 now.
            if (cp >= kRawByteBase + 0x80 && cp <= kRawByteBase + 0xFF)
                out += static_cast<char>(cp - kRawByteBase);
            else
                AppendUtf8(out, cp);
            // Skips the digits. The loop's own ++i then skips the escape byte.
            i += kPathEscapeDigits;
        } else {
            AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(text[i])));
        }
    }
    return out;
}

namespace {

// The code point of the UTF-8 sequence at text[i], advancing i past it; false (i advanced by
// one byte) when the bytes there are not a whole, shortest-form sequence.
bool NextCodePoint(std::string_view text, std::size_t& i, char32_t& cp) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    char32_t least = 0;
    if (b < 0x80) {
        cp = b;
        ++i;
        return true;
    } else if ((b & 0xE0) == 0xC0) {
        cp = b & 0x1F;
        extra = 1;
        least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        cp = b & 0x0F;
        extra = 2;
        least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        cp = b & 0x07;
        extra = 3;
        least = 0x10000;
    } else {
        ++i;
        return false;
    }
    // The sequence's last byte is at i + extra. So a lone "\xC3" at the end fails, because i + 1 <
    // size is false.
    bool ok = i + extra < text.size();  // the whole sequence is there
    for (std::size_t k = 1; ok && k <= extra; ++k) {
        const auto cb = static_cast<unsigned char>(text[i + k]);
        if ((cb & 0xC0) != 0x80)
            ok = false;
        else
            cp = (cp << 6) | (cb & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below least 0x80), values above 0x10FFFF and
    // surrogates. Advancing one byte lets the caller start again at the next byte.
    if (!ok || cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return false;
    }
    i += extra + 1;
    return true;
}

// The Windows-1252 bytes of UTF-8 `text`. A sequence that is no whole character (`cp` then
// nullopt), a character without a byte, and one whose byte `kept` refuses go to
// `other(out, cp, sequence)` instead, which returns false to give up (nullopt then).
template <typename Kept, typename Other>
std::optional<std::string> Cp1252BytesOf(std::string_view text, Kept kept, Other other) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t at = i;
        char32_t cp = 0;
        unsigned char byte = 0;
        const bool whole = NextCodePoint(text, i, cp);
        // `kept` lets a caller treat a byte that does exist as missing. text.substr(at, i - at) is
        // the whole character, or the single byte consumed when the sequence was broken.
        if (whole && UnicodeToCp1252(cp, byte) && kept(byte))
            out += static_cast<char>(byte);
        else if (!other(out, whole ? std::optional<char32_t>(cp) : std::nullopt, text.substr(at, i - at)))
            return std::nullopt;
    }
    return out;
}

constexpr auto kEveryByte = [](unsigned char) { return true; };

}  // namespace

std::string Utf8ToCp1252(std::string_view text, char replacement) {
    // The dereference always holds, because this callback always returns true.
    return *Cp1252BytesOf(text, kEveryByte, [replacement](std::string& out, auto, std::string_view) {
        out += replacement;
        return true;
    });
}

// Empty text counts as UTF-8. Any broken sequence makes the whole text fail.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    char32_t cp = 0;
    while (i < text.size())
        if (!NextCodePoint(text, i, cp)) return false;
    return true;
}

std::optional<std::string> Utf8TextToCp1252(std::string_view utf8, std::string* refused) {
    // The first character with no byte ends the conversion, and the partial output is discarded.
    return Cp1252BytesOf(utf8, kEveryByte, [refused](std::string&, auto, std::string_view sequence) {
        if (refused) *refused = std::string(sequence);
        return false;
    });
}

QString ToQt(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

std::string FromQt(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

Cp1252Text Cp1252Text::FromUtf8(std::string_view utf8) { return Cp1252Text(Utf8ToCp1252(utf8)); }

Cp1252Text Cp1252Text::FromQt(const QString& text) { return Cp1252Text(win::FromQt(text)); }

// Converts per code point after UCS-4 conversion, with no escape form. The first character that
// has no Windows-1252 byte ends the conversion.
std::optional<std::string> EntryText(const QString& text, QString* refused) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (char32_t cp : text.toUcs4()) {
        unsigned char byte = 0;
        if (!UnicodeToCp1252(cp, byte)) {
            if (refused) *refused = QString::fromUcs4(&cp, 1);
            return std::nullopt;
        }
        out += static_cast<char>(byte);
    }
    return out;
}

QString RefusedCharacterText(const QString& character) {
    return QStringLiteral("The character \"") + character +
           QStringLiteral("\" cannot be used in this entry.  Please correct.");
}

std::string OsToCp1252(std::string_view os) {
    // Refusing the escape byte sends U+0081 itself through AppendEscape, so a stored path never
    // holds a bare escape.
    const auto notTheEscape = [](unsigned char byte) {
        return byte != static_cast<unsigned char>(kPathEscape);
    };
    return *Cp1252BytesOf(
        os, notTheEscape, [](std::string& out, std::optional<char32_t> cp, std::string_view seq) {
            // A broken sequence consumed only one byte, which becomes kRawByteBase plus that byte.
            // A lone 0xFF is stored as the escape followed by "00DCFF".
            AppendEscape(out, cp ? *cp : kRawByteBase + static_cast<unsigned char>(seq.front()));
            return true;
        });
}

// The error text is treated as the system's own text, so any character without a byte is escaped
// rather than replaced.
std::string ErrorText(int error) { return OsToCp1252(std::strerror(error)); }

}  // namespace win
