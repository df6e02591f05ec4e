/*
 * Finds the first character of an entry that the stored e-mail would read as a separator, and
 * builds the message refusing it. The set searched depends on the kind: names are checked for ';',
 * '|' and 0x01, addresses and attachments for ';' and 0x01, and free text for 0x01 alone.
 */
#include "mail/entry_separators.h"

namespace tessaro::mail {

namespace {

std::string_view Separators(EntryKind kind) {
    switch (kind) {
        case EntryKind::RecipientName: return {";|\x01", 3};
        case EntryKind::RecipientAddress:
        case EntryKind::Attachment: return {";\x01", 2};
        case EntryKind::Text: break;
    }
    return {"\x01", 1};
}

const char* WhatItSeparates(char c, EntryKind kind) {
    if (c == '|') return "it separates a recipient's name from the address";
    // Any character other than '|' and ';' is described as the part separator.
    if (c != ';') return "it separates the parts of an e-mail";
    return kind == EntryKind::Attachment ? "it separates one attachment from the next"
                                         : "it separates one recipient from the next";
}

}  // namespace

char SeparatorIn(std::string_view text, EntryKind kind) {
    const std::size_t at = text.find_first_of(Separators(kind));
    // '\0' stands for none, so a caller can test the result as a condition, as AttachmentRefusal
    // does.
    return at == std::string_view::npos ? '\0' : text[at];
}

std::string SeparatorRefusal(char c, EntryKind kind) {
    const bool file = kind == EntryKind::Attachment;
    return std::string("The character \"") + c + "\" cannot be used in " +
           (file ? "the name of an attachment: " : "this entry: ") + WhatItSeparates(c, kind) + ".  " +
           (file ? "Rename the file or choose another." : "Please correct.");
}

std::optional<std::string> AttachmentRefusal(std::string_view path) {
    if (const char c = SeparatorIn(path, EntryKind::Attachment))
        return SeparatorRefusal(c, EntryKind::Attachment);
    return std::nullopt;
}

// The address kind is passed so that ';' is described as separating recipients.
std::string ListLineRefusal(std::string_view line, char c) {
    return "The recipient list entry \"" + std::string(line) + "\" holds the character \"" + c +
           "\": " + WhatItSeparates(c, EntryKind::RecipientAddress) +
           ".  Correct the entry in the recipient list.";
}

}  // namespace tessaro::mail
