#include "LearnerForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogLook.h"
#include "platform/system/Paths.h"
#include "report/ArchiveLocation.h"
#include "report/LessonArchive.h"

namespace voxmenu {
namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

}  // namespace

TLearnerForm::TLearnerForm(const std::string& archivePath, const std::string& current,
                           QWidget* parent, const report::ArchiveSettings& settings)
    : QDialog(parent) {
    CreateControls();
    LoadLearners(archivePath, settings);
    SelectCurrent(current);
}

void TLearnerForm::CreateControls() {
    const double scale = DressLauncherDialog(this, QStringLiteral("Ученик"), 460, 420);
    ListLearners = new QListWidget(this);
    EditNewLearner = new QLineEdit(this);
    EditNewLearner->setPlaceholderText(QStringLiteral("Фамилия и имя"));
    EditNewLearner->setMaxLength(kLongestName);
    LabelNotice = new QLabel(this);
    LabelNotice->setWordWrap(true);
    LabelNotice->setStyleSheet(QStringLiteral("color: #8b2a1a;"));
    LabelNotice->hide();
    ButtonChoose = new QPushButton(QStringLiteral("Выбрать"), this);
    // Being the default button, it is also pressed by Enter in the name field.
    ButtonChoose->setDefault(true);
    ButtonNone = new QPushButton(QStringLiteral("Без ученика"), this);
    ButtonCancel = new QPushButton(QStringLiteral("Отмена"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeDialogTitle(this, QStringLiteral("Кто занимается?"), scale));
    auto* hint = new QLabel(
        QStringLiteral("Окна «Диапазон голоса» и «Установка контрольного звука» предложат "
                       "значения с прошлого занятия ученика; отчёт начнётся с его имени."),
        this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    layout->addWidget(new QLabel(QStringLiteral("Ученики из архива занятий:"), this));
    layout->addWidget(ListLearners, 1);
    layout->addWidget(LabelNotice);
    layout->addWidget(new QLabel(QStringLiteral("Новый ученик:"), this));
    layout->addWidget(EditNewLearner);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonChoose);
    buttons->addWidget(ButtonNone);
    buttons->addStretch(1);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);

    // A typed name is the choice; picking from the list clears it.
    connect(ListLearners, &QListWidget::itemClicked, this, [this] { EditNewLearner->clear(); });
    // The first click of the pair has already cleared any typed name, so the double-clicked row is
    // the one chosen.
    connect(ListLearners, &QListWidget::itemDoubleClicked, this, [this] { ButtonChooseClick(); });
    connect(ButtonChoose, &QPushButton::clicked, this, [this] { ButtonChooseClick(); });
    connect(ButtonNone, &QPushButton::clicked, this, [this] { ButtonNoneClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TLearnerForm::LoadLearners(const std::string& archivePath,
                                const report::ArchiveSettings& settings) {
    try {
        std::optional<report::LessonArchive> archive =
            report::OpenChosenArchive(settings, platform::ResolvePath(archivePath),
                                      report::ArchiveUse::Reading, kArchiveReadTimeoutMs);
        if (archive) {
            for (const report::LearnerEntry& learner : archive->Learners()) {
                const QString name = FromUtf8(learner.name).simplified();
                if (!name.isEmpty()) names_.push_back(name.toStdString());
            }
        }
    } catch (const std::exception& e) {
        LabelNotice->setText(QStringLiteral("Архив занятий не прочитан: ") +
                             FromUtf8(report::ArchiveFailureText(e, kArchiveReadTimeoutMs)) +
                             QStringLiteral(". Имя можно ввести как нового ученика."));
        LabelNotice->show();
    }
    for (const std::string& name : names_) ListLearners->addItem(FromUtf8(name));
    if (names_.empty()) {
        ListLearners->addItem(QStringLiteral("В архиве пока нет занятий"));
        ListLearners->setEnabled(false);
    }
}

void TLearnerForm::SelectCurrent(const std::string& current) {
    if (current.empty()) return;
    const std::string key = report::LearnerKey(current);
    for (size_t i = 0; i < names_.size(); ++i) {
        // Matching goes by key, so the archive's spelling is selected and replaces the current one
        // if chosen. A learner without a match goes into the name field instead, cut to
        // kLongestName by its limit.
        if (report::LearnerKey(names_[i]) == key) {
            ListLearners->setCurrentRow(static_cast<int>(i));
            return;
        }
    }
    EditNewLearner->setText(FromUtf8(current));
}

QString TLearnerForm::NameToChoose() const {
    const QString typed = EditNewLearner->text().simplified();
    if (!typed.isEmpty()) return typed;
    const int row = ListLearners->currentRow();
    // No current row gives -1, and in an empty archive row 0 fails the size check; both count as
    // nothing chosen.
    if (row < 0 || row >= static_cast<int>(names_.size())) return {};
    return FromUtf8(names_[row]);
}

void TLearnerForm::ButtonChooseClick() {
    const QString name = NameToChoose();
    if (name.isEmpty()) {
        LabelNotice->setText(
            QStringLiteral("Выберите ученика в списке или введите имя нового ученика."));
        LabelNotice->show();
        return;
    }
    chosen_ = name.toStdString();
    accept();
}

void TLearnerForm::ButtonNoneClick() {
    // An empty string is a choice of nobody; Cancel leaves chosen_ without a value, so the caller
    // can keep the learner it had.
    chosen_ = std::string();
    accept();
}

}  // namespace voxmenu
