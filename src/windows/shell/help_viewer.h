#pragma once
// Help on F1: the help file `zop` (help/zop.md, built into the program) opened at the section of
// the active window. A section begins with "# Title {#name #other}", naming the windows it is for;
// its body is Markdown, and a link "[...](#name)" leads to another section.
#include <QWidget>
#include <functional>
#include <vector>

class QListWidget;
class QTextBrowser;

namespace zop::windows::shell {

struct HelpSection {
    QStringList names;
    QString title, body;
};

std::vector<HelpSection> readHelp(const QString& text);
const std::vector<HelpSection>& helpFile(); // the built-in file `zop`

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);
    // Opens the section of the window named so; the first, the main window's, when none is.
    void open(const QString& window);
    QString section() const; // the first name of the section shown
    QListWidget* contents() const { return contents_; }
    QTextBrowser* page() const { return page_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showSection(int index);
    QListWidget* contents_;
    QTextBrowser* page_;
};

// The run's one help window, raised and opened at that window's section.
HelpViewer* showHelp(const QString& window, QWidget* parent = nullptr);

// The window a widget belongs to, by the name of the first of its windows that has a section.
QString helpTopicOf(const QWidget* w);

// F1 anywhere in the run: help at the section of the window `active` gives (the main window's area
// knows which one that is; null: the focused widget's).
void installHelpKey(QWidget* mainWindow, std::function<QWidget*()> active = {});

} // namespace zop::windows::shell
