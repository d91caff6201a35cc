/*
 * Holds one table row per sensor slot, with a name, a temperature and a 0-based sensor index.
 * updateTable rebuilds the rows from ONE_WIRE_INDEX, and updateStates fills in temperatures for
 * the rows it already holds, so it must run after updateTable. The dialog shows the model in a
 * table whose rows the user reorders by internal drag and drop or by the up and down buttons.
 * getIndexes returns the index column in the order shown. A dropped row comes back only as text,
 * so setData recovers its index by parsing the number out of its name.
 */
#include "onewiresensorsdialog.h"

#include <QAbstractItemView>
#include <QDebug>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

#include "logcategories.h"
#include "onewiresettingstable.h"
#include "parameterids.h"
#include "settingbindings.h"

namespace {

// These mirror the block's markers; kUnnamed, 255, lies outside 0 to 29, so updateStates skips
// rows that carry it.
constexpr int kMaxSensors = 30;
constexpr int kNotAdded = -2000;
constexpr int kDisconnected = -1500;
constexpr int kUnnamed = 255;

// Returns each run of ASCII digits in order: "t12 a 3" gives "12" and "3".
QStringList digitRuns(const QString &text)
{
    // Static, so the expression is built once and shared by every call.
    static const QRegularExpression runs(QStringLiteral("[0-9]+"));
    QStringList found;
    for (auto it = runs.globalMatch(text); it.hasNext();)
        found.append(it.next().captured(0));
    return found;
}

} // namespace

// The count is clamped: -3 gives no rows and 40 gives 30.
OneWireSensorsModel::OneWireSensorsModel(QObject *parent, int sensorCount)
    : QAbstractTableModel(parent), m_sensorCount(qBound(0, sensorCount, kMaxSensors))
{
}

int OneWireSensorsModel::sensorIndexFromName(const QString &name, bool *found)
{
    // The number sits where the translation puts "%1"; the other digits of the
    // pattern (the "1" of "1-Wire") tell which run of digits in the name it is.
    const QString pattern = tr("1-Wire sensor %1");
    const int at = pattern.indexOf(QLatin1String("%1"));
    const QStringList runs = digitRuns(name);
    // With the pattern "1-Wire sensor %1", before is 1 and after is 0. The name "1-Wire sensor 7"
    // has the runs "1" and "7", which is 1 + 1 + 0 runs, so run 1, "7", gives index 6.
    const int before = digitRuns(pattern.left(qMax(at, 0))).size();
    const int after = digitRuns(pattern.mid(at + 2)).size();
    // A name with any other number of digit runs, such as one extra number, counts as not found.
    // qMax keeps left() from getting -1.
    if (at < 0 || runs.size() != before + 1 + after) {
        *found = false;
        return -1;
    }
    *found = true;
    bool fits = false;
    const int number = runs.at(before).toInt(&fits);
    // A run too long for int returns -1 with *found still true; "0" also gives -1.
    return fits ? number - 1 : -1;
}

void OneWireSensorsModel::updateTable()
{
    // A full reset, since both the row count and every row's contents may change.
    beginResetModel();
    m_rows.clear();
    for (int i = 0; i < m_sensorCount; ++i) {
        // Slot i is one byte. A missing field gives 255, which shows as "1-Wire sensor 256".
        const int index = int(readField(field(Param::ONE_WIRE_INDEX).at(i, 1)).value_or(kUnnamed));
        // The temperature stays empty until updateStates.
        m_rows.append({tr("1-Wire sensor %1").arg(index + 1), QString(), index});
    }
    endResetModel();
}

void OneWireSensorsModel::updateStates()
{
    for (Node &node : m_rows) {
        const int k = node.index;
        // Unnamed rows and indexes at or beyond the sensor count keep their old text: with 10
        // sensors, index 12 is skipped.
        if (k < 0 || k >= m_sensorCount)
            continue;
        const int tenths = OneWireLayout::temperatureTenths(k);
        if (tenths == kNotAdded)
            node.temperature = tr("not added");
        else if (tenths == kDisconnected)
            node.temperature = tr("disconnected");
        else // a point whatever the locale, as the device reports it
            node.temperature = QString::number(tenths / 10.0, 'g', QLocale::FloatingPointShortest);
    }
    // Every row reports both columns as changed, skipped rows included.
    for (int r = 0; r < m_rows.size(); ++r)
        emit dataChanged(index(r, 0), index(r, 1));
}

