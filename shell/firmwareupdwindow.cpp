#include "firmwareupdwindow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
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

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("TextInfo"));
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

    connect(m_ok, &QPushButton::clicked, this, &QWidget::hide);
    retranslate();
    hide();
}

QString FirmwareUpdWindow::text() const { return m_text->text(); }
int FirmwareUpdWindow::progress() const { return m_bar->value(); }
bool FirmwareUpdWindow::okEnabled() const { return m_ok->isEnabled(); }

void FirmwareUpdWindow::SetText(QString text)
{
    m_text->setText(text);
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
    m_ok->setEnabled(percentage < 0 || percentage == 100);
}

void FirmwareUpdWindow::retranslate()
{
    setWindowTitle(tr("Firmware update"));
    m_ok->setText(tr("OK"));
}
