/*
 * Reads and writes a category file as pairs of lines, a name followed by its number. Loading
 * strips a trailing CR and cuts each line to kMaxLine characters, stops at the first name with no
 * number line after it, and drops pairs whose number reads as 0. Saving turns the list into the
 * same line pairs, skipping id 0, and hands them to ReplaceTextFileLines with CR LF endings and a
 * readAs function that matches existing lines as loading would see them.
 */
#include "editor/explorer/category_file.h"

#include <string>

#include "foundation/strings.h"
#include "platform/file_io.h"
#include "platform/regular_file_stream.h"

namespace tessaro {

namespace {

constexpr std::size_t kMaxLine = 255;

// Returns false only when getline fails; for example, a 300-character line ending in CR loses the
// CR and is then cut to 255.
bool ReadLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kMaxLine) line.resize(kMaxLine);
    return true;
}

}  // namespace

std::vector<TCategory> LoadCategoryFile(const win::FsPath& path) {
    std::vector<TCategory> categories;
    win::RegularFileStream in(path);
    std::string name;
    std::string number;
    // Both lines of a pair must be read for it to be kept.
    while (ReadLine(in, name) && ReadLine(in, number)) {
        const int id = IntegerValue(number);
        if (id != 0) categories.push_back({name, id});
    }
    return categories;
}

bool SaveCategoryFile(const win::FsPath& path, const std::vector<TCategory>& categories, std::string* why) {
    std::vector<std::string> lines;
    for (const TCategory& c : categories) {
        if (c.id == 0) continue;
        lines.push_back(c.name);
        lines.push_back(std::to_string(c.id));
    }
    // Lines as LoadCategoryFile reads them, a number written with blanks as its value: a
    // file edited by hand keeps what is unchanged.
    const auto readAs = [](std::string_view line) {
        const std::string kept(line.substr(0, kMaxLine));
        const std::string trimmed = TrimBlanks(kept);
        // Example: " 12 " trims to "12", which is all digits and differs from the kept text, so it
        // reads as "12"; "12" unchanged stays as it is, and "ab" is kept as written.
        const bool number = !trimmed.empty() && trimmed.find_first_not_of("0123456789") == std::string::npos;
        return number && trimmed != kept ? std::to_string(IntegerValue(trimmed)) : kept;
    };
    std::string reason;
    if (win::ReplaceTextFileLines(path, lines, "\r\n", readAs, reason)) return true;
    // *why is written only on failure and only when a pointer was given.
    if (why) *why = reason;
    return false;
}

}  // namespace tessaro
