#pragma once
// "Zamenjaj": one article code replaced by another in the article list and every document line that
// moves stock. The article list is the window's alone while it is open.
#include <QWidget>
#include <memory>

class QLineEdit;

namespace zop::books {
class Station;
namespace transfers {
class CodeReplacement;
}
} // namespace zop::books

namespace zop::windows::transfers {

class Orzame : public QWidget {
public:
    // Null, after saying which table is in use, when the article list cannot be had.
    static Orzame* open(books::Station& station);
    ~Orzame() override;

    QLineEdit& oldCode() const { return *old_; }
    QLineEdit& newCode() const { return *new_; }
    void zamenjaj(); // the button: the question, then the replacement, which closes the window

private:
    Orzame(books::Station& station, std::unique_ptr<books::transfers::CodeReplacement> replacement);

    books::Station& station_;
    std::unique_ptr<books::transfers::CodeReplacement> replacement_;
    QLineEdit* old_;
    QLineEdit* new_;
};

} // namespace zop::windows::transfers
