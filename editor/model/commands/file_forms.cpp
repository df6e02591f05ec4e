/*
 * Validates the file-operation command dialog and turns it into command fields and a TFileOpRec.
 * Kinds 1 and 5 take a folder, kinds 2 and 3 take a source file and a new name, and kind 4 takes a
 * source file. Existence checks go to the filesystem, with CP1252-stored paths converted first.
 * Each failure returns a message and the field to correct.
 */
#include "editor/model/commands/file_forms.h"

#include <filesystem>

#include "editor/model/commands/refusal.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

namespace tessaro {
namespace {

constexpr const char* kNoFile = "Specified Text File does not exist.  Please correct.";
constexpr const char* kNoFolder = "Specified directory/folder does not exist.  Please correct.";

}  // namespace

// Uses the error_code overload, so an unreadable path returns false instead of throwing. A
// directory does not count as a file.
bool FileExistsAt(const std::string& cp1252Path) {
    if (cp1252Path.empty()) return false;
    std::error_code ec;
    const auto status = std::filesystem::status(win::Cp1252ToUtf8(cp1252Path), ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool FolderExistsAt(const std::string& cp1252Path) {
    return !cp1252Path.empty() && win::DirectoryExists(win::FsPath::FromStored(cp1252Path));
}

const char* FileLabelOf(std::int32_t kind) {
    return kind == 1 || kind == 5 ? "Directory/Folder" : "Text File Path/Name";
}

bool FileNewNameShown(std::int32_t kind) { return kind == 2 || kind == 3; }
bool FileBrowsesFolders(std::int32_t kind) { return kind == 1 || kind == 5; }

FileForm FileDefaults() { return {1, "", ""}; }

FileForm FilePreset(const TFileOpRec& rec) { return {rec.Kind, rec.Source, rec.Target}; }

// An unknown kind returns an empty result before any field is checked.
FormResult<FileFields> BuildFile(const FileForm& form) {
    FileFields out;
    out.FileNewName = FieldText(form.NewName);
    const RadioChoice* choice = ChoiceOfKind(kFileChoices, form.Kind);
    if (!choice) return {};
    const std::string path = FieldText(form.ProgPath);
    switch (form.Kind) {
        case 2:
        case 3:
            // Kinds 2 and 3 first require a new name that contains no forbidden character, then
            // fall through to the kind 4 source-file checks.
            if (out.FileNewName.empty())
                return Fail<FileFields>("No new name specified.  Please correct.", "");
            if (auto bad = CheckFreeText(out.FileNewName, "NewName")) return Refused<FileFields>(*bad);
            [[fallthrough]];
        case 4:
            if (!FileExistsAt(path)) return Fail<FileFields>(kNoFile, "ProgPath");
            // The source of a copy or rename ends at ";".
            if (auto bad = CheckFreeText(path, "ProgPath", form.Kind == 4 ? ">" : ">;"))
                return Refused<FileFields>(*bad);
            out.FilePath = path;
            break;
        case 1: {
            std::string folder = path;
            while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
            if (!FolderExistsAt(folder)) return Fail<FileFields>(kNoFolder, "ProgPath");
            // In the wizard form the path is checked and stored exactly as typed, slashes
            // included.
            if (form.As == TextForm::Wizard) folder = path;
            if (auto bad = CheckFreeText(folder, "ProgPath")) return Refused<FileFields>(*bad);
            out.FilePath = folder;
            break;
        }
        // Any other kind, such as 5, is checked only for forbidden characters, not for existence.
        default:
            if (auto bad = CheckFreeText(path, "ProgPath")) return Refused<FileFields>(*bad);
            out.FilePath = path;
            break;
    }
    out.FileKind = form.Kind;
    // The record keeps the new name only for kinds 2 and 3.
    TFileOpRec rec{form.Kind, out.FilePath, FileNewNameShown(form.Kind) ? out.FileNewName : std::string()};
    return Finish(std::move(out), choice->code, std::move(rec));
}

}  // namespace tessaro
