/*
 * Looks a picture up in the built-in resources before making an icon of it.
 */
#include "ui/icons.h"

#include <QFile>

namespace zop::ui {

QIcon icon(const QString& name) {
    QString path = QStringLiteral(":/icons/") + name + QStringLiteral(".svg");
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

} // namespace zop::ui
