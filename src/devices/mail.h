#pragma once
// Files that leave the firm by hand or by mail wait in the outbox, and a mail goes to the user's
// mail program through xdg-email, whose composer takes the recipients.
#include "core/prompt.h"

class QDateTime;

namespace zop::devices {

// The folder where transfer files and mailed copies wait: the user's own (mode 0700), under
// $XDG_DATA_HOME (else ~/.local/share), so that it survives a restart. Made when missing; an
// Error when it cannot be.
QString outbox();

// A folder of its own in `outbox` for the files of one mail, named `prefix` and the moment, so
// that files the mail program may still be reading are never written over or removed; the
// folders of that prefix made more than a week before `now` are removed first.
QString mailFolder(const QString& outbox, const QString& prefix, const QDateTime& now);

// A mail as the Prompter takes it: the subject, the text and the files, in this order.
Prompt mail(const QString& subject, const QString& text, const QStringList& attachments);

// Hands the mail to the mail program. Cancelled, with the reason in `value`, when there is none
// or it would not take the mail; the real Prompter answers a Mail prompt with this.
Reply handToMailProgram(const Prompt& mail);

// Asks the Prompter to send the mail and tells the user plainly when no mail program took it.
// True when the mail program has it.
bool send(Prompter& prompter, const Prompt& mail);

} // namespace zop::devices
