// Every device page end to end against the simulated device: whatever the
// device holds, values its page can only show repaired among them, a Get
// followed by an Apply with nothing edited writes back what the Get read,
// with the state poll going on between them (and rebuilding the region list
// of the types that report their plans, none of which is the stored one).
#include <QTest>

#include <algorithm>

#include "device_types.h"
#include "devicewindow.h"
#include "fake_system.h"
#include "pageregistry.h"
#include "parameterids.h"
#include "settingsblock.h"
#include "simdevice.h"

namespace {

// The bytes a pattern gives a setting of `size` bytes.
QByteArray patternValue(int pattern, int id, int size)
{
    if (pattern == 0)
        return QByteArray(size, char(0x00)); // the factory zeros
    if (pattern == 1)
        return QByteArray(size, char(0xFF)); // out of every range, codes no list offers
    QByteArray noise(size, Qt::Uninitialized);
    uint32_t state = 0x9E3779B9u ^ uint32_t(id) * 2654435761u;
    for (char &byte : noise) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = char(state);
    }
    return noise;
}

QString describe(const QMap<int, QByteArray> &written, const QMap<int, QByteArray> &read)
{
    QStringList lines;
    for (auto it = read.cbegin(); it != read.cend(); ++it) {
        if (written.value(it.key()) != it.value())
            lines << QStringLiteral("%1: %2 -> %3")
                         .arg(keyTextsOf({it.key()}),
                              QString::fromLatin1(it.value().toHex()),
                              QString::fromLatin1(written.value(it.key()).toHex()));
    }
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        if (!read.contains(it.key()))
            lines << QStringLiteral("%1 written, not read").arg(it.key());
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestPagesDevice : public QObject
{
    Q_OBJECT

private slots:
    void untouchedApplyWritesWhatGetRead_data()
    {
        QTest::addColumn<int>("code");
        for (const PageFamily &family : PageRegistry::instance().families()) {
            for (const DeviceListRow &row : family.rows)
                QTest::addRow("%d %s", int(row.code), family.name) << int(row.code);
        }
    }

    void untouchedApplyWritesWhatGetRead()
    {
        QFETCH(int, code);
        DeviceWindow w{uint8_t(code)};
        SimDevice &sim = w.sim();
        // Only RU868 offered.
        sim.setValue(Param::AVALIABLE_FREQ_PLANS, QByteArray::fromHex("0200"));
        QVERIFY(w.connectDevice());
        QVERIFY(w.waitPolls(1));
        const QList<int> ids = DeviceTypesSettings.values(uint8_t(code));
        const char *const names[] = {"zeros", "all bits set", "noise"};
        for (int pattern = 0; pattern < 3; ++pattern) {
            for (const int id : ids) {
                const SettingStateRecord *record = FindSettingRecord(uint16_t(id));
                QVERIFY(record);
                sim.setValue(uint16_t(id), patternValue(pattern, id, record->size));
            }
            // A custom plan with no frequencies is refused before it is sent;
            // EU868 stands for a plan the device holds but no longer offers.
            const QByteArray plan = sim.value(Param::FREQUENCY_PLAN);
            if (plan == QByteArray(1, char(PLAN_CUSTOM)) || plan == QByteArray(1, char(0)))
                sim.setValue(Param::FREQUENCY_PLAN, QByteArray(1, char(1)));
            QVERIFY(w.getSettings());
            QVERIFY(w.waitPolls(2));
            const QMap<int, QByteArray> read = settingsOf(sim, uint8_t(code));
            w.messages.clear();
            QVERIFY(w.apply());
            for (const DeviceWindow::Message &m : std::as_const(w.messages))
                QVERIFY2(m.title != QLatin1String("Apply settings"), qPrintable(m.text));
            QMap<int, QByteArray> expected = read;
            // The one setting every Apply sets: all channels on.
            if (expected.contains(Param::CHANNEL_MASK))
                expected[Param::CHANNEL_MASK] = QByteArray(2, char(0xFF));
            const QMap<int, QByteArray> written = sim.lastWriteAllRecords();
            QVERIFY2(written == expected,
                     qPrintable(QStringLiteral("over %1:\n%2").arg(QLatin1String(names[pattern]),
                                                                   describe(written, expected))));
        }
    }
};

QTEST_MAIN(TestPagesDevice)
#include "tst_pages_device.moc"
