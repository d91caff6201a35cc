#pragma once
// Dialog that puts the 1-Wire sensors in the order their slots report, with the
// live temperatures to tell the sensors apart, and the table model behind it.

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>

#include "retranslatable.h"

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QTableView;

class OneWireSensorsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Node {
        QString name;
        QString temperature;
        int index = 255; // sensor number, 0-based; 255 for a row not yet named
    };

    // The device has 30 sensor places; a larger count is cut to that.
    OneWireSensorsModel(QObject *parent, int sensorCount);

    void updateTable();
    void updateStates();
    QList<int> getIndexes() const;
    QVariant getData(int row, int column) const;
    int sensorCount() const { return m_sensorCount; }

    // The 0-based sensor index a row name carries (-1 when its number does not fit
    // an int); *found is false when the name holds no number where the
    // translated "1-Wire sensor %1" puts it.
    static int sensorIndexFromName(const QString &name, bool *found);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    Qt::DropActions supportedDropActions() const override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                  const QModelIndex &destinationParent, int destinationChild) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<Node> m_rows;
    int m_sensorCount;
};

class OneWireSensorsDialog : public Retranslatable<QDialog>
{
    Q_OBJECT

public:
    OneWireSensorsDialog(QWidget *parent, int sensorCount);
    // The window's title, in the language shown; messages name the order
    // it writes by it.
    static QString title();
    ~OneWireSensorsDialog() override;

    QList<int> getIndexes() const;
    QTableView *table() const { return m_table; }
    OneWireSensorsModel *model() const { return m_model; }
    QPushButton *upButton() const { return m_up; }
    QPushButton *downButton() const { return m_down; }

public slots:
    void updateStates();
    void getUpRow();
    void getDownRow();

protected:

private:
    void moveSelectedRow(int offset);
    void retranslate() override;

    QTableView *m_table = nullptr;
    OneWireSensorsModel *m_model = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    QLabel *m_prompt = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
};
