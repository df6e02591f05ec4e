/*
 * Prepares a capture. Choices are read from configuration with out-of-range values replaced, and
 * the dialog's enabling and labels are derived from them. ArmCapture then writes the choices, the
 * stop key and the capturing macro's own key into TGlobData. The stop key is the hot key of the
 * first system macro whose scope text starts with "2", and without one arming fails with
 * kNoStopKey. A new capture also adds one to MacroCount and enables its record, while a recapture
 * leaves both alone. CreateCaptureFile reports failure as a message string, which is empty on
 * success.
 */
#include "editor/model/macro_forms/capture_setup.h"

#include "editor/model/macro_forms/hot_key_list.h"
#include "foundation/strings.h"
#include "macro/capture_file.h"
#include "macro/nickname.h"
#include "protocol/hotkey_names.h"

namespace tessaro {

namespace {
// This check uses only kMaxMacros, not the loaded MacroCount.
bool ValidMacro(int n) { return n >= 1 && n <= kMaxMacros; }
}  // namespace

CaptureChoices CaptureChoicesFrom(const TConfigRecord& config, bool globalTaken) {
    CaptureChoices c;
    c.doDouble = config.CapDoubleAlt;
    c.doKey = config.CapKeys;
    c.doMouse = config.CapMouse;
    c.relativeTo =
        config.CapRelativeToScreen >= 1 && config.CapRelativeToScreen <= 3 ? config.CapRelativeToScreen : 1;
    c.clicksOnly = config.CapClicksOnly;
    c.doTime = config.CapTime;
    c.doSize = config.CapWindowSize;
    c.speed = config.CapSpeed >= 1 && config.CapSpeed <= 4 ? config.CapSpeed : 1;
    // A global capture is offered only when the caller says the global choice is free.
    c.global = !globalTaken && config.CapGlobal;
    return c;
}

CaptureEnabling EnablingOf(const CaptureChoices& c) {
    // The second flag needs mouse capture and relativeTo 2 together.
    return {c.doMouse, c.doMouse && c.relativeTo == 2, c.doKey, c.doTime};
}

int StopMacroNumber(const TGlobData& glob) {
    const int n = std::clamp(glob.MacroCount, 0, kMaxMacros);
    for (int m = 1; m <= n; ++m)
        if (glob.Scope[m] == scSystem && glob.ScopeText[m].view().starts_with("2")) return m;
    return 0;
}

CaptureLabels CaptureLabelsFor(const TGlobData& glob, int captureMacroNumber) {
    CaptureLabels l;
    const int stop = StopMacroNumber(glob);
    // A label stays empty unless its macro's activation code is a hot-key code.
    if (stop > 0 && IsHotKeyCode(glob.ActivationCode[stop]))
        l.stop = "Press " + HotKeyNames(glob.ActivationCode[stop]) + " to end capture";
    if (ValidMacro(captureMacroNumber) && IsHotKeyCode(glob.ActivationCode[captureMacroNumber]))
        l.own = "Or Press " + HotKeyNames(glob.ActivationCode[captureMacroNumber]) + " to end capture";
    return l;
}

std::vector<std::string> CaptureWindowList(win::Desktop& desktop) {
    std::vector<std::string> items{kLastActiveWindow};
    for (win::HWND w : desktop.TopLevelWindows()) {
        std::string title = desktop.WindowText(w);
        // Windows with blank titles and minimised windows are left out, after the fixed first
        // entry.
        if (!TrimBlanks(title).empty() && !desktop.IsIconic(w)) items.push_back(std::move(title));
    }
    return items;
}

std::string SpeedToken(const CaptureChoices& c) {
    // Without timing there is no speed token at all.
    if (!c.doTime) return {};
    return CaptureSpeedToken(c.speed >= 1 && c.speed <= 4 ? c.speed : 1);
}

CaptureArming ArmCapture(TGlobData& glob, TMacroRecord& rec, const CaptureChoices& c, int captureMacroNumber,
                         bool recapture, const std::string& nickname) {
    CaptureArming a;
    const int stop = StopMacroNumber(glob);
    if (stop == 0 || !IsHotKeyCode(glob.ActivationCode[stop])) {
        a.error = kNoStopKey;
        return a;
    }
    // Without timing the speed reported is 1, whatever was chosen.
    a.captureSpeed = c.doTime ? c.speed : 1;
    a.programScope = !c.global;
    if (!recapture) {
        glob.MacroCount += 1;
        rec.Enabled = 1;
        // macroCounted tells the caller that MacroCount was raised here.
        a.macroCounted = true;
    }
    rec.Nickname = OneLineNickname(nickname);
    rec.Scope = scGlobal;
    // A window-title macro keeps its title: it is what activates it.
    if (rec.ActivationCode != acWindowTitle) rec.ScopeText = "";
    rec.TopmostOnly = 0;

    glob.CapKeys = c.doKey;
    glob.CapMouse = c.doMouse;
    glob.CapClicksOnly = c.clicksOnly;
    glob.CapTime = c.doTime;
    glob.CapRelativeTo = std::uint8_t(c.relativeTo);
    // The window size is captured only with mouse capture, relativeTo 2 and doSize all set, and
    // the same value goes into both fields.
    glob.CapWindowSize = glob.CapWindowSize2 = c.doMouse && c.relativeTo == 2 && c.doSize;

    glob.LibByte771 = glob.LibByte781 = glob.LibByte741 = 0;
    const DecipheredKey stopKey = DecipherKey(glob.ActivationCode[stop]);
    glob.StopKeyMouse = stopKey.mouse;
    glob.StopKeyVK = stopKey.vk;
    glob.StopKeyCtrl = stopKey.ctrl;
    glob.StopKeyAlt = stopKey.alt;
    glob.StopKeyShift = stopKey.shift;
    glob.StopKeyWin = stopKey.win;
    glob.CaptureMacro = std::uint16_t(captureMacroNumber);
    glob.CapDoubleAlt = c.doDouble;
    // The own key starts switched off, so a capturing macro without a hot key leaves it off.
    glob.OwnKeyOn = 0;
    // Only a hot-key code names a key: the special activations (schedule, abbreviation,
    // title, none) would index past the table.
    if (ValidMacro(captureMacroNumber) && IsHotKeyCode(glob.ActivationCode[captureMacroNumber])) {
        const DecipheredKey own = DecipherKey(glob.ActivationCode[captureMacroNumber]);
        glob.OwnKeyMouse = own.mouse;
        glob.OwnKeyVK = own.vk;
        glob.OwnKeyCtrl = own.ctrl;
        glob.OwnKeyAlt = own.alt;
        glob.OwnKeyShift = own.shift;
        glob.OwnKeyWin = own.win;
        glob.OwnKeyOn = 1;
    }
    // CapStarting is set only after every other field is written, and only on the success path.
    glob.CapStarting = 1;
    a.ok = true;
    return a;
}

std::string CreateCaptureFile(const win::FsPath& path, const std::string& speedToken) {
    std::string why;
    if (!MakeCaptureFile(path, speedToken, why))
        return "The capture file \"" + path.Stored() + "\" could not be created: " + why +
               ".  The capture did not start.";
    return {};
}

}  // namespace tessaro
