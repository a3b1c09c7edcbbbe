#pragma once
// The invoice hand-over to the general ledger by file: the transfer files wait in the user's
// outbox, and a dialog copies them into a folder or mails them.
#include "windows/transfers/transfer_picker.h"

namespace zop::windows::transfers {

// prenos_jtd: one invoice into the transfer files of `folder`.
Kind toTransferFiles(const QString& folder);

// "Prenos v Glavno knjigo": the transfer files of `folder` copied into a chosen folder ("Shrani")
// or mailed ("Pošlji"); the close box does neither.
class Prenos_jtda : public QDialog {
public:
    Prenos_jtda(books::Station& station, QString folder, QWidget* parent = nullptr);

    void shrani();
    void poslji();

private:
    books::Station& station_;
    QString folder_;
};

// The picker that writes the transfer files and stops there.
class Orknjigajt : public TransferPicker {
public:
    explicit Orknjigajt(books::Station& station);
    Orknjigajt(books::Station& station, const QString& folder, const QString& name);

protected:
    const QString& folder() const { return folder_; }

private:
    QString folder_;
};

// The picker that writes them, has them taken on, and asks whether that worked: only Yes empties
// the outbox of them.
class Orknjigajtd : public Orknjigajt {
public:
    explicit Orknjigajtd(books::Station& station);

protected:
    void afterBatch() override;
};

} // namespace zop::windows::transfers
