/*
 * Carries a draft through a JSON object and back, with both functions using the same key names.
 * The note travels only with its record id: without an id neither is written, and a note found
 * without a numeric id is dropped on reading.
 */
#include "ReportDraft.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/system/FileWrite.h"

namespace report {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

bool WriteReportDraft(const std::string& path, const ReportDraft& draft) {
    QJsonObject json{{QStringLiteral("learner"), Q(draft.learner)},
                     {QStringLiteral("group"), Q(draft.group)},
                     {QStringLiteral("teacher"), Q(draft.teacher)}};
    if (draft.noteId) {
        json.insert(QStringLiteral("noteId"), *draft.noteId);
        json.insert(QStringLiteral("note"), Q(draft.note));
    }
    return platform::WriteFileWhole(path, QJsonDocument(json).toJson().toStdString());
}

std::optional<ReportDraft> ReadReportDraft(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    // Qt gives a null document for broken JSON, so this test catches a parse failure as well as a
    // top-level array.
    if (!document.isObject()) return std::nullopt;
    const QJsonObject json = document.object();
    // A header field that is absent or not a string comes back empty and does not fail the draft.
    ReportDraft draft{json[QStringLiteral("learner")].toString().toStdString(),
                      json[QStringLiteral("group")].toString().toStdString(),
                      json[QStringLiteral("teacher")].toString().toStdString(),
                      std::nullopt,
                      {}};
    if (json[QStringLiteral("noteId")].isDouble()) {
        draft.noteId = json[QStringLiteral("noteId")].toInt();
        draft.note = json[QStringLiteral("note")].toString().toStdString();
    }
    return draft;
}

}  // namespace report
