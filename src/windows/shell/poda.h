#pragma once
// "Nastavitev ": the company's name, addresses, registration data, rounding and folders, in the
// settings record, each written as the user leaves its field. Modal, maximised and on top; the
// start-up opens it when the company has no name yet.
#include <QDialog>
#include <memory>

namespace zop {
class Prompter;
}
namespace zop::books {
class Station;
}
namespace zop::store {
class Installation;
}

namespace zop::windows::shell {

class PodaFields;

class Poda : public QDialog {
public:
    // From the menu: the installation's PODA.DBF.
    explicit Poda(books::Station& station, QWidget* parent = nullptr);
    // At start-up, before the data folder and the databases are open: the PODA.DBF it found.
    Poda(const store::Installation& installation, Prompter& prompter, const QString& podaFile,
         QWidget* parent = nullptr);
    ~Poda() override;

protected:
    void reject() override;

private:
    void build();

    std::unique_ptr<PodaFields> fields_;
};

} // namespace zop::windows::shell
