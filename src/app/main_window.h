#pragma once
// MainWindow, the program's one main window: ribbon, editor, EXPORT button and
// status bar, with the handlers of its commands.
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QBoxLayout>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

#include "app/busy_run.h"
#include "app/caption_icon_button.h"
#include "app/editing_commands.h"
#include "app/live_preview.h"
#include "app/markdown_editor.h"
#include "app/ribbon.h"
#include "app/saved_work.h"
#include "app/window_controls.h"
#include "app/window_ports.h"
#include "app/window_thread.h"
#include "export/export_settings.h"

namespace plumade {

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(WindowPorts ports = {}, ExportSettings exportSettings = DefaultExportSettings());

    ~MainWindow() override;

    // The editor as the window's logic sees it.
    EditorPort& editorPort() { return controls_; }

    // The designed size where the screen's free area holds it, else as much
    // of it as that area holds; centred there.
    void fitToScreen(const QScreen* screen);

    // Files handed over on the command line or by a file manager: the first
    // replaces the editor's text as Paste Replace does; there is one editor.
    void openFiles(const QStringList& paths);
    // The same, and the window comes to the front: files another start of
    // the program handed over.
    void openHandedFiles(const QStringList& paths);

private:
    void buildLayout();
    // Ctrl+Tab, Ctrl+Shift+Tab and F6: from the editor to the ribbon control
    // that last had the focus, from anywhere else to the editor.
    void switchFocusBetweenRibbonAndEditor();
    // The creation sequence: status text, self-installation, converter check, timer, first update check.
    void runStartUpDuties();
    // A click on the item runs the handler; an error escaping it goes to the error box.
    void connectClick(QAbstractButton* item, void (MainWindow::*handler)());

    void pasteReplace();
    void pasteInsert();
    void cut();
    void copy();
    void selectAll();
    void undo();
    void clearEditor();
    void copyRewritePrompt();
    void openSubscribePage();
    void openWebsite();
    void openTutorials();
    void exportDocument();
    void copyAsDocument();
    void showAbout();
    void checkForUpdate();
    void openAnswerFile();
    // The file's text in place of the editor's, as Paste Replace does.
    void replaceWithFile(const QString& path, FileArrival arrival);
    // The recent files' menu, as the settings hold them now.
    void fillRecentMenu();
    // The title names the file the text came from, if any.
    void showSourceFile();
    // The text and options of the last run, where they were kept.
    void restoreWork();
    SavedWork currentWork();

    // The preview and the marks as the ribbon sets them: shown or not, kept for the next start.
    void applyPreviewChoices();
    void buildPreview();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Boxes, the desktop, the save dialog and the start-up duties: real or a test's stand-ins.
    WindowPorts ports_;
    // Where the converter and its companion files are, and how it runs.
    ExportSettings exportSettings_;
    Ribbon* ribbon_;
    MarkdownEditor* editor_;
    PreviewPane* previewPane_;
    // The editor and the preview, side by side or one above the other.
    QBoxLayout* editorAndPreview_;
    // At the status bar's right end: the number of changes marked.
    QLabel* changeCount_;
    // The strip below the editor that holds the EXPORT button.
    QFrame* exportPanel_;
    CaptionIconButton* exportButton_;
    // The export while it runs; the EXPORT button then cancels it.
    BusyRun exportRun_;
    // Copy as document while it converts; its button then cancels it.
    BusyRun copyRun_;
    QFrame* statusBar_;
    QLabel* statusText_;
    // Runs the periodic update check.
    QTimer* updateCheckTimer_;
    // The ribbon control Ctrl+Tab and F6 return to from the editor.
    QPointer<QWidget> lastRibbonFocus_;
    // The ports the window's logic uses, over the widgets above.
    WindowControls controls_;
    // The ribbon's editing and clipboard commands, with the pasted text they keep.
    EditingCommands commands_;
    LivePreview* livePreview_ = nullptr;
    // Keeps the text and options on disk as they change.
    WorkKeeper* workKeeper_;
    // How workers (the export, update checks) reach the window; told when the window goes.
    std::shared_ptr<WindowThread> windowThread_ = WindowThread::Create();
};

}  // namespace plumade
