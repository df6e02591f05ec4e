#include "platform/fs_path.h"

#include <QString>

#include "platform/cp1252.h"
#include "platform/paths.h"

namespace win {

FsPath FsPath::FromStored(std::string_view stored) { return FsPath(Cp1252ToUtf8(stored)); }

FsPath FsPath::FromQt(const QString& path) { return FsPath(path.toStdString()); }

std::string FsPath::Stored() const { return OsToCp1252(os_); }

QString FsPath::Shown() const { return QString::fromStdString(os_); }

FsPath FsPath::Join(std::string_view name) const { return FsPath(JoinPath(os_, std::string(name))); }

}  // namespace win