QList<int> OneWireSensorsModel::getIndexes() const
{
    QList<int> indexes;
    for (const Node &node : m_rows)
        indexes.append(node.index);
    return indexes;
}

QVariant OneWireSensorsModel::getData(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    if (column == 0)
        return m_rows.at(row).name;
    if (column == 1)
        return m_rows.at(row).temperature;
    return {};
}

int OneWireSensorsModel::rowCount(const QModelIndex &) const { return int(m_rows.size()); }

int OneWireSensorsModel::columnCount(const QModelIndex &) const { return 2; }

QVariant OneWireSensorsModel::data(const QModelIndex &index, int role) const
{
    // Only DisplayRole is answered; getData gives an empty value for any column past 1.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows.size())
        return {};
    return getData(index.row(), index.column());
}

bool OneWireSensorsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Accepts DisplayRole as well because the base drop code writes back the display texts that
    // data gave.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return false;
    if (!index.isValid() || index.row() >= m_rows.size())
        return false;
    Node &node = m_rows[index.row()];
    // A renamed row takes the number in its name as its index; a name without one keeps the old
    // index.
    if (index.column() == 0) {
        node.name = value.toString();
        bool found = false;
        const int sensor = sensorIndexFromName(node.name, &found);
        // Any other column stores nothing, yet still reports a change and returns true.
        if (found)
            node.index = sensor;
    } else if (index.column() == 1) {
        node.temperature = value.toString();
    }
    emit dataChanged(index, index);
    return true;
}

QVariant OneWireSensorsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return QStringLiteral("t%1").arg(section + 1);
    if (section == 0)
        return tr("Sensor");
    if (section == 1)
        return tr("Temperature, °С");
    return {};
}

bool OneWireSensorsModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int,
                                       const QModelIndex &)
{
    // Whatever cell the row is dropped on, it lands as a whole new row.
    if (row < 0)
        row = rowCount();
    // The base class inserts an empty row through insertRows and fills it through setData with the
    // dragged display texts. Passing column 0 and the root puts the whole row at the top level,
    // and row -1 (a drop past the rows) appends it.
    return QAbstractTableModel::dropMimeData(data, action, row, 0, QModelIndex());
}

Qt::DropActions OneWireSensorsModel::supportedDropActions() const
{
    // With InternalMove the view moves the row; it deletes the source row after the drop inserts
    // its copy.
    return Qt::CopyAction | Qt::MoveAction;
}

bool OneWireSensorsModel::insertRows(int row, int count, const QModelIndex &parent)
{
    qCDebug(lcKit) << "insert" << row << count;
    // row may equal the size to append; a count below 1 is refused.
    if (row < 0 || row > m_rows.size() || count < 1)
        return false;
    beginInsertRows(parent, row, row + count - 1);
    // Each empty row goes in at the same place; they are alike, so their order does not matter.
    // They stay at kUnnamed until setData names them.
    for (int i = 0; i < count; ++i)
        m_rows.insert(row, Node{QString(), QString(), kUnnamed});
    endInsertRows();
    return true;
}

bool OneWireSensorsModel::removeRows(int row, int count, const QModelIndex &parent)
{
    qCDebug(lcKit) << "remove" << row << count;
    // Refuses any range that reaches past the last row.
    if (row < 0 || count < 1 || row + count > m_rows.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_rows.remove(row, count);
    endRemoveRows();
    return true;
}

bool OneWireSensorsModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                                   const QModelIndex &destinationParent, int destinationChild)
{
    qCDebug(lcKit) << "move" << sourceRow << count << "to" << destinationChild;
    // Destinations run from 0 to size: moving row 0 up gives -1, and moving the last row down
    // gives size + 1, and both are refused here.
    if (destinationChild < 0 || destinationChild > m_rows.size())
        return false;
    if (sourceRow < 0 || count < 1 || sourceRow + count > m_rows.size())
        return false;
    // beginMoveRows also refuses a move onto itself, such as a destination of sourceRow or
    // sourceRow + count.
    if (!beginMoveRows(sourceParent, sourceRow, sourceRow + count - 1, destinationParent, destinationChild))
        return false;
    const QList<Node> block = m_rows.mid(sourceRow, count);
    m_rows.remove(sourceRow, count);
    // Removing the block shifts later rows up: moving row 2 to before 5 inserts at 4, behind old
    // row 4, while moving it to 1 inserts at 1.
    const int insertAt = destinationChild > sourceRow ? destinationChild - count : destinationChild;
    for (int i = 0; i < count; ++i)
        m_rows.insert(insertAt + i, block.at(i));
    endMoveRows();
    return true;
}

