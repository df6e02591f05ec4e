/*
 * Formats numbers as text with decimal rounding, trims and pads blank-bounded text, swaps password
 * characters, reads integers and names a macro file's companion files. FormatReal prints the
 * magnitude as plain digits, rounds those digits in RoundDigits, adds a sign and pads;
 * FormatThousands reuses FormatReal's text and inserts commas. Both formatters cut their result to
 * 255 characters.
 */
#include "foundation/strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/profile.h"

namespace tessaro {

namespace {

constexpr std::size_t kShortMax = 255;

std::string Short(std::string s) {
    if (s.size() > kShortMax) s.resize(kShortMax);
    return s;
}

// Rounds a plain digit string ("1234.5678") to `decimals` decimals, half away from zero.
std::string RoundDigits(std::string digits, int decimals) {
    auto point = digits.find('.');
    if (point == std::string::npos) {
        point = digits.size();
        digits += '.';
    }
    std::string frac = digits.substr(point + 1);
    std::string whole = digits.substr(0, point);
    const auto keep = static_cast<std::size_t>(decimals);
    // Only the first dropped digit decides: "2.675" to 2 decimals drops "5"... here frac is "675",
    // frac[2] is '5', so up is set and "267" becomes "268", giving "2.68".
    bool up = frac.size() > keep && frac[keep] >= '5';
    frac.resize(keep, '0');
    std::string all = whole + frac;
    // The carry runs right to left through the digits without the point: "9.99" to 1 decimal gives
    // "99", both nines turn to "00" and a leading '1' makes "100", read back as "10.0".
    for (std::size_t i = all.size(); up && i-- > 0;) {
        if (all[i] == '9') {
            all[i] = '0';
        } else {
            ++all[i];
            up = false;
        }
    }
    if (up) all.insert(all.begin(), '1');
    whole = all.substr(0, all.size() - keep);
    return keep == 0 ? whole : whole + "." + all.substr(all.size() - keep);
}

}  // namespace

std::string FormatReal(double x, int width, int decimals) {
    decimals = std::clamp(decimals, 0, 255);
    std::string text;
    if (std::isnan(x)) {
        text = "NAN";
    } else if (std::isinf(x)) {
        text = x < 0 ? "-INF" : "INF";
    } else {
        char buf[400];
        // The shortest fixed text that reads back as |x|, so rounding works on its decimal digits;
        // 400 characters hold the longest fixed double.
        const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed);
        text = RoundDigits(std::string(buf, r.ptr), decimals);
        // A result with no nonzero digit gets no sign: -0.001 to 2 decimals is "0.00".
        if (x < 0 && text.find_first_not_of("0.") != std::string::npos) text.insert(text.begin(), '-');
    }
    return Short(PadLeft(text, width));
}

std::string FormatThousands(double x, int width, int decimals) {
    std::string s = TrimBlanks(FormatReal(x, 0, decimals));
    if (std::isfinite(x)) {
        // Counted from the end: the point and decimals take decimals + 1 characters, then 3
        // digits. "-1234.50" (size 8, distance 6) gets a comma at 2: "-1,234.50".
        std::size_t distance = decimals <= 0 ? 3 : static_cast<std::size_t>(std::min(decimals, 255)) + 4;
        while (s.size() > distance) {
            s.insert(s.size() - distance, 1, ',');
            distance += 4;
        }
        // "-123" has 4 characters, over the distance 3, so it became "-,123"; the comma is
        // removed.
        if (x < 0 && s.size() > 1 && s[1] == ',') s.erase(1, 1);
    }
    return Short(PadLeft(s, width));
}

std::string TrimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

std::string PadLeft(std::string_view s, int n) {
    std::string out(s);
    if (n > 0 && out.size() < static_cast<std::size_t>(n))
        out.insert(0, static_cast<std::size_t>(n) - out.size(), ' ');
    return out;
}

std::string SwapPasswordChars(std::string_view s) {
    std::string out(s);
    for (char& ch : out) {
        const int c = static_cast<unsigned char>(ch);
        if (c < 1 || c > 200) continue;
        // Bands of 25 swap in pairs: 1..25 <-> 26..50, 51..75 <-> 76..100, ...
        const bool firstOfPair = ((c - 1) / 25) % 2 == 0;
        ch = static_cast<char>(firstOfPair ? c + 25 : c - 25);
    }
    return out;
}

std::int32_t IntegerValue(std::string_view text) { return win::LeadingInteger(text, true); }

std::string CompanionFileName(const std::string& macroFile, const std::string& extension) {
    static constexpr std::string_view kQtm = ".QTM";
    // A name of just ".QTM" is not replaced but appended to: ".QTM.QTS".
    if (macroFile.size() > kQtm.size()) {
        const std::string_view tail = std::string_view(macroFile).substr(macroFile.size() - kQtm.size());
        bool isQtm = true;
        for (std::size_t i = 0; i < kQtm.size(); ++i)
            isQtm = isQtm && std::toupper(static_cast<unsigned char>(tail[i])) == kQtm[i];
        if (isQtm) return macroFile.substr(0, macroFile.size() - kQtm.size()) + "." + extension;
    }
    return macroFile + "." + extension;
}

}  // namespace tessaro
