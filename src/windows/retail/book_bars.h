#pragma once
// The two bars of a book while it is built: the stage it is at, and the position within the table
// that stage reads. The windows stay painted meanwhile.
#include "books/retail/book_progress.h"

#include <QElapsedTimer>
#include <QWidget>

class QProgressBar;

namespace zop::windows::retail {

class BookBars : public QWidget {
public:
    BookBars(int stages, QWidget* parent);
    books::retail::BookProgress progress();

private:
    void paintNow(bool now);

    QProgressBar* stage_;
    QProgressBar* position_;
    QElapsedTimer sincePaint_;
};

} // namespace zop::windows::retail
