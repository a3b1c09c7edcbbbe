#pragma once
// A picture of an article in a frame of its own size. A file that is missing or cannot be read
// leaves the frame empty; a click asks the window for another picture, in either state.
#include <QLabel>
#include <functional>

namespace zop {
class Prompter;
}

namespace zop::windows::masterdata {

// "Poišči sliko": an article's picture chosen in the file dialog, its path as the article keeps it
// (relative to the data folder, with backslashes, as the fixed names "SLIKE\..." and the suite's
// other programs write it); empty when the dialog was cancelled.
QString choosePictureFile(Prompter& prompter, const QString& dataFolder);

class PictureFrame : public QLabel {
public:
    PictureFrame(int side, const QString& tip, QWidget* parent = nullptr);
    void showFile(const QString& path); // empty: no picture
    bool showsPicture() const { return shows_; }
    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    int side_;
    bool shows_ = false;
};

} // namespace zop::windows::masterdata
