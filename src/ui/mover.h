#pragma once
// mpmover, the two-list chooser: a source list and a chosen list with four move buttons, a double
// click that moves one item, Shift+A and Shift+? that select a whole list, and dragging from one
// list onto the other. The chosen list keeps its items in the order they arrived.
#include <QWidget>
#include <optional>

class QListWidget;
class QPushButton;

namespace zop::ui {

class Mpmover : public QWidget {
public:
    explicit Mpmover(QWidget* parent = nullptr);

    QListWidget& lstSource() const { return *source_; }
    QListWidget& lstSelected() const { return *selected_; }
    QPushButton& button(const QString& caption) const; // ">", ">>", "<", "<<"

    // Where the mouse button last went down in either list, in that list's coordinates.
    int mousex = 0, mousey = 0;
    // Pixels the pointer must travel with the button held before a drag starts.
    int dragthreshold = 8;
    // Pictures while dragging over a place that takes or refuses the drop; empty: the program's own.
    QString candropicon, nodropicon;

    void selectall(QListWidget& list);
    // Where the items stand in both lists, now and after every move (numbers: at the right edge).
    void alignItems(Qt::Alignment alignment);
    // What a window does when it shows the page: both lists emptied, the source filled.
    void fill(const QStringList& items);
    QStringList chosen() const; // the chosen list's items, in order

    void addSelected();    // ">"
    void addAll();         // ">>"
    void removeSelected(); // "<"
    void removeAll();      // "<<"

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void move(QListWidget& from, QListWidget& to, bool all);
    void append(QListWidget& list, const QStringList& items);
    QListWidget* listOf(QObject* watched) const;
    QListWidget* listAt(const QPointF& global) const;
    void showDragCursor(const QPointF& global);
    void endDrag();

    QListWidget* source_;
    QListWidget* selected_;
    QListWidget* dragFrom_ = nullptr;
    bool dragging_ = false;
    bool cursorShown_ = false;
    std::optional<Qt::Alignment> alignment_;
};

} // namespace zop::ui
