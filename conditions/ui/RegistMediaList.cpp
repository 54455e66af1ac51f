/*
 * Keeps the media rows in a private table model and shows them in a view that adds widths,
 * selection and sorting by header click. Rows change only inside the model, which tells the view
 * about each change, so the view never holds row data of its own. Readers go through a lookup that
 * yields null for a row outside the list, and hand back an empty or zero value then. A header
 * click flips a direction kept for the whole process, reorders the model and rewrites the numbers
 * in column 0 unless that column holds codes. Adding or removing a row leaves the other numbers as
 * they were, so the caller has to renumber afterwards.
 */
#include "conditions/ui/RegistMediaList.h"

#include "conditions/registration/MediaRegistration.h"
#include "platform/StringTable.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>
#include <array>

namespace {

constexpr int kNumberWidth = 55;
constexpr int kNameJPWidth = 192;
// Shared by the two name columns: 192 + 192 with the Japanese name shown, 0 + 384 without it, so
// the table is equally wide either way.
constexpr int kNamesWidth = 384;
constexpr int kTypeWidth = 100;

const QColor kForeignBackground(220, 220, 220);
const QColor kMetallicBackground(200, 255, 255);
// The leading blank is part of the match: a name ending in "XSi" does not count.
const QLatin1String kMetallicSuffix(" Si");

struct SortState
{
    int column = -1;
    std::array<int, CRegistMediaList::COLUMN_COUNT> directions;
    // SortByColumn flips the direction before it sorts, so starting from ascending makes the first
    // click on a column sort descending.
    SortState() { directions.fill(CRegistMediaList::SORT_ASCENDING); }
};

// Built on the first call and shared by every list of the process, so a direction outlives the
// list on which it was set.
SortState& Sort()
{
    static SortState state;
    return state;
}

// Sorts by UTF-16 code units, whatever the locale.
bool TextLess(const QString& a, const QString& b)
{
    // Digits compare as characters, so "10" comes before "9"; "Z" comes before "a", and a text
    // comes before any longer one that starts with it.
    return std::lexicographical_compare(a.utf16(), a.utf16() + a.size(), b.utf16(), b.utf16() + b.size());
}

// Refuses the double click on a column divider (which fits the column to its texts) for the
// name and code columns, and for every column unless the Japanese name column is shown.
class CRegistMediaHeader : public QHeaderView
{
public:
    CRegistMediaHeader(bool japanese, QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent), m_bJapanese(japanese)
    {
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        // Only a hit on a divider is swallowed; a double click elsewhere on the header gives -1
        // and goes on to the base class.
        const int handle = HandleAt(event->position().toPoint().x());
        if (handle >= 0 && (!m_bJapanese || handle == CRegistMediaList::COL_NAME_EN ||
                            handle == CRegistMediaList::COL_CODE)) {
            event->accept();
            return;
        }
        QHeaderView::mouseDoubleClickEvent(event);
    }

private:
    // The section whose divider lies under x, as the header finds it; -1 for none.
    int HandleAt(int x) const
    {
        // Both edges of a section count as dividers. With a section starting at 55, 192 wide, and
        // a grip of 4, x from 55 to 58 belongs to the section before it, x from 244 on to the
        // section itself, and anything between to none.
        int visual = visualIndexAt(x);
        if (visual < 0)
            return -1;
        const int logical = logicalIndex(visual);
        const int start = sectionViewportPosition(logical);
        const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
        if (x < start + grip) {
            // Hidden sections are passed over: the left edge of the type column resolves to the
            // name column, not to the hidden code column between them. Left of the first visible
            // section there is no divider.
            while (--visual >= 0)
                if (!isSectionHidden(logicalIndex(visual)))
                    return logicalIndex(visual);
            return -1;
        }
        return x > start + sectionSize(logical) - grip ? logical : -1;
    }

    bool m_bJapanese;
};

} // namespace

class CRegistMediaModel : public QAbstractTableModel
{
public:
    using Row = CRegistMediaList::Row;

