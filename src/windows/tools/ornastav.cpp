#include "windows/tools/ornastav.h"

#include "books/station.h"
#include "core/errhand.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace zop::windows::tools {

Ornastav::Ornastav(books::Station& station, QWidget* parent)
    : QDialog(parent)
    , station_(station)
    , counters_(books::tools::readCounters(station.connection()))
    , types_(new QComboBox(this))
    , number_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("ornastav"));
    setWindowTitle(QStringLiteral("Nastavitev Številk Dokumentov"));
    types_->setObjectName(QStringLiteral("sif_tip"));
    number_->setObjectName(QStringLiteral("sif_dok"));

    // Two columns in the list: the type and its number.
    auto* model = new QStandardItemModel(int(counters_.size()), 2, types_);
    for (int i = 0; i < int(counters_.size()); ++i) {
        model->setItem(i, 0, new QStandardItem(counters_[size_t(i)].type));
        auto* n = new QStandardItem(QString::number(counters_[size_t(i)].now));
        n->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model->setItem(i, 1, n);
    }
    auto* view = new QTableView(types_);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setShowGrid(false);
    types_->setModel(model);
    types_->setView(view);
    view->setColumnWidth(0, 45);
    view->setColumnWidth(1, 50);
    view->setMinimumWidth(45 + 50 + 4);
    types_->setModelColumn(0);

    number_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), number_));
    number_->setAlignment(Qt::AlignRight);
    number_->setMaxLength(10);

    auto* save = new QPushButton(QStringLiteral("Zapiši"), this);
    auto* cancel = new QPushButton(QStringLiteral("Prekini"), this);
    save->setObjectName(QStringLiteral("zapisi"));
    cancel->setObjectName(QStringLiteral("prekini"));
    for (QPushButton* b : {save, cancel})
        b->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tip dokumenta"), types_);
    form->addRow(QStringLiteral("Številka"), number_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(types_, &QComboBox::currentIndexChanged, this, [this](int row) {
        keep();
        showType(row);
    });
    connect(number_, &QLineEdit::textEdited, this, [this] { keep(); });
    connect(save, &QPushButton::clicked, this, &Ornastav::write);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    showType(types_->currentIndex());
    types_->setFocus();
}

void Ornastav::showType(int row) {
    // The list shows the number typed for the type left.
    auto* model = static_cast<QStandardItemModel*>(types_->model());
    if (shown_ >= 0) model->item(shown_, 1)->setText(QString::number(counters_[size_t(shown_)].now));
    shown_ = row;
    number_->setText(row >= 0 ? QString::number(counters_[size_t(row)].now) : QString());
}

void Ornastav::keep() {
    if (shown_ < 0) return;
    books::tools::Counter& k = counters_[size_t(shown_)];
    k.now = number_->text().toLongLong();
}

// What other stations raised meanwhile becomes the number read; a type not edited shows it.
void Ornastav::rebase() {
    auto* model = static_cast<QStandardItemModel*>(types_->model());
    for (const books::tools::Counter& stored : books::tools::readCounters(station_.connection()))
        for (size_t i = 0; i < counters_.size(); ++i) {
            books::tools::Counter& k = counters_[i];
            if (k.type != stored.type || k.read == stored.read) continue;
            if (k.now == k.read) k.now = stored.read;
            k.read = stored.read;
            model->item(int(i), 1)->setText(QString::number(k.now));
        }
    if (shown_ >= 0) number_->setText(QString::number(counters_[size_t(shown_)].now));
}

void Ornastav::write() {
    keep();
    try {
        const QStringList refused = books::tools::writeCounters(station_.connection(), counters_);
        if (!refused.isEmpty()) {
            station_.prompter().error(QStringLiteral("Številke niso zapisane:\n") + refused.join('\n'));
            rebase();
            return;
        }
    } catch (const Error& e) {
        ERRHAND(station_.prompter(), e);
        return;
    }
    accept();
}

} // namespace zop::windows::tools
