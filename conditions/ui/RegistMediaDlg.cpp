/*
 * Runs the media registration dialog, where the operator adds, deletes and exports media and can
 * return to the state at opening. CMediaRegistration holds the database, the counter and the copy,
 * while the dialog carries its results into the list and sets the buttons from its state. The
 * constructor builds and connects the widgets before OnInitDialog opens the database on a worker
 * and fills them. Cancel, or a failed write in an ordinary registration, puts the copy back and
 * rejects the dialog. After a failed metallic registration the dialog stays open with its rows
 * read again.
 */
#include "conditions/ui/RegistMediaDlg.h"

#include "conditions/records/MediaData.h"
#include "conditions/registration/MediaListCsv.h"
#include "conditions/registration/MediaRegistration.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "conditions/ui/RegistMediaList.h"
#include "foundation/controls/FileDialog.h"
#include "foundation/controls/IconResource.h"
#include "foundation/controls/StringEdit.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/Format.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <QComboBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <exception>
#include <thread>

namespace {

constexpr unsigned IDS_FONT_NAME = 200;
constexpr unsigned IDS_FONT_SIZE = 201;
constexpr unsigned IDS_SELECT_TO_DELETE = 1151;
constexpr unsigned IDS_ASK_DELETE = 1152;
constexpr unsigned IDS_MEDIA_COUNT = 1153;
constexpr unsigned IDS_EXPORT_EMPTY = 1154;
constexpr unsigned IDS_EXPORT_DONE = 1155;
constexpr unsigned IDS_EXPORT_FAILED = 1156;
constexpr unsigned IDS_CSV_FILTER = 1157;
constexpr unsigned IDS_ASK_CANCEL = 1158;
constexpr unsigned IDS_CANNOT_CANCEL = 1159;
constexpr unsigned IDS_ASK_METALLIC = 3531;
constexpr unsigned IDS_NO_SI_SUFFIX = 3532;
constexpr unsigned IDS_NO_ERROR_MESSAGE = 0xF020;
constexpr unsigned IDI_MAIN = 128;
constexpr int kNameEditWidth = 260;

// Ends the names of media made by OnRegisterMetallic. OnRegister refuses typed names with this
// ending.
const QLatin1String kMetallicSuffix(" Si");
const QString kCsvFileName = QStringLiteral("MediaNameList.csv");

// A refusal or failure of a registration: the error icon for an error, the warning icon for
// everything else.
void ReportRegistrationException(const CTWRException& e)
{
    e.ReportError(e.GetErrorType() == CTWRException::TYPE_ERROR ? platform::MB_ICONERROR
                                                                : platform::MB_ICONWARNING);
}

void ReportUnexpected()
{
    platform::MessageBoxId(nullptr, IDS_NO_ERROR_MESSAGE, platform::MB_OK | platform::MB_ICONERROR);
}

// Runs the work on a thread of its own while this thread's event loop goes on with everything
// but the operator's input (painting, timers, the work's own message boxes), and gives its
// result, or throws what it threw.
template <class Work> auto RunBesideEventLoop(Work work) -> decltype(work())
{
    // The result exists before the work runs, so its type must be default-constructible and
    // assignable, and work that returns void does not fit.
    decltype(work()) result{};
    std::exception_ptr failure;
    QEventLoop loop;
    std::thread worker([&] {
        try {
            result = work();
        } catch (...) {
            // An exception that left the thread's function would end the program, so it is kept
            // and thrown again on the calling thread.
            failure = std::current_exception();
        }
        // Queued, so the loop itself delivers the quit. If the work ends before exec() has
        // started, the event waits and ends the loop then, whereas a direct quit() at that moment
        // would be lost.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The join comes before result and failure are read, so the worker has finished writing them,
    // and the locals it refers to outlive it.
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
    return result;
}

} // namespace

// The dialog owns the registration data; when none is given it makes its own.
CRegistMediaDlg::CRegistMediaDlg(QWidget* parent, std::unique_ptr<CMediaRegistration> data)
    : QDialog(parent), m_pData(data ? std::move(data) : std::make_unique<CMediaRegistration>())
{
    setWindowTitle(QStringLiteral("Media registration"));
    const bool japanese = m_pData->IsJapanese();

    auto* menuBar = new QMenuBar(this);
    m_pOptionMenu = menuBar->addMenu(QStringLiteral("&Option"));
    m_pExportCsv = m_pOptionMenu->addAction(QStringLiteral("Export CSV file..."));
    m_pExportCsv->setObjectName(QString::number(ID_EXPORT_CSV));
    m_pRegisterMetallic =
        m_pOptionMenu->addAction(QStringLiteral("Register media name for Metallic color profile"));
    m_pRegisterMetallic->setObjectName(QString::number(ID_REGISTER_METALLIC));

    m_pName = new CStringEdit(this);
    m_pName->setObjectName(QString::number(IDC_NAME));
    m_pName->setFixedWidth(kNameEditWidth);
    m_pNameEN = new CStringEdit(this);
    m_pNameEN->setObjectName(QString::number(IDC_NAME_EN));
    m_pNameEN->setFixedWidth(kNameEditWidth);
    m_pGroup = new QComboBox(this);
    m_pGroup->setObjectName(QString::number(IDC_GROUP));
    m_pType = new QComboBox(this);
    m_pType->setObjectName(QString::number(IDC_TYPE));
    for (QComboBox* combo : {m_pGroup, m_pType})
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_pRegister = new QPushButton(QStringLiteral("Register"), this);
    m_pRegister->setObjectName(QString::number(IDC_REGISTER));
    m_pList = new CRegistMediaList(japanese, m_pData->IsMediaIdExport(), this);
    m_pCount = new QLabel(this);
    m_pCount->setObjectName(QString::number(IDC_COUNT));
    m_pDelete = new QPushButton(QStringLiteral("Delete"), this);
    m_pDelete->setObjectName(QString::number(IDC_DELETE));
    m_pClose = new QPushButton(QStringLiteral("Close"), this);
    m_pClose->setObjectName(QStringLiteral("1"));
    m_pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_pCancel->setObjectName(QStringLiteral("2"));
    for (QPushButton* button : {m_pRegister, m_pDelete, m_pClose, m_pCancel}) {
        // Buttons in a QDialog are auto-default, so Enter in a name field would press one of them.
        // With that off, keyPressEvent alone decides what Enter does.
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto* names = new QGridLayout;
    names->addWidget(new QLabel(platform::LoadString(japanese ? CRegistMediaList::IDS_COLUMN_NAME_JP
                                                              : CRegistMediaList::IDS_COLUMN_NAME),
                                this),
                     0, 0);
    names->addWidget(m_pName, 0, 1);
    // A Japanese installation has a field for each of the two names. Otherwise the first field
    // serves for both and the second stays hidden, though it still exists for the code that sets
    // it up.
    if (japanese) {
        names->addWidget(new QLabel(platform::LoadString(CRegistMediaList::IDS_COLUMN_NAME), this), 1, 0);
        names->addWidget(m_pNameEN, 1, 1);
    } else {
        m_pNameEN->hide();
    }
    names->setColumnStretch(2, 1);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(new QLabel(QStringLiteral("Group"), this));
    kinds->addWidget(m_pGroup);
    kinds->addSpacing(12);
    kinds->addWidget(new QLabel(platform::LoadString(CRegistMediaList::IDS_COLUMN_TYPE), this));
    kinds->addWidget(m_pType);
    kinds->addStretch();
    kinds->addWidget(m_pRegister);
    auto* listFoot = new QHBoxLayout;
    listFoot->addWidget(m_pCount);
    listFoot->addStretch();
    listFoot->addWidget(m_pDelete);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pClose);
    buttons->addWidget(m_pCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(names);
    layout->addLayout(kinds);
    layout->addWidget(m_pList, 1);
    layout->addLayout(listFoot);
    layout->addLayout(buttons);
    // The list shows its visible columns whole, with room for a scroll bar.
    m_pList->setMinimumSize(55 + 384 + 100 + 24, 300);

    // FillGroupCombo blocks this signal while it fills the combo, so it fires for later changes of
    // the group.
    connect(m_pGroup, &QComboBox::currentIndexChanged, this, [this] { FillTypeCombo(); });
    connect(m_pRegister, &QPushButton::clicked, this, [this] { OnRegister(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_pClose, &QPushButton::clicked, this, [this] { OnCloseDialog(); });
    connect(m_pCancel, &QPushButton::clicked, this, [this] { OnCancelChanges(); });
    connect(m_pOptionMenu, &QMenu::aboutToShow, this, [this] { OnUpdateRegisterMetallic(); });
    connect(m_pExportCsv, &QAction::triggered, this, [this] { OnExportCsv(); });
    connect(m_pRegisterMetallic, &QAction::triggered, this, [this] { OnRegisterMetallic(); });

    // Comes last because it fills the widgets and relies on the layout being complete. The
    // database is thus opened during construction, and message boxes can appear before DoModal is
    // called.
    OnInitDialog();
}

CRegistMediaDlg::~CRegistMediaDlg() = default;

int CRegistMediaDlg::DoModal()
{
    // OnCloseDialog ends with Accepted and so gives IDOK; every path here that puts the database
    // back and ends the dialog gives IDCANCEL.
    return exec() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}

void CRegistMediaDlg::OnInitDialog()
{
    if (const QImage icon = LoadIconImage(IDI_MAIN); !icon.isNull())
        setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    // Off while the database opens; UpdateButtons turns it on once there is a change to undo.
    m_pCancel->setEnabled(false);

    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    // Without the settings object the ordinary length limit applies.
    const bool developer = settings && settings->GetFlag(CAppParamSingleton::FLG_DEVELOPER_MODE) == 1;
    for (CStringEdit* edit : {m_pName, m_pNameEN}) {
        edit->m_bCheckFileName = true;
        edit->m_nLimitLength = developer ? kDeveloperNameChars : kNameBytes;
    }
    m_pName->m_bCheckHalfKana = false;
    // Outside Japanese this field's text is also used as the English name, so it gets the same
    // invalid-character check as the English field.
    m_pName->m_bCheckInvalidChar = !m_pData->IsJapanese();
    m_pNameEN->m_bCheckHalfKana = true;
    m_pNameEN->m_bCheckInvalidChar = true;
    // The English name is typed without an input method.
    m_pNameEN->setAttribute(Qt::WA_InputMethodEnabled, false);

    // The database's opening (with its settle wait), the rows and the copy are read on a
    // worker, so that the windows keep painting meanwhile.
    const bool copied = RunBesideEventLoop([this] { return m_pData->Open(); });
    // The worker has been joined by now, so its groups and rows can be read here without a lock.
    FillGroupCombo();
    FillMediaList();
    if (platform::SystemDefaultLangId() == platform::LANG_ID_JAPANESE)
        setFont(QFont(platform::LoadString(IDS_FONT_NAME), platform::LoadString(IDS_FONT_SIZE).toInt()));
    // Without a copy nothing could be undone, so nothing may change.
    if (!copied)
        platform::MessageBoxId(nullptr, CMediaRegistration::IDS_NO_DATABASE_COPY,
                               platform::MB_OK | platform::MB_ICONWARNING);
    UpdateButtons();
    raise();
    activateWindow();
    // Tells of a maximum that was already reached before this opening; RegisterMedia tells of one
    // reached while the dialog is open.
    if (m_pData->GetCounter() >= CMediaRegistration::kMaxMediaNumber)
        platform::MessageBoxId(nullptr, CMediaRegistration::IDS_MAXIMUM_AT_OPENING,
                               platform::MB_OK | platform::MB_ICONWARNING);
}

void CRegistMediaDlg::FillGroupCombo()
{
    // Clearing the combo and adding the first item change its index, and each change would run
    // FillTypeCombo on a half-filled list. The signal is held back and the types are filled once
    // at the end.
    const QSignalBlocker blocker(m_pGroup);
    m_pGroup->clear();
    const auto& groups = m_pData->GetGroups();
    // The item data is the group's index in GetGroups(), which FillTypeCombo reads back.
    for (size_t i = 0; i < groups.size(); ++i)
        m_pGroup->addItem(m_pData->GetGroupText(groups[i]->dwGroupLocalizeKey), int(i));
    m_pGroup->setCurrentIndex(groups.empty() ? -1 : 0);
    FillTypeCombo();
}

void CRegistMediaDlg::FillTypeCombo()
{
    m_pType->clear();
    const auto& groups = m_pData->GetGroups();
    // An empty group combo has no valid data and gives -1, which leaves the type combo cleared.
    const int index = m_pGroup->currentData().isValid() ? m_pGroup->currentData().toInt() : -1;
    if (index < 0 || size_t(index) >= groups.size())
        return;
    const tag_MaterialGroup& group = *groups[size_t(index)];
    // Codes and text keys are parallel lists. If there are fewer keys than codes, value(i) gives a
    // default key instead of reading past the end, so the code can still be chosen.
    for (qsizetype i = 0; i < group.arrMaterialCodes.size(); ++i)
        m_pType->addItem(m_pData->GetMaterialText(group.arrMaterialLocalizeKeys.value(i)),
                         group.arrMaterialCodes[i]);
    m_pType->setCurrentIndex(m_pType->count() > 0 ? 0 : -1);
}

QString CRegistMediaDlg::SelectedMaterialCode() const
{
    // An empty code stands for no selected type, and OnRegister refuses to register with it.
    return m_pType->currentIndex() >= 0 ? m_pType->currentData().toString() : QString();
}

void CRegistMediaDlg::FillMediaList()
{
    const auto& rows = m_pData->GetRows();
    std::vector<CRegistMediaList::Row> listRows;
    listRows.reserve(rows.size());
    for (int i = 0; i < int(rows.size()); ++i) {
        const tag_RegistMediaRow& row = rows[size_t(i)];
        listRows.push_back(CRegistMediaList::MakeRow(FirstColumnText(i, row.strCode), row.strCode, row.strNameJP,
                                                     row.strNameEN, row.strMaterialText, row.dwItemValue));
    }
    m_pList->SetRows(std::move(listRows));
    UpdateMediaCount();
}

void CRegistMediaDlg::AddMediaRow(int row, const QString& code, const QString& nameJP, const QString& nameEN,
                                  const QString& materialText, quint32 itemValue)
{
    m_pList->AddMediaRow(row, FirstColumnText(row, code), code, nameJP, nameEN, materialText, itemValue);
}

QString CRegistMediaDlg::FirstColumnText(int row, const QString& code) const
{
    // A media code stays with its medium, but a row number depends on the position. That is why
    // OnDelete renumbers the rows only when codes are not shown.
    return m_pData->IsMediaIdExport() ? code : CRegistMediaList::FormatRowNumber(row);
}

void CRegistMediaDlg::UpdateMediaCount()
{
    // Counts the rows of the list widget, so it has to be called after the list has changed.
    m_pCount->setText(platform::Format(platform::LoadString(IDS_MEDIA_COUNT), {m_pList->rowCount()}));
}

// Call this after anything that alters the registration's state. The enabled states of Cancel and
// Close matter beyond their look, because reject() reads them to choose how the window closes.
void CRegistMediaDlg::UpdateButtons()
{
    m_pRegister->setEnabled(m_pData->CanRegister());
    m_pDelete->setEnabled(m_pData->CanDelete());
    m_pCancel->setEnabled(m_pData->IsChanged());
    m_pClose->setEnabled(!m_bCloseDisabled);
}

// Writes the trimmed name back into the field, so the operator sees what will be registered. A
// name made only of blanks ends up empty and is refused with a warning, thrown as an exception
// that OnRegister reports.
QString CRegistMediaDlg::TakeName(CStringEdit* edit)
{
    QString name = edit->text();
    CMediaRegistration::TrimTrailingBlanks(name);
    edit->setText(name);
    if (name.isEmpty())
        ThrowTWRWarning(CMediaRegistration::IDS_NO_INPUT);
    return name;
}

void CRegistMediaDlg::OnRegister()
{
    QString nameJP, nameEN;
    try {
        nameJP = TakeName(m_pName);
        nameEN = m_pData->IsJapanese() ? TakeName(m_pNameEN) : nameJP;
    } catch (const CTWRException& e) {
        ReportRegistrationException(e);
        return;
    }
    // The third name repeats the English one here, while OnRegisterMetallic carries over the
    // source medium's own.
    const QString& nameIN = nameEN;
    // The suffix begins with a blank and the comparison is case-sensitive: "Gloss Si" is refused,
    // while "GlossSi" and "Gloss si" pass.
    if (nameJP.endsWith(kMetallicSuffix) || nameEN.endsWith(kMetallicSuffix) ||
        nameIN.endsWith(kMetallicSuffix)) {
        platform::MessageBoxId(nullptr, IDS_NO_SI_SUFFIX, platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    // A medium without a material would be stored with none.
    const QString materialCode = SelectedMaterialCode();
    if (materialCode.isEmpty()) {
        platform::MessageBoxId(nullptr, CMediaRegistration::IDS_NO_INPUT,
                               platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    // A false result means that a write failed and a put-back was tried, so the dialog ends. After
    // a mere refusal it stays open for another attempt.
    if (!TryRegisterMedia(nameJP, nameEN, nameIN, materialCode))
        done(QDialog::Rejected);
}

// Gives true also after a reported refusal, as long as IsWriteFailed() is not set. Only a failed
// write gives false, after the attempt to put the copy back, and each caller decides whether the
// dialog goes on.
bool CRegistMediaDlg::TryRegisterMedia(const QString& nameJP, const QString& nameEN, const QString& nameIN,
                                       const QString& materialCode)
{
    try {
        RegisterMedia(nameJP, nameEN, nameIN, materialCode);
        return true;
    } catch (const CTWRException& e) {
        ReportRegistrationException(e);
    } catch (...) {
        ReportUnexpected();
    }
    // The exception may have skipped the same call in RegisterMedia.
    UpdateButtons();
    if (!m_pData->IsWriteFailed())
        return true;
    PutBackDatabase();
    return false;
}

void CRegistMediaDlg::RegisterMedia(const QString& nameJP, const QString& nameEN, const QString& nameIN,
                                    const QString& materialCode)
{
    const CMediaData* media = m_pData->RegisterMedia(nameJP, nameEN, nameIN, materialCode);
    UpdateButtons();
    // Read before the row is added, so it is the index of the new last row: with 5 rows present
    // the new one gets index 5.
    const int row = m_pList->rowCount();
    // The code comes from the counter as it stands after the registration, and the item value is
    // one less. With a counter of 12 the code is made from 12 and the item value is 11.
    const QString code = m_pData->MakeCode(m_pData->GetCounter());
    AddMediaRow(row, code, nameJP, nameEN, media ? media->m_strMaterialText : QString(),
                quint32(m_pData->GetCounter() - 1));
    m_pList->ScrollToRow(row);
    UpdateMediaCount();
    // The whole name is selected, so typing the next one replaces it.
    m_pName->setFocus();
    m_pName->selectAll();
    // The medium that reaches the maximum is registered and listed first; the message follows it.
    if (m_pData->GetCounter() >= CMediaRegistration::kMaxMediaNumber)
        platform::MessageBoxId(nullptr, CMediaRegistration::IDS_MAXIMUM_REACHED,
                               platform::MB_OK | platform::MB_ICONWARNING);
}

void CRegistMediaDlg::OnUpdateRegisterMetallic()
{
    // Runs before the option menu opens, so the entry follows the current selection. Only the
    // first selected row is tested here, and OnRegisterMetallic filters the others itself.
    bool enable = false;
    const QList<int> rows = m_pList->GetSelectedRows();
    if (!rows.isEmpty() && m_pData->CanRegister()) {
        // A medium listed from the database may be missing from the store.
        const int index = m_pData->FindStoreMedia(m_pList->GetCode(rows.first()));
        const COutPutConditionDataSingleton* store = COutPutConditionDataSingleton::GetInstance();
        // A negative index means the medium is not in the store; the order of the conditions keeps
        // it away from GetMediaAt.
        enable = index >= 0 && store && !store->GetMediaAt(index)->IsSiMedia();
    }
    m_pRegisterMetallic->setEnabled(enable);
    m_pExportCsv->setEnabled(true);
}

void CRegistMediaDlg::OnRegisterMetallic()
{
    const COutPutConditionDataSingleton* store = COutPutConditionDataSingleton::GetInstance();
    if (!store)
        return;
    // The codes are collected first, because a registration adds rows to the list and a put-back
    // fills it again while the loop below runs.
    QStringList codes;
    for (int row : m_pList->GetSelectedRows())
        codes << m_pList->GetCode(row);
    for (const QString& code : codes) {
        // Copies: a registration adds to the store and a put-back rebuilds it.
        std::vector<CMediaData> sources;
        // Collects the media with this code that are not Si media themselves. A code that the
        // store does not have collects nothing and is passed over.
        for (int i = 0; i < store->GetMediaCount(); ++i)
            if (store->GetMediaAt(i)->m_strCode == code && !store->GetMediaAt(i)->IsSiMedia())
                sources.push_back(*store->GetMediaAt(i));
        for (const CMediaData& source : sources) {
            // "Gloss" becomes "Gloss Si". The refusal of this ending sits in OnRegister, which is
            // not on this path.
            const QString nameJP = source.m_strNameJP + kMetallicSuffix;
            const QString nameEN = source.m_strNameEN + kMetallicSuffix;
            const QString nameIN = source.m_strNameIN + kMetallicSuffix;
            // Any answer but Yes skips this medium and goes on to the next.
            if (platform::MessageBox(
                    nullptr, platform::Format(platform::LoadString(IDS_ASK_METALLIC), {nameJP}), QString(),
                    platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
                continue;
            // The companion medium is of its source's material.
            if (!RegisterMetallicMedia(nameJP, nameEN, nameIN, source.m_strMaterialCode))
                return;
        }
    }
}

// Unlike OnRegister, a failed write does not end the dialog: rows and buttons are set up again.
// The false result makes OnRegisterMetallic stop, so the remaining media are not tried.
bool CRegistMediaDlg::RegisterMetallicMedia(const QString& nameJP, const QString& nameEN,
                                            const QString& nameIN, const QString& materialCode)
{
    if (TryRegisterMedia(nameJP, nameEN, nameIN, materialCode))
        return true;
    RestartAfterPutBack();
    return false;
}

void CRegistMediaDlg::OnDelete()
{
    const QList<int> rows = m_pList->GetSelectedRows();
    if (rows.isEmpty()) {
        platform::MessageBoxId(nullptr, IDS_SELECT_TO_DELETE, platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    if (platform::MessageBoxId(nullptr, IDS_ASK_DELETE, platform::MB_OKCANCEL | platform::MB_ICONQUESTION) !=
        platform::IDOK) {
        m_pList->setFocus();
        return;
    }
    try {
        // The rows move up as rows above them go: each selected row is that many rows higher
        // as rows before it have gone.
        int removed = 0;
        for (int selected : rows) {
            // With rows 2, 5 and 6 selected and the first two removed, the last is found at 6 - 2
            // = 4. This needs the rows in ascending order, and a failed deletion must not be
            // counted because its row stays.
            const int row = selected - removed;
            const QString code = m_pList->GetCode(row);
            // Stops at the first medium that is not an own one. Deletions made before it stand,
            // and the selected rows after it are left alone.
            if (!m_pData->IsOwnCode(code)) {
                platform::MessageBoxId(nullptr, CMediaRegistration::IDS_NOT_OWN_MEDIA, platform::MB_OK);
                break;
            }
            if (DeleteMedia(code)) {
                m_pList->RemoveRow(row);
                ++removed;
                // Selects the row that moved into the gap, or the one above when the last row
                // went. Removing row 4 of 5 leaves 4 rows, so row 3 is selected.
                m_pList->SelectRow(row < m_pList->rowCount() ? row : row - 1);
            } else {
                // From here on UpdateButtons keeps Close disabled, so the state after a failed
                // deletion cannot be accepted with it. The loop still goes on to the next selected
                // row.
                m_bCloseDisabled = true;
            }
            UpdateButtons();
        }
        if (!m_pData->IsMediaIdExport())
            m_pList->RenumberRows();
        UpdateMediaCount();
        m_pList->setFocus();
    } catch (...) {
        // A CTWRException from a deletion is already reported in DeleteMedia. Whatever else
        // arrives here gives up the whole session: the copy is put back and the dialog rejected.
        platform::MessageBoxId(nullptr, IDS_NO_ERROR_MESSAGE, platform::MB_OK);
        PutBackDatabase();
        done(QDialog::Rejected);
    }
}

bool CRegistMediaDlg::DeleteMedia(const QString& code)
{
    try {
        // A false result is turned into an exception, so that it is reported by the same handler
        // as a failure thrown by the deletion itself.
        if (!m_pData->DeleteMedia(code))
            ThrowTWRError(CMediaRegistration::IDS_DELETE_FAILED);
        return true;
    } catch (const CTWRException& e) {
        e.ReportError(platform::MB_ICONERROR);
        return false;
    }
}

void CRegistMediaDlg::OnCloseDialog()
{
    m_pData->Close();
    done(QDialog::Accepted);
}

void CRegistMediaDlg::OnCancelChanges()
{
    if (platform::MessageBoxId(nullptr, IDS_ASK_CANCEL, platform::MB_YESNO | platform::MB_ICONQUESTION) !=
        platform::IDYES)
        return;
    // The dialog ends even if this fails; the operator has then been told by PutBackDatabase.
    PutBackDatabase();
    done(QDialog::Rejected);
}

bool CRegistMediaDlg::PutBackDatabase()
{
    if (m_pData->PutBack())
        return true;
    platform::MessageBoxId(nullptr, IDS_CANNOT_CANCEL, platform::MB_OK | platform::MB_ICONERROR);
    return false;
}

void CRegistMediaDlg::RestartAfterPutBack()
{
    // A copy that could not be put back still holds the opening and stays for Cancel.
    if (!m_pData->HasDatabaseCopy() && !m_pData->GetDatabaseCopy().Take())
        platform::MessageBoxId(nullptr, CMediaRegistration::IDS_NO_DATABASE_COPY,
                               platform::MB_OK | platform::MB_ICONWARNING);
    // The order matters: FillMediaList only copies the rows the registration holds, so these have
    // to be read again first.
    m_pData->FillMediaRows();
    FillMediaList();
    UpdateButtons();
}

void CRegistMediaDlg::OnExportCsv()
{
    if (m_pList->rowCount() == 0) {
        platform::MessageBoxId(nullptr, IDS_EXPORT_EMPTY, platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    QString path;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ShowSaveFileDialog(path, IDS_CSV_FILTER, folder + u'/' + kCsvFileName, true);
    // An empty path is taken as no file chosen, and the export ends without a message.
    if (path.isEmpty())
        return;
    int errorNumber = 0;
    if (WriteCsv(path, &errorNumber))
        platform::MessageBoxId(nullptr, IDS_EXPORT_DONE, platform::MB_OK | platform::MB_ICONINFORMATION);
    else
        platform::MessageBox(nullptr,
                             platform::Format(platform::LoadString(IDS_EXPORT_FAILED), {errorNumber}),
                             QString(), platform::MB_OK | platform::MB_ICONWARNING);
}

// Exports the list as it is displayed, in its row order. The first field is the media code or a
// number counted from 1, so row 0 gives 1. A line has four fields on a Japanese installation and
// three otherwise, where the Japanese name is left out.
bool CRegistMediaDlg::WriteCsv(const QString& path, int* errorNumber) const
{
    CMediaListCsv csv;
    for (int row = 0; row < m_pList->rowCount(); ++row) {
        const auto text = [this, row](int column) { return m_pList->GetText(row, column); };
        QStringList fields{m_pData->IsMediaIdExport() ? text(CRegistMediaList::COL_CODE)
                                                      : QString::number(row + 1)};
        if (m_pData->IsJapanese())
            fields << text(CRegistMediaList::COL_NAME_JP);
        fields << text(CRegistMediaList::COL_NAME_EN) << text(CRegistMediaList::COL_TYPE);
        csv.AddLine(fields);
    }
    return csv.WriteCsv(path, errorNumber);
}

void CRegistMediaDlg::keyPressEvent(QKeyEvent* event)
{
    // Swallowed, because QDialog would otherwise answer Escape with reject().
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Enter presses Close, Register or Delete when that button has the focus. With the focus
    // elsewhere, Cancel included, it is swallowed and does nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget* focused = focusWidget();
        if (focused == m_pClose || focused == m_pRegister || focused == m_pDelete)
            static_cast<QPushButton*>(focused)->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// QDialog calls this when the window is closed by its title bar. With changes to undo it asks as
// Cancel does, and without any it acts as Close. When both buttons are disabled the dialog stays
// open. The handlers end the dialog through done(), so the base version is not needed.
void CRegistMediaDlg::reject()
{
    if (m_pCancel->isEnabled())
        OnCancelChanges();
    else if (m_pClose->isEnabled())
        OnCloseDialog();
}
