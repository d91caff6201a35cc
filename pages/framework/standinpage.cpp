/*
 * Stands in for a device family's settings page: a bold family title and a notice that its
 * settings cannot be edited. LogStandInPage adds a button and a read-only log above the closing
 * stretch. Each constructor ends with retranslate, and the derived one calls the base first, so
 * all texts follow the language.
 */
#include "standinpage.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

#include "logbox.h"

StandInPage::StandInPage(const char *family, EDeviceType type, QWidget *parent)
    : Retranslatable<DevicesInterface>(parent), family(family), type(type)
{
    pageLayout = new QVBoxLayout(this);
    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("standInTitle"));
    QFont font = titleLabel->font();
    font.setBold(true);
    titleLabel->setFont(font);
    noticeLabel = new QLabel(this);
    noticeLabel->setObjectName(QStringLiteral("standInNotice"));
    noticeLabel->setWordWrap(true);
    pageLayout->addWidget(titleLabel);
    pageLayout->addWidget(noticeLabel);
    pageLayout->addStretch();
    retranslate();
}

void StandInPage::retranslate()
{
    // The family is a source text, so tr shows its translation when the language has one.
    titleLabel->setText(tr(family));
    noticeLabel->setText(tr("The settings of this device family cannot be edited in this "
                            "version. Applying or saving settings keeps the values read "
                            "from the device."));
}

LogStandInPage::LogStandInPage(const char *family, EDeviceType type, const QString &logBoxName,
                               QWidget *parent)
    : StandInPage(family, type, parent)
{
    orderButton = new QPushButton(this);
    orderButton->setObjectName(QStringLiteral("editOneWireSensors"));
    logBox = new QPlainTextEdit(this);
    logBox->setObjectName(logBoxName);
    logBox->setReadOnly(true);
    logBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    logBox->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    configureLogBox(logBox);
    // Put the log above the stretch the base layout ends with.
    pageLayout->insertWidget(2, orderButton, 0, Qt::AlignLeft);
    // Title and notice hold indexes 0 and 1, and the stretch moves to 4; only the log has stretch
    // factor 1, so it takes the page's free height.
    pageLayout->insertWidget(3, logBox, 1);

    // The count is read at each press, so the signal carries the number at that moment.
    connect(orderButton, &QPushButton::pressed, this,
            [this] { emit buttonEditOneWairePressed(oneWireSensorCount()); });
    connect(logBox->verticalScrollBar(), &QScrollBar::sliderMoved, this,
            &LogStandInPage::setAtoscroll);
    retranslate();
}

void LogStandInPage::retranslate()
{
    StandInPage::retranslate();
    orderButton->setText(tr("Change order of sensors"));
}

void LogStandInPage::setLogs(QString text)
{
    logBox->appendPlainText(text);
    // Moving the cursor to the end scrolls the box to the newest line.
    if (autoscrollEnabled)
        logBox->moveCursor(QTextCursor::End);
}

void LogStandInPage::clearOutput()
{
    logBox->clear();
}

void LogStandInPage::setAtoscroll(int position)
{
    // sliderMoved fires only while the user drags, so a drag away from the bottom stops autoscroll
    // until one ends at the maximum.
    autoscrollEnabled = position == logBox->verticalScrollBar()->maximum();
}
