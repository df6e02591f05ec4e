#pragma once
// A Windows-1252 text where the programs show one: message boxes, captions and message
// windows. A std::string does not become one by itself, so a UTF-8 text cannot reach a box
// by mistake: each caller says what its text holds.
#include <optional>
#include <string>
#include <string_view>

class QString;  // the Qt side; declared only, so Xlib users may include this first

namespace win {

class Cp1252Text {
public:
    Cp1252Text() = default;
    // A text written in the program: plain ASCII, the same bytes in every encoding. Any
    // other byte stops the build (the program's own files are UTF-8).
    consteval Cp1252Text(const char* ascii) : literal_(ascii) {
        for (const char* p = ascii; *p != '\0'; ++p)
            if (static_cast<unsigned char>(*p) >= 0x80) throw "a text written in the program must be ASCII";
    }
    // Bytes known to be Windows-1252: a record's text, or a text built from such.
    explicit Cp1252Text(std::string bytes) : bytes_(std::move(bytes)) {}
    // Unicode text (a file name, a text of the system or of Qt): a character with no
    // Windows-1252 byte becomes '?'.
    static Cp1252Text FromUtf8(std::string_view utf8);
    static Cp1252Text FromQt(const QString& text);

    std::string_view Bytes() const { return bytes_ ? std::string_view(*bytes_) : std::string_view(literal_); }
    bool empty() const { return Bytes().empty(); }

private:
    const char* literal_ = "";
    std::optional<std::string> bytes_;
};

}  // namespace win
