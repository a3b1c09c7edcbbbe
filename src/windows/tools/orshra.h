#pragma once
// "Shranjevanje": the data folder into an archive named by the day, made by the archiver whose
// path the settings keep.
#include <QWidget>

class QLineEdit;

namespace zop::books {
class Station;
}

namespace zop::windows::tools {

class Orshra : public QWidget {
public:
    explicit Orshra(books::Station& station, QWidget* parent = nullptr);

    QLineEdit& archiver() const { return *archiver_; }
    QLineEdit& target() const { return *target_; }
    void findArchiver(); // "..." beside the archiver
    void chooseTarget(); // "..." beside the target folder
    void save();         // "Shrani"

private:
    void storeArchiver(const QString& path);

    books::Station& station_;
    QLineEdit* archiver_;
    QLineEdit* target_;
};

} // namespace zop::windows::tools
