/*
 * Shows tray icons through Qt's tray class and turns their clicks back into the notices TTaskIcon
 * expects. Each TTaskIcon builds a TrayIconData record and asks its host (QtTrayHost unless
 * another is given) to add, change or remove it. QtTrayHost keeps one QSystemTrayIcon per pair of
 * owner and id in a single map shared by every caller. TTaskIcon keeps in shown_ the record the
 * host last accepted, so removal goes by what the host actually holds.
 */
#include "widgets/task_icon.h"

#include <QCursor>
#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <map>
#include <memory>

#include "platform/cp1252.h"

namespace tessaro {
namespace {

struct ShownIcon {
    std::unique_ptr<QSystemTrayIcon> icon;
};

using IconKey = std::pair<const TTaskIcon*, int>;

// A function-local static, so every host uses the same map, built on first use.
std::map<IconKey, ShownIcon>& Icons() {
    static std::map<IconKey, ShownIcon> icons;
    return icons;
}

// A change of picture and a change of tip each come here with both: only what differs is
// handed on, so that each is drawn once.
void Apply(QSystemTrayIcon& tray, const TrayIconData& data) {
    if (tray.icon().cacheKey() != data.icon.cacheKey()) tray.setIcon(data.icon);
    const QString tip = win::ToQt(data.tip);
    if (tray.toolTip() != tip) tray.setToolTip(tip);
}

std::intptr_t NoticeFor(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Trigger: return kTrayLeftButtonUp;
        case QSystemTrayIcon::DoubleClick: return kTrayLeftDoubleClick;
        case QSystemTrayIcon::Context: return kTrayRightButtonUp;
        // Any other reason (a middle click, say) becomes 0, which TrayCallback ignores.
        default: return 0;
    }
}

}  // namespace

QtTrayHost& QtTrayHost::Instance() {
    static QtTrayHost host;
    return host;
}

bool QtTrayHost::Add(const TrayIconData& data) {
    // Without a GUI application no tray icon can exist: Add fails and the caller stays inactive.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    const IconKey key{data.window, data.id};
    // A second icon for the same owner and id is refused, not swapped in.
    if (Icons().count(key)) return false;
    auto tray = std::make_unique<QSystemTrayIcon>();
    Apply(*tray, data);
    TTaskIcon* target = const_cast<TTaskIcon*>(data.window);
    const int id = data.id;
    // The connection dies with target, and the lambda keeps the id from the time of adding, which
    // TrayCallback checks against id_; this is why SetTaskIconID adds the icon again.
    QObject::connect(tray.get(), &QSystemTrayIcon::activated, target,
                     [target, id](QSystemTrayIcon::ActivationReason reason) {
                         target->TrayCallback(id, NoticeFor(reason));
                     });
    tray->show();
    Icons()[key].icon = std::move(tray);
    return true;
}

bool QtTrayHost::Modify(const TrayIconData& data) {
    auto it = Icons().find({data.window, data.id});
    if (it == Icons().end()) return false;
    Apply(*it->second.icon, data);
    return true;
}

// A map erases 0 or 1 entries, and the unique_ptr takes the icon away as it goes.
bool QtTrayHost::Delete(const TrayIconData& data) { return Icons().erase({data.window, data.id}) == 1; }

QSystemTrayIcon* QtTrayHost::Find(const TTaskIcon* window, int id) const {
    auto it = Icons().find({window, id});
    return it == Icons().end() ? nullptr : it->second.icon.get();
}

std::size_t QtTrayHost::size() const { return Icons().size(); }

TTaskIcon::TTaskIcon(QObject* owner, TrayHost* host)
    : QObject(owner), host_(host ? *host : QtTrayHost::Instance()) {}

TTaskIcon::~TTaskIcon() {
    if (active_) host_.Delete(shown_);
}

TrayIconData TTaskIcon::Record() const {
    TrayIconData d;
    d.window = this;
    d.id = id_;
    d.icon = icon_;
    // A 100-character tip is shown as its first 63 characters.
    d.tip = std::string(toolTip_.view().substr(0, 63));  // room for the area's final zero
    return d;
}

void TTaskIcon::SetActive(bool active) {
    if (active == active_) return;
    if (active) {
        TrayIconData d = Record();
        if (host_.Add(d)) {
            shown_ = std::move(d);
            active_ = true;
        }
    } else if (host_.Delete(shown_)) {
        active_ = false;
    }
}

void TTaskIcon::SetIcon(const QIcon& icon) {
    if (icon.cacheKey() == icon_.cacheKey()) return;
    icon_ = icon;
    // shown_ changes only when the host accepted the change, so it keeps matching what is
    // displayed.
    if (active_ && host_.Modify(Record())) shown_ = Record();
}

void TTaskIcon::SetToolTip(std::string_view tip) {
    const ShortString<64> cut(tip);
    if (cut == toolTip_) return;
    toolTip_ = cut;
    if (active_ && host_.Modify(Record())) shown_ = Record();
}

void TTaskIcon::SetTaskIconID(int id) {
    if (id == id_) return;
    id_ = id;
    if (!active_) return;
    // The area knows the icon by its old id: take it away under that id and show it again
    // under the new one, instead of leaving an icon nobody can reach or remove.
    host_.Delete(shown_);
    TrayIconData d = Record();
    if (host_.Add(d)) {
        shown_ = std::move(d);
    } else {
        active_ = false;
    }
}

void TTaskIcon::TrayCallback(std::intptr_t wParam, std::intptr_t lParam) {
    // A notice for another id, or a negative one, is ignored.
    if (wParam < 0 || wParam != id_) return;
    switch (lParam) {
        case kTrayLeftButtonUp:
            if (OnClick) OnClick(this);
            break;
        case kTrayLeftDoubleClick:
            if (OnDblClick) OnDblClick(this);
            break;
        case kTrayRightButtonUp:
            if (OnRightClick) {
                // The cursor is read when the notice is handled, not at the moment of the click.
                const QPoint at = QCursor::pos();
                OnRightClick(this, Qt::RightButton, Qt::NoModifier, at.x(), at.y());
            }
            break;
        default: break;
    }
}

}  // namespace tessaro
