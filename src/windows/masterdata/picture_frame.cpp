/*
 * Lets the clerk choose a picture file and shows one scaled into a fixed square frame, passing
 * left clicks on to whatever function the owner has set.
 */
#include "windows/masterdata/picture_frame.h"

#include "core/prompt.h"

#include <QDir>
#include <QImageReader>
#include <QMouseEvent>
#include <QPixmap>

namespace zop::windows::masterdata {

QString choosePictureFile(Prompter& prompter, const QString& dataFolder) {
    Prompt p;
    p.kind = Prompt::OpenFile;
    p.title = QStringLiteral("Poišči sliko");
    p.filter = QStringLiteral("Slike (*.jpg *.gif *.png *.JPG *.GIF *.PNG)");
    p.start = dataFolder;
    const Reply r = prompter.ask(p);
    if (!r || r.value.isEmpty()) return {};
    // With the data folder /data, /data/SLIKE/a.jpg becomes SLIKE\a.jpg; a file outside it,
    // /pics/a.jpg, becomes ..\pics\a.jpg.
    QString path = QDir(dataFolder).relativeFilePath(r.value);
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return path;
}

PictureFrame::PictureFrame(int side, const QString& tip, QWidget* parent)
    : QLabel(parent)
    , side_(side) {
    // Two pixels more on each side for the border: a side of 100 gives 104.
    setFixedSize(side + 4, side + 4);
    setFrameShape(QFrame::Box);
    setAlignment(Qt::AlignCenter);
    setToolTip(tip);
    setCursor(Qt::PointingHandCursor);
}

void PictureFrame::showFile(const QString& path) {
    QImage image;
    if (!path.isEmpty()) {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        image = reader.read(); // null when missing or unreadable
    }
    // A 400 x 200 picture in a side of 100 is shown as 100 x 50.
    shows_ = !image.isNull();
    if (shows_)
        setPixmap(
            QPixmap::fromImage(image.scaled(side_, side_, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    else
        clear();
}

void PictureFrame::mousePressEvent(QMouseEvent* e) {
    // Calling an empty std::function would throw, so an unset onClick falls through to QLabel.
    if (e->button() == Qt::LeftButton && onClick) return onClick();
    QLabel::mousePressEvent(e);
}

} // namespace zop::windows::masterdata
