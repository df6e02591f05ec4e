/*
 * Keeps a list of recipient lines in case-insensitive order and checks a typed name and address
 * for a new entry. The model sorts once on construction and inserts with a binary search so the
 * order holds. It reports where a line went, or which line to select after a delete.
 * CheckAnAddress trims both fields, refuses an empty address or a field holding an entry
 * separator, and builds the stored line as the name, a bar and the address.
 */
#include "editor/model/commands/address_forms.h"

#include <QString>
#include <algorithm>
#include <tuple>

#include "mail/entry_separators.h"
#include "mail/send_dialog_model.h"
#include "platform/cp1252.h"

namespace tessaro {

bool RecipientLineBefore(std::string_view a, std::string_view b) {
    // Compares both code page 1252 strings as Qt text, without regard to case.
    return win::ToQt(a).compare(win::ToQt(b), Qt::CaseInsensitive) < 0;
}

RecipientListModel::RecipientListModel(std::vector<std::string> lines) : lines_(std::move(lines)) {
    // The stable sort keeps lines that differ only in case in their given order.
    std::stable_sort(lines_.begin(), lines_.end(),
                     [](const std::string& a, const std::string& b) { return RecipientLineBefore(a, b); });
}

int RecipientListModel::Add(std::string line) {
    // upper_bound places the new line after any equal ones, so the list stays sorted; the returned
    // index is where it went.
    const auto at = std::upper_bound(
        lines_.begin(), lines_.end(), line,
        [](const std::string& a, const std::string& b) { return RecipientLineBefore(a, b); });
    const auto index = at - lines_.begin();
    lines_.insert(at, std::move(line));
    return static_cast<int>(index);
}

void RecipientListModel::Modify(int index, std::string line) {
    // An index out of range is ignored, and the line replaces the old one in place with no
    // re-sort.
    if (index >= 0 && index < static_cast<int>(lines_.size()))
        lines_[static_cast<std::size_t>(index)] = std::move(line);
}

int RecipientListModel::Delete(int index) {
    if (index < 0 || index >= static_cast<int>(lines_.size())) return -1;
    lines_.erase(lines_.begin() + index);
    // Returns -1 for an index out of range, else the row to select among the lines that are left.
    return mail::SelectionAfterDelete(index, static_cast<int>(lines_.size()));
}

AddressCheck CheckAnAddress(std::string_view name, std::string_view address) {
    AddressCheck r;
    const std::string n = FieldText(name);
    const std::string a = FieldText(address);
    if (a.empty()) {
        r.error = FormError{"No e-mail address specified.  Please correct.", "EMailAddress"};
        return r;
    }
    // A selected entry goes into the e-mail command whole, ended by ";"; its name ends at
    // the first "|".
    for (const auto& [text, kind, focus] :
         {std::tuple(n, mail::EntryKind::RecipientName, "EMailName"),
          std::tuple(a, mail::EntryKind::RecipientAddress, "EMailAddress")}) {
        if (const char c = mail::SeparatorIn(text, kind)) {
            r.error = FormError{mail::SeparatorRefusal(c, kind), focus};
            return r;
        }
    }
    // askNoAt flags an address without "@" for the caller to ask about; it is not a refusal.
    r.askNoAt = a.find('@') == std::string::npos;
    r.entry = n + "|" + a;  // whole: the list keeps long lines, and a cut would cut the address
    return r;
}

}  // namespace tessaro
