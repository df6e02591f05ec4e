/*
 * PlayerDriveMappings reads an optional drive-table file into drive/remote pairs. TDoNetConn
 * builds the command dialog that maps or unmaps a network drive. It holds a mode radio, a drive
 * box, a share path with a browse button, option boxes, logon fields, and two lists of current and
 * remembered mappings filled on demand from NetworkConnectionList. NetMode remembers the last
 * checked mode, and EnableDisable lays the controls out through NetLayoutOf. OK reads everything
 * into a NetConnForm for BuildNetConn.
 */
#include "editor/commands/netconn_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include "widgets/file_chooser.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>

#include "foundation/drive_table.h"
#include "platform/cp1252.h"
#include "platform/message_box.h"

namespace tessaro {

PlayerDriveMappings::PlayerDriveMappings(std::optional<std::string> tablePath)
    : tablePath_(std::move(tablePath)) {}

std::vector<std::pair<std::string, std::string>> PlayerDriveMappings::Current() {
    std::vector<std::pair<std::string, std::string>> drives;
    // Without a table path the result is empty and no file is read.
    if (!tablePath_) return drives;
    for (const MappedDrive& d : ReadDriveTable(win::FsPath::FromOs(*tablePath_)))
        drives.emplace_back(std::string(1, d.letter) + ":", d.remote);
    return drives;
}

TDoNetConn::TDoNetConn(QWidget* owner, NetworkConnectionList& connections)
    : CommandDialog(owner, "TDoNetConn", tr("Map or Unmap  A Network Drive")), connections_(connections) {
    AddRadios(Body(), kNetChoices, QString());
    DriveBox = new QComboBox(this);
    DriveBox->setObjectName("DriveBox");
    // The drive box is filled once at construction from AvailableDrives.
    for (const std::string& d : AvailableDrives()) DriveBox->addItem(QString::fromStdString(d));
    ConnectLabel = NewLabel("ConnectLabel", tr("Connect"), DriveBox);
    ProgPath = NewEdit("ProgPath");
    NetDriveLabel = NewLabel("NetDriveLabel", tr("To Network Drive"), ProgPath);
    BrowseButton = NewButton("BrowseButton", tr("&Browse"));
    auto* path = new QHBoxLayout;
    path->addWidget(ProgPath);
    path->addWidget(BrowseButton);
    MakePerm = NewCheck("MakePerm", QString());
    ForceDisc = NewCheck("ForceDisc", tr("&Force Disconnection Even if Drive in Use"));
    UseDefault = NewCheck("UseDefault", tr("&Use Default Name and Password"));
    DispStatus = NewCheck("DispStatus", tr("D&isplay Connection Status"));
    LogName = NewEdit("LogName");
    LogPass = NewEdit("LogPass");
    LogPass->setEchoMode(QLineEdit::Password);
    LogNameLabel = NewLabel("LogNameLabel", tr("Logon Name"), LogName);
    LogPassLabel = NewLabel("LogPassLabel", tr("Logon Password"), LogPass);
    Current = NewCheck("Current", tr("List Current &Mapped Drives"));
    Bootup = NewCheck("Bootup", tr("List Drives That Map on &Bootup"));
    CurrList = new QListWidget(this);
    CurrList->setObjectName("CurrList");
    BootList = new QListWidget(this);
    BootList->setObjectName("BootList");
    auto* rows = new QFormLayout;
    rows->addRow(ConnectLabel, DriveBox);
    rows->addRow(NetDriveLabel, path);
    rows->addRow(MakePerm);
    rows->addRow(ForceDisc);
    rows->addRow(DispStatus);
    rows->addRow(UseDefault);
    rows->addRow(LogNameLabel, LogName);
    rows->addRow(LogPassLabel, LogPass);
    rows->addRow(Current);
    rows->addRow(CurrList);
    rows->addRow(Bootup);
    rows->addRow(BootList);
    Body()->addLayout(rows);
    CurrList->hide();
    BootList->hide();
    connect(BrowseButton, &QPushButton::clicked, this, &TDoNetConn::BrowseButtonClick);
    // The list is refilled each time the box is ticked, so it shows the connections at that
    // moment. Unticking only hides it.
    connect(Current, &QCheckBox::toggled, this, [this](bool on) {
        if (on) FillList(CurrList, true);
        CurrList->setVisible(on);
    });
    connect(Bootup, &QCheckBox::toggled, this, [this](bool on) {
        if (on) FillList(BootList, false);
        BootList->setVisible(on);
    });
}

void TDoNetConn::FillList(QListWidget* list, bool current) {
    list->clear();
    // Pairs with an empty local or remote name are skipped.
    for (const auto& [local, remote] : current ? connections_.Current() : connections_.Remembered())
        if (!local.empty() && !remote.empty()) list->addItem(win::ToQt(MappedLine(local, remote)));
}

void TDoNetConn::Preset(const NetConnForm& f) {
    NetMode = f.NetMode;
    PresetDrive = f.Drive;
    CheckKind(kNetChoices, f.NetMode);
    // When the preset drive is not in the box, the current selection is left as it was.
    const int at = DriveBox->findText(QString::fromStdString(f.Drive), Qt::MatchExactly);
    if (at >= 0) DriveBox->setCurrentIndex(at);
    SetText(ProgPath, f.ProgPath);
    MakePerm->setChecked(f.MakePerm);
    ForceDisc->setChecked(f.ForceDisc);
    UseDefault->setChecked(f.UseDefault);
    DispStatus->setChecked(f.DispStatus);
    SetText(LogName, f.LogName);
    SetText(LogPass, f.LogPass);
}

void TDoNetConn::SetDefaults() {
    NetConnForm f = NetConnDefaults();
    // The current mode replaces the default one, so resetting keeps the chosen mode.
    f.NetMode = NetMode;
    Preset(f);
    // After the preset, the drive box is put on its second item whatever drive the defaults named.
    DriveBox->setCurrentIndex(1);
}

void TDoNetConn::FocusFirst() {
    // The saved mode is checked again, because the radios may have been reset since Preset.
    CheckKind(kNetChoices, NetMode);
    DriveBox->setFocus(Qt::OtherFocusReason);
}

void TDoNetConn::EnableDisable() {
    // A zero from CheckedKind, meaning no radio is checked, keeps the previous NetMode.
    if (const std::int32_t mode = CheckedKind(kNetChoices)) NetMode = mode;
    const NetLayout l = NetLayoutOf(NetMode, UseDefault->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(ProgPath), static_cast<QWidget*>(NetDriveLabel),
                       static_cast<QWidget*>(BrowseButton)})
        ShowEnable(w, l.path);
    // Visibility of the logon group follows l.logon. Below, only the name and password and their
    // labels follow l.logonEnabled, so UseDefault stays usable while shown.
    for (QWidget* w :
         {static_cast<QWidget*>(UseDefault), static_cast<QWidget*>(LogName), static_cast<QWidget*>(LogPass),
          static_cast<QWidget*>(LogNameLabel), static_cast<QWidget*>(LogPassLabel)})
        w->setVisible(l.logon);
    for (QWidget* w : {static_cast<QWidget*>(LogName), static_cast<QWidget*>(LogPass),
                       static_cast<QWidget*>(LogNameLabel), static_cast<QWidget*>(LogPassLabel)})
        w->setEnabled(l.logonEnabled);
    ShowEnable(ForceDisc, l.forceDisc);
    ConnectLabel->setText(tr(l.connectLabel));
    MakePerm->setText(tr(l.makePermCaption));
}

