/*
 * Puts the program's questions to the user through Qt dialogs and gives Qt's own texts Slovenian
 * words. DialogPrompter::ask() picks a parent window, sends each kind of prompt to its dialog or
 * to the mail program, and returns the outcome as a Reply. speakSlovenian() installs two
 * translators on the application: Qt's catalogue, and a short word list for the standard buttons.
 * The message boxes do not depend on either, as they carry their own button texts.
 */
#include "ui/dialogs.h"

#include "devices/mail.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTranslator>

namespace zop::ui {
namespace {

// The switch has no default, so a compiler can warn when a new icon is not handled. None, like a
// value outside the enumeration, ends as NoIcon.
QMessageBox::Icon iconOf(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Stop:
        return QMessageBox::Critical;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Qt's Slovenian catalogue lacks the standard buttons, so they are named here.
Reply showMessage(QWidget* parent, const Prompt& p) {
    // Starts with no buttons, so that just the ones added below appear.
    QMessageBox box(iconOf(p.icon), p.title, p.text, QMessageBox::NoButton, parent);
    struct Choice {
        Answer answer;
        const char* text;
        QMessageBox::ButtonRole role;
    };
    // The order matters: the last entry becomes the escape button and the fallback answer. With Ok
    // alone that is Ok itself, so closing the box also answers Ok. Where the buttons stand on the
    // screen follows from their roles, not from this order.
    std::vector<Choice> choices;
    switch (p.buttons) {
    case Buttons::Ok:
        choices = {{Answer::Ok, "V redu", QMessageBox::AcceptRole}};
        break;
    case Buttons::OkCancel:
        choices = {{Answer::Ok, "V redu", QMessageBox::AcceptRole},
                   {Answer::Cancel, "Prekliči", QMessageBox::RejectRole}};
        break;
    case Buttons::YesNo:
        choices = {{Answer::Yes, "Da", QMessageBox::YesRole}, {Answer::No, "Ne", QMessageBox::NoRole}};
        break;
    case Buttons::YesNoCancel:
        choices = {{Answer::Yes, "Da", QMessageBox::YesRole},
                   {Answer::No, "Ne", QMessageBox::NoRole},
                   {Answer::Cancel, "Prekliči", QMessageBox::RejectRole}};
        break;
    case Buttons::RetryCancel:
        choices = {{Answer::Retry, "Ponovi", QMessageBox::AcceptRole},
                   {Answer::Cancel, "Prekliči", QMessageBox::RejectRole}};
        break;
    // Abort comes last here, although the name puts it first, so that closing the box aborts
    // instead of ignoring the trouble.
    case Buttons::AbortRetryIgnore:
        choices = {{Answer::Retry, "Ponovi", QMessageBox::AcceptRole},
                   {Answer::Ignore, "Prezri", QMessageBox::AcceptRole},
                   {Answer::Abort, "Prekini", QMessageBox::RejectRole}};
        break;
    }
    std::vector<std::pair<QAbstractButton*, Answer>> buttons;
    for (const Choice& c : choices) {
        QPushButton* b = box.addButton(QString::fromUtf8(c.text), c.role);
        buttons.emplace_back(b, c.answer);
        // If the prompt's default answer is not among the choices, no button is set and Qt picks
        // the default itself.
        if (c.answer == p.defaultAnswer) box.setDefaultButton(b);
    }
    // The close box answers as the last button (No or Cancel) would.
    box.setEscapeButton(buttons.back().first);
    // The result of exec() says nothing useful for buttons with custom texts, so the answer is
    // found by comparing clickedButton() with the buttons added.
    box.exec();
    for (auto& [button, answer] : buttons)
        if (box.clickedButton() == button) return {answer, {}};
    // Reached when the box ended without one of these buttons, for example when it was closed from
    // code.
    return {choices.back().answer, {}};
}

// Qt's file and folder dialogs return an empty string when they are cancelled, so empty means
// Cancel here.
Reply chosen(const QString& value) {
    return value.isEmpty() ? Reply{Answer::Cancel, {}} : Reply{Answer::Ok, value};
}

} // namespace

// A parent given to the constructor wins over whichever window happens to be up.
Reply DialogPrompter::ask(const Prompt& p) {
    // A question asked while a modal window is up (a job's progress, which stays on top) belongs
    // above it, whichever window has the focus.
    QWidget* parent = parent_                             ? parent_
                      : QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                          : QApplication::activeWindow();
    switch (p.kind) {
    case Prompt::Message:
        return showMessage(parent, p);
    case Prompt::OpenFile:
        return chosen(QFileDialog::getOpenFileName(parent, p.title, p.start, p.filter));
    case Prompt::SaveFile:
        return chosen(QFileDialog::getSaveFileName(parent, p.title, p.start, p.filter));
    case Prompt::Folder:
        return chosen(QFileDialog::getExistingDirectory(parent, p.title, p.start));
    case Prompt::Printer: {
        QPrinter printer;
        // An empty name must not be set: QPrinter would take it as a request for PDF output.
        // Skipping it keeps the system's default printer.
        if (!p.start.isEmpty()) printer.setPrinterName(p.start);
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(p.title);
        // Just the printer's name is handed back. Copies, page range and other choices made in the
        // dialog go with the local QPrinter.
        return dialog.exec() == QDialog::Accepted ? Reply{Answer::Ok, printer.printerName()} : Reply{};
    }
    case Prompt::Colour: {
        // A cancelled colour dialog returns an invalid colour. A chosen one goes back as
        // "#rrggbb", so pure red is "#ff0000" and any transparency is lost.
        QColor c = QColorDialog::getColor(QColor(p.start), parent, p.title);
        return c.isValid() ? Reply{Answer::Ok, c.name()} : Reply{};
    }
    case Prompt::Mail:
        return devices::handToMailProgram(p);
    }
    return {};
}

namespace {

// The standard buttons of Qt's dialogs, which its Slovenian catalogue leaves in English.
class StandardButtons : public QTranslator {
public:
    using QTranslator::QTranslator;
    // Nothing is loaded from a file, so the base class would call this translator empty although
    // it has words to give.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        static const std::pair<const char*, const char*> words[] = {{"OK", "V redu"},
                                                                    {"Cancel", "Prekliči"},
                                                                    {"Yes", "Da"},
                                                                    {"No", "Ne"},
                                                                    {"&Yes", "&Da"},
                                                                    {"&No", "&Ne"},
                                                                    {"Open", "Odpri"},
                                                                    {"Save", "Shrani"},
                                                                    {"Close", "Zapri"},
                                                                    {"Apply", "Uporabi"},
                                                                    {"Retry", "Ponovi"},
                                                                    {"Ignore", "Prezri"},
                                                                    {"Abort", "Prekini"},
                                                                    {"Help", "Pomoč"},
                                                                    {"Discard", "Zavrzi"},
                                                                    {"Yes to &All", "Da za &vse"},
                                                                    {"N&o to All", "N&e za vse"}};
        // Answers for the standard buttons' context alone, so "Open" or "Close" used elsewhere is
        // left as it is. A null string tells Qt to ask the next translator.
        if (qstrcmp(context, "QPlatformTheme") != 0) return {};
        // The match is exact, ampersand included, which is why "Yes" and "&Yes" each need an
        // entry; the second keeps a shortcut key.
        for (auto [english, slovenian] : words)
            if (qstrcmp(source, english) == 0) return QString::fromUtf8(slovenian);
        return {};
    }
};

} // namespace

// The flag makes later calls do nothing, so the translators are not stacked up twice. The
// application owns both of them.
void speakSlovenian(QApplication& app) {
    static bool done = false;
    if (done) return;
    done = true;
    auto* qt = new QTranslator(&app);
    // A catalogue that cannot be loaded is no error: its texts stay untranslated, and the button
    // words below are installed all the same.
    if (qt->load(QStringLiteral("qt_sl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qt);
    // Qt searches the translators from the last installed back, so these words win and other texts
    // go on to the catalogue.
    app.installTranslator(new StandardButtons(&app)); // asked first
}

} // namespace zop::ui
