#include "windows/shell/nastavitev.h"

#include "books/station.h"
#include "core/prompt.h"
#include "store/installation.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/lookup.h"
#include "ui/option_group.h"
#include "windows/shell/poda_fields.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zop::windows::shell {

Nastavitev::Nastavitev(books::Station& station, QWidget* parent)
    : QWidget(parent)
    , station_(station)
    , workspace_(std::make_unique<store::Workspace>(station.connection(), station.today()))
    , fields_(std::make_unique<PodaFields>(station.installation().poda(), station.installation(),
                                           station.prompter())) {
    setObjectName(QStringLiteral("poda_nastavitev"));
    setWindowTitle(QStringLiteral("Nastavitev"));
    // The receipt group's captions stand beside its six accounts in order. The invoice's goods
    // base, read by the hand-over, gets a caption of its own; the further "Prevzemnica" and
    // "Maloprodaja" stand beside the two work-order accounts that nothing reads.
    auto* top = new QHBoxLayout;
    top->addWidget(accounts(QStringLiteral("Prevzemnica"), QStringLiteral("prev_kon"),
                            {QStringLiteral("Dobavitelj"), QStringLiteral("DDV 8"), QStringLiteral("DDV 19"),
                             QStringLiteral("Maloprodaja"), QStringLiteral("Vračunan DDV"),
                             QStringLiteral("Vračunana RC")}));
    top->addWidget(accounts(QStringLiteral("Račun"), QStringLiteral("racu_kon"),
                            {QStringLiteral("Kupec"), QStringLiteral("DDV 19"), QStringLiteral("DDV 8"),
                             QStringLiteral("Blago"), QStringLiteral("Storitve"), QString()}));
    top->addWidget(
        accounts(QStringLiteral("Delovni nalogi"), QStringLiteral("nalo_kon"),
                 {QStringLiteral("Znesek1"), QStringLiteral("Znesek2"), QStringLiteral("Znesek3"),
                  QStringLiteral("Znesek4"), QStringLiteral("Prevzemnica"), QStringLiteral("Maloprodaja")}));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(folders(), 3);
    bottom->addWidget(till(), 2);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(bottom);
    all->addStretch();
    fields_->applyTabOrder();
}

Nastavitev::~Nastavitev() = default;

// Six ledger accounts of one hand-over, each an account lookup: typed, or chosen with "..." in
// the account picker. A code that is not in the chart is stored as typed.
QWidget* Nastavitev::accounts(const QString& title, const QString& stem, const QStringList& captions) {
    auto* box = new QGroupBox(title);
    auto* grid = new QGridLayout(box);
    for (int n = 1; n <= 6; ++n) {
        auto* lookup = new ui::Lookup(station_, books::CodeList::Accounts, *workspace_,
                                      fields_->bind(stem + QString::number(n)));
        lookup->onRefresh([this] { fields_->refresh(); });
        ui::TextBox& code = lookup->box();
        fields_->adopt(code);
        fields_->inTabOrder(&lookup->button()); // a stop only after a code the chart lacks
        code.setFixedWidth(ui::widthFor(&code, 10));
        grid->addWidget(caption(captions.value(n - 1), &code), n - 1, 0);
        grid->addWidget(lookup, n - 1, 1);
    }
    grid->setColumnStretch(2, 1);
    return box;
}

