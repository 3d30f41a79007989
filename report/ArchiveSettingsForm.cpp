/*
 * A dialog that edits the archive settings and acts on them. The widgets hold the state: Show
 * fills them from the ini file, and Chosen reads them back whenever a button needs settings, so
 * the check and the import work with what is on screen, saved or not. Saving writes the ini file
 * first and the keyring second, and closes the dialog only when both steps needed have succeeded.
 * Failures end as text in the status line, and the dialog stays open for another try.
 */
#include "ArchiveSettingsForm.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ArchiveImport.h"
#include "ArchiveKeyring.h"
#include "PostgresArchiveSql.h"

namespace report {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Trims stray spaces from pasted names and paths. The password is read without this, since a space
// may belong to it.
std::string S(const QLineEdit* edit) { return edit->text().trimmed().toStdString(); }

}  // namespace

TArchiveSettingsForm::TArchiveSettingsForm(std::string settingsPath, std::string localArchivePath,
                                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      settingsPath_(std::move(settingsPath)),
      localArchivePath_(std::move(localArchivePath)) {
    setObjectName(QStringLiteral("ArchiveSettingsForm"));
    setWindowTitle(QStringLiteral("Архив занятий"));
    // The controls must exist before Show, which sets them and, through their signals, runs
    // EnableServerFields over nearly all of them.
    CreateControls();
    Show(ReadArchiveSettings(settingsPath_));
}

void TArchiveSettingsForm::CreateControls() {
    // The two radio buttons share this parent, which makes them exclude each other without a
    // button group.
    RadioLocal = new QRadioButton(QStringLiteral("на этом компьютере"), this);
    RadioServer = new QRadioButton(QStringLiteral("на сервере центра"), this);
    EditHost = new QLineEdit(this);
    EditHost->setPlaceholderText(QStringLiteral("имя или адрес сервера"));
    SpinPort = new QSpinBox(this);
    // The same range that reading the settings enforces, so a port from the file is never clipped
    // here.
    SpinPort->setRange(1, 65535);
    EditDatabase = new QLineEdit(this);
    EditUser = new QLineEdit(this);
    EditPassword = new QLineEdit(this);
    EditPassword->setEchoMode(QLineEdit::Password);
    EditPassword->setPlaceholderText(KeyringAvailable()
                                         ? QStringLiteral("хранится в связке ключей")
                                         : QStringLiteral("связки ключей нет: пароль в ~/.pgpass"));
    EditPassword->setEnabled(KeyringAvailable());
    CheckTls = new QCheckBox(
        QStringLiteral("Защищённое соединение (TLS) с проверкой сертификата сервера"), this);
    EditCaFile = new QLineEdit(this);
    EditCaFile->setPlaceholderText(QStringLiteral("~/.postgresql/root.crt"));
    BtnCaFile = new QPushButton(QStringLiteral("Обзор…"), this);
    BtnCheck = new QPushButton(QStringLiteral("Проверить соединение"), this);
    BtnImport = new QPushButton(QStringLiteral("Перенести архив этого компьютера на сервер"), this);
    LabelStatus = new QLabel(this);
    LabelStatus->setWordWrap(true);
    BtnSave = new QPushButton(QStringLiteral("Сохранить"), this);
    // Enter in a text field saves.
    BtnSave->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Отмена"), this);

    auto* place = new QHBoxLayout;
    place->addWidget(RadioLocal);
    place->addWidget(RadioServer);
    place->addStretch(1);
    auto* caFile = new QHBoxLayout;
    caFile->addWidget(EditCaFile, 1);
    caFile->addWidget(BtnCaFile);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Сервер"), EditHost);
    form->addRow(QStringLiteral("Порт"), SpinPort);
    form->addRow(QStringLiteral("База данных"), EditDatabase);
    form->addRow(QStringLiteral("Пользователь"), EditUser);
    form->addRow(QStringLiteral("Пароль"), EditPassword);
    form->addRow(CheckTls);
    form->addRow(QStringLiteral("Сертификат центра (CA)"), caFile);
    auto* serverButtons = new QHBoxLayout;
    serverButtons->addWidget(BtnCheck);
    serverButtons->addWidget(BtnImport);
    serverButtons->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnCancel);
    // Installed on the dialog itself; the nested layouts get their owner when they are added
    // below.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Архив занятий:"), this));
    layout->addLayout(place);
    layout->addLayout(form);
    layout->addLayout(serverButtons);
    layout->addWidget(LabelStatus);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // Listening to one radio button is enough: choosing the local one unchecks this one, which
    // also emits toggled.
    connect(RadioServer, &QRadioButton::toggled, this, [this] { EnableServerFields(); });
    connect(CheckTls, &QCheckBox::toggled, this, [this] { EnableServerFields(); });
    connect(BtnCaFile, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(
            this, QString(), EditCaFile->text(),
            QStringLiteral("Сертификаты (*.crt *.pem);;Все файлы (*)"));
        // Empty when the teacher cancels the file dialog; the path already entered is kept.
        if (!file.isEmpty()) EditCaFile->setText(file);
    });
    connect(BtnCheck, &QPushButton::clicked, this, &TArchiveSettingsForm::CheckClick);
    connect(BtnImport, &QPushButton::clicked, this, &TArchiveSettingsForm::ImportClick);
    connect(BtnSave, &QPushButton::clicked, this, &TArchiveSettingsForm::SaveClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TArchiveSettingsForm::Show(const ArchiveSettings& settings) {
    (settings.onServer ? RadioServer : RadioLocal)->setChecked(true);
    EditHost->setText(Q(settings.server.host));
    SpinPort->setValue(settings.server.port);
    EditDatabase->setText(Q(settings.server.database));
    EditUser->setText(Q(settings.server.user));
    CheckTls->setChecked(settings.server.verifiedTls);
    EditCaFile->setText(Q(settings.server.caFile));
    // Needed although the signals call it too: toggled is emitted only on a change. With local
    // settings and TLS off neither signal fires on a new form, and the server fields would stay
    // enabled.
    EnableServerFields();
}

// Disabling leaves the text in the fields, so Chosen still returns the server's details while the
// local place is selected, and saving keeps them. The CA file needs both the server and TLS
// chosen.
void TArchiveSettingsForm::EnableServerFields() {
    const bool server = RadioServer->isChecked();
    for (QWidget* field : std::initializer_list<QWidget*>{EditHost, SpinPort, EditDatabase,
                                                          EditUser, CheckTls, BtnCheck, BtnImport})
        field->setEnabled(server);
    EditPassword->setEnabled(server && KeyringAvailable());
    EditCaFile->setEnabled(server && CheckTls->isChecked());
    BtnCaFile->setEnabled(server && CheckTls->isChecked());
}

ArchiveSettings TArchiveSettingsForm::Chosen() const {
    ArchiveSettings settings;
    settings.onServer = RadioServer->isChecked();
    settings.server.host = S(EditHost);
    settings.server.port = SpinPort->value();
    settings.server.database = S(EditDatabase);
    settings.server.user = S(EditUser);
    settings.server.verifiedTls = CheckTls->isChecked();
    settings.server.caFile = S(EditCaFile);
    return settings;
}

// The empty style sheet clears the red left by an earlier problem.
void TArchiveSettingsForm::Tell(const QString& text, bool problem) {
    LabelStatus->setStyleSheet(problem ? QStringLiteral("color: #8b2a1a;") : QString());
    LabelStatus->setText(text);
}

// The typed text wins, so a new password can be tried before it is saved. The keyring is asked for
// the server now on screen, not the one last saved. Nothing is returned when neither source has
// one.
std::optional<std::string> TArchiveSettingsForm::Password() const {
    if (!EditPassword->text().isEmpty()) return EditPassword->text().toStdString();
    return KeyringPassword(Chosen().server);
}

void TArchiveSettingsForm::SaveClick() {
    const ArchiveSettings settings = Chosen();
    // For the local place these fields may stay empty. The port needs no test, as the spin box
    // cannot leave its range.
    if (settings.onServer && (settings.server.host.empty() || settings.server.database.empty() ||
                              settings.server.user.empty())) {
        Tell(QStringLiteral("Укажите сервер, базу данных и пользователя."), true);
        return;
    }
    // Written before the password, so a failure here leaves the keyring untouched.
    if (!WriteArchiveSettings(settings, settingsPath_)) {
        Tell(QStringLiteral("Не удалось записать настройки в ") + Q(settingsPath_) +
                 QStringLiteral("."),
             true);
        return;
    }
    // An empty field means no change: the password already in the keyring stays. If the keyring
    // refuses the new one, the settings above are already on disk, and the dialog stays open to
    // show the advice.
    if (settings.onServer && !EditPassword->text().isEmpty() &&
        !StoreKeyringPassword(settings.server, EditPassword->text().toStdString())) {
        Tell(QStringLiteral("Связка ключей не приняла пароль; запишите его в ~/.pgpass."), true);
        return;
    }
    accept();
}

void TArchiveSettingsForm::CheckClick() {
    try {
        // Connects directly instead of through ConnectToServer, which could hand over a connection
        // opened earlier and so would not test the password typed now. Counting the learners also
        // shows that the archive can be read, not just that the login works.
        LessonArchive server(std::make_unique<PostgresArchiveSql>(Chosen().server, Password()));
        Tell(QStringLiteral("Соединение установлено. Обучающихся в архиве центра: %1.")
                 .arg(server.Learners().size()),
             false);
    } catch (const std::exception& e) {
        Tell(QStringLiteral("Нет соединения: ") +
                 Q(ArchiveFailureText(e, LessonArchive::kBusyTimeoutMs)) + QStringLiteral("."),
             true);
    }
}

void TArchiveSettingsForm::ImportClick() {
    // Tested first, because opening a missing file for writing would leave an empty archive
    // behind.
    if (!QFileInfo::exists(Q(localArchivePath_))) {
        Tell(QStringLiteral("На этом компьютере архива занятий нет: переносить нечего."), false);
        return;
    }
    try {
        // Both archives are opened before anything is copied, so an unreachable server fails ahead
        // of the import. They close at the end of this block, after the count is shown. The calls
        // run on the UI thread, so the window waits for them.
        LessonArchive from(localArchivePath_);
        LessonArchive to(std::make_unique<PostgresArchiveSql>(Chosen().server, Password()));
        Tell(Q(ImportCountText(ImportArchive(from, to))), false);
    } catch (const std::exception& e) {
        Tell(QStringLiteral("Архив не перенесён: ") +
                 Q(ArchiveFailureText(e, LessonArchive::kBusyTimeoutMs)) + QStringLiteral("."),
             true);
    }
}

}  // namespace report
