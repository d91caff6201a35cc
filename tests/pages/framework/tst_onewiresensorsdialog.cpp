/*
 * Tests OneWireSensorsDialog and its OneWireSensorsModel over the fake DeviceState. The model
 * takes the sensor order from one byte per place at kIndexOffset and each sensor's temperature as
 * a little-endian tenths value at kTemperatureOffset + 2 * sensor. Rows are reordered through the
 * up and down buttons, moveRows and the view's drag and drop, and the tests read the result back
 * through getIndexes. Names typed into column 0 are parsed back into an index, also under a
 * translation that moves the number. A hand-written main picks a platform on which real drags run.
 */
#include <QApplication>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QTranslator>
#include <QtEndian>
#include <QtTest>

#include <cstring>
#include <memory>

#include "fake_system.h"
#include "onewiresensorsdialog.h"

namespace {

constexpr int kIndexOffset = 271;
constexpr int kTemperatureOffset = 211;

// A translation that puts the sensor number in front of the "1-Wire" words.
class NumberFirstTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // Only the sensor name in OneWireSensorsModel is translated; the empty result leaves every
        // other string untranslated.
        if (qstrcmp(context, "OneWireSensorsModel") == 0 && qstrcmp(source, "1-Wire sensor %1") == 0)
            return QStringLiteral("%1-й датчик 1-Wire");
        return QString();
    }
};

// Writes only as many places as given; the rest keep the identity order init put there.
void setOrder(const QList<int> &order)
{
    for (int i = 0; i < order.size(); ++i)
        DeviceState[kIndexOffset + i] = uint8_t(order.at(i));
}

// Temperatures are signed tenths of a degree, so 215 stands for 21.5, stored low byte first.
void setTemperature(int sensor, int tenths)
{
    qToLittleEndian<qint16>(qint16(tenths), DeviceState + kTemperatureOffset + 2 * sensor);
}

