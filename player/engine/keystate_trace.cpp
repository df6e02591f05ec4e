/*
 * Turns a trace kind and a value into one text line and appends it to a file. The kind is looked
 * up in a fixed table. Each entry's form decides whether the line is the bare label, the label and
 * the number, or the label, the value's low byte as a character and then the number. A kind
 * missing from the table makes an empty line, and the append then gets an empty string.
 */
#include "player/engine/keystate_trace.h"

#include "foundation/whole_files.h"
#include "platform/cp1252.h"

namespace tessaro {

namespace {

// One table entry: the kind number that is matched, the label that starts the line, and what
// follows the label.
struct TraceKind {
    std::uint32_t kind;
    const char* text;
    enum { Plain, Number, CharAndNumber } form;
};

constexpr TraceKind kTraceKinds[] = {
    {0, "SET IT - GetKeyState", TraceKind::Plain},
    {1, "SET IT - GetASyncKeyState", TraceKind::Plain},
    {2, "FIRST THING IN HOOK", TraceKind::Plain},
    {3, "WAIT - GetKeyState", TraceKind::Plain},
    {4, "WAIT - GetASyncKeyState", TraceKind::Plain},
    {5, "KeyCode: ", TraceKind::CharAndNumber},
    {6, "WParam: ", TraceKind::CharAndNumber},
    {7, "Hook Code: ", TraceKind::Number},
    {16, "VK_SHIFT: ", TraceKind::Number},
    {17, "VK_CONTROL: ", TraceKind::Number},
    {18, "VK_MENU: ", TraceKind::Number},
    {32, "", TraceKind::Plain},
    {91, "VK_LWIN: ", TraceKind::Number},
    {92, "VK_RWIN: ", TraceKind::Number},
};

}  // namespace

std::optional<std::string> KeyStateTraceLine(std::uint32_t kind, std::int32_t value) {
    // Linear search; the first entry with an equal kind wins. For kind 5 and value 65 the line is
    // "KeyCode: A  65".
    for (const TraceKind& k : kTraceKinds) {
        if (k.kind != kind) continue;
        std::string line = k.text;
        // The value's low byte as the character it is.
        if (k.form == TraceKind::CharAndNumber)
            line += std::string(1, static_cast<char>(value & 0xFF)) + "  ";
        if (k.form != TraceKind::Plain) line += std::to_string(value);
        return line;
    }
    // Kinds missing from the table, such as 8, give no line.
    return std::nullopt;
}

bool AppendKeyStateTrace(const std::string& file, std::uint32_t kind, std::int32_t value, std::string& why) {
    const std::optional<std::string> line = KeyStateTraceLine(kind, value);
    // Each line ends in CR LF; a kind with no line appends an empty string instead of failing.
    return AppendWhole(win::FsPath::FromStored(file), line ? *line + "\r\n" : std::string(), why);
}

}  // namespace tessaro
