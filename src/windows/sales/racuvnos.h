#pragma once
// The picker of uninvoiced delivery notes: the customer's, or with "Vse dobavnice" everyone's.
// "Potrdi" or a double click writes the invoice's number into the note at once, from a workspace
// of its own, so that every other station's picker stops offering it.
#include <QDialog>
#include <memory>

class QPushButton;
class QRadioButton;

namespace zop::books {
class Station;
}
namespace zop::store {
class Cursor;
class Workspace;
} // namespace zop::store
namespace zop::ui {
class Grid;
}

namespace zop::windows::sales {

class Racuvnos : public QDialog {
public:
    Racuvnos(books::Station& station, const QString& customer, std::int64_t invoice,
             QWidget* parent = nullptr);
    ~Racuvnos() override;

    ui::Grid& list() const { return *list_; }
    QRadioButton& customersNotes() const { return *customer_; }
    QRadioButton& everyNote() const { return *every_; }
    // Whether a note was attached.
    bool run();
    void potrdi();

private:
    void fill();

    books::Station& station_;
    QString customer_code_;
    std::int64_t invoice_;
    std::unique_ptr<store::Workspace> ws_;
    store::Cursor* notes_;
    ui::Grid* list_;
    QRadioButton* customer_;
    QRadioButton* every_;
    bool attached_ = false;
};

} // namespace zop::windows::sales
