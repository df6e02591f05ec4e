/*
 * Backs the wizard's content pages with data and pure functions. It holds the keystroke and
 * special-folder tables, memo length accounting, the mapping between symbol grid cells and a
 * linear index, list loaders, and layout functions. Each layout function tests named choices in
 * Answers in a fixed order and falls back to a default layout when none of them is checked. Page
 * 32's installed rows join name and program with ".LNK" and split them again at its first match in
 * any case.
 */
#include "editor/model/wizard/content_pages.h"

#include <algorithm>
#include <cctype>

#include "editor/model/commands/command_form.h"
#include "editor/model/commands/datetime_forms.h"
#include "editor/model/commands/netconn_forms.h"
#include "editor/model/commands/text_forms.h"
#include "foundation/strings.h"

namespace tessaro::wizard {

const std::array<Keystroke, 26> kKeystrokes{{
    {"F1", "<F1>"},
    {"F2", "<F2>"},
    {"F3", "<F3>"},
    {"F4", "<F4>"},
    {"F5", "<F5>"},
    {"F6", "<F6>"},
    {"F7", "<F7>"},
    {"F8", "<F8>"},
    {"F9", "<F9>"},
    {"F10", "<F10>"},
    {"F11", "<F11>"},
    {"F12", "<F12>"},
    {"Insert", "<INSERT>"},
    {"Delete", "<DELETE>"},
    {"Home", "<HOME>"},
    {"End", "<END>"},
    {"Page Up", "<PAGE UP>"},
    {"Page Down", "<PAGE DOWN>"},
    {"Left Arrow", "<LEFT ARROW>"},
    {"Right Arrow", "<RIGHT ARROW>"},
    {"Up Arrow", "<UP ARROW>"},
    {"Down Arrow", "<DOWN ARROW>"},
    {"Backspace", "<BACKSPACE>"},
    {"Tab", "<TAB>"},
    {"Esc", "<ESC>"},
    {"Print Screen", "<PRTSCR>"},
}};

const std::array<std::string_view, 14> kSpecialFolders{
    "Control Panel",  "Desktop",          "Desktop Programs",     "Favorites",
    "Fonts",          "My Computer",      "Network Neighborhood", "Printers",
    "Programs",       "Recent Documents", "Recycle Bin",          "Start Menu",
    "Startup Folder", "User Documents"};

// ---- Memos ----

std::size_t StoredMemoLength(std::string_view text) {
    // Starts from the raw size and adds one for each LF not already preceded by CR, since stored
    // text holds CR LF. "a\nb" counts 4, and "a\r\nb" also counts 4.
    std::size_t length = text.size();
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) ++length;
    return length;
}

std::optional<MemoInsertion> InsertIntoMemo(std::string_view memo, std::size_t caret,
                                            std::string_view insert) {
    // Both parts are measured in stored form, so the limit holds after line breaks expand. A total
    // of exactly kMaxMemoText is accepted. Above it, nothing is returned and the caller's memo
    // stays as it was.
    if (StoredMemoLength(memo) + StoredMemoLength(insert) > kMaxMemoText) return std::nullopt;
    // InsertAtCaret supplies both the new text and the caret position behind the insert.
    Inserted in = InsertAtCaret(memo, caret, insert);
    return MemoInsertion{std::move(in.text), in.caret};
}

// ---- Symbol grid ----

int SymbolIndexOf(int column, int row) { return kSymbolRows * column + row; }

// Inverts SymbolIndexOf. With kSymbolRows at 8, index 75 gives column 9, row 3, and 8 * 9 + 3
// leads back to 75.
GridCell CellOfSymbolIndex(int index) { return {index / kSymbolRows, index % kSymbolRows}; }

// ---- Lists ----

DriveList LoadDriveList() {
    // Index -1 means no selection. A single drive is left unselected; with two or more, the second
    // is preselected.
    DriveList list{AvailableDrives(), -1};
    if (list.items.size() >= 2) list.index = 1;
    return list;
}

