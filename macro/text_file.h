#pragma once
// Text files that macros play, copy and add to, and that the script editor edits. A file
// written here is UTF-8; one from the old system is Windows-1252. Each is read by what it
// holds (UTF-8 when its bytes are valid UTF-8) and added to in its own encoding.
#include <optional>
#include <string>
#include <string_view>

#include "platform/fs_path.h"

namespace tessaro {

// The bytes as they stand, a last Ctrl-Z (the old end-of-file mark)
// dropped; nothing when it names no readable regular file (a device or a pipe would never
// end).
std::optional<std::string> ReadTextFile(const win::FsPath& path);

enum class TextEncoding { Utf8, Cp1252 };

// The encoding of a file holding `bytes`: UTF-8 when they are valid UTF-8 (an empty file and
// plain ASCII too), else Windows-1252.
TextEncoding EncodingOf(std::string_view bytes);

// A file's bytes as UTF-8 text, a leading byte-order mark dropped.
std::string TextFileUtf8(std::string_view bytes);

// UTF-8 text in `encoding`. Nothing when a character has no Windows-1252 byte; it is then
// put into `refused` (UTF-8) so the refusal can name it.
std::optional<std::string> EncodeText(std::string_view utf8, TextEncoding encoding, std::string* refused);

// A file's bytes as the interpreter's Windows-1252 text; nothing, with the character in
// `refused`, when it holds one Windows-1252 has no byte for.
std::optional<std::string> TextFileCp1252(std::string_view bytes, std::string* refused);

// Such a character named for a Windows-1252 message, which cannot show it: "U+2192".
std::string CharacterName(std::string_view utf8Character);

}  // namespace tessaro
