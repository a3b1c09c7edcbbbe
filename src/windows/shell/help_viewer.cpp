/*
 * Splits a Markdown help text into sections and shows them beside a list of their titles. The
 * sections are read once and shared; a section's index is also its row in the list, so the two
 * must keep the same order. Windows are tied to sections by object name: the help key finds a
 * widget, `helpTopicOf()` climbs its parents to a name with a section, and `showHelp()` opens that
 * section in the single viewer.
 */
#include "windows/shell/help_viewer.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>

// The help file is built into this library; a static library's resources are registered by hand.
static void registerHelp() {
    // `Q_INIT_RESOURCE` cannot be used inside a namespace, so this function stands outside.
    Q_INIT_RESOURCE(help);
}

namespace zop::windows::shell {

std::vector<HelpSection> readHelp(const QString& text) {
    // For `# Title {#one #two}` the first capture is `Title` and the second `#one #two`, which
    // splits at `#` into the names `one` and `two`. `\w` matches only ASCII letters, digits and
    // underscore here; a heading with any other character in a name is taken as body text.
    static const QRegularExpression heading(QStringLiteral(R"(^#\s+(.*?)\s*\{((?:\s*#[\w]+)+)\s*\}\s*$)"));
    std::vector<HelpSection> out;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        auto m = heading.match(line);
        if (m.hasMatch()) {
            HelpSection s;
            s.title = m.captured(1);
            for (const QString& n : m.captured(2).split(QLatin1Char('#'), Qt::SkipEmptyParts))
                s.names << n.trimmed();
            out.push_back(s);
        } else if (!out.empty()) {
            // Text before the first heading belongs to no section and is dropped.
            out.back().body += line + QLatin1Char('\n');
        }
    }
    return out;
}

const std::vector<HelpSection>& helpFile() {
    // The lambda runs on the first call only. The resource has to be registered before the file is
    // opened, or its path would not be found.
    static const std::vector<HelpSection> sections = [] {
        registerHelp();
        QFile f(QStringLiteral(":/help/zop.md"));
        f.open(QIODevice::ReadOnly);
        return readHelp(QString::fromUtf8(f.readAll()));
    }();
    return sections;
}

namespace {
// Case is ignored, and if two sections carry the same name the earlier one wins.
int sectionOf(const QString& window) {
    const auto& help = helpFile();
    for (size_t i = 0; i < help.size(); ++i)
        if (help[i].names.contains(window, Qt::CaseInsensitive)) return int(i);
    return -1;
}
} // namespace

HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("pomoc"));
    setWindowTitle(QStringLiteral("Pomoč - Zop"));
    contents_ = new QListWidget;
    contents_->setObjectName(QStringLiteral("vsebina"));
    for (const HelpSection& s : helpFile())
        contents_->addItem(s.title);
    page_ = new QTextBrowser;
    page_->setObjectName(QStringLiteral("stran"));
    // The browser must not follow links itself: they name sections, not documents. The handler
    // below passes the fragment to `open()`, and a link without one does nothing.
    page_->setOpenLinks(false);
    auto* split = new QSplitter;
    split->addWidget(contents_);
    split->addWidget(page_);
    split->setStretchFactor(1, 1);
    // The contents as wide as their longest title, so that no title is cut.
    const int contents = contents_->sizeHintForColumn(0) +
                         contents_->verticalScrollBar()->sizeHint().width() + 2 * contents_->frameWidth() + 8;
    split->setSizes({contents, 640});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(split);
    connect(contents_, &QListWidget::currentRowChanged, this, [this](int row) { showSection(row); });
    connect(page_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (!url.fragment().isEmpty()) open(url.fragment());
    });
    resize(contents + 660, 620);
}

// Esc closes help, as it closes every other window of the program.
void HelpViewer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

void HelpViewer::open(const QString& window) {
    int i = sectionOf(window);
    contents_->setCurrentRow(i < 0 ? 0 : i);
    // `currentRowChanged` fires only when the row changes. Asking again for the current section
    // would otherwise leave the page as it is, for instance scrolled down by a link.
    showSection(contents_->currentRow());
}

void HelpViewer::showSection(int index) {
    const auto& help = helpFile();
    // The list reports row -1 when it has no current row.
    if (index < 0 || index >= int(help.size())) return;
    page_->setMarkdown(QStringLiteral("# ") + help[size_t(index)].title + QStringLiteral("\n\n") +
                       help[size_t(index)].body);
}

QString HelpViewer::section() const {
    int i = contents_->currentRow();
    return i < 0 ? QString() : helpFile()[size_t(i)].names.value(0);
}

HelpViewer* showHelp(const QString& window, QWidget* parent) {
    // Closing deletes the viewer and the `QPointer` turns null by itself, so the next call builds
    // a new one. While a viewer is open, the `parent` argument has no effect.
    static QPointer<HelpViewer> viewer;
    if (!viewer) {
        viewer = new HelpViewer(parent);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    viewer->open(window);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

// A null widget skips the loop and gets the first section's first name, as does a widget with no
// match among its parents.
QString helpTopicOf(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && sectionOf(w->objectName()) >= 0) return w->objectName();
    return helpFile().empty() ? QString() : helpFile().front().names.value(0);
}

void installHelpKey(QWidget* mainWindow, std::function<QWidget*()> active) {
    auto* key = new QShortcut(QKeySequence::HelpContents, mainWindow);
    // The application context lets the key act in the program's other windows too, not just in
    // `mainWindow`.
    key->setContext(Qt::ApplicationShortcut);
    QObject::connect(key, &QShortcut::activated, mainWindow, [mainWindow, active] {
        QWidget* w = active ? active() : nullptr;
        // This may still be null when nothing has the focus, which `helpTopicOf()` accepts.
        if (!w) w = QApplication::focusWidget();
        showHelp(helpTopicOf(w), mainWindow);
    });
}

} // namespace zop::windows::shell
