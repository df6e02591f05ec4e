/*
 * Implements the capture host that the capture dialogs call: most methods forward to free
 * functions of the same name, passing the shared global data and the player link, or they call the
 * explorer. BeginCapture records the speed and scope and then starts recording. The recording icon
 * is created the first time it is shown and reused after that; its right click ends the capture
 * through the explorer, using the capture macro number from the global data.
 */
#include "editor/explorer/editor_capture.h"

#include <QStyle>
#include <QWidget>

#include "editor/explorer/explorer_core.h"
#include "editor/model/explorer/explorer.h"
#include "editor/model/explorer/player_link.h"
#include "macro/capture_file.h"
#include "platform/paths.h"
#include "widgets/task_icon.h"

namespace tessaro {

EditorCapture::EditorCapture(QWidget& window, TMainWinCore& core, PlayerLink& link, Explorer& explorer)
    : window_(window), core_(core), link_(link), explorer_(explorer) {}

EditorCapture::~EditorCapture() = default;

void EditorCapture::SetCapWind(bool on) {
    // The window id is cast to 32 bits for the free function, along with the global data and the
    // link.
    tessaro::SetCapWind(core_.GlobData, link_, static_cast<std::uint32_t>(window_.winId()), on);
}

win::FsPath EditorCapture::CaptureFilePath() {
    // The capture file path is derived from the program directory.
    return tessaro::CaptureFilePath(win::FsPath::FromOs(win::ProgramDirectory()));
}

void EditorCapture::BeginCapture(int captureSpeed, bool programScope) {
    captureSpeed_ = captureSpeed;
    // The scope is set on the explorer before StartRecording is called.
    explorer_.captureProgramScope = programScope;
    // The dialog has made the capture file with its speed token.
    explorer_.StartRecording();
}

void EditorCapture::UpNumKeys() { tessaro::UpNumKeys(core_.GlobData, link_); }
void EditorCapture::UpCapture() { tessaro::UpCapture(core_.GlobData, link_); }
void EditorCapture::UpCaptureOn() { tessaro::UpCaptureOn(core_.GlobData, link_); }
void EditorCapture::ShowRecordingIcon() { ShowRecordIcon(true); }
void EditorCapture::MinimiseEditor() { window_.showMinimized(); }
void EditorCapture::ReleaseLockUnchanged() { explorer_.ReleaseSyncFile(0); }

void EditorCapture::ShowRecordIcon(bool shown) {
    // The icon is built only once, on the first call, and later calls just set whether it is
    // active.
    if (!recordIcon_) {
        recordIcon_ = std::make_unique<TTaskIcon>(&window_);
        recordIcon_->SetIcon(window_.style()->standardIcon(QStyle::SP_MediaStop));
        recordIcon_->SetToolTip("Macro Is Recording");
        recordIcon_->SetTaskIconID(0);
        // Its click ends the capture as the library's end message would.
        recordIcon_->OnRightClick = [this](TTaskIcon*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            explorer_.OnCaptureDone(static_cast<std::uint32_t>(core_.GlobData.CaptureMacro));
        };
    }
    // The shown flag alone decides whether the existing icon is active.
    recordIcon_->SetActive(shown);
}

}  // namespace tessaro
