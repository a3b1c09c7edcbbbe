/*
 * Asks for a user and a password and answers whether that user may grant a return. grants() runs
 * the dialog and hands back the flag set in confirm(); closing it another way leaves the flag
 * false. The boxes work on two shared values, one for the code and one for the password, so they
 * must be committed before confirm() reads them.
 */
#include "windows/retail/malo_minus.h"

#include "ui/boxes.h"
#include "ui/list_box.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zop::windows::retail {

namespace {

ui::Binding shown(const std::shared_ptr<store::Value>& v, const char* column, int width) {
    return ui::Binding::value(v, {QString::fromLatin1(column), Kind::Char, width, 0});
}

} // namespace

MaloMinus::MaloMinus(books::Station& station, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
    , station_(station)
    , users_(books::login::users(station))
    , code_(std::make_shared<store::Value>(QString()))
    , typed_(std::make_shared<store::Value>(QString())) {
    setObjectName(QStringLiteral("malo_minus"));
    setWindowTitle(QStringLiteral("Vnos Uporabnika"));
    setModal(true);

    list_ = new ui::ListBox(shown(code_, "sif_up", 4));
    std::vector<ui::ListBox::Item> items;
    for (const auto& u : users_)
        items.push_back({u.code, {u.code, u.name}});
    list_->items(std::move(items));
    // An empty user list gets index -1, no choice; otherwise the first user is chosen. The change
    // signal is connected only further down, so the choice is committed by hand here.
    list_->setCurrentIndex(users_.empty() ? -1 : 0);
    list_->commit();
    list_->setStatusTip(QStringLiteral("Šifra uporabnika"));
    auto* name = new QLineEdit;
    name->setObjectName(QStringLiteral("naz_up"));
    name->setReadOnly(true);
    name->setFocusPolicy(Qt::NoFocus);
    name->setStatusTip(QStringLiteral("Naziv uporabnika"));
    name_ = name;
    auto* password = new ui::TextBox(shown(typed_, "ges_up", 10));
    password->upperCase().password();
    password->setStatusTip(QStringLiteral("Geslo uporabnika"));
    // Another user means another password: the typed one is emptied and reloaded, so that it is
    // not checked against the newly chosen code.
    connect(list_, &QComboBox::currentIndexChanged, this, [this, password] {
        list_->commit();
        *typed_ = QString();
        password->load();
        showName();
    });

    auto* ok = new QPushButton(QStringLiteral("V redu"));
    ok->setObjectName(QStringLiteral("ok"));
    ok->setStatusTip(QStringLiteral("Potrdi"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Prekliči"));
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setStatusTip(QStringLiteral("Prekini"));
    connect(ok, &QPushButton::clicked, this, &MaloMinus::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Šifra "), list_);
    form->addRow(QStringLiteral("Naziv"), name);
    form->addRow(QStringLiteral("Geslo"), password);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addLayout(buttons);
    setTabOrder(list_, password);
    setTabOrder(password, ok);
    setTabOrder(ok, cancel);
    showName();
    // A user is already chosen, so typing can start at the password.
    password->setFocus(Qt::OtherFocusReason);
    // Wide enough for its whole title beside the window manager's buttons, whose font is larger.
    setMinimumWidth(std::max(sizeHint().width(), fontMetrics().horizontalAdvance(windowTitle()) * 2 + 120));
}

// Looks the chosen code up in the users taken at construction. No match leaves the name empty; of
// two entries with one code the later name shows.
void MaloMinus::showName() {
    const QString code = list_->value();
    QString name;
    for (const auto& u : users_)
        if (u.code == code) name = u.name;
    static_cast<QLineEdit*>(name_)->setText(name);
}

// Both boxes are committed first, because "V redu" can be reached by Enter while the password box
// still has the cursor.
void MaloMinus::confirm() {
    list_->commit();
    if (auto* box = findChild<ui::TextBox*>(QStringLiteral("ges_up"))) box->commit();
    const QString* code = std::get_if<QString>(code_.get());
    const QString* typed = std::get_if<QString>(typed_.get());
    std::optional<books::User> user =
        code && typed ? books::login::check(station_, *code, *typed) : std::nullopt;
    // Exactly level 3 grants: a correct password of a level 2 or level 4 user is refused like a
    // wrong one.
    granted_ = user && user->level == 3;
    // The dialog closes on a refusal too, so the result of exec() says nothing; callers read
    // granted().
    accept();
}

bool MaloMinus::grants(books::Station& station, QWidget* parent) {
    MaloMinus dialog(station, parent);
    // Active at once, so that the password typed straight after the quantity lands in its box.
    dialog.open();
    QApplication::setActiveWindow(&dialog);
    if (auto* box = dialog.findChild<ui::TextBox*>(QStringLiteral("ges_up")))
        box->setFocus(Qt::ActiveWindowFocusReason);
    // open() returns at once; this call is the one that waits for the answer.
    dialog.exec();
    return dialog.granted();
}

} // namespace zop::windows::retail
