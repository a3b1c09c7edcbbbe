/*
 * Lets a user be picked from a list and checks the typed password once. The row number in the list
 * ties everything together: it selects the name on show and the code that is checked against the
 * password. The dialog's result tells the caller how it ended, and the station knows the user
 * before an accepted dialog closes.
 */
#include "app/login.h"

#include "ui/boxes.h"
#include "ui/list_box.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zop::app {

namespace {

std::shared_ptr<store::Value> text() {
    return std::make_shared<store::Value>(QString());
}

ui::Binding shown(const std::shared_ptr<store::Value>& v, const char* column, int width) {
    return ui::Binding::value(v, {QString::fromLatin1(column), Kind::Char, width, 0});
}

} // namespace

Login::Login(books::Station& station, std::vector<books::login::Listed> users, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
    , station_(station)
    , users_(std::move(users))
    , code_(text())
    , typed_(text()) {
    setObjectName(QStringLiteral("login"));
    setWindowTitle(QStringLiteral("Vnos Uporabnika"));
    setModal(true);

    list_ = new ui::ListBox(shown(code_, "sif_up", 4));
    // Row i must stand for users_[i]: showName and confirm look the user up by row number, so
    // neither list may be reordered alone.
    std::vector<ui::ListBox::Item> items;
    for (const auto& u : users_)
        items.push_back({u.code, {u.code, u.name}});
    list_->items(std::move(items));
    list_->setCurrentIndex(users_.empty() ? -1 : 0); // untouched, the list stands on the lowest code
    list_->setStatusTip(QStringLiteral("Šifra uporabnika"));
    // Shown, not edited, and as easy to read as the fields around it.
    nameBox_ = new QLineEdit;
    nameBox_->setObjectName(QStringLiteral("naz_up"));
    nameBox_->setReadOnly(true);
    nameBox_->setFocusPolicy(Qt::NoFocus);
    QPalette shownOnly = nameBox_->palette();
    // The field takes the window's background colour, so it doesn't look like one to type in.
    shownOnly.setColor(QPalette::Base, shownOnly.color(QPalette::Window));
    nameBox_->setPalette(shownOnly);
    nameBox_->setStatusTip(QStringLiteral("Naziv uporabnika"));
    password_ = new ui::TextBox(shown(typed_, "ges_up", 30));
    password_->upperCase().password();
    password_->setStatusTip(QStringLiteral("Geslo uporabnika"));

    // Plain buttons: a button box would accept the dialog on its own after a refused password.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("V redu"));
    buttons->addWidget(ok);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setStatusTip(QStringLiteral("Potrdi"));
    // Enter in the password field presses this button.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Prekliči"));
    buttons->addWidget(cancel);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setStatusTip(QStringLiteral("Prekini"));
    connect(ok, &QPushButton::clicked, this, &Login::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Šifra "), list_);
    form->addRow(QStringLiteral("Naziv"), nameBox_);
    form->addRow(QStringLiteral("Geslo"), password_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addLayout(buttons);
    setTabOrder(list_, password_);
    setTabOrder(password_, ok);
    setTabOrder(ok, cancel);

    connect(list_, &QComboBox::currentIndexChanged, this, &Login::showName);
    // The row was set before the signal was connected, so the first name has to be filled in by
    // hand.
    showName();
    list_->setFocus();
}

void Login::showName() {
    // With no users the row is -1, and the name is left empty.
    int i = list_->currentIndex();
    nameBox_->setText(i >= 0 && i < int(users_.size()) ? users_[size_t(i)].name : QString());
}

void Login::confirm() {
    int i = list_->currentIndex();
    std::optional<books::User> user;
    if (i >= 0 && i < int(users_.size()))
        user = books::login::check(station_, users_[size_t(i)].code, password_->text());
    // An empty list ends here as well: no row means no check, so user stays unset. Refused is 2,
    // distinct from the 0 of a cancelled dialog.
    if (!user) return done(Refused); // no second try
    station_.logIn(*user);
    accept();
}

} // namespace zop::app
