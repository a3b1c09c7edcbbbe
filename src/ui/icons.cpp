#include "ui/icons.h"

#include <QFile>

// The pictures are built into a static library: nothing would pull them into the program unless
// they are registered by hand.
static void registerIcons() {
    static const bool done = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    (void)done;
}

namespace zop::ui {

QIcon icon(const QString& name) {
    registerIcons();
    QString path = QStringLiteral(":/icons/") + name + QStringLiteral(".svg");
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

} // namespace zop::ui
