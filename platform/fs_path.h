#pragma once
// A path as the file system takes it. Records and the settings store paths as
// Windows-1252 text (with the escape of platform/cp1252.h for characters it lacks); a path
// crosses between the two forms only here, so stored bytes never reach a file call and a
// file system name is never stored unconverted: neither std::string converts by itself.
#include <string>
#include <string_view>

class QString;

namespace win {

class FsPath {
public:
    FsPath() = default;
    // A path as a record or the settings hold it.
    static FsPath FromStored(std::string_view stored);
    // A path as the system names it (an environment variable, a folder listing).
    static FsPath FromOs(std::string os) { return FsPath(std::move(os)); }
    // A path a file dialog gave.
    static FsPath FromQt(const QString& path);

    // The form to store: Windows-1252, each character it lacks escaped.
    std::string Stored() const;
    // For the file calls.
    const std::string& Os() const { return os_; }
    const char* c_str() const { return os_.c_str(); }
    bool empty() const { return os_.empty(); }
    // The path to show, as the file system names it.
    QString Shown() const;

    // `name` (a file system name) inside this folder.
    FsPath Join(std::string_view name) const;

    friend bool operator==(const FsPath&, const FsPath&) = default;

private:
    explicit FsPath(std::string os) : os_(std::move(os)) {}
    std::string os_;
};

}  // namespace win
