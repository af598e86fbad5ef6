#include "app/main_window.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/about_window.h"
#include "app/after_first_paint.h"
#include "app/busy_run.h"
#include "app/control_help.h"
#include "app/creation_sequence.h"
#include "app/update_check_task.h"
#include "app/error_box.h"
#include "app/export_file_name.h"
#include "app/file_drop.h"
#include "app/web_links.h"
#include "app/export_to_file.h"

namespace plumade {

namespace {

constexpr QSize kClientSize(969, 586);
constexpr int kPanelHeight = 56;
constexpr int kStatusBarHeight = 23;
constexpr int kExportCaptionToIcon = 30;
constexpr int kUpdateCheckPeriodMs = 30 * 60 * 1000;

QFrame* MakeStatusBar(QLabel* text) {
    auto* bar = new QFrame;
    bar->setObjectName(QStringLiteral("dxRibbonStatusBar1"));
    bar->setFixedHeight(kStatusBarHeight);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->addWidget(text, 1);
    return bar;
}

QString LoadStyleSheet() {
    QFile file(QStringLiteral(":/window.qss"));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

}  // namespace

TfrmMain::TfrmMain(WindowPorts ports, ExportSettings exportSettings)
    : ports_(std::move(ports)),
      exportSettings_(std::move(exportSettings)),
      dxRibbon1_(new Ribbon(this)),
      cxRichEdit1_(new MarkdownEditor(this)),
      Panel1_(new QFrame(this)),
      btnExport_(new CaptionIconButton(QStringLiteral("&EXPORT"), QIcon(QStringLiteral(":/icons/export.svg")),
                                       kExportCaptionToIcon, Panel1_)),
      dxRibbonStatusBar1_(MakeStatusBar(new QLabel)),
      statusText_(dxRibbonStatusBar1_->findChild<QLabel*>()),
      Timer1_(new QTimer(this)),
      controls_({this, statusText_, dxRibbon1_->cbRemoveHR, dxRibbon1_->cbRemoveEmojisFromHeadings,
           dxRibbon1_->cxBarEditItemListStyle, cxRichEdit1_, Timer1_},
          ports_),
      commands_(controls_, controls_, controls_, controls_) {
    setWindowTitle(QStringLiteral("Plumade"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/plumade.svg")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    if (QFontDatabase::families().contains(QStringLiteral("Segoe UI")))
        setFont(QFont(QStringLiteral("Segoe UI"), 9));
    setStyleSheet(LoadStyleSheet());
    BuildLayout();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        FitToScreen(screen);
        // Again with the title bar and borders, once they are there.
        RunAfterFirstPaint(this, [this] {
            if (const QScreen* shownOn = this->screen()) FitToScreen(shownOn);
        });
    } else {
        setFixedSize(kClientSize);
    }

    ConnectClick(dxRibbon1_->btnPaste, &TfrmMain::btnPasteClick);
    ConnectClick(dxRibbon1_->btnPasteInsert, &TfrmMain::btnPasteInsertClick);
    ConnectClick(dxRibbon1_->btnCut, &TfrmMain::btnCutClick);
    ConnectClick(dxRibbon1_->btnCopy, &TfrmMain::btnCopyClick);
    ConnectClick(dxRibbon1_->btnSelectAll, &TfrmMain::btnSelectAllClick);
    ConnectClick(dxRibbon1_->btnUndo, &TfrmMain::btnUndoClick);
    ConnectClick(dxRibbon1_->btnClear, &TfrmMain::btnClearClick);
    ConnectClick(dxRibbon1_->btnRewriteLaTeX, &TfrmMain::btnRewriteLaTeXClick);
    ConnectClick(dxRibbon1_->btnSubscribe, &TfrmMain::btnSubscribeClick);
    ConnectClick(dxRibbon1_->btnSubscribe2, &TfrmMain::btnSubscribeClick);
    ConnectClick(dxRibbon1_->dxBarLargeButton2, &TfrmMain::dxBarLargeButton2Click);
    ConnectClick(dxRibbon1_->dxBarLargeButton3, &TfrmMain::dxBarLargeButton3Click);
    ConnectClick(btnExport_, &TfrmMain::btnExportClick);
    ConnectClick(dxRibbon1_->btnAbout, &TfrmMain::btnAboutClick);
    connect(cxRichEdit1_, &MarkdownEditor::editedByUser, this, [this] { commands_.EditorEdited(); });
    connect(cxRichEdit1_, &MarkdownEditor::fileDropped, this, &TfrmMain::FileDropped);
    setAcceptDrops(true);
    connect(Timer1_, &QTimer::timeout, this, [this] { RunReportingErrors(controls_, [this] { Timer1Timer(); }); });

    FormCreate();
}

TfrmMain::~TfrmMain() { *windowGone_ = true; }

void TfrmMain::FitToScreen(const QScreen* screen) {
    const QRect available = screen->availableGeometry();
    // The title bar and borders are known once the window is shown.
    const QSize frame = frameGeometry().size() - size();
    // The editor takes what the screen cannot hold; the ribbon, the EXPORT
    // panel and the status bar keep their height.
    setFixedSize(kClientSize.boundedTo(available.size() - frame));
    const QSize outer = size() + frame;
    move(available.x() + (available.width() - outer.width()) / 2,
         available.y() + (available.height() - outer.height()) / 2);
}

void TfrmMain::BuildLayout() {
    cxRichEdit1_->setObjectName(QStringLiteral("cxRichEdit1"));
    Panel1_->setObjectName(QStringLiteral("Panel1"));
    Panel1_->setFixedHeight(kPanelHeight);
    btnExport_->setObjectName(QStringLiteral("btnExport"));
    btnExport_->setFixedSize(170, 40);
    btnExport_->setIconSize(QSize(22, 22));
    const QKeySequence exportKey(Qt::CTRL | Qt::Key_E);
    DescribeControl(btnExport_, QStringLiteral("EXPORT"),
                    QStringLiteral("Saves the text, cleaned up as the options say, as a Word, HTML or PDF document"),
                    exportKey);
    AddClickShortcut(btnExport_, exportKey);
    DescribeControl(cxRichEdit1_, QStringLiteral("Markdown editor"),
                    QStringLiteral("The answer to export. Tab types a tab; Ctrl+Tab or F6 moves to the ribbon."));
    statusText_->setAccessibleName(QStringLiteral("Status"));
    QFont bold = btnExport_->font();
    bold.setBold(true);
    btnExport_->setFont(bold);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(kUpdateCheckPeriodMs);

    auto* panelLayout = new QHBoxLayout(Panel1_);
    panelLayout->setContentsMargins(8, 8, 8, 8);
    panelLayout->addStretch();
    panelLayout->addWidget(btnExport_);

    // The editor keeps 4 to every side, the panel 4 above and 8 below.
    auto* body = new QVBoxLayout;
    body->setContentsMargins(4, 4, 4, 8);
    body->setSpacing(8);
    body->addWidget(cxRichEdit1_, 1);
    body->addWidget(Panel1_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(dxRibbon1_);
    layout->addLayout(body, 1);
    layout->addWidget(dxRibbonStatusBar1_);

    // Tab goes through the ribbon in reading order, then to the editor, where
    // it types a tab; the EXPORT button comes after the editor.
    QList<QWidget*> chain = dxRibbon1_->ControlsInReadingOrder();
    chain << cxRichEdit1_ << btnExport_;
    for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
    lastRibbonFocus_ = dxRibbon1_->btnPaste;
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && dxRibbon1_->isAncestorOf(now)) lastRibbonFocus_ = now;
    });
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::Key_F6),
                                    QKeySequence(Qt::SHIFT | Qt::Key_F6)}) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, &TfrmMain::SwitchFocusBetweenRibbonAndEditor);
    }
    cxRichEdit1_->setFocus();
}

