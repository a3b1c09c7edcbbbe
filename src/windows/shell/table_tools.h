#pragma once
// "Spremeni tabelo" and "Spremeni strukturo": both take a .dbf, or a .dbc and then one of its
// tables. The first edits the rows in place, each change written at once; the second changes the
// columns, all at once, after asking before anything would be lost.
#include "books/console/structure.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QTableView;
class QTableWidget;
class QVBoxLayout;

namespace zop::books {
class Station;
}
namespace zop::books::console {
class TableFile;
}

namespace zop::windows::shell {

class RowsModel;

// The part both tools share: the file, and for a .dbc the list of its tables.
class TableTool : public QWidget {
public:
    TableTool(books::Station& station, const QString& path, const QString& caption, QWidget* parent);
    ~TableTool() override;

    QComboBox* tables() const { return tables_; } // null for a .dbf
    books::console::TableFile* file() const { return file_.get(); }
    void choose(const QString& table); // as picking it from the list does

protected:
    virtual void shown() = 0; // a table has been opened: show it
    books::Station& station_;
    QLabel* status_;
    QVBoxLayout* body_;

private:
    void open(const QString& table);

    QString path_, caption_;
    QComboBox* tables_ = nullptr;
    std::unique_ptr<books::console::TableFile> file_;
};

class TableBrowser : public TableTool {
public:
    TableBrowser(books::Station& station, const QString& path, QWidget* parent = nullptr);
    QTableView* grid() const { return grid_; }

protected:
    void shown() override;

private:
    QTableView* grid_;
    RowsModel* model_ = nullptr;
};

class StructureEditor : public TableTool {
public:
    StructureEditor(books::Station& station, const QString& path, QWidget* parent = nullptr);
    QTableWidget* columns() const { return columns_; }
    void addColumn();
    void removeColumn();
    bool write(); // "Zapiši": true when the table was changed

protected:
    void shown() override;

private:
    std::vector<books::console::NewColumn> edited() const;
    void counted();
    QTableWidget* columns_;
};

// Asks for the table's file and opens the tool on it; null when the dialog was cancelled.
TableBrowser* openTableBrowser(books::Station& station, QWidget* parent = nullptr);
StructureEditor* openStructureEditor(books::Station& station, QWidget* parent = nullptr);

} // namespace zop::windows::shell
