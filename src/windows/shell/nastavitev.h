#pragma once
// "Nastavitev": the ledger accounts and switches of the hand-overs, the folders of the sibling
// programs and of the code lists, the till's devices, the mode of trade and the till's switches,
// in the settings record, each written as the user leaves its control. Modeless.
#include <QWidget>
#include <memory>

namespace zop::books {
class Station;
}
namespace zop::store {
class Workspace;
}

namespace zop::windows::shell {

class PodaFields;

class Nastavitev : public QWidget {
public:
    explicit Nastavitev(books::Station& station, QWidget* parent = nullptr);
    ~Nastavitev() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QWidget* accounts(const QString& title, const QString& stem, const QStringList& captions);
    QWidget* folders();
    QWidget* till();
    QWidget* folder(const QString& column);
    void chooseFolder(const QString& column);
    void choosePrinter();

    books::Station& station_;
    std::unique_ptr<store::Workspace> workspace_; // the chart of accounts, for the account lookups
    std::unique_ptr<PodaFields> fields_;
};

} // namespace zop::windows::shell
