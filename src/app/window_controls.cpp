/*
 * Implements the window's ports on its widgets, the system clipboard and the application object,
 * each method a thin call through the items the window handed over. Message boxes and opening
 * addresses go through the replaceable WindowPorts functions instead. items_ is a copy, but ports_
 * is held by reference and must outlive the controls.
 */
#include "app/window_controls.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>

#include "app/busy_cursor.h"
#include "app/editor_lines.h"
#include "app/program_icon.h"
#include "app/qt_text.h"

namespace plumade {

void WindowControls::SetStatusText(const Text& text) { items_.statusText->setText(ToQString(text)); }

CleanUpOptions WindowControls::ReadOptions() {
    return items_.cleanUpOptions->Options();
}

Text WindowControls::ReadEditorLines() { return JoinEditorLines(items_.editor->LogicalLines()); }

void WindowControls::SetEditorText(const Text& text) {
    // Below kLargeEditorText code units the text goes straight in. At or above it, the status line
    // says the editor is at work.
    if (text.size() < kLargeEditorText) {
        items_.editor->ReplaceText(ToQString(text));
        return;
    }
    // Laying out megabytes of text takes seconds, during which the window
    // cannot paint: say so first, and show the busy cursor meanwhile.
    const QString before = items_.statusText->text();
    items_.statusText->setText(QStringLiteral("Putting the text into the editor..."));
    // The busy cursor lasts to the end of the function and covers the replace.
    const BusyCursor busy;
    // repaint draws the label at once; an update would wait for the event loop, which the replace
    // keeps busy.
    items_.statusText->repaint();
    items_.editor->ReplaceText(ToQString(text));
    items_.statusText->setText(before);
}

size_t WindowControls::SelectionLength() {
    const QTextCursor cursor = items_.editor->textCursor();
    // The two ends are document positions, so the length is the count of characters between them,
    // and zero with no selection.
    return static_cast<size_t>(cursor.selectionEnd() - cursor.selectionStart());
}

void WindowControls::Cut() { items_.editor->cut(); }
void WindowControls::Copy() { items_.editor->copy(); }
void WindowControls::PasteAtCursor() { items_.editor->paste(); }
void WindowControls::SelectAll() { items_.editor->selectAll(); }
void WindowControls::ClearEditor() { items_.editor->ClearText(); }
bool WindowControls::CanUndo() { return items_.editor->document()->isUndoAvailable(); }
void WindowControls::Undo() { items_.editor->undo(); }

bool WindowControls::ClipboardHasText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText();
}

Text WindowControls::ClipboardText() {
    const QString text = QGuiApplication::clipboard()->text();
    // Example: clipboard text "ab\0cd" gives "ab"; a text without a NUL is kept whole.
    const auto nul = text.indexOf(QChar(u'\0'));
    return ToText(nul < 0 ? text : text.left(nul));
}

void WindowControls::SetClipboardText(const Text& text) {
    QGuiApplication::clipboard()->setText(ToQString(text));
}

void WindowControls::SetClipboardDocument(const std::string& htmlBody, const Text& plainText) {
    auto* data = new QMimeData;
    // A whole page that names its encoding: pasted, it reads the same everywhere.
    data->setHtml(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\" /></head><body>%1</body></html>")
                      .arg(QString::fromUtf8(htmlBody.data(), static_cast<qsizetype>(htmlBody.size()))));
    data->setText(ToQString(plainText));
    // The clipboard takes ownership of the data given to setMimeData.
    QGuiApplication::clipboard()->setMimeData(data);
}

bool WindowControls::MessageBox(BoxKind kind, const Text& text, BoxButtons buttons) {
    GiveProgramIcon(items_.window);
    return ports_.showBox(items_.window, kind, text, buttons);
}

Opening WindowControls::OpenWithDefaultApplication(const std::string& target) {
    return ports_.openWithDefaultApplication(target);
}

void WindowControls::StartTimer() { items_.timer->start(); }
void WindowControls::StopTimer() { items_.timer->stop(); }

void WindowControls::QueueQuit() {
    // Queued, so this returns at once and quit runs when control is back in the event loop.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace plumade