std::vector<FormatItem> FormatItems(bool isTime) {
    std::vector<FormatItem> items;
    // One item per format index from 0 to DateTimeFormatCount - 1, each pairing the format with
    // its example.
    for (int i = 0; i < DateTimeFormatCount(isTime); ++i)
        items.push_back({std::string(DateTimeFormat(isTime, i)), std::string(DateTimeExample(isTime, i))});
    return items;
}

namespace {
// Kept uppercase because FindLnk compares uppercased item characters against it.
constexpr std::string_view kLnk = ".LNK";

// Uppercases the item's characters at each position and compares them with kLnk: "a.lnkb" matches
// at 1. Returns npos when there is no match, including for items shorter than four characters.
std::size_t FindLnk(std::string_view item) {
    for (std::size_t i = 0; i + kLnk.size() <= item.size(); ++i) {
        bool same = true;
        for (std::size_t k = 0; k < kLnk.size() && same; ++k)
            same = std::toupper(static_cast<unsigned char>(item[i + k])) == kLnk[k];
        if (same) return i;
    }
    return std::string_view::npos;
}
}  // namespace

// The name and program are joined without escaping, and SplitInstalledItem splits at the first
// marker found in any case.
std::string InstalledItem(std::string_view name, std::string_view program) {
    return std::string(name) + std::string(kLnk) + std::string(program);
}

InstalledItemParts SplitInstalledItem(std::string_view item) {
    const std::size_t at = FindLnk(item);
    // Without a marker, the whole item is the name and the program is empty.
    if (at == std::string_view::npos) return {std::string(item), {}};
    return {std::string(item.substr(0, at)), std::string(item.substr(at + kLnk.size()))};
}

// ---- Layouts ----

NetPagesLayout NetPagesLayoutOf(const Answers& answers) {
    // The disconnect choice selects NetLayoutOf mode 2; connect, toggle or no choice selects mode
    // 1.
    const bool disconnect = answers.Checked("P5Disconnect");
    const NetLayout net = NetLayoutOf(disconnect ? 2 : 1, answers.Checked("P29UseDefault"));
    // The connect label prefixes both page 6's drive label and page 29's heading.
    const std::string word = net.connectLabel;
    return {net.path,      word + " Local Drive", net.logon,
            net.forceDisc, net.makePermCaption,   word + " Options"};
}

PastePageLayout PastePageLayoutOf(const Answers& answers) {
    // The file and graphic choices swap the memo for a path and Browse. Text, or no choice at all,
    // keeps the memo.
    if (answers.Checked("P13File"))
        return {"Enter the path and name of the text file to be pasted into your program.", false};
    if (answers.Checked("P13Graphic"))
        return {"Enter the path and name of the bitmap file to be pasted into your program.", false};
    return {"Enter the text you want pasted into your program.", true};
}

DaysLayout DaysLayoutOf(const Answers& answers) {
    // Future is tested before past. Any other choice hides the days field and leaves its label
    // empty.
    if (answers.Checked("P20Future")) return {true, "Days in the future"};
    if (answers.Checked("P20Past")) return {true, "Days in the past"};
    return {false, {}};
}

UrlPageLayout UrlPageLayoutOf(const Answers& answers) {
    // Only the FTP choice changes the heading, prefix and example; every other answer gets the
    // web-site layout.
    if (answers.Checked("P21FTP"))
        return {"Enter the URL of the ftp site (without the ftp://)", "ftp://",
                "Example:\n\r  If you wanted to download our Tessaro program,\n\r  you would enter:\n\r"
                "  ftp.tessaro.net/pub/tessaro.zip"};
    return {"Enter the URL of the web site (without the http://)", "http://",
            "Example:\n\r  If you wanted to launch our Tessaro web site,\n\r  you would enter:\n\r"
            "  www.tessaro.net"};
}

