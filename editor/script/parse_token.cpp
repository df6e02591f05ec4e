/*
 * Recognises the one token that begins at a "<" in macro text and turns it into a script line, or
 * into typed text for key tokens. Each row of kTable pairs a token kind with a recogniser function
 * and the row's fixed numbers: command code, kind, token length, and the offset and width of a
 * number field. RowsAfter spells each row from the language's table and groups the rows by the
 * character after the "<". RecogniseToken tries the rows of that group in table order and returns
 * the first Made whose length fits the remaining text; if none matches, it tries a date or time
 * token. Recognisers read fixed-width numbers and free text through the Cursor and refuse tokens
 * the serialiser could not write back as they stand. BuildLines in parse_text.cpp calls
 * RecogniseToken at each "<" and treats a refusal as a typed "<".
 */
#include "editor/script/parse_token.h"

#include <array>
#include <cassert>
#include <cmath>
#include <vector>

#include "editor/script/command_table.h"
#include "editor/script/display_text.h"
#include "editor/script/script_writer.h"
#include "editor/script/text_util.h"
#include "macro/command_numbers.h"
#include "macro/macro_language.h"

namespace tessaro::parse {

namespace {

// MakeLine cuts display texts to this many characters, and it does so only after its assertion has
// checked the full text.
constexpr std::size_t kDisplayLimit = 255;

// Declared ahead so that the Recogniser pointer type can name it before the struct is defined.
struct Row;
using Recogniser = std::optional<Made> (*)(const Cursor&, const Row&);

// One token of the table. `length` is the whole token's length when its ">" stands at a
// fixed place; `at` and `width` place its number field.
struct Row {
    // kTable fills these fields by position, so their order must stay token, recognise, code,
    // kind, length, at, width, flag. For example, {TokenKind::TDelay, Delay, cmd::WaitTimeDelay,
    // 3, 11, 8, 2} gives kind 3, a whole length of 11, a number at offset 8 and a width of 2.
    TokenKind token;
    Recogniser recognise;
    // code is the command number the line is made for; kind is copied into whichever record field
    // the recogniser uses it for (kind, unit, count, style or action), or used to choose a name.
    int code = 0;
    int kind = 0;
    std::size_t length = 0;
    std::size_t at = 0;
    std::size_t width = 0;
    bool flag = false;
    // Empty in kTable itself. RowsAfter copies each row and fills this in, so a recogniser must
    // receive rows from RowsAfter; with an empty literal, TextFrom and the literal-length offsets
    // would be wrong.
    std::string_view literal = {};  // the token's spelling, from the language's table
};

// The command's name as an owned string, used as the prefix of the display texts that the parser
// words itself.
std::string N(int code) { return std::string(CommandName(code)); }

// A line with the display text every editor gives it.
Made Line(std::size_t length, int code, LineRecord record) {
    // Qualified so that the two-argument maker outside this namespace is called: unqualified
    // lookup would find the parser's own three-argument MakeLine and stop there.
    return Made{length, tessaro::MakeLine(code, std::move(record)), code};
}

// A line whose display text the parser words its own way.
Made Line(std::size_t length, int code, std::string display, LineRecord record) {
    // Goes through the parser's MakeLine below, which asserts in debug builds that this display
    // text is recognised as the same command, then trims it to kDisplayLimit.
    return Made{length, MakeLine(code, std::move(display), std::move(record)), code};
}

// Free text from offset k to the delimiter. The fixed fields between the literal and k
// must not hold the token's ">": such a token would swallow the text after it.
std::optional<FreeText> TextFrom(const Cursor& c, const Row& row, std::size_t k) {
    // In PauseWithMessage, k is 14, so every offset from the end of the literal up to 13 (the two
    // three-digit numbers and the characters around them) must be free of ">".
    for (std::size_t i = row.literal.size(); i < k; ++i) {
        if (c.CharIs(i, '>')) return std::nullopt;
    }
    // Until yields the text from k up to the next ">" and the offset just past that ">"; that
    // offset becomes the token's length. If there is no ">", the result is nullopt and the token
    // is refused.
    return c.Until(k, '>');
}

// A real the serialiser could not write back in its five characters (a delay of 99999
// seconds) would make the macro unsavable, and one it would round ("0.125" written as
// "00.13") would play otherwise once saved: such a token stays typed text.
bool FitsReal5(double value) {
    std::string written;
    // The value is written the way the serialiser writes it and then read back. The token is
    // accepted only if the written form exists and reads back exactly equal.
    return AppendReal5(written, value) && ArgReal(written) == value;
}

// Likewise a number the serialiser writes in `width` digits: whole, and short enough.
bool FitsWhole(double value, int width) {
    std::string written;
    // The floor test rejects fractions. The 1e15 bound keeps the value inside the range of long
    // long before the cast. AppendPadded's own result then decides whether the number fits in
    // `width` digits.
    return value == std::floor(value) && std::fabs(value) < 1e15 &&
           AppendPadded(written, static_cast<long long>(value), width);
}

// ---- Key tokens: part of the typed text.

std::optional<Made> Join(const Cursor&, const Row& row) { return Made{row.literal.size(), std::nullopt, 0}; }

// AltCode (length 9) and Alt4Code (length 11) are taken only when their ">" is in place. No line
// is returned, so BuildLines adds the whole token to the pending text.
std::optional<Made> JoinClosed(const Cursor& c, const Row& row) {
    if (!c.ClosedAt(row.length)) return std::nullopt;
    return Made{row.length, std::nullopt, 0};
}

// ---- Whole tokens of a single command.

std::optional<Made> Volume(const Cursor&, const Row& row) {
    // Nothing to read: the literal is the whole token. Several kinds share one code; AudioBalance,
    // for example, takes kinds 6, 7 and 8.
    return Line(row.literal.size(), row.code, TVolumeRec{row.kind});
}

std::optional<Made> KeyUpDown(const Cursor&, const Row& row) {
    return Line(row.literal.size(), row.code, TKeyRec{row.kind});
}

std::optional<Made> MouseButton(const Cursor&, const Row& row) {
    // Button tokens carry no coordinates: X, Y and the wheel count are zero, the action comes from
    // the row's kind, and MoveKind is fixed.
    TMouseRec rec{.X = 0, .Y = 0, .WheelCount = 0, .Action = row.kind, .MoveKind = 2};
    return Line(row.literal.size(), row.code, rec);
}

std::optional<Made> MouseWheel(const Cursor& c, const Row& row) {
    if (!c.ClosedAt(row.length)) return std::nullopt;
    // Wheel tokens are 9 long, with a three-digit count at offsets 5 to 7, and the ">" checked by
    // ClosedAt at the fixed length.
    TMouseRec rec{.X = 0, .Y = 0, .WheelCount = c.Int(5, 3), .Action = row.kind, .MoveKind = 2};
    return Line(row.length, row.code, rec);
}

std::optional<Made> MouseMove(const Cursor& c, const Row& row) {
    if (!c.ClosedAt(row.length)) return std::nullopt;
    // Move tokens are 17 long: X is five digits at 5 to 9, Y is five digits at 11 to 15, and the
    // row's kind (1, 2 or 3) becomes the move kind.
    TMouseRec rec{.X = c.Int(5, 5), .Y = c.Int(11, 5), .WheelCount = 0, .Action = 1, .MoveKind = row.kind};
    return Line(row.length, row.code, rec);
}

std::optional<Made> MouseCaret(const Cursor&, const Row& row) {
    // The caret move has no fields of its own; every coordinate is zero and MoveKind is 4, the
    // same as the Mmc row's kind.
    TMouseRec rec{.X = 0, .Y = 0, .WheelCount = 0, .Action = 1, .MoveKind = 4};
    return Line(row.literal.size(), row.code, rec);
}

// ---- Pause, delays, windows.

std::optional<Made> PauseWithMessage(const Cursor& c, const Row& row) {
    // The message starts at 14, after the two three-digit numbers at offsets 7 and 11. TextFrom
    // first checks that no ">" stands between the literal and offset 14.
    const auto message = TextFrom(c, row, 14);
    if (!message) return std::nullopt;
    // The first number is the top, the second the left coordinate of the message window.
    TPauseRec rec{.Kind = 2, .X = c.Int(7, 3), .Y = c.Int(11, 3), .Message = std::string(message->text)};
    // The token's length is message->next, the offset just past the message's closing ">".
    return Line(message->next, row.code, std::move(rec));
}

std::optional<Made> PausePlain(const Cursor&, const Row& row) {
    // The plain pause reads nothing past its literal; its kind 1 separates it from the message
    // pause's kind 2.
    return Line(row.literal.size(), row.code, TPauseRec{.Kind = 1, .X = 0, .Y = 0, .Message = {}});
}

std::optional<Made> Delay(const Cursor& c, const Row& row) {
    // All three delay rows have a fixed length: TDelay 11, Delay 13, Msd 10. The number sits at
    // row.at with row.width characters (8/2, 7/5 and 5/4).
    if (!c.ClosedAt(row.length)) return std::nullopt;
    // Read as the player reads it: milliseconds are whole, seconds may have decimals.
    const TDelayRec rec{.Unit = row.kind, .Amount = CommandNumber(row.token, 0, c.Field(row.at, row.width))};
    // Unit 1 (the Delay row, width 5) must fit the five-character real form; units 2 and 3 must be
    // whole numbers that fit their own width, for example two digits for TDelay.
    if (rec.Unit == 1 ? !FitsReal5(rec.Amount) : !FitsWhole(rec.Amount, static_cast<int>(row.width)))
        return std::nullopt;
    return Line(row.length, row.code, rec);
}

std::optional<Made> WindowCommand(const Cursor& c, const Row& row) {
    // The title starts right after the literal and runs to the next ">".
    const auto title = TextFrom(c, row, row.literal.size());
    if (!title) return std::nullopt;
    // A title that IsCurrentWindowTitle accepts sets CurrentWindow and leaves Title empty; any
    // other title is kept whole.
    TWindowRec rec{.Title = {}, .Kind = row.kind, .CurrentWindow = IsCurrentWindowTitle(title->text)};
    if (!rec.CurrentWindow) rec.Title = std::string(title->text);
    // Shorter than the editors' " - Current Window".
    std::string display =
        N(row.code) + (rec.CurrentWindow ? " - Current Win" : " - Window Title: " + rec.Title);
    return Line(title->next, row.code, std::move(display), std::move(rec));
}

std::optional<Made> SizeOrPosition(const Cursor& c, const Row& row) {
    // With n the literal's length and w 4 (or 5 for WPos2), X is read at n..n+w-1 and Y at
    // n+w+1..n+2w, skipping the one character at n+w. The title begins at n+2w+1, right after Y.
    // WPos is tried before WPos2, so a four-digit layout wins when both could match.
    const std::size_t n = row.literal.size();
    const std::size_t w = row.width;
    const auto title = TextFrom(c, row, n + 2 * w + 1);
    if (!title) return std::nullopt;
    TSizeRec rec{.Title = {},
                 .Kind = row.kind,
                 .CurrentWindow = IsCurrentWindowTitle(title->text),
                 .X = c.Int(n, w),
                 .Y = c.Int(n + w + 1, w)};
    if (!rec.CurrentWindow) rec.Title = std::string(title->text);
    return Line(title->next, row.code, std::move(rec));
}

// ---- Repeats and counters.

std::optional<Made> Counter(const Cursor&, const Row& row) {
    // The counter's number comes from the row, not from the text: Counter4 stores 4 as the count.
    // The rows are tested from 4 down to 1.
    TRepeatRec rec{.Kind = 4, .Count = row.kind, .StartAt = 1, .StepBy = 1};
    return Line(row.literal.size(), row.code, rec);
}

std::optional<Made> RepeatCount(const Cursor& c, const Row& row) {
    if (!c.ClosedAt(row.length)) return std::nullopt;
    // REPEAT is 13 long, with a four-digit count at offset 8. Its display text shows the count
    // after the command name, as in "name: 12".
    TRepeatRec rec{.Kind = 1, .Count = c.Int(8, 4), .StartAt = 1, .StepBy = 1};
    return Line(row.length, row.code, N(row.code) + ": " + std::to_string(rec.Count), rec);
}

std::optional<Made> Repeat(const Cursor& c, const Row& row) {
    if (!c.ClosedAt(row.length)) return std::nullopt;
    // REP is 24 long: a four-digit count at 5 to 8, a six-digit start at 10 to 15 and a six-digit
    // step at 17 to 22.
    TRepeatRec rec{.Kind = 1, .Count = c.Int(5, 4), .StartAt = c.Int(10, 6), .StepBy = c.Int(17, 6)};
    return Line(row.length, row.code, rec);
}

std::optional<Made> RepeatMark(const Cursor&, const Row& row) {
    // Start and end marks carry no numbers; only the kind (2 for the prompt start, 3 for the end)
    // tells them apart.
    return Line(row.literal.size(), row.code,
                TRepeatRec{.Kind = row.kind, .Count = 0, .StartAt = 1, .StepBy = 1});
}

// ---- System settings.

TSysRec SysRecord(int kind) {
    // The remaining fields keep whatever TSysRec's own initialisers give them; callers set only
    // what their token holds.
    TSysRec rec;
    rec.Kind = kind;
    return rec;
}

std::optional<Made> ScreenSaverSwitch(const Cursor&, const Row& row) {
    return Line(row.literal.size(), row.code, SysRecord(row.kind));
}

std::optional<Made> SystemValue(const Cursor& c, const Row& row) {
    if (!c.ClosedAt(row.length)) return std::nullopt;
    TSysRec rec = SysRecord(row.kind);
    // For example, KeyDel is {4, 10, 8, 1}: kind 4, a whole length of 10, and a one-digit value at
    // offset 8.
    rec.Value = c.Int(row.at, row.width);
    return Line(row.length, row.code, rec);
}

std::optional<Made> Wallpaper(const Cursor& c, const Row& row) {
    const auto text = TextFrom(c, row, row.literal.size());
    if (!text) return std::nullopt;
    // Every wallpaper row shares the settings kind 6; the row's kind (0 to 3) becomes the style
    // instead.
    TSysRec rec = SysRecord(6);
    rec.Style = row.kind;
    if (row.kind == 3) {  // position: x in characters 1-4, y in 6-9, the file from 10
        // Without its coordinates the token is damaged; writing zeros in would change it.
        if (text->text.size() < 9) return std::nullopt;
        // The first nine characters are the coordinates and the character between them; the file
        // name starts at offset 9 of the free text.
        rec.X = static_cast<std::int32_t>(ArgPaddedInt(text->text.substr(0, 4)));
        rec.Y = static_cast<std::int32_t>(ArgPaddedInt(text->text.substr(5, 4)));
        rec.FileName = std::string(text->text.substr(9));
    } else {
        rec.FileName = std::string(text->text);
    }
    return Line(text->next, row.code, std::move(rec));
}

// ---- Clipboard, CD, video, sound, desktop.

std::optional<Made> ClipWhole(const Cursor&, const Row& row) {
    // Flag is set only for kind 8, the ClipTypeI row; the other whole clipboard tokens leave it
    // false.
    return Line(row.literal.size(), row.code,
                TClipRec{.Kind = row.kind, .FileName = {}, .Flag = row.kind == 8});
}

std::optional<Made> ClipFile(const Cursor& c, const Row& row) {
    const auto file = TextFrom(c, row, row.literal.size());
    if (!file) return std::nullopt;
    // The file name runs from the end of the literal to the next ">"; an empty name is accepted as
    // it stands.
    return Line(file->next, row.code,
                TClipRec{.Kind = row.kind, .FileName = std::string(file->text), .Flag = false});
}

std::optional<Made> CdWhole(const Cursor&, const Row& row) {
    return Line(row.literal.size(), row.code, TCDRec{.Kind = row.kind, .Track = 0});
}

// Go-to-track has two digits; step and back are read with two or three.
std::optional<Made> CdNumber(const Cursor& c, const Row& row) {
    // Both go-to and step/back rows have length 11 with the number at offset 8, so two digits are
    // read. If the ">" is not at the end, step and back (kinds 7 and 8) try length 12 and read
    // three digits (length - 9); go-to (kind 6) is refused.
    std::size_t length = row.length;
    if (!c.ClosedAt(length)) {
        if (row.kind == 6 || !c.ClosedAt(length + 1)) return std::nullopt;
        ++length;
    }
    return Line(length, row.code, TCDRec{.Kind = row.kind, .Track = c.Int(8, length - 9)});
}

std::optional<Made> Video(const Cursor& c, const Row& row) {
    const auto file = TextFrom(c, row, row.literal.size());
    if (!file) return std::nullopt;
    // The three video rows differ only in kind (3, 1, 2); each reads a file name to the next ">".
    return Line(file->next, row.code, TVideoRec{.FileName = std::string(file->text), .Kind = row.kind});
}

std::optional<Made> WaveFile(const Cursor& c, const Row& row) {
    const auto file = TextFrom(c, row, row.literal.size());
    if (!file) return std::nullopt;
    // Wav1 (kind 1) sets WaitFlag and Wav2 (kind 0) does not; both store sound kind 2 with the
    // file name.
    return Line(file->next, row.code,
                TSoundRec{.Kind = 2, .FileName = std::string(file->text), .WaitFlag = row.kind == 1});
}

std::optional<Made> Beep(const Cursor&, const Row& row) {
    // A beep is sound kind 1, with no file and WaitFlag set.
    return Line(row.literal.size(), row.code, TSoundRec{.Kind = 1, .FileName = {}, .WaitFlag = true});
}

std::optional<Made> Desk(const Cursor&, const Row& row) {
    // Shut-down and desktop rows reuse the same kind numbers under different codes (Logoff 1 and
    // DesktopCascade 1), so the code and kind together identify the action.
    return Line(row.literal.size(), row.code, TDeskRec{row.kind});
}

// Run dialogs and system folders: the parser's own wording of their names.
std::optional<Made> DeskNamed(const Cursor&, const Row& row) {
    static constexpr std::string_view kNames[] = {
        "Date and Time",  "Find Computer",    "Find Files",           "Run Program",
        "Control Panel",  "DeskTop",          "DeskTop Programs",     "Favorites",
        "Fonts",          "My Computer",      "Network Neighborhood", "Printers",
        "Programs",       "Recent Documents", "Recycle Bin",          "Start Menu",
        "Startup Folder", "User Documents"};
    // The DeskNamed rows use kinds 8 to 25, so kind - 8 runs from 0 to 17 over the eighteen names.
    // RunDt (8) shows "Date and Time" and ExpUd (25) shows "User Documents".
    std::string display = N(row.code) + ": " + std::string(kNames[row.kind - 8]);
    return Line(row.literal.size(), row.code, std::move(display), TDeskRec{row.kind});
}

// ---- Speeds.

std::optional<Made> PlaybackSpeed(const Cursor& c, const Row& row) {
    if (!c.ClosedAt(row.length)) return std::nullopt;
    // A field the player takes for no factor stays typed text: written back as it stands,
    // it still leaves the speed as it was.
    const std::optional<double> factor = SpeedFactor(c.Field(7, 5));
    // The five characters at offsets 7 to 11 are read by SpeedFactor. A factor is kept only if it
    // also survives FitsReal5's round trip; otherwise the token is refused and stays text.
    if (!factor || !FitsReal5(*factor)) return std::nullopt;
    return Line(row.length, row.code, TSpeedRec{.Kind = 3, .Speed = 0, .PlaybackSpeed = *factor});
}

std::optional<Made> InputSpeed(const Cursor& c, const Row& row) {
    if (!c.ClosedAt(row.length)) return std::nullopt;
    // Keystroke and mouse speed tokens are 12 long, with a four-digit speed at offset 7. The
    // playback factor is set to 1.0 because these rows do not carry one.
    return Line(row.length, row.code,
                TSpeedRec{.Kind = row.kind, .Speed = c.Int(7, 4), .PlaybackSpeed = 1.0});
}

// ---- Files, names, macros.

std::optional<Made> FileOp(const Cursor& c, const Row& row) {
    // Change-folder, create-folder and delete rows take a single path to the next ">", and the
    // target stays empty.
    const auto source = TextFrom(c, row, row.literal.size());
    if (!source) return std::nullopt;
    return Line(source->next, row.code,
                TFileOpRec{.Kind = row.kind, .Source = std::string(source->text), .Target = {}});
}

std::optional<Made> CopyOrRename(const Cursor& c, const Row& row) {
    // Copy and rename split at the first ";" after the literal: the source is everything before it
    // and the target runs from there to the next ">". A source holding ";" therefore cannot be
    // written.
    const auto source = c.Until(row.literal.size(), ';');
    if (!source) return std::nullopt;
    const auto target = c.Until(source->next, '>');
    if (!target) return std::nullopt;
    return Line(
        target->next, row.code,
        TFileOpRec{
            .Kind = row.kind, .Source = std::string(source->text), .Target = std::string(target->text)});
}

std::optional<Made> Name(const Cursor& c, const Row& row) {
    const auto name = TextFrom(c, row, row.literal.size());
    if (!name) return std::nullopt;
    // Shared by every row with one free-text field: encrypted text, swap, explore, default
    // printer, remark and text file.
    return Line(name->next, row.code, TNameRec{std::string(name->text)});
}

// Web and FTP addresses: the parser shows them whole.
std::optional<Made> Address(const Cursor& c, const Row& row) {
    const auto name = TextFrom(c, row, row.literal.size());
    if (!name) return std::nullopt;
    TNameRec rec{std::string(name->text)};
    // The display repeats the whole address after the command name, so no part of it is hidden in
    // the editor's list.
    std::string display = N(row.code) + ": " + rec.Name;
    return Line(name->next, row.code, std::move(display), std::move(rec));
}

std::optional<Made> DisplayMode(const Cursor& c, const Row& row) {
    // The player takes the mode only as three characters before the ">"; any other length
    // is typed text there, and must not become a command by being opened and saved.
    const auto mode = TextFrom(c, row, row.literal.size());
    // For example, "<SCREEN:800>"-shaped tokens with exactly three characters become a mode number
    // through ToInt; two or four characters leave the token as typed text.
    if (!mode || mode->text.size() != 3) return std::nullopt;
    return Line(mode->next, row.code, TDisplayRec{ToInt(mode->text)});
}

std::optional<Made> MacroRef(const Cursor& c, const Row& row) {
    const auto name = TextFrom(c, row, row.literal.size());
    if (!name) return std::nullopt;
    // The nickname is kept whole in the record and in the display text; the row's kind (1 to 4)
    // picks run, delete, activate or deactivate.
    TMacroRefRec rec{.Kind = row.kind, .Nickname = std::string(name->text)};
    // The whole nickname, where the editors show only what follows a backslash.
    std::string display = N(row.code) + ": " + rec.Nickname;
    return Line(name->next, row.code, std::move(display), std::move(rec));
}

std::optional<Made> TextBox(const Cursor& c, const Row& row) {
    // Both the title and the body end with ">", so neither can contain one. The token's length
    // ends after the body's ">".
    const auto title = c.Until(row.literal.size(), '>');
    if (!title) return std::nullopt;
    const auto body = c.Until(title->next, '>');
    if (!body) return std::nullopt;
    return Line(body->next, row.code,
                TWTextRec{.Title = std::string(title->text), .Text = std::string(body->text)});
}

// ---- Dial-up and network drives: user ">" "<PASS:" password ">" then the last name.

struct Credentials {
    // The three texts point into the macro text itself; the callers copy them into their records
    // before the source goes away.
    std::string_view user, password, last;
    std::size_t next = 0;
};

// The "<PASS:" between the user and the password is written back by the serialiser, so a
// token without it in place is not taken.
std::optional<Credentials> ReadCredentials(const Cursor& c, std::size_t userAt) {
    static constexpr std::string_view kPass = "<PASS:";
    // The user ends at the first ">", and "<PASS:" must follow right after it. The password and
    // the last name each run to their own next ">"; next is the offset past the last one.
    const auto user = c.Until(userAt, '>');
    if (!user || c.Field(user->next, kPass.size()) != kPass) return std::nullopt;
    const auto password = c.Until(user->next + kPass.size(), '>');
    if (!password) return std::nullopt;
    const auto last = c.Until(password->next, '>');
    if (!last) return std::nullopt;
    return Credentials{user->text, password->text, last->text, last->next};
}

std::optional<Made> HangUp(const Cursor&, const Row& row) {
    // Hanging up reads nothing past the literal and stores dial kind 2 with every text empty.
    return Line(row.literal.size(), row.code,
                TDialRec{.Kind = 2, .Entry = {}, .UserName = {}, .Password = {}});
}

std::optional<Made> Dial(const Cursor& c, const Row& row) {
    const auto cred = ReadCredentials(c, row.literal.size());
    if (!cred) return std::nullopt;
    // The last name read is the dial-up entry; the user name and password come from the fields
    // before it.
    return Line(cred->next, row.code,
                TDialRec{.Kind = 1,
                         .Entry = std::string(cred->last),
                         .UserName = std::string(cred->user),
                         .Password = std::string(cred->password)});
}

std::optional<Made> NetConnect(const Cursor& c, const Row& row) {
    static constexpr std::string_view kName = ":<NAME:";
    TNetRec rec;
    std::size_t m = 0;
    // The flag letters start at offset 4: "P" may be followed by "S", or "S" may stand alone. m
    // counts them, so the ":<NAME:" check moves right by m characters.
    if (c.CharIs(4, 'P')) {
        rec.PFlag = true;
        m = 1;
        if (c.CharIs(5, 'S')) {
            rec.SFlag = true;
            m = 2;
        }
    } else if (c.CharIs(4, 'S')) {
        rec.SFlag = true;
        m = 1;
    }
    // For example, with "PS", m is 2: ":<NAME:" must stand at 6 to 12, and the user starts at 13.
    if (c.Field(4 + m, kName.size()) != kName) return std::nullopt;
    const auto cred = ReadCredentials(c, 4 + m + kName.size());
    if (!cred) return std::nullopt;
    rec.UserName = cred->user;
    rec.Password = cred->password;
    rec.Resource = cred->last;
    return Line(cred->next, row.code, std::move(rec));
}

std::optional<Made> NetDisconnect(const Cursor& c, const Row& row) {
    TNetRec rec;
    std::size_t k = 4;
    // Up to three flag letters may follow offset 4, in the order P, F, S. Each one present moves
    // the expected ":" one place right, so "PS" puts it at 6.
    if (c.CharIs(k, 'P')) {
        rec.PFlag = true;
        ++k;
    }
    if (c.CharIs(k, 'F')) {
        rec.FFlag = true;
        ++k;
    }
    if (c.CharIs(k, 'S')) {
        rec.SFlag = true;
        ++k;
    }
    // Without the ":" right after the flags the token is refused, which also rejects flag letters
    // given out of order.
    if (!c.CharIs(k, ':')) return std::nullopt;
    const auto resource = c.Until(k + 1, '>');
    if (!resource) return std::nullopt;
    rec.Resource = resource->text;
    return Line(resource->next, row.code, std::move(rec));
}

// ---- Waits.

std::optional<Made> WaitForText(const Cursor& c, const Row& row) {
    // row.at is 9 or 10 depending on the wait's spelling. A three-digit timeout is read there; one
    // character is skipped, and the free text starts at row.at + 4.
    const auto text = TextFrom(c, row, row.at + 4);
    if (!text) return std::nullopt;
    TWaitRec rec{
        .Kind = row.kind, .Text = std::string(text->text), .TimeOut = c.Int(row.at, 3), .Found = row.flag};
    return Line(text->next, row.code, std::move(rec));
}

std::optional<Made> WaitWhole(const Cursor&, const Row& row) {
    // Waiting for playback reads nothing past the literal: no text, no timeout.
    return Line(row.literal.size(), row.code,
                TWaitRec{.Kind = row.kind, .Text = {}, .TimeOut = 0, .Found = false});
}

// Waits for a click or an elapsed time: fixed numbers, their ">" in place.
std::optional<Made> WaitFixed(const Cursor& c, const Row& row) {
    if (!c.ClosedAt(row.length)) return std::nullopt;
    // For example, the mouse waits are {kind, 12, 8, 3}, with a three-digit timeout at offset 8
    // and ">" ending at 12. WaitTime reads eight digits at 10 in a 19-character token.
    return Line(row.length, row.code,
                TWaitRec{.Kind = row.kind, .Text = {}, .TimeOut = c.Int(row.at, row.width), .Found = false});
}

std::optional<Made> Activate(const Cursor& c, const Row& row) {
    const auto title = TextFrom(c, row, row.literal.size());
    if (!title) return std::nullopt;
    TLaunchRec rec;
    // Launch kind 1 with Value2 12 marks this as an activation by window title; the title runs to
    // the next ">".
    rec.Kind = 1;
    rec.WindowTitle = std::string(title->text);
    rec.Value2 = 12;
    return Line(title->next, row.code, std::move(rec));
}

// E-mail tokens are read by EmailToken, given the row's spelling; their fields are not laid out by
// this table.
std::optional<Made> Email(const Cursor& c, const Row& row) { return EmailToken(c, row.literal); }
std::optional<Made> Launch(const Cursor& c, const Row& row) {
    // Launch tokens pass the row's code, kind, offset and width to LaunchToken. Rows with the same
    // code differ only in where that field sits (10, 11 or 12) and its width.
    return LaunchToken(c, row.literal, LaunchShape{row.code, row.kind, row.at, row.width});
}

// clang-format off
// In the order of testing: no spelling begins another tested after it.
const Row kTable[] = {
    // Key tokens join the typed text.
    {TokenKind::Tab, Join}, {TokenKind::Enter, Join}, {TokenKind::RightWin, Join}, {TokenKind::LeftWin, Join}, {TokenKind::App, Join},
    {TokenKind::Backspace, Join}, {TokenKind::Esc, Join}, {TokenKind::Space, Join}, {TokenKind::LeftArrow, Join},
    {TokenKind::RightArrow, Join}, {TokenKind::UpArrow, Join}, {TokenKind::DownArrow, Join}, {TokenKind::Home, Join},
    {TokenKind::End, Join}, {TokenKind::Insert, Join}, {TokenKind::Delete, Join}, {TokenKind::PageDown, Join}, {TokenKind::PageUp, Join},
    {TokenKind::F1, Join}, {TokenKind::F2, Join}, {TokenKind::F3, Join}, {TokenKind::F4, Join}, {TokenKind::F5, Join}, {TokenKind::F6, Join},
    {TokenKind::F7, Join}, {TokenKind::F8, Join}, {TokenKind::F9, Join}, {TokenKind::F10, Join}, {TokenKind::F11, Join}, {TokenKind::F12, Join},
    {TokenKind::F13, Join}, {TokenKind::F14, Join}, {TokenKind::F15, Join}, {TokenKind::F16, Join}, {TokenKind::F17, Join}, {TokenKind::F18, Join},
    {TokenKind::F19, Join}, {TokenKind::F20, Join}, {TokenKind::F21, Join}, {TokenKind::F22, Join}, {TokenKind::F23, Join}, {TokenKind::F24, Join},
    {TokenKind::ShiftKey, Join}, {TokenKind::CtrlKey, Join}, {TokenKind::AltKey, Join}, {TokenKind::Attn, Join}, {TokenKind::CrSel, Join},
    {TokenKind::ExSel, Join}, {TokenKind::ErEof, Join}, {TokenKind::Play, Join}, {TokenKind::Zoom, Join}, {TokenKind::Pa1, Join},
    {TokenKind::PrtScr, Join}, {TokenKind::KeyP0, Join}, {TokenKind::KeyP1, Join}, {TokenKind::KeyP2, Join}, {TokenKind::KeyP3, Join},
    {TokenKind::KeyP4, Join}, {TokenKind::KeyP5, Join}, {TokenKind::KeyP6, Join}, {TokenKind::KeyP7, Join}, {TokenKind::KeyP8, Join},
    {TokenKind::KeyP9, Join}, {TokenKind::KeyPDecimal, Join}, {TokenKind::KeyPDivide, Join}, {TokenKind::KeyPMultiply, Join}, {TokenKind::KeyPSubtract, Join},
    {TokenKind::KeyPAdd, Join},
    {TokenKind::AltCode, JoinClosed, 0, 0, 9}, {TokenKind::Alt4Code, JoinClosed, 0, 0, 11},
    // Volume.
    {TokenKind::AudOff, Volume, cmd::AudioVolume, 1}, {TokenKind::AudOn, Volume, cmd::AudioVolume, 2},
    {TokenKind::AudUp, Volume, cmd::AudioVolume, 3}, {TokenKind::AudDown, Volume, cmd::AudioVolume, 4},
    {TokenKind::AudMute, Volume, cmd::AudioMuteToggle, 5}, {TokenKind::AudLeft, Volume, cmd::AudioBalance, 6},
    {TokenKind::AudRight, Volume, cmd::AudioBalance, 7}, {TokenKind::AudCenter, Volume, cmd::AudioBalance, 8},
    {TokenKind::TrebUp, Volume, cmd::AudioTreble, 9}, {TokenKind::TrebDown, Volume, cmd::AudioTreble, 10},
    {TokenKind::MidiOff, Volume, cmd::MidiVolume, 11}, {TokenKind::MidiOn, Volume, cmd::MidiVolume, 12},
    {TokenKind::MidiUp, Volume, cmd::MidiVolume, 13}, {TokenKind::MidiDown, Volume, cmd::MidiVolume, 14},
    {TokenKind::MidiMute, Volume, cmd::MidiMuteToggle, 15}, {TokenKind::MidiLeft, Volume, cmd::MidiBalance, 16},
    {TokenKind::MidiRight, Volume, cmd::MidiBalance, 17}, {TokenKind::MidiCenter, Volume, cmd::MidiBalance, 18},
    {TokenKind::BassUp, Volume, cmd::AudioBass, 19}, {TokenKind::BassDown, Volume, cmd::AudioBass, 20},
    // Keys held down and released.
    {TokenKind::CtlD, KeyUpDown, cmd::ControlKey, 1}, {TokenKind::CtlU, KeyUpDown, cmd::ControlKey, 2},
    {TokenKind::AltD, KeyUpDown, cmd::AltKey, 3}, {TokenKind::AltU, KeyUpDown, cmd::AltKey, 4},
    {TokenKind::ShfD, KeyUpDown, cmd::ShiftKey, 5}, {TokenKind::ShfU, KeyUpDown, cmd::ShiftKey, 6},
    {TokenKind::WinD, KeyUpDown, cmd::WinKey, 7}, {TokenKind::WinU, KeyUpDown, cmd::WinKey, 8},
    // Mouse.
    {TokenKind::LDn, MouseButton, cmd::MouseLeftButton, 4}, {TokenKind::LUp, MouseButton, cmd::MouseLeftButton, 5},
    {TokenKind::LClk, MouseButton, cmd::MouseLeftButton, 2}, {TokenKind::LDClk, MouseButton, cmd::MouseLeftButton, 3},
    {TokenKind::RDn, MouseButton, cmd::MouseRightButton, 8}, {TokenKind::RUp, MouseButton, cmd::MouseRightButton, 9},
    {TokenKind::RClk, MouseButton, cmd::MouseRightButton, 6}, {TokenKind::RDClk, MouseButton, cmd::MouseRightButton, 7},
    {TokenKind::MDn, MouseButton, cmd::MouseMiddleButton, 12}, {TokenKind::MUp, MouseButton, cmd::MouseMiddleButton, 13},
    {TokenKind::MClk, MouseButton, cmd::MouseMiddleButton, 10}, {TokenKind::MDClk, MouseButton, cmd::MouseMiddleButton, 11},
    {TokenKind::Wfw, MouseWheel, cmd::MouseWheel, 14, 9}, {TokenKind::Wbw, MouseWheel, cmd::MouseWheel, 15, 9},
    {TokenKind::Mms, MouseMove, cmd::MouseMove, 1, 17}, {TokenKind::Mmw, MouseMove, cmd::MouseMove, 2, 17},
    {TokenKind::Mmp, MouseMove, cmd::MouseMove, 3, 17}, {TokenKind::Mmc, MouseCaret, cmd::MouseMove, 4},
    // Pause and delays.
    {TokenKind::Pause, PauseWithMessage, cmd::Pause, 2}, {TokenKind::PauseBasic, PausePlain, cmd::Pause, 1},
    {TokenKind::TDelay, Delay, cmd::WaitTimeDelay, 3, 11, 8, 2}, {TokenKind::Delay, Delay, cmd::Delay, 1, 13, 7, 5},
    {TokenKind::Msd, Delay, cmd::Delay, 2, 10, 5, 4},
    // Windows by title.
    {TokenKind::WHide, WindowCommand, cmd::WindowHide, 5}, {TokenKind::WShow, WindowCommand, cmd::WindowShow, 6},
    {TokenKind::WMax, WindowCommand, cmd::WindowMaximize, 1}, {TokenKind::WMin, WindowCommand, cmd::WindowMinimize, 2},
    {TokenKind::WCls, WindowCommand, cmd::WindowClose, 4}, {TokenKind::WRes, WindowCommand, cmd::WindowRestore, 3},
    {TokenKind::WShut, WindowCommand, cmd::ProgramShutDown, 7},
    {TokenKind::WSize, SizeOrPosition, cmd::WindowResize, 1, 0, 0, 4},
    {TokenKind::WPos, SizeOrPosition, cmd::WindowReposition, 2, 0, 0, 4},
    {TokenKind::WPos2, SizeOrPosition, cmd::WindowReposition, 2, 0, 0, 5},
    // Repeats and counters.
    {TokenKind::Counter4, Counter, cmd::RepeatCounter, 4}, {TokenKind::Counter3, Counter, cmd::RepeatCounter, 3},
    {TokenKind::Counter2, Counter, cmd::RepeatCounter, 2}, {TokenKind::Counter1, Counter, cmd::RepeatCounter, 1},
    {TokenKind::Repeat, RepeatCount, cmd::RepeatStart, 1, 13}, {TokenKind::Rep, Repeat, cmd::RepeatStart, 1, 24},
    {TokenKind::PromptRep, RepeatMark, cmd::RepeatPromptStart, 2}, {TokenKind::EndRep, RepeatMark, cmd::RepeatEnd, 3},
    // Encrypted text.
    {TokenKind::EText, Name, cmd::EncryptedText},
    // System settings.
    {TokenKind::SsOn, ScreenSaverSwitch, cmd::ScreenSaver, 1}, {TokenKind::SsOff, ScreenSaverSwitch, cmd::ScreenSaver, 2},
    {TokenKind::SsTime, SystemValue, cmd::ScreenSaver, 3, 11, 8, 2},
    {TokenKind::KeyDel, SystemValue, cmd::KeyboardDelay, 4, 10, 8, 1},
    {TokenKind::KeySpd, SystemValue, cmd::KeyboardRepeatSpeed, 5, 11, 8, 2},
    {TokenKind::WallT, Wallpaper, cmd::Wallpaper, 0}, {TokenKind::WallC, Wallpaper, cmd::Wallpaper, 1},
    {TokenKind::WallS, Wallpaper, cmd::Wallpaper, 2}, {TokenKind::WallP, Wallpaper, cmd::Wallpaper, 3},
    {TokenKind::WbSize, SystemValue, cmd::WindowsSizingBorder, 7, 11, 8, 2},
    // Clipboard.
    {TokenKind::ClipType, ClipWhole, cmd::ClipboardTypeText, 7}, {TokenKind::ClipTypeI, ClipWhole, cmd::ClipboardTypeText, 8},
    {TokenKind::BegClip, ClipWhole, cmd::ClipboardStartCopy, 1}, {TokenKind::EndClip, ClipWhole, cmd::ClipboardEndCopy, 2},
    {TokenKind::ClipC, ClipWhole, cmd::ClipboardCopy, 4}, {TokenKind::ClipP, ClipWhole, cmd::ClipboardPaste, 5},
    {TokenKind::ClipF, ClipFile, cmd::ClipboardFileCopy, 3}, {TokenKind::ClipB, ClipFile, cmd::ClipboardGraphicCopy, 6},
    {TokenKind::ClipST, ClipFile, cmd::ClipboardSaveText, 9}, {TokenKind::ClipAT, ClipFile, cmd::ClipboardAppendText, 10},
    {TokenKind::ClipSG, ClipFile, cmd::ClipboardSaveGraphic, 11},
    // Audio CD.
    {TokenKind::CdPlay, CdWhole, cmd::CdPlay, 1}, {TokenKind::CdStop, CdWhole, cmd::CdStop, 2},
    {TokenKind::CdPause, CdWhole, cmd::CdPause, 3}, {TokenKind::CdNext, CdWhole, cmd::CdNextTrack, 4},
    {TokenKind::CdPrev, CdWhole, cmd::CdPreviousTrack, 5}, {TokenKind::CdGoto, CdNumber, cmd::CdGoToTrack, 6, 11},
    {TokenKind::CdStep, CdNumber, cmd::CdStep, 7, 11}, {TokenKind::CdBack, CdNumber, cmd::CdBack, 8, 11},
    {TokenKind::CdEject, CdWhole, cmd::CdEject, 9}, {TokenKind::CdClose, CdWhole, cmd::CdCloseTray, 10},
    // Video and sounds.
    {TokenKind::Avi, Video, cmd::VideoClipPlay, 3}, {TokenKind::AviI, Video, cmd::VideoClipPlay, 1},
    {TokenKind::AviE, Video, cmd::VideoClipPlay, 2},
    {TokenKind::Wav1, WaveFile, cmd::SoundWaveFile, 1}, {TokenKind::Wav2, WaveFile, cmd::SoundWaveFile, 0},
    {TokenKind::Beep, Beep, cmd::SoundBeep, 1},
    // Desktop, shut-down and system folders.
    {TokenKind::LogOff, Desk, cmd::Logoff, 1}, {TokenKind::Reboot, Desk, cmd::Reboot, 2},
    {TokenKind::Shutdown, Desk, cmd::ShutDown, 3}, {TokenKind::PowerOff, Desk, cmd::PowerOff, 4},
    {TokenKind::CascDesk, Desk, cmd::DesktopCascade, 1}, {TokenKind::TilVDesk, Desk, cmd::DesktopTile, 2},
    {TokenKind::TilHDesk, Desk, cmd::DesktopTile, 3}, {TokenKind::MiniDesk, Desk, cmd::DesktopMinimizeAll, 4},
    {TokenKind::RestDesk, Desk, cmd::DesktopRestoreAll, 5}, {TokenKind::Suspend, Desk, cmd::SuspendComputer, 6},
    {TokenKind::Undock, Desk, cmd::UndockComputer, 7},
    {TokenKind::RunDt, DeskNamed, cmd::RunDialogWindow, 8}, {TokenKind::RunFc, DeskNamed, cmd::RunDialogWindow, 9},
    {TokenKind::RunFf, DeskNamed, cmd::RunDialogWindow, 10}, {TokenKind::RunRp, DeskNamed, cmd::RunDialogWindow, 11},
    {TokenKind::ExpCp, DeskNamed, cmd::OpenExplorerTo, 12}, {TokenKind::ExpDt, DeskNamed, cmd::OpenExplorerTo, 13},
    {TokenKind::ExpDp, DeskNamed, cmd::OpenExplorerTo, 14}, {TokenKind::ExpFv, DeskNamed, cmd::OpenExplorerTo, 15},
    {TokenKind::ExpFt, DeskNamed, cmd::OpenExplorerTo, 16}, {TokenKind::ExpMc, DeskNamed, cmd::OpenExplorerTo, 17},
    {TokenKind::ExpNw, DeskNamed, cmd::OpenExplorerTo, 18}, {TokenKind::ExpPr, DeskNamed, cmd::OpenExplorerTo, 19},
    {TokenKind::ExpPf, DeskNamed, cmd::OpenExplorerTo, 20}, {TokenKind::ExpRd, DeskNamed, cmd::OpenExplorerTo, 21},
    {TokenKind::ExpRb, DeskNamed, cmd::OpenExplorerTo, 22}, {TokenKind::ExpSm, DeskNamed, cmd::OpenExplorerTo, 23},
    {TokenKind::ExpSu, DeskNamed, cmd::OpenExplorerTo, 24}, {TokenKind::ExpUd, DeskNamed, cmd::OpenExplorerTo, 25},
    // Speeds.
    {TokenKind::Speed, PlaybackSpeed, cmd::MacroPlaybackSpeed, 3, 13},
    {TokenKind::SpKey, InputSpeed, cmd::KeystrokeSpeed, 1, 12}, {TokenKind::SpMse, InputSpeed, cmd::MouseSpeed, 2, 12},
    // Files and folders.
    {TokenKind::ChDir, FileOp, cmd::ChangeFolder, 1}, {TokenKind::MkDir, FileOp, cmd::CreateFolder, 5},
    {TokenKind::DelFile, FileOp, cmd::DeleteFile, 4}, {TokenKind::CopyFile, CopyOrRename, cmd::CopyFile, 2},
    {TokenKind::RenFile, CopyOrRename, cmd::RenameFile, 3},
    // Single names.
    {TokenKind::Swap, Name, cmd::LoadNewMacroFile}, {TokenKind::Explore, Name, cmd::OpenFolderInExplorer},
    {TokenKind::DefPrt, Name, cmd::DefaultPrinter}, {TokenKind::Screen, DisplayMode, cmd::DefaultDisplaySize},
    // Macros.
    {TokenKind::MacRun, MacroRef, cmd::MacroRun, 1}, {TokenKind::MacDel, MacroRef, cmd::MacroDelete, 2},
    {TokenKind::MacAct, MacroRef, cmd::MacroActivate, 3}, {TokenKind::MacDeact, MacroRef, cmd::MacroDeactivate, 4},
    // Window of text, dial-up, network drives.
    {TokenKind::TBox, TextBox, cmd::WindowOfText},
    {TokenKind::Hang, HangUp, cmd::DialUpNetworking, 2}, {TokenKind::Dial, Dial, cmd::DialUpNetworking, 1},
    {TokenKind::Nwt, NetConnect, cmd::NetworkToggle}, {TokenKind::Nwc, NetConnect, cmd::NetworkConnect},
    {TokenKind::Nwd, NetDisconnect, cmd::NetworkDisconnect},
    // Web and remarks.
    {TokenKind::Http, Address, cmd::WebSite}, {TokenKind::Ftp, Address, cmd::WebFtp}, {TokenKind::Rem, Name, cmd::Remark},
    // Waits.
    {TokenKind::WaitWin, WaitForText, cmd::WaitForWindowTitle, 1, 0, 9},
    {TokenKind::WaitWlf, WaitForText, cmd::WaitWindowLoseFocus, 2, 0, 9},
    {TokenKind::WaitProg, WaitForText, cmd::WaitProgramTerminate, 3, 0, 10},
    {TokenKind::WaitTxtY, WaitForText, cmd::WaitForText, 5, 0, 10, 0, true},
    {TokenKind::WaitTxtN, WaitForText, cmd::WaitForText, 5, 0, 10},
    {TokenKind::WaitPb, WaitWhole, cmd::WaitTextPlayback, 9},
    {TokenKind::WaitKey, WaitForText, cmd::WaitForKeyPress, 4, 0, 9},
    {TokenKind::WaitLM, WaitFixed, cmd::WaitLeftMouseClick, 6, 12, 8, 3},
    {TokenKind::WaitRM, WaitFixed, cmd::WaitRightMouseClick, 7, 12, 8, 3},
    {TokenKind::WaitMM, WaitFixed, cmd::WaitMiddleMouseClick, 8, 12, 8, 3},
    {TokenKind::WaitTime, WaitFixed, cmd::WaitTimeElapse, 10, 19, 10, 8},
    // Text file, activation, e-mail, launching.
    {TokenKind::TFile, Name, cmd::LoadTextFile},
    {TokenKind::Activate, Activate, cmd::WindowActivate},
    {TokenKind::Email, Email, cmd::EmailSend},
    {TokenKind::Launch, Launch, cmd::ProgramLaunch, 2}, {TokenKind::LaunchDel, Launch, cmd::ProgramLaunch, 2, 0, 11},
    {TokenKind::LaunchNo, Launch, cmd::LaunchAndActivate, 3, 0, 10},
    {TokenKind::LaunchYes, Launch, cmd::ActivateOrLaunch, 4, 0, 11},
    {TokenKind::LaunchNo2, Launch, cmd::LaunchAndActivate, 3, 0, 11, 13},
    {TokenKind::LaunchYes2, Launch, cmd::ActivateOrLaunch, 4, 0, 12, 14},
};
// clang-format on

}  // namespace

ScriptLine MakeLine(int code, std::string display, LineRecord record) {
    // In debug builds this checks that the record suits the command and that the display text is
    // recognised back as the same code. The code is otherwise unused, hence the void cast.
    assert(RecordFitsCommand(code, record) && RecogniseCommand(display) == code);
    (void)code;
    // Trimmed after the check, so a long title or message is validated in full but shown cut to
    // kDisplayLimit characters.
    if (display.size() > kDisplayLimit) display.resize(kDisplayLimit);
    return ScriptLine{std::move(display), std::move(record)};
}

// The rows in their order of testing, spelled from the language's table and grouped by
// the character after the "<" so that a "<" is compared only with the rows it could start.
const std::vector<Row>& RowsAfter(unsigned char c) {
    // Built once, on first use, by a static local; C++ makes that initialisation happen exactly
    // once even with several threads.
    static const std::array<std::vector<Row>, 256> groups = [] {
        std::array<std::vector<Row>, 256> byChar;
        // Each row is copied, so kTable's literals stay empty and only the grouped copies carry
        // spellings. Rows are appended in table order, which keeps the testing order within each
        // group.
        for (Row row : kTable) {
            row.literal = SpecOf(row.token).prefix;
            // Every spelling must have at least two characters, the "<" and the one used as the
            // group key.
            byChar[static_cast<unsigned char>(row.literal[1])].push_back(row);
        }
        return byChar;
    }();
    return groups[c];
}

std::optional<Made> RecogniseToken(const Cursor& at) {
    // When the "<" is the last character, At(1) is empty, and the group for the "\0" byte is
    // searched instead.
    for (const Row& row : RowsAfter(static_cast<unsigned char>(at.At(1).value_or('\0')))) {
        // The literal must match before a recogniser runs, so a recogniser may assume its spelling
        // is in place at offset 0.
        if (!at.StartsWith(row.literal)) continue;
        std::optional<Made> made = row.recognise(at, row);
        // A refused or overlong match does not stop the search: later rows in the group are tried.
        // This is how, for instance, LaunchNo2 gets its turn after LaunchNo fails.
        if (made && made->length <= at.Remaining()) return made;
    }
    // Dates and times have "{" after a format of at most 15 characters.
    if (at.Field(1, 16).find('{') == std::string_view::npos) return std::nullopt;
    return DateTimeToken(at);
}

}  // namespace tessaro::parse
