/*
 * Maintains the login users and keeps the password box apart from the stored column. The box reads
 * and writes typed_, and its setter puts only the hash into the row. refresh(), new_() and uredi()
 * clear typed_ so that one user's text does not carry over to another.
 */
#include "windows/masterdata/users.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "core/password.h"
#include "store/cursor.h"
#include "ui/boxes.h"
#include "ui/list_box.h"

namespace zop::windows::masterdata {

namespace col = zop::col;
using ui::Binding;

namespace {

// Shared by the binding, the input limit and the box's width, which must agree.
constexpr int passwordLength = 10;

// The first string of each item is the value kept in sto_up, the rest are what the list shows.
// There is no level 4.
std::vector<ui::ListBox::Item> levels() {
    return {{QStringLiteral("1"), {QStringLiteral("Prodajalec"), QStringLiteral("1")}},
            {QStringLiteral("2"), {QStringLiteral("Fakturist"), QStringLiteral("2")}},
            {QStringLiteral("3"), {QStringLiteral("Poslovodja"), QStringLiteral("3")}},
            {QStringLiteral("5"), {QStringLiteral("Administrator"), QStringLiteral("5")}}};
}

} // namespace

Siupor::Siupor(books::Station& station)
    : CodeListWindow(station, QStringLiteral("siupor"), tables::upor, QStringLiteral("sif_up"))
    , typed_(std::make_shared<QString>()) {
    auto& code = text(QStringLiteral("Šifra uporabnika"), col::sif_up).upperCase().selectOnEntry();
    text(QStringLiteral("Naziv uporabnika"), col::naz_up).upperCase().selectOnEntry();
    // The box shows only what is typed now; leaving it puts the hash of that into the held row.
    store::Cursor* users = &rows();
    // The lambdas hold their own shared pointer, so the text lives as long as the binding does.
    auto typed = typed_;
    Binding password = Binding::of(
        {QStringLiteral("ges_up"), Kind::Char, passwordLength, 0}, [users] { return !users->atEnd(); },
        [typed] { return store::Value(*typed); },
        [users, typed](store::Value v) {
            const QString now = std::get<QString>(v);
            // Leaving the box with "ABC" hashes it once; leaving it again unchanged does nothing,
            // and emptying it keeps the hash already set.
            if (users->atEnd() || now.isEmpty() || now == *typed) return;
            *typed = now;
            users->set(col::ges_up, hashPassword(now));
        });
    password_ = &field<ui::TextBox>(password);
    password_->upperCase().password();
    password_->setMaxLength(passwordLength);
    password_->setFixedWidth(ui::widthFor(password_, passwordLength + 1));
    entry(QStringLiteral("Geslo uporabnika"), *password_);
    auto& level = field<ui::ListBox>(Binding::column(rows(), col::sto_up));
    level.items(levels());
    entry(QStringLiteral("Stopnja priviligiranosti"), level);
    requireKey(code, QStringLiteral("Šifra uporabnika je obvezen podatek"));
    reviewWith({{"Sif_up", col::sif_up}, {"Naz_up", col::naz_up}, {"Sto_up", col::sto_up}});
    printsWith(QStringLiteral("UPOR"), QStringLiteral("naz_up"));
    askForLayoutAs(QStringLiteral("Poročilo"));
    opened();
    setWindowTitle(QString());
}

void Siupor::refresh() {
    // A refresh in the middle of an edit must not lose the typed text.
    if (!editing()) typed_->clear();
    CodeListWindow::refresh();
}

void Siupor::new_() {
    // Cleared first: if the same password were typed for a second user, the setter would take it
    // as unchanged and the new row would keep the hash of an empty one.
    typed_->clear();
    CodeListWindow::new_();
}

void Siupor::uredi() {
    typed_->clear();
    CodeListWindow::uredi();
}

// A user added without a password logs in with an empty one.
void Siupor::fillNew(store::Row& row) {
    // The setter ignores empty text, so this hash has to be placed here.
    row.set(col::ges_up, hashPassword(QString()));
}

} // namespace zop::windows::masterdata