void TfrmMain::SwitchFocusBetweenRibbonAndEditor() {
    if (cxRichEdit1_->hasFocus())
        lastRibbonFocus_->setFocus(Qt::ShortcutFocusReason);
    else
        cxRichEdit1_->setFocus(Qt::ShortcutFocusReason);
}

void TfrmMain::FormCreate() {
    setWindowTitle(QStringLiteral("Plumade by Velmora \u2192 Word/HTML"));
    RunCreationSequence(controls_, controls_, controls_, {[this] { ports_.ensureInstalled(controls_, controls_); }, ports_.converterAvailable,
                              [this] { RunAfterFirstPaint(this, [this] { CheckForUpdateAsync(); }); }});
}

void TfrmMain::btnAboutClick() { ShowAboutWindow(this); }

void TfrmMain::Timer1Timer() { CheckForUpdateAsync(); }

// Drops anywhere else on the window come here; the editor takes its own.
void TfrmMain::dragEnterEvent(QDragEnterEvent* event) { AnswerFileDrag(event); }

void TfrmMain::dropEvent(QDropEvent* event) {
    const std::optional<QString> path = DroppedFilePath(event);
    if (!path) return event->ignore();
    event->acceptProposedAction();
    FileDropped(*path);
}

void TfrmMain::FileDropped(const QString& path) {
    RunReportingErrors(controls_, [&] { commands_.ReplaceWithFile(path.toStdString()); });
}

void TfrmMain::CheckForUpdateAsync() { plumade::CheckForUpdateAsync(controls_.UpdatePrompts(), ports_.updateUrl, windowGone_); }

void TfrmMain::ConnectClick(QAbstractButton* item, void (TfrmMain::*handler)()) {
    connect(item, &QAbstractButton::clicked, this,
            [this, handler] { RunReportingErrors(controls_, [this, handler] { (this->*handler)(); }); });
}

void TfrmMain::btnPasteClick() { commands_.PasteReplace(); }
void TfrmMain::btnPasteInsertClick() { commands_.PasteInsert(); }
void TfrmMain::btnCutClick() { commands_.Cut(); }
void TfrmMain::btnCopyClick() { commands_.Copy(); }
void TfrmMain::btnSelectAllClick() { commands_.SelectAll(); }
void TfrmMain::btnUndoClick() { commands_.Undo(); }
void TfrmMain::btnClearClick() { commands_.Clear(); }
void TfrmMain::btnRewriteLaTeXClick() { commands_.CopyRewritePrompt(); }
void TfrmMain::btnSubscribeClick() { OpenWebLink(controls_, controls_, WebLink::Subscribe); }
void TfrmMain::dxBarLargeButton2Click() { OpenWebLink(controls_, controls_, WebLink::Website); }
void TfrmMain::dxBarLargeButton3Click() { OpenWebLink(controls_, controls_, WebLink::Tutorials); }

void TfrmMain::btnExportClick() {
    const std::optional<ChosenExportFile> chosen = ports_.chooseExportFile(this, BuildDefaultExportName());
    if (!chosen) return;
    const std::string targetPath = CompleteExtension(chosen->path, chosen->filterEntry);
    const OptionValues options = controls_.ReadOptions();
    const Text source = ExportSource(commands_.RawText(), controls_);
    RunWhileBusy(this, controls_.Reports(), [&](const ReportPorts& reports) {
        ExportToFile(reports, options, source, targetPath, exportSettings_);
    });
}

}  // namespace plumade