// A folder typed into its box or chosen with "...".
QWidget* Nastavitev::folder(const QString& column) {
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    auto& box = fields_->pathBox(column);
    auto* choose = new QPushButton(QStringLiteral("..."));
    choose->setObjectName(column + QStringLiteral("_izberi"));
    choose->setFixedWidth(choose->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    choose->setToolTip(QStringLiteral("Izberi mapo"));
    fields_->inTabOrder(choose);
    connect(choose, &QPushButton::clicked, this, [this, column] { chooseFolder(column); });
    layout->addWidget(&box, 1);
    layout->addWidget(choose, 0, Qt::AlignTop);
    return line;
}

QWidget* Nastavitev::folders() {
    auto* box = new QGroupBox(QStringLiteral("Poti in prenosi"));
    auto* grid = new QGridLayout(box);
    int row = 0;
    auto add = [&](const QString& text, const QString& column) {
        QWidget* line = folder(column);
        grid->addWidget(caption(text, line->findChild<QWidget*>(column)), row, 0,
                        Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(line, row++, 1);
    };
    auto check = [&](const QString& text, const char* column) {
        grid->addWidget(&fields_->add<ui::CheckBox>(text, fields_->bind(QString::fromLatin1(column))), row++,
                        1);
    };
    add(QStringLiteral("Pot JT"), QStringLiteral("pot_jt"));
    check(QStringLiteral("Prenos JT"), "prenos_jt");
    check(QStringLiteral("Avtomatski prenos JT"), "prenosa_jt");
    add(QStringLiteral("Pot ULB"), QStringLiteral("pot_ulb"));
    check(QStringLiteral("Prenos ULB"), "prenos_ir");
    add(QStringLiteral("Pot COMMON"), QStringLiteral("pot_common"));
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget* Nastavitev::till() {
    auto* box = new QGroupBox(QStringLiteral("Blagajna"));
    auto* layout = new QVBoxLayout(box);
    auto& mode = fields_->add<ui::OptionGroup>(
        fields_->bind(QStringLiteral("nacin_pro")),
        std::vector<ui::OptionGroup::Option>{{QStringLiteral("Maloprodaja"), 1},
                                             {QStringLiteral("Veleprodaja"), 2}},
        Qt::Horizontal);
    layout->addWidget(&mode);

    auto* port = new QHBoxLayout;
    auto& digit = fields_->add<ui::NumberBox>(fields_->bind(QStringLiteral("pos_displa")));
    digit.mask(QStringLiteral("9"));
    digit.setFixedWidth(ui::widthFor(&digit, 2));
    auto* portCaption = caption(QStringLiteral("Komunikacijska vrata za nastavitev prikazovalnika"), &digit);
    portCaption->setWordWrap(true);
    port->addWidget(portCaption, 1);
    port->addWidget(&digit);
    layout->addLayout(port);

    auto* printer = new QHBoxLayout;
    auto* choose = new QPushButton(QStringLiteral("Izberi POS tiskalnik"));
    choose->setObjectName(QStringLiteral("pos_print_izberi"));
    fields_->inTabOrder(choose);
    connect(choose, &QPushButton::clicked, this, &Nastavitev::choosePrinter);
    // The chosen printer's name, so that the clerk sees where receipts go; empty: the default.
    auto& name = fields_->add<ui::TextBox>(fields_->bind(QStringLiteral("pos_print")));
    name.setReadOnly(true); // not disabled: it must stay easy to read
    name.setFocusPolicy(Qt::NoFocus);
    name.setMinimumWidth(ui::widthFor(&name, 20));
    name.setPlaceholderText(QStringLiteral("privzeti tiskalnik"));
    printer->addWidget(choose);
    printer->addWidget(&name, 1);
    layout->addLayout(printer);

    for (auto [text, column] : {std::pair{"Onemogočeno vračilo blaga v maloprodaji", "zop_minus"},
                                std::pair{"Onemogočena vrnitev iz okna Zaključek", "zop_check"},
                                std::pair{"Beležim maloprodajo na trak", "zop_trak"}})
        layout->addWidget(
            &fields_->add<ui::CheckBox>(QString::fromUtf8(text), fields_->bind(QString::fromLatin1(column))));
    layout->addStretch();
    return box;
}

// The folder dialog's choice is stored ending with a separator; closed without one, it empties
// the column.
void Nastavitev::chooseFolder(const QString& column) {
    if (!fields_->leaveFocused()) return;
    Prompt p{Prompt::Folder, QStringLiteral("Izberi mapo")};
    p.start = books::realPath(fields_->installation(), fields_->text(column));
    Reply r = fields_->prompter().ask(p);
    fields_->writePath(column, r.value.isEmpty() ? QString() : r.value + QLatin1Char('/'));
}

// The printer dialog's choice names the receipt printer; closed without one, receipts go to the
// default printer.
void Nastavitev::choosePrinter() {
    if (!fields_->leaveFocused()) return;
    const QString column = QStringLiteral("pos_print");
    Prompt p{Prompt::Printer, QStringLiteral("Izberi POS tiskalnik")};
    p.start = fields_->text(column);
    fields_->write(column, fields_->prompter().ask(p).value);
}

void Nastavitev::closeEvent(QCloseEvent* e) {
    // What is typed in the focused field is kept as if the user had left it.
    if (!fields_->leaveFocused()) return e->ignore();
    QWidget::closeEvent(e);
}

} // namespace zop::windows::shell
