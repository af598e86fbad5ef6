/*
 * Builds the program's main window and routes every user command through it. The constructor
 * creates the widgets, lays them out, sets up the live preview, then wires each button through
 * connectClick, so an error escaping a handler reaches RunReportingErrors instead of the event
 * loop. Edits go through commands_, which keeps the raw pasted text and the source file; handlers
 * that can change the source file call showSourceFile afterwards to retitle the window.
 * workKeeper_ writes currentWork to disk as the text and options change, flushes on close and
 * destruction, and restoreWork reloads it at start. Export and copy-as-document run through
 * BusyRun objects whose button cancels the run while it is going; the program icon, the second
 * screen fit, the preview and the first update check wait for RunAfterFirstPaint.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/about_window.h"
#include "app/after_first_paint.h"
#include "app/control_help.h"
#include "app/copy_as_document.h"
#include "app/creation_sequence.h"
#include "app/deferred_icon.h"
#include "app/error_box.h"
#include "app/export_file_dialog.h"
#include "app/export_to_file.h"
#include "app/file_drop.h"
#include "app/program_icon.h"
#include "app/qt_text.h"
#include "app/update_check_task.h"
#include "app/user_settings.h"
#include "app/web_links.h"
#include "app/window_style.h"
#include "export/export_document.h"
#include "export/output_formats.h"
#include "export/target_path.h"

namespace plumade {

namespace {

// The client size without the preview. fitToScreen adds kPreviewWidth when the pane is visible,
// giving 969 + 640 = 1609 by 586 before the screen bounds it.
constexpr QSize kClientSize(969, 586);
// With the preview shown, the window widens by this much where the screen allows.
constexpr int kPreviewWidth = 640;
// Narrower than this, the preview goes below the editor.
constexpr int kSideBySideWidth = 1000;
constexpr int kPanelHeight = 56;
constexpr int kStatusBarHeight = 23;
constexpr int kExportCaptionToIcon = 30;
// 30 × 60 × 1000 = 1,800,000 ms, which is thirty minutes between update checks once the timer
// runs.
constexpr int kUpdateCheckPeriodMs = 30 * 60 * 1000;

// The text label gets stretch 1, so it fills the bar and pushes the change count to its right end.
// Both labels end up as children of the bar.
QFrame* MakeStatusBar(QLabel* text, QLabel* changeCount) {
    auto* bar = new QFrame;
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setFixedHeight(kStatusBarHeight);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->addWidget(text, 1);
    changeCount->setObjectName(QStringLiteral("changeCount"));
    changeCount->setAccessibleName(QStringLiteral("Changes the clean-up makes"));
    layout->addWidget(changeCount);
    return bar;
}

}  // namespace

// The initialisers rely on the member order in the header. exportPanel_ must exist before
// exportButton_ takes it as parent, ribbon_ before copyRun_ reads its button, changeCount_ before
// the status bar takes it, and statusBar_ before statusText_ is searched in it. controls_ needs
// the ribbon, editor, label and timer, and workKeeper_'s callback needs controls_. Reordering
// those members breaks this.
MainWindow::MainWindow(WindowPorts ports, ExportSettings exportSettings)
    : ports_(std::move(ports)),
      exportSettings_(std::move(exportSettings)),
      ribbon_(new Ribbon(this)),
      editor_(new MarkdownEditor(this)),
      previewPane_(new PreviewPane(
          [this](const QUrl& link) { ports_.openWithDefaultApplication(link.toString().toStdString()); }, this)),
      editorAndPreview_(new QBoxLayout(QBoxLayout::LeftToRight)),
      changeCount_(new QLabel),
      exportPanel_(new QFrame(this)),
      exportButton_(new CaptionIconButton(QStringLiteral("&EXPORT"), DeferredIcon(QStringLiteral(":/icons/export.svg")),
                                       kExportCaptionToIcon, exportPanel_)),
      exportRun_(this, exportButton_, QStringLiteral("Cancel export")),
      copyRun_(this, ribbon_->copyAsDocumentButton, QStringLiteral("Cancel copy")),
      statusBar_(MakeStatusBar(new QLabel, changeCount_)),
      statusText_(statusBar_->findChild<QLabel*>()),
      updateCheckTimer_(new QTimer(this)),
      controls_({this, statusText_, ribbon_->cleanUpOptions, editor_, updateCheckTimer_}, ports_),
      commands_(controls_, controls_, controls_, controls_),
      workKeeper_(new WorkKeeper([this] { return currentWork(); },
                                 [this] {
                                     // Called when the kept work cannot be written. The window
                                     // then only says so in the status bar and keeps running.
                                     controls_.SetStatusText(u"Your text cannot be kept for the next start: " +
                                                             ToText(WorkStateFolder()) + u" cannot be written.");
                                 },
                                 this)) {
    setWindowTitle(QStringLiteral("Plumade"));
    // The listed hints leave out the maximise button. The window size is fixed by setFixedSize
    // anyway.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Segoe UI at 9 points only where that font is installed; elsewhere the platform's default
    // font stays.
    if (QFontDatabase::families().contains(QStringLiteral("Segoe UI")))
        setFont(QFont(QStringLiteral("Segoe UI"), 9));
    // The layout must come first, since buildPreview refits the window from the pane's visibility
    // and the look is applied to finished widgets.
    buildLayout();
    buildPreview();
    ApplyWindowLook(this);
    RunAfterFirstPaint(this, [this] { GiveProgramIcon(this); });
    // The first fit runs before the window is shown, so the frame is not yet counted. Without any
    // screen the window takes the designed client size unbounded.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        fitToScreen(screen);
        // Again with the title bar and borders, once they are there.
        RunAfterFirstPaint(this, [this] {
            if (const QScreen* shownOn = this->screen()) fitToScreen(shownOn);
        });
    } else {
        setFixedSize(kClientSize);
    }

    connectClick(ribbon_->pasteReplaceButton, &MainWindow::pasteReplace);
    connectClick(ribbon_->pasteInsertButton, &MainWindow::pasteInsert);
    connectClick(ribbon_->copyAsDocumentButton, &MainWindow::copyAsDocument);
    connectClick(ribbon_->cutButton, &MainWindow::cut);
    connectClick(ribbon_->copyButton, &MainWindow::copy);
    connectClick(ribbon_->selectAllButton, &MainWindow::selectAll);
    connectClick(ribbon_->undoButton, &MainWindow::undo);
    connectClick(ribbon_->clearButton, &MainWindow::clearEditor);
    connectClick(ribbon_->rewriteLatexButton, &MainWindow::copyRewritePrompt);
    connectClick(ribbon_->subscribeTabButton, &MainWindow::openSubscribePage);
    connectClick(ribbon_->subscribeButton, &MainWindow::openSubscribePage);
    connectClick(ribbon_->websiteButton, &MainWindow::openWebsite);
    connectClick(ribbon_->tutorialButton, &MainWindow::openTutorials);
    connectClick(exportButton_, &MainWindow::exportDocument);
    connectClick(ribbon_->aboutButton, &MainWindow::showAbout);
    // Only edits the user makes reach EditingCommands; the text put in by the program's own
    // commands does not come through this signal.
    connect(editor_, &MarkdownEditor::editedByUser, this, [this] { commands_.EditorEdited(); });
    connect(editor_, &MarkdownEditor::fileDropped, this,
            [this](const QString& path) { replaceWithFile(path, FileArrival::Dropped); });
    // Any text change and any option toggle schedules the work to be kept. This includes the
    // changes restoreWork makes, which it then cancels.
    connect(editor_, &QPlainTextEdit::textChanged, workKeeper_, &WorkKeeper::Schedule);
    for (QAbstractButton* option : ribbon_->cleanUpOptions->Buttons())
        connect(option, &QAbstractButton::toggled, workKeeper_, &WorkKeeper::Schedule);
    // The menu is emptied and refilled just before it opens, so it shows the recent files as they
    // are at that moment.
    auto* recentMenu = new QMenu(ribbon_->recentButton);
    recentMenu->setObjectName(QStringLiteral("recentMenu"));
    ribbon_->recentButton->setMenu(recentMenu);
    connect(recentMenu, &QMenu::aboutToShow, this, &MainWindow::fillRecentMenu);
    auto* open = new QShortcut(QKeySequence::Open, this);
    // The platform's standard Open key (Ctrl+O on most systems) picks an answer file, with errors
    // reported like clicks.
    connect(open, &QShortcut::activated, this, [this] { RunReportingErrors(controls_, [this] { openAnswerFile(); }); });
    setAcceptDrops(true);
    connect(updateCheckTimer_, &QTimer::timeout, this, [this] { RunReportingErrors(controls_, [this] { checkForUpdate(); }); });

    // The start-up duties run before the kept work is restored, so the title first names no file
    // and restoreWork sets it again.
    runStartUpDuties();
    restoreWork();
}

// The flush writes any pending work while the widgets still exist. Workers that still share
// windowThread_ are then told the window is gone before its members are destroyed.
MainWindow::~MainWindow() {
    workKeeper_->Flush();
    windowThread_->WindowGone();
}

// Flushing on close as well keeps the work while everything is still shown, rather than only at
// destruction.
void MainWindow::closeEvent(QCloseEvent* event) {
    workKeeper_->Flush();
    QWidget::closeEvent(event);
}

// Options are set even when both texts are empty. The text is restored only if one of them holds
// something, so an empty kept state leaves the editor as it is.
void MainWindow::restoreWork() {
    const std::optional<SavedWork> work = LoadSavedWork();
    if (!work) return;
    ribbon_->cleanUpOptions->SetOptions(work->options);
    if (!work->editorText.isEmpty() || !work->pastedText.isEmpty())
        commands_.Restore(ToText(work->editorText), ToText(work->pastedText), work->sourceFile.toStdString());
    showSourceFile();
    // What was just read is what is kept.
    workKeeper_->Cancel();
}

// The editor's logical lines are joined with a line feed, next to the raw pasted text, the options
// and the source file. restoreWork hands the same four back.
SavedWork MainWindow::currentWork() {
    QStringList lines;
    for (const Text& line : editor_->LogicalLines()) lines << ToQString(line);
    return {lines.join(u'\n'), ToQString(commands_.RawText()), controls_.ReadOptions(),
            QString::fromStdString(commands_.SourceFile())};
}

// With no source file, the title lists the document kinds joined by "/". With one, it shows only
// the file name, with no folder, before the program name.
void MainWindow::showSourceFile() {
    const QString file = QString::fromStdString(commands_.SourceFile());
    if (file.isEmpty())
        setWindowTitle(QStringLiteral("Plumade by Velmora \u2192 %1")
                           .arg(QString::fromStdString(JoinWords(DocumentKinds(), "/", "/"))));
    else
        setWindowTitle(QStringLiteral("%1 \u2014 Plumade").arg(QFileInfo(file).fileName()));
}

void MainWindow::fillRecentMenu() {
    QMenu* menu = ribbon_->recentButton->menu();
    menu->clear();
    const QStringList files = RecentFiles();
    // An empty list still gets a disabled entry, so the menu never opens blank.
    if (files.isEmpty()) menu->addAction(QStringLiteral("No file opened yet"))->setEnabled(false);
    for (const QString& file : files) {
        // The path in full, as text: two answers may share a name, and an
        // "&" in it is no shortcut.
        QAction* entry = menu->addAction(QDir::toNativeSeparators(file).replace(u'&', QStringLiteral("&&")));
        // The path is captured by value, since the loop variable is gone by the time the entry is
        // chosen.
        connect(entry, &QAction::triggered, this, [this, file] { replaceWithFile(file, FileArrival::Opened); });
    }
}

// Example: the preview is shown, the free area is 1366×728 and the frame is 16×39. The designed
// size of 1609×586 is bounded by 1350×689, giving 1350×586. The outer size is 1366×625, so the
// window sits at x + 0 and y + (728 − 625) / 2 = y + 51.
void MainWindow::fitToScreen(const QScreen* screen) {
    const QRect available = screen->availableGeometry();
    // The title bar and borders are known once the window is shown.
    const QSize frame = frameGeometry().size() - size();
    const QSize designed = previewPane_->isVisibleTo(this) ? kClientSize + QSize(kPreviewWidth, 0) : kClientSize;
    // The editor takes what the screen cannot hold; the ribbon, the EXPORT
    // panel and the status bar keep their height.
    setFixedSize(designed.boundedTo(available.size() - frame));
    const QSize outer = size() + frame;
    move(available.x() + (available.width() - outer.width()) / 2,
         available.y() + (available.height() - outer.height()) / 2);
}

void MainWindow::buildLayout() {
    editor_->setObjectName(QStringLiteral("editor"));
    exportPanel_->setObjectName(QStringLiteral("exportPanel"));
    exportPanel_->setFixedHeight(kPanelHeight);
    exportButton_->setObjectName(QStringLiteral("exportButton"));
    exportButton_->setFixedSize(170, 40);
    exportButton_->setIconSize(QSize(22, 22));
    // Ctrl+E both appears in the button's description and clicks it through AddClickShortcut.
    const QKeySequence exportKey(Qt::CTRL | Qt::Key_E);
    DescribeControl(exportButton_, QStringLiteral("EXPORT"),
                    QStringLiteral("Saves the text, cleaned up as the options say, as a %1 document")
                        .arg(QString::fromStdString(JoinWords(DocumentKinds(), ", ", " or "))),
                    exportKey);
    AddClickShortcut(exportButton_, exportKey);
    DescribeControl(editor_, QStringLiteral("Markdown editor"),
                    QStringLiteral("The answer to export. Tab types a tab; Ctrl+Tab or F6 moves to the ribbon."));
    statusText_->setAccessibleName(QStringLiteral("Status"));
    QFont bold = exportButton_->font();
    bold.setBold(true);
    exportButton_->setFont(bold);
    updateCheckTimer_->setObjectName(QStringLiteral("updateCheckTimer"));
    // Only the interval is set here; the timeout is connected in the constructor.
    updateCheckTimer_->setInterval(kUpdateCheckPeriodMs);

    auto* panelLayout = new QHBoxLayout(exportPanel_);
    panelLayout->setContentsMargins(8, 8, 8, 8);
    panelLayout->addStretch();
    panelLayout->addWidget(exportButton_);

    // The editor keeps 4 to every side, the panel 4 above and 8 below.
    auto* body = new QVBoxLayout;
    body->setContentsMargins(4, 4, 4, 8);
    body->setSpacing(8);
    editorAndPreview_->setObjectName(QStringLiteral("editorAndPreview"));
    editorAndPreview_->setSpacing(8);
    editorAndPreview_->addWidget(editor_, 1);
    editorAndPreview_->addWidget(previewPane_, 1);
    body->addLayout(editorAndPreview_, 1);
    body->addWidget(exportPanel_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ribbon_);
    layout->addLayout(body, 1);
    layout->addWidget(statusBar_);

    // Tab goes through the ribbon in reading order, then to EXPORT and on to
    // the editor, where it types a tab: the editor comes last, since Tab
    // would not leave it for a control after it.
    QList<QWidget*> chain = ribbon_->ControlsInReadingOrder();
    chain << exportButton_ << editor_;
    // Each control is chained to the next, so the editor, last in the list, has no Tab successor
    // of its own.
    for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
    // Starts at Paste Replace, so the first Ctrl+Tab from the editor has a target before any
    // ribbon control has had the focus. After that, any focus change to a widget inside the ribbon
    // moves it.
    lastRibbonFocus_ = ribbon_->pasteReplaceButton;
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && ribbon_->isAncestorOf(now)) lastRibbonFocus_ = now;
    });
    // Ctrl+Shift+Tab is registered both as Shift+Tab and as Backtab, since Qt can report Shift+Tab
    // as either key.
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::Key_F6),
                                    QKeySequence(Qt::SHIFT | Qt::Key_F6)}) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, &MainWindow::switchFocusBetweenRibbonAndEditor);
    }
    // The editor has the focus at start, even though it comes last in the Tab order.
    editor_->setFocus();
}

// The preview reads the options through controls_ when it runs, so it always sees the ribbon's
// current settings.
void MainWindow::buildPreview() {
    livePreview_ = new LivePreview({editor_, previewPane_, changeCount_, [this] { return controls_.ReadOptions(); }},
                                   exportSettings_, this);
    const PreviewChoices choices = ports_.loadPreviewChoices();
    // The buttons are set before their toggled signals are connected, so restoring the saved
    // choices does not save them again. applyPreviewChoices then applies them once by hand.
    ribbon_->previewButton->setChecked(choices.previewVisible);
    ribbon_->showChangesCheck->setChecked(choices.showChanges);
    applyPreviewChoices();
    const auto choose = [this] {
        applyPreviewChoices();
        ports_.savePreviewChoices({ribbon_->previewButton->isChecked(), ribbon_->showChangesCheck->isChecked()});
    };
    connect(ribbon_->previewButton, &QAbstractButton::toggled, this, choose);
    connect(ribbon_->showChangesCheck, &QAbstractButton::toggled, this, choose);
    // An option toggle only schedules a refresh, which runs after the pause set in the preview.
    for (QAbstractButton* option : ribbon_->cleanUpOptions->Buttons())
        connect(option, &QAbstractButton::toggled, livePreview_, &LivePreview::ScheduleRefresh);
    // The web view and the converter would compete with the window for the
    // processor: a preview kept on begins once the window is there.
    RunAfterFirstPaint(this, [this] { livePreview_->WindowShown(); });
}

// Showing or hiding the pane changes the designed width, so the window is refitted. This is
// skipped while the window has no screen yet.
void MainWindow::applyPreviewChoices() {
    livePreview_->SetChoices({ribbon_->previewButton->isChecked(), ribbon_->showChangesCheck->isChecked()});
    if (const QScreen* shownOn = screen()) fitToScreen(shownOn);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The window size is fixed, so this follows fitToScreen. For example, a width bounded to 964
    // puts the preview below the editor, while 1350 keeps it beside it.
    editorAndPreview_->setDirection(width() < kSideBySideWidth ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void MainWindow::switchFocusBetweenRibbonAndEditor() {
    if (editor_->hasFocus())
        lastRibbonFocus_->setFocus(Qt::ShortcutFocusReason);
    else
        editor_->setFocus(Qt::ShortcutFocusReason);
}

void MainWindow::runStartUpDuties() {
    showSourceFile();
    RemoveLeftoverExports(exportSettings_);
    // Three duties go to the creation sequence: self-installation, the converter check, and an
    // update check held until the first paint.
    RunCreationSequence(controls_, controls_, controls_, {[this] { ports_.ensureInstalled(controls_, controls_); }, ports_.converterAvailable,
                              [this] { RunAfterFirstPaint(this, [this] { checkForUpdate(); }); }});
}

void MainWindow::showAbout() { ShowAboutWindow(this); }


// Drops anywhere else on the window come here; the editor takes its own.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) { AnswerFileDrag(event); }

void MainWindow::dropEvent(QDropEvent* event) {
    const std::optional<QString> path = DroppedFilePath(event);
    // A drop that yields no file path is refused, so the drag shows it was not taken.
    if (!path) return event->ignore();
    event->acceptProposedAction();
    replaceWithFile(*path, FileArrival::Dropped);
}

void MainWindow::replaceWithFile(const QString& path, FileArrival arrival) {
    // Absolute, so that the title, the recent files and the kept work still
    // find it from another folder.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Only when the commands accept the file is it remembered as recent and the title updated. A
    // file that is refused or fails changes neither.
    RunReportingErrors(controls_, [&] {
        if (!commands_.ReplaceWithFile(absolute.toStdString(), arrival)) return;
        RememberOpenedFile(absolute);
        showSourceFile();
    });
}

void MainWindow::openFiles(const QStringList& paths) {
    // Only the first path is opened, since there is one editor; the rest are ignored.
    if (!paths.isEmpty()) replaceWithFile(paths.first(), FileArrival::Opened);
}

void MainWindow::openHandedFiles(const QStringList& paths) {
    openFiles(paths);
    // Clearing the minimised flag before raising brings back a window that was minimised as well
    // as one that was behind others.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MainWindow::openAnswerFile() {
    // A cancelled dialog gives no path and nothing happens.
    if (const std::optional<std::string> path = ports_.chooseAnswerFile(this))
        replaceWithFile(QString::fromStdString(*path), FileArrival::Opened);
}

// windowThread_ lets the check report back to the window, or learn that the window has gone.
void MainWindow::checkForUpdate() { CheckForUpdateAsync(controls_.UpdatePrompts(), ports_.updateUrl, windowThread_); }

void MainWindow::connectClick(QAbstractButton* item, void (MainWindow::*handler)()) {
    // The handler is a member pointer called on this, inside RunReportingErrors.
    connect(item, &QAbstractButton::clicked, this,
            [this, handler] { RunReportingErrors(controls_, [this, handler] { (this->*handler)(); }); });
}

void MainWindow::pasteReplace() {
    // Paste Replace can change or drop the source file, so the title is refreshed. Clear does the
    // same below.
    commands_.PasteReplace();
    showSourceFile();
}
void MainWindow::pasteInsert() { commands_.PasteInsert(); }
void MainWindow::cut() { commands_.Cut(); }
void MainWindow::copy() { commands_.Copy(); }
void MainWindow::selectAll() { commands_.SelectAll(); }
void MainWindow::undo() { commands_.Undo(); }
void MainWindow::clearEditor() {
    commands_.Clear();
    showSourceFile();
}
void MainWindow::copyRewritePrompt() { commands_.CopyRewritePrompt(); }
void MainWindow::openSubscribePage() { OpenWebLink(controls_, controls_, WebLink::Subscribe); }
void MainWindow::openWebsite() { OpenWebLink(controls_, controls_, WebLink::Website); }
void MainWindow::openTutorials() { OpenWebLink(controls_, controls_, WebLink::Tutorials); }

void MainWindow::exportDocument() {
    // While an export runs, the button reads "Cancel export".
    if (exportRun_.Running()) return exportRun_.Stop();
    // The source comes from the pasted raw text and the controls, and is checked for blankness
    // before any dialog opens.
    const Text source = ExportSource(commands_.RawText(), controls_);
    if (IsBlank(source)) return controls_.SetStatusText(u"There is nothing to export yet: paste an answer first.");
    const std::optional<ChosenExportFile> chosen =
        ports_.chooseExportFile(this, ProposedExportName(source, commands_.SourceFile()));
    if (!chosen) return;
    // CompleteExtension is given the chosen filter entry along with the path, so the target
    // extension follows the format picked in the dialog.
    const std::string targetPath = CompleteExtension(chosen->path, chosen->filterEntry);
    const CleanUpOptions options = controls_.ReadOptions();
    bool written = false;
    exportRun_.Run(windowThread_, controls_.Reports(), [&](const ReportPorts& reports) {
        written = ExportToFile(reports, options, source, targetPath, exportSettings_);
    });
    // written is read once Run returns. The export folder and extension are remembered only for a
    // file that was written, not for a failed or cancelled export.
    if (!written) return;
    RememberExportFolder(QFileInfo(QString::fromStdString(targetPath)).absolutePath());
    RememberExportExtension(QString::fromStdString(TargetExtension(targetPath)));
}

void MainWindow::copyAsDocument() {
    // While it converts, the button reads "Cancel copy".
    if (copyRun_.Running()) return copyRun_.Stop();
    const Text source = ExportSource(commands_.RawText(), controls_);
    if (IsBlank(source)) return controls_.SetStatusText(u"There is nothing to copy yet: paste an answer first.");
    const CleanUpOptions options = controls_.ReadOptions();
    std::optional<PasteableDocument> document;
    copyRun_.Run(windowThread_, controls_.Reports(), [&](const ReportPorts& reports) {
        document = ConvertForPasting(reports, options, source, exportSettings_);
    });
    // document stays empty when the conversion fails or is cancelled, and then the clipboard is
    // left untouched.
    if (document) CopyToClipboard(*document, controls_, controls_);
}

}  // namespace plumade
