/*
 * Reads text files whole and judges their encoding from their bytes with EncodingOf, the one test
 * the other functions build on. TextFileUtf8 and TextFileCp1252 convert only bytes in the other
 * encoding. TextFileCp1252 goes through UTF-8, so a byte-order mark is dropped first.
 */
#include "macro/text_file.h"

#include <cstdio>
#include <iterator>

#include "platform/cp1252.h"
#include "platform/regular_file_stream.h"

namespace tessaro {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::optional<std::string> ReadTextFile(const win::FsPath& path) {
    win::RegularFileStream in(path);
    if (!in.is_open()) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only one trailing Ctrl-Z byte is dropped, and an empty file stays empty.
    if (!bytes.empty() && bytes.back() == '\x1a') bytes.pop_back();
    return bytes;
}

TextEncoding EncodingOf(std::string_view bytes) {
    return win::IsUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Cp1252;
}

std::string TextFileUtf8(std::string_view bytes) {
    if (EncodingOf(bytes) == TextEncoding::Cp1252) return win::Cp1252ToUtf8(bytes);
    // The mark is looked for only in text already judged UTF-8, since Windows-1252 bytes are
    // converted whole.
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    return std::string(bytes);
}

std::optional<std::string> EncodeText(std::string_view utf8, TextEncoding encoding, std::string* refused) {
    if (encoding == TextEncoding::Utf8) return std::string(utf8);
    return win::Utf8TextToCp1252(utf8, refused);
}

std::optional<std::string> TextFileCp1252(std::string_view bytes, std::string* refused) {
    if (EncodingOf(bytes) == TextEncoding::Cp1252) return std::string(bytes);
    return EncodeText(TextFileUtf8(bytes), TextEncoding::Cp1252, refused);
}

std::string CharacterName(std::string_view utf8Character) {
    char32_t code = 0;
    // Each lead byte resets the code to its payload bits, and each continuation byte shifts in six
    // more. For example, E2 86 92 gives 0x2, then 0x86, then 0x2192.
    for (const unsigned char c : utf8Character)
        code = (c & 0xC0) == 0x80 ? (code << 6) | (c & 0x3F)
               : c >= 0xF0        ? c & 0x07
               : c >= 0xE0        ? c & 0x0F
               : c >= 0xC0        ? c & 0x1F
                                  : c;
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    return name;
}

}  // namespace tessaro
