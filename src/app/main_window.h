#pragma once
// TfrmMain, the program's one main window: ribbon, editor, EXPORT button and
// status bar, with the handlers of its commands.
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

#include "app/caption_icon_button.h"
#include "app/editing_commands.h"
#include "app/markdown_editor.h"
#include "app/window_controls.h"
#include "app/ribbon.h"
#include "app/window_ports.h"
#include "export/export_settings.h"

namespace plumade {

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMain(WindowPorts ports = {}, ExportSettings exportSettings = DefaultExportSettings());

    ~TfrmMain() override;

    // The editor as the window's logic sees it.
    EditorPort& Editor() { return controls_; }

    // The designed size where the screen's free area holds it, else as much
    // of it as that area holds; centred there.
    void FitToScreen(const QScreen* screen);

private:
    void BuildLayout();
    // Ctrl+Tab, Ctrl+Shift+Tab and F6: from the editor to the ribbon control
    // that last had the focus, from anywhere else to the editor.
    void SwitchFocusBetweenRibbonAndEditor();
    void FormCreate();
    // A click on the item runs the handler; an error escaping it goes to the error box.
    void ConnectClick(QAbstractButton* item, void (TfrmMain::*handler)());

    void btnPasteClick();
    void btnPasteInsertClick();
    void btnCutClick();
    void btnCopyClick();
    void btnSelectAllClick();
    void btnUndoClick();
    void btnClearClick();
    void btnRewriteLaTeXClick();
    void btnSubscribeClick();
    void dxBarLargeButton2Click();
    void dxBarLargeButton3Click();
    void btnExportClick();
    void btnAboutClick();
    void Timer1Timer();
    void CheckForUpdateAsync();
    void FileDropped(const QString& path);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    WindowPorts ports_;
    ExportSettings exportSettings_;
    Ribbon* dxRibbon1_;
    MarkdownEditor* cxRichEdit1_;
    QFrame* Panel1_;
    CaptionIconButton* btnExport_;
    QFrame* dxRibbonStatusBar1_;
    QLabel* statusText_;
    QTimer* Timer1_;
    QPointer<QWidget> lastRibbonFocus_;
    WindowControls controls_;
    EditingCommands commands_;
    // Set when the window goes; update checks still running then leave it alone.
    std::shared_ptr<std::atomic<bool>> windowGone_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace plumade
