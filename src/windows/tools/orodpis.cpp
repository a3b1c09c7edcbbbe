#include "windows/tools/orodpis.h"

#include "books/station.h"
#include "books/tools/write_off.h"
#include "core/errhand.h"
#include "ui/mover.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zop::windows::tools {

Orodpis::Orodpis(books::Station& station, QWidget* parent)
    : QDialog(parent)
    , station_(station)
    , mover_(new ui::Mpmover(this)) {
    setObjectName(QStringLiteral("orodpis"));
    setWindowTitle(QStringLiteral("Odpisovanje"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no close box
    QStringList items;
    for (std::int64_t n : books::tools::notesToWriteOff(station.connection()))
        items << QString::number(n).rightJustified(10);
    mover_->fill(items);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mover_->lstSource().setFont(fixed);
    mover_->lstSelected().setFont(fixed);

    auto* go = new QPushButton(QStringLiteral("Odpiši"), this);
    auto* cancel = new QPushButton(QStringLiteral("Prekini"), this);
    go->setObjectName(QStringLiteral("odpisi"));
    cancel->setObjectName(QStringLiteral("prekini"));
    for (QPushButton* b : {go, cancel})
        b->setAutoDefault(false);
    connect(go, &QPushButton::clicked, this, &Orodpis::writeOff);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(go);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mover_);
    layout->addLayout(buttons);
}

void Orodpis::writeOff() {
    std::vector<std::int64_t> chosen;
    for (const QString& item : mover_->chosen())
        chosen.push_back(item.trimmed().toLongLong());
    if (chosen.empty()) return;
    try {
        const books::tools::WriteOff done = books::tools::writeOff(station_.connection(), chosen);
        if (!done.done) {
            station_.prompter().message(QStringLiteral("Napaka!"),
                                        QStringLiteral("Dobavnica št. ") +
                                            QString::number(done.refused).rightJustified(10));
        }
    } catch (const Error& e) {
        ERRHAND(station_.prompter(), e);
        return;
    }
    accept();
}

} // namespace zop::windows::tools
