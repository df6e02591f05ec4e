/*
 * Opens the HTML help at a topic: the page TESSARO.html beside the given help file, with the
 * keyword as the URL fragment, handed to xdg-open.
 */
#include "editor/explorer/tools/help_viewer.h"

#include <QFileInfo>
#include <QProcess>
#include <filesystem>

#include "platform/cp1252.h"
#include "platform/fs_path.h"
#include "platform/message_box.h"

namespace tessaro {

QUrl HelpPageUrl(const std::string& helpFile, std::string_view keyword) {
    const std::string page = std::filesystem::path(helpFile).parent_path().string() + "/TESSARO.html";
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(page));
    if (!keyword.empty()) url.setFragment(win::ToQt(keyword));
    return url;
}

void XdgHelpViewer::ShowTopic(QWidget*, const std::string& helpFile, std::string_view keyword) {
    const QUrl page = HelpPageUrl(helpFile, {});
    // The existence check uses the URL without a fragment, since a fragment is not part of the
    // file's path.
    if (!QFileInfo(page.toLocalFile()).isFile()) {
        win::MessageBox(win::Cp1252Text("The help file " + win::FsPath::FromQt(page.toLocalFile()).Stored() +
                                        " could not be found."),
                        "Error", win::MbButtons::Ok, win::MbIcon::Error);
        return;
    }
    // Started detached, so the editor does not wait for the browser; whether the start succeeded
    // is not checked.
    QProcess::startDetached(QStringLiteral("xdg-open"),
                            {HelpPageUrl(helpFile, keyword).toString(QUrl::FullyEncoded)});
}

}  // namespace tessaro
