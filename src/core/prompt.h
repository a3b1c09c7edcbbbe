#pragma once
// The one seam for every question the program puts to a person: message boxes, the system's
// file, folder, printer and colour dialogs, and the mail program's composer. Rules take a Prompter and never
// show a widget; the windows pass the real one, and a test passes one that expects exactly its queued
// questions.
#include <QString>
#include <QStringList>

namespace zop {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };
enum class Icon { None, Information, Question, Warning, Stop };

struct Prompt {
    enum Kind { Message, OpenFile, SaveFile, Folder, Printer, Colour, Mail };
    Kind kind = Message;
    QString title;
    QString text;
    Buttons buttons = Buttons::Ok;
    Answer defaultAnswer = Answer::Ok;
    Icon icon = Icon::None;
    QString filter; // file dialogs: "Poročila (*.frx)"
    QString start;  // file and folder dialogs: where to start; colour: the colour now
    // Mail: the subject is the title, the body the text; the user names the recipients.
    QStringList attachments;
};

struct Reply {
    Answer answer = Answer::Cancel;
    // The chosen path, printer name or colour (#rrggbb); empty when cancelled. A mail that could
    // not reach a mail program is cancelled with the reason here.
    QString value;
    explicit operator bool() const { return answer != Answer::Cancel && answer != Answer::No; }
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual Reply ask(const Prompt& prompt) = 0;

    Answer message(const QString& title, const QString& text, Buttons buttons = Buttons::Ok,
                   Answer defaultAnswer = Answer::Ok, Icon icon = Icon::None) {
        return ask({Prompt::Message, title, text, buttons, defaultAnswer, icon, {}, {}}).answer;
    }
    // "Napaka" with a stop sign and OK, the windows' usual refusal.
    void error(const QString& text) {
        message(QStringLiteral("Napaka"), text, Buttons::Ok, Answer::Ok, Icon::Stop);
    }
    bool yes(const QString& title, const QString& text, Answer defaultAnswer = Answer::No,
             Icon icon = Icon::Question) {
        return message(title, text, Buttons::YesNo, defaultAnswer, icon) == Answer::Yes;
    }
};

} // namespace zop
