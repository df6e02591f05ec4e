/*
 * Converts between the Send E-Mail dialog's form and its "<EMAIL:...>" command token, and checks a
 * form for characters that would break that token. BuildEmailToken writes a fixed sequence: the
 * receipt flag, the recipients (R1 with tagged groups, or R2), the text mode with its 0x01-ended
 * fields, the subject, and the attachment mode. DecodeLStemp reads that same sequence back through
 * Take, UpToEnd and NextEntry, which all consume from one shared string_view cursor, so every read
 * has to follow the writer's order. CheckEmailForm is meant to run before building, and
 * EmailFaultMessage turns its result into the refusal text.
 */
#include "editor/model/commands/email_command.h"

#include <algorithm>

#include "foundation/strings.h"
#include "mail/entry_separators.h"
#include "mail/send_dialog_model.h"

namespace tessaro {
namespace {

// Ends each free-text field (text, file name, subject) and also closes a recipient group or an
// attachment list.
constexpr char kEnd = '\x01';

// Returns at most n characters and fewer when the token is shorter. On a truncated token the
// cursor then yields empty views, so later tag comparisons fail instead of reading past the end.
std::string_view Take(std::string_view& rest, std::size_t n) {
    const std::string_view head = rest.substr(0, n);
    rest.remove_prefix(head.size());
    return head;
}

// Up to the next 0x01, which goes with it; without one, the rest.
std::string_view UpToEnd(std::string_view& rest) {
    const std::size_t end = rest.find(kEnd);
    const std::string_view field = rest.substr(0, end);
    // With no 0x01 left, the whole rest is consumed so that later reads see an empty cursor.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return field;
}

// One list entry: up to ";" (taken) or 0x01 (ends the list, taken); `more` is false at the
// list's end.
std::string_view NextEntry(std::string_view& rest, bool& more) {
    const std::size_t stop = rest.find_first_of(std::string_view(";\x01", 2));
    const std::string_view entry = rest.substr(0, stop);
    // Example: rest "a;b\x01S1" yields "a" with more true, then "b" with more false, leaving "S1"
    // for the next tag.
    more = stop != std::string_view::npos && rest[stop] == ';';
    rest.remove_prefix(stop == std::string_view::npos ? rest.size() : stop + 1);
    return entry;
}

// Resets the selection to the list's length, so that it matches the lines given now. An entry
// equal to a list line marks the first equal line. Otherwise the first entry with a non-empty part
// after "|" becomes the typed recipient: "Ann|a@x" gives name "Ann" and address "a@x", and "a@x"
// alone gives an empty name. Later typed entries, and any with nothing after "|", go to others
// unchanged.
void ReadGroup(std::string_view& rest, EmailGroup& group, const std::vector<std::string>& lines) {
    group.selected.assign(lines.size(), false);
    bool typedTaken = false;
    for (bool more = true; more && !rest.empty();) {
        const std::string_view entry = NextEntry(rest, more);
        // Skips the empty entries that ";;" or a leading separator would produce.
        if (entry.empty()) continue;
        const auto line = std::find(lines.begin(), lines.end(), entry);
        if (line != lines.end()) {
            group.selected[static_cast<std::size_t>(line - lines.begin())] = true;
            continue;
        }
        const std::size_t bar = entry.find('|');
        const std::string_view address = bar == std::string_view::npos ? entry : entry.substr(bar + 1);
        if (!typedTaken && !address.empty()) {
            typedTaken = true;
            group.name = bar == std::string_view::npos ? std::string() : std::string(entry.substr(0, bar));
            group.address = std::string(address);
        } else {
            group.others.emplace_back(entry);
        }
    }
}

bool AnySelected(const EmailGroup& g) {
    return std::find(g.selected.begin(), g.selected.end(), true) != g.selected.end();
}

}  // namespace

std::string BuildEmailToken(const EmailForm& form, const std::vector<std::string>& recipientLines) {
    std::string t = "<EMAIL:";
    t += form.receipt ? "RY" : "RN";
    if (form.recipientMode == 1) {
        t += "R1";
        for (std::size_t i = 0; i < form.groups.size(); ++i) {
            const EmailGroup& g = form.groups[i];
            // A group with nothing to write gets no tag at all, and the decoder then leaves it
            // empty.
            if (TrimBlanks(g.address).empty() && !AnySelected(g) && g.others.empty()) continue;
            // The typed entries first, the one shown and those kept, then the list's lines.
            t += kEmailGroupTags[i];
            t += mail::RecipientResult(g.name, g.address, {}, {});
            // Drops the last character of the typed part so that the kept entries and the list
            // lines follow it within the same group.
            t.pop_back();
            for (const std::string& other : g.others) t += other + ";";
            // Passes only the list lines with their selection flags, producing the entries picked
            // by position.
            t += mail::RecipientResult({}, {}, recipientLines, g.selected);
        }
    } else {
        t += "R2";
    }
    // Mode 1 and any value outside 2 to 4 are written as "S1" with the free text, which is not
    // trimmed.
    switch (form.textMode) {
        case 2: t += "S2"; break;
        case 3: t += "S3"; break;
        case 4: t += "S4" + TrimBlanks(form.fileName) + kEnd; break;
        default: t += "S1" + form.text + kEnd; break;
    }
    // Mode 2 has no subject. Every other mode writes one, which matches what the decoder reads
    // after S1, S3 and S4.
    if (form.textMode != 2) t += TrimBlanks(form.subject) + kEnd;
    // Any attach mode other than 2 or 3 is written as "A1".
    if (form.attachMode == 2)
        t += "A2" + mail::AttachmentResult(form.attachments);
    else
        t += form.attachMode == 3 ? "A3" : "A1";
    return t + ">";
}

EmailForm DecodeLStemp(std::string_view token, const std::vector<std::string>& recipientLines) {
    EmailForm f;
    for (EmailGroup& g : f.groups) g.selected.assign(recipientLines.size(), false);
    // Zero means "not read yet": the text mode falls back to 1 below, and the attach mode is
    // always set from its tag.
    f.textMode = 0;
    f.attachMode = 0;
    // Skips the seven characters of "<EMAIL:" without checking them; a shorter token leaves an
    // empty rest.
    std::string_view rest = token.substr(std::min<std::size_t>(7, token.size()));
    if (!rest.empty() && rest.back() == '>') rest.remove_suffix(1);
    // Any receipt tag other than "RY", including a missing one, reads as no receipt.
    f.receipt = Take(rest, 2) == "RY";
    std::string_view tag = Take(rest, 2);
    // Only "R1" keeps the fixed-recipient default. Any other tag, even an unknown one, gives mode
    // 2.
    if (tag == "R1") {
        tag = Take(rest, 2);
        // Each group tag is tried once, in TO, CC, BL order. "R1CC..BL.." skips TO, reads CC, then
        // reads BL. A tag out of that order stops the groups and is then tested as a text tag.
        for (std::size_t i = 0; i < f.groups.size(); ++i) {
            if (tag != kEmailGroupTags[i]) continue;
            ReadGroup(rest, f.groups[i], recipientLines);
            tag = Take(rest, 2);
        }
    } else {
        f.recipientMode = 2;
        tag = Take(rest, 2);
    }
    // An unknown text tag leaves textMode at 0, so no text or subject is read, and the next two
    // characters are taken as the attachment tag.
    if (tag == "S1") {
        f.textMode = 1;
        f.text = UpToEnd(rest);
    } else if (tag == "S2") {
        f.textMode = 2;
    } else if (tag == "S3") {
        f.textMode = 3;
    } else if (tag == "S4") {
        f.textMode = 4;
        f.fileName = UpToEnd(rest);
    }
    if (f.textMode == 1 || f.textMode == 3 || f.textMode == 4) f.subject = UpToEnd(rest);
    if (f.textMode == 0) f.textMode = 1;  // an unknown tag leaves the form's default
    tag = Take(rest, 2);
    if (tag == "A2") {
        f.attachMode = 2;
        // Reads attachments up to a 0x01 or the token's end, dropping empty entries.
        for (bool more = true; more && !rest.empty();) {
            const std::string_view entry = NextEntry(rest, more);
            if (!entry.empty()) f.attachments.emplace_back(entry);
        }
    } else {
        f.attachMode = tag == "A3" ? 3 : 1;
    }
    return f;
}

// Returns the first offending character, with its field and its group or attachment index. The
// trimming matches what BuildEmailToken writes.
std::optional<EmailFault> CheckEmailForm(const EmailForm& form,
                                         const std::vector<std::string>& recipientLines) {
    using Field = EmailFault::Field;
    using mail::EntryKind;
    if (form.recipientMode == 1) {
        for (int i = 0; i < 3; ++i) {
            const EmailGroup& g = form.groups[static_cast<std::size_t>(i)];
            const std::string address = TrimBlanks(g.address);
            if (!address.empty()) {  // a name alone is not written
                if (char c = SeparatorIn(TrimBlanks(g.name), EntryKind::RecipientName))
                    return EmailFault{Field::Name, i, c};
                if (char c = SeparatorIn(address, EntryKind::RecipientAddress))
                    return EmailFault{Field::Address, i, c};
            }
            // The loop is bounded by both sizes, so selection flags beyond the list's current
            // length are ignored.
            for (std::size_t k = 0; k < g.selected.size() && k < recipientLines.size(); ++k)
                if (g.selected[k])
                    if (char c = SeparatorIn(recipientLines[k], EntryKind::RecipientAddress))
                        return EmailFault{Field::ListLine, i, c, recipientLines[k]};
        }
    }
    // The text is checked untrimmed because it is written untrimmed.
    if (form.textMode == 1)
        if (char c = SeparatorIn(form.text, EntryKind::Text)) return EmailFault{Field::Text, 0, c};
    if (form.textMode != 2)
        if (char c = SeparatorIn(TrimBlanks(form.subject), EntryKind::Text))
            return EmailFault{Field::Subject, 0, c};
    if (form.textMode == 4)
        if (char c = SeparatorIn(TrimBlanks(form.fileName), EntryKind::Text))
            return EmailFault{Field::FileName, 0, c};
    if (form.attachMode == 2)
        for (std::size_t i = 0; i < form.attachments.size(); ++i)
            if (char c = SeparatorIn(form.attachments[i], EntryKind::Attachment))
                return EmailFault{Field::Attachment, static_cast<int>(i), c};
    return std::nullopt;
}

// Text, Subject and FileName all fall to the default and use the Text separator rules.
std::string EmailFaultMessage(const EmailFault& fault) {
    using Field = EmailFault::Field;
    using mail::EntryKind;
    switch (fault.field) {
        case Field::Name: return mail::SeparatorRefusal(fault.character, EntryKind::RecipientName);
        case Field::Address: return mail::SeparatorRefusal(fault.character, EntryKind::RecipientAddress);
        case Field::Attachment: return mail::SeparatorRefusal(fault.character, EntryKind::Attachment);
        case Field::ListLine: return mail::ListLineRefusal(fault.line, fault.character);
        default: return mail::SeparatorRefusal(fault.character, EntryKind::Text);
    }
}

}  // namespace tessaro
