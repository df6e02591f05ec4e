#pragma once
// The characters the stored e-mail reads as separators: ";" between recipients and between
// attachments, "|" between a recipient's name and address, 0x01 after each part. A typed
// entry holding one would be split where it stands, so it is refused, naming the character
// and what it separates.
#include <optional>
#include <string>
#include <string_view>

namespace tessaro::mail {

enum class EntryKind { RecipientName, RecipientAddress, Attachment, Text };

// The first separator of `text` where an entry of `kind` stands; '\0' when there is none.
char SeparatorIn(std::string_view text, EntryKind kind);

// The refusal of `c` in an entry of `kind`.
std::string SeparatorRefusal(char c, EntryKind kind);

// The refusal of a file chosen as an attachment, when its name holds a separator.
std::optional<std::string> AttachmentRefusal(std::string_view path);

// The refusal of a chosen line of the recipient list that holds `c`: the list file was
// written elsewhere, and the line must be corrected there.
std::string ListLineRefusal(std::string_view line, char c);

}  // namespace tessaro::mail
