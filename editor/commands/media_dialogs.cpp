/*
 * Builds three command dialogs: video clip, audio CD and speaker volume. Each follows the same
 * pattern: Preset loads a form into the controls, and OkButtonClick builds Result from the checked
 * kind and any text, then passes it to Accept. SystemMixerHost opens the default mixer once and
 * records which mixer controls exist. TDoVolume's test button reports them.
 */
#include "editor/commands/media_dialogs.h"

#include <QGridLayout>
#include <QGroupBox>

#include "editor/commands/form_parts.h"
#include "platform/message_box.h"
#include "platform/mixer.h"

namespace tessaro {

using namespace parts;

TDoAVI::TDoAVI(QWidget* owner, PathChooser& chooser)
    : CommandDialog(owner, "TDoAVI", tr("Play a Video Clip")), chooser_(chooser) {
    ProgPath = Edit(this, "ProgPath");
    BrowseButton = Button(this, "BrowseButton", tr("&Browse"));
    auto* row = new QGridLayout;
    row->addWidget(Label(this, tr("File Path/Name"), ProgPath), 0, 0);
    row->addWidget(ProgPath, 1, 0);
    row->addWidget(BrowseButton, 1, 1);
    Body()->addLayout(row);
    // The AVI kind radios come after the path row.
    AddRadios(Body(), kAviChoices, tr("AVI FILE"));
    connect(BrowseButton, &QPushButton::clicked, this, &TDoAVI::BrowseButtonClick);
}

void TDoAVI::Preset(const AviForm& form) {
    CheckKind(kAviChoices, form.Kind);
    ProgPath->setText(win::ToQt(form.ProgPath));
}

void TDoAVI::SetDefaults() { CheckKind(kAviChoices, AviDefaults().Kind); }

void TDoAVI::FocusFirst() { ProgPath->setFocus(Qt::OtherFocusReason); }

void TDoAVI::BrowseButtonClick() {
    if (auto path = chooser_.ChooseFile(this, tr("AVI File"), "AVI File (*.AVI)|*.AVI"))
        ProgPath->setText(win::ToQt(*path));
}

void TDoAVI::OkButtonClick() {
    const auto path = ReadText(ProgPath);
    if (!path) return;
    Result = BuildAvi({CheckedKind(kAviChoices), *path});
    Accept(Result);
}

TDoCDRom::TDoCDRom(QWidget* owner) : CommandDialog(owner, "TDoCDRom", tr("Audio CD Controls")) {
    AddRadios(Body(), kCDChoices, tr("Commands"));
    NumberPanel = new QGroupBox(this);
    NumberPanel->setObjectName("NumberPanel");
    // The track field accepts at most two characters.
    Track = Edit(NumberPanel, "Track", 2);
    TheLabel = Label(NumberPanel, tr("Track Number"), Track, "TheLabel");
    auto* row = new QHBoxLayout(NumberPanel);
    row->addWidget(TheLabel);
    row->addWidget(Track);
    Body()->addWidget(NumberPanel);
}

void TDoCDRom::Preset(const CDForm& form) {
    CheckKind(kCDChoices, form.Kind);
    Track->setText(win::ToQt(form.Track));
}

// SetDefaults goes through Preset, so the track text is reset along with the kind.
void TDoCDRom::SetDefaults() { Preset(CDDefaults()); }

void TDoCDRom::EnableDisable() {
    // A null label from CDNumberLabel means the kind takes no number, and the panel is hidden.
    // Otherwise the label is retitled for the kind.
    const char* label = CDNumberLabel(CheckedKind(kCDChoices));
    NumberPanel->setVisible(label != nullptr);
    if (label) TheLabel->setText(tr(label));
}

void TDoCDRom::OkButtonClick() {
    const auto track = ReadText(Track);
    if (!track) return;
    Result = BuildCD({CheckedKind(kCDChoices), *track});
    Accept(Result);
}

TDoVolume::TDoVolume(QWidget* owner, MixerHost& mixer)
    : CommandDialog(owner, "TDoVolume", tr("Speaker Controls")), mixer_(mixer) {
    // Two columns: the dialog fits a screen 600 pixels high.
    AddRadios(Body(), kVolumeChoices, tr("Commands"), "Panel1", 2);
    auto* note =
        new QLabel(tr("NOTE: Not all commands will be available on a given computer.  Support of these "
                      "commands is dependent upon the Audio Device in your computer."),
                   this);
    note->setWordWrap(true);
    Body()->addWidget(note);
    Button1 = Button(this, "Button1", tr("Click Here To Test Your Computer's Capabilities"));
    Body()->addWidget(Button1);
    connect(Button1, &QPushButton::clicked, this, &TDoVolume::Button1Click);
}

SystemMixerHost::SystemMixerHost(std::unique_ptr<win::AudioMixerOpener> opener)
    : opener_(opener ? std::move(opener) : win::SystemMixerOpener()) {}

MixerControls& SystemMixerHost::OpenMixer() {
    if (opened_) return *this;
    // opened_ is set before trying, so later calls return at once even when the open failed.
    opened_ = true;
    int error = 0;
    // The default mixer, as the player opens it.
    const std::unique_ptr<win::AudioMixer> mixer = opener_ ? opener_->Open(-1, error) : nullptr;
    if (!mixer) return *this;
    const auto places = win::FindMixerControls(*mixer);
    // present_[i] becomes true where FindMixerControls located control i.
    for (std::size_t i = 0; i < places.size(); ++i) present_[i] = places[i].has_value();
    return *this;
}

bool SystemMixerHost::Available(int index) {
    // Indexes outside 0 to kMixerControls−1 give false rather than reading present_.
    return index >= 0 && index < win::kMixerControls && present_[static_cast<std::size_t>(index)];
}

void TDoVolume::Preset(std::int32_t kind) { CheckKind(kVolumeChoices, kind); }

void TDoVolume::FocusFirst() {
    // Only new commands preselect AudioOff; existing commands keep the kind set by Preset.
    if (NewCommand == 1) CheckAndFocus(Radio("AudioOff"));
}

void TDoVolume::Button1Click() {
    // OpenMixer does its work only on the first click; later clicks report the same findings.
    win::MessageBox(win::Cp1252Text(MixerCapabilitiesText(mixer_.OpenMixer())), "Audio Device",
                    win::MbButtons::Ok);
}

void TDoVolume::OkButtonClick() {
    Result = BuildVolume(CheckedKind(kVolumeChoices));
    Accept(Result);
}

}  // namespace tessaro