void selectRow(OneWireSensorsDialog &d, int row)
{
    // ClearAndSelect with Rows selects the whole row, which is what the move buttons react to.
    d.table()->selectionModel()->select(d.model()->index(row, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Drags a row with the mouse and lets it go at `to`, through the view's own
// drag and drop: the drag runs its own event loop once the mouse has moved
// far enough, and the rest of the gesture comes from inside it.
void dragWithMouse(QTableView *view, int row, QPoint to)
{
    QWidget *viewport = view->viewport();
    const QPoint from = view->visualRect(view->model()->index(row, 0)).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QTest::mouseMove(viewport, from + QPoint(1, 0)); // the view gets ready to drag
    QTimer::singleShot(0, viewport, [viewport, to] {
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    });
    // Passing startDragDistance starts the drag, and this call does not return until the queued
    // release has ended it.
    QTest::mouseMove(viewport, from + QPoint(QApplication::startDragDistance() + 5, 0));
    QCoreApplication::processEvents(); // the release the drag held back
}

} // namespace

class TestOneWireSensorsDialog : public QObject
{
    Q_OBJECT

private slots:
    // Clears the state and fills all 30 places with the identity order 0 to 29, so a dialog opened
    // without setOrder lists sensors 1, 2, 3 in turn.
    void init()
    {
        std::memset(DeviceState, 0, DEVICE_STATE_SIZE);
        for (int i = 0; i < 30; ++i)
            DeviceState[kIndexOffset + i] = uint8_t(i);
    }

    void tableShowsTheDeviceOrder()
    {
        setOrder({2, 0, 1});
        OneWireSensorsDialog d(nullptr, 3);
        OneWireSensorsModel *m = d.model();
        QCOMPARE(m->rowCount(), 3);
        QCOMPARE(m->columnCount(), 2);
        // Names show index + 1: place 0 holds index 2, so it reads sensor 3.
        QCOMPARE(m->data(m->index(0, 0)).toString(), QStringLiteral("1-Wire sensor 3"));
        QCOMPARE(m->data(m->index(1, 0)).toString(), QStringLiteral("1-Wire sensor 1"));
        QCOMPARE(d.getIndexes(), (QList<int>{2, 0, 1}));
        // Vertical headers number the rows from t1, so row 1 is headed t2.
        QCOMPARE(m->headerData(1, Qt::Vertical).toString(), QStringLiteral("t2"));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Temperature, °\u0421"));
        // Only display data is offered: the edit role and a row past the count both give an
        // invalid QVariant.
        QVERIFY(!m->data(m->index(0, 0), Qt::EditRole).isValid());
        QVERIFY(!m->data(m->index(5, 0)).isValid());
    }

    void sensorCountIsLimitedToThePlaces_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("rows");
        QTest::newRow("ten") << 10 << 10;
        QTest::newRow("thirty") << 30 << 30;
        QTest::newRow("more than the device has") << 31 << 30;
        QTest::newRow("far more") << 1000 << 30;
        // Counts are clamped to 0..30: a negative count gives no rows and anything above 30 gives
        // 30.
        QTest::newRow("negative") << -1 << 0;
    }

    void sensorCountIsLimitedToThePlaces()
    {
        QFETCH(int, asked);
        QFETCH(int, rows);
        // Bytes right behind the 30 places must never be taken for sensors.
        std::memset(DeviceState + kIndexOffset + 30, 7, 20);
        OneWireSensorsDialog d(nullptr, asked);
        QCOMPARE(d.model()->rowCount(), rows);
        QCOMPARE(d.model()->sensorCount(), rows);
        QCOMPARE(d.getIndexes().size(), rows);
    }

    void moves_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<int>("selectedAfter");
        // From {2, 0, 1}, moving the last row up swaps the last two entries, and the selection
        // follows the moved row.
        QTest::newRow("last up") << 2 << true << QList<int>{2, 1, 0} << 1;
        // Moves past either end change nothing and keep the selection where it was.
        QTest::newRow("first up refused") << 0 << true << QList<int>{2, 0, 1} << 0;
        QTest::newRow("last down refused") << 2 << false << QList<int>{2, 0, 1} << 2;
        QTest::newRow("last-but-one down") << 1 << false << QList<int>{2, 1, 0} << 2;
        QTest::newRow("first down") << 0 << false << QList<int>{0, 2, 1} << 1;
    }

    void moves()
    {
        QFETCH(int, row);
        QFETCH(bool, up);
        setOrder({2, 0, 1});
        OneWireSensorsDialog d(nullptr, 3);
        // Both buttons stay disabled until a row is selected, then both enable even on the first
        // or last row, so the refused cases test the click itself.
        QVERIFY(!d.upButton()->isEnabled() && !d.downButton()->isEnabled());
        selectRow(d, row);
        QVERIFY(d.upButton()->isEnabled() && d.downButton()->isEnabled());
        (up ? d.upButton() : d.downButton())->click();
        QTEST(d.getIndexes(), "order");
        QCOMPARE(d.table()->selectionModel()->selectedRows().size(), 1);
        QTEST(d.table()->selectionModel()->selectedRows().first().row(), "selectedAfter");
        // Only the main window writes the order back, and only on OK.
        QCOMPARE(int(DeviceState[kIndexOffset]), 2);
    }

    void repeatedClicksKeepMovingTheRow()
    {
        OneWireSensorsDialog d(nullptr, 5);
        selectRow(d, 0);
        for (int i = 0; i < 6; ++i)
            d.getDownRow();
        QCOMPARE(d.getIndexes(), (QList<int>{1, 2, 3, 4, 0}));
        d.table()->clearSelection();
        QVERIFY(!d.upButton()->isEnabled());
        d.getUpRow(); // nothing selected: nothing moves
        QCOMPARE(d.getIndexes(), (QList<int>{1, 2, 3, 4, 0}));
    }

    void impossibleMovesAreRefused_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("destination");
        QTest::newRow("before the start") << 1 << 1 << -1;
        QTest::newRow("past the end") << 1 << 1 << 5;
        // Destinations inside the moved block or right behind it are refused, the same rule
        // QAbstractItemModel::beginMoveRows applies to moves within one parent.
        QTest::newRow("into the block") << 0 << 2 << 1;
        QTest::newRow("right behind the block") << 0 << 2 << 2;
        QTest::newRow("source past the end") << 3 << 2 << 0;
        QTest::newRow("negative source") << -1 << 1 << 3;
    }

    void impossibleMovesAreRefused()
    {
        QFETCH(int, source);
        QFETCH(int, count);
        QFETCH(int, destination);
        OneWireSensorsModel m(nullptr, 4);
        // Loads the identity order written by init, so {0, 1, 2, 3} is the baseline every refused
        // move must leave untouched.
        m.updateTable();
        QVERIFY(!m.moveRows(QModelIndex(), source, count, QModelIndex(), destination));
        QCOMPARE(m.getIndexes(), (QList<int>{0, 1, 2, 3}));
    }

    void temperatures_data()
    {
        QTest::addColumn<int>("tenths");
        QTest::addColumn<QString>("text");
        // Two marker values print words instead of a temperature; anything else prints tenths with
        // a dot, dropping a zero fraction, so 200 gives 20.
        QTest::newRow("not added") << -2000 << "not added";
        QTest::newRow("disconnected") << -1500 << "disconnected";
        QTest::newRow("tenths") << 215 << "21.5";
        QTest::newRow("whole") << 200 << "20";
        QTest::newRow("below zero") << -7 << "-0.7";
    }

    void temperatures()
    {
        QFETCH(int, tenths);
        // A decimal comma locale must not change what the device's values look like.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Place 0 holds sensor 1, whose tenths are the ones checked in row 0.
        setOrder({1, 0});
        setTemperature(0, 0);
        setTemperature(1, tenths);
        OneWireSensorsDialog d(nullptr, 2);
        // The default locale goes back to C right after construction, so the German locale is in
        // force only while the dialog builds its texts.
        QLocale::setDefault(QLocale::c());
        QTEST(d.model()->getData(0, 1).toString(), "text");

        // Live refresh while the dialog is open.
        setTemperature(0, 123);
        // Sensor 0 sits in row 1 and now shows 12.3 once updateStates rereads the temperatures;
        // the test expects two dataChanged emissions for this two-row table.
        QSignalSpy changed(d.model(), &QAbstractItemModel::dataChanged);
        d.updateStates();
        QCOMPARE(d.model()->getData(1, 1).toString(), QStringLiteral("12.3"));
        QCOMPARE(changed.count(), 2);
    }

    void rowsWithoutSensorKeepTheirIndex()
    {
        // Index 255 names sensor 256 and shows no temperature; the raw indexes are returned
        // unchanged whether or not a sensor exists for them.
        setOrder({255, 3, 1});
        setTemperature(1, 55);
        setTemperature(3, 66);
        OneWireSensorsDialog d(nullptr, 3);
        QCOMPARE(d.model()->getData(0, 0).toString(), QStringLiteral("1-Wire sensor 256"));
        QVERIFY(d.model()->getData(0, 1).toString().isEmpty());
        QVERIFY(d.model()->getData(1, 1).toString().isEmpty()); // sensor 3 is beyond the count
        QCOMPARE(d.model()->getData(2, 1).toString(), QStringLiteral("5.5"));
        QCOMPARE(d.getIndexes(), (QList<int>{255, 3, 1}));
    }

    void nameGivesIndex_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        // A name yields its sensor number minus one, 7 giving 6; a name without the expected two
        // numbers gives 255, and a number too large to parse gives -1.
        QTest::newRow("sensor 7") << "1-Wire sensor 7" << 6;
        QTest::newRow("sensor 30") << "1-Wire sensor 30" << 29;
        QTest::newRow("one number only") << "Sensor 7" << 255;
        QTest::newRow("three numbers") << "1-Wire sensor 7 8" << 255;
        QTest::newRow("no number") << "sensor" << 255;
        QTest::newRow("number too big") << "1-Wire sensor 99999999999" << -1;
    }

    void nameGivesIndex()
    {
        QFETCH(QString, name);
        OneWireSensorsModel m(nullptr, 30);
        // insertRows adds a row whose index starts as 255.
        QVERIFY(m.insertRows(0, 1));
        QCOMPARE(m.getIndexes(), QList<int>{255});
        QVERIFY(m.setData(m.index(0, 0), name, Qt::DisplayRole));
        QCOMPARE(m.getData(0, 0).toString(), name);
        QTEST(m.getIndexes().first(), "index");
    }

    void setDataRefusals()
    {
        OneWireSensorsModel m(nullptr, 3);
        m.updateTable();
        // Only display-role writes to a valid index change the order; other roles and an invalid
        // index are refused.
        QVERIFY(!m.setData(m.index(0, 0), QStringLiteral("1-Wire sensor 3"), Qt::ToolTipRole));
        QVERIFY(!m.setData(QModelIndex(), QStringLiteral("1-Wire sensor 3")));
        QCOMPARE(m.getIndexes(), (QList<int>{0, 1, 2}));
        // Column 1 takes any text and shows it back; column 2 does not exist, and removeRows
        // reaching past the end is refused without removing anything.
        QVERIFY(m.setData(m.index(1, 1), QStringLiteral("9.9")));
        QCOMPARE(m.getData(1, 1).toString(), QStringLiteral("9.9"));
        QVERIFY(!m.getData(1, 2).isValid());
        QVERIFY(!m.removeRows(2, 2));
        QCOMPARE(m.rowCount(), 3);
    }

    void translatedNameWithNumberFirstGivesIndex()
    {
        NumberFirstTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        setOrder({4, 0});
        OneWireSensorsModel m(nullptr, 2);
        m.updateTable();
        // Index 4 shows as number 5 placed first; writing 12 in that shape gives index 11, so
        // parsing follows where the translation puts the number.
        QCOMPARE(m.getData(0, 0).toString(), QStringLiteral("5-й датчик 1-Wire"));
        QVERIFY(m.setData(m.index(1, 0), QStringLiteral("12-й датчик 1-Wire")));
        QCOMPARE(m.getIndexes(), (QList<int>{4, 11}));
        QCoreApplication::removeTranslator(&translator);
    }

    void dragAndDrop_data()
    {
        QTest::addColumn<int>("dragged");
        QTest::addColumn<int>("dropRow"); // -1: the empty area below the rows
        QTest::addColumn<int>("dropColumn");
        QTest::addColumn<QList<int>>("order");
        // Dropping below the last row appends the dragged row; dropping on the upper part of a row
        // inserts it before that row, in either column.
        QTest::newRow("onto the empty area") << 0 << -1 << 0 << QList<int>{1, 2, 3, 0};
        QTest::newRow("between rows") << 3 << 1 << 0 << QList<int>{0, 3, 1, 2};
        QTest::newRow("onto the temperature column") << 0 << 3 << 1 << QList<int>{1, 2, 0, 3};
    }

    void dragAndDrop()
    {
        QFETCH(int, dragged);
        QFETCH(int, dropRow);
        QFETCH(int, dropColumn);
        // The dragged sensor gets 42 tenths so the checks below can see that its temperature moved
        // with it.
        setTemperature(dragged, 42);
        OneWireSensorsDialog d(nullptr, 4);
        d.show();
        // The window must be shown and exposed so visualRect and the mouse positions refer to
        // laid-out rows.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        OneWireSensorsModel *m = d.model();
        QTableView *view = d.table();
        QPoint to;
        if (dropRow < 0) {
            const QRect last = view->visualRect(m->index(m->rowCount() - 1, 0));
            // One row height below the last row's bottom: inside the viewport but over no row.
            to = QPoint(last.center().x(), last.bottom() + last.height());
            QVERIFY(view->viewport()->rect().contains(to));
        } else {
            // The upper part of a row puts the dragged one in front of it.
            const QRect cell = view->visualRect(m->index(dropRow, dropColumn));
            to = QPoint(cell.center().x(), cell.top() + cell.height() / 4);
        }
        dragWithMouse(view, dragged, to);
        // A move must neither add nor lose a row.
        QCOMPARE(m->rowCount(), 4);
        QTEST(d.getIndexes(), "order");
        // Finds where the dragged index ended up and checks both its name and its temperature at
        // that row.
        const int newPlace = d.getIndexes().indexOf(dragged);
        QCOMPARE(m->getData(newPlace, 0).toString(), QStringLiteral("1-Wire sensor %1").arg(dragged + 1));
        QCOMPARE(m->getData(newPlace, 1).toString(), QStringLiteral("4.2"));
    }

    void flagsAndDropActions()
    {
        OneWireSensorsModel m(nullptr, 2);
        m.updateTable();
        // Cells can be dragged but not dropped on, while the root index takes drops, so a drop
        // lands between rows instead of onto one.
        const Qt::ItemFlags cell = m.flags(m.index(0, 1));
        QVERIFY(cell.testFlag(Qt::ItemIsDragEnabled) && cell.testFlag(Qt::ItemIsSelectable));
        QVERIFY(!cell.testFlag(Qt::ItemIsDropEnabled));
        QVERIFY(m.flags(QModelIndex()).testFlag(Qt::ItemIsDropEnabled));
        QCOMPARE(m.supportedDropActions(), Qt::CopyAction | Qt::MoveAction);
    }
};

// Written by hand so the platform can be chosen before QApplication is created, which is when Qt
// loads it.
int main(int argc, char **argv)
{
    // The view's drag and drop needs a platform whose drags run: the
    // offscreen one ends every drag at once without a drop.
    qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts");
    QApplication app(argc, argv);
    TestOneWireSensorsDialog test;
    // Lets QFINDTESTDATA look up files relative to this source file.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_onewiresensorsdialog.moc"
