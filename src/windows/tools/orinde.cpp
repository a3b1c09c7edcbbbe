#include "windows/tools/orinde.h"

#include "books/station.h"
#include "books/tools/reindex.h"
#include "core/errhand.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zop::windows::tools {

using books::tools::InUse;

Orinde::Orinde(books::Station& station, QWidget* parent)
    : QWidget(parent)
    , station_(station)
    , bar_(new QProgressBar(this))
    , go_(new QPushButton(QStringLiteral("Indeksiranje"), this)) {
    setObjectName(QStringLiteral("orinde"));
    setWindowTitle(QStringLiteral("Indeksiranje"));
    bar_->setObjectName(QStringLiteral("napredek"));
    bar_->setMinimumWidth(360);
    bar_->setValue(0);
    go_->setObjectName(QStringLiteral("indeksiranje"));
    go_->setAutoDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar_);
    layout->addWidget(go_, 0, Qt::AlignHCenter);
    connect(go_, &QPushButton::clicked, this, &Orinde::run);
    setFocusProxy(go_); // the child window gives its focus to the one button
}

void Orinde::run() {
    Prompter& p = station_.prompter();
    p.message(QStringLiteral("Napaka!"), QStringLiteral("Zapri vsa okna, nato lahko nadaljuješ"));
    go_->setEnabled(false);
    QElapsedTimer painted;
    painted.start();
    books::tools::ReindexCalls calls;
    calls.inUse = [&p](const QString& table) {
        switch (p.message(QStringLiteral("Napaka pri odpiranju ") + table,
                          QStringLiteral("Zapri vsa okna in poskusi znova."), Buttons::AbortRetryIgnore,
                          Answer::Abort, Icon::Stop)) {
        case Answer::Retry:
            return InUse::Retry;
        case Answer::Ignore:
            return InUse::Ignore;
        default:
            return InUse::Abort;
        }
    };
    calls.progress = [&](int done, int total) {
        bar_->setRange(0, total);
        bar_->setValue(done);
        if (painted.elapsed() < 50) return;
        painted.restart();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    calls.failed = [&p](const Error& e) { ERRHAND(p, e); };
    try {
        books::tools::reindex(station_.connection(), calls);
    } catch (const Error& e) {
        ERRHAND(p, e);
    }
    close();
}

} // namespace zop::windows::tools
