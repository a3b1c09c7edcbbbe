#include "windows/shell/poda.h"

#include "books/station.h"
#include "store/installation.h"
#include "ui/boxes.h"
#include "windows/shell/poda_fields.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zop::windows::shell {
namespace {

using ui::MemoBox;
using ui::NumberBox;
using ui::TextBox;

// A form of captioned rows: a caption, then one or more fields side by side.
class Rows {
public:
    Rows(QGroupBox* box)
        : grid_(new QGridLayout(box)) {
        grid_->setColumnStretch(2, 1);
    }
    void add(const QString& text, std::initializer_list<QWidget*> fields) {
        auto* line = new QHBoxLayout;
        for (QWidget* f : fields)
            line->addWidget(f);
        line->addStretch();
        QWidget* first = *fields.begin();
        // A caption stands level with a line field, at the top of a box of several lines.
        Qt::Alignment level = qobject_cast<QPlainTextEdit*>(first) ? Qt::AlignTop : Qt::AlignVCenter;
        if (!text.isEmpty()) grid_->addWidget(caption(text, first), row_, 0, Qt::AlignLeft | level);
        grid_->addLayout(line, row_++, 1, 1, 2);
    }

private:
    QGridLayout* grid_;
    int row_ = 0;
};

// A box that takes fewer characters than its column holds (the tax number): an older, longer value
// is shown cut, and stays whole in the record unless the clerk types a new one.
class ShortBox : public TextBox {
public:
    using TextBox::TextBox;
    bool commit() override { return !isModified() || TextBox::commit(); }
};

} // namespace

Poda::Poda(books::Station& station, QWidget* parent)
    : Poda(station.installation(), station.prompter(), station.installation().poda(), parent) {}

Poda::Poda(const store::Installation& installation, Prompter& prompter, const QString& podaFile,
           QWidget* parent)
    : QDialog(parent)
    , fields_(std::make_unique<PodaFields>(podaFile, installation, prompter)) {
    setObjectName(QStringLiteral("poda"));
    setWindowTitle(QStringLiteral("Nastavitev "));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setModal(true);
    build();
    setWindowState(windowState() | Qt::WindowMaximized);
}

Poda::~Poda() = default;

void Poda::build() {
    PodaFields& f = *fields_;
    auto text = [&](const char* column, int width = 0) -> TextBox& {
        ui::Binding b = f.bind(QString::fromLatin1(column));
        TextBox& box = width > 0 && width < b.shape().width ? f.add<ShortBox>(std::move(b))
                                                            : f.add<TextBox>(std::move(b));
        box.selectOnEntry();
        if (width > 0) {
            box.setMaxLength(width);
            box.setMinimumWidth(ui::widthFor(&box, width));
            box.setMaximumWidth(ui::widthFor(&box, width));
        }
        return box;
    };
    auto number = [&](const char* column, const char* mask) -> NumberBox& {
        NumberBox& box = f.add<NumberBox>(f.bind(QString::fromLatin1(column)));
        if (mask) box.mask(QString::fromLatin1(mask));
        box.setMaximumWidth(box.minimumWidth());
        return box;
    };
    auto path = [&](const char* column) -> MemoBox& { return f.pathBox(QString::fromLatin1(column)); };

    auto* company = new QGroupBox(QStringLiteral("Podjetje"));
    Rows c(company);
    c.add(QStringLiteral("Naziv"), {&text("naz_po", 30)});
    for (const char* more : {"naz_po1", "naz_po2", "naz_po3"})
        c.add({}, {&text(more, 30)});
    c.add(QStringLiteral("Naslov"), {&text("nas_po", 30)});
    for (const char* more : {"nas_po1", "nas_po2", "nas_po3"})
        c.add({}, {&text(more, 30)});
    c.add(QStringLiteral("Pošta"), {&text("posta_po", 10), &text("kraj_po", 20)});
    c.add(QStringLiteral("Direktor"), {&text("direktor_p", 30)});
    c.add(QStringLiteral("Telefon in fax"), {&text("tel_st", 15), &text("fax_st", 15)});
    c.add(QStringLiteral("Www:"), {&text("www", 30)});
    c.add(QStringLiteral("Elektronski naslov"), {&text("email", 30)});

    auto* register_ = new QGroupBox(QStringLiteral("Registracija"));
    Rows r(register_);
    // The column is wider for older tax numbers; the window takes the thirteen of today's.
    r.add(QStringLiteral("Davčna številka"), {&text("davcna_st", 13)});
    r.add(QStringLiteral("Matična številka"), {&text("maticna_sr", 13)});
    r.add(QStringLiteral("Številka SRG in št. vložka"), {&text("srg_st", 10), &text("st_vlozka", 20)});
    r.add(QStringLiteral("Sodišče"), {&text("sodisce", 50)});
    r.add(QStringLiteral("Osnovni kapital"), {&number("kapital", nullptr)});
    r.add(QStringLiteral("Žiro račun"), {&text("zr_po", 30)});
    r.add({}, {&text("zr1_po", 2), &text("zr2_po", 30)});
    r.add(QStringLiteral("Ključ nakazovalca"), {&text("placa_kluc", 6)});
    r.add(QStringLiteral("Šifra dejavnosti"), {&text("sif_dej", 10)});
    r.add(QStringLiteral("Šifra KP"), {&text("sif_kol", 3)});
    r.add(QStringLiteral("Zaokroževanje na št ničel"), {&number("nicle", "99")});

    auto* folders = new QGroupBox(QStringLiteral("Poti"));
    Rows p(folders);
    p.add(QStringLiteral("Pot ZOP"), {&path("pot_zop")});
    p.add(QStringLiteral("Pot ULB"), {&path("pot_ulb")});
    p.add(QStringLiteral("Pot JT"), {&path("pot_jt")});
    p.add(QStringLiteral("Pot COMMON"), {&path("pot_common")});
    p.add(QStringLiteral("Pot ZIP"), {&path("pot_zip")});

    auto* right = new QVBoxLayout;
    right->addWidget(register_);
    right->addWidget(folders);
    right->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(company);
    left->addStretch();
    auto* page = new QWidget;
    auto* columns = new QHBoxLayout(page);
    columns->addStretch();
    columns->addLayout(left);
    columns->addLayout(right);
    columns->addStretch();

    auto* scroll = new QScrollArea;
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addWidget(scroll);
    f.applyTabOrder();
}

// The close box, Esc and the menu's "Zapri okno" all come here. What is typed in the focused field
// is kept as if the user had left it; a refused value keeps the window open with the focus there.
void Poda::reject() {
    if (fields_->leaveFocused()) QDialog::reject();
}

} // namespace zop::windows::shell
