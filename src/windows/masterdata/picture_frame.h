#pragma once
// A picture of an article in a frame of its own size. A file that is missing or cannot be read
// leaves the frame empty; a click asks the window for another picture, in either state.
#include <QLabel>
#include <functional>

namespace zop::windows::masterdata {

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