    explicit CRegistMediaModel(QObject* parent) : QAbstractTableModel(parent)
    {
        // In column order; the code column and the last one have no title.
        m_titles = {platform::LoadString(CRegistMediaList::IDS_COLUMN_NUMBER),
                    platform::LoadString(CRegistMediaList::IDS_COLUMN_NAME_JP),
                    platform::LoadString(CRegistMediaList::IDS_COLUMN_NAME),
                    QString(),
                    platform::LoadString(CRegistMediaList::IDS_COLUMN_TYPE),
                    QString()};
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : CRegistMediaList::COLUMN_COUNT;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only the row is checked here, since the table model's index() gives no valid index for a
        // column beyond columnCount().
        if (!index.isValid() || size_t(index.row()) >= m_rows.size())
            return {};
        const Row& row = m_rows[size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole:
            return row.texts[size_t(index.column())];
        case Qt::BackgroundRole:
            if (const QColor color = Background(index.row()); color.isValid())
                return QBrush(color);
            return {};
        case Qt::UserRole:
            // The row's value is offered once per row, on column 0.
            return index.column() == CRegistMediaList::COL_NUMBER ? QVariant(row.itemValue) : QVariant();
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < CRegistMediaList::COLUMN_COUNT)
            return m_titles[size_t(section)];
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    const Row* At(int row) const { return row >= 0 && size_t(row) < m_rows.size() ? &m_rows[size_t(row)] : nullptr; }
    QColor Background(int row) const
    {
        const Row* r = At(row);
        if (!r)
            return {};
        // Tested before the foreign mark, so a metallic medium of another installation is cyan,
        // not grey. The test reads the Japanese name even when its column is hidden.
        if (r->texts[CRegistMediaList::COL_NAME_JP].endsWith(kMetallicSuffix))
            return kMetallicBackground;
        if (r->itemValue & CMediaRegistration::kForeignMark)
            return kForeignBackground;
        return {};
    }

    void SetRows(std::vector<Row> rows)
    {
        // A reset makes the view forget its selection and current row.
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    void Insert(int at, Row row)
    {
        // An index outside the list is pulled to its nearest end: with 3 rows, 10 appends at 3 and
        // -1 inserts at 0. This must precede beginInsertRows, which has to announce the real
        // position.
        at = std::clamp(at, 0, int(m_rows.size()));
        beginInsertRows({}, at, at);
        m_rows.insert(m_rows.begin() + at, std::move(row));
        endInsertRows();
    }
    void Remove(int at)
    {
        if (!At(at))
            return;
        beginRemoveRows({}, at, at);
        m_rows.erase(m_rows.begin() + at);
        endRemoveRows();
    }
    void Renumber()
    {
        for (size_t i = 0; i < m_rows.size(); ++i)
            m_rows[i].texts[CRegistMediaList::COL_NUMBER] = CRegistMediaList::FormatRowNumber(int(i));
        // Only column 0 has changed, so only its cells are announced. An empty list has no last
        // row to name.
        if (!m_rows.empty())
            emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, 0), {Qt::DisplayRole});
    }
    // A stable sort by the column's texts; the selection and the current row follow their rows.
    void sort(int column, Qt::SortOrder order) override
    {
        if (column < 0 || column >= CRegistMediaList::COLUMN_COUNT)
            return;
        // Must come before the rows move and before persistentIndexList() is read: on this signal
        // the selection model turns its selection into persistent indexes, which are remapped
        // below.
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<int> from(m_rows.size());
        for (size_t i = 0; i < from.size(); ++i)
            from[i] = int(i);
        const size_t c = size_t(column);
        const bool ascending = order == Qt::AscendingOrder;
        // Sorts row numbers, not rows; from[i] is the old row that ends up at i. Descending swaps
        // the operands instead of reversing the result, so rows with equal texts keep their order
        // in both directions.
        std::stable_sort(from.begin(), from.end(), [&](int a, int b) {
            const QString& x = m_rows[size_t(a)].texts[c];
            const QString& y = m_rows[size_t(b)].texts[c];
            return ascending ? TextLess(x, y) : TextLess(y, x);
        });
        std::vector<Row> sorted;
        sorted.reserve(m_rows.size());
        // The inverse of from. For the texts C, A, B ascending, from is {1, 2, 0} and to is {2, 0,
        // 1}: old row 0 moves to row 2.
        std::vector<int> to(m_rows.size());
        for (size_t i = 0; i < from.size(); ++i) {
            to[size_t(from[i])] = int(i);
            sorted.push_back(std::move(m_rows[size_t(from[i])]));
        }
        m_rows = std::move(sorted);
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        // The loop variable hides the member function index(), hence the explicit this.
        for (const QModelIndex& index : before)
            after << (index.isValid() ? this->index(to[size_t(index.row())], index.column()) : QModelIndex());
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

private:
    std::vector<Row> m_rows;
    std::array<QString, CRegistMediaList::COLUMN_COUNT> m_titles;
};

CRegistMediaList::CRegistMediaList(bool japanese, bool mediaIdExport, QWidget* parent)
    : QTableView(parent), m_pModel(new CRegistMediaModel(this)), m_bMediaIdExport(mediaIdExport)
{
    setObjectName(QString::number(IDC_MEDIA_LIST));
    // The order matters: the header has sections only once a model is set, and widths, hidden
    // columns and resize modes belong to the header, so the custom one must be in place before
    // they are set.
    setModel(m_pModel);
    setHorizontalHeader(new CRegistMediaHeader(japanese, this));
    QHeaderView* header = horizontalHeader();
    header->setHighlightSections(false);
    // A header made by hand is not clickable by default, and sectionClicked would not be emitted.
    header->setSectionsClickable(true);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStretchLastSection(false);
    const int nameJPWidth = japanese ? kNameJPWidth : 0;
    // A width of 0 stands for a hidden column.
    const int widths[COLUMN_COUNT] = {kNumberWidth, nameJPWidth, kNamesWidth - nameJPWidth, 0, kTypeWidth, 0};
    for (int column = 0; column < COLUMN_COUNT; ++column) {
        if (widths[column] == 0)
            setColumnHidden(column, true);
        else
            setColumnWidth(column, widths[column]);
    }
    // The code column, and the Japanese one where it is not shown, cannot be pulled open.
    header->setSectionResizeMode(COL_CODE, QHeaderView::Fixed);
    if (!japanese)
        header->setSectionResizeMode(COL_NAME_JP, QHeaderView::Fixed);
    connect(header, &QHeaderView::sectionClicked, this, &CRegistMediaList::SortByColumn);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // Sorting by the view itself would use its own indicator order and bypass the directions kept
    // in Sort().
    setSortingEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

CRegistMediaList::~CRegistMediaList() = default;

CRegistMediaList::Row CRegistMediaList::MakeRow(const QString& first, const QString& code, const QString& nameJP,
                                                const QString& nameEN, const QString& materialText,
                                                quint32 itemValue)
{
    // The texts go in Column order, which differs from the parameter order: the code comes after
    // both names.
    return Row{{first, nameJP, nameEN, code, materialText, QString()}, itemValue};
}

void CRegistMediaList::SetRows(std::vector<Row> rows)
{
    m_pModel->SetRows(std::move(rows));
}

void CRegistMediaList::AddMediaRow(int row, const QString& first, const QString& code, const QString& nameJP,
                                   const QString& nameEN, const QString& materialText, quint32 itemValue)
{
    m_pModel->Insert(row, MakeRow(first, code, nameJP, nameEN, materialText, itemValue));
}

void CRegistMediaList::RemoveRow(int row)
{
    m_pModel->Remove(row);
}

int CRegistMediaList::rowCount() const
{
    return m_pModel->rowCount();
}

QString CRegistMediaList::GetText(int row, int column) const
{
    const Row* r = m_pModel->At(row);
    return r && column >= 0 && column < COLUMN_COUNT ? r->texts[size_t(column)] : QString();
}

QColor CRegistMediaList::GetBackground(int row) const
{
    return m_pModel->Background(row);
}

QRect CRegistMediaList::GetCellRect(int row, int column) const
{
    return visualRect(m_pModel->index(row, column));
}

void CRegistMediaList::ScrollToRow(int row)
{
    scrollTo(m_pModel->index(row, COL_NUMBER));
}

QString CRegistMediaList::GetCode(int row) const
{
    // Works although the code column is hidden, and whatever column 0 shows.
    return GetText(row, COL_CODE);
}

quint32 CRegistMediaList::GetItemValue(int row) const
{
    const Row* r = m_pModel->At(row);
    return r ? r->itemValue : 0;
}

QList<int> CRegistMediaList::GetSelectedRows() const
{
    QList<int> rows;
    // The selection model gives rows in no promised order, hence the sort.
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CRegistMediaList::SelectRow(int row)
{
    // Comes before the range check, so a row outside the list leaves nothing selected.
    clearSelection();
    if (row < 0 || row >= rowCount())
        return;
    selectionModel()->setCurrentIndex(m_pModel->index(row, COL_NUMBER),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QString CRegistMediaList::FormatRowNumber(int row)
{
    // printf's "%5.d" for a number from 1 on, without the formatter's parse on every row.
    return QStringLiteral("%1").arg(row + 1, 5);
}

void CRegistMediaList::RenumberRows()
{
    m_pModel->Renumber();
}

void CRegistMediaList::SortByColumn(int column)
{
    // Plain row numbers are not sortable; a click on them changes neither the order nor the stored
    // state.
    if (column < 0 || column >= COLUMN_COUNT || (column == COL_NUMBER && !m_bMediaIdExport))
        return;
    SortState& state = Sort();
    state.column = column;
    // A reference into the shared state, so the flip is remembered for the next click, also in a
    // later list.
    int& direction = state.directions[size_t(column)];
    direction = direction == SORT_ASCENDING ? SORT_DESCENDING : SORT_ASCENDING;
    m_pModel->sort(column, direction == SORT_ASCENDING ? Qt::AscendingOrder : Qt::DescendingOrder);
    // The numbers have moved along with their rows and must be written anew from the top; codes
    // have to stay with their medium.
    if (!m_bMediaIdExport)
        RenumberRows();
}

int CRegistMediaList::GetSortColumn()
{
    return Sort().column;
}

int CRegistMediaList::GetSortDirection(int column)
{
    // 0 is neither direction and marks a column outside the list.
    return column >= 0 && column < COLUMN_COUNT ? Sort().directions[size_t(column)] : 0;
}

void CRegistMediaList::ResetSortState()
{
    // Affects the next click only; rows already shown keep their order.
    Sort() = SortState();
}