void TDoNetConn::BrowseButtonClick() {
    // The desktop mounts SMB shares under the user's gvfs folder.
    FileChoice choice;
    choice.title = tr("Please choose a network drive");
    choice.folder = true;
    // The chooser starts under the runtime folder plus "/gvfs".
    choice.start = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/gvfs";
    const QString folder = QString::fromStdString(ChooseFile(this, choice));
    // An empty result means the chooser was cancelled.
    if (folder.isEmpty()) return;
    // ShareOfFolder turns the folder into share text. A folder that is no share leaves the path
    // unchanged and shows an error instead.
    if (const auto share = ShareOfFolder(win::FromQt(folder)))
        SetText(ProgPath, *share);
    else
        win::MessageBox(win::Cp1252Text("The folder " + win::FromQt(folder) + " is not on a network share."),
                        "Error", win::MbButtons::Ok);
}

void TDoNetConn::OkButtonClick() {
    NetConnForm f;
    f.NetMode = NetMode;
    // The drive is taken from the box text as it stands.
    f.Drive = DriveBox->currentText().toStdString();
    // If any of the three texts is refused, nothing is built and the dialog stays open.
    if (!ReadTexts({{ProgPath, &f.ProgPath}, {LogName, &f.LogName}, {LogPass, &f.LogPass}})) return;
    f.MakePerm = MakePerm->isChecked();
    f.ForceDisc = ForceDisc->isChecked();
    f.UseDefault = UseDefault->isChecked();
    f.DispStatus = DispStatus->isChecked();
    Result = BuildNetConn(f);
    Accept(Result);
}

}  // namespace tessaro
