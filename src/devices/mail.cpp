/*
 * Prepares folders for outgoing files and passes a mail to the desktop's mail program. mailFolder
 * works inside the folder that outbox returns, and mail packs subject, text and files into a
 * Prompt. send gives that Prompt to the Prompter, and handToMailProgram does the real work by
 * running xdg-email.
 */
#include "devices/mail.h"

#include "core/error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace zop::devices {

QString outbox() {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    QString folder = base + QStringLiteral("/zop/odhodno");
    if (!QDir().mkpath(folder))
        throw Error(ErrorCode::File, QStringLiteral("Mape %1 ni mogoče narediti").arg(folder),
                    QStringLiteral("outbox"));
    // mkpath also succeeds for a folder that already exists, so the mode is set on each call, not
    // just at creation.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

QString mailFolder(const QString& outbox, const QString& prefix, const QDateTime& now) {
    const QString stamp = QStringLiteral("yyyyMMddHHmmss");
    QDir box(outbox);
    for (const QString& name :
         box.entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        // The 14 characters after the prefix are the time of making. A name where they form no
        // valid time is left alone, and so is a folder exactly seven days old.
        QDateTime made = QDateTime::fromString(name.mid(prefix.size(), stamp.size()), stamp);
        if (made.isValid() && made.addDays(7) < now) QDir(box.filePath(name)).removeRecursively();
    }
    for (int i = 0;; ++i) {
        const QString name = prefix + now.toString(stamp) + QStringLiteral("-%1").arg(i);
        if (box.mkdir(name)) return box.filePath(name);
        // mkdir also fails when the name is taken, and then the next number is tried: two mails in
        // one second get "-0" and "-1". If the name does not exist, the failure has another cause
        // and counting on would never end.
        if (!box.exists(name))
            throw Error(ErrorCode::File, QStringLiteral("V mapi %1 ni mogoče narediti mape").arg(outbox),
                        QStringLiteral("mailFolder"));
    }
}

Prompt mail(const QString& subject, const QString& text, const QStringList& attachments) {
    Prompt p{Prompt::Mail, subject, text};
    p.attachments = attachments;
    return p;
}

namespace {

// xdg-email's exit codes, as its manual gives them.
QString reason(int exitCode) {
    switch (exitCode) {
    case 2:
        return QStringLiteral("priloge ni mogoče prebrati");
    case 3:
        return QStringLiteral("na tem računalniku ni programa za pošto");
    case 4:
        return QStringLiteral("program za pošto sporočila ni sprejel");
    default:
        return QStringLiteral("xdg-email je končal s kodo %1").arg(exitCode);
    }
}

} // namespace

Reply handToMailProgram(const Prompt& mail) {
    QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty()) return {Answer::Cancel, QStringLiteral("xdg-email ni nameščen")};
    // Arguments go as a list, with no shell between, so quotes and spaces in the subject or file
    // names need no escaping.
    QStringList args{QStringLiteral("--utf8"), QStringLiteral("--subject"), mail.title,
                     QStringLiteral("--body"), mail.text};
    for (const QString& file : mail.attachments)
        args << QStringLiteral("--attach") << file;
    // The composer may stay open for as long as the user writes: a mail program that is still
    // running after a few seconds has the mail, and is left to run on its own.
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The process frees itself once finished. deleteLater waits for the event loop, so its exit
    // code can still be read below.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start(program, args);
    if (!process->waitForStarted()) {
        // A process that never started emits no finished signal, so it must be deleted here.
        delete process;
        return {Answer::Cancel, QStringLiteral("xdg-email se ni zagnal")};
    }
    if (!process->waitForFinished(5000)) return {Answer::Ok, {}};
    // A crash has no usable exit code; -1 falls into the default text of reason.
    int code = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    return code == 0 ? Reply{Answer::Ok, {}} : Reply{Answer::Cancel, reason(code)};
}

bool send(Prompter& prompter, const Prompt& mail) {
    Reply r = prompter.ask(mail);
    if (r.answer == Answer::Ok) return true;
    QString why = r.value.isEmpty() ? QStringLiteral("na tem računalniku ni programa za pošto") : r.value;
    prompter.error(QStringLiteral("Pošte ni bilo mogoče poslati: %1.").arg(why));
    return false;
}

} // namespace zop::devices
