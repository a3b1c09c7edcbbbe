/*
 * Builds the small about box and opens it centred. The version is worked out by programVersion
 * when the box is made and stands in a read-only field, so it can be selected and copied.
 * openAbout makes a new box at each call and leaves its deletion to Qt.
 */
#include "windows/shell/zopvizi.h"

#include "ui/icons.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zop::windows::shell {

QString programVersion() {
    QString v = QCoreApplication::applicationVersion();
    return v.isEmpty() ? QStringLiteral(ZOP_VERSION) : v;
}

Zopvizi::Zopvizi(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("zopvizi"));
    setWindowTitle(QStringLiteral("Zop"));
    // This replaces the whole set of flags, so the dialog type and the title bar's parts have to
    // be named again beside the stay-on-top hint.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setModal(false);

    auto* picture = new QLabel;
    QIcon icon = ui::icon(QStringLiteral("zop"));
    if (!icon.isNull()) picture->setPixmap(icon.pixmap(64, 64));
    auto* title = new QLabel(QStringLiteral("Zop"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    title->setFont(big);
    auto* what = new QLabel(QStringLiteral("Skladiščno poslovanje, fakturiranje in maloprodaja"));

    version_ = new QLineEdit(programVersion());
    version_->setObjectName(QStringLiteral("verzija"));
    version_->setReadOnly(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Verzija:"), version_);

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("V redu"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* head = new QHBoxLayout;
    head->addWidget(picture);
    auto* words = new QVBoxLayout;
    words->addWidget(title);
    words->addWidget(what);
    head->addLayout(words, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(form);
    layout->addWidget(buttons);
    ok->setFocus();
}

Zopvizi* openAbout(QWidget* parent) {
    auto* box = new Zopvizi(parent);
    // The box deletes itself when closed, by "V redu" too, so the returned pointer is good only
    // until then.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Sized before it is moved, since centring needs the final size: with the area's centre at
    // (960, 540) and a box of 300 by 200, whose own centre is (149, 99), the corner goes to (811,
    // 441).
    box->adjustSize();
    QRect area = parent ? parent->window()->geometry() : box->screen()->availableGeometry();
    box->move(area.center() - box->rect().center());
    box->show();
    return box;
}

} // namespace zop::windows::shell
