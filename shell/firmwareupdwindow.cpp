#include "firmwareupdwindow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

FirmwareUpdWindow::FirmwareUpdWindow(QWidget *parent) : Retranslatable<QWidget>(parent)
{
    setObjectName(QStringLiteral("FirmwareUpdWindow"));
    // No close button: the window stays until the transfer has a result and
    // the user has seen it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::WindowModal);
    resize(452, 71);
    // Wrapped texts make the window taller, never narrower.
    setMinimumWidth(452);

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("TextInfo"));
    m_text->setWordWrap(true);
    layout->addWidget(m_text);

    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setMinimumHeight(30);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    row->addWidget(m_bar);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("OkButton"));
    m_ok->setEnabled(false);
    row->addWidget(m_ok);
    layout->addLayout(row);

    auto *keptRow = new QHBoxLayout;
    keptRow->setObjectName(QStringLiteral("keptLayout"));
    m_keptNote = new QLabel(this);
    m_keptNote->setObjectName(QStringLiteral("KeptImageNote"));
    m_keptNote->setWordWrap(true);
    m_keptNote->hide();
    keptRow->addWidget(m_keptNote, 1);
    m_drop = new QPushButton(this);
    m_drop->setObjectName(QStringLiteral("DropImageButton"));
    m_drop->hide();
    keptRow->addWidget(m_drop);
    layout->addLayout(keptRow);

    connect(m_ok, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_drop, &QPushButton::clicked, this, &FirmwareUpdWindow::dropRequested);
    retranslate();
    hide();
}

QString FirmwareUpdWindow::text() const { return m_text->text(); }
int FirmwareUpdWindow::progress() const { return m_bar->value(); }
bool FirmwareUpdWindow::okEnabled() const { return m_ok->isEnabled(); }
QString FirmwareUpdWindow::keptImageNote() const { return m_keptNote->isHidden() ? QString() : m_keptNote->text(); }

void FirmwareUpdWindow::setKeptImage(const QString &source, const QString &model)
{
    m_keptSource = source;
    m_keptModel = model;
    const bool kept = !source.isEmpty();
    m_keptNote->setVisible(kept);
    m_drop->setVisible(kept);
    retranslate();
}

void FirmwareUpdWindow::showKeptImage()
{
    m_text->clear();
    fitTexts();
    m_bar->setValue(0);
    m_ok->setEnabled(true);
    show();
}

void FirmwareUpdWindow::SetText(QString text)
{
    m_text->setText(text);
    fitTexts();
}

void FirmwareUpdWindow::fitTexts()
{
    // A window with a layout does not grow by itself for a label that wraps
    // onto more lines. A text changed since the last layout pass leaves the
    // sizes its row remembers stale until the layout runs again, so it runs
    // first. adjustSize() takes the height the texts need at the width they
    // would like, and then holds the window to its minimum width and to the
    // screen: the height must be the one for the width it got, or a long
    // note is cut at both ends.
    layout()->activate();
    adjustSize();
    if (layout()->hasHeightForWidth())
        resize(width(), layout()->totalHeightForWidth(width()));
}

void FirmwareUpdWindow::SetPercentage(int percentage)
{
    if (percentage == ConnectionLost) {
        m_ok->setEnabled(true);
        hide();
        return;
    }
    show();
    // Failure codes lie outside the bar's range, so the last progress stays.
    if (percentage >= 0 && percentage <= 100)
        m_bar->setValue(percentage);
    // A failure ends the transfer; a percentage, 100 too, is only progress:
    // the transfer's verdict may still be a failure, and OK would hide the
    // window before it. The ending comes through updateEnded().
    m_ok->setEnabled(percentage < 0);
}

void FirmwareUpdWindow::updateEnded()
{
    // The window is modal to the main window: without its OK the program
    // could not be used any more.
    m_ok->setEnabled(true);
}

void FirmwareUpdWindow::retranslate()
{
    setWindowTitle(tr("Firmware update"));
    m_ok->setText(tr("OK"));
    m_drop->setText(tr("Drop image"));
    m_keptNote->setText(m_keptSource.isEmpty()
                            ? QString()
                            : tr("Firmware image kept: %1, chosen for %2. It is written into a device only "
                                 "after you confirm it, when the device is connected.")
                                  .arg(m_keptSource, m_keptModel));
    fitTexts();
}
