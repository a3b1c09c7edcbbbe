#pragma once
// The two report-filter dialogs, "Izbira vnosa": arfilter (partners, articles, cost centres, users,
// document numbers, dates and groups, the order, detail or totals) and artifilter (articles and
// groups, the order). Each has a workspace of its own. Their buttons carry no action: a window
// built on them supplies it, and switches off the bounds and options its report cannot use.
#include "books/lookup.h"
#include "books/report_filter.h"
#include "books/station.h"

#include <QDialog>
#include <functional>
#include <memory>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace zop::store {
class Workspace;
}

namespace zop::ui {

class Lookup;
class OptionGroup;

// What both dialogs share: the workspace, the grid of bounds under "Do", the row of buttons.
class FilterDialog : public QDialog {
public:
    ~FilterDialog() override;
    books::Station& station() const { return station_; }
    store::Workspace& workspace() const { return *workspace_; }
    QPushButton* button(const QString& caption) const; // by its caption without '&'
    int order() const;                                 // the order option: 1, 2, 3

protected:
    FilterDialog(books::Station& station, const QString& name, QWidget* parent);
    // A bound's caption with its lower and upper control; the row it took.
    int addRange(const QString& caption, const std::function<QWidget*()>& from,
                 const std::function<QWidget*()>& to);
    enum Action { Pregled, Natisni, Graf };
    QPushButton* addButton(const QString& caption, Action action);
    // The run-wide partner and article bounds as a lookup control edits them.
    Lookup* sharedLookup(books::CodeList list, QString books::SharedBounds::*value, const QString& name);
    std::shared_ptr<store::Value> ownValue(); // a bound of this dialog, empty when it opens
    void finish(QWidget* options);            // the options beside the grid, the buttons below

    // Runs a button's action after the focused field has been left; a failure goes to ERRHAND.
    void act(Action action);
    virtual void pregled() {}
    virtual void natisni() {}
    virtual void graf() {}

    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

    QGridLayout* grid_;
    QHBoxLayout* buttons_;
    std::vector<QLabel*> captions_;
    std::vector<std::pair<QWidget*, QWidget*>> controls_;
    OptionGroup* order_ = nullptr;
    std::shared_ptr<store::Value> orderValue_;

private:
    books::Station& station_;
    std::unique_ptr<store::Workspace> workspace_;
    std::vector<Lookup*> shared_;
};

class ArFilter : public FilterDialog {
public:
    explicit ArFilter(books::Station& station, QWidget* parent = nullptr);

    // The filter of the bounds as they stand; a bound switched off takes no part.
    books::Filter izfilter() const;
    books::ArBounds bounds() const;
    bool totalsOnly() const; // "Kumulativno"

    // What a window built on the dialog switches off: the caption and both controls; the bound
    // stays empty.
    void switchOff(books::ArBounds::Kind kind);
    void switchOffOrder();
    void switchOffForm();
    // The order option's captions, which a window may change.
    void orderCaptions(const QStringList& captions);

private:
    struct Values;
    std::shared_ptr<Values> values_;
    OptionGroup* form_;
    bool use_[7] = {true, true, true, true, true, true, true};
};

class ArtiFilter : public FilterDialog {
public:
    explicit ArtiFilter(books::Station& station, QWidget* parent = nullptr);
    books::Filter izfilter() const;
    books::ArtiBounds bounds() const;

private:
    std::shared_ptr<store::Value> gr1_, gr2_;
};

} // namespace zop::ui
