#include "pagelists.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSpinBox>

#include "finishededit.h"
#include "parameterids.h"
#include "settingbindings.h"
#include "translatedlist.h"
#include "useredits.h"

namespace PageLists {

void configuratorTimeouts(QComboBox *box, QWidget *warning)
{
    TranslatedList::fill(box, "PageLists",
                         {{0, QT_TRANSLATE_NOOP("PageLists", "No timeout")},
                          {30, QT_TRANSLATE_NOOP("PageLists", "30 seconds")},
                          {60, QT_TRANSLATE_NOOP("PageLists", "1 minute")},
                          {120, QT_TRANSLATE_NOOP("PageLists", "2 minutes")},
                          {180, QT_TRANSLATE_NOOP("PageLists", "3 minutes")},
                          {240, QT_TRANSLATE_NOOP("PageLists", "4 minutes")},
                          {300, QT_TRANSLATE_NOOP("PageLists", "5 minutes")},
                          {600, QT_TRANSLATE_NOOP("PageLists", "10 minutes")},
                          {900, QT_TRANSLATE_NOOP("PageLists", "15 minutes")}});
    warning->hide();
    // Connected after the items exist, so building the list shows nothing.
    QObject::connect(box, &QComboBox::currentIndexChanged, warning, &QWidget::show);
}

void serialSpeeds(QComboBox *box, Speeds speeds)
{
    if (speeds == Speeds::All)
        TranslatedList::appendFixed(box, {{"300", 8}, {"600", 9}});
    if (speeds != Speeds::From4800)
        TranslatedList::appendFixed(box, {{"1200", 10}, {"2400", 11}});
    TranslatedList::appendFixed(box, {{"4800", 1}, {"9600", 2}, {"14400", 3}, {"19200", 4}, {"38400", 5},
                                      {"57600", 6}, {"115200", 7}});
}

void serialFrame(QComboBox *dataBits, QComboBox *parity, QComboBox *stopBits)
{
    TranslatedList::fill(dataBits, "PageLists",
                         {{1, QT_TRANSLATE_NOOP("PageLists", "7 bit")}, {2, QT_TRANSLATE_NOOP("PageLists", "8 bit")}});
    TranslatedList::fill(parity, "PageLists",
                         {{1, QT_TRANSLATE_NOOP("PageLists", "none")},
                          {2, QT_TRANSLATE_NOOP("PageLists", "even")},
                          {3, QT_TRANSLATE_NOOP("PageLists", "odd")}});
    TranslatedList::fill(stopBits, "PageLists",
                         {{1, QT_TRANSLATE_NOOP("PageLists", "1 stop bit")},
                          {2, QT_TRANSLATE_NOOP("PageLists", "2 stop bit")}});
}

QString loraWanClassText()
{
    return readField(field(Param::LORAWAN_CLASS)) == 1 ? QCoreApplication::translate("PageLists", "CLASS A")
                                                        : QCoreApplication::translate("PageLists", "CLASS C");
}

void showNoValue(QSpinBox *box)
{
    const UserEdits::ProgramChange program;
    box->setSpecialValueText(QStringLiteral(" "));
    box->setValue(box->minimum());
    box->setEnabled(false);
}

void showNoValue(QAbstractButton *box)
{
    const UserEdits::ProgramChange program;
    box->setChecked(false);
    box->setEnabled(false);
}

void showNoValue(QComboBox *list)
{
    const UserEdits::ProgramChange program;
    list->setCurrentIndex(-1);
    list->setEnabled(false);
}

} // namespace PageLists

namespace ThresholdGuard {

void keepOrdered(QComboBox *low, QComboBox *high, Unshown rule)
{
    // Only the user's choice moves the other list (activated): a fill
    // shows both as the device holds them. A list asked for the index it
    // shows would signal again (even for no item), so only a real move is made.
    QObject::connect(low, &QComboBox::activated, high, [=](int index) {
        if (rule == Unshown::LeftAlone && (index < 0 || high->currentIndex() < 0))
            return;
        if (index >= high->currentIndex() && high->currentIndex() != index) {
            const UserEdits::RuleMove move;
            high->setCurrentIndex(index);
        }
    });
    QObject::connect(high, &QComboBox::activated, low, [=](int index) {
        if (rule == Unshown::LeftAlone && (index < 0 || low->currentIndex() < 0))
            return;
        if (low->currentIndex() >= index && low->currentIndex() != index) {
            const UserEdits::RuleMove move;
            low->setCurrentIndex(index);
        }
    });
}

void keepOrdered(QSpinBox *low, QSpinBox *high)
{
    // A value set here is clamped to the box's range; a box that moved runs
    // its own rule in turn, and the chain ends once the pair is in order (or
    // a clamped box cannot move).
    struct Pair {
        QSpinBox *low;
        QSpinBox *high;

        void raiseHigh() const
        {
            if (low->value() < high->value())
                return;
            const int before = high->value();
            {
                const UserEdits::RuleMove move;
                high->setValue(low->value() + 1);
            }
            if (high->value() != before)
                lowerLow();
        }

        void lowerLow() const
        {
            if (low->value() < high->value())
                return;
            const int before = low->value();
            {
                const UserEdits::RuleMove move;
                low->setValue(high->value() - 1);
            }
            if (low->value() != before)
                raiseHigh();
        }
    };
    const Pair pair{low, high};
    FinishedEdit::watch(low, [pair] { pair.raiseHigh(); });
    FinishedEdit::watch(high, [pair] { pair.lowerLow(); });
}

namespace {

// What is no number counts as 0.
qint64 valueOf(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

void keepOrdered(QLineEdit *low, QLineEdit *high, qint64 most)
{
    const auto raiseHigh = [=] {
        const qint64 lowValue = valueOf(low->text());
        if (lowValue < valueOf(high->text()))
            return;
        // The high value stops at the limit; the low one then gives way.
        const qint64 raised = qMin(lowValue + 1, most);
        const UserEdits::RuleMove move;
        high->setText(QString::number(raised));
        if (valueOf(low->text()) >= raised)
            low->setText(QString::number(raised - 1));
    };
    FinishedEdit::watch(low, raiseHigh);
    FinishedEdit::watch(high, [=] {
        const qint64 highValue = valueOf(high->text());
        if (highValue > valueOf(low->text()))
            return;
        const UserEdits::RuleMove move;
        low->setText(QString::number(highValue > 0 ? highValue - 1 : highValue));
        // A low value that cannot go below the high one (0) pushes it up.
        raiseHigh();
    });
}

} // namespace ThresholdGuard