Qt::ItemFlags OneWireSensorsModel::flags(const QModelIndex &index) const
{
    // Without ItemIsEditable the view opens no editors, so setData is reached through drops.
    const Qt::ItemFlags base = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
    // Only the root accepts drops, so a dropped row lands between rows and never onto a cell.
    return index.isValid() ? base : base | Qt::ItemIsDropEnabled;
}

OneWireSensorsDialog::OneWireSensorsDialog(QWidget *parent, int sensorCount) : Retranslatable<QDialog>(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setMinimumHeight(600);
    setMinimumWidth(280);

    m_table = new QTableView(this);
    // The model is parented to the dialog and is deleted with it.
    m_model = new OneWireSensorsModel(this, sensorCount);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setCenterButtons(true);
    m_prompt = new QLabel(this);

    m_up = new QPushButton(this);
    m_up->setIcon(QIcon(QStringLiteral("://icons/up-arrow.png")));
    m_down = new QPushButton(this);
    m_down->setIcon(QIcon(QStringLiteral("://icons/down-arrow.png")));
    // They stay disabled until a row is selected.
    m_up->setEnabled(false);
    m_down->setEnabled(false);

    auto *buttonsColumn = new QVBoxLayout;
    buttonsColumn->addWidget(m_up);
    buttonsColumn->addWidget(m_down);
    buttonsColumn->addStretch();

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_prompt, 0, 0);
    grid->addWidget(m_table, 1, 0);
    grid->addLayout(buttonsColumn, 1, 1);
    grid->addWidget(m_buttons, 2, 0, 1, 2, Qt::AlignHCenter);

    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setDragEnabled(true);
    m_table->setAcceptDrops(true);
    m_table->viewport()->setAcceptDrops(true);
    m_table->setDropIndicatorShown(true);
    m_table->setDragDropMode(QAbstractItemView::InternalMove);
    m_table->setDefaultDropAction(Qt::MoveAction);
    // Without overwrite mode, a drop between rows inserts rather than replacing the row under the
    // cursor.
    m_table->setDragDropOverwriteMode(false);
    // Rows are as short as the header allows, so more of them fit.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->verticalHeader()->minimumSectionSize());
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_up, &QPushButton::clicked, this, &OneWireSensorsDialog::getUpRow);
    connect(m_down, &QPushButton::clicked, this, &OneWireSensorsDialog::getDownRow);
    // Any selection enables both buttons, even on the first or last row, where moveRows then
    // refuses the move.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const bool any = m_table->selectionModel()->hasSelection();
        m_up->setEnabled(any);
        m_down->setEnabled(any);
    });

    // Header texts are set before the rows are filled.
    retranslate();
    // updateStates walks the rows that updateTable made, so this order is needed.
    m_model->updateTable();
    m_model->updateStates();
}

OneWireSensorsDialog::~OneWireSensorsDialog() = default;

QList<int> OneWireSensorsDialog::getIndexes() const { return m_model->getIndexes(); }

void OneWireSensorsDialog::updateStates() { m_model->updateStates(); }

void OneWireSensorsDialog::moveSelectedRow(int offset)
{
    const QModelIndexList selected = m_table->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    // With SingleSelection there is at most one row. The selection follows the move because
    // begin/endMoveRows update persistent indexes. Moving to "row - 1" puts the row before its
    // upper neighbour.
    const int row = selected.first().row();
    // Moving before "row + 2" puts the row behind its lower neighbour.
    m_model->moveRows(QModelIndex(), row, 1, QModelIndex(), row + offset);
}

void OneWireSensorsDialog::getUpRow() { moveSelectedRow(-1); }

void OneWireSensorsDialog::getDownRow() { moveSelectedRow(2); }

QString OneWireSensorsDialog::title()
{
    // Static, so callers can name the dialog without an instance; retranslate uses it too, keeping
    // both the same.
    return tr("1-Wire sensors settings");
}

void OneWireSensorsDialog::retranslate()
{
    setWindowTitle(title());
    m_prompt->setText(tr("Place the sensors in the right order:"));
    // The header texts come from the model, which has no language hook of its own.
    emit m_model->headerDataChanged(Qt::Horizontal, 0, 1);
}

