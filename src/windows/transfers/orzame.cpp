/*
 * Replaces one article code by another through a CodeReplacement that the window holds from its
 * opening until its destruction. The constructor is private, so windows come from open(), which
 * turns a table in use into a message and a null result. zamenjaj() goes through refusal, question
 * and replacement in that order, and each way out before the end leaves the window open with both
 * codes in their boxes.
 */
#include "windows/transfers/orzame.h"

#include "books/station.h"
#include "books/transfers/code_replacement.h"
#include "core/errhand.h"
#include "ui/boxes.h"
#include "ui/notice.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zop::windows::transfers {

namespace bt = books::transfers;

namespace {

// A code box of 13 characters, taken as typed: no capitals made, no lookup. Enter moves on.
ui::TextBox* codeBox(const char* name) {
    auto value = std::make_shared<store::Value>(QString());
    auto* box = new ui::TextBox(ui::Binding::value(value, {QString::fromLatin1(name), Kind::Char, 13, 0}));
    return box;
}

} // namespace

Orzame* Orzame::open(books::Station& station) {
    try {
        // The CodeReplacement is made before the window's constructor runs, so when it throws, no
        // half-built window is left.
        return new Orzame(station, std::make_unique<bt::CodeReplacement>(station.connection()));
    } catch (const Error& e) {
        // Only a table in use is handled here; other errors go on to the caller.
        if (e.code() != ErrorCode::InUse) throw;
        station.prompter().error(e.message());
        return nullptr;
    }
}

Orzame::Orzame(books::Station& station, std::unique_ptr<bt::CodeReplacement> replacement)
    : station_(station)
    , replacement_(std::move(replacement))
    , old_(codeBox("stara_sifra"))
    , new_(codeBox("nova_sifra")) {
    setObjectName(QStringLiteral("orzame"));
    auto* go = new QPushButton(QStringLiteral("&Zamenjaj"));
    go->setObjectName(QStringLiteral("zamenjaj"));
    go->setAutoDefault(true); // Enter on the button presses it
    connect(go, &QPushButton::clicked, this, [this] { zamenjaj(); });

    auto* form = new QFormLayout;
    auto* oldLabel = new QLabel(QStringLiteral("Zamenjaj šifro"));
    auto* newLabel = new QLabel(QStringLiteral("s šifro"));
    oldLabel->setBuddy(old_);
    newLabel->setBuddy(new_);
    form->addRow(oldLabel, old_);
    form->addRow(newLabel, new_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(go);
    // The boxes, labels and button were made without a parent. Adding the nested layouts to this
    // one, which belongs to the window, makes them its children, and the window deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setTabOrder(old_, new_);
    setTabOrder(new_, go);
    setFocusProxy(old_);
}

// Defined here because unique_ptr needs the complete CodeReplacement to delete it, and the header
// only declares that class.
Orzame::~Orzame() = default;

void Orzame::zamenjaj() {
    Prompter& ask = station_.prompter();
    const QString from = old_->text(), to = new_->text();
    // Codes that cannot be used are turned down before the question, so the user is not asked to
    // confirm a replacement that would not happen.
    if (QString no = replacement_->refusal(from, to); !no.isEmpty()) {
        ask.error(no);
        return;
    }
    if (!ask.yes(QStringLiteral("Pozor"), QStringLiteral("Res želiš zamenjati? Razveljavitev ni možna.")))
        return;
    bt::CodeReplacement::Replaced done;
    try {
        done = replacement_->replace(from, to);
    } catch (const Error& e) {
        ERRHAND(ask, e);
        return;
    }
    // replace() can still refuse codes that refusal() let through; its reason is then in
    // done.refused.
    if (!done) {
        ask.error(done.refused);
        return;
    }
    // The notice is given this window's parent, because the window itself closes right after.
    ui::showNotice(parentWidget(),
                   QStringLiteral("Šifra %1 je zamenjana s šifro %2 v %3 vrsticah dokumentov. "
                                  "Zaloga obeh šifer se sešteje z Obnovo skladišča.")
                       .arg(from.trimmed(), to.trimmed())
                       .arg(done.lines));
    close();
}

} // namespace zop::windows::transfers