SizePageLayout SizePageLayoutOf(const Answers& answers) {
    // Either reposition choice gives position labels; both resize choices, or no choice, give size
    // labels.
    if (answers.Checked("P35RepTop") || answers.Checked("P35RepChoice"))
        return {"Enter the new screen position", "Top", "Left"};
    return {"Enter the new window size", "Width", "Height"};
}

namespace {
// Page 38's choice as its index 0..3 (maximize, minimize, restore, close).
int WindowAction(const Answers& answers) {
    // Returns the position of the first checked choice in kP38Choices order, or 0 when none is
    // checked, so the result stays within 0..3.
    for (std::size_t i = 0; i < kP38Choices.size(); ++i)
        if (answers.Checked(kP38Choices[i].name)) return static_cast<int>(i);
    return 0;
}
}  // namespace

std::string ActionHeading39(const Answers& answers) {
    constexpr std::array<std::string_view, 4> verbs{"maximize", "minimize", "restore", "close"};
    // WindowAction's 0..3 matches the four entries of the verbs array.
    return "Would you like to " + std::string(verbs[static_cast<std::size_t>(WindowAction(answers))]);
}

std::string TitleHeading40(const Answers& answers) {
    // "restoredd" is the heading as users know it.
    constexpr std::array<std::string_view, 4> done{"maximized", "minimized", "restoredd", "closed"};
    // The same index picks the past-tense word, so pages 39 and 40 name the same action.
    return "Enter the title of the window that should be " +
           std::string(done[static_cast<std::size_t>(WindowAction(answers))]) +
           ".  The \"title\" is what appears in the blue caption bar at the top of a window.  A partial "
           "title may be entered.";
}

FilePageLayout FilePageLayoutOf(const Answers& answers) {
    // Tested in the order copy, rename, create folder, delete; anything else, including no choice,
    // changes the folder. Only copy and rename ask for a new name, and only the two folder choices
    // browse for a folder.
    if (answers.Checked("P48CopyFile"))
        return {"Path and name of file to copy", "Path and name of new file", true, false};
    if (answers.Checked("P48RenameFile"))
        return {"Path and name of file to rename", "New name of file", true, false};
    if (answers.Checked("P48CreateFolder")) return {"Name of folder to create", {}, false, true};
    if (answers.Checked("P48DeleteFile")) return {"Path and name of file to delete", {}, false, false};
    return {"Name of folder to change to", {}, false, true};
}

// ---- Files ----

std::optional<BrowseFilter> PasteBrowseFilter(const Answers& answers) {
    // Only the file and graphic choices have a Browse filter; the text choice returns nothing.
    if (answers.Checked("P13File"))
        return BrowseFilter{"Text Files", "Text Files (*TXT)|*.TXT|Any Files (*.*)|*"};
    if (answers.Checked("P13Graphic"))
        return BrowseFilter{"Graphic Files",
                            "Graphic Files (*.BMP, *.JPG, *.WMF)|*.BMP;*.JPG;*.WMF|Bitmap (*.BMP)|*.BMP|"
                            "JPeg (*.JPG)|*.JPG|Windows MetaFile (*.WMF)|*.WMF"};
    return std::nullopt;
}

// A path of exactly kMaxPath characters fits; one more is refused.
bool PathFits(std::string_view path) { return path.size() <= kMaxPath; }

WaveToPlay WaveOfPage46(std::string_view typed) {
    // The trimmed path is what gets measured and looked up, so surrounding blanks neither count
    // against the limit nor break the lookup.
    std::string file = TrimBlanks(typed);
    // Length is checked before existence, so an over-long path reports the length message. On
    // success, the error is empty.
    if (!PathFits(file)) return {{}, kPathTooLong};
    if (!RegularFileExists(file)) return {{}, kNoWaveToPlay};
    return {std::move(file), {}};
}

}  // namespace tessaro::wizard
