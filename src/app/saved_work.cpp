#include "app/saved_work.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace plumade {

namespace {

// Long enough for a typist's pause, short enough that a crash loses a word or two.
constexpr int kSaveDelayMs = 700;
// Typing without such a pause is saved this often all the same.
constexpr int kLongestUnsavedMs = 5000;
constexpr int kFormatVersion = 1;

const QString kVersionKey = QStringLiteral("version");
const QString kEditorTextKey = QStringLiteral("editorText");
const QString kPastedTextKey = QStringLiteral("pastedText");
const QString kOptionsKey = QStringLiteral("options");
const QString kSourceFileKey = QStringLiteral("sourceFile");

QString WorkFilePath() { return WorkStateFolder() + QStringLiteral("/work.json"); }

}  // namespace

QString WorkStateFolder() {
    QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    // XDG base directories must be absolute; a relative one is ignored.
    if (stateHome.isEmpty() || QDir::isRelativePath(stateHome))
        stateHome = QDir::homePath() + QStringLiteral("/.local/state");
    return stateHome + QStringLiteral("/plumade");
}

std::optional<SavedWork> LoadSavedWork() {
    QFile file(WorkFilePath());
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QJsonObject saved = QJsonDocument::fromJson(file.readAll()).object();
    if (saved.value(kVersionKey).toInt() != kFormatVersion) return std::nullopt;
    SavedWork work;
    work.editorText = saved.value(kEditorTextKey).toString();
    work.pastedText = saved.value(kPastedTextKey).toString();
    work.sourceFile = saved.value(kSourceFileKey).toString();
    const QJsonObject options = saved.value(kOptionsKey).toObject();
    for (const CleanUpStep& step : AllCleanUpSteps()) {
        const QJsonValue choice = options.value(QString::fromUtf8(step.id));
        if (step.IsOptional() && choice.isDouble()) work.options.Choose(step.id, choice.toInt());
    }
    return work;
}

bool SaveWork(const SavedWork& work) {
    const QString folder = WorkStateFolder();
    if (!QDir().mkpath(folder)) return false;
    // The answer may be private: the folder is the user's alone.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QJsonObject options;
    for (const CleanUpStep& step : AllCleanUpSteps()) {
        if (step.IsOptional()) options.insert(QString::fromUtf8(step.id), work.options.Choice(step.id));
    }
    QJsonObject saved{{kVersionKey, kFormatVersion},
                      {kEditorTextKey, work.editorText},
                      {kOptionsKey, options},
                      {kSourceFileKey, work.sourceFile}};
    if (work.pastedText != work.editorText) saved.insert(kPastedTextKey, work.pastedText);

    // Written beside the old one and renamed over it: a crash mid-write
    // leaves the old file whole.
    QSaveFile file(WorkFilePath());
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QJsonDocument(saved).toJson(QJsonDocument::Compact));
    return file.commit();
}

WorkKeeper::WorkKeeper(std::function<SavedWork()> currentWork, std::function<void()> saveFailed, QObject* parent)
    : QObject(parent), currentWork_(std::move(currentWork)), saveFailed_(std::move(saveFailed)) {
    delay_.setSingleShot(true);
    delay_.setInterval(kSaveDelayMs);
    connect(&delay_, &QTimer::timeout, this, &WorkKeeper::Save);
}

void WorkKeeper::Schedule() {
    if (!delay_.isActive())
        unsavedSince_.start();
    else if (unsavedSince_.elapsed() >= kLongestUnsavedMs)
        return;  // the running delay ends soon: no more waiting
    delay_.start();
}

void WorkKeeper::Flush() {
    if (!delay_.isActive()) return;
    delay_.stop();
    Save();
}

void WorkKeeper::Save() {
    const bool saved = SaveWork(currentWork_());
    if (!saved && !failing_) saveFailed_();
    failing_ = !saved;
}

}  // namespace plumade
