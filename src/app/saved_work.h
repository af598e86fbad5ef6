#pragma once
// The work in the window, kept on disk while the user works so that a close,
// a crash or a killed process loses nothing: the editor's text, the clean-up
// options and the file the text came from. One file, work.json in
// $XDG_STATE_HOME/plumade/ (by default ~/.local/state/plumade/), replaced
// whole at each save so that a save cut short leaves the last one intact.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

#include "cleanup/cleanup_chain.h"

namespace plumade {

struct SavedWork {
    QString editorText;
    // The text of the last Paste Replace, exactly as it came, while the
    // editor still shows it unchanged; empty otherwise. It is what an export
    // reads, and may differ from the editor's (line breaks, no-break spaces).
    QString pastedText;
    CleanUpOptions options;
    QString sourceFile;  // the file the text came from; empty for pasted or typed text
};

// The folder of what the program keeps of the user's work, made on demand
// and readable by the user alone.
QString WorkStateFolder();

// The work of the last run; empty when none was kept or it cannot be read.
std::optional<SavedWork> LoadSavedWork();
// True when the work was written whole.
bool SaveWork(const SavedWork& work);

// Saves the work a moment after the last change, so that a burst of typing
// makes one write (and a long one a write every few seconds), and at once
// when asked to (the window closing). A save that fails is told once, until
// one succeeds again.
class WorkKeeper : public QObject {
    Q_OBJECT
public:
    WorkKeeper(std::function<SavedWork()> currentWork, std::function<void()> saveFailed, QObject* parent);

    // Something changed: save soon.
    void Schedule();
    // Save now what is pending.
    void Flush();
    // Forget what is pending: it is on disk already.
    void Cancel() { delay_.stop(); }

private:
    void Save();

    std::function<SavedWork()> currentWork_;
    std::function<void()> saveFailed_;
    bool failing_ = false;
    QTimer delay_;
    // Since the first change the pending save holds.
    QElapsedTimer unsavedSince_;
};

}  // namespace plumade
